// libFuzzer target: arbitrary bytes as the component state, through setState (processor side) and
// setComponentState (controller side) of one initialized instance of the product's plug-in.
// Besides the sanitizers, every input checks the readers' answers (a stream shorter than the
// 26 bytes of this core's state is refused, a full one accepted), that every parameter ends
// finite and within its range on both sides with the controller holding the kernel's value, and
// that the loaded values do not poison what a host does next: save, show every parameter's text,
// process a block. The same bytes then go in as a host's UTF-16 text, into every parameter's text
// field and as a text message: an exception escaping there ends the run.

#include "vst3plugin.h"

#include "hosttext.h"
#include "processblock.h"
#include "sdktestassertions.h"

#include "plugincore.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr size_t kStateSize = 26;

[[noreturn]] void fail(const char* what, size_t size)
{
    std::fprintf(stderr, "state fuzzer: %s (input of %zu bytes)\n", what, size);
    std::abort();
}

struct Instance
{
    Instance()
    {
        if (plugin->initialize(&host) != kResultOk)
            fail("initialize refused", 0);
        ProcessSetup setup {kRealtime, kSample32, 64, 48000.0};
        plugin->setupProcessing(setup);
        plugin->setActive(true);
        plugin->setProcessing(true);
        IPtr<MemoryStream> stream = owned(new MemoryStream);
        if (plugin->getState(stream) != kResultOk)
            fail("no initial state", 0);
        defaultState.assign(stream->getData(), stream->getData() + stream->getSize());
    }

    // Each input starts from the state after initialize, so a finding reproduces on its own.
    void restoreDefault()
    {
        plugin->setState(stream(defaultState.data(), defaultState.size()));
        plugin->setComponentState(stream(defaultState.data(), defaultState.size()));
    }

    static IPtr<IBStream> stream(const void* data, size_t size)
    {
        return owned(new MemoryStream(const_cast<void*>(data), static_cast<TSize>(size)));
    }

    HostApplication host;
    IPtr<Morvel::VST3Plugin> plugin = owned(new Morvel::VST3Plugin);
    std::vector<char> defaultState;
    Vst3Harness::ProcessBlock block {{2}, {2}, 64, 48000.0};
};

// Every kernel parameter finite and within its range, and its parameter object holding the same
// value (up to the kernel's float rounding) as a normalized value within 0..1.
void checkParameters(Morvel::VST3Plugin& plugin, size_t size)
{
    PluginCore& core = *plugin.getPluginCore();
    for (uint32_t index = 0; index < core.getPluginParameterCount(); ++index)
    {
        const PluginParameter* parameter = core.getPluginParameterByIndex(static_cast<int>(index));
        if (!parameter)
            continue;
        const double value = parameter->getControlValue();
        if (!std::isfinite(value) || value < parameter->getMinValue() || value > parameter->getMaxValue())
            fail("a kernel value is not finite or beyond its range", size);
        const ParamID id = static_cast<ParamID>(parameter->getControlID());
        const double normalized = plugin.getParamNormalized(id);
        if (!(normalized >= 0.0 && normalized <= 1.0))
            fail("a parameter object holds no normalized value", size);
        const Parameter* object = plugin.getParameterObject(id);
        if (!object || std::abs(object->toNormalized(value) - normalized) > 1e-6)
            fail("controller and kernel disagree", size);
    }
}

// The bytes as a host's UTF-16 text (zero-terminated; a zero unit inside ends it earlier).
void sendAsHostText(Morvel::VST3Plugin& plugin, const uint8_t* data, size_t size)
{
    std::u16string text(size / 2, u'\0');
    std::memcpy(&text[0], data, text.size() * sizeof(char16_t));
    for (int32 index = 0; index < plugin.getParameterCount(); ++index)
    {
        ParameterInfo info {};
        plugin.getParameterInfo(index, info);
        ParamValue value = 0.5;
        if (plugin.getParamValueByString(info.id, &text[0], value) == kResultTrue && !(value >= 0.0 && value <= 1.0))
            fail("a text parsed to no normalized value", size);
    }
    if (plugin.notify(Vst3Harness::textMessage(text)) != kResultOk)
        fail("a text message was refused", size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once and kept for the whole run, as a host keeps its instance.
    static Instance& instance = *new Instance;
    Morvel::VST3Plugin& plugin = *instance.plugin;
    instance.restoreDefault();

    const tresult expected = size < kStateSize ? kResultFalse : kResultOk;
    if (plugin.setState(Instance::stream(data, size)) != expected)
        fail("unexpected setState answer", size);
    if (plugin.setComponentState(Instance::stream(data, size)) != expected)
        fail("unexpected setComponentState answer", size);
    if (size >= kStateSize && plugin.isBypassed() != (data[24] != 0 || data[25] != 0))
        fail("bypass flag differs from the stream", size);
    checkParameters(plugin, size);

    IPtr<MemoryStream> saved = owned(new MemoryStream);
    if (plugin.getState(saved) != kResultOk || saved->getSize() != static_cast<TSize>(kStateSize))
        fail("state not saved after loading", size);

    for (int32 index = 0; index < plugin.getParameterCount(); ++index)
    {
        ParameterInfo info {};
        if (plugin.getParameterInfo(index, info) != kResultTrue)
            fail("parameter info missing", size);
        String128 text {};
        if (plugin.getParamStringByValue(info.id, plugin.getParamNormalized(info.id), text) != kResultTrue)
            fail("no text for a loaded value", size);
    }

    if (instance.block.process(&plugin, 64) != kResultOk)
        fail("block refused after loading", size);
    instance.block.nextBlock();

    sendAsHostText(plugin, data, size);

    if (SdkTestSupport::sdkAssertionCount() != 0)
        fail("an SDK assertion failed", size);
    return 0;
}

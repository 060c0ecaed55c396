// In-process helpers for the plug-in object's tests: an initialized VST3Plugin with a host context
// and a recording component handler, and the component state stream as bytes.
#pragma once

#include "vst3plugin.h"

#include "componenthandlerrecorder.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/base/ibstream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VstSourceTest {

using Bytes = std::vector<uint8_t>;

// The component state stream of the given values: u64 version, one double per value, i16
// bypass flag, little-endian.
Bytes stateBytes(const std::vector<double>& values, int16_t bypassFlag, uint64_t version = 0);
// The 8 little-endian bytes of a double.
Bytes doubleBytes(double value);

// A read-only stream over the bytes; the bytes must outlive it.
Steinberg::IPtr<Steinberg::IBStream> readStream(const Bytes& bytes);

// A stream that takes at most capacity bytes and then writes nothing more (a full disk).
class ShortWriteStream final : public Steinberg::IBStream
{
public:
    explicit ShortWriteStream(size_t capacity) : limit(capacity) {}

    const Bytes& written() const { return bytes; }

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    size_t limit;
    Bytes bytes;
};

class TestPlugin
{
public:
    // The product's core unless a factory is given.
    explicit TestPlugin(Steinberg::Vst::Morvel::VST3Plugin::PluginCoreFactory makeCore = nullptr);
    ~TestPlugin();

    TestPlugin(const TestPlugin&) = delete;
    TestPlugin& operator=(const TestPlugin&) = delete;

    // initialize with the host context, then the recorder as component handler.
    Steinberg::tresult initialize();

    Steinberg::Vst::Morvel::VST3Plugin* operator->() const { return plugin.get(); }
    Steinberg::Vst::Morvel::VST3Plugin& object() const { return *plugin; }
    PluginCore& core() const { return *plugin->getPluginCore(); }
    template <class Core>
    Core& coreAs() const
    {
        return static_cast<Core&>(core());
    }
    Vst3Harness::ComponentHandlerRecorder& handler() const { return *recorder; }

    // The kernel parameter's actual value (its value, not a smoothing target).
    double kernelValue(int controlID) const;

    Bytes getState() const;
    Steinberg::tresult setState(const Bytes& bytes) const;
    Steinberg::tresult setComponentState(const Bytes& bytes) const;

private:
    std::unique_ptr<Steinberg::Vst::HostApplication> host = std::make_unique<Steinberg::Vst::HostApplication>();
    Steinberg::IPtr<Vst3Harness::ComponentHandlerRecorder> recorder;
    Steinberg::IPtr<Steinberg::Vst::Morvel::VST3Plugin> plugin;
};

} // namespace VstSourceTest

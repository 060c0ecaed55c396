// The floor of a VST 3 pass-through for callgrind.sh: an effect written directly on the SDK base,
// with no kernel, parameters or meters, whose process is one memmove per output channel (from the
// input of the same index, or the last input where there are fewer). It accepts any arrangement
// the SDK base accepts, so the session can ask it for mono in and stereo out.
//
// Thread contract: process () on the audio thread, everything else on the main thread.
#include "moduleentry.h"
#include "pluginfactory.h"
#include "singlecomponenteffect.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

class RawPassThrough : public SingleComponentEffect
{
public:
    static FUnknown* createInstance(void*) { return static_cast<IAudioProcessor*>(new RawPassThrough); }

    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk)
            return result;
        addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
        addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
        return kResultOk;
    }

    tresult PLUGIN_API process(ProcessData& data) override
    {
        if (data.numInputs < 1 || data.numOutputs < 1 || data.numSamples <= 0)
            return kResultOk;
        const AudioBusBuffers& in = data.inputs[0];
        AudioBusBuffers& out = data.outputs[0];
        if (in.numChannels <= 0)
            return kResultOk;
        const size_t bytes = sizeof(float) * static_cast<size_t>(data.numSamples);
        for (int32 c = 0; c < out.numChannels; ++c)
            std::memmove(out.channelBuffers32[c], in.channelBuffers32[std::min(c, in.numChannels - 1)], bytes);
        return kResultOk;
    }

    OBJ_METHODS(RawPassThrough, SingleComponentEffect)
};

const FUID kRawPassThroughId(0x2B7C55E0, 0x4F1A4C3D, 0x9E61A0B7, 0x51C2D8F4);

} // namespace

bool InitModule()
{
    return true;
}

bool DeinitModule()
{
    return true;
}

SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    if (gPluginFactory)
    {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    static const PFactoryInfo factoryInfo("Tavelmoor Bench", "https://example.com/bench", "mailto:bench@example.com",
                                          Vst::kDefaultFactoryFlags);
    gPluginFactory = new CPluginFactory(factoryInfo);
    TUID classId;
    kRawPassThroughId.toTUID(classId);
    static const PClassInfo2 classInfo(classId, PClassInfo::kManyInstances, kVstAudioEffectClass, "Raw Pass-Through", 0,
                                       Vst::PlugType::kFx, nullptr, "1.0.0.0", kVstVersionString);
    gPluginFactory->registerClass(&classInfo, RawPassThrough::createInstance);
    return gPluginFactory;
}

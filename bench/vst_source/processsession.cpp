/*
 * Opens a plug-in bundle and drives blocks through its processor. open must succeed before any
 * other call, since the instance and the block don't exist until then. After that each block takes
 * prepare and then process, which also ends the block; switchBypass does both itself.
 */
#include "processsession.h"

#include "pluginterfaces/vst/vstspeaker.h"

namespace VstBench {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
constexpr ParamID kLoad01Id = 0;
constexpr ParamID kBypassId = 131072;

SpeakerArrangement arrangementFor(int32 channels)
{
    // Any count other than 1 asks for stereo, 0 or 6 included.
    return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}
} // namespace

bool ProcessSession::open(const char* bundlePath, int32 inputChannels, int32 outputChannels, int32 maxFrames,
                          double sampleRate, std::string& error)
{
    module = Vst3Harness::Module::load(bundlePath, error);
    if (!module)
        return false;
    instance = Vst3Harness::PluginInstance::createAudioEffect(*module, error);
    if (!instance)
        return false;
    if (instance->initialize() != kResultOk)
    {
        error = "initialize failed";
        return false;
    }
    SpeakerArrangement input = arrangementFor(inputChannels);
    SpeakerArrangement output = arrangementFor(outputChannels);
    if (instance->processor()->setBusArrangements(&input, 1, &output, 1) != kResultTrue)
    {
        error = "the bus layout was refused";
        return false;
    }
    // Set-up comes after the bus layout and before activation; if it fails, activation isn't
    // tried.
    if (instance->setupProcessing(sampleRate, maxFrames) != kResultOk || instance->activate() != kResultOk)
    {
        error = "set-up or activation failed";
        return false;
    }
    processBlock = std::make_unique<Vst3Harness::ProcessBlock>(std::vector<int32> {inputChannels},
                                                               std::vector<int32> {outputChannels}, maxFrames,
                                                               sampleRate);
    processBlock->inputs().fillRamp(0, 0, 0.25f, 0.0001f);
    // A mono input has channel 0 alone, so there is no second one to fill.
    if (inputChannels > 1)
        processBlock->inputs().fillRamp(0, 1, -0.25f, 0.0001f);
    return true;
}

bool ProcessSession::open(int32 maxFrames, double sampleRate, std::string& error)
{
    return open(TAVELMOOR_BUNDLE_PATH, 2, 2, maxFrames, sampleRate, error);
}

ProcessData& ProcessSession::prepare(int32 frames, bool parameterChange)
{
    if (parameterChange)
    {
        processBlock->inputChanges().addChange(kLoad01Id, 0, nextValueHigh ? 1.0 : 0.0);
        // Flips only when a change is queued: three such calls queue 0, 1, 0, whatever plain
        // blocks lie between.
        nextValueHigh = !nextValueHigh;
    }
    return processBlock->prepare(frames);
}

tresult ProcessSession::switchBypass(bool on)
{
    processBlock->inputChanges().addChange(kBypassId, 0, on ? 1.0 : 0.0);
    processBlock->prepare(processBlock->inputs().maxSamples());
    return process();
}

tresult ProcessSession::process()
{
    // The result is kept so that the block is ended even when processing fails.
    const tresult result = instance->processor()->process(processBlock->data());
    processBlock->nextBlock();
    return result;
}

ProcessSession::~ProcessSession()
{
    // The instance goes before the module, whose loaded library holds the instance's code.
    processBlock.reset();
    instance.reset();
    module.reset();
}

} // namespace VstBench

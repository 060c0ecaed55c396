/*
 * Takes a plug-in bundle from loading to active processing and feeds it stereo blocks. open must
 * succeed before anything else, since the other calls use the instance and block it creates
 * without checking them. After that, each prepare fills the block that the following process call
 * hands to the plug-in.
 */
#include "processsession.h"

namespace VstBench {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
constexpr ParamID kLoad01Id = 0;
}

bool ProcessSession::open(int32 maxFrames, double sampleRate, std::string& error)
{
    module = Vst3Harness::Module::load(TAVELMOOR_BUNDLE_PATH, error);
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
    // The short circuit keeps activate from running when set-up fails.
    if (instance->setupProcessing(sampleRate, maxFrames) != kResultOk || instance->activate() != kResultOk)
    {
        error = "set-up or activation failed";
        return false;
    }
    processBlock = std::make_unique<Vst3Harness::ProcessBlock>(std::vector<int32> {2}, std::vector<int32> {2},
                                                               maxFrames, sampleRate);
    processBlock->inputs().fillRamp(0, 0, 0.25f, 0.0001f);
    processBlock->inputs().fillRamp(0, 1, -0.25f, 0.0001f);
    return true;
}

ProcessData& ProcessSession::prepare(int32 frames, bool parameterChange)
{
    if (parameterChange)
    {
        // The first change is 0, the next 1; blocks without a change leave the alternation where
        // it was.
        processBlock->inputChanges().addChange(kLoad01Id, 0, nextValueHigh ? 1.0 : 0.0);
        nextValueHigh = !nextValueHigh;
    }
    return processBlock->prepare(frames);
}

tresult ProcessSession::process()
{
    const tresult result = instance->processor()->process(processBlock->data());
    processBlock->nextBlock();
    return result;
}

ProcessSession::~ProcessSession()
{
    // Released in reverse order of creation: the instance's code lives in the module, which must
    // go last.
    processBlock.reset();
    instance.reset();
    module.reset();
}

} // namespace VstBench

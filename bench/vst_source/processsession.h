// One instance of the built Tavelmoor bundle, loaded, set up and active, and a stereo block of
// up to a maximum size to process: what the processing benchmarks time or count.
//
// Thread contract: one thread.
#pragma once

#include "vst3harness.h"

#include <memory>
#include <string>

namespace VstBench {

class ProcessSession
{
public:
    // Loads the bundle; false, with the reason in error, when any step fails.
    bool open(Steinberg::int32 maxFrames, double sampleRate, std::string& error);

    // Prepares a block of frames (clamped to the maximum) with a process context and, when
    // parameterChange is set, one change of "Load01" (alternating between 0 and 1 from block to
    // block). Allocates nothing.
    Steinberg::Vst::ProcessData& prepare(Steinberg::int32 frames, bool parameterChange);
    // Processes the prepared block and ends it as a host does.
    Steinberg::tresult process();
    Steinberg::Vst::IAudioProcessor* processor() const { return instance->processor(); }
    Vst3Harness::ProcessBlock& block() { return *processBlock; }

    ~ProcessSession();

private:
    std::unique_ptr<Vst3Harness::Module> module;
    std::unique_ptr<Vst3Harness::PluginInstance> instance;
    std::unique_ptr<Vst3Harness::ProcessBlock> processBlock;
    bool nextValueHigh = false;
};

} // namespace VstBench

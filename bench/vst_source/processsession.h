// One instance of a built bundle (Tavelmoor, or the raw pass-through the callgrind count compares
// it with), loaded, given its bus layout, set up and active, and a block of up to a maximum size
// to process: what the processing benchmarks time or count.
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
    // Loads the bundle at bundlePath and asks for inputChannels in and outputChannels out (1 is
    // mono, 2 stereo); false, with the reason in error, when any step fails or the layout is
    // refused.
    bool open(const char* bundlePath, Steinberg::int32 inputChannels, Steinberg::int32 outputChannels,
              Steinberg::int32 maxFrames, double sampleRate, std::string& error);
    // Stereo in and out of the Tavelmoor bundle.
    bool open(Steinberg::int32 maxFrames, double sampleRate, std::string& error);

    // Prepares a block of frames (clamped to the maximum) with a process context and, when
    // parameterChange is set, one change of "Load01" (alternating between 0 and 1 from block to
    // block). Allocates nothing.
    Steinberg::Vst::ProcessData& prepare(Steinberg::int32 frames, bool parameterChange);
    // Processes one block that switches the host's bypass on (or off).
    Steinberg::tresult switchBypass(bool on);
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

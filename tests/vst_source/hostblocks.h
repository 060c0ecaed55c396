// The blocks a host sends, for the tests that count what process does on the audio thread.
#pragma once

#include "processblock.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace VstSourceTest {

// Eight rounds of one block of each kind a host sends: automation of parameter 0, of parameter
// 20 (at the block's start and end) and of the bypass (on in one round, off again after it),
// note-on, poly-pressure and note-off events, `frames` frames in every other round and short
// blocks between; each followed by a parameter flush without audio. Answers how many output
// parameter changes the processor wrote.
int processBlocksOfEveryKind(Steinberg::Vst::IAudioProcessor* processor, Vst3Harness::ProcessBlock& block,
                             Steinberg::int32 frames);

} // namespace VstSourceTest

/*
 * Drives a processor through alternating audio blocks and parameter flushes on one reused block,
 * filling changes and events before each prepare and moving on with nextBlock after each process
 * call.
 */
#include "hostblocks.h"

namespace VstSourceTest {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypassId = 131072;

} // namespace

int processBlocksOfEveryKind(IAudioProcessor* processor, Vst3Harness::ProcessBlock& block, int32 frames)
{
    int outputChanges = 0;
    for (int round = 0; round < 8; ++round)
    {
        // Even rounds use the full length, rounds 1, 3, 5 and 7 use 2, 4, 6 and 8 frames. At least
        // 2 frames keep the start and end offsets apart.
        const int32 length = round % 2 == 0 ? frames : 1 + round;
        block.inputChanges().addChange(0, 0, round % 2);
        block.inputChanges().addChange(20, 0, 0.1 * round);
        block.inputChanges().addChange(20, length - 1, 0.9);
        block.inputChanges().addChange(kBypassId, 0, round == 5 ? 1.0 : 0.0);
        block.inputEvents().addNoteOn(0, 0, 60, 0.8f);
        block.inputEvents().addPolyPressure(length / 2, 0, 60, 0.3f);
        block.inputEvents().addNoteOff(length - 1, 0, 60, 0.2f);
        processor->process(block.prepare(length));
        // Read before nextBlock; output from the flush below isn't added.
        outputChanges += block.outputChanges().getParameterCount();
        block.nextBlock();

        block.inputChanges().addChange(20, 0, 0.5);
        ProcessData& flush = block.prepare(0);
        flush.numInputs = flush.numOutputs = 0;
        flush.inputs = flush.outputs = nullptr;
        processor->process(flush);
        block.nextBlock();
    }
    return outputChanges;
}

} // namespace VstSourceTest

/*
 * Checks what a processor receives from a block and how the block behaves from one call to the
 * next. One stub processor keeps a copy of the ProcessData and doubles the first channel; a
 * second, derived from it, writes to the output lists and reads the input queues. The tests on
 * clamping, layout and transport need no processor and look at the result of prepare () or
 * nextBlock (). The allocation test runs the second stub for several rounds under a counter.
 */
#include "processblock.h"

#include "allocationcounter.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Vst3Harness::ProcessBlock;

// Records what process () was handed.
class RecordingProcessor : public IAudioProcessor
{
public:
	// Only process () does real work in this stub. The other calls give fixed answers, as
	// ProcessBlock::process () makes none of them.
	tresult PLUGIN_API setBusArrangements (SpeakerArrangement*, int32, SpeakerArrangement*,
	                                       int32) override { return kResultFalse; }
	tresult PLUGIN_API getBusArrangement (BusDirection, int32, SpeakerArrangement&) override
	{
		return kResultFalse;
	}
	tresult PLUGIN_API canProcessSampleSize (int32) override { return kResultTrue; }
	uint32 PLUGIN_API getLatencySamples () override { return 0; }
	tresult PLUGIN_API setupProcessing (ProcessSetup&) override { return kResultOk; }
	tresult PLUGIN_API setProcessing (TBool) override { return kResultOk; }
	tresult PLUGIN_API process (ProcessData& data) override
	{
		// Copies the struct but not what it points to, so seen is valid only as long as the block
		// is.
		seen = data;
		// Needs a first bus with at least one channel in both directions.
		for (int32 i = 0; i < data.numSamples; ++i)
			data.outputs[0].channelBuffers32[0][i] = data.inputs[0].channelBuffers32[0][i] * 2.f;
		return kResultOk;
	}
	uint32 PLUGIN_API getTailSamples () override { return 0; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	// The tests keep the processor on the stack, so the count is a constant and release () deletes
	// nothing.
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }

	ProcessData seen;
};

TEST (ProcessBlockTest, HandsOverEveryPartOfABlock)
{
	// The two input buses differ in channel count, so swapped or merged buses would show.
	ProcessBlock block ({1, 2}, {2}, 32, 96000.0);
	block.inputs ().fillRamp (0, 0, 1.f, 1.f);
	RecordingProcessor processor;
	ASSERT_EQ (block.process (&processor, 16), kResultOk);

	const ProcessData& seen = processor.seen;
	EXPECT_EQ (seen.numSamples, 16);
	EXPECT_EQ (seen.symbolicSampleSize, kSample32);
	ASSERT_EQ (seen.numInputs, 2);
	EXPECT_EQ (seen.inputs[0].numChannels, 1);
	EXPECT_EQ (seen.inputs[1].numChannels, 2);
	ASSERT_EQ (seen.numOutputs, 1);
	EXPECT_EQ (seen.outputs[0].numChannels, 2);
	EXPECT_EQ (seen.inputParameterChanges, &block.inputChanges ());
	EXPECT_EQ (seen.outputParameterChanges, &block.outputChanges ());
	EXPECT_EQ (seen.inputEvents, &block.inputEvents ());
	EXPECT_EQ (seen.outputEvents, &block.outputEvents ());
	// Ends the test on a mismatch, because the next check reads through this pointer.
	ASSERT_EQ (seen.processContext, &block.context ());
	EXPECT_DOUBLE_EQ (seen.processContext->sampleRate, 96000.0);
	// The ramp holds 1 + 1 * 4 = 5 at frame 4, and the stub doubles it to 10.
	EXPECT_FLOAT_EQ (block.outputs ().channel (0, 0)[4], 10.f);
}

TEST (ProcessBlockTest, KeepsChannelsApartAndClampsTheBlockLength)
{
	ProcessBlock block ({2}, {2}, 8);
	// Distinct pointers show that neither two channels of a bus nor the two directions share
	// storage.
	EXPECT_NE (block.inputs ().channel (0, 0), block.inputs ().channel (0, 1));
	EXPECT_NE (block.inputs ().channel (0, 0), block.outputs ().channel (0, 0));
	EXPECT_EQ (block.prepare (100).numSamples, 8);
	EXPECT_EQ (block.prepare (-3).numSamples, 0);
}

TEST (ProcessBlockTest, RestoresTheLayoutATestChanged)
{
	ProcessBlock block ({2}, {2}, 8);
	// prepare () answers a reference to the block's own data, and inputs points to its own bus
	// structs, so this write changes the block itself. The next prepare () has to put the count
	// back to 2.
	block.prepare (8).inputs[0].numChannels = 0;
	EXPECT_EQ (block.prepare (8).inputs[0].numChannels, 2);
	block.prepare (8).inputParameterChanges = nullptr;
	EXPECT_EQ (block.prepare (8).inputParameterChanges, &block.inputChanges ());
}

TEST (ProcessBlockTest, NextBlockEmptiesTheListsAndAdvancesTheTransport)
{
	ProcessBlock block ({2}, {2}, 64, 48000.0);
	block.context ().projectTimeSamples = 1000;
	block.inputChanges ().addChange (1, 0, 0.5);
	block.outputChanges ().addChange (2, 0, 0.5);
	block.inputEvents ().addNoteOn (0, 0, 60, 1.f);
	// No processor runs here: prepare () alone sets the length that nextBlock () adds, giving 1000
	// + 64 = 1064.
	block.prepare (64);
	block.nextBlock ();
	EXPECT_EQ (block.inputChanges ().getParameterCount (), 0);
	EXPECT_EQ (block.outputChanges ().getParameterCount (), 0);
	EXPECT_EQ (block.inputEvents ().getEventCount (), 0);
	EXPECT_EQ (block.context ().projectTimeSamples, 1064);
}

// Writes output changes and events the way a plug-in does from process ().
class OutputWritingProcessor : public RecordingProcessor
{
public:
	tresult PLUGIN_API process (ProcessData& data) override
	{
		int32 index = 0;
		// index serves twice: it receives the queue's index and then the point's. A full list
		// answers null, and that id is then skipped. Each point's offset equals its id, 1 to 8.
		for (ParamID id = 1; id <= 8; ++id)
		{
			if (IParamValueQueue* queue = data.outputParameterChanges->addParameterData (id, index))
				queue->addPoint (static_cast<int32> (id), 0.5, index);
		}
		Event event {};
		event.type = Event::kNoteOnEvent;
		for (int k = 0; k < 16; ++k)
			data.outputEvents->addEvent (event);
		// Reads the input queues as a plug-in would, so that these calls fall under the allocation
		// count too.
		for (int32 k = 0; k < data.inputParameterChanges->getParameterCount (); ++k)
			data.inputParameterChanges->getParameterData (k)->getPointCount ();
		return kResultOk;
	}
};

TEST (ProcessBlockTest, ABlockAllocatesNothingOnEitherSide)
{
	ProcessBlock block ({2}, {2}, 256);
	OutputWritingProcessor processor;
	block.process (&processor, 256); // first use, outside the count
	// Empties the lists the first use filled, so the first counted round starts like the later
	// ones.
	block.nextBlock ();

	// Created after the construction and the first use, so their allocations stay out of the
	// count.
	TestSupport::AllocationCounter counter;
	// Several rounds, because lists that kept their entries from block to block would run full or
	// have to grow. The host's own additions are inside the loop and must not allocate either.
	for (int round = 0; round < 4; ++round)
	{
		block.inputChanges ().addChange (3, 10, 0.25);
		block.inputEvents ().addNoteOn (0, 0, 60, 1.f);
		block.process (&processor, 128);
		block.nextBlock ();
	}
	EXPECT_EQ (counter.count (), 0);
}

TEST (ProcessBlockTest, MakesAPlayingContextWithTempoAndTimeSignature)
{
	// Tempo, position and time signature all differ from the defaults of 120, 0 and 4/4, so an
	// argument that was ignored would show.
	const ProcessContext context = Vst3Harness::makeProcessContext (44100.0, 90.0, 512, 3, 8);
	EXPECT_TRUE (context.state & ProcessContext::kPlaying);
	EXPECT_TRUE (context.state & ProcessContext::kTempoValid);
	EXPECT_TRUE (context.state & ProcessContext::kTimeSigValid);
	EXPECT_DOUBLE_EQ (context.tempo, 90.0);
	EXPECT_EQ (context.projectTimeSamples, 512);
	EXPECT_EQ (context.timeSigNumerator, 3);
	EXPECT_EQ (context.timeSigDenominator, 8);
}

} // namespace

/*
 * Assembles the data for one process call after another and hands it to a processor. ProcessData
 * holds plain pointers to the block's own members, and the bus structs in turn point into sample
 * vectors sized at construction, so the block must outlive every use of that data. prepare ()
 * rebuilds these pointers and fields each time, while samples, queued changes, events and the
 * context carry over. nextBlock () then empties the lists and moves time on by the length last
 * prepared.
 */
#include "processblock.h"

#include <algorithm>

namespace Vst3Harness {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A maxSamples of 0 or less still gives one frame. Channels of all buses share one flat list: for
// {1, 2}, entry 0 belongs to bus 0 and entries 1 and 2 to bus 1.
AudioBuffers::AudioBuffers (const std::vector<int32>& channelsPerBus, int32 maxSamples)
: frames (std::max<int32> (maxSamples, 1)), layout (channelsPerBus)
{
	for (int32 channels : layout)
	{
		for (int32 c = 0; c < channels; ++c)
			samples.emplace_back (static_cast<size_t> (frames), 0.f);
	}
	channelPointers.resize (layout.size ());
	buses.resize (layout.size ());
	restoreLayout ();
}

void AudioBuffers::restoreLayout ()
{
	// Runs on across the buses, so each bus picks up in the flat list where the one before ended.
	// clear () keeps a vector's capacity, so refilling it after the first time allocates nothing.
	size_t next = 0;
	for (size_t b = 0; b < layout.size (); ++b)
	{
		channelPointers[b].clear ();
		for (int32 c = 0; c < layout[b]; ++c)
			channelPointers[b].push_back (samples[next++].data ());
		buses[b].numChannels = layout[b];
		buses[b].silenceFlags = 0;
		buses[b].channelBuffers32 = channelPointers[b].empty () ? nullptr : channelPointers[b].data ();
	}
}

AudioBusBuffers& AudioBuffers::bus (int32 index)
{
	// at () throws for a missing bus; a negative index becomes a huge size_t and throws too.
	return buses.at (static_cast<size_t> (index));
}

float* AudioBuffers::channel (int32 busIndex, int32 channelIndex)
{
	return channelPointers.at (static_cast<size_t> (busIndex)).at (static_cast<size_t> (channelIndex));
}

void AudioBuffers::fill (float value)
{
	for (std::vector<float>& channelSamples : samples)
		std::fill (channelSamples.begin (), channelSamples.end (), value);
}

void AudioBuffers::fillRamp (int32 busIndex, int32 channelIndex, float first, float step)
{
	float* target = channel (busIndex, channelIndex);
	// Fills the whole capacity, not just the frames of the next block.
	for (int32 i = 0; i < frames; ++i)
		target[i] = first + step * static_cast<float> (i);
}

ProcessContext makeProcessContext (double sampleRate, double tempo, int64 projectTimeSamples,
                                   int32 timeSigNumerator, int32 timeSigDenominator)
{
	// Fields not set below stay zero, and their valid flags stay off in state.
	ProcessContext context {};
	context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid |
	                ProcessContext::kTimeSigValid | ProcessContext::kContTimeValid;
	context.sampleRate = sampleRate;
	context.projectTimeSamples = projectTimeSamples;
	context.continousTimeSamples = projectTimeSamples;
	context.tempo = tempo;
	context.timeSigNumerator = timeSigNumerator;
	context.timeSigDenominator = timeSigDenominator;
	return context;
}

ProcessBlock::ProcessBlock (const std::vector<int32>& inputChannels,
                            const std::vector<int32>& outputChannels, int32 maxSamples,
                            double sampleRate)
: inputBuffers (inputChannels, maxSamples)
, outputBuffers (outputChannels, maxSamples)
, processContext (makeProcessContext (sampleRate))
{
}

ProcessData& ProcessBlock::prepare (int32 numSamples)
{
	inputBuffers.restoreLayout ();
	outputBuffers.restoreLayout ();
	// Starting afresh drops whatever a test detached or altered since the last call.
	processData = ProcessData ();
	processData.processMode = kRealtime;
	processData.symbolicSampleSize = kSample32;
	// Both directions were built with the same maxSamples, so the input's limit also holds for the
	// output.
	processData.numSamples = std::clamp<int32> (numSamples, 0, inputBuffers.maxSamples ());
	processData.numInputs = inputBuffers.busCount ();
	processData.numOutputs = outputBuffers.busCount ();
	processData.inputs = inputBuffers.data ();
	processData.outputs = outputBuffers.data ();
	processData.inputParameterChanges = &inputParameterChanges;
	processData.outputParameterChanges = &outputParameterChanges;
	processData.inputEvents = &inputEventList;
	processData.outputEvents = &outputEventList;
	processData.processContext = &processContext;
	return processData;
}

tresult ProcessBlock::process (IAudioProcessor* processor, int32 numSamples)
{
	// Attaches every part again, so a test that detaches one must call prepare () and then the
	// processor itself.
	prepare (numSamples);
	return processor->process (processData);
}

void ProcessBlock::nextBlock ()
{
	inputParameterChanges.clear ();
	outputParameterChanges.clear ();
	inputEventList.clear ();
	outputEventList.clear ();
	// Uses the clamped length, not the one asked for. Before the first prepare () it is 0 and time
	// stands still.
	processContext.projectTimeSamples += processData.numSamples;
	processContext.continousTimeSamples += processData.numSamples;
}

} // namespace Vst3Harness

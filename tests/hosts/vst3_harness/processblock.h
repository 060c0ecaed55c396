// Everything a host hands to IAudioProcessor::process, owned in one place: 32-bit audio buffers
// per bus, input and output parameter changes, input and output events and a process context.
// All storage is allocated at construction: prepare (), process () and nextBlock () allocate
// nothing, and neither do the plug-in's calls on the lists, so a test can count a plug-in's own
// allocations around process ().
//
// Thread contract: one thread (the test plays host and audio thread in turn).
#pragma once

#include "eventlist.h"
#include "parameterchanges.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace Vst3Harness {

/** The audio buses of one direction: channelsPerBus[b] channels of maxSamples floats each. */
class AudioBuffers
{
public:
	AudioBuffers (const std::vector<Steinberg::int32>& channelsPerBus, Steinberg::int32 maxSamples);

	AudioBuffers (const AudioBuffers&) = delete;
	AudioBuffers& operator= (const AudioBuffers&) = delete;

	Steinberg::int32 busCount () const { return static_cast<Steinberg::int32> (buses.size ()); }
	/** The AudioBusBuffers array for ProcessData (null when there are no buses). */
	Steinberg::Vst::AudioBusBuffers* data () { return buses.empty () ? nullptr : buses.data (); }
	Steinberg::Vst::AudioBusBuffers& bus (Steinberg::int32 index);
	/** One channel's samples; bus and channel must exist. */
	float* channel (Steinberg::int32 busIndex, Steinberg::int32 channelIndex);
	Steinberg::int32 maxSamples () const { return frames; }

	/** Every sample of every channel set to value. */
	void fill (float value);
	/** Channel c of bus b holds first + step * i at frame i (a ramp that tells channels apart
	    when first differs). */
	void fillRamp (Steinberg::int32 busIndex, Steinberg::int32 channelIndex, float first, float step);
	/** Restores every bus's channel count and channel pointers (after a test changed them). */
	void restoreLayout ();

private:
	Steinberg::int32 frames;
	std::vector<Steinberg::int32> layout;
	std::vector<std::vector<float>> samples;          // one vector per channel, all buses
	std::vector<std::vector<float*>> channelPointers; // per bus
	std::vector<Steinberg::Vst::AudioBusBuffers> buses;
};

/** A process context at a sample rate: playing, tempo and time signature valid. */
Steinberg::Vst::ProcessContext makeProcessContext (double sampleRate, double tempo = 120.0,
                                                   Steinberg::int64 projectTimeSamples = 0,
                                                   Steinberg::int32 timeSigNumerator = 4,
                                                   Steinberg::int32 timeSigDenominator = 4);

class ProcessBlock
{
public:
	/** Buses with the given channel counts, blocks of up to maxSamples frames, a context at
	    sampleRate. */
	ProcessBlock (const std::vector<Steinberg::int32>& inputChannels,
	              const std::vector<Steinberg::int32>& outputChannels,
	              Steinberg::int32 maxSamples, double sampleRate = 44100.0);

	AudioBuffers& inputs () { return inputBuffers; }
	AudioBuffers& outputs () { return outputBuffers; }
	ParameterChanges& inputChanges () { return inputParameterChanges; }
	ParameterChanges& outputChanges () { return outputParameterChanges; }
	EventList& inputEvents () { return inputEventList; }
	EventList& outputEvents () { return outputEventList; }
	Steinberg::Vst::ProcessContext& context () { return processContext; }

	/** ProcessData for a block of numSamples frames (clamped to maxSamples) with every part
	    attached; a test may detach parts (set them to null) before processing. */
	Steinberg::Vst::ProcessData& prepare (Steinberg::int32 numSamples);
	/** The data of the last prepare (). */
	Steinberg::Vst::ProcessData& data () { return processData; }
	/** prepare (numSamples), then processor->process. */
	Steinberg::tresult process (Steinberg::Vst::IAudioProcessor* processor,
	                            Steinberg::int32 numSamples);
	/** Ends the block as a host does: retires and empties the changes and event lists and
	    advances the context's project and continuous time by the block's length. */
	void nextBlock ();

private:
	AudioBuffers inputBuffers;
	AudioBuffers outputBuffers;
	ParameterChanges inputParameterChanges;
	ParameterChanges outputParameterChanges;
	EventList inputEventList;
	EventList outputEventList;
	Steinberg::Vst::ProcessContext processContext;
	Steinberg::Vst::ProcessData processData;
};

} // namespace Vst3Harness

/*
 * Scales stereo audio by a gain and acts as processor and controller in one object. Host changes
 * enter through process, which stores them in the atomics gain and bypass, renders the block with
 * them and reports its peak. getState writes those two atomics and setState fills them again,
 * while setComponentState brings only the controller's normalized values into line with the same
 * stream. The host has to set up processing before it activates, because setActive copies the
 * sample rate and block limit that the tail and process rely on.
 */
#include "testeffect.h"

#include "base/source/fstreamer.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <cmath>

namespace SdkTestBundle {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Holds the values in stream order. The gain is the plain factor, not the normalized value.
struct StoredState
{
	double gain = 0.0;
	bool bypass = false;
};

// Reads what getState writes: kInvalidArgument without a stream, kResultFalse when it holds less.
tresult readStoredState (IBStream* state, StoredState& stored)
{
	if (!state)
		return kInvalidArgument;
	IBStreamer streamer (state, kLittleEndian);
	// Order and byte order must match getState. A failed gain read skips the bypass read.
	if (!streamer.readDouble (stored.gain) || !streamer.readBool (stored.bypass))
		return kResultFalse;
	return kResultOk;
}

} // namespace

const FUID TestEffect::classId (0x5E1F0C2A, 0x93B44D7E, 0xA1C8E3F2, 0x6B0D4A19);

FUnknown* TestEffect::createInstance (void* /*context*/)
{
	// The base class inherits FUnknown through several interfaces, so the cast picks one path. The
	// caller receives the new object's first reference.
	return static_cast<IAudioProcessor*> (new TestEffect);
}

tresult PLUGIN_API TestEffect::initialize (FUnknown* context)
{
	const tresult result = SingleComponentEffect::initialize (context);
	if (result != kResultOk)
		return result;

	addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo);
	addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);
	addEventInput (STR16 ("Event In"), 16);

	// Plain default 1.0 on 0 to 2 is normalized 0.5. Bypass gets step count 1, which makes it a
	// switch.
	parameters.addParameter (new RangeParameter (STR16 ("Gain"), kGainId, STR16 ("x"), 0.0, 2.0,
	                                             1.0, 0, ParameterInfo::kCanAutomate));
	parameters.addParameter (STR16 ("Bypass"), nullptr, 1, 0.0,
	                         ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId);
	parameters.addParameter (STR16 ("Peak"), nullptr, 0, 0.0, ParameterInfo::kIsReadOnly, kPeakId);
	return kResultOk;
}

tresult PLUGIN_API TestEffect::setActive (TBool state)
{
	if (state)
	{
		// Copied only on activation, so deactivating keeps the last values and the tail stays the
		// same.
		activeSampleRate = processSetup.sampleRate;
		activeMaxBlock = processSetup.maxSamplesPerBlock;
	}
	return SingleComponentEffect::setActive (state);
}

uint32 PLUGIN_API TestEffect::getTailSamples ()
{
	return static_cast<uint32> (activeSampleRate / 4.0);
}

void TestEffect::applyChanges (IParameterChanges* changes)
{
	if (!changes)
		return;
	for (int32 index = 0; index < changes->getParameterCount (); ++index)
	{
		IParamValueQueue* queue = changes->getParameterData (index);
		if (!queue || queue->getPointCount () <= 0)
			continue;
		int32 offset = 0;
		ParamValue value = 0.0;
		// Only the last point of a queue counts and its offset is ignored: one value holds for the
		// whole block.
		if (queue->getPoint (queue->getPointCount () - 1, offset, value) != kResultTrue)
			continue;
		// Queue values are normalized: 0.25 becomes gain 0.5, and bypass is on from 0.5 upwards.
		if (queue->getParameterId () == kGainId)
			gain = value * 2.0;
		else if (queue->getParameterId () == kBypassId)
			bypass = value >= 0.5;
	}
}

tresult PLUGIN_API TestEffect::process (ProcessData& data)
{
	// Comes before the checks, so a call without samples or buses still delivers its parameter
	// changes.
	applyChanges (data.inputParameterChanges);
	if (data.numSamples > activeMaxBlock)
		return kInvalidArgument;
	if (data.numInputs < 1 || data.numOutputs < 1 || data.numSamples <= 0)
		return kResultOk;

	const AudioBusBuffers& in = data.inputs[0];
	AudioBusBuffers& out = data.outputs[0];
	const int32 channels = std::min (in.numChannels, out.numChannels);
	// Read once, so a setState during the block can't change the factor halfway through.
	const float factor = bypass ? 1.f : static_cast<float> (gain.load ());
	float peak = 0.f;
	for (int32 c = 0; c < channels; ++c)
	{
		for (int32 i = 0; i < data.numSamples; ++i)
		{
			const float sample = in.channelBuffers32[c][i] * factor;
			out.channelBuffers32[c][i] = sample;
			peak = std::max (peak, std::fabs (sample));
		}
	}

	if (data.outputParameterChanges)
	{
		int32 queueIndex = 0;
		if (IParamValueQueue* queue = data.outputParameterChanges->addParameterData (kPeakId, queueIndex))
		{
			int32 pointIndex = 0;
			// The meter is a normalized parameter, so a louder block, say 1.4, is reported as 1.
			queue->addPoint (0, std::min (peak, 1.f), pointIndex);
		}
	}
	return kResultOk;
}

tresult PLUGIN_API TestEffect::getState (IBStream* state)
{
	if (!state)
		return kInvalidArgument;
	IBStreamer streamer (state, kLittleEndian);
	if (!streamer.writeDouble (gain.load ()) || !streamer.writeBool (bypass.load ()))
		return kResultFalse;
	return kResultOk;
}

tresult PLUGIN_API TestEffect::setState (IBStream* state)
{
	StoredState stored;
	// Reading into a local first means a short stream leaves gain and bypass as they were.
	const tresult result = readStoredState (state, stored);
	if (result == kResultOk)
	{
		gain = stored.gain;
		bypass = stored.bypass;
	}
	return result;
}

tresult PLUGIN_API TestEffect::setComponentState (IBStream* state)
{
	StoredState stored;
	const tresult result = readStoredState (state, stored);
	if (result == kResultOk)
	{
		// Back to normalized: a stored gain of 1.5 becomes 0.75.
		setParamNormalized (kGainId, stored.gain / 2.0);
		setParamNormalized (kBypassId, stored.bypass ? 1.0 : 0.0);
	}
	return result;
}

} // namespace SdkTestBundle

/*
 * Passes stereo audio through unchanged and keeps registered editor views in step with two
 * parameters. The buses and parameters are added only once the base class has initialized. A view
 * from createView gets a pointer to this effect, and setParamNormalized stores a value before
 * telling the registered views which tag changed. The view list holds plain pointers without
 * ownership, so a view must be removed before it is destroyed.
 */
#include "editortesteffect.h"

#include "editortestlayout.h"
#include "editortestview.h"

#include <algorithm>
#include <cstring>

namespace SdkEditorTestBundle {

using namespace Steinberg;
using namespace Steinberg::Vst;

const FUID EditorTestEffect::classId (0x2B6E4F10, 0x7C3A4E8D, 0x9F21B5C4, 0xD80E6A37);

FUnknown* EditorTestEffect::createInstance (void* /*context*/)
{
	// The cast names one base because the class reaches FUnknown through several, which makes a
	// direct conversion ambiguous.
	return static_cast<IAudioProcessor*> (new EditorTestEffect);
}

tresult PLUGIN_API EditorTestEffect::initialize (FUnknown* context)
{
	const tresult result = SingleComponentEffect::initialize (context);
	if (result != kResultOk)
		return result;

	addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo);
	addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);

	parameters.addParameter (STR16 ("Switch"), nullptr, 1, 0.0, ParameterInfo::kCanAutomate,
	                         EditorTestLayout::kSwitchId);
	// Two entries make one step, so normalized 0.0 selects "small" and 1.0 selects "large".
	auto* viewSize = new StringListParameter (STR16 ("View Size"), EditorTestLayout::kViewSizeId);
	viewSize->appendString (STR16 ("small"));
	viewSize->appendString (STR16 ("large"));
	parameters.addParameter (viewSize);
	return kResultOk;
}

tresult PLUGIN_API EditorTestEffect::process (ProcessData& data)
{
	if (data.numInputs < 1 || data.numOutputs < 1 || data.numSamples <= 0)
		return kResultOk;
	const AudioBusBuffers& in = data.inputs[0];
	AudioBusBuffers& out = data.outputs[0];
	const int32 channels = std::min (in.numChannels, out.numChannels);
	for (int32 c = 0; c < channels; ++c)
	{
		// A host may pass one buffer as both input and output; the samples are then already in
		// place, and memcpy must not get overlapping ranges.
		if (in.channelBuffers32[c] != out.channelBuffers32[c])
			std::memcpy (out.channelBuffers32[c], in.channelBuffers32[c],
			             sizeof (float) * static_cast<size_t> (data.numSamples));
	}
	return kResultOk;
}

IPlugView* PLUGIN_API EditorTestEffect::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	return new EditorTestView (this);
}

tresult PLUGIN_API EditorTestEffect::setParamNormalized (ParamID tag, ParamValue value)
{
	const tresult result = SingleComponentEffect::setParamNormalized (tag, value);
	if (result == kResultOk)
	{
		// A view may ask the host for a new size here, and the host may answer with calls that
		// reach this effect again: notify from a copy.
		const std::vector<EditorTestView*> current = views;
		for (EditorTestView* view : current)
			view->parameterChanged (tag);
	}
	return result;
}

void EditorTestEffect::addView (EditorTestView* view)
{
	views.push_back (view);
}

void EditorTestEffect::removeView (EditorTestView* view)
{
	// Removing an unregistered view changes nothing; a view added twice loses both entries.
	views.erase (std::remove (views.begin (), views.end (), view), views.end ());
}

} // namespace SdkEditorTestBundle

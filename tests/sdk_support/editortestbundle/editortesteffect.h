// A small effect with an editor, loaded as a real bundle by the host tests: stereo in and out
// (passed through), "Switch" (off, on) whose value sets the editor's colour, and "View Size"
// ("small", "large") whose value sets the editor's size. The editor is EditorTestView.
//
// Thread contract: process () on the audio thread; everything else, the views included, on the
// host's UI thread.
#pragma once

#include "singlecomponenteffect.h"

#include <vector>

namespace SdkEditorTestBundle {

class EditorTestView;

class EditorTestEffect : public Steinberg::Vst::SingleComponentEffect
{
public:
	static const Steinberg::FUID classId;
	static Steinberg::FUnknown* createInstance (void* context);

	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) override;

	/** A new EditorTestView for the "editor" view type; null for any other name. */
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) override;
	/** Also tells every view of this effect, so a change from the host shows at once. */
	Steinberg::tresult PLUGIN_API setParamNormalized (Steinberg::Vst::ParamID tag,
	                                                  Steinberg::Vst::ParamValue value) override;

	/** Views announce themselves for the parameter notices while they exist. */
	void addView (EditorTestView* view);
	void removeView (EditorTestView* view);

	OBJ_METHODS (EditorTestEffect, SingleComponentEffect)

private:
	std::vector<EditorTestView*> views;
};

} // namespace SdkEditorTestBundle

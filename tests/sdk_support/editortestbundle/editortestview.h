// The editor test effect's editor for a host's X11 window ("X11EmbedWindowID"): one xcb child
// window of the host's window, drawn as editortestlayout.h describes. It runs on the run loop the
// host's frame offers (Steinberg::Linux::IRunLoop): the xcb connection's descriptor brings its
// events, and a timer marks that the host's timers fire. Its size follows "View Size": it asks
// the host with resizeView when attached and whenever that parameter changes, and takes the
// size the host gives with onSize; the host cannot give it any other size (checkSizeConstraint
// keeps the current one).
//
// Thread contract: everything on the host's UI thread.
#pragma once

#include "public.sdk/source/common/pluginview.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <xcb/xcb.h>

namespace SdkEditorTestBundle {

class EditorTestEffect;

class EditorTestView : public Steinberg::CPluginView,
                       public Steinberg::Linux::IEventHandler,
                       public Steinberg::Linux::ITimerHandler
{
public:
	/** Sized for the effect's current "View Size". */
	explicit EditorTestView (EditorTestEffect* effect);
	~EditorTestView () override;

	/** kResultTrue for "X11EmbedWindowID", kInvalidArgument for anything else. */
	Steinberg::tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) override;
	/** kResultFalse for another platform type, without a parent window or a run loop from the
	    frame, or when the X server cannot be reached. */
	Steinberg::tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) override;
	Steinberg::tresult PLUGIN_API removed () override;
	Steinberg::tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) override;
	Steinberg::tresult PLUGIN_API canResize () override { return Steinberg::kResultTrue; }
	/** Sets the rectangle's right and bottom to the current size; kResultFalse. */
	Steinberg::tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) override;

	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor fd) override;
	void PLUGIN_API onTimer () override;

	/** The effect's notice that a parameter changed (from the host or from this view). */
	void parameterChanged (Steinberg::Vst::ParamID id);

	OBJ_METHODS (EditorTestView, CPluginView)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Linux::IEventHandler)
		DEF_INTERFACE (Steinberg::Linux::ITimerHandler)
	END_DEFINE_INTERFACES (CPluginView)
	REFCOUNT_METHODS (CPluginView)

private:
	Steinberg::ViewRect wantedSize () const;
	void askForWantedSize ();
	void paint ();
	void click (int x, int y);
	void edit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

	Steinberg::IPtr<EditorTestEffect> effect;
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
	xcb_connection_t* connection = nullptr;
	xcb_window_t window = 0;
	xcb_gcontext_t gc = 0;
	bool timerFired = false;
};

} // namespace SdkEditorTestBundle

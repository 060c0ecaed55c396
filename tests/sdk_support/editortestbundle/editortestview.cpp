/*
 * Runs a small xcb child window inside the host's X11 window, woken by the host's run loop.
 * attached opens the connection, creates the window and registers the descriptor and timer;
 * onFDIsSet and onTimer then lead to paint or click until removed takes everything down again. A
 * click does not draw: edit changes a parameter of the effect, and parameterChanged repaints or
 * asks the host for another size, which arrives through onSize. The connection, window and
 * graphics context exist only while attached, so onSize and parameterChanged check isAttached
 * before touching them.
 */
#include "editortestview.h"

#include "editortesteffect.h"
#include "editortestlayout.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace SdkEditorTestBundle {

using namespace Steinberg;
using namespace Steinberg::Vst;
using EditorTestLayout::Box;

namespace {

// xcb wants a corner and an extent, not two corners: left 10 and right 30 become x 10 and width
// 20. The fields are 16 bits wide, and right and bottom must not be less than left and top, or the
// unsigned extent wraps.
xcb_rectangle_t rectangleOf (const Box& box)
{
	return {static_cast<int16_t> (box.left), static_cast<int16_t> (box.top),
	        static_cast<uint16_t> (box.right - box.left), static_cast<uint16_t> (box.bottom - box.top)};
}

// Compares extents and ignores position: (0, 0, 100, 50) and (20, 20, 120, 70) count as the same
// size.
bool sameSize (const ViewRect& a, const ViewRect& b)
{
	return a.getWidth () == b.getWidth () && a.getHeight () == b.getHeight ();
}

} // namespace

EditorTestView::EditorTestView (EditorTestEffect* owner) : effect (owner)
{
	// wantedSize reads the parameter through effect, which the initializer list has already set.
	rect = wantedSize ();
	effect->addView (this);
}

EditorTestView::~EditorTestView ()
{
	// Hosts call removed () first; this only covers one that does not.
	if (isAttached ())
		removed ();
	effect->removeView (this);
}

tresult PLUGIN_API EditorTestView::isPlatformTypeSupported (FIDString type)
{
	return type && std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue
	                                                                       : kInvalidArgument;
}

tresult PLUGIN_API EditorTestView::attached (void* parent, FIDString type)
{
	// The frame has to be set before attaching, because the run loop is asked from it.
	if (isAttached () || !parent || isPlatformTypeSupported (type) != kResultTrue || !plugFrame)
		return kResultFalse;
	Linux::IRunLoop* loop = nullptr;
	if (plugFrame->queryInterface (Linux::IRunLoop::iid, reinterpret_cast<void**> (&loop)) != kResultTrue ||
	    !loop)
		return kResultFalse;
	// owned adopts the reference that queryInterface added, so clearing runLoop later is enough to
	// give it back.
	runLoop = owned (loop);

	connection = xcb_connect (nullptr, nullptr);
	// xcb_connect returns a connection object even on failure; the error state tells, and the
	// object must still be disconnected to free it.
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		connection = nullptr;
		runLoop = nullptr;
		return kResultFalse;
	}

	window = xcb_generate_id (connection);
	const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS;
	xcb_create_window (connection, XCB_COPY_FROM_PARENT, window,
	                   static_cast<xcb_window_t> (reinterpret_cast<std::uintptr_t> (parent)), 0, 0,
	                   static_cast<uint16_t> (rect.getWidth ()), static_cast<uint16_t> (rect.getHeight ()),
	                   0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
	gc = xcb_generate_id (connection);
	xcb_create_gc (connection, gc, window, 0, nullptr);
	xcb_map_window (connection, window);
	xcb_flush (connection);

	// Registered once the window and graphics context exist, so a callback has something to draw
	// on.
	runLoop->registerEventHandler (this, xcb_get_file_descriptor (connection));
	runLoop->registerTimer (this, EditorTestLayout::kTimerIntervalMs);
	// Makes isAttached true. It comes before resizeView because a host may answer that call at
	// once with onSize, which resizes the window only while attached.
	CPluginView::attached (parent, type);
	// As a toolkit editor does once its frame exists: tell the host the size it was built for.
	ViewRect size = rect;
	plugFrame->resizeView (this, &size);
	return kResultTrue;
}

tresult PLUGIN_API EditorTestView::removed ()
{
	if (!isAttached ())
		return kResultFalse;
	// Both registrations end before the connection closes; otherwise the run loop would go on
	// watching a closed descriptor.
	runLoop->unregisterEventHandler (this);
	runLoop->unregisterTimer (this);
	runLoop = nullptr;
	xcb_free_gc (connection, gc);
	xcb_destroy_window (connection, window);
	xcb_flush (connection);
	xcb_disconnect (connection);
	connection = nullptr;
	window = 0;
	gc = 0;
	// A view attached again starts without the marker, until the new timer fires.
	timerFired = false;
	return CPluginView::removed ();
}

tresult PLUGIN_API EditorTestView::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	// Kept even while detached, so a later attached creates the window at this size.
	rect = *newSize;
	if (isAttached ())
	{
		// Hosts that do not manage the embedded window leave its size to the plug-in.
		const uint32_t size[] = {static_cast<uint32_t> (rect.getWidth ()),
		                         static_cast<uint32_t> (rect.getHeight ())};
		xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
		xcb_flush (connection);
	}
	return kResultTrue;
}

tresult PLUGIN_API EditorTestView::checkSizeConstraint (ViewRect* wanted)
{
	if (!wanted)
		return kInvalidArgument;
	// Keeps the proposed corner and replaces the extent: with a current width of 300, left 20
	// gives right 320.
	wanted->right = wanted->left + rect.getWidth ();
	wanted->bottom = wanted->top + rect.getHeight ();
	return kResultFalse;
}

void PLUGIN_API EditorTestView::onFDIsSet (Linux::FileDescriptor /*fd*/)
{
	// Everything xcb has read so far, so no event waits for the descriptor to turn readable again.
	// The handler stays registered even when the connection breaks: hosts may not take a handler
	// off while they call it.
	while (xcb_generic_event_t* event = xcb_poll_for_event (connection))
	{
		// The top bit marks events another client sent with SendEvent; masking it lets them match
		// the same cases.
		switch (event->response_type & 0x7f)
		{
			case XCB_EXPOSE:
				// count is the number of expose events still to follow, so a run of them causes
				// one full repaint, at the last.
				if (reinterpret_cast<xcb_expose_event_t*> (event)->count == 0)
					paint ();
				break;
			case XCB_BUTTON_PRESS:
			{
				const auto* press = reinterpret_cast<xcb_button_press_event_t*> (event);
				if (press->detail == 1)
					click (press->event_x, press->event_y);
				break;
			}
			default:
				break;
		}
		// xcb hands over each event as malloc memory that the caller frees.
		std::free (event);
	}
}

void PLUGIN_API EditorTestView::onTimer ()
{
	// Only the first tick after attaching repaints; later ones find the flag set and do nothing.
	if (!timerFired)
	{
		timerFired = true;
		paint ();
	}
}

void EditorTestView::parameterChanged (ParamID id)
{
	if (!isAttached ())
		return;
	if (id == EditorTestLayout::kSwitchId)
		paint ();
	else if (id == EditorTestLayout::kViewSizeId)
		askForWantedSize ();
}

ViewRect EditorTestView::wantedSize () const
{
	const bool large = effect->getParamNormalized (EditorTestLayout::kViewSizeId) >= 0.5;
	return large ? ViewRect (0, 0, EditorTestLayout::kLargeWidth, EditorTestLayout::kLargeHeight)
	             : ViewRect (0, 0, EditorTestLayout::kSmallWidth, EditorTestLayout::kSmallHeight);
}

void EditorTestView::askForWantedSize ()
{
	ViewRect wanted = wantedSize ();
	// Asks only for a real change. rect is not touched here; it changes when the host answers with
	// onSize.
	if (!sameSize (wanted, rect))
		plugFrame->resizeView (this, &wanted);
}

void EditorTestView::paint ()
{
	const bool on = effect->getParamNormalized (EditorTestLayout::kSwitchId) >= 0.5;
	const uint32_t background = on ? EditorTestLayout::kSwitchOnColour : EditorTestLayout::kSwitchOffColour;
	const xcb_rectangle_t whole {0, 0, static_cast<uint16_t> (rect.getWidth ()),
	                             static_cast<uint16_t> (rect.getHeight ())};
	const auto fill = [this] (uint32_t colour, const xcb_rectangle_t& area) {
		xcb_change_gc (connection, gc, XCB_GC_FOREGROUND, &colour);
		xcb_poly_fill_rectangle (connection, window, gc, 1, &area);
	};
	// Drawing order matters: the background covers the whole window, so the button and marker must
	// follow it.
	fill (background, whole);
	fill (EditorTestLayout::kSizeButtonColour, rectangleOf (EditorTestLayout::kSizeButton));
	if (timerFired)
		fill (EditorTestLayout::kTimerMarkerColour, rectangleOf (EditorTestLayout::kTimerMarker));
	xcb_flush (connection);
}

void EditorTestView::click (int x, int y)
{
	// Every point outside the size button belongs to the switch, the timer marker's area included.
	if (EditorTestLayout::kSizeButton.contains (x, y))
	{
		const bool large = effect->getParamNormalized (EditorTestLayout::kViewSizeId) >= 0.5;
		edit (EditorTestLayout::kViewSizeId, large ? 0.0 : 1.0);
	}
	else
	{
		const bool on = effect->getParamNormalized (EditorTestLayout::kSwitchId) >= 0.5;
		edit (EditorTestLayout::kSwitchId, on ? 0.0 : 1.0);
	}
}

void EditorTestView::edit (ParamID id, ParamValue value)
{
	// The controller's own value first (which repaints or resizes through parameterChanged),
	// then the host learns of the edit as one gesture.
	effect->beginEdit (id);
	effect->setParamNormalized (id, value);
	effect->performEdit (id, value);
	effect->endEdit (id);
}

} // namespace SdkEditorTestBundle

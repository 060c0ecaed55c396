#include "x11frame.h"
#include "../../cframe.h"
#include "../cairo/framerenderer.h"
#include "x11keyboard.h"
#include <cairo-xcb.h>
#include <poll.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace VSTGUI {
namespace Platform {

namespace {

template <class Reply>
struct ReplyPtr
{
	Reply* reply;
	explicit ReplyPtr (Reply* r) : reply (r) {}
	~ReplyPtr () { std::free (reply); }
	ReplyPtr (const ReplyPtr&) = delete;
	ReplyPtr& operator= (const ReplyPtr&) = delete;
	Reply* operator-> () const { return reply; }
	explicit operator bool () const { return reply != nullptr; }
};

constexpr uint32_t kEventMask =
    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
    XCB_EVENT_MASK_FOCUS_CHANGE;

constexpr uint16_t kPointerGrabMask =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
    XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;

uint16_t side (int value) { return static_cast<uint16_t> (std::clamp (value, 1, 32767)); }

xcb_visualtype_t* findVisual (const xcb_screen_t* screen, xcb_visualid_t id)
{
	for (auto d = xcb_screen_allowed_depths_iterator (screen); d.rem; xcb_depth_next (&d))
		for (auto v = xcb_depth_visuals_iterator (d.data); v.rem; xcb_visualtype_next (&v))
			if (v.data->visual_id == id)
				return v.data;
	return nullptr;
}

} // namespace

std::unique_ptr<X11Frame> X11Frame::create (CFrame& frame, void* parentWindow)
{
	const auto id = reinterpret_cast<uintptr_t> (parentWindow);
	IRunLoop* runLoop = RunLoop::getBackend ();
	// X11 IDs have 29 bits; anything else is not a window.
	if (id == 0 || id > 0x1FFFFFFFu)
		return nullptr;
	xcb_connection_t* connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		return nullptr;
	}
	std::unique_ptr<X11Frame> x11 (
	    new X11Frame (frame, connection, static_cast<xcb_window_t> (id), runLoop));
	if (!x11->openWindow ())
		return nullptr;
	return x11;
}

X11Frame::X11Frame (CFrame& frame, xcb_connection_t* connection, xcb_window_t parent,
                    IRunLoop* runLoop)
: frame (frame), connection (connection), parent (parent), runLoop (runLoop)
{
	if (auto renderer = frame.getRenderer ())
	{
		width = renderer->getWidth ();
		height = renderer->getHeight ();
	}
}

X11Frame::~X11Frame () noexcept
{
	const bool alive = !xcb_connection_has_error (connection);
	stop ();
	if (alive && window && !windowGone)
	{
		xcb_destroy_window (connection, window);
		xcb_flush (connection);
	}
	keyboard.reset ();
	xcb_disconnect (connection);
}

bool X11Frame::openWindow ()
{
	ReplyPtr<xcb_get_geometry_reply_t> geometry (
	    xcb_get_geometry_reply (connection, xcb_get_geometry (connection, parent), nullptr));
	if (!geometry)
		return false;
	const xcb_screen_t* screen = nullptr;
	for (auto it = xcb_setup_roots_iterator (xcb_get_setup (connection)); it.rem; xcb_screen_next (&it))
		if (it.data->root == geometry->root)
			screen = it.data;
	if (!screen || !(visual = findVisual (screen, screen->root_visual)))
		return false;

	window = xcb_generate_id (connection);
	// The root visual with its own colormap and border pixel fits a parent of any depth. No
	// background: exposed areas are painted from the frame's image.
	const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_GRAVITY_NORTH_WEST, kEventMask,
	                           screen->default_colormap};
	const auto cookie = xcb_create_window_checked (
	    connection, screen->root_depth, window, parent, 0, 0, side (width), side (height), 0,
	    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
	    XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK |
	        XCB_CW_COLORMAP,
	    values);
	if (auto* error = xcb_request_check (connection, cookie))
	{
		std::free (error);
		window = 0;
		return false;
	}
	surface = cairo_xcb_surface_create (connection, window, visual, side (width), side (height));
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
		return false;
	keyboard = std::make_unique<X11Keyboard> (connection);
	xcb_map_window (connection, window);
	xcb_flush (connection);

	if (!runLoop)
		return true;
	if (!runLoop->registerEventHandler (xcb_get_file_descriptor (connection), this))
		return false;
	registered = true;
	if (!runLoop->registerTimer (kEventTimerMs, this))
		return false;
	return true;
}

void X11Frame::releaseSurface ()
{
	if (!surface)
		return;
	// The device goes with the surface: cairo must forget the connection before it closes.
	cairo_device_t* device = cairo_device_reference (cairo_surface_get_device (surface));
	cairo_surface_destroy (surface);
	surface = nullptr;
	if (device)
	{
		cairo_device_finish (device);
		cairo_device_destroy (device);
	}
}

void X11Frame::stop ()
{
	if (registered)
	{
		registered = false;
		runLoop->unregisterEventHandler (this);
		runLoop->unregisterTimer (this);
	}
	releaseSurface ();
	if (stopped)
		return;
	stopped = true;
	cancelMouse ();
}

//------------------------------------------------------------------------
void X11Frame::setSize (int w, int h)
{
	width = side (w);
	height = side (h);
	if (stopped)
		return;
	const uint32_t values[] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	cairo_xcb_surface_set_size (surface, width, height);
	xcb_flush (connection);
}

void X11Frame::present (cairo_surface_t* image, const std::vector<CRect>& rects)
{
	if (stopped || !surface || !image || rects.empty ())
		return;
	// Without a run loop this is the one picture the window gets: drawn before the server has
	// shown the window, it would be lost.
	if (!runLoop && !exposedOnce)
	{
		awaitFirstExpose ();
		// All of it: the window has shown nothing so far.
		const std::vector<CRect> whole {CRect (0, 0, width, height)};
		present (image, whole);
		return;
	}
	cairo_t* cr = cairo_create (surface);
	// Copied, not blended: the window shows exactly the frame's pixels.
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	for (const auto& r : rects)
	{
		// A source of just the rectangle: cairo uploads the source's pixels, and the whole
		// image would cost as much for a knob as for the frame.
		cairo_surface_t* part = cairo_surface_create_for_rectangle (image, r.left, r.top,
		                                                            r.getWidth (), r.getHeight ());
		cairo_set_source_surface (cr, part, r.left, r.top);
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
		cairo_fill (cr);
		cairo_surface_destroy (part);
	}
	cairo_destroy (cr);
	cairo_surface_flush (surface);
	xcb_flush (connection);
	if (xcb_connection_has_error (connection))
		stop ();
}

void X11Frame::repaint (const std::vector<CRect>& rects)
{
	if (auto renderer = frame.getRenderer ())
		present (renderer->getImage (), rects);
}

//------------------------------------------------------------------------
void X11Frame::onTimer () { processEvents (); }

void X11Frame::onFileDescriptorReadable (int) { processEvents (); }

bool X11Frame::processEvents ()
{
	if (stopped)
		return false;
	// An event may let the frame go (a button that closes the editor); it and so this object
	// live until the loop is done.
	SharedPointer<CFrame> keep (&frame);
	while (!stopped)
	{
		xcb_generic_event_t* event = xcb_poll_for_event (connection);
		if (!event)
			break;
		handleEvent (event);
		std::free (event);
	}
	if (!stopped && xcb_connection_has_error (connection))
		stop ();
	else if (!stopped)
		xcb_flush (connection);
	return !stopped;
}

bool X11Frame::sync ()
{
	if (stopped)
		return false;
	std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
	return !xcb_connection_has_error (connection);
}

void X11Frame::handleEvent (const xcb_generic_event_t* event)
{
	const auto* e = event;
	switch (event->response_type & 0x7f)
	{
		case 0: ++errorCount; break;
		case XCB_EXPOSE: onExpose (*reinterpret_cast<const xcb_expose_event_t*> (e)); break;
		case XCB_BUTTON_PRESS: onButtonPress (*reinterpret_cast<const xcb_button_press_event_t*> (e)); break;
		case XCB_BUTTON_RELEASE:
			onButtonRelease (*reinterpret_cast<const xcb_button_release_event_t*> (e));
			break;
		case XCB_MOTION_NOTIFY: onMotion (*reinterpret_cast<const xcb_motion_notify_event_t*> (e)); break;
		case XCB_ENTER_NOTIFY: onCrossing (*reinterpret_cast<const xcb_enter_notify_event_t*> (e), true); break;
		case XCB_LEAVE_NOTIFY: onCrossing (*reinterpret_cast<const xcb_leave_notify_event_t*> (e), false); break;
		case XCB_KEY_PRESS: onKey (*reinterpret_cast<const xcb_key_press_event_t*> (e), true); break;
		case XCB_KEY_RELEASE: onKey (*reinterpret_cast<const xcb_key_release_event_t*> (e), false); break;
		case XCB_FOCUS_OUT: onFocusOut (*reinterpret_cast<const xcb_focus_out_event_t*> (e)); break;
		case XCB_UNMAP_NOTIFY:
			// Hidden: the implicit and explicit grabs end with it.
			if (reinterpret_cast<const xcb_unmap_notify_event_t*> (e)->window == window)
				cancelMouse ();
			break;
		case XCB_DESTROY_NOTIFY:
			if (reinterpret_cast<const xcb_destroy_notify_event_t*> (e)->window == window)
			{
				// Destroyed with the host's parent window: nothing left to show or to read.
				windowGone = true;
				stop ();
			}
			break;
		case XCB_MAPPING_NOTIFY:
			if (keyboard && reinterpret_cast<const xcb_mapping_notify_event_t*> (e)->request ==
			                    XCB_MAPPING_KEYBOARD)
				keyboard->reload ();
			break;
		default:
			if (keyboard)
				keyboard->handleEvent (event);
			break;
	}
}

void X11Frame::awaitFirstExpose ()
{
	// A window that shows already takes the picture at once.
	if (isViewable ())
	{
		exposedOnce = true;
		return;
	}
	awaitingExpose = true;
	const auto deadline = std::chrono::steady_clock::now () + std::chrono::milliseconds (kFirstExposeWaitMs);
	while (!exposedOnce && !stopped)
	{
		if (xcb_generic_event_t* event = xcb_poll_for_event (connection))
		{
			handleEvent (event);
			std::free (event);
			continue;
		}
		if (xcb_connection_has_error (connection))
		{
			stop ();
			break;
		}
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (
		    deadline - std::chrono::steady_clock::now ());
		if (left.count () <= 0)
			break;
		pollfd descriptor {xcb_get_file_descriptor (connection), POLLIN, 0};
		poll (&descriptor, 1, static_cast<int> (left.count ()));
	}
	awaitingExpose = false;
	// Waited once: a window that never shows (a hidden parent) must not stall every draw.
	exposedOnce = true;
}

void X11Frame::onExpose (const xcb_expose_event_t& event)
{
	exposedOnce = true;
	// The picture is on its way already.
	if (awaitingExpose)
		return;
	exposed.emplace_back (event.x, event.y, event.x + event.width, event.y + event.height);
	// The last of a series: paint them all at once.
	if (event.count == 0)
	{
		auto rects = std::move (exposed);
		exposed.clear ();
		repaint (rects);
	}
}

//------------------------------------------------------------------------
void X11Frame::onButtonPress (const xcb_button_press_event_t& event)
{
	CButtonState buttons = buttonStateFromX (event.state);
	CMouseWheelAxis axis = kMouseWheelAxisY;
	float distance = 0.f;
	const CPoint where (event.event_x, event.event_y);
	if (wheelFromX (event.detail, axis, distance))
	{
		frame.platformOnMouseWheel (where, axis, distance, buttons);
		return;
	}
	const int32 button = buttonFromX (event.detail);
	if (!button)
		return;
	buttons |= button;
	if (doubleClicks.press (event.detail, event.time, event.event_x, event.event_y))
		buttons |= kDoubleClick;
	grabPointer (event.time);
	CPoint p (where);
	frame.platformOnMouseDown (p, buttons);
	if (!stopped)
		followFocusView (event.time);
}

void X11Frame::onButtonRelease (const xcb_button_release_event_t& event)
{
	const int32 button = buttonFromX (event.detail);
	if (!button)
		return;
	// The state holds the buttons down before this release.
	const CButtonState buttons (buttonStateFromX (event.state) | button);
	const bool last = (event.state & XState::kButtons & ~(1 << (7 + event.detail))) == 0;
	if (last)
		ungrabPointer (event.time);
	CPoint p (event.event_x, event.event_y);
	frame.platformOnMouseUp (p, buttons);
	if (!stopped)
		followFocusView (event.time);
}

void X11Frame::onMotion (const xcb_motion_notify_event_t& event)
{
	CPoint p (event.event_x, event.event_y);
	frame.platformOnMouseMoved (p, buttonStateFromX (event.state));
}

void X11Frame::onCrossing (const xcb_enter_notify_event_t& event, bool enter)
{
	if (event.event != window)
		return;
	// Our grab can end without our release: when the window stops being viewable (the host
	// hid an ancestor) the server drops it, and only the crossing out tells.
	if (grabbed && (event.mode == XCB_NOTIFY_MODE_UNGRAB || (!enter && !isViewable ())))
		cancelMouse ();
	// Into or out of a child window of ours would not be a crossing of the frame.
	if (event.detail == XCB_NOTIFY_DETAIL_INFERIOR)
		return;
	CPoint p (event.event_x, event.event_y);
	if (enter)
		frame.platformOnMouseMoved (p, buttonStateFromX (event.state));
	else if (!(event.state & XState::kButtons))
		// While a button is held the press is still tracked; the release clears the hover.
		frame.platformOnMouseExited (p, buttonStateFromX (event.state));
}

bool X11Frame::isViewable ()
{
	ReplyPtr<xcb_get_window_attributes_reply_t> attributes (xcb_get_window_attributes_reply (
	    connection, xcb_get_window_attributes (connection, window), nullptr));
	return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void X11Frame::cancelMouse ()
{
	doubleClicks.reset ();
	grabbed = false;
	frame.platformOnMouseCancel ();
}

void X11Frame::grabPointer (xcb_timestamp_t time)
{
	if (grabbed)
		return;
	grabbed = true;
	// Confirms the implicit grab of the press as our own: a drag out of the window still
	// reports here, until the last button goes up.
	xcb_discard_reply (connection,
	                   xcb_grab_pointer (connection, 0, window, kPointerGrabMask,
	                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
	                                     XCB_NONE, time)
	                       .sequence);
}

void X11Frame::ungrabPointer (xcb_timestamp_t time)
{
	if (!grabbed)
		return;
	grabbed = false;
	xcb_ungrab_pointer (connection, time);
}

//------------------------------------------------------------------------
void X11Frame::onKey (const xcb_key_press_event_t& event, bool press)
{
	VstKeyCode key;
	if (!keyboard || !keyboard->translate (event.detail, event.state, press, key))
		return;
	if (press)
		frame.platformOnKeyDown (key);
	else
		frame.platformOnKeyUp (key);
	if (!stopped)
		followFocusView (event.time);
}

void X11Frame::onFocusOut (const xcb_focus_out_event_t& event)
{
	if (event.event != window || event.mode == XCB_NOTIFY_MODE_GRAB ||
	    event.mode == XCB_NOTIFY_MODE_UNGRAB || event.detail == XCB_NOTIFY_DETAIL_INFERIOR ||
	    event.detail == XCB_NOTIFY_DETAIL_POINTER)
		return;
	if (!focusTaken)
		return;
	// The user went elsewhere: the focus view lets go (a text edit commits).
	focusTaken = false;
	frame.setFocusView (nullptr);
}

void X11Frame::followFocusView (xcb_timestamp_t time)
{
	const bool wanted = frame.getFocusView () != nullptr;
	if (wanted && !focusTaken)
	{
		ReplyPtr<xcb_get_input_focus_reply_t> current (
		    xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
		previousFocus = current ? current->focus : xcb_window_t {XCB_INPUT_FOCUS_POINTER_ROOT};
		focusTaken = true;
		xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, window, time);
	}
	else if (!wanted && focusTaken)
	{
		focusTaken = false;
		// Back to whoever had it; an error (that window is gone) is only counted.
		xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, previousFocus, time);
	}
}

} // Platform
} // VSTGUI

// Internal: a frame as a child window of a host's X11 window. The window has its own xcb
// connection (to the server DISPLAY names) and shows the frame's image: the rectangles the
// frame drew, and whatever an expose asks for, are copied to a cairo-xcb surface of the window.
// Pointer and key events go to the frame's platform entry points. A press grabs the pointer
// until the last button goes up, so a drag out of the window still tracks; a grab lost without a
// release (the window hidden or destroyed) cancels the press. The window takes the keyboard
// focus while a view of the frame has the focus (a text edit being typed into), gives it back to
// whoever had it afterwards, and lets the focus view go when the user focuses another window.
//
// Events are read when the run loop reports the connection's descriptor readable and on every
// tick of the frame's own timer (a reply the toolkit waited for can leave events queued inside
// xcb where the descriptor no longer shows them). Without a run loop the window still opens and
// shows what the frame draws, but reads no events: when its parent is not shown yet, its first
// picture waits briefly for the window to show, so that picture is not lost. X errors are only counted; when the
// connection dies, or the window is destroyed with its parent, the window stops presenting and
// taking input, and the frame lives on.
//
// Thread contract: UI thread only.
#pragma once

#include "../../runloop.h"
#include "../../sharedpointer.h"
#include "../iplatformframe.h"
#include "x11input.h"
#include <xcb/xcb.h>
#include <memory>

namespace VSTGUI {
namespace Platform {

class X11Keyboard;

class X11Frame : public IPlatformFrame, private ITimerCallback, private IEventCallback
{
public:
	// How often queued events are looked at even without the descriptor becoming readable.
	static constexpr uint32 kEventTimerMs = 16;
	// How long the first picture of a window without run loop waits for a window that does not
	// show yet (its parent is not mapped).
	static constexpr int kFirstExposeWaitMs = 100;

	// A child window of `parentWindow` (an X11 window ID), registered with the run loop in
	// force now (none when there is none). Null when there is no display, the ID is not a window
	// of it, or the run loop cannot watch descriptors.
	static std::unique_ptr<X11Frame> create (CFrame& frame, void* parentWindow);
	~X11Frame () noexcept override;

	PlatformType getPlatformType () const override { return PlatformType::kX11EmbedWindowID; }
	void setSize (int width, int height) override;
	void present (cairo_surface_t* image, const std::vector<CRect>& rects) override;

	// Handles every event the connection holds; false once the window stopped.
	bool processEvents ();
	// Waits until the server has handled every request sent so far and the events it sent up to
	// then are queued here (tests read pixels and send input after this).
	bool sync ();
	// The window still shows the frame and takes input.
	bool isRunning () const noexcept { return !stopped; }
	xcb_window_t getWindow () const noexcept { return window; }
	// X errors the server reported (a destroyed parent, a window gone in between).
	uint64 getErrorCount () const noexcept { return errorCount; }

private:
	X11Frame (CFrame& frame, xcb_connection_t* connection, xcb_window_t parent, IRunLoop* runLoop);
	bool openWindow ();
	void stop ();
	void releaseSurface ();

	void onTimer () override;
	void onFileDescriptorReadable (int fd) override;

	void handleEvent (const xcb_generic_event_t* event);
	void onExpose (const xcb_expose_event_t& event);
	// Returns at once for a viewable window; else reads events until the window's first expose,
	// at most kFirstExposeWaitMs.
	void awaitFirstExpose ();
	void onButtonPress (const xcb_button_press_event_t& event);
	void onButtonRelease (const xcb_button_release_event_t& event);
	void onMotion (const xcb_motion_notify_event_t& event);
	void onCrossing (const xcb_enter_notify_event_t& event, bool enter);
	void onKey (const xcb_key_press_event_t& event, bool press);
	void onFocusOut (const xcb_focus_out_event_t& event);
	bool isViewable ();
	void cancelMouse ();
	void grabPointer (xcb_timestamp_t time);
	void ungrabPointer (xcb_timestamp_t time);
	// Takes the keyboard focus while a view of the frame has the focus, and gives it back after.
	void followFocusView (xcb_timestamp_t time);
	void repaint (const std::vector<CRect>& rects);

	CFrame& frame;
	xcb_connection_t* connection;
	xcb_window_t parent;
	xcb_window_t window {0};
	xcb_visualtype_t* visual {nullptr};
	cairo_surface_t* surface {nullptr};
	SharedPointer<IRunLoop> runLoop;
	std::unique_ptr<X11Keyboard> keyboard;
	std::vector<CRect> exposed;
	DoubleClickDetector doubleClicks;
	int width {1};
	int height {1};
	uint64 errorCount {0};
	xcb_window_t previousFocus {0};
	bool focusTaken {false};
	bool grabbed {false};
	bool registered {false};
	bool windowGone {false};
	bool stopped {false};
	bool exposedOnce {false};
	bool awaitingExpose {false};
};

} // Platform
} // VSTGUI

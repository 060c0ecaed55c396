// VST3RunLoop: the GUI toolkit's run loop on the one a Linux host gives its plug-in views
// (Steinberg::Linux::IRunLoop, found through the IPlugFrame of setFrame): the toolkit's timers
// and the X11 window's connection register with the host, which calls them on its UI thread.
//
// Everything registered through an adapter is unregistered by `close` (also run by the
// destructor), whatever order the host calls the editor in: calls the host still makes to a
// handler after that do nothing, and the adapter keeps its own reference on the host's run loop
// so unregistering works even after the host let go of the frame. An event handler unregistered
// from inside its own call stays with the host (doing nothing) until the next call of this
// adapter outside that call, a timer tick or `close`: hosts walk their handler lists while they
// call a handler.
//
// VST3RunLoopScope is what an editor holds from `attached` to `removed`: the adapter for the
// host frame, installed as the toolkit's run-loop backend, closed when the scope ends.
//
// Thread contract: UI thread only (the host calls the handlers on it, too).
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "vstgui_lite/lib/runloop.h"
#include "vstgui_lite/lib/sharedpointer.h"
#include <memory>
#include <vector>

namespace Steinberg {
namespace Vst {
namespace Morvel {

class VST3RunLoop : public VSTGUI::IRunLoop
{
public:
	// The adapter on the run loop `plugFrame` offers, or null when it offers none.
	static VSTGUI::SharedPointer<VST3RunLoop> fromPlugFrame (FUnknown* plugFrame);
	// Takes a reference on `hostRunLoop` (which may be null: then nothing registers).
	explicit VST3RunLoop (Linux::IRunLoop* hostRunLoop);
	~VST3RunLoop () noexcept override;
	VST3RunLoop (const VST3RunLoop&) = delete;
	VST3RunLoop& operator= (const VST3RunLoop&) = delete;

	bool registerTimer (VSTGUI::uint32 intervalMs, VSTGUI::ITimerCallback* callback) override;
	bool unregisterTimer (VSTGUI::ITimerCallback* callback) override;
	bool registerEventHandler (int fd, VSTGUI::IEventCallback* callback) override;
	bool unregisterEventHandler (VSTGUI::IEventCallback* callback) override;

	// Unregisters every handler from the host and releases the host's run loop; registrations
	// fail from now on. Harmless when called again.
	void close ();
	bool isClosed () const noexcept { return host == nullptr; }
	size_t getTimerCount () const noexcept { return timers.size (); }
	size_t getEventHandlerCount () const noexcept { return eventHandlers.size (); }
	// Hands the host the event handlers unregistered while it was calling them, once it no
	// longer is.
	void unregisterDeferredEventHandlers ();

private:
	class TimerHandler;
	class EventHandler;

	Linux::IRunLoop* host {nullptr};
	std::vector<IPtr<TimerHandler>> timers;
	std::vector<IPtr<EventHandler>> eventHandlers;
	std::vector<IPtr<EventHandler>> deferredEventHandlers;
};

class VST3RunLoopScope
{
public:
	// Installs the adapter for `plugFrame`'s run loop as the toolkit's backend; with no run loop
	// there, no backend is in force for the scope (timers do not start, an X11 frame's window
	// reads no events).
	explicit VST3RunLoopScope (FUnknown* plugFrame);
	// Uninstalls and closes the adapter.
	~VST3RunLoopScope () noexcept;
	VST3RunLoopScope (const VST3RunLoopScope&) = delete;
	VST3RunLoopScope& operator= (const VST3RunLoopScope&) = delete;

	VST3RunLoop* getRunLoop () const noexcept { return runLoop.get (); }

private:
	VSTGUI::SharedPointer<VST3RunLoop> runLoop;
	std::unique_ptr<VSTGUI::RunLoop::ScopedBackend> backend;
};

} // Morvel
} // Vst
} // Steinberg

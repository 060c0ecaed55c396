// ManualRunLoop: a run-loop backend whose time moves only when asked, for tests and headless
// rendering. Timers fire in time order, each as often as its interval fits the time advanced.
// Watched file descriptors are looked at only when dispatchEvents is called.
//
// Thread contract: UI thread only.
#pragma once

#include "../runloop.h"
#include <cstddef>
#include <vector>

namespace VSTGUI {

class ManualRunLoop : public IRunLoop
{
public:
	bool registerTimer (uint32 intervalMs, ITimerCallback* callback) override;
	bool unregisterTimer (ITimerCallback* callback) override;
	bool registerEventHandler (int fd, IEventCallback* callback) override;
	bool unregisterEventHandler (IEventCallback* callback) override;

	// Moves time forward by `ms`, firing every timer that falls due on the way.
	void advance (uint64 ms);
	uint64 getTime () const noexcept { return now; }
	size_t getTimerCount () const noexcept { return timers.size (); }

	// Waits up to `timeoutMs` (0: not at all) for a watched descriptor to become readable and
	// calls the handler of each readable one; answers how many were called.
	size_t dispatchEvents (int timeoutMs = 0);
	size_t getEventHandlerCount () const noexcept { return handlers.size (); }

private:
	struct Timer
	{
		ITimerCallback* callback;
		uint64 interval;
		uint64 due;
		uint64 serial; // registration order, so timers due at once fire in that order
	};
	struct Handler
	{
		IEventCallback* callback;
		int fd;
	};
	std::vector<Timer> timers;
	std::vector<Handler> handlers;
	uint64 now {0};
	uint64 nextSerial {0};
};

} // VSTGUI

/*
 * Keeps timers and descriptor handlers in two lists, each keyed by callback pointer, and runs them
 * only from inside advance and dispatchEvents. The two are independent: advance moves the virtual
 * clock without polling, and dispatchEvents polls in real time without moving that clock.
 * Callbacks may change the lists while they run, so neither loop holds an iterator across a call.
 */
#include "manualrunloop.h"
#include "../sharedpointer.h"
#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace VSTGUI {

bool ManualRunLoop::registerTimer (uint32 intervalMs, ITimerCallback* callback)
{
	if (!callback)
		return false;
	// A callback has at most one timer: registering again restarts its interval from now and gives
	// it a new serial.
	unregisterTimer (callback);
	// An interval of 0 would never move due past the target, and advance would not end.
	const uint64 interval = std::max<uint64> (1, intervalMs);
	timers.push_back ({callback, interval, now + interval, nextSerial++});
	return true;
}

bool ManualRunLoop::unregisterTimer (ITimerCallback* callback)
{
	auto it = std::find_if (timers.begin (), timers.end (),
	                        [&] (const Timer& t) { return t.callback == callback; });
	if (it == timers.end ())
		return false;
	timers.erase (it);
	return true;
}

bool ManualRunLoop::registerEventHandler (int fd, IEventCallback* callback)
{
	if (!callback || fd < 0)
		return false;
	unregisterEventHandler (callback);
	handlers.push_back ({callback, fd});
	return true;
}

bool ManualRunLoop::unregisterEventHandler (IEventCallback* callback)
{
	auto it = std::find_if (handlers.begin (), handlers.end (),
	                        [&] (const Handler& h) { return h.callback == callback; });
	if (it == handlers.end ())
		return false;
	handlers.erase (it);
	return true;
}

size_t ManualRunLoop::dispatchEvents (int timeoutMs)
{
	// Returns at once, without waiting out the timeout.
	if (handlers.empty ())
		return 0;
	SharedPointer<ManualRunLoop> keep (this);
	std::vector<pollfd> fds;
	for (const auto& h : handlers)
		fds.push_back ({h.fd, POLLIN, 0});
	// This copy keeps the indices in step with fds while callbacks edit handlers; one added
	// meanwhile waits for the next call.
	const auto watched = handlers;
	int ready = -1;
	do
		ready = poll (fds.data (), fds.size (), timeoutMs);
	while (ready < 0 && errno == EINTR);
	size_t called = 0;
	for (size_t i = 0; ready > 0 && i < fds.size (); ++i)
	{
		if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
			continue;
		// A handler may unregister others (or itself) while it is called.
		const auto still = std::find_if (handlers.begin (), handlers.end (), [&] (const Handler& h) {
			return h.callback == watched[i].callback && h.fd == watched[i].fd;
		});
		if (still == handlers.end ())
			continue;
		++called;
		watched[i].callback->onFileDescriptorReadable (watched[i].fd);
	}
	return called;
}

// A 30 ms timer registered at 0 fires at 30, 60 and 90 during advance (100); the clock ends at 100
// with the next due at 120.
void ManualRunLoop::advance (uint64 ms)
{
	SharedPointer<ManualRunLoop> keep (this);
	const uint64 target = now + ms;
	while (true)
	{
		// The next timer due, searched anew each time: callbacks may add or remove timers.
		auto next = timers.end ();
		for (auto it = timers.begin (); it != timers.end (); ++it)
			if (it->due <= target &&
			    (next == timers.end () || it->due < next->due ||
			     (it->due == next->due && it->serial < next->serial)))
				next = it;
		if (next == timers.end ())
			break;
		// The clock stands at the due time during the callback, so a timer registered there counts
		// from that moment.
		now = next->due;
		// Rescheduled before the call, because the callback may erase this entry or reallocate the
		// list, leaving next invalid.
		next->due += next->interval;
		ITimerCallback* callback = next->callback;
		callback->onTimer ();
	}
	now = target;
}

} // VSTGUI

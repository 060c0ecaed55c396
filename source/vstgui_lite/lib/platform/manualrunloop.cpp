/*
 * Keeps a virtual clock and a list of periodic timers. advance picks the earliest due timer, sets
 * the clock to that moment and calls it, until none is due by the target time.
 */
#include "manualrunloop.h"
#include "../sharedpointer.h"
#include <algorithm>

namespace VSTGUI {

bool ManualRunLoop::registerTimer (uint32 intervalMs, ITimerCallback* callback)
{
	if (!callback)
		return false;
	unregisterTimer (callback);
	// An interval of 0 would stay due at the same moment and advance would not end.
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

void ManualRunLoop::advance (uint64 ms)
{
	// A callback may drop the last outside reference to this loop.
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
		now = next->due;
		// Rescheduled before the call, since onTimer may change the vector and leave `next`
		// dangling. Interval 10 advanced from 0 by 25 fires at 10 and 20, then waits for 30.
		next->due += next->interval;
		ITimerCallback* callback = next->callback;
		callback->onTimer ();
	}
	now = target;
}

} // VSTGUI

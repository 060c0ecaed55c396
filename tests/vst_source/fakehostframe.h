// A Linux host's frame for plug-in views in tests: IPlugFrame with resizeView (recorded, and
// answered with onSize as JUCE does) and, when offered, the run loop Steinberg::Linux::IRunLoop,
// whose timers and descriptors the test drives by hand (tick, dispatch).
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <poll.h>

#include <algorithm>
#include <vector>

namespace Steinberg {

// A host frame with a run loop, as a Linux host gives one to a plug-in view. Like hosts it keeps
// a reference on each handler while it is registered.
class FakeHost : public IPlugFrame, public Linux::IRunLoop
{
public:
	explicit FakeHost (bool offersRunLoop = true, bool* destroyed = nullptr)
	: offersRunLoop (offersRunLoop), destroyed (destroyed)
	{
	}
	virtual ~FakeHost ()
	{
		if (destroyed)
			*destroyed = true;
	}

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		if (onlyRunLoopQueries && !FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
			++unexpectedQueries;
		if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPlugFrame::iid))
		{
			addRef ();
			*obj = static_cast<IPlugFrame*> (this);
			return kResultOk;
		}
		if (offersRunLoop && FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
		{
			addRef ();
			*obj = static_cast<Linux::IRunLoop*> (this);
			return kResultOk;
		}
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return ++refs; }
	uint32 PLUGIN_API release () override
	{
		if (--refs == 0)
		{
			delete this;
			return 0;
		}
		return refs;
	}
	// Recorded; like JUCE, the host takes the size and tells the view with onSize at once.
	tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* size) override
	{
		if (!view || !size)
			return kInvalidArgument;
		resizes.push_back (*size);
		if (answerResizeWithOnSize)
			view->onSize (size);
		return kResultTrue;
	}

	tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
	{
		if (refuse || !handler)
			return kResultFalse;
		handler->addRef ();
		events.push_back ({handler, fd});
		return kResultOk;
	}
	tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
	{
		// Hosts walk their handler list while they call one: changing it then breaks the walk.
		if (dispatching)
			++unregisteredWhileDispatching;
		return removeFrom (events, handler);
	}
	tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval ms) override
	{
		if (refuse || !handler)
			return kResultFalse;
		handler->addRef ();
		timers.push_back ({handler, ms});
		return kResultOk;
	}
	tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
	{
		return removeFrom (timers, handler);
	}

	// Calls every timer registered now once, as a host's loop does when they fall due.
	void tick ()
	{
		auto due = timers;
		for (auto& t : due)
			if (std::find (timers.begin (), timers.end (), t) != timers.end ())
				t.first->onTimer ();
	}
	// Waits up to `timeoutMs` for a registered descriptor and calls the handlers of the ready ones.
	size_t dispatch (int timeoutMs)
	{
		std::vector<pollfd> fds;
		auto watched = events;
		for (auto& e : watched)
			fds.push_back ({e.second, POLLIN, 0});
		if (fds.empty () || poll (fds.data (), fds.size (), timeoutMs) <= 0)
			return 0;
		size_t called = 0;
		dispatching = true;
		for (size_t i = 0; i < fds.size (); ++i)
			if (fds[i].revents && std::find (events.begin (), events.end (), watched[i]) != events.end ())
				++called, watched[i].first->onFDIsSet (watched[i].second);
		dispatching = false;
		return called;
	}

	std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> events;
	std::vector<std::pair<Linux::ITimerHandler*, Linux::TimerInterval>> timers;
	bool offersRunLoop;
	bool refuse {false};
	// JUCE's frame answers only the run loop, and fails a test on any other query.
	bool onlyRunLoopQueries {false};
	int unexpectedQueries {0};
	bool answerResizeWithOnSize {true};
	std::vector<ViewRect> resizes;
	bool dispatching {false};
	int unregisteredWhileDispatching {0};
	bool* destroyed;
	uint32 refs {1};

private:
	template <class List, class Handler>
	static tresult removeFrom (List& list, Handler* handler)
	{
		auto it = std::find_if (list.begin (), list.end (), [&] (const auto& e) { return e.first == handler; });
		if (it == list.end ())
			return kInvalidArgument;
		auto h = it->first;
		list.erase (it);
		h->release ();
		return kResultOk;
	}
};

} // namespace Steinberg

#include "vst3runloop.h"
#include <algorithm>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

// One host-side handler per toolkit callback. The host may hold it past unregistering (and
// call it once more from a dispatch in progress): detached, it does nothing.
template <class Interface, class Callback>
class Handler : public Interface
{
public:
	explicit Handler (Callback* callback) : callback (callback) { FUNKNOWN_CTOR }
	virtual ~Handler () { FUNKNOWN_DTOR }

	Callback* getCallback () const noexcept { return callback; }
	void detach () noexcept { callback = nullptr; }

	tresult PLUGIN_API queryInterface (const TUID _iid, void** obj) override
	{
		QUERY_INTERFACE (_iid, obj, FUnknown::iid, Interface)
		QUERY_INTERFACE (_iid, obj, Interface::iid, Interface)
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return FUnknownPrivate::atomicAdd (__funknownRefCount, 1); }
	uint32 PLUGIN_API release () override
	{
		if (FUnknownPrivate::atomicAdd (__funknownRefCount, -1) == 0)
		{
			delete this;
			return 0;
		}
		return __funknownRefCount;
	}

protected:
	// The callback may unregister this handler, and so release it, while it runs.
	template <class Call>
	void call (Call&& callCallback)
	{
		IPtr<Handler> keep (this);
		if (callback)
			callCallback (*callback);
	}

private:
	Callback* callback;
	int32 __funknownRefCount;
};

template <class List, class Callback>
auto findHandler (List& list, Callback* callback)
{
	return std::find_if (list.begin (), list.end (),
	                     [&] (const auto& h) { return h->getCallback () == callback; });
}

} // namespace

class VST3RunLoop::TimerHandler : public Handler<Linux::ITimerHandler, VSTGUI::ITimerCallback>
{
public:
	using Handler::Handler;
	void PLUGIN_API onTimer () override
	{
		call ([] (VSTGUI::ITimerCallback& c) { c.onTimer (); });
	}
};

class VST3RunLoop::EventHandler : public Handler<Linux::IEventHandler, VSTGUI::IEventCallback>
{
public:
	using Handler::Handler;
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor fd) override
	{
		call ([fd] (VSTGUI::IEventCallback& c) { c.onFileDescriptorReadable (fd); });
	}
};

//------------------------------------------------------------------------
VSTGUI::SharedPointer<VST3RunLoop> VST3RunLoop::fromPlugFrame (FUnknown* plugFrame)
{
	FUnknownPtr<Linux::IRunLoop> hostRunLoop (plugFrame);
	if (!hostRunLoop)
		return nullptr;
	return VSTGUI::makeOwned<VST3RunLoop> (hostRunLoop.get ());
}

VST3RunLoop::VST3RunLoop (Linux::IRunLoop* hostRunLoop) : host (hostRunLoop)
{
	if (host)
		host->addRef ();
}

VST3RunLoop::~VST3RunLoop () noexcept { close (); }

void VST3RunLoop::close ()
{
	if (!host)
		return;
	// Taken out first: the host may call back into the adapter while it unregisters.
	auto closingHost = std::exchange (host, nullptr);
	auto closingTimers = std::move (timers);
	auto closingHandlers = std::move (eventHandlers);
	timers.clear ();
	eventHandlers.clear ();
	for (auto& t : closingTimers)
	{
		t->detach ();
		closingHost->unregisterTimer (t);
	}
	for (auto& e : closingHandlers)
	{
		e->detach ();
		closingHost->unregisterEventHandler (e);
	}
	closingHost->release ();
}

bool VST3RunLoop::registerTimer (VSTGUI::uint32 intervalMs, VSTGUI::ITimerCallback* callback)
{
	if (!host || !callback)
		return false;
	// Registering again restarts the interval: the host gets a fresh handler.
	unregisterTimer (callback);
	auto handler = owned (new TimerHandler (callback));
	const Linux::TimerInterval interval = std::max<VSTGUI::uint32> (1, intervalMs);
	if (host->registerTimer (handler, interval) != kResultOk)
	{
		handler->detach ();
		return false;
	}
	timers.push_back (handler);
	return true;
}

bool VST3RunLoop::unregisterTimer (VSTGUI::ITimerCallback* callback)
{
	auto it = findHandler (timers, callback);
	if (it == timers.end ())
		return false;
	auto handler = *it;
	timers.erase (it);
	handler->detach ();
	if (host)
		host->unregisterTimer (handler);
	return true;
}

bool VST3RunLoop::registerEventHandler (int fd, VSTGUI::IEventCallback* callback)
{
	if (!host || !callback || fd < 0)
		return false;
	unregisterEventHandler (callback);
	auto handler = owned (new EventHandler (callback));
	if (host->registerEventHandler (handler, fd) != kResultOk)
	{
		handler->detach ();
		return false;
	}
	eventHandlers.push_back (handler);
	return true;
}

bool VST3RunLoop::unregisterEventHandler (VSTGUI::IEventCallback* callback)
{
	auto it = findHandler (eventHandlers, callback);
	if (it == eventHandlers.end ())
		return false;
	auto handler = *it;
	eventHandlers.erase (it);
	handler->detach ();
	if (host)
		host->unregisterEventHandler (handler);
	return true;
}

//------------------------------------------------------------------------
VST3RunLoopScope::VST3RunLoopScope (FUnknown* plugFrame)
: runLoop (VST3RunLoop::fromPlugFrame (plugFrame))
, backend (std::make_unique<VSTGUI::RunLoop::ScopedBackend> (runLoop.get ()))
{
}

VST3RunLoopScope::~VST3RunLoopScope () noexcept
{
	backend.reset ();
	if (runLoop)
		runLoop->close ();
}

} // Morvel
} // Vst
} // Steinberg

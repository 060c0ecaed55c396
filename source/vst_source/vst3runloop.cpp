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
	// The host is calling this handler now.
	bool isDispatching () const noexcept { return dispatching > 0; }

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
		++dispatching;
		if (callback)
			callCallback (*callback);
		--dispatching;
	}

private:
	Callback* callback;
	int32 __funknownRefCount;
	int dispatching {0};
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
	TimerHandler (VSTGUI::ITimerCallback* callback, VST3RunLoop* owner) : Handler (callback), owner (owner) {}
	void PLUGIN_API onTimer () override
	{
		// A tick is outside every descriptor dispatch: the time to hand back what waits.
		if (owner && getCallback ())
			owner->unregisterDeferredEventHandlers ();
		call ([] (VSTGUI::ITimerCallback& c) { c.onTimer (); });
	}

private:
	VST3RunLoop* owner;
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
	for (auto& deferred : deferredEventHandlers)
		closingHandlers.push_back (deferred);
	deferredEventHandlers.clear ();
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

namespace {

// Adds `handler` to `list` once the host took it (`hostRegister`).
template <class Handler, class Register>
bool addHandler (std::vector<IPtr<Handler>>& list, IPtr<Handler> handler, Register&& hostRegister)
{
	if (hostRegister (handler.get ()) != kResultOk)
	{
		handler->detach ();
		return false;
	}
	list.push_back (handler);
	return true;
}

// Takes the handler of `callback` out of `list`, detached, and tells the host (`hostUnregister`).
template <class Handler, class Callback, class Unregister>
bool removeHandler (std::vector<IPtr<Handler>>& list, Callback* callback, Unregister&& hostUnregister)
{
	auto it = findHandler (list, callback);
	if (it == list.end ())
		return false;
	auto handler = *it;
	list.erase (it);
	handler->detach ();
	hostUnregister (handler.get ());
	return true;
}

} // namespace

bool VST3RunLoop::registerTimer (VSTGUI::uint32 intervalMs, VSTGUI::ITimerCallback* callback)
{
	if (!host || !callback)
		return false;
	// Registering again restarts the interval: the host gets a fresh handler.
	unregisterTimer (callback);
	const Linux::TimerInterval interval = std::max<VSTGUI::uint32> (1, intervalMs);
	return addHandler (timers, owned (new TimerHandler (callback, this)),
	                   [&] (TimerHandler* h) { return host->registerTimer (h, interval); });
}

bool VST3RunLoop::unregisterTimer (VSTGUI::ITimerCallback* callback)
{
	return removeHandler (timers, callback, [this] (TimerHandler* h) {
		if (host)
			host->unregisterTimer (h);
	});
}

bool VST3RunLoop::registerEventHandler (int fd, VSTGUI::IEventCallback* callback)
{
	if (!host || !callback || fd < 0)
		return false;
	unregisterEventHandler (callback);
	return addHandler (eventHandlers, owned (new EventHandler (callback)),
	                   [&] (EventHandler* h) { return host->registerEventHandler (h, fd); });
}

bool VST3RunLoop::unregisterEventHandler (VSTGUI::IEventCallback* callback)
{
	unregisterDeferredEventHandlers ();
	return removeHandler (eventHandlers, callback, [this] (EventHandler* h) {
		// Hosts walk their handler list while they call one (JUCE among them): taking the
		// handler out of the list from inside its own call would break that walk.
		if (h->isDispatching ())
			deferredEventHandlers.emplace_back (h);
		else if (host)
			host->unregisterEventHandler (h);
	});
}

void VST3RunLoop::unregisterDeferredEventHandlers ()
{
	for (auto it = deferredEventHandlers.begin (); it != deferredEventHandlers.end ();)
	{
		if ((*it)->isDispatching ())
		{
			++it;
			continue;
		}
		auto handler = *it;
		it = deferredEventHandlers.erase (it);
		if (host)
			host->unregisterEventHandler (handler);
	}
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

// The run loop timers register with. A backend is chosen when a timer starts: a manual one for
// tests (time advances on request), the host's run loop (added with the X11 platform), or none
// (timers then do not start).
//
// Thread contract: UI thread only.
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

class ITimerCallback
{
public:
	virtual ~ITimerCallback () = default;
	virtual void onTimer () = 0;
};

class IRunLoop : public CBaseObject
{
public:
	// Calls `callback` every `intervalMs` (at least 1) from now on; a callback registered again
	// restarts its interval. False when the backend cannot run timers.
	virtual bool registerTimer (uint32 intervalMs, ITimerCallback* callback) = 0;
	virtual bool unregisterTimer (ITimerCallback* callback) = 0;
};

namespace RunLoop {

// The backend new timers use (remembered here); null for none.
void setBackend (IRunLoop* backend);
IRunLoop* getBackend ();

// Installs a backend for the scope's lifetime and restores the previous one after it.
class ScopedBackend
{
public:
	explicit ScopedBackend (IRunLoop* backend);
	~ScopedBackend () noexcept;
	ScopedBackend (const ScopedBackend&) = delete;
	ScopedBackend& operator= (const ScopedBackend&) = delete;

private:
	IRunLoop* previous;
};

} // RunLoop
} // VSTGUI

// The run loop timers and window-system connections register with. A backend is chosen when a
// timer starts or a window opens: a manual one for tests (time advances on request), the host's
// run loop (an adapter outside the toolkit), or none (timers then do not start, and a native
// window only shows what the frame draws when it is idled, reading no events).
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

// Told when a file descriptor it watches can be read (or was closed by the other side).
class IEventCallback
{
public:
	virtual ~IEventCallback () = default;
	virtual void onFileDescriptorReadable (int fd) = 0;
};

class IRunLoop : public CBaseObject
{
public:
	// Calls `callback` every `intervalMs` (at least 1) from now on; a callback registered again
	// restarts its interval. False when the backend cannot run timers.
	virtual bool registerTimer (uint32 intervalMs, ITimerCallback* callback) = 0;
	virtual bool unregisterTimer (ITimerCallback* callback) = 0;
	// Calls `callback` whenever `fd` is readable; a callback registered again watches the new
	// descriptor instead. False when the backend cannot watch descriptors.
	virtual bool registerEventHandler (int fd, IEventCallback* callback) = 0;
	virtual bool unregisterEventHandler (IEventCallback* callback) = 0;
};

namespace RunLoop {

// The backend new timers and windows use while no ScopedBackend lives (remembered here).
void setBackend (IRunLoop* backend);
// The backend of the newest ScopedBackend still alive, else the one set by setBackend; null
// for none.
IRunLoop* getBackend ();

// Installs a backend for the scope's lifetime. Scopes may end in any order (two editors open
// and close independently): ending one drops only its own backend, and the newest scope still
// alive is in force again.
class ScopedBackend
{
public:
	explicit ScopedBackend (IRunLoop* backend);
	~ScopedBackend () noexcept;
	ScopedBackend (const ScopedBackend&) = delete;
	ScopedBackend& operator= (const ScopedBackend&) = delete;
};

} // RunLoop
} // VSTGUI

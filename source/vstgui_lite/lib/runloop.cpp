/*
 * Holds the current backend in one counted static pointer and lets a scope swap in another.
 */
#include "runloop.h"
#include "sharedpointer.h"

namespace VSTGUI {
namespace RunLoop {

namespace {
SharedPointer<IRunLoop>& current ()
{
	static SharedPointer<IRunLoop> backend;
	return backend;
}
} // namespace

void setBackend (IRunLoop* backend) { current () = backend; }

IRunLoop* getBackend () { return current ().get (); }

ScopedBackend::ScopedBackend (IRunLoop* backend) : previous (getBackend ())
{
	// setBackend drops the static's reference, so the scope needs its own to keep the old backend
	// alive.
	if (previous)
		previous->remember ();
	setBackend (backend);
}

ScopedBackend::~ScopedBackend () noexcept
{
	setBackend (previous);
	if (previous)
		previous->forget ();
}

} // RunLoop
} // VSTGUI

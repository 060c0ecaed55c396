/*
 * Holds a reference to the default backend and to that of each living scope in one shared state,
 * where the scope added last decides.
 */
#include "runloop.h"
#include "sharedpointer.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace VSTGUI {
namespace RunLoop {

namespace {
struct Backends
{
	SharedPointer<IRunLoop> base;
	std::vector<std::pair<const ScopedBackend*, SharedPointer<IRunLoop>>> scopes;
};

Backends& backends ()
{
	static Backends instance;
	return instance;
}
} // namespace

void setBackend (IRunLoop* backend) { backends ().base = backend; }

IRunLoop* getBackend ()
{
	// A scope made with a null backend still hides the base one.
	const auto& b = backends ();
	return b.scopes.empty () ? b.base.get () : b.scopes.back ().second.get ();
}

ScopedBackend::ScopedBackend (IRunLoop* backend)
{
	backends ().scopes.emplace_back (this, SharedPointer<IRunLoop> (backend));
}

ScopedBackend::~ScopedBackend () noexcept
{
	auto& scopes = backends ().scopes;
	auto it = std::find_if (scopes.begin (), scopes.end (),
	                        [this] (const auto& entry) { return entry.first == this; });
	if (it == scopes.end ())
		return;
	// Moved out first: the backend may go away with its last reference.
	auto backend = std::move (it->second);
	// The entry goes before the local reference does, so a backend destroyed at the end of this
	// function is no longer in the list.
	scopes.erase (it);
}

} // RunLoop
} // VSTGUI

/*
 * Implements the counted lifetime of objects: remember and forget move an atomic count, and the
 * forget that takes away the last reference runs beforeDelete and then deletes. With the
 * live-object counter compiled in, construction and destruction also keep a global tally for
 * LiveObjects to report.
 */
#include "vstguibase.h"
#include "liveobjects.h"

namespace VSTGUI {

namespace {
#if VSTGUI_LIVE_OBJECT_COUNTER
std::atomic<int64> gLiveObjects {0};
inline void countCreated () { gLiveObjects.fetch_add (1, std::memory_order_relaxed); }
inline void countDestroyed () { gLiveObjects.fetch_sub (1, std::memory_order_relaxed); }
#else
inline void countCreated () {}
inline void countDestroyed () {}
#endif
} // namespace

CBaseObject::CBaseObject () noexcept { countCreated (); }

// A copy is destroyed like any other object, so it must be counted here or the tally would drift
// below zero.
CBaseObject::CBaseObject (const CBaseObject&) noexcept { countCreated (); }

CBaseObject::~CBaseObject () noexcept { countDestroyed (); }

void CBaseObject::remember () { nbReference.fetch_add (1, std::memory_order_relaxed); }

void CBaseObject::forget ()
{
	// Release publishes this thread's writes, and acquire lets the deleting thread see those of
	// the others before teardown.
	if (nbReference.fetch_sub (1, std::memory_order_acq_rel) == 1)
	{
		// Keep one reference while the object tears down, so a remember/forget pair inside
		// beforeDelete cannot delete it a second time.
		nbReference.store (1, std::memory_order_relaxed);
		beforeDelete ();
		delete this;
	}
}

CMessageResult CBaseObject::notify (CBaseObject*, IdStringPtr) { return kMessageUnknown; }

namespace LiveObjects {

bool enabled ()
{
#if VSTGUI_LIVE_OBJECT_COUNTER
	return true;
#else
	return false;
#endif
}

int64 count ()
{
#if VSTGUI_LIVE_OBJECT_COUNTER
	return gLiveObjects.load (std::memory_order_relaxed);
#else
	return 0;
#endif
}

} // LiveObjects
} // VSTGUI

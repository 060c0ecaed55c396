// Base types of the toolkit: integer and coordinate typedefs, the reference-counted base object.
//
// Thread contract: the toolkit runs on the UI thread. Reference counts are atomic so that a
// remember/forget pair from another thread cannot corrupt a count, but nothing else is.
#pragma once

#include <atomic>
#include <cstdint>

namespace VSTGUI {

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;

// Coordinates in user space (points before any transform).
using CCoord = double;

// Message strings are compared by address, never by content.
using IdStringPtr = const char*;
using UTF8StringPtr = const char*;
using UTF8StringBuffer = char*;

enum CMessageResult
{
	kMessageUnknown = 0,
	kMessageNotified = 1,
};

// Reference-counted base of every toolkit object. A new object holds one reference, owned by
// whoever created it; `forget` on the last reference deletes the object. Copies start with a
// reference count of their own (1), never the source's.
class CBaseObject
{
public:
	CBaseObject () noexcept;
	CBaseObject (const CBaseObject&) noexcept;
	CBaseObject& operator= (const CBaseObject&) noexcept { return *this; }
	virtual ~CBaseObject () noexcept;

	virtual void remember ();
	virtual void forget ();
	int32 getNbReference () const { return nbReference.load (std::memory_order_relaxed); }

	virtual CMessageResult notify (CBaseObject* sender, IdStringPtr message);
	virtual CBaseObject* newCopy () const { return nullptr; }

protected:
	// Runs once before the last `forget` deletes the object, while every virtual still
	// dispatches to the most derived class.
	virtual void beforeDelete () {}

private:
	std::atomic<int32> nbReference {1};
};

} // VSTGUI

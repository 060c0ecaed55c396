// SharedPointer: holds one reference on a CBaseObject (or anything with remember/forget).
#pragma once

#include <utility>

namespace VSTGUI {

template <class T>
class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	SharedPointer (std::nullptr_t) noexcept {}
	// Takes a reference of its own unless `remember` is false (then it adopts the caller's).
	SharedPointer (T* object, bool remember = true) noexcept : ptr (object)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& other) noexcept : SharedPointer (other.ptr) {}
	template <class U>
	SharedPointer (const SharedPointer<U>& other) noexcept : SharedPointer (other.get ())
	{
	}
	SharedPointer (SharedPointer&& other) noexcept : ptr (std::exchange (other.ptr, nullptr)) {}
	template <class U>
	SharedPointer (SharedPointer<U>&& other) noexcept : ptr (other.take ())
	{
	}
	~SharedPointer () noexcept { reset (); }

	SharedPointer& operator= (const SharedPointer& other) noexcept
	{
		*this = other.ptr;
		return *this;
	}
	SharedPointer& operator= (SharedPointer&& other) noexcept
	{
		if (this != &other)
		{
			reset ();
			ptr = std::exchange (other.ptr, nullptr);
		}
		return *this;
	}
	// Remembers the new object before forgetting the old one, so self-assignment is safe.
	SharedPointer& operator= (T* object) noexcept
	{
		if (object)
			object->remember ();
		reset ();
		ptr = object;
		return *this;
	}

	void reset () noexcept
	{
		if (auto old = std::exchange (ptr, nullptr))
			old->forget ();
	}
	// Gives up the reference without forgetting it; the caller owns it now.
	T* take () noexcept { return std::exchange (ptr, nullptr); }

	T* get () const noexcept { return ptr; }
	T* operator-> () const noexcept { return ptr; }
	T& operator* () const noexcept { return *ptr; }
	operator T* () const noexcept { return ptr; }
	explicit operator bool () const noexcept { return ptr != nullptr; }

	template <class U>
	SharedPointer<U> cast () const
	{
		return SharedPointer<U> (dynamic_cast<U*> (ptr));
	}

private:
	T* ptr {nullptr};
};

// Points `field`, a plain pointer that holds a reference, at `object`: remembers the new object
// and forgets the old one. False, and nothing done, when the field points there already.
template <class T>
bool replaceRemembered (T*& field, T* object) noexcept
{
	if (field == object)
		return false;
	if (object)
		object->remember ();
	if (field)
		field->forget ();
	field = object;
	return true;
}

// Wraps a freshly created object, adopting the reference it was born with.
template <class T, class... Args>
SharedPointer<T> makeOwned (Args&&... args)
{
	return SharedPointer<T> (new T (std::forward<Args> (args)...), false);
}

// Wraps an existing object, taking a reference of its own.
template <class T>
SharedPointer<T> shared (T* object)
{
	return SharedPointer<T> (object);
}

// Wraps an object whose reference the caller hands over.
template <class T>
SharedPointer<T> owned (T* object)
{
	return SharedPointer<T> (object, false);
}

} // VSTGUI

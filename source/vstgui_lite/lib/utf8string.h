// UTF8String: an owned UTF-8 text, convertible from and to C strings.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

// Wraps a std::string and converts freely to and from C strings. A null C string is replaced by a
// literal before std::string sees it, in the constructor, assign and the comparisons, because
// std::string accepts no null. Bytes are stored as given, without a check that they form valid
// UTF-8.
class UTF8String
{
public:
	UTF8String (UTF8StringPtr text = nullptr) : string (text ? text : "") {}
	UTF8String (const std::string& text) : string (text) {}
	UTF8String (std::string&& text) noexcept : string (std::move (text)) {}

	const std::string& getString () const noexcept { return string; }
	// Points into this object's own buffer: it goes stale when the text changes or the object is
	// destroyed, so copy it to keep it longer.
	UTF8StringPtr data () const noexcept { return string.c_str (); }
	UTF8StringPtr get () const noexcept { return string.c_str (); }
	operator UTF8StringPtr () const noexcept { return string.c_str (); }
	operator const std::string& () const noexcept { return string; }

	// Size in bytes, not in characters.
	size_t length () const noexcept { return string.size (); }
	bool empty () const noexcept { return string.empty (); }
	// Number of code points (continuation bytes are not counted).
	size_t getNumCharacters () const noexcept;

	void assign (UTF8StringPtr text) { string = text ? text : ""; }
	UTF8String& operator+= (const UTF8String& other)
	{
		string += other.string;
		return *this;
	}
	UTF8String operator+ (const UTF8String& other) const { return UTF8String (string + other.string); }

	bool operator== (const UTF8String& other) const noexcept { return string == other.string; }
	bool operator!= (const UTF8String& other) const noexcept { return string != other.string; }
	bool operator== (UTF8StringPtr other) const noexcept { return string == (other ? other : ""); }
	bool operator!= (UTF8StringPtr other) const noexcept { return !(*this == other); }

private:
	std::string string;
};

} // VSTGUI

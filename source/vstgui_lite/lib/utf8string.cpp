/*
 * Counts code points by skipping bytes of the form 10xxxxxx.
 */
#include "utf8string.h"

namespace VSTGUI {

size_t UTF8String::getNumCharacters () const noexcept
{
	size_t count = 0;
	for (unsigned char c : string)
		if ((c & 0xC0) != 0x80)
			++count;
	return count;
}

} // VSTGUI

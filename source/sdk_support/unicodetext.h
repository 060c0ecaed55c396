// UTF-8 <-> UTF-16 conversion into the fixed-size text fields of the SDK's information records,
// and of text a host hands over. The SDK's own conversions throw on malformed input; these never
// throw and never allocate.
//
// The conversions read at most sourceCapacity units (the source field need not be terminated),
// always zero-terminate the destination (destinationCapacity counts the terminator), never split
// a character and replace malformed input by U+FFFD. They answer whether everything they read was
// well-formed, so a caller may refuse malformed text instead of using the replacement.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstddef>

namespace Steinberg {
namespace UnicodeText {

bool utf8ToUtf16 (const char8* source, size_t sourceCapacity, char16* destination,
                  size_t destinationCapacity);
bool utf16ToUtf8 (const char16* source, size_t sourceCapacity, char8* destination,
                  size_t destinationCapacity);

// True when the UTF-16 text, up to its terminator or sourceCapacity units, holds no unpaired
// surrogate.
bool isWellFormedUtf16 (const char16* source, size_t sourceCapacity);

} // namespace UnicodeText
} // namespace Steinberg

// UTF-8 <-> UTF-16 conversion into the fixed-size text fields of the SDK's information records.
// Both functions read at most sourceCapacity units (the source field need not be terminated),
// always zero-terminate the destination (destinationCapacity counts the terminator), never split
// a character and replace malformed input by U+FFFD.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstddef>

namespace Steinberg {
namespace UnicodeText {

void utf8ToUtf16 (const char8* source, size_t sourceCapacity, char16* destination,
                  size_t destinationCapacity);
void utf16ToUtf8 (const char16* source, size_t sourceCapacity, char8* destination,
                  size_t destinationCapacity);

} // namespace UnicodeText
} // namespace Steinberg

// Text conversions a test host needs for the SDK's UTF-16 fields.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstddef>
#include <string>

namespace Vst3Harness {

/** UTF-8 of a zero-terminated UTF-16 text, read up to capacity units (fields need not be
    terminated); malformed input becomes U+FFFD; null gives "". */
std::string toUtf8 (const Steinberg::char16* text, size_t capacity = static_cast<size_t> (-1));
/** UTF-16 of a UTF-8 text; malformed input becomes U+FFFD. */
std::u16string toUtf16 (const std::string& text);

/** toUtf8 of a fixed-size UTF-16 field such as String128. */
template <size_t N>
std::string fieldText (const Steinberg::char16 (&field)[N])
{
	return toUtf8 (field, N);
}

} // namespace Vst3Harness

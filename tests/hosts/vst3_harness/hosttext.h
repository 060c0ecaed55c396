// Text conversions a test host needs for the SDK's UTF-16 fields.
#pragma once

#include "pluginterfaces/base/ftypes.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Vst3Harness {

/** UTF-8 of a zero-terminated UTF-16 text, read up to capacity units (fields need not be
    terminated); malformed input becomes U+FFFD; null gives "". */
std::string toUtf8 (const Steinberg::char16* text, size_t capacity = static_cast<size_t> (-1));
/** UTF-16 of a UTF-8 text; malformed input becomes U+FFFD. */
std::u16string toUtf16 (const std::string& text);

/** A text a careless or hostile host may hand a plug-in. */
struct HostTextCase
{
	const char* label;
	std::u16string text;
	/** False when it holds an unpaired surrogate, which no conversion can turn into UTF-8. */
	bool wellFormed;
};

/** Malformed UTF-16 (unpaired surrogates at the start, in the middle, after a number and at the
    end, also of a very long text) and the well-formed edges: empty, very long, a surrogate pair. */
std::vector<HostTextCase> hostileTexts ();

/** A "TextMessage" as a host sends it through IConnectionPoint::notify: its "Text" attribute holds
    the text, however long or malformed. */
Steinberg::IPtr<Steinberg::Vst::IMessage> textMessage (const std::u16string& text);

/** toUtf8 of a fixed-size UTF-16 field such as String128. */
template <size_t N>
std::string fieldText (const Steinberg::char16 (&field)[N])
{
	return toUtf8 (field, N);
}

} // namespace Vst3Harness

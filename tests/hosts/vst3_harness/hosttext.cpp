/*
 * Converts between UTF-16 and UTF-8 by way of single code points, and builds text inputs for
 * plug-in tests. Both converters replace malformed input with U+FFFD and carry on, so neither
 * reports an error. The test texts stay raw UTF-16 and go into a message without passing through
 * the converters, which keeps their unpaired surrogates intact.
 */
#include "hosttext.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

namespace Vst3Harness {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Does not check for surrogates or values above 0x10FFFF, so the caller must filter them first.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8 (std::string& out, char32_t codePoint)
{
	if (codePoint < 0x80)
	{
		out += static_cast<char> (codePoint);
	}
	else if (codePoint < 0x800)
	{
		out += static_cast<char> (0xC0 | (codePoint >> 6));
		out += static_cast<char> (0x80 | (codePoint & 0x3F));
	}
	else if (codePoint < 0x10000)
	{
		out += static_cast<char> (0xE0 | (codePoint >> 12));
		out += static_cast<char> (0x80 | ((codePoint >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (codePoint & 0x3F));
	}
	else
	{
		out += static_cast<char> (0xF0 | (codePoint >> 18));
		out += static_cast<char> (0x80 | ((codePoint >> 12) & 0x3F));
		out += static_cast<char> (0x80 | ((codePoint >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (codePoint & 0x3F));
	}
}

} // namespace

std::string toUtf8 (const Steinberg::char16* text, size_t capacity)
{
	std::string out;
	if (!text)
		return out;
	for (size_t i = 0; i < capacity && text[i] != 0; ++i)
	{
		const auto unit = static_cast<char32_t> (text[i]);
		if (unit < 0xD800 || unit > 0xDFFF)
		{
			appendUtf8 (out, unit);
			continue;
		}
		// The capacity test must precede the read of the next unit, as a field may end without a
		// terminator.
		const bool pairFollows = unit < 0xDC00 && i + 1 < capacity && text[i + 1] >= 0xDC00 &&
		                         text[i + 1] <= 0xDFFF;
		if (!pairFollows)
		{
			appendUtf8 (out, kReplacement);
			continue;
		}
		const auto low = static_cast<char32_t> (text[++i]);
		// 0xD83C 0xDFB9 gives 0x10000 + 0xF000 + 0x3B9 = U+1F3B9.
		appendUtf8 (out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
	}
	return out;
}

std::u16string toUtf16 (const std::string& text)
{
	std::u16string out;
	size_t i = 0;
	while (i < text.size ())
	{
		const auto lead = static_cast<unsigned char> (text[i++]);
		// Stays in place for a stray continuation byte or a lead of 0xF8 and above, which match no
		// branch below.
		char32_t codePoint = kReplacement;
		int continuation = 0;
		char32_t minimum = 0;
		if (lead < 0x80)
		{
			codePoint = lead;
		}
		else if ((lead & 0xE0) == 0xC0)
		{
			continuation = 1;
			codePoint = lead & 0x1F;
			minimum = 0x80;
		}
		else if ((lead & 0xF0) == 0xE0)
		{
			continuation = 2;
			codePoint = lead & 0x0F;
			minimum = 0x800;
		}
		else if ((lead & 0xF8) == 0xF0)
		{
			continuation = 3;
			codePoint = lead & 0x07;
			minimum = 0x10000;
		}
		for (int k = 0; k < continuation; ++k)
		{
			// The offending byte is not consumed, so the outer loop reads it again as a lead: C3
			// 41 gives U+FFFD, then "A".
			if (i >= text.size () || (static_cast<unsigned char> (text[i]) & 0xC0) != 0x80)
			{
				codePoint = kReplacement;
				continuation = 0;
				break;
			}
			codePoint = (codePoint << 6) | (static_cast<unsigned char> (text[i++]) & 0x3F);
		}
		// Rejects overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0,
		// below 0x80.
		if (minimum != 0 && (codePoint < minimum || codePoint > 0x10FFFF ||
		                     (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
			codePoint = kReplacement;
		if (codePoint >= 0x10000)
		{
			out += static_cast<char16_t> (0xD800 + ((codePoint - 0x10000) >> 10));
			out += static_cast<char16_t> (0xDC00 + ((codePoint - 0x10000) & 0x3FF));
		}
		else
		{
			out += static_cast<char16_t> (codePoint);
		}
	}
	return out;
}

Steinberg::IPtr<Steinberg::Vst::IMessage> textMessage (const std::u16string& text)
{
	// owned adopts the new object's initial reference without adding another.
	auto message = Steinberg::owned (new Steinberg::Vst::HostMessage);
	message->setMessageID ("TextMessage");
	message->getAttributes ()->setString ("Text", text.c_str ());
	return message;
}

std::vector<HostTextCase> hostileTexts ()
{
	const std::u16string longNumber (100000, u'9');
	// Each flag must match its text: 0xDC00 0xD800 is reversed, so both units are unpaired.
	return {
	    {"lone low surrogate", {0xDC00}, false},
	    {"high surrogate then a letter", {0xD800, u'A'}, false},
	    {"high surrogate at the end", {u'1', 0xD800}, false},
	    {"number then a lone low surrogate", {u'0', u'.', u'5', 0xDC00}, false},
	    {"low surrogate before a high one", {0xDC00, 0xD800}, false},
	    {"very long, malformed at the end", longNumber + char16_t (0xD800), false},
	    {"empty", {}, true},
	    {"very long number", longNumber, true},
	    {"number then a surrogate pair", {u'1', 0xD83C, 0xDFB9}, true},
	};
}

} // namespace Vst3Harness

/*
 * Converts text between UTF-8 and UTF-16 one character at a time. The convert template owns the
 * loop, the bounds and the terminator; a decoder turns source units into a code point and an
 * encoder turns that into destination units. Decoders report bad input as kMalformed, which
 * convert replaces before encoding, so the encoders only meet valid code points and check nothing
 * themselves. isWellFormedUtf16 runs the UTF-16 decoder alone, without a destination.
 */
#include "unicodetext.h"

namespace Steinberg {
namespace UnicodeText {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// What the decoders answer for input that forms no character; never a code point.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decode one character starting at source[i] (i < end) and advance i past it.
char32_t decodeUtf8 (const char8* source, size_t end, size_t& i)
{
	// The lead byte is consumed before any test, so even malformed input moves the loop forward
	// and it cannot hang.
	const auto lead = static_cast<unsigned char> (source[i++]);
	if (lead < 0x80)
		return lead;

	int continuationCount = 0;
	char32_t codePoint = 0;
	char32_t minimum = 0;
	if ((lead & 0xE0) == 0xC0)
	{
		continuationCount = 1;
		codePoint = lead & 0x1F;
		minimum = 0x80;
	}
	else if ((lead & 0xF0) == 0xE0)
	{
		continuationCount = 2;
		codePoint = lead & 0x0F;
		minimum = 0x800;
	}
	else if ((lead & 0xF8) == 0xF0)
	{
		continuationCount = 3;
		codePoint = lead & 0x07;
		minimum = 0x10000;
	}
	else
	{
		return kMalformed;
	}

	for (int k = 0; k < continuationCount; ++k)
	{
		if (i >= end)
			return kMalformed;
		const auto next = static_cast<unsigned char> (source[i]);
		// The offending byte is not consumed and starts the next character: C3 41 gives one
		// malformed character and then the letter A, whereas C3 A9 gives (3 << 6) | 0x29 = 0xE9.
		if ((next & 0xC0) != 0x80) // also stops at the terminator
			return kMalformed;
		codePoint = (codePoint << 6) | (next & 0x3F);
		++i;
	}
	// Refuses overlong forms, values past the Unicode range and encoded surrogates. C0 80 would
	// otherwise decode to 0 and plant a terminator inside the text. The sequence is already
	// consumed, so ED A0 80 counts as one malformed character, not three.
	if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
		return kMalformed;
	return codePoint;
}

char32_t decodeUtf16 (const char16* source, size_t end, size_t& i)
{
	const auto unit = static_cast<char32_t> (source[i++]);
	if (unit < 0xD800 || unit > 0xDFFF)
		return unit;
	// A low surrogate with no high one before it, or a high one at the end of the source.
	if (unit >= 0xDC00 || i >= end)
		return kMalformed;
	const auto low = static_cast<char32_t> (source[i]);
	// The unit after a lone high surrogate is left in place, to be decoded as a character of its
	// own.
	if (low < 0xDC00 || low > 0xDFFF)
		return kMalformed;
	++i;
	// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
	return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

// The UTF-16 units of a character; answers their count.
size_t encodeUtf16 (char32_t codePoint, char16 (&units)[4])
{
	if (codePoint < 0x10000)
	{
		units[0] = static_cast<char16> (codePoint);
		return 1;
	}
	// The reverse of the decoder: 0x1F600 leaves offset 0xF600, whose upper bits 0x3D give D83D
	// and lower ten bits 0x200 give DE00.
	const char32_t offset = codePoint - 0x10000;
	units[0] = static_cast<char16> (0xD800 + (offset >> 10));
	units[1] = static_cast<char16> (0xDC00 + (offset & 0x3FF));
	return 2;
}

// The UTF-8 bytes of a character; answers their count.
size_t encodeUtf8 (char32_t codePoint, char8 (&bytes)[4])
{
	size_t count = 0;
	if (codePoint < 0x80)
	{
		bytes[count++] = static_cast<char8> (codePoint);
	}
	else if (codePoint < 0x800)
	{
		bytes[count++] = static_cast<char8> (0xC0 | (codePoint >> 6));
		bytes[count++] = static_cast<char8> (0x80 | (codePoint & 0x3F));
	}
	else if (codePoint < 0x10000)
	{
		// 0x20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
		bytes[count++] = static_cast<char8> (0xE0 | (codePoint >> 12));
		bytes[count++] = static_cast<char8> (0x80 | ((codePoint >> 6) & 0x3F));
		bytes[count++] = static_cast<char8> (0x80 | (codePoint & 0x3F));
	}
	else
	{
		bytes[count++] = static_cast<char8> (0xF0 | (codePoint >> 18));
		bytes[count++] = static_cast<char8> (0x80 | ((codePoint >> 12) & 0x3F));
		bytes[count++] = static_cast<char8> (0x80 | ((codePoint >> 6) & 0x3F));
		bytes[count++] = static_cast<char8> (0x80 | (codePoint & 0x3F));
	}
	return count;
}

// Decodes the source character by character and writes each whole or not at all; answers
// whether every character decoded was well-formed.
template <class Source, class Destination, class Decode, class Encode>
bool convert (const Source* source, size_t sourceCapacity, Destination* destination,
              size_t destinationCapacity, Decode decode, Encode encode)
{
	// Nothing is read here, so nothing malformed was met.
	if (!destination || destinationCapacity == 0)
		return true;
	bool wellFormed = true;
	size_t written = 0;
	if (source)
	{
		size_t i = 0;
		while (i < sourceCapacity && source[i] != 0)
		{
			char32_t codePoint = decode (source, sourceCapacity, i);
			if (codePoint == kMalformed)
			{
				wellFormed = false;
				codePoint = kReplacement;
			}
			Destination units[4];
			const size_t count = encode (codePoint, units);
			// Keeps one unit free for the terminator: with capacity 4 and 2 units written, a
			// one-unit character fits and a two-unit one ends the loop. Stopping at the first
			// misfit keeps the output a prefix of the text. Malformed input beyond that point is
			// not seen and does not affect the answer.
			if (written + count >= destinationCapacity)
				break;
			for (size_t k = 0; k < count; ++k)
				destination[written++] = units[k];
		}
	}
	destination[written] = 0;
	return wellFormed;
}

} // namespace

bool utf8ToUtf16 (const char8* source, size_t sourceCapacity, char16* destination,
                  size_t destinationCapacity)
{
	return convert (source, sourceCapacity, destination, destinationCapacity, decodeUtf8, encodeUtf16);
}

bool utf16ToUtf8 (const char16* source, size_t sourceCapacity, char8* destination,
                  size_t destinationCapacity)
{
	return convert (source, sourceCapacity, destination, destinationCapacity, decodeUtf16, encodeUtf8);
}

// Reads the whole text, unlike utf16ToUtf8, which stops when its destination is full. Null counts
// as empty text.
bool isWellFormedUtf16 (const char16* source, size_t sourceCapacity)
{
	if (!source)
		return true;
	size_t i = 0;
	while (i < sourceCapacity && source[i] != 0)
	{
		if (decodeUtf16 (source, sourceCapacity, i) == kMalformed)
			return false;
	}
	return true;
}

} // namespace UnicodeText
} // namespace Steinberg

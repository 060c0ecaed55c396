#include "unicodetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Steinberg;
using UnicodeText::utf16ToUtf8;
using UnicodeText::utf8ToUtf16;

TEST (UnicodeTextTest, ConvertsEveryEncodedLengthBothWays)
{
	struct Case
	{
		const char* utf8;
		const char16_t* utf16;
	};
	// The non-empty rows cover UTF-8 lengths of one to four bytes. Literals are split before "e"
	// because a hex escape would otherwise swallow that letter as another digit.
	const Case cases[] = {
	    {"Fx", u"Fx"},
	    {"Gr\xC3\xBC\xC3\x9F" "e", u"Gr\u00FC\u00DFe"},
	    {"\xE2\x84\xA6 \xE2\x82\xAC", u"\u2126 \u20AC"},
	    {"\xF0\x9F\x8E\xB9 keys", u"\U0001F3B9 keys"},
	    {"", u""},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.utf8);
		char16 wide[32];
		// The limit 64 is longer than the texts, so the terminator has to end the reading.
		utf8ToUtf16 (c.utf8, 64, wide, 32);
		EXPECT_EQ (std::u16string (wide), std::u16string (c.utf16));
		char8 narrow[32];
		utf16ToUtf8 (c.utf16, 64, narrow, 32);
		EXPECT_STREQ (narrow, c.utf8);
	}
}

TEST (UnicodeTextTest, TruncatesAtCharacterBoundariesAndTerminates)
{
	char16 wide[4];
	utf8ToUtf16 ("ab\xF0\x9F\x8E\xB9", 16, wide, 4); // the pair needs two units, one is left
	EXPECT_EQ (std::u16string (wide), u"ab");

	char8 narrow[4];
	utf16ToUtf8 (u"a\u20AC", 16, narrow, 4); // the euro sign needs three bytes, two are left
	EXPECT_STREQ (narrow, "a");
}

TEST (UnicodeTextTest, ReplacesMalformedInput)
{
	char16 wide[16];
	utf8ToUtf16 ("a\xFF" "b\xC3", 16, wide, 16);
	EXPECT_EQ (std::u16string (wide), u"a\uFFFDb\uFFFD");
	utf8ToUtf16 ("\xC0\xAF", 16, wide, 16); // overlong '/'
	// Two bad bytes give one replacement character here, not one each.
	EXPECT_EQ (std::u16string (wide), u"\uFFFD");

	// A low surrogate with no high one before it, and a high one at the end, each become U+FFFD,
	// which is EF BF BD in UTF-8.
	const char16_t lonely[] = {u'x', 0xDC00, u'y', 0xD800, 0};
	char8 narrow[16];
	utf16ToUtf8 (lonely, 16, narrow, 16);
	EXPECT_STREQ (narrow, "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

// Callers that must refuse malformed text (a parse of host text) learn of it from the answer; a
// genuine U+FFFD in the source is well-formed.
TEST (UnicodeTextTest, AnswersWhetherTheTextWasWellFormed)
{
	const struct
	{
		const char* label;
		std::u16string text;
		bool wellFormed;
	} cases[] = {
	    {"plain", u"0.5 dB", true},
	    {"surrogate pair", u"\U0001F3B9", true},
	    {"replacement character itself", u"\uFFFD", true},
	    {"empty", u"", true},
	    {"lone low surrogate", {0xDC00}, false},
	    {"high surrogate then a letter", {0xD800, u'A'}, false},
	    {"high surrogate at the end", {u'1', 0xD800}, false},
	    {"low before high", {0xDC00, 0xD800}, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.label);
		EXPECT_EQ (UnicodeText::isWellFormedUtf16 (c.text.c_str (), c.text.size () + 1), c.wellFormed);
		char8 narrow[32];
		EXPECT_EQ (utf16ToUtf8 (c.text.c_str (), c.text.size () + 1, narrow, sizeof (narrow)), c.wellFormed);
	}
	// Only what is read counts: the surrogate lies beyond the capacity.
	const char16_t cut[] = {u'a', 0xD800, 0};
	EXPECT_TRUE (UnicodeText::isWellFormedUtf16 (cut, 1));
	EXPECT_TRUE (UnicodeText::isWellFormedUtf16 (nullptr, 8));

	char16 wide[16];
	EXPECT_TRUE (utf8ToUtf16 ("Gr\xC3\xBC\xC3\x9F" "e", 16, wide, 16));
	EXPECT_FALSE (utf8ToUtf16 ("a\xFF", 16, wide, 16));
	EXPECT_FALSE (utf8ToUtf16 ("\xED\xA0\x80", 16, wide, 16)) << "an encoded surrogate";
}

TEST (UnicodeTextTest, ReadsAnUnterminatedFieldOnlyUpToItsSize)
{
	const char field[3] = {'a', 'b', 'c'};
	char16 wide[8];
	// The array has no terminator, so only the size argument stops the read.
	utf8ToUtf16 (field, sizeof (field), wide, 8);
	EXPECT_EQ (std::u16string (wide), u"abc");
}

} // namespace

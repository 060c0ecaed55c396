/*
 * Checks both conversions on well-formed text, on malformed input and on a field without a
 * terminator.
 */
#include "hosttext.h"

#include <gtest/gtest.h>

namespace {

using Vst3Harness::fieldText;
using Vst3Harness::toUtf16;
using Vst3Harness::toUtf8;

TEST (HostTextTest, ConvertsBetweenUtf16AndUtf8)
{
	EXPECT_EQ (toUtf8 (u"Gain"), "Gain");
	// The literal is split before the e because a hex escape would take that letter as another
	// digit.
	EXPECT_EQ (toUtf8 (u"Gr\u00FC\u00DFe \u2126 \U0001F3B9"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x84\xA6 \xF0\x9F\x8E\xB9");
	EXPECT_EQ (toUtf16 ("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xB9"), u"Gr\u00FC\u00DFe \U0001F3B9");
	EXPECT_EQ (toUtf8 (nullptr), "");
}

TEST (HostTextTest, ReplacesMalformedTextAndStopsAtTheFieldEnd)
{
	const char16_t lonely[] = {u'a', 0xD800, u'b', 0};
	EXPECT_EQ (toUtf8 (lonely), "a\xEF\xBF\xBD" "b");
	EXPECT_EQ (toUtf16 ("a\xFF"), u"a\uFFFD");
	// There is no terminating zero here; the array size that fieldText deduces ends the read.
	const Steinberg::char16 field[3] = {u'x', u'y', u'z'};
	EXPECT_EQ (fieldText (field), "xyz");
}

} // namespace

/*
 * Checks that colours convert to and from text and from normalized numbers, and that the standard
 * colour table holds the expected entries.
 */
#include "vstgui_lite/lib/ccolor.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

TEST (CColor, ReadsHexAndStandardNames)
{
	// Six hex digits imply alpha 255, eight carry alpha last. Standard names work with or without
	// the "~ " prefix.
	struct Case
	{
		const char* text;
		bool ok;
		CColor color;
	} cases[] = {
		{"#ff8000", true, {255, 128, 0, 255}},
		{"#FF800080", true, {255, 128, 0, 128}},
		{"#0000ff00", true, {0, 0, 255, 0}},
		{"~ BlueCColor", true, kBlueCColor},
		{"WhiteCColor", true, kWhiteCColor},
		{"~ TransparentCColor", true, kTransparentCColor},
		{"#ff80", false, {}},
		{"#gg0000", false, {}},
		{"blue", false, {}},
		{"", false, {}},
	};
	for (const auto& c : cases)
	{
		// The odd starting colour reveals whether a failed parse left its output untouched.
		CColor color (1, 2, 3, 4);
		EXPECT_EQ (CColor::fromString (c.text, color), c.ok) << c.text;
		EXPECT_EQ (color, c.ok ? c.color : CColor (1, 2, 3, 4)) << c.text;
	}
}

TEST (CColor, WritesRRGGBBAA)
{
	EXPECT_EQ (CColor (255, 128, 0, 17).toString (), "#ff800011");
	CColor back;
	ASSERT_TRUE (CColor::fromString (CColor (1, 2, 3, 4).toString (), back));
	EXPECT_EQ (back, CColor (1, 2, 3, 4));
}

TEST (CColor, StandardColours)
{
	EXPECT_EQ (kBlueCColor, CColor (0, 0, 255, 255));
	size_t count = 0;
	const auto* colors = getStandardColors (count);
	EXPECT_EQ (count, 10u);
	EXPECT_STREQ (colors[1].name, "BlackCColor");
	// 0.5 gives 127.5, rounded up to 128; -1 and 2 are clamped to 0 and 255.
	EXPECT_EQ (CColor::fromNormalized (1., 0.5, -1., 2.), CColor (255, 128, 0, 255));
}

} // namespace

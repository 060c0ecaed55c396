/*
 * Converts colours between 8-bit components, normalized doubles and text. Parsing takes either a
 * hex form or a name from the standard table, which is also handed out for other readers and
 * writers. The output colour is assigned only once the whole text has been accepted.
 */
#include "ccolor.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VSTGUI {

namespace {

const StandardColor kStandardColors[] = {
	{"TransparentCColor", kTransparentCColor}, {"BlackCColor", kBlackCColor},
	{"WhiteCColor", kWhiteCColor},             {"GreyCColor", kGreyCColor},
	{"RedCColor", kRedCColor},                 {"GreenCColor", kGreenCColor},
	{"BlueCColor", kBlueCColor},               {"YellowCColor", kYellowCColor},
	{"CyanCColor", kCyanCColor},               {"MagentaCColor", kMagentaCColor},
};

int hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

uint8 toByte (double v)
{
	// Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5,
	// which rounds to 128.
	return static_cast<uint8> (std::lround (std::clamp (v, 0., 1.) * 255.));
}

} // namespace

const StandardColor* getStandardColors (size_t& count) noexcept
{
	count = sizeof (kStandardColors) / sizeof (kStandardColors[0]);
	return kStandardColors;
}

CColor CColor::fromNormalized (double r, double g, double b, double a) noexcept
{
	return {toByte (r), toByte (g), toByte (b), toByte (a)};
}

std::string CColor::toString () const
{
	// One '#', eight hex digits and the terminating null make exactly 10.
	char text[10];
	std::snprintf (text, sizeof (text), "#%02x%02x%02x%02x", red, green, blue, alpha);
	return text;
}

bool CColor::fromString (const std::string& text, CColor& color)
{
	if (!text.empty () && text[0] == '#')
	{
		if (text.size () != 7 && text.size () != 9)
			return false;
		// Alpha starts opaque, since the 7-character form fills only the first three bytes.
		uint8 bytes[4] = {0, 0, 0, 255};
		for (size_t i = 1, b = 0; i < text.size (); i += 2, ++b)
		{
			// The length check makes the digit count even, so i + 1 stays inside the text.
			// "#80ff00" gives 128, 255, 0.
			int hi = hexDigit (text[i]);
			int lo = hexDigit (text[i + 1]);
			if (hi < 0 || lo < 0)
				return false;
			bytes[b] = static_cast<uint8> (hi * 16 + lo);
		}
		color = CColor (bytes[0], bytes[1], bytes[2], bytes[3]);
		return true;
	}
	std::string name = text;
	// Comparing from position 0 is valid for an empty or one-character text too; it simply does
	// not match. The names themselves are case-sensitive.
	if (name.compare (0, 2, "~ ") == 0)
		name.erase (0, 2);
	for (const auto& standard : kStandardColors)
	{
		if (name == standard.name)
		{
			color = standard.color;
			return true;
		}
	}
	return false;
}

} // VSTGUI

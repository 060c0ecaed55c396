// CColor: an 8-bit RGBA colour (alpha 255 is opaque).
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

struct CColor
{
	uint8 red {0};
	uint8 green {0};
	uint8 blue {0};
	uint8 alpha {255};

	constexpr CColor () noexcept = default;
	constexpr CColor (uint8 red, uint8 green, uint8 blue, uint8 alpha = 255) noexcept
	: red (red), green (green), blue (blue), alpha (alpha)
	{
	}

	CColor& operator() (uint8 r, uint8 g, uint8 b, uint8 a = 255) noexcept
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}

	// Components as 0..1.
	double normRed () const noexcept { return red / 255.; }
	double normGreen () const noexcept { return green / 255.; }
	double normBlue () const noexcept { return blue / 255.; }
	double normAlpha () const noexcept { return alpha / 255.; }
	// Each component rounded from 0..1 (values outside are clamped).
	static CColor fromNormalized (double r, double g, double b, double a = 1.) noexcept;

	// "#RRGGBBAA".
	std::string toString () const;
	// Reads "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or a standard colour name
	// ("BlackCColor" or "~ BlackCColor" and the other k...CColor constants). Leaves `color`
	// unchanged and answers false for anything else.
	static bool fromString (const std::string& text, CColor& color);

	bool operator== (const CColor& o) const noexcept
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	bool operator!= (const CColor& o) const noexcept { return !(*this == o); }
};

constexpr CColor kTransparentCColor {255, 255, 255, 0};
constexpr CColor kBlackCColor {0, 0, 0, 255};
constexpr CColor kWhiteCColor {255, 255, 255, 255};
constexpr CColor kGreyCColor {127, 127, 127, 255};
constexpr CColor kRedCColor {255, 0, 0, 255};
constexpr CColor kGreenCColor {0, 255, 0, 255};
constexpr CColor kBlueCColor {0, 0, 255, 255};
constexpr CColor kYellowCColor {255, 255, 0, 255};
constexpr CColor kCyanCColor {0, 255, 255, 255};
constexpr CColor kMagentaCColor {255, 0, 255, 255};

// The standard colours by name, for readers and writers of colour texts.
struct StandardColor
{
	const char* name; // "BlackCColor"
	CColor color;
};
const StandardColor* getStandardColors (size_t& count) noexcept;

} // VSTGUI

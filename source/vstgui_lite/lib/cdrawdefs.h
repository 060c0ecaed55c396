// Drawing settings: draw modes, draw styles, line styles, text alignment.
#pragma once

#include "vstguibase.h"
#include <vector>

namespace VSTGUI {

enum CDrawModeFlags : uint32
{
	// This is zero rather than a bit, so it cannot be tested with a mask; a mode counts as aliased
	// when nothing is left after the integral flag is masked out.
	kAliasing = 0,
	kAntiAliasing = 1,
	// Coordinates are used as they are. Without it (integral mode) fills snap to whole
	// device pixels and odd-width lines to pixel centres, so 1-pixel lines stay crisp.
	kNonIntegralMode = 0xF0000000,
};

// Keeps the smoothing mode in the low bits and the integral choice in the top four bits of one
// number, so equality compares both: two anti-aliased modes differ if just one is non-integral.
class CDrawMode
{
public:
	constexpr CDrawMode (uint32 mode = kAliasing) noexcept : mode (mode) {}
	constexpr CDrawMode (CDrawModeFlags mode, CDrawModeFlags flags) noexcept : mode (mode | flags) {}

	// Must be used before comparing with a smoothing mode: 0xF0000001 masked this way gives 1,
	// which is kAntiAliasing.
	uint32 modeIgnoringIntegralMode () const noexcept { return mode & ~kNonIntegralMode; }
	// A single set bit among the top four already turns integral mode off.
	bool integralMode () const noexcept { return (mode & kNonIntegralMode) == 0; }
	bool antiAliasing () const noexcept { return modeIgnoringIntegralMode () == kAntiAliasing; }
	uint32 operator() () const noexcept { return mode; }

	bool operator== (const CDrawMode& other) const noexcept { return mode == other.mode; }
	bool operator!= (const CDrawMode& other) const noexcept { return mode != other.mode; }

private:
	uint32 mode;
};

enum CDrawStyle
{
	kDrawStroked = 0,
	kDrawFilled = 1,
	kDrawFilledAndStroked = 2,
};

enum CHoriTxtAlign
{
	kLeftText = 0,
	kCenterText = 1,
	kRightText = 2,
};

enum CTxtFace
{
	// The styles are separate bits to be joined with |, so bold italic is 2 | 4 = 6.
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4,
};

class CLineStyle
{
public:
	enum LineCap
	{
		kLineCapButt = 0,
		kLineCapRound,
		kLineCapSquare,
	};
	enum LineJoin
	{
		kLineJoinMiter = 0,
		kLineJoinRound,
		kLineJoinBevel,
	};
	// Dash lengths in units of the line width, alternating on and off.
	using CoordVector = std::vector<CCoord>;

	CLineStyle (LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
	            CoordVector dashLengths = {})
	: cap (cap), join (join), dashPhase (dashPhase), dashLengths (std::move (dashLengths))
	{
	}

	LineCap getLineCap () const noexcept { return cap; }
	LineJoin getLineJoin () const noexcept { return join; }
	CCoord getDashPhase () const noexcept { return dashPhase; }
	const CoordVector& getDashLengths () const noexcept { return dashLengths; }
	void setLineCap (LineCap newCap) noexcept { cap = newCap; }
	void setLineJoin (LineJoin newJoin) noexcept { join = newJoin; }
	void setDashPhase (CCoord phase) noexcept { dashPhase = phase; }
	// Gives write access to the stored vector; edits take effect in place, as there is no setter
	// for the dashes.
	CoordVector& getDashLengths () noexcept { return dashLengths; }

	// Phases and lengths are compared exactly, without a tolerance.
	bool operator== (const CLineStyle& o) const
	{
		return cap == o.cap && join == o.join && dashPhase == o.dashPhase &&
		       dashLengths == o.dashLengths;
	}
	bool operator!= (const CLineStyle& o) const { return !(*this == o); }

private:
	LineCap cap;
	LineJoin join;
	CCoord dashPhase;
	CoordVector dashLengths;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

} // VSTGUI

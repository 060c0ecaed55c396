// CGradient: colour stops from 0 to 1 for linear and radial fills.
//
// Thread contract: UI thread only.
#pragma once

#include "ccolor.h"
#include <map>

namespace VSTGUI {

class CGradient : public CBaseObject
{
public:
	using ColorStopMap = std::multimap<double, CColor>;

	static CGradient* create (const ColorStopMap& colorStopMap);
	// Two stops: color1 at color1Start, color2 at color2Start.
	static CGradient* create (double color1Start, double color2Start, const CColor& color1,
	                          const CColor& color2);

	explicit CGradient (const ColorStopMap& colorStopMap = {}) : colorStops (colorStopMap) {}
	CGradient (const CGradient&) = default;

	void addColorStop (double start, const CColor& color) { colorStops.emplace (start, color); }
	void addColorStop (const std::pair<double, CColor>& stop) { colorStops.insert (stop); }
	const ColorStopMap& getColorStops () const noexcept { return colorStops; }

	CBaseObject* newCopy () const override { return new CGradient (*this); }

private:
	ColorStopMap colorStops;
};

} // VSTGUI

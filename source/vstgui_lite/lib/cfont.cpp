#include "cfont.h"
#include "platform/cairo/cairofont.h"

namespace VSTGUI {

const char* const kDefaultFontFamily = "DejaVu Sans";

const CLineStyle kLineSolid {};
const CLineStyle kLineOnOffDash {CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., {1., 1.}};

namespace {
// The standard fonts live for the whole program; their one reference is never forgotten.
CFontDesc gSystemFont {kDefaultFontFamily, 12};
CFontDesc gNormalFontVeryBig {kDefaultFontFamily, 18};
CFontDesc gNormalFontBig {kDefaultFontFamily, 14};
CFontDesc gNormalFont {kDefaultFontFamily, 12};
CFontDesc gNormalFontSmall {kDefaultFontFamily, 11};
CFontDesc gNormalFontSmaller {kDefaultFontFamily, 10};
CFontDesc gNormalFontVerySmall {kDefaultFontFamily, 9};
CFontDesc gSymbolFont {"Symbol", 12};
} // namespace

// Only the pointer is const. A setter called through it changes the font for everyone who uses
// this constant, so copy the font before altering it.
const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gNormalFontVeryBig;
const CFontRef kNormalFontBig = &gNormalFontBig;
const CFontRef kNormalFont = &gNormalFont;
const CFontRef kNormalFontSmall = &gNormalFontSmall;
const CFontRef kNormalFontSmaller = &gNormalFontSmaller;
const CFontRef kNormalFontVerySmall = &gNormalFontVerySmall;
const CFontRef kSymbolFont = &gSymbolFont;

const std::string& CFontDesc::getResolvedFamily () const
{
	return Platform::resolveFontFamily (name.getString ());
}

CCoord CFontDesc::getStringWidth (UTF8StringPtr text) const
{
	return Platform::measureText (*this, text);
}

void CFontDesc::getFontExtents (CCoord& ascent, CCoord& descent) const
{
	Platform::fontExtents (*this, ascent, descent);
}

void releaseTextMeasuring () { Platform::releaseFontResources (); }

} // VSTGUI

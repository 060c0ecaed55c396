// CFontDesc: a font by family name, size in points (user units) and style (CTxtFace bits).
// Families that fontconfig does not have installed draw as "DejaVu Sans", so rendering is the
// same on every machine that has the fonts-dejavu-core package.
//
// Thread contract: UI thread only (family lookups and measuring share caches without a lock).
#pragma once

#include "cdrawdefs.h"
#include "utf8string.h"

namespace VSTGUI {

class CFontDesc : public CBaseObject
{
public:
	CFontDesc (const UTF8String& name = "", CCoord size = 0., int32 style = kNormalFace)
	: name (name), size (size), style (style)
	{
	}
	CFontDesc (const CFontDesc&) = default;

	const UTF8String& getName () const noexcept { return name; }
	CCoord getSize () const noexcept { return size; }
	int32 getStyle () const noexcept { return style; }
	void setName (const UTF8String& newName) { name = newName; }
	void setSize (CCoord newSize) noexcept { size = newSize; }
	void setStyle (int32 newStyle) noexcept { style = newStyle; }

	// The family that is drawn: the name when fontconfig has that family, else "DejaVu Sans".
	const std::string& getResolvedFamily () const;
	// Advance width of `text` in this font at 1 device pixel per user unit.
	CCoord getStringWidth (UTF8StringPtr text) const;
	// Ascent and descent (positive) of this font, in user units.
	void getFontExtents (CCoord& ascent, CCoord& descent) const;

	bool operator== (const CFontDesc& o) const
	{
		return name == o.name && size == o.size && style == o.style;
	}
	bool operator!= (const CFontDesc& o) const { return !(*this == o); }

	CBaseObject* newCopy () const override { return new CFontDesc (*this); }

private:
	UTF8String name;
	CCoord size;
	int32 style;
};

using CFontRef = CFontDesc*;

// The toolkit's standard fonts, all "DejaVu Sans" but the symbol font.
extern const CFontRef kSystemFont;       // 12
extern const CFontRef kNormalFontVeryBig; // 18
extern const CFontRef kNormalFontBig;    // 14
extern const CFontRef kNormalFont;       // 12
extern const CFontRef kNormalFontSmall;  // 11
extern const CFontRef kNormalFontSmaller; // 10
extern const CFontRef kNormalFontVerySmall; // 9
extern const CFontRef kSymbolFont;       // "Symbol" 12

// The family every unknown font name falls back to.
extern const char* const kDefaultFontFamily;

// Gives back what the toolkit keeps for measuring text (made again when needed): a plug-in calls
// it when its last editor goes, so it holds no font objects of the host's shared libraries.
void releaseTextMeasuring ();

} // VSTGUI

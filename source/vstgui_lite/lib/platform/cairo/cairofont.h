// Internal: font lookup for the cairo renderer.
#pragma once

#include <cairo.h>
#include <string>

namespace VSTGUI {
class CFontDesc;

namespace Platform {

// The family drawn for a requested one: the request itself when fontconfig has that family
// installed, else the default family. Answers are cached per name.
const std::string& resolveFontFamily (const std::string& requested);

// Selects the font on the context (family, slant, weight, size) through cairo's text API. False
// (and nothing selected) for a size that is too large to render under the context's matrix;
// the caller then draws or measures nothing.
bool selectFont (cairo_t* cr, const CFontDesc& font);

// Measuring without a drawing surface (a small scratch surface is kept for it); 0 for a font
// that cannot be rendered.
double measureText (const CFontDesc& font, const char* text);
void fontExtents (const CFontDesc& font, double& ascent, double& descent);

// Drops the scratch surface used for measuring (recreated when needed), so a test program can
// hand every cairo object back before it resets cairo's and fontconfig's caches.
void releaseFontResources ();

// Text as cairo accepts it: invalid UTF-8 byte sequences replaced by '?'.
std::string validUtf8 (const char* text);

} // Platform
} // VSTGUI

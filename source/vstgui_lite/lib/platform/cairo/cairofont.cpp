/*
 * Resolves font families against the installed fonts, selects fonts on cairo contexts and measures
 * text. Measuring shares one scratch context, created on first use: text passes validUtf8,
 * selectFont sets the font on that context, and cairo supplies the extents. releaseFontResources
 * drops the context, and the next measurement creates it anew.
 */
#include "cairofont.h"
#include "../../cfont.h"
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <cmath>
#include <map>
#include <memory>

namespace VSTGUI {
namespace Platform {

namespace {

bool familyInstalled (const std::string& family)
{
	if (!FcInit ())
		return false;
	FcPattern* pattern = FcPatternCreate ();
	FcPatternAddString (pattern, FC_FAMILY, reinterpret_cast<const FcChar8*> (family.c_str ()));
	FcObjectSet* objects = FcObjectSetBuild (FC_FAMILY, nullptr);
	// Listing returns just the fonts that fit the pattern, while a fontconfig match would offer a
	// substitute for a missing family.
	FcFontSet* fonts = FcFontList (nullptr, pattern, objects);
	const bool found = fonts && fonts->nfont > 0;
	if (fonts)
		FcFontSetDestroy (fonts);
	FcObjectSetDestroy (objects);
	FcPatternDestroy (pattern);
	return found;
}

} // namespace

const std::string& resolveFontFamily (const std::string& requested)
{
	static std::map<std::string, std::string> cache;
	auto it = cache.find (requested);
	if (it != cache.end ())
		return it->second;
	std::string family = kDefaultFontFamily;
	if (!requested.empty () && strcasecmp (requested.c_str (), kDefaultFontFamily) != 0 &&
	    familyInstalled (requested))
		family = requested;
	// The answer is kept from then on, one entry per exact spelling. Map nodes stay put when
	// others are added, so the returned reference remains valid.
	return cache.emplace (requested, family).first->second;
}

bool selectFont (cairo_t* cr, const CFontDesc& font)
{
	const double size = font.getSize () > 0. ? font.getSize () : 12.;
	// FreeType loads no glyphs much larger than the largest surface, and a context whose font
	// failed to load refuses every later call: such a size is not selected at all.
	constexpr double kMaxDevicePixels = 32767.;
	// The font's width and height vectors go through the context's transform without its
	// translation: size 12 under a scale of 2 gives 24 device pixels each way.
	double xx = size, yx = 0., xy = 0., yy = size;
	cairo_user_to_device_distance (cr, &xx, &yx);
	cairo_user_to_device_distance (cr, &xy, &yy);
	const double across = std::hypot (xx, yx);
	const double up = std::hypot (xy, yy);
	// The negated comparison refuses a NaN length too.
	if (!(across <= kMaxDevicePixels) || !(up <= kMaxDevicePixels))
		return false;
	const int32_t style = font.getStyle ();
	cairo_select_font_face (cr, font.getResolvedFamily ().c_str (),
	                        (style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
	                        (style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cr, size);
	return true;
}

namespace {
struct Scratch
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1);
	cairo_t* cr = cairo_create (surface);
	~Scratch ()
	{
		cairo_destroy (cr);
		cairo_surface_destroy (surface);
	}
};
std::unique_ptr<Scratch>& scratch ()
{
	static std::unique_ptr<Scratch> instance;
	return instance;
}
cairo_t* scratchContext ()
{
	if (!scratch ())
		scratch () = std::make_unique<Scratch> ();
	return scratch ()->cr;
}
} // namespace

void releaseFontResources () { scratch ().reset (); }

double measureText (const CFontDesc& font, const char* text)
{
	// Invalid UTF-8 puts a cairo context into a lasting error state, which would spoil the shared
	// one for later measurements.
	const std::string valid = validUtf8 (text);
	if (valid.empty ())
		return 0.;
	cairo_t* cr = scratchContext ();
	if (!selectFont (cr, font))
		return 0.;
	cairo_text_extents_t extents;
	cairo_text_extents (cr, valid.c_str (), &extents);
	// The advance, not the inked width, so trailing spaces count.
	return extents.x_advance;
}

void fontExtents (const CFontDesc& font, double& ascent, double& descent)
{
	ascent = 0.;
	descent = 0.;
	cairo_t* cr = scratchContext ();
	if (!selectFont (cr, font))
		return;
	cairo_font_extents_t extents;
	cairo_font_extents (cr, &extents);
	ascent = extents.ascent;
	descent = extents.descent;
}

std::string validUtf8 (const char* text)
{
	std::string out;
	if (!text)
		return out;
	const auto* s = reinterpret_cast<const unsigned char*> (text);
	while (*s)
	{
		const unsigned char c = *s;
		const int length =
		    c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
		bool valid = length > 0;
		// Text cut off in mid-sequence stops here at its terminating zero, which is no
		// continuation byte, so nothing past it is read.
		for (int i = 1; valid && i < length; ++i)
			valid = (s[i] & 0xC0) == 0x80;
		if (valid && length == 2)
			valid = c >= 0xC2;
		if (valid && length == 3)
		{
			const unsigned cp = ((c & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
			// Refuses overlong forms, such as E0 80 80 for zero, and surrogate halves.
			valid = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
		}
		if (valid && length == 4)
		{
			const unsigned cp = ((c & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) |
			                    ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
			valid = cp >= 0x10000 && cp <= 0x10FFFF;
		}
		if (valid)
		{
			out.append (reinterpret_cast<const char*> (s), static_cast<size_t> (length));
			s += length;
		}
		else
		{
			out.push_back ('?');
			++s;
		}
	}
	return out;
}

} // Platform
} // VSTGUI

/*
 * Draws the editor's bitmaps as vector shapes on cairo and hands them out as one table of name,
 * size, frame count and draw function. The generator's main loop walks that table, scales the
 * canvas to a density, moves and clips it to a frame and calls the draw function, which works in
 * user units from the frame's top-left corner. Painting goes back to front, so shadows and lips
 * come before the bodies that cover them. Line widths, sources and clips may stay set, because the
 * caller saves and restores the cairo state around each frame.
 */
#include "artwork.h"
#include "painting.h"
#include <cmath>

namespace bitmapgen {

namespace {

// The product's palette: graphite surfaces, warm off-white text, one amber accent.
const Color kBodyTop = rgb (0x282c33);
const Color kBodyBottom = rgb (0x1c1f24);
const Color kBand = rgb (0x17191d);
const Color kBandDeep = rgb (0x131518);
const Color kGroove = rgb (0x0b0c0e);
const Color kPanelTop = rgb (0x2e333b);
const Color kPanelBottom = rgb (0x262a31);
const Color kPanelEdge = rgb (0x0f1114);
const Color kWell = rgb (0x0f1114);
const Color kWellLow = rgb (0x15181c);
const Color kInk = rgb (0xece7de);
const Color kInkDim = rgb (0x98a0ac);
const Color kAmber = rgb (0xf2a541);
const Color kAmberDeep = rgb (0xd9801f);
const Color kAmberLight = rgb (0xffc978);
const Color kMetalLight = rgb (0xeceef1);
const Color kMetalDark = rgb (0xaab0b9);
const Color kShadow = rgb (0x000000);
const Color kLight = rgb (0xffffff);

constexpr int kEditorWidth = 420;
constexpr int kEditorHeight = 276;
constexpr double kHeaderBottom = 58.;
constexpr double kFooterTop = 216.;

// A recessed field: dark well, soft shadow along its top inside, a light lip below.
void well (cairo_t* cr, double x, double y, double w, double h, double radius)
{
	// The lip is the same shape one unit lower; the dark fill then covers it except for a strip
	// from y + h to y + h + 1. Callers must leave that unit free below the well.
	roundedRect (cr, x, y + 1., w, h, radius);
	setSource (cr, withAlpha (kLight, 0.06));
	cairo_fill (cr);
	roundedRect (cr, x, y, w, h, radius);
	setLinearGradient (cr, 0., y, 0., y + h, {{0., kWell}, {1., kWellLow}});
	cairo_fill (cr);
	// A fill or stroke uses up the path, so the outline is kept as a function that innerShadow can
	// replay on its scratch surface and again as a clip.
	auto shape = [=] (cairo_t* c) { roundedRect (c, x, y, w, h, radius); };
	innerShadow (cr, shape, withAlpha (kShadow, 0.75), 0., 1.5, 3.);
	// Half a unit of inset puts the one-unit stroke between x and x + 1, inside the well and on
	// whole pixels.
	roundedRect (cr, x + 0.5, y + 0.5, w - 1., h - 1., radius - 0.5);
	setSource (cr, withAlpha (kShadow, 0.55));
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
}

// A horizontal groove: a dark line over a light one.
void groove (cairo_t* cr, double x0, double x1, double y, double alpha = 1.)
{
	cairo_rectangle (cr, x0, y, x1 - x0, 1.);
	setSource (cr, withAlpha (kGroove, 0.9 * alpha));
	cairo_fill (cr);
	cairo_rectangle (cr, x0, y + 1., x1 - x0, 1.);
	setSource (cr, withAlpha (kLight, 0.05 * alpha));
	cairo_fill (cr);
}

//------------------------------------------------------------------------
void drawEditorBackground (cairo_t* cr, int)
{
	const double w = kEditorWidth, h = kEditorHeight;
	cairo_rectangle (cr, 0., 0., w, h);
	setLinearGradient (cr, 0., 0., 0., h, {{0., kBodyTop}, {1., kBodyBottom}});
	cairo_fill (cr);
	// A soft pool of light behind the module.
	cairo_rectangle (cr, 0., 0., w, h);
	setRadialGradient (cr, w / 2., 120., 260.,
	                   {{0., withAlpha (kLight, 0.045)}, {1., withAlpha (kLight, 0.)}});
	cairo_fill (cr);

	// Header and footer bands.
	cairo_rectangle (cr, 0., 0., w, kHeaderBottom);
	setLinearGradient (cr, 0., 0., 0., kHeaderBottom, {{0., kBand}, {1., kBandDeep}});
	cairo_fill (cr);
	groove (cr, 0., w, kHeaderBottom);
	cairo_rectangle (cr, 0., kFooterTop, w, h - kFooterTop);
	// The header's colours in reverse: both bands are darkest where they meet the body. The groove
	// has to follow this fill, since its rows from 216 to 218 lie inside the footer.
	setLinearGradient (cr, 0., kFooterTop, 0., h, {{0., kBandDeep}, {1., kBand}});
	cairo_fill (cr);
	groove (cr, 0., w, kFooterTop);

	// The accent along the top edge, fading out towards the sides.
	cairo_rectangle (cr, 0., 0., w, 2.);
	setLinearGradient (cr, 0., 0., w, 0.,
	                   {{0., withAlpha (kAmber, 0.)}, {0.5, withAlpha (kAmber, 0.9)},
	                    {1., withAlpha (kAmber, 0.)}});
	cairo_fill (cr);

	// grain paints the whole clip and ignores paths, so the area is set as a clip. It comes last
	// to lie over the bands and the accent too.
	cairo_rectangle (cr, 0., 0., w, h);
	cairo_clip (cr);
	grain (cr, 0.035, 0x7a3c91u);
}

//------------------------------------------------------------------------
// The module: a raised plate with room for its shadow around it.
constexpr double kPanelInset = 6.;
// Size of the bitmap, margin included: the plate itself is 400 - 12 = 388 by 144 - 12 = 132 units.
// kDividerX also counts from the bitmap's edge, not the plate's.
constexpr int kModuleWidth = 400;
constexpr int kModuleHeight = 144;
constexpr double kDividerX = 148.;

void drawModulePanel (cairo_t* cr, int)
{
	const double x = kPanelInset, y = kPanelInset;
	const double w = kModuleWidth - 2. * kPanelInset, h = kModuleHeight - 2. * kPanelInset;
	const double radius = 9.;
	auto plate = [=] (cairo_t* c) { roundedRect (c, x, y, w, h, radius); };
	softShadow (cr, plate, withAlpha (kShadow, 0.55), 0., 2., 5.);

	plate (cr);
	setLinearGradient (cr, 0., y, 0., y + h, {{0., kPanelTop}, {1., kPanelBottom}});
	// Keeps the plate's path for the clip below, which holds the grain to the plate; without it
	// the margin and the shadow would get grain as well.
	cairo_fill_preserve (cr);
	cairo_save (cr);
	cairo_clip (cr);
	grain (cr, 0.03, 0x51c2e7u);
	// The top edge catches the light.
	roundedRect (cr, x + 0.5, y + 1.5, w - 1., h - 2., radius);
	// The stroke follows the whole outline, but its source has faded out 24 units down, so the
	// light stays on the top, the upper corners and a short piece of the sides.
	setLinearGradient (cr, 0., y, 0., y + 24., {{0., withAlpha (kLight, 0.10)}, {1., withAlpha (kLight, 0.)}});
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);
	cairo_restore (cr);
	roundedRect (cr, x + 0.5, y + 0.5, w - 1., h - 1., radius - 0.5);
	setSource (cr, kPanelEdge);
	cairo_set_line_width (cr, 1.);
	cairo_stroke (cr);

	// A vertical groove between the switch and its display.
	cairo_rectangle (cr, kDividerX, y + 16., 1., h - 32.);
	setSource (cr, withAlpha (kGroove, 0.85));
	cairo_fill (cr);
	cairo_rectangle (cr, kDividerX + 1., y + 16., 1., h - 32.);
	setSource (cr, withAlpha (kLight, 0.05));
	cairo_fill (cr);
}

//------------------------------------------------------------------------
// The brand mark: a badge with the moor's hills under a low sun.
void drawBrandMark (cairo_t* cr, int)
{
	// The bitmap is 30 units square, so a radius of 13.5 around 15 leaves 1.5 units for the
	// shadow. The ridges use 30 as right and bottom edge too.
	const double c = 15., r = 13.5;
	auto disc = [=] (cairo_t* d) {
		cairo_new_path (d);
		cairo_arc (d, c, c, r, 0., 2. * M_PI);
	};
	softShadow (cr, disc, withAlpha (kShadow, 0.6), 0., 1., 1.5);
	disc (cr);
	setLinearGradient (cr, 0., c - r, 0., c + r, {{0., rgb (0x33383f)}, {1., rgb (0x1b1e22)}});
	cairo_fill (cr);

	cairo_save (cr);
	cairo_new_path (cr);
	cairo_arc (cr, c, c, r - 2., 0., 2. * M_PI);
	cairo_clip (cr);
	// The sun.
	cairo_new_path (cr);
	cairo_arc (cr, c + 3.5, c - 2.5, 3.6, 0., 2. * M_PI);
	setLinearGradient (cr, 0., c - 6., 0., c + 1., {{0., kAmberLight}, {1., kAmber}});
	cairo_fill (cr);
	// Three ridges, the nearest darkest.
	struct Ridge
	{
		// base is the height at the left edge, crest the height of the peak at peakX. y grows
		// downwards, so crest is the smaller number: the first ridge rises from 17.5 to 14 at x =
		// 10.
		double base, crest, peakX;
		Color color;
	};
	const Ridge ridges[] = {
	    {c + 2.5, c - 1.0, c - 5., withAlpha (kAmberDeep, 0.85)},
	    {c + 5.5, c + 2.0, c + 6., rgb (0x8a4f17)},
	    {c + 9.0, c + 5.5, c - 2., rgb (0x4a2c10)},
	};
	for (const auto& ridge : ridges)
	{
		cairo_new_path (cr);
		cairo_move_to (cr, 0., ridge.base);
		// The control points next to the peak have the crest's height, so the two curves meet
		// there level and without a kink. The lines after them run around the bottom corners to
		// close the area.
		cairo_curve_to (cr, ridge.peakX - 7., ridge.base, ridge.peakX - 4., ridge.crest, ridge.peakX, ridge.crest);
		cairo_curve_to (cr, ridge.peakX + 4., ridge.crest, ridge.peakX + 8., ridge.base + 0.5, 30., ridge.base + 1.);
		cairo_line_to (cr, 30., 30.);
		cairo_line_to (cr, 0., 30.);
		cairo_close_path (cr);
		setSource (cr, ridge.color);
		cairo_fill (cr);
	}
	cairo_restore (cr);

	// Rim: amber ring with a lit top.
	cairo_new_path (cr);
	cairo_arc (cr, c, c, r - 1., 0., 2. * M_PI);
	setLinearGradient (cr, 0., c - r, 0., c + r, {{0., kAmberLight}, {1., kAmberDeep}});
	cairo_set_line_width (cr, 1.6);
	cairo_stroke (cr);
	cairo_new_path (cr);
	cairo_arc (cr, c, c, r, 0., 2. * M_PI);
	setSource (cr, withAlpha (kShadow, 0.7));
	cairo_set_line_width (cr, 0.8);
	cairo_stroke (cr);
}

//------------------------------------------------------------------------
// The slide switch, two frames: off (thumb left, dark track) and on (thumb right, lit track).
constexpr int kSwitchWidth = 92;
constexpr int kSwitchHeight = 44;

void drawLoadSwitch (cairo_t* cr, int frame)
{
	// The generator passes 0 and 1 for this strip; anything but 1 draws the off state.
	const bool on = frame == 1;
	// Housing.
	const double hx = 4., hy = 6., hw = 84., hh = 32.;
	auto housing = [=] (cairo_t* c) { pill (c, hx, hy, hw, hh); };
	pill (cr, hx, hy + 1., hw, hh);
	setSource (cr, withAlpha (kLight, 0.07));
	cairo_fill (cr);
	housing (cr);
	setLinearGradient (cr, 0., hy, 0., hy + hh, {{0., rgb (0x0c0d10)}, {1., rgb (0x1a1d21)}});
	cairo_fill (cr);

	// Track.
	const double tx = 8., ty = 10., tw = 76., th = 24.;
	auto track = [=] (cairo_t* c) { pill (c, tx, ty, tw, th); };
	track (cr);
	if (on)
		setLinearGradient (cr, 0., ty, 0., ty + th, {{0., kAmberLight}, {0.55, kAmber}, {1., kAmberDeep}});
	else
		setLinearGradient (cr, 0., ty, 0., ty + th, {{0., rgb (0x111316)}, {1., rgb (0x1d2025)}});
	cairo_fill (cr);
	innerShadow (cr, track, withAlpha (kShadow, on ? 0.45 : 0.8), 0., 1.5, 2.5);

	// The symbol on the uncovered side: a bar for on, a ring for off.
	if (on)
	{
		// When on, the track is free from 8 to the thumb at 48, and the bar sits at 25. When off,
		// the thumb ends at 44 and the ring around 66 lies in the free part up to 84.
		roundedRect (cr, 25., 16., 2.4, 12., 1.2);
		setSource (cr, withAlpha (rgb (0x4a2a08), 0.85));
		cairo_fill (cr);
	}
	else
	{
		cairo_new_path (cr);
		cairo_arc (cr, 66., 22., 4.6, 0., 2. * M_PI);
		setSource (cr, withAlpha (kInkDim, 0.55));
		cairo_set_line_width (cr, 1.6);
		cairo_stroke (cr);
	}

	// Thumb.
	const double thumbW = 38., thumbH = 28.;
	// Both positions reach two units past the track, to 6 on the left and to 48 + 38 = 86 on the
	// right, and stay inside the housing, which spans 4 to 88.
	const double thumbX = on ? 48. : 6., thumbY = 8.;
	auto thumb = [=] (cairo_t* c) { roundedRect (c, thumbX, thumbY, thumbW, thumbH, 12.); };
	softShadow (cr, thumb, withAlpha (kShadow, 0.7), 0., 1.5, 2.5);
	thumb (cr);
	setLinearGradient (cr, 0., thumbY, 0., thumbY + thumbH, {{0., kMetalLight}, {1., kMetalDark}});
	cairo_fill (cr);
	// A bevel: lit top edge, darker lower rim.
	roundedRect (cr, thumbX + 0.75, thumbY + 0.75, thumbW - 1.5, thumbH - 1.5, 11.25);
	setLinearGradient (cr, 0., thumbY, 0., thumbY + thumbH,
	                   {{0., withAlpha (kLight, 0.9)}, {0.5, withAlpha (kLight, 0.)}, {1., withAlpha (kShadow, 0.18)}});
	cairo_set_line_width (cr, 1.5);
	cairo_stroke (cr);
	thumb (cr);
	setSource (cr, withAlpha (kShadow, 0.85));
	cairo_set_line_width (cr, 0.8);
	cairo_stroke (cr);
	// Grip: three grooves.
	for (int i = -1; i <= 1; ++i)
	{
		// Centres are 5 units apart around the thumb's middle: 20, 25 and 30 when off, 62, 67 and
		// 72 when on. The light strip starts at the dark one's right edge.
		const double gx = thumbX + thumbW / 2. + i * 5.;
		cairo_rectangle (cr, gx - 0.75, thumbY + 8., 1.5, thumbH - 16.);
		setSource (cr, withAlpha (rgb (0x6c727b), 0.9));
		cairo_fill (cr);
		cairo_rectangle (cr, gx + 0.75, thumbY + 8., 0.9, thumbH - 16.);
		setSource (cr, withAlpha (kLight, 0.8));
		cairo_fill (cr);
	}
}

//------------------------------------------------------------------------
constexpr int kReadoutWidth = 214;
constexpr int kReadoutHeight = 40;

void drawReadoutField (cairo_t* cr, int)
{
	well (cr, 1., 1., kReadoutWidth - 2., kReadoutHeight - 3., 6.);
	// A faint glass sheen over the upper half.
	roundedRect (cr, 3., 3., kReadoutWidth - 6., (kReadoutHeight - 6.) / 2., 4.5);
	// The sheen fades to nothing at y = 20, where its shape ends (3 + 17), so no lower edge shows.
	setLinearGradient (cr, 0., 3., 0., kReadoutHeight / 2., {{0., withAlpha (kLight, 0.035)}, {1., withAlpha (kLight, 0.)}});
	cairo_fill (cr);
}

constexpr int kMenuWidth = 104;
constexpr int kMenuHeight = 26;

void drawMenuField (cairo_t* cr, int)
{
	well (cr, 1., 1., kMenuWidth - 2., kMenuHeight - 3., 5.);
	// The chevron that says "this opens".
	const double cx = kMenuWidth - 14., cy = (kMenuHeight - 2.) / 2. + 0.5;
	// The well runs from 1 to 24, so its middle is cy = (26 - 2) / 2 + 0.5 = 12.5. The separator,
	// 6 to 19, has the same middle.
	cairo_new_path (cr);
	cairo_move_to (cr, cx - 4., cy - 2.);
	cairo_line_to (cr, cx, cy + 2.);
	cairo_line_to (cr, cx + 4., cy - 2.);
	setSource (cr, kAmber);
	cairo_set_line_width (cr, 1.6);
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
	cairo_stroke (cr);
	cairo_rectangle (cr, kMenuWidth - 28., 6., 1., kMenuHeight - 13.);
	setSource (cr, withAlpha (kLight, 0.07));
	cairo_fill (cr);
}

// A tray with an arrow into it: "write to a file".
void drawPresetIcon (cairo_t* cr, int)
{
	cairo_set_line_width (cr, 1.5);
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
	setSource (cr, kAmber);
	cairo_new_path (cr);
	cairo_move_to (cr, 7., 1.75);
	cairo_line_to (cr, 7., 8.5);
	cairo_move_to (cr, 4., 5.75);
	cairo_line_to (cr, 7., 8.75);
	cairo_line_to (cr, 10., 5.75);
	cairo_stroke (cr);
	cairo_new_path (cr);
	cairo_move_to (cr, 1.75, 8.5);
	cairo_line_to (cr, 1.75, 12.25);
	cairo_line_to (cr, 12.25, 12.25);
	cairo_line_to (cr, 12.25, 8.5);
	cairo_stroke (cr);
}

} // namespace

const std::vector<Artwork>& artworks ()
{
	static const std::vector<Artwork> table {
	    {"editor_background", kEditorWidth, kEditorHeight, 1, drawEditorBackground},
	    {"brand_mark", 30, 30, 1, drawBrandMark},
	    {"module_panel", kModuleWidth, kModuleHeight, 1, drawModulePanel},
	    {"load_switch", kSwitchWidth, kSwitchHeight, 2, drawLoadSwitch},
	    {"readout_field", kReadoutWidth, kReadoutHeight, 1, drawReadoutField},
	    {"menu_field", kMenuWidth, kMenuHeight, 1, drawMenuField},
	    {"preset_icon", 14, 14, 1, drawPresetIcon},
	};
	return table;
}

} // bitmapgen

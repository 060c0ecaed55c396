// Drawing cost of a typical editor: a 600 x 300 frame with 36 film-strip style bitmap views
// and 24 text labels in two panels. Set VSTGUI_BENCH_SNAPSHOT to a file path to save the
// rendered frame as PNG.
#include "vstgui_lite/vstgui.h"
#include "vstgui_lite/lib/platform/cairo/framerenderer.h"
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace VSTGUI;

namespace {

// A label: filled background and centred text, like a parameter display.
class LabelView : public CView
{
public:
	LabelView (const CRect& size, std::string text) : CView (size), text (std::move (text)) {}
	// Shared by all labels of all scenes and never reset, so a reader has to take a difference, as
	// BM_FullRedraw does.
	static inline int64_t drawCount = 0;

	void draw (CDrawContext* context) override
	{
		++drawCount;
		context->setFillColor (CColor (40, 44, 52));
		context->drawRect (getViewSize (), kDrawFilled);
		context->setFont (kNormalFontSmall);
		context->setFontColor (kWhiteCColor);
		context->setDrawMode (kAntiAliasing);
		context->drawString (text.c_str (), getViewSize (), kCenterText);
		// Marks the label as drawn; left dirty, it could be painted again by a later idle.
		setDirty (false);
	}

private:
	std::string text;
};

// A knob face: a shaded disc with a pointer, 40 x 40.
std::string writeKnobPNG (const std::filesystem::path& folder)
{
	// The folder must already exist; EditorScene creates it before calling.
	const auto path = (folder / "knob.png").string ();
	cairo_surface_t* s = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 40, 40);
	cairo_t* cr = cairo_create (s);
	// The inner circle sits up and left of the disc's centre, which puts the highlight there.
	cairo_pattern_t* shade = cairo_pattern_create_radial (16, 14, 2, 20, 20, 19);
	cairo_pattern_add_color_stop_rgb (shade, 0, 0.85, 0.85, 0.9);
	cairo_pattern_add_color_stop_rgb (shade, 1, 0.25, 0.27, 0.32);
	cairo_arc (cr, 20, 20, 18, 0, 2 * M_PI);
	cairo_set_source (cr, shade);
	cairo_fill (cr);
	cairo_set_source_rgb (cr, 1, 0.6, 0.1);
	cairo_set_line_width (cr, 3);
	cairo_move_to (cr, 20, 20);
	// The y axis points down, so -2.2 radians aims up and left: the tip lands near (11.8, 8.7).
	cairo_line_to (cr, 20 + 14 * std::cos (-2.2), 20 + 14 * std::sin (-2.2));
	cairo_stroke (cr);
	cairo_pattern_destroy (shade);
	cairo_destroy (cr);
	cairo_surface_write_to_png (s, path.c_str ());
	cairo_surface_destroy (s);
	return path;
}

class EditorScene
{
public:
	explicit EditorScene (double zoom = 1.)
	{
		folder = std::filesystem::temp_directory_path () / "vstgui_lite_bench";
		std::filesystem::create_directories (folder);
		// owned takes over the creation reference, so the constructor's own hold on the bitmap
		// ends with it while the views keep theirs.
		auto knob = owned (new CBitmap (CResourceDescription (writeKnobPNG (folder))));

		// Only the frame's size is multiplied by zoom; the panels keep unscaled coordinates and
		// the transform set below shrinks them to match. At 0.65 the frame is 390 x 195.
		frame = new CFrame (CRect (0, 0, 600 * zoom, 300 * zoom), nullptr);
		frame->open (nullptr, PlatformType::kOffscreen);
		frame->setBackgroundColor (CColor (24, 26, 31));
		for (int panel = 0; panel < 2; ++panel)
		{
			// The panels span x from 10 to 295 and from 305 to 590.
			auto container = new CViewContainer (CRect (10 + panel * 295, 10, 295 + panel * 295, 290));
			container->setBackgroundColor (CColor (32, 35, 42));
			for (int i = 0; i < 18; ++i)
			{
				// Six columns by three rows: i = 13 is column 1, row 2, so x = 55 and y = 190.
				const CCoord x = 10 + (i % 6) * 45;
				const CCoord y = 10 + (i / 6) * 90;
				auto view = new CView (CRect (x, y, x + 40, y + 40));
				view->setBackground (knob);
				container->addView (view);
				// Leaves out every third label, which gives 12 for the 18 knobs of a panel.
				if (i % 3 != 2)
					container->addView (new LabelView (CRect (x - 2, y + 44, x + 42, y + 60),
					                                   "-12 dB"));
			}
			frame->addView (container);
		}
		frame->setTransform (CGraphicsTransform ().scale (zoom, zoom));
		// Draws the scene once, so that the snapshot has content and the first paint stays out of
		// the timed loops.
		frame->idle ();
		if (const char* snapshot = std::getenv ("VSTGUI_BENCH_SNAPSHOT"))
			cairo_surface_write_to_png (frame->getRenderer ()->getImage (), snapshot);
	}
	~EditorScene ()
	{
		frame->forget ();
		std::error_code ignored;
		// The error_code overload reports a failed removal instead of throwing, which in a
		// destructor would end the program.
		std::filesystem::remove_all (folder, ignored);
	}

	CFrame* frame;
	std::filesystem::path folder;
};

void BM_FullRedraw (benchmark::State& state)
{
	// Benchmark arguments are integers, so zoom comes as a percentage: 65 becomes 0.65.
	EditorScene scene (state.range (0) / 100.);
	// Taken after the scene's first paint, so only the timed passes count; 24 labels per pass is
	// the full number.
	const auto labelsBefore = LabelView::drawCount;
	for (auto _ : state)
	{
		scene.frame->invalid ();
		scene.frame->idle ();
	}
	// 2 panels plus 18 knobs and 12 labels in each: 62.
	state.counters["views"] = 2 + 2 * (18 + 12);
	// Proves every label was drawn on every pass.
	state.counters["labels/pass"] =
	    static_cast<double> (LabelView::drawCount - labelsBefore) / static_cast<double> (state.iterations ());
}
BENCHMARK (BM_FullRedraw)->Arg (100)->Arg (65)->Unit (benchmark::kMillisecond);

void BM_IdleNothingDirty (benchmark::State& state)
{
	EditorScene scene;
	for (auto _ : state)
		scene.frame->idle ();
}
BENCHMARK (BM_IdleNothingDirty)->Unit (benchmark::kMicrosecond);

void BM_RedrawOneKnob (benchmark::State& state)
{
	EditorScene scene;
	auto panel = scene.frame->getView (0)->asViewContainer ();
	// Views are indexed in the order they were added, so this is the knob at i = 0, not a label.
	CView* knob = panel->getView (0);
	for (auto _ : state)
	{
		// Invalidates a single view, so the pass measures a partial redraw, unlike the whole-frame
		// invalidation in BM_FullRedraw.
		knob->invalid ();
		scene.frame->idle ();
	}
}
BENCHMARK (BM_RedrawOneKnob)->Unit (benchmark::kMicrosecond);

} // namespace

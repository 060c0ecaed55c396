// What showing a frame in an X11 window costs next to drawing it offscreen: one knob-sized dirty
// region and the whole 600 x 300 frame, drawn only (offscreen), drawn and presented (window),
// and presented only (the copy from the image to the window). The window runs on a private
// Xvfb; every presenting iteration waits until the server has put the pixels in place.
#include "vstgui_lite/vstgui.h"
#include "vstgui_lite/lib/platform/cairo/framerenderer.h"
#include "vstgui_lite/lib/platform/x11/x11frame.h"
#include "x11testclient.h"
#include "xvfbserver.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

using namespace VSTGUI;

namespace {

const CRect kKnobRect (20, 20, 80, 80);

// A 600 x 300 frame with a knob, a slider, labels and a text edit, offscreen or in a window.
class Scene
{
public:
	explicit Scene (bool inWindow)
	{
		frame = new CFrame (CRect (0, 0, 600, 300), nullptr);
		frame->setBackgroundColor (CColor (30, 34, 40));
		knob = new CKnob (kKnobRect, nullptr, 1, nullptr, nullptr, CPoint (), CKnob::kCoronaDrawing);
		knob->setCoronaColor (CColor (255, 150, 20));
		frame->addView (knob);
		for (int i = 0; i < 12; ++i)
		{
			const CCoord y = 20 + (i % 6) * 44;
			const CCoord x = 120 + (i / 6) * 230;
			auto label = new CTextLabel (CRect (x, y, x + 200, y + 24), "-12.0 dB");
			label->setBackColor (CColor (50, 56, 66));
			frame->addView (label);
		}
		auto bar = new CHorizontalSlider (CRect (20, 120, 100, 140), nullptr, 2, 0, 1, nullptr, nullptr);
		bar->setDrawStyle (CSlider::kDrawBack | CSlider::kDrawValue | CSlider::kDrawFrame);
		bar->setValue (0.4f);
		frame->addView (bar);
		if (inWindow)
		{
			server = std::make_unique<testsupport::XvfbServer> ();
			server->exportDisplay ();
			client = std::make_unique<testsupport::X11TestClient> (server->display ());
			const auto parent = client->createTopLevel (0, 0, 600, 300);
			frame->open (reinterpret_cast<void*> (static_cast<uintptr_t> (parent)),
			             PlatformType::kX11EmbedWindowID);
			x11 = dynamic_cast<Platform::X11Frame*> (frame->getPlatformFrame ());
		}
		else
			frame->open (nullptr, PlatformType::kOffscreen);
		frame->idle ();
	}
	~Scene () { frame->forget (); }

	bool ok () const { return !server || x11 != nullptr; }
	void wait () const
	{
		if (x11)
			x11->sync ();
	}

	SharedPointer<ManualRunLoop> loop {makeOwned<ManualRunLoop> ()};
	RunLoop::ScopedBackend backend {loop};
	std::unique_ptr<testsupport::XvfbServer> server;
	std::unique_ptr<testsupport::X11TestClient> client;
	CFrame* frame {nullptr};
	CKnob* knob {nullptr};
	Platform::X11Frame* x11 {nullptr};
};

// Draws (and in a window presents) the knob's region or the whole frame.
void drawAndShow (benchmark::State& state, bool inWindow)
{
	Scene scene (inWindow);
	if (!scene.ok ())
	{
		state.SkipWithError ("no X11 window (Xvfb missing?)");
		return;
	}
	const bool whole = state.range (0) != 0;
	float value = 0.f;
	for (auto _ : state)
	{
		value = value > 0.9f ? 0.f : value + 0.01f;
		scene.knob->setValue (value);
		if (whole)
			scene.frame->invalid ();
		else
			scene.knob->invalid ();
		scene.frame->idle ();
		scene.wait ();
	}
	state.SetLabel (whole ? "600x300" : "knob 60x60");
}

void BM_OffscreenDraw (benchmark::State& state) { drawAndShow (state, false); }
BENCHMARK (BM_OffscreenDraw)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_WindowDrawAndPresent (benchmark::State& state) { drawAndShow (state, true); }
BENCHMARK (BM_WindowDrawAndPresent)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// Only the copy from the frame's image to the window, and the wait for the server.
void BM_WindowPresentOnly (benchmark::State& state)
{
	Scene scene (true);
	if (!scene.ok ())
	{
		state.SkipWithError ("no X11 window (Xvfb missing?)");
		return;
	}
	const bool whole = state.range (0) != 0;
	const std::vector<CRect> rects {whole ? CRect (0, 0, 600, 300) : kKnobRect};
	auto* image = scene.frame->getRenderer ()->getImage ();
	for (auto _ : state)
	{
		scene.x11->present (image, rects);
		scene.wait ();
	}
	state.SetLabel (whole ? "600x300" : "knob 60x60");
}
BENCHMARK (BM_WindowPresentOnly)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

} // namespace

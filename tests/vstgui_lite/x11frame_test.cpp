// A frame as a child window of an X11 parent under a private Xvfb: the window shows exactly the
// offscreen pixels, takes real pointer, wheel and keyboard input through XTEST, repaints after
// being covered, follows resizes, and survives its parent and the server going away.
#include "support/filmstrip.h"
#include "support/recordinglistener.h"
#include "support/recordingview.h"
#include "support/x11window.h"
#include "vstgui_lite/vstgui.h"
#include "vstgui_lite/lib/platform/cairo/framerenderer.h"
#include <xcb/xcb.h>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <thread>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 300;
// The knob (linear mode), the slider (free click) and the text edit of the scene, in frame pixels.
const CRect kKnobRect (20, 20, 120, 120);
const CRect kSliderRect (150, 20, 170, 120);
const CRect kTextRect (220, 20, 460, 46);

// Where the slider's handle centre is for a normalized value (handle 10 px high; thirds fall
// on whole pixels).
double sliderCentreOf (float normalized) { return kSliderRect.top + (1. - normalized) * 90. + 5.; }

// A 600 x 300 editor-like frame with library controls.
struct Scene
{
	explicit Scene (SliderBitmaps& bitmaps, IControlListener* listener = nullptr)
	{
		frame = new CFrame (CRect (0, 0, kWidth, kHeight), &editor);
		frame->setBackgroundColor (CColor (30, 34, 40));
		knob = new CKnob (kKnobRect, listener, 1, nullptr, nullptr, CPoint (), CKnob::kCoronaDrawing);
		knob->setCoronaColor (CColor (255, 150, 20));
		knob->setColorHandle (kWhiteCColor);
		knob->setValue (0.25f);
		frame->addView (knob);
		slider = new CVerticalSlider (kSliderRect, listener, 2, 0, 1, bitmaps.handle, bitmaps.track);
		slider->setSliderMode (CSlider::kFreeClickMode);
		slider->setValue (0.5f);
		frame->addView (slider);
		text = new CTextEdit (kTextRect, listener, 3, "edit me");
		text->setBackColor (CColor (50, 56, 66));
		text->setFontColor (kWhiteCColor);
		frame->addView (text);
		auto label = new CTextLabel (CRect (220, 60, 460, 84), "Tavelmoor");
		label->setBackColor (CColor (70, 40, 40));
		frame->addView (label);
		auto bar = new CHorizontalSlider (CRect (220, 100, 580, 120), nullptr, 4, 0, 1, nullptr, nullptr);
		bar->setDrawStyle (CSlider::kDrawBack | CSlider::kDrawValue | CSlider::kDrawFrame);
		bar->setBackColor (CColor (10, 10, 10));
		bar->setValueColor (CColor (60, 200, 90));
		bar->setValue (0.6f);
		frame->addView (bar);
	}

	KnobModeEditor editor {kLinearMode};
	CFrame* frame;
	CKnob* knob;
	CVerticalSlider* slider;
	CTextEdit* text;
};

// Pixels of the same scene drawn offscreen, in a frame of its own.
testsupport::WindowPixels offscreenPixels (int width = kWidth, int height = kHeight,
                                           const std::function<void (Scene&)>& change = {})
{
	SliderBitmaps bitmaps (100);
	Scene scene (bitmaps);
	FrameDriver driver (scene.frame);
	scene.frame->forget ();
	if (change)
		change (scene);
	scene.frame->setSize (width, height);
	driver.redrawAll ();
	return imagePixels (scene.frame);
}

class X11FrameTest : public X11WindowTest
{
protected:
	void SetUp () override
	{
		X11WindowTest::SetUp ();
		if (HasFatalFailure ())
			return;
		scene = std::make_unique<Scene> (*bitmaps, &listener);
		openFrame (scene->frame, 100, 150, parent);
		x11 = x11Of (scene->frame);
		ASSERT_NE (x11, nullptr);
		pump ();
	}
	void TearDown () override
	{
		if (scene)
			scene->frame->forget ();
		scene.reset ();
		bitmaps.reset ();
		X11WindowTest::TearDown ();
	}
	void pump () { X11WindowTest::pump ({scene->frame}); }
	// XTEST moves and presses at frame pixels (the window's top left is the frame's origin).
	void moveTo (double x, double y)
	{
		client->moveInWindow (x11->getWindow (), static_cast<int> (std::lround (x)),
		                      static_cast<int> (std::lround (y)));
		pump ();
	}
	void button (int number, bool press)
	{
		client->button (number, press);
		pump ();
	}

	std::unique_ptr<SliderBitmaps> bitmaps {std::make_unique<SliderBitmaps> (100)};
	RecordingListener listener;
	std::unique_ptr<Scene> scene;
	xcb_window_t parent {0};
	Platform::X11Frame* x11 {nullptr};
};

TEST_F (X11FrameTest, TheChildWindowShowsExactlyTheOffscreenPixels)
{
	EXPECT_EQ (scene->frame->getPlatformType (), PlatformType::kX11EmbedWindowID);
	EXPECT_EQ (client->children (parent), std::vector<xcb_window_t> {x11->getWindow ()});
	const auto shown = grab (scene->frame);
	artifact (shown, "x11frame_window.png");
	EXPECT_EQ (firstDifference (shown, offscreenPixels ()), "");
	// It registered its connection and its event timer with the run loop in force.
	EXPECT_EQ (loop->getEventHandlerCount (), 1u);
	EXPECT_EQ (loop->getTimerCount (), 1u);
	EXPECT_EQ (x11->getErrorCount (), 0u);
}

TEST_F (X11FrameTest, AClickAndADragTurnTheKnobAndMoveTheSliderAsHeadless)
{
	// Linear knob: 200 px up sweep the range. The drag leaves the window at its top and still
	// tracks: the press was grabbed.
	scene->knob->setValue (0.f);
	moveTo (70, 110);
	button (1, true);
	EXPECT_TRUE (scene->knob->isEditing ());
	moveTo (70, 10);
	EXPECT_NEAR (scene->knob->getValue (), 0.5f, 1e-6);
	moveTo (70, -40);
	EXPECT_NEAR (scene->knob->getValue (), 0.75f, 1e-6);
	button (1, false);
	EXPECT_FALSE (scene->knob->isEditing ());
	EXPECT_NEAR (scene->knob->getValue (), 0.75f, 1e-6);

	// Free-click slider: the handle's centre jumps to the press and follows the drag.
	moveTo (160, sliderCentreOf (2.f / 3.f));
	button (1, true);
	EXPECT_NEAR (scene->slider->getValue (), 2.f / 3.f, 1e-5);
	moveTo (160, sliderCentreOf (1.f / 3.f));
	EXPECT_NEAR (scene->slider->getValue (), 1.f / 3.f, 1e-5);
	button (1, false);
	EXPECT_FALSE (scene->slider->isEditing ());
	EXPECT_EQ (listener.count (Kind::BeginEdit), 2u);
	EXPECT_EQ (listener.count (Kind::EndEdit), 2u);

	const auto shown = grab (scene->frame);
	artifact (shown, "x11frame_after_drag.png");
	const float sliderValue = scene->slider->getValue ();
	EXPECT_EQ (firstDifference (shown, offscreenPixels (kWidth, kHeight, [=] (Scene& s) {
		          s.knob->setValue (0.75f);
		          s.slider->setValue (sliderValue);
	          })),
	          "");
}

TEST_F (X11FrameTest, TheWheelTurnsTheKnob)
{
	moveTo (70, 70);
	client->click (4);
	pump ();
	EXPECT_NEAR (scene->knob->getValue (), 0.35f, 1e-6);
	client->click (5);
	client->click (5);
	pump ();
	EXPECT_NEAR (scene->knob->getValue (), 0.15f, 1e-6);
}

// Records the wheel with its axis.
struct WheelView : RecordingView
{
	using RecordingView::RecordingView;
	bool onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState&) override
	{
		wheel.push_back ({axis, distance});
		return true;
	}
	std::vector<std::pair<CMouseWheelAxis, float>> wheel;
};

TEST_F (X11FrameTest, ButtonsModifiersDoubleClicksAndBothWheelAxesReachTheViews)
{
	auto view = new WheelView (CRect (480, 150, 580, 250), kRedCColor);
	scene->frame->addView (view);
	moveTo (500, 170);
	client->click (1);
	client->click (1);
	client->click (3);
	client->click (2);
	bool shiftNeedsShift = false;
	const auto shift = client->keycodeFor (0xffe1, shiftNeedsShift); // Shift_L
	client->key (shift, true);
	client->click (1);
	client->key (shift, false);
	for (int b : {4, 5, 6, 7})
		client->click (b);
	pump ();
	std::vector<CButtonState> downs;
	for (const auto& e : view->events)
		if (e.kind == RecordingView::Kind::Down)
			downs.push_back (e.buttons);
	ASSERT_EQ (downs.size (), 5u);
	EXPECT_EQ (downs[0], CButtonState (kLButton));
	EXPECT_EQ (downs[1], CButtonState (kLButton | kDoubleClick));
	EXPECT_EQ (downs[2], CButtonState (kRButton));
	EXPECT_EQ (downs[3], CButtonState (kMButton));
	EXPECT_EQ (downs[4], CButtonState (kLButton | kShift));
	// Press points are in the view's parent coordinates (here the frame's).
	EXPECT_EQ (view->last (RecordingView::Kind::Down)->where, CPoint (500, 170));
	using W = std::pair<CMouseWheelAxis, float>;
	EXPECT_EQ (view->wheel, (std::vector<W> {{kMouseWheelAxisY, 1.f}, {kMouseWheelAxisY, -1.f},
	                                         {kMouseWheelAxisX, -1.f}, {kMouseWheelAxisX, 1.f}}));
	// Hover: the pointer leaving the window leaves the view.
	moveTo (500, 400);
	EXPECT_EQ (view->events.back ().kind, RecordingView::Kind::Exited);
}

TEST_F (X11FrameTest, TypingIntoATextEditGivesTheTypedCharacters)
{
	moveTo (300, 33);
	client->click (1);
	pump ();
	ASSERT_TRUE (scene->text->isTyping ());
	ASSERT_TRUE (client->typeText ("Hi, X11! 42"));
	pump ();
	EXPECT_EQ (scene->text->getEditText ().getString (), "edit meHi, X11! 42");
	artifact (grab (scene->frame), "x11frame_typing.png");
	// The layout changes: a key now gives a-umlaut, and the window follows the new mapping.
	bool shifted = false;
	const xcb_keycode_t q = client->keycodeFor ('q', shifted);
	ASSERT_TRUE (client->remapKey (q, {0xe4, 0xc4})); // adiaeresis, Adiaeresis
	client->key (q, true);
	client->key (q, false);
	ASSERT_TRUE (client->typeText ("\n"));
	pump ();
	EXPECT_FALSE (scene->text->isTyping ());
	EXPECT_EQ (std::string (scene->text->getText ()), "edit meHi, X11! 42\xc3\xa4");
	EXPECT_EQ (listener.count (Kind::ValueChanged), 1u);
}

TEST_F (X11FrameTest, AnExposeAfterBeingCoveredRepaintsFromTheImage)
{
	const auto before = grab (scene->frame);
	const xcb_window_t cover = client->createTopLevel (150, 200, 300, 150, 0xff0000);
	client->sync ();
	EXPECT_NE (firstDifference (grab (scene->frame), before), "");
	client->destroyWindow (cover);
	// Only the expose is handled: nothing is dirty, nothing is drawn anew.
	const auto passes = scene->frame->getRenderer ()->getDrawPassCount ();
	client->sync ();
	x11->sync ();
	loop->advance (Platform::X11Frame::kEventTimerMs);
	EXPECT_EQ (scene->frame->getRenderer ()->getDrawPassCount (), passes);
	const auto after = grab (scene->frame);
	artifact (after, "x11frame_after_expose.png");
	EXPECT_EQ (firstDifference (after, before), "");
}

TEST_F (X11FrameTest, TheWindowFollowsTheFramesSize)
{
	ASSERT_TRUE (scene->frame->setSize (400, 200));
	pump ();
	int w = 0, h = 0;
	ASSERT_TRUE (client->size (x11->getWindow (), w, h));
	EXPECT_EQ (w, 400);
	EXPECT_EQ (h, 200);
	EXPECT_EQ (firstDifference (grab (scene->frame), offscreenPixels (400, 200)), "");
	// Grown, inside a parent the host made larger first.
	client->resizeWindow (parent, 640, 320);
	ASSERT_TRUE (scene->frame->setSize (640, 320));
	pump ();
	const auto shown = grab (scene->frame);
	artifact (shown, "x11frame_resized.png");
	EXPECT_EQ (firstDifference (shown, offscreenPixels (640, 320)), "");
}

TEST_F (X11FrameTest, TheParentDestroyedFirstDuringADragCancelsItAndTheFrameLivesOn)
{
	scene->knob->setValue (0.2f);
	moveTo (70, 100);
	button (1, true);
	moveTo (70, 60);
	EXPECT_NEAR (scene->knob->getValue (), 0.4f, 1e-6);
	client->destroyWindow (parent);
	pump ();
	EXPECT_FALSE (x11->isRunning ());
	// The drag was cancelled: back to the value at the press.
	EXPECT_FALSE (scene->knob->isEditing ());
	EXPECT_FLOAT_EQ (scene->knob->getValue (), 0.2f);
	EXPECT_EQ (loop->getEventHandlerCount (), 0u);
	EXPECT_EQ (loop->getTimerCount (), 0u);
	// The frame goes on drawing offscreen and taking calls.
	scene->knob->setValue (0.9f);
	EXPECT_TRUE (scene->frame->setSize (300, 200));
	scene->frame->idle ();
	FrameDriver (scene->frame).click (70, 70);
}

TEST_F (X11FrameTest, TheParentHiddenDuringADragCancelsIt)
{
	scene->knob->setValue (0.2f);
	moveTo (70, 100);
	button (1, true);
	moveTo (70, 60);
	ASSERT_TRUE (scene->knob->isEditing ());
	xcb_unmap_window (client->xcb (), parent);
	pump ();
	EXPECT_FALSE (scene->knob->isEditing ());
	EXPECT_FLOAT_EQ (scene->knob->getValue (), 0.2f);
	button (1, false);
	xcb_map_window (client->xcb (), parent);
	pump ();
	EXPECT_TRUE (x11->isRunning ());
}

TEST_F (X11FrameTest, TheServerGoingAwayStopsTheWindowAndTheFrameLivesOn)
{
	moveTo (70, 100);
	button (1, true);
	ASSERT_TRUE (scene->knob->isEditing ());
	client.reset ();
	server.reset ();
	// The descriptor reports the closed connection.
	EXPECT_EQ (loop->dispatchEvents (2000), 1u);
	EXPECT_FALSE (x11->isRunning ());
	EXPECT_FALSE (scene->knob->isEditing ());
	EXPECT_EQ (loop->getEventHandlerCount (), 0u);
	scene->knob->setValue (0.7f);
	scene->frame->setSize (200, 100);
	scene->frame->idle ();
	EXPECT_FALSE (x11->sync ());
}

TEST_F (X11FrameTest, InputArrivesThroughTheConnectionsDescriptor)
{
	scene->knob->setValue (0.5f);
	moveTo (70, 70);
	client->click (4);
	// No timer tick: the run loop sees the descriptor readable and the window reads its events.
	for (int i = 0; i < 20 && scene->knob->getValue () < 0.55f; ++i)
		loop->dispatchEvents (100);
	EXPECT_NEAR (scene->knob->getValue (), 0.6f, 1e-6);
}

TEST_F (X11FrameTest, TwoFramesInTwoParentsWorkIndependently)
{
	SliderBitmaps otherBitmaps (100);
	RecordingListener otherListener;
	Scene other (otherBitmaps, &otherListener);
	other.frame->setBackgroundColor (CColor (80, 20, 20));
	xcb_window_t otherParent = 0;
	openFrame (other.frame, 100, 150 + kHeight + 10, otherParent);
	ASSERT_NE (x11Of (other.frame), nullptr);
	EXPECT_EQ (loop->getEventHandlerCount (), 2u);
	X11WindowTest::pump ({scene->frame, other.frame});

	other.knob->setValue (0.f);
	client->moveInWindow (x11Of (other.frame)->getWindow (), 70, 110);
	client->button (1, true);
	client->moveInWindow (x11Of (other.frame)->getWindow (), 70, 10);
	client->button (1, false);
	X11WindowTest::pump ({scene->frame, other.frame});
	EXPECT_NEAR (other.knob->getValue (), 0.5f, 1e-6);
	EXPECT_FLOAT_EQ (scene->knob->getValue (), 0.25f);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 0u);
	EXPECT_EQ (firstDifference (grab (other.frame), imagePixels (other.frame)), "");
	EXPECT_EQ (firstDifference (grab (scene->frame), imagePixels (scene->frame)), "");
	artifact (client->grab (client->root ()), "x11frame_two_frames.png");

	// Closing one leaves the other running.
	other.frame->forget ();
	EXPECT_EQ (loop->getEventHandlerCount (), 1u);
	moveTo (70, 70);
	client->click (4);
	pump ();
	EXPECT_NEAR (scene->knob->getValue (), 0.35f, 1e-6);
}

//------------------------------------------------------------------------
// Parents that cannot be used: the frame opens offscreen and registers nothing.
class X11FallbackTest : public X11WindowTest
{
protected:
	void expectOffscreen (void* parent)
	{
		auto frame = owned (new CFrame (CRect (0, 0, 50, 40), nullptr));
		EXPECT_TRUE (frame->open (parent, PlatformType::kX11EmbedWindowID));
		EXPECT_EQ (frame->getPlatformType (), PlatformType::kOffscreen);
		EXPECT_EQ (loop->getEventHandlerCount (), 0u);
		frame->setBackgroundColor (kGreenCColor);
		frame->idle ();
		EXPECT_EQ (imagePixels (frame).at (10, 10), 0xff00ff00u);
	}
};

TEST_F (X11FallbackTest, NoDisplayOrABadWindowFallBackToOffscreen)
{
	const xcb_window_t good = client->createTopLevel (0, 0, 50, 40);
	auto asParent = [] (uintptr_t id) { return reinterpret_cast<void*> (id); };
	expectOffscreen (nullptr);
	expectOffscreen (asParent (0x1fffff0)); // no such window
	expectOffscreen (asParent (uintptr_t {1} << 40)); // not an X11 ID at all
	setenv ("DISPLAY", ":65000", 1); // no server there
	expectOffscreen (asParent (good));
	unsetenv ("DISPLAY");
	expectOffscreen (asParent (good));
	EXPECT_TRUE (client->children (good).empty ());
}

// Without a run loop the window still opens, registers nothing and shows the first picture the
// frame draws, even when the frame draws it before the server has shown the window.
TEST_F (X11WindowTest, WithoutARunLoopTheWindowShowsTheFirstPicture)
{
	RunLoop::ScopedBackend none (nullptr);
	const xcb_window_t parent = client->createTopLevel (0, 0, 60, 40, 0x204080);
	auto frame = owned (new CFrame (CRect (0, 0, 60, 40), nullptr));
	frame->setBackgroundColor (kGreenCColor);
	ASSERT_TRUE (frame->open (reinterpret_cast<void*> (static_cast<uintptr_t> (parent)),
	                          PlatformType::kX11EmbedWindowID));
	EXPECT_EQ (frame->getPlatformType (), PlatformType::kX11EmbedWindowID);
	EXPECT_EQ (loop->getTimerCount (), 0u);
	EXPECT_EQ (loop->getEventHandlerCount (), 0u);
	auto* x11 = x11Of (frame);
	ASSERT_NE (x11, nullptr);
	frame->idle ();
	const auto shown = grab (frame);
	ASSERT_EQ (shown.width, 60);
	EXPECT_EQ (shown.at (0, 0), 0xff00ff00u);
	EXPECT_EQ (shown.at (59, 39), 0xff00ff00u);
	EXPECT_EQ (client->children (parent).size (), 1u);
	frame = nullptr;
	client->sync ();
	EXPECT_TRUE (client->children (parent).empty ());
}

// A parent the host shows a moment after the frame drew: the first picture waits for it.
TEST_F (X11WindowTest, WithoutARunLoopTheFirstPictureWaitsForAParentShownLater)
{
	RunLoop::ScopedBackend none (nullptr);
	const xcb_window_t parent = client->createTopLevel (0, 0, 60, 40, 0x204080);
	xcb_unmap_window (client->xcb (), parent);
	client->sync ();
	auto frame = owned (new CFrame (CRect (0, 0, 60, 40), nullptr));
	frame->setBackgroundColor (kGreenCColor);
	ASSERT_TRUE (frame->open (reinterpret_cast<void*> (static_cast<uintptr_t> (parent)),
	                          PlatformType::kX11EmbedWindowID));
	// The host's own connection, mapping from another thread while the frame draws.
	std::thread host ([&] {
		std::this_thread::sleep_for (std::chrono::milliseconds (30));
		xcb_connection_t* connection = xcb_connect (server->display ().c_str (), nullptr);
		// Checked, so the server has mapped it before this connection goes.
		std::free (xcb_request_check (connection, xcb_map_window_checked (connection, parent)));
		xcb_disconnect (connection);
	});
	frame->idle ();
	host.join ();
	const auto shown = grab (frame);
	ASSERT_EQ (shown.width, 60);
	EXPECT_EQ (shown.at (30, 20), 0xff00ff00u);
}

} // namespace

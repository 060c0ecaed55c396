/*
 * Drives a momentary button through a simulated frame and checks what it draws and what it
 * reports. A press opens an edit and reports the maximum; the release reports the minimum and
 * closes the edit, whether it comes from the mouse, a key, a cancel, a lost focus or removal from
 * the frame. Input goes in through the driver, idle() lets the picture catch up, and one pixel
 * then tells which bitmap frame is showing. The listener keeps the events in order, so a missing
 * or doubled report fails the test.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/ckickbutton.h"
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

constexpr CColor kUpColor {220, 40, 40};
constexpr CColor kDownColor {40, 220, 40};
constexpr CColor kSpareColor {40, 40, 220};

// A 20 x 20 kick button at (10, 10) from a strip of three 20-pixel frames: red (released),
// green (pressed), blue.
class KickButton : public FrameTest
{
protected:
	void SetUp () override
	{
		writePNG (folder.file ("strip.png"), 20, 60, [] (int, int y) {
			return y < 20 ? kUpColor : y < 40 ? kDownColor : kSpareColor;
		});
		strip = makeOwned<CBitmap> (CResourceDescription (folder.file ("strip.png")));
		driver = std::make_unique<FrameDriver> (50, 40);
		// The frame takes over the button's reference in addView, so the fixture keeps a plain
		// pointer and does not release it.
		button = new CKickButton (CRect (10, 10, 30, 30), &listener, 4, strip);
		driver->frame ()->addView (button);
		driver->idle ();
	}
	void TearDown () override
	{
		// Members outlive TearDown, so the bitmap has to be let go by hand to be gone before the
		// base class finishes.
		strip = nullptr;
		FrameTest::TearDown ();
	}
	// The middle of the button, which covers 10 to 30 both ways; each strip frame is one flat
	// colour, so a single pixel identifies it.
	CColor shown () const { return driver->pixel (20, 20); }

	TempFolder folder;
	SharedPointer<CBitmap> strip;
	CKickButton* button {nullptr};
};

TEST_F (KickButton, AClickReportsTheMaximumAndThenTheMinimumInOneEdit)
{
	// A maximum other than 1 shows that the press reports the control's own maximum and not a
	// fixed 1.
	button->setMax (5.f);
	EXPECT_EQ (driver->mouseDown (20, 20), kMouseEventHandled);
	driver->idle ();
	EXPECT_EQ (shown (), kDownColor);
	driver->mouseUp (20, 20);
	driver->idle ();
	EXPECT_EQ (shown (), kUpColor);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged,
	                                                  Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {5.f, 0.f}));
}

TEST_F (KickButton, WhileHeldThePressedFrameShowsOnlyOverTheButtonWithoutReports)
{
	driver->mouseDown (20, 20);
	listener.clear ();
	// x = 45 lies beyond the right edge at 30, yet the press goes on: the picture changes while
	// the value reports stay silent.
	driver->mouseMove (45, 20);
	driver->idle ();
	EXPECT_EQ (shown (), kUpColor);
	// The corner point itself still counts as over the button.
	driver->mouseMove (30, 30);
	driver->idle ();
	EXPECT_EQ (shown (), kDownColor);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (KickButton, TheOffsetAndTheFrameHeightChooseTheBitmapRows)
{
	// The offset is added to the row of the chosen frame: released starts at row 20 (green), and
	// pressed at 20 + 20 = 40 (blue).
	button->setOffset (CPoint (0, 20));
	driver->idle ();
	EXPECT_EQ (shown (), kDownColor);
	button->setValue (1.f);
	driver->idle ();
	EXPECT_EQ (shown (), kSpareColor);
	// Two frames, released and pressed, although the strip holds three.
	EXPECT_EQ (button->getNumSubPixmaps (), 2);
	EXPECT_EQ (button->getHeightOfOneImage (), 20.);
}

TEST_F (KickButton, ACancelledPressReportsTheReleaseAndEndsTheEdit)
{
	driver->mouseDown (20, 20);
	// The pointer is off the button when the cancel arrives; the release must be reported all the
	// same.
	driver->mouseMove (45, 20);
	driver->cancel ();
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
	EXPECT_EQ (listener.count (Kind::EndEdit), 1u);
}

TEST_F (KickButton, OnlyTheLeftButtonPresses)
{
	CPoint where (20, 20);
	// Called on the button directly, so the result is its own answer and not the frame's.
	EXPECT_EQ (button->onMouseDown (where, CButtonState (kRButton)), kMouseEventNotHandled);
	EXPECT_EQ (button->onMouseDown (where, CButtonState (kMButton)), kMouseEventNotHandled);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (KickButton, ReturnPressesAndReleasesItWhenFocused)
{
	driver->frame ()->setFocusView (button);
	EXPECT_TRUE (driver->keyDown (FrameDriver::virtualKey (VKEY_RETURN)));
	EXPECT_TRUE (button->isEditing ());
	// The key's repeats change nothing, and the mouse cannot take the button over.
	EXPECT_TRUE (driver->keyDown (FrameDriver::virtualKey (VKEY_RETURN)));
	EXPECT_EQ (driver->mouseDown (20, 20), kMouseEventNotHandled);
	EXPECT_TRUE (driver->keyUp (FrameDriver::virtualKey (VKEY_RETURN)));
	EXPECT_FALSE (button->isEditing ());
	// One press and one release, although the key came down twice and the mouse tried in between.
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
	// With a modifier the key is not the button's.
	EXPECT_FALSE (driver->keyDown (FrameDriver::virtualKey (VKEY_RETURN, MODIFIER_SHIFT)));
}

TEST_F (KickButton, LosingTheFocusWhileAKeyHoldsItReleasesIt)
{
	driver->frame ()->setFocusView (button);
	driver->keyDown (FrameDriver::virtualKey (VKEY_SPACE));
	// No key-up follows, so the loss of focus has to do the release itself, or the edit would stay
	// open.
	driver->frame ()->setFocusView (nullptr);
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
}

TEST_F (KickButton, LeavingTheFrameWhileAKeyHoldsItReleasesIt)
{
	driver->frame ()->setFocusView (button);
	driver->keyDown (FrameDriver::virtualKey (VKEY_ENTER));
	driver->frame ()->removeView (button);
	// From here the listener alone is asked: removeView gives up the frame's reference, so the
	// button pointer may no longer be valid.
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
	EXPECT_EQ (listener.count (Kind::EndEdit), 1u);
}

TEST_F (KickButton, CopiesKeepBitmapOffsetAndFrames)
{
	button->setOffset (CPoint (0, 20));
	// newCopy hands over a new reference, which owned() adopts without adding another; the cast
	// also shows that the copy has the button's own type.
	auto copy = owned (dynamic_cast<CKickButton*> (button->newCopy ()));
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getOffset (), CPoint (0, 20));
	EXPECT_EQ (copy->getBackground (), strip.get ());
	EXPECT_EQ (copy->getHeightOfOneImage (), 20.);
}

} // namespace

/*
 * Sends mouse and key events to a CKickButtonEx in a test frame and compares its value, its
 * reports and its drawn frame. The fixture builds the button, the driver delivers the events, and
 * the listener records the edits and values that come back. Value and report are separate: a press
 * sets 1 and a release or cancel the minimum in every mode tried, while the mode only selects
 * which change is reported. Pixel checks need an idle call after the event so that the frame is
 * redrawn.
 */
#include "kickbuttonex.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/frametest.h"
#include "vstgui_lite/support/recordinglistener.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

constexpr CColor kReleasedColor {200, 30, 30};
constexpr CColor kPressedColor {30, 200, 30};

// A kick button at (10, 10)-(40, 30) in a 60 x 40 frame, drawn from a two-frame strip whose
// released frame is red and pressed frame green.
class KickButtonEx : public FrameTest
{
protected:
	void SetUp () override
	{
		// Each frame is 30 x 20, the size of the button: rows 0 to 19 are the released frame, rows
		// 20 to 39 the pressed one. The file has to exist before the bitmap below loads it.
		writePNG (folder.file ("kick.png"), 30, 40,
		          [] (int, int y) { return y < 20 ? kReleasedColor : kPressedColor; });
		auto bitmap = makeOwned<CBitmap> (CResourceDescription (folder.file ("kick.png")));
		driver = std::make_unique<FrameDriver> (60, 40);
		button = new CKickButtonEx (CRect (10, 10, 40, 30), &listener, 7, bitmap, CPoint (0, 0));
		// The frame takes over the button's reference here, so the fixture keeps a plain pointer
		// and doesn't release it.
		driver->frame ()->addView (button);
		driver->idle ();
	}
	// The centre of the button. It shows the last drawn frame, so call idle first after a change.
	CColor buttonPixel () const { return driver->pixel (25, 20); }

	TempFolder folder;
	CKickButtonEx* button {nullptr};
};

struct ModeCase
{
	uint32 mode;
	// The expected reports in order; empty for a mode that reports neither press nor release.
	std::vector<float> reported;
};

class KickButtonExModes : public KickButtonEx, public ::testing::WithParamInterface<ModeCase>
{
};

// Modes 3 and 0xFFFFFFFF report no value, yet the button still goes to 1 and back and opens and
// closes one edit.
TEST_P (KickButtonExModes, AClickReportsAsTheMouseModeSaysInOneEdit)
{
	button->setMouseMode (GetParam ().mode);
	EXPECT_EQ (driver->mouseDown (20, 20), kMouseEventHandled);
	EXPECT_EQ (button->getValue (), 1.f);
	EXPECT_TRUE (button->isEditing ());
	EXPECT_EQ (driver->mouseUp (20, 20), kMouseEventHandled);
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (listener.reportedValues (), GetParam ().reported);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 1u);
	EXPECT_EQ (listener.count (Kind::EndEdit), 1u);
	// Every report lies inside the bracket.
	for (const auto& e : listener.events)
		EXPECT_TRUE (e.kind != Kind::ValueChanged || e.editing);
}

INSTANTIATE_TEST_SUITE_P (CKickButtonEx, KickButtonExModes,
                          ::testing::Values (ModeCase {kMouseModeDownUp, {1.f, 0.f}},
                                             ModeCase {kMouseModeUp, {0.f}},
                                             ModeCase {kMouseModeDown, {1.f}},
                                             ModeCase {3, {}}, ModeCase {0xFFFFFFFF, {}}));

TEST_F (KickButtonEx, StartsInDownUpMode)
{
	EXPECT_EQ (button->getMouseMode (), kMouseModeDownUp);
}

// (55, 35) lies outside the button, so the value is back at 0 before the release. The release
// reports it all the same, though nothing changes then.
TEST_F (KickButtonEx, DownUpReportsTheReleaseAlsoWhenThePointerLeftTheButton)
{
	driver->mouseDown (20, 20);
	driver->mouseMove (55, 35);
	EXPECT_EQ (button->getValue (), 0.f);
	driver->mouseUp (55, 35);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
}

// Released means the minimum, not a fixed 0: with a minimum of 0.25 the click ends at 0.25 and
// reports that.
TEST_F (KickButtonEx, TheReleaseReportsTheControlsMinimum)
{
	button->setMin (0.25f);
	button->setMouseMode (kMouseModeUp);
	driver->click (20, 20);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {0.25f}));
	EXPECT_EQ (button->getValue (), 0.25f);
}

TEST_F (KickButtonEx, MovingOffAndBackOnChangesTheDrawnFrameButReportsNothing)
{
	button->setMouseMode (kMouseModeUp);
	EXPECT_EQ (buttonPixel (), kReleasedColor);
	driver->mouseDown (20, 20);
	driver->idle ();
	EXPECT_EQ (buttonPixel (), kPressedColor);
	driver->mouseMove (50, 20);
	driver->idle ();
	EXPECT_EQ (buttonPixel (), kReleasedColor);
	// The right and bottom edges still count as the button.
	driver->mouseMove (40, 30);
	driver->idle ();
	EXPECT_EQ (buttonPixel (), kPressedColor);
	EXPECT_TRUE (listener.reportedValues ().empty ());
	driver->mouseUp (40, 30);
	driver->idle ();
	EXPECT_EQ (buttonPixel (), kReleasedColor);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {0.f}));
	driver->writePNG (artifactPath ("kickbuttonex_released.png"));
}

TEST_F (KickButtonEx, ARightButtonPressIsRefusedAndStartsNothing)
{
	CPoint where (20, 20);
	EXPECT_EQ (button->onMouseDown (where, CButtonState (kRButton)), kMouseEventNotHandled);
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (button->getValue (), 0.f);

	// Through the frame the listener is only offered the modifier click.
	driver->mouseDown (20, 20, kRButton);
	driver->mouseUp (20, 20, kRButton);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::ModifierClicked}));
}

// The mode is read anew at each event. A mode kept from the press would leave out the 0, since
// kMouseModeDown reports no release.
TEST_F (KickButtonEx, TheModeInForceAtPressAndReleaseDecides)
{
	button->setMouseMode (kMouseModeDown);
	driver->mouseDown (20, 20);
	button->setMouseMode (kMouseModeUp);
	driver->mouseUp (20, 20);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
}

struct CancelCase
{
	uint32 mode;
	// Differs from ModeCase for kMouseModeDown, which reports no ordinary release but does report
	// the cancel.
	std::vector<float> reported;
};

class KickButtonExCancel : public KickButtonEx, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P (KickButtonExCancel, ACancelledPressReportsTheMinimumAndEndsTheEdit)
{
	button->setMouseMode (GetParam ().mode);
	driver->mouseDown (20, 20);
	EXPECT_EQ (driver->cancel (), kMouseEventHandled);
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (listener.reportedValues (), GetParam ().reported);
	EXPECT_EQ (listener.count (Kind::EndEdit), 1u);
	// The release after the cancel reaches nobody.
	EXPECT_EQ (driver->mouseUp (20, 20), kMouseEventNotHandled);
	EXPECT_EQ (listener.reportedValues (), GetParam ().reported);
}

INSTANTIATE_TEST_SUITE_P (CKickButtonEx, KickButtonExCancel,
                          ::testing::Values (CancelCase {kMouseModeDownUp, {1.f, 0.f}},
                                             CancelCase {kMouseModeUp, {0.f}},
                                             CancelCase {kMouseModeDown, {1.f, 0.f}}));

// The closing 0 tells the cancel from a plain release, which kMouseModeDown would not report.
TEST_F (KickButtonEx, EscapeDuringThePressCancelsIt)
{
	button->setMouseMode (kMouseModeDown);
	driver->mouseDown (20, 20);
	EXPECT_TRUE (driver->keyDown (FrameDriver::virtualKey (VKEY_ESCAPE)));
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
}

TEST_F (KickButtonEx, CopiesKeepTheMouseMode)
{
	button->setMouseMode (kMouseModeDown);
	// newCopy hands over a reference, which owned takes without adding another.
	auto copy = owned (dynamic_cast<CKickButtonEx*> (button->newCopy ()));
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getMouseMode (), kMouseModeDown);
	EXPECT_EQ (copy->getTag (), 7);
}

} // namespace

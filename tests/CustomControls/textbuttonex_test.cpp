/*
 * Drives a text button in a small frame with simulated mouse input and checks its value, the edits
 * and reports its listener receives, and the pixels it draws. SetUp builds the frame, then the
 * button, and runs one idle pass; the virtual style () decides whether a test gets a kick or an
 * on/off button. Mouse tests send a press, moves and a release or cancel through the driver and
 * compare the listener's log, which grows over a test until it is cleared. Drawing tests set
 * colours first, then redraw and probe single pixels, so a probe is meaningful only after a
 * redraw.
 */
#include "textbuttonex.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cgradient.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/frametest.h"
#include "vstgui_lite/support/recordinglistener.h"
#include "vstgui_lite/support/testimages.h"
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// A text button at (10, 10)-(70, 40) in an 80 x 50 frame.
class TextButtonExTest : public FrameTest
{
protected:
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (80, 50);
		driver->frame ()->setBackgroundColor (kFrameColor);
		// The frame takes over this reference in addView, so the raw pointer is valid only while
		// the driver's frame lives and must not be released by a test.
		button = new TextButtonEx (CRect (10, 10, 70, 40), &listener, 3, "", style ());
		driver->frame ()->addView (button);
		driver->idle ();
	}
	// SetUp runs after construction, so the call there reaches a derived fixture's override.
	virtual CTextButton::Style style () const { return CTextButton::kKickStyle; }

	// Differs from the colours the drawing tests give the button, so finding it inside the button
	// means nothing was painted there.
	static constexpr CColor kFrameColor {60, 60, 60};
	TextButtonEx* button {nullptr};
};

class OnOffTextButtonEx : public TextButtonExTest
{
protected:
	CTextButton::Style style () const override { return CTextButton::kOnOffStyle; }
};

//------------------------------------------------------------------------
TEST_F (TextButtonExTest, StartsInDownUpModeWithEntryStateZero)
{
	EXPECT_EQ (button->getMouseMode (), kMouseModeDownUp);
	EXPECT_EQ (button->getEntryState (), 0.f);
	EXPECT_EQ (button->getStyle (), CTextButton::kKickStyle);
}

struct ModeCase
{
	uint32 mode;
	// Values in the order they are reported: the press first, then the release.
	std::vector<float> reported;
};

class KickTextButtonModes : public TextButtonExTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P (KickTextButtonModes, AClickReportsAsTheMouseModeSays)
{
	button->setMouseMode (GetParam ().mode);
	EXPECT_EQ (driver->mouseDown (40, 25), kMouseEventHandled);
	// The value follows the press in every listed mode; the mode decides only what is reported.
	EXPECT_EQ (button->getValue (), 1.f);
	EXPECT_EQ (driver->mouseUp (40, 25), kMouseEventHandled);
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (listener.reportedValues (), GetParam ().reported);
	EXPECT_EQ (listener.count (Kind::BeginEdit), 1u);
	EXPECT_EQ (listener.count (Kind::EndEdit), 1u);
}

// Mode 3 matches none of the three named modes: the click still opens and closes one edit and
// moves the value, but no value is reported.
INSTANTIATE_TEST_SUITE_P (TextButtonEx, KickTextButtonModes,
                          ::testing::Values (ModeCase {kMouseModeDownUp, {1.f, 0.f}},
                                             ModeCase {kMouseModeUp, {0.f}},
                                             ModeCase {kMouseModeDown, {1.f}},
                                             ModeCase {3, {}}));

TEST_F (TextButtonExTest, AKickButtonShowsPressedForTheWholePressAndReportsTheReleaseOutside)
{
	driver->mouseDown (40, 25);
	// (75, 45) lies beyond the right and bottom edges at 70 and 40. A kick button stays at 1
	// there, whereas an on/off button falls back to its old value.
	driver->mouseMove (75, 45);
	EXPECT_EQ (button->getValue (), 1.f);
	driver->mouseMove (40, 25);
	EXPECT_EQ (button->getValue (), 1.f);
	driver->mouseMove (0, 0);
	// The release at (0, 0) is far outside, yet it must report 0, or the listener would be left
	// with the pressed value.
	driver->mouseUp (0, 0);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
	EXPECT_EQ (button->getValue (), 0.f);
}

TEST_F (TextButtonExTest, ARightButtonPressIsRefusedAndStartsNothing)
{
	CPoint where (40, 25);
	// The handler is called directly to pass a right-button state. Refusal has to come before the
	// edit opens, hence the empty event log.
	EXPECT_EQ (button->onMouseDown (where, CButtonState (kRButton)), kMouseEventNotHandled);
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (button->getValue (), 0.f);
}

TEST_F (TextButtonExTest, MovesAndReleasesOutsideAPressAreNotHandled)
{
	CPoint where (40, 25);
	// No press came before, so neither a move nor a left-button release may be taken or leave an
	// event.
	EXPECT_EQ (button->onMouseMoved (where, CButtonState ()), kMouseEventNotHandled);
	EXPECT_EQ (button->onMouseUp (where, CButtonState (kLButton)), kMouseEventNotHandled);
	EXPECT_TRUE (listener.events.empty ());
}

//------------------------------------------------------------------------
class OnOffModes : public OnOffTextButtonEx, public ::testing::WithParamInterface<uint32>
{
};

TEST_P (OnOffModes, AClickReleasedOverTheButtonTogglesAndReportsOnceInEveryMode)
{
	button->setMouseMode (GetParam ());
	driver->mouseDown (40, 25);
	// The toggled state shows while the pointer is over the button; nothing is reported yet.
	EXPECT_EQ (button->getValue (), 1.f);
	EXPECT_TRUE (listener.reportedValues ().empty ());
	driver->mouseUp (40, 25);
	EXPECT_EQ (button->getValue (), 1.f);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f}));

	// The listener is not cleared between the clicks, so the second one appends its 0 to the
	// earlier 1 and its edit brings both counts to two.
	driver->click (40, 25);
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
	EXPECT_EQ (listener.count (Kind::BeginEdit), 2u);
	EXPECT_EQ (listener.count (Kind::EndEdit), 2u);
}

// An on/off button reports once, on release, whatever the mode; 7 is expected to behave like the
// named modes.
INSTANTIATE_TEST_SUITE_P (TextButtonEx, OnOffModes,
                          ::testing::Values (kMouseModeDownUp, kMouseModeUp, kMouseModeDown, 7u));

TEST_F (OnOffTextButtonEx, APressReleasedOutsideReportsNothingAndKeepsTheOldValue)
{
	driver->mouseDown (40, 25);
	// Leaving the button takes the toggled 1 back to 0, so the release outside finds nothing to
	// report and only closes the edit.
	driver->mouseMove (75, 45);
	EXPECT_EQ (button->getValue (), 0.f);
	driver->mouseUp (75, 45);
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::EndEdit}));
}

TEST_F (OnOffTextButtonEx, LeavingAndComingBackBeforeTheReleaseStillToggles)
{
	// Starting from 1 makes the sequence 0 on the press, 1 outside, 0 again on the return. Setting
	// the value here leaves no report, as the single reported 0 below shows.
	button->setValue (1.f);
	driver->mouseDown (40, 25);
	EXPECT_EQ (button->getValue (), 0.f);
	driver->mouseMove (5, 5);
	EXPECT_EQ (button->getValue (), 1.f);
	// The edges belong to the button.
	driver->mouseMove (70, 40);
	EXPECT_EQ (button->getValue (), 0.f);
	driver->mouseUp (70, 40);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {0.f}));
	EXPECT_EQ (button->getEntryState (), 0.f);
}

//------------------------------------------------------------------------
// The cancelled press: the edit ends, nothing is reported, and the button is left as if it
// had not been pressed.
TEST_F (TextButtonExTest, ACancelledKickPressReturnsToTheMinimumWithoutReport)
{
	// In this mode the press itself is not reported, so the log must hold just the start and end
	// of the edit.
	button->setMouseMode (kMouseModeUp);
	driver->mouseDown (40, 25);
	EXPECT_EQ (driver->cancel (), kMouseEventHandled);
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_FALSE (button->isEditing ());
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::EndEdit}));
	// The cancel has already finished the press, so the late release finds none to complete.
	EXPECT_EQ (driver->mouseUp (40, 25), kMouseEventNotHandled);
}

TEST_F (TextButtonExTest, ACancelledKickPressInDownUpModeReportsOnlyThePress)
{
	// The default down-up mode reports 1 at once. The cancel then lowers the value to 0 without a
	// second report.
	driver->mouseDown (40, 25);
	driver->cancel ();
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f}));
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_FALSE (button->isEditing ());
}

TEST_F (OnOffTextButtonEx, ACancelledPressKeepsTheValueItStartedFrom)
{
	for (const float start : {0.f, 1.f})
	{
		// Without this the second round would also see the events of the first and the exact
		// comparison of kinds would fail.
		listener.clear ();
		button->setValue (start);
		driver->mouseDown (40, 25);
		// The press must first show the toggled state, 1 from 0 or 0 from 1; otherwise the check
		// after the cancel would pass without anything having been restored.
		EXPECT_NE (button->getValue (), start);
		driver->cancel ();
		EXPECT_EQ (button->getValue (), start);
		EXPECT_FALSE (button->isEditing ());
		EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::EndEdit}));
	}
}

//------------------------------------------------------------------------
// Drawing, probed on pixels: solid gradients tell the fill, a wide frame the outline.
class TextButtonExDrawing : public TextButtonExTest
{
protected:
	void SetUp () override
	{
		TextButtonExTest::SetUp ();
		// Equal start and end colours make the fill uniform, so the tests can compare a pixel
		// exactly. owned hands the new gradient's reference to a smart pointer, which releases it
		// after the call.
		button->setGradient (owned (CGradient::create (0., 1., kBlueCColor, kBlueCColor)));
		button->setGradientHighlighted (owned (CGradient::create (0., 1., kYellowCColor, kYellowCColor)));
		// Two pixels are wide enough for the outline to cover column 11, the one outline ()
		// probes.
		button->setFrameWidth (2.);
		button->setFrameColor (kRedCColor);
		button->setFrameColorHighlighted (kGreenCColor);
		button->setRoundRadius (0.);
	}
	CColor fill () { return driver->pixel (40, 25); }
	CColor outline () { return driver->pixel (11, 25); }
	void show (float value)
	{
		button->setValue (value);
		// Repaints at once, so the probes see the new value and any colours or icons set before
		// the call.
		driver->redrawAll ();
	}
};

TEST_F (TextButtonExDrawing, HighlightedOnlyAboveOneHalf)
{
	// Exactly one half still counts as normal; 0.5001 is just enough to switch both the fill and
	// the outline.
	show (0.5f);
	EXPECT_EQ (fill (), kBlueCColor);
	EXPECT_EQ (outline (), kRedCColor);
	show (0.5001f);
	EXPECT_EQ (fill (), kYellowCColor);
	EXPECT_EQ (outline (), kGreenCColor);
	driver->writePNG (artifactPath ("textbuttonex_highlighted.png"));
}

TEST_F (TextButtonExDrawing, WithOnlyOneGradientNeitherBackgroundNorOutlineIsDrawn)
{
	// Both gradients are needed whatever the state: without the highlighted one, even value 0,
	// which would use the normal gradient, leaves the frame's colour showing.
	button->setGradientHighlighted (nullptr);
	for (const float value : {0.f, 1.f})
	{
		show (value);
		EXPECT_EQ (fill (), kFrameColor);
		EXPECT_EQ (outline (), kFrameColor);
	}
	// Now the normal gradient is the missing one, and value 1 would use the one that is present;
	// still nothing is painted.
	button->setGradientHighlighted (owned (CGradient::create (0., 1., kYellowCColor, kYellowCColor)));
	button->setGradient (nullptr);
	show (1.f);
	EXPECT_EQ (fill (), kFrameColor);
}

TEST_F (TextButtonExDrawing, TheGradientRunsFromTopToBottom)
{
	button->setGradient (owned (CGradient::create (0., 1., kBlueCColor, kYellowCColor)));
	show (0.f);
	// Rows 13 and 37 lie three pixels inside the top and bottom edges, where the blend has already
	// moved a little from the end colours; the tolerance of 40 allows for that.
	EXPECT_LE (colorDistance (driver->pixel (40, 13), kBlueCColor), 40);
	EXPECT_LE (colorDistance (driver->pixel (40, 37), kYellowCColor), 40);
	// Along a row the colour does not change.
	EXPECT_EQ (driver->pixel (15, 25), driver->pixel (65, 25));
}

TEST_F (TextButtonExDrawing, ANegativeFrameWidthStrokesAHairline)
{
	button->setFrameWidth (-1.);
	show (0.f);
	// The hairline covers column 10 alone, so column 11, which belongs to the outline at width 2,
	// shows the fill here.
	EXPECT_EQ (driver->pixel (10, 25), kRedCColor);
	EXPECT_EQ (driver->pixel (11, 25), kBlueCColor);
}

TEST_F (TextButtonExDrawing, ADisabledMouseChangesNothingInTheDrawing)
{
	// The enabled drawing is captured first as the reference; value 1 puts the highlighted colours
	// to the test.
	show (1.f);
	const CColor enabledFill = fill ();
	const CColor enabledOutline = outline ();
	button->setMouseEnabled (false);
	show (1.f);
	EXPECT_EQ (fill (), enabledFill);
	EXPECT_EQ (outline (), enabledOutline);
}

// Which icons are set, the value shown and the colour expected where the icon is drawn.
struct IconCase
{
	bool icon;
	bool highlightedIcon;
	float value;
	CColor expected;
};

class TextButtonExIcons : public TextButtonExDrawing, public ::testing::WithParamInterface<IconCase>
{
};

TEST_P (TextButtonExIcons, TheStatesIconOrElseTheOtherOne)
{
	// Lives to the end of the test, so the image files are still there whenever the bitmaps are
	// loaded and drawn.
	TempFolder folder;
	writeSolidPNG (folder.file ("icon.png"), 10, 10, kCyanCColor);
	writeSolidPNG (folder.file ("hicon.png"), 10, 10, kMagentaCColor);
	if (GetParam ().icon)
		button->setIcon (owned (new CBitmap (CResourceDescription (folder.file ("icon.png")))));
	if (GetParam ().highlightedIcon)
		button->setIconHighlighted (owned (new CBitmap (CResourceDescription (folder.file ("hicon.png")))));
	button->setIconPosition (CDrawMethods::kIconLeft);
	show (GetParam ().value);
	// The icon sits at the left of the inset rectangle, vertically centred.
	EXPECT_EQ (driver->pixel (16, 25), GetParam ().expected);
}

// The first two rows have both icons and pick by state. In the third, value 1 has no highlighted
// icon and falls back to the cyan one; the fourth is the reverse case at value 0.
INSTANTIATE_TEST_SUITE_P (TextButtonEx, TextButtonExIcons,
                          ::testing::Values (IconCase {true, true, 0.f, kCyanCColor},
                                             IconCase {true, true, 1.f, kMagentaCColor},
                                             IconCase {true, false, 1.f, kCyanCColor},
                                             IconCase {false, true, 0.f, kMagentaCColor}));

TEST_F (TextButtonExDrawing, TheTitleIsDrawnInTheStatesTextColour)
{
	button->setTitle ("Go");
	button->setTextColor (kWhiteCColor);
	button->setTextColorHighlighted (kBlackCColor);
	// Counts pixels close to a colour inside the two-pixel outline. The tolerance of 60 also
	// accepts glyph edges that are slightly blended with the fill.
	auto countNear = [this] (const CColor& color) {
		int n = 0;
		for (int y = 12; y < 38; ++y)
			for (int x = 12; x < 68; ++x)
				n += colorDistance (driver->pixel (x, y), color) < 60;
		return n;
	};
	show (0.f);
	EXPECT_GT (countNear (kWhiteCColor), 10);
	// A zero count for the other state's colour shows that the title is not drawn in both colours
	// and that the fill is not mistaken for text.
	EXPECT_EQ (countNear (kBlackCColor), 0);
	show (1.f);
	EXPECT_GT (countNear (kBlackCColor), 10);
	EXPECT_EQ (countNear (kWhiteCColor), 0);
	driver->writePNG (artifactPath ("textbuttonex_title.png"));
}

TEST_F (OnOffTextButtonEx, ACopyIsATextButtonExWithItsMouseModeAndStyle)
{
	button->setMouseMode (kMouseModeDown);
	button->setTitle ("Copy");
	// newCopy returns a reference the caller owns; false makes the pointer adopt it without adding
	// another, so the copy is freed at the end of the test.
	auto copy = SharedPointer<CBaseObject> (button->newCopy (), false);
	// The cast fails if the copy is only the base button, whose type would not carry the mouse
	// mode.
	auto buttonCopy = dynamic_cast<TextButtonEx*> (copy.get ());
	ASSERT_NE (buttonCopy, nullptr);
	EXPECT_EQ (buttonCopy->getMouseMode (), kMouseModeDown);
	EXPECT_EQ (buttonCopy->getStyle (), CTextButton::kOnOffStyle);
	EXPECT_EQ (buttonCopy->getTitle (), UTF8String ("Copy"));
}

TEST_F (TextButtonExTest, ReleasingThePressIsDrawnAtTheNextIdle)
{
	button->setGradient (owned (CGradient::create (0., 1., kBlueCColor, kBlueCColor)));
	button->setGradientHighlighted (owned (CGradient::create (0., 1., kYellowCColor, kYellowCColor)));
	// Draws the changes made by the gradient setters first, so the later colour changes can only
	// come from the press and the release.
	driver->idle ();
	driver->mouseDown (40, 25);
	driver->idle ();
	EXPECT_EQ (driver->pixel (40, 25), kYellowCColor);
	// Neither setValue nor redrawAll is called here: the release itself has to request the redraw
	// that the next idle carries out.
	driver->mouseUp (40, 25);
	driver->idle ();
	EXPECT_EQ (driver->pixel (40, 25), kBlueCColor);
}

} // namespace

/*
 * Drives a text button through mouse, key, cancel and drawing scenarios. Each test calls make with
 * the style it needs, then sends input through the driver and compares the button's value with
 * what the listener recorded. The two differ on purpose: while a press is held the value follows
 * the pointer to show the pressed look, but these intermediate changes are not reported. The
 * remaining tests cover the cached outline path, the colours drawn, the redraw after property
 * changes and copying.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/recordinglistener.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/ctextbutton.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// A text button at (10, 10)-(70, 40) in an 80 x 50 frame with a black background.
class TextButton : public FrameTest
{
protected:
	void make (CTextButton::Style style)
	{
		// The frame must exist before the button is added to it. It then owns the button, and the
		// fixture's pointer is valid as long as the driver.
		driver = std::make_unique<FrameDriver> (80, 50);
		button = new CTextButton (CRect (10, 10, 70, 40), &listener, 5, "Play", style);
		driver->frame ()->addView (button);
		// Draws once, which also leaves the button not dirty.
		driver->idle ();
	}

	CTextButton* button {nullptr};
};

TEST_F (TextButton, StartsAsAVisibleKickButton)
{
	make (CTextButton::kKickStyle);
	EXPECT_EQ (button->getStyle (), CTextButton::kKickStyle);
	EXPECT_EQ (button->getTitle (), "Play");
	EXPECT_NE (button->getGradient (), nullptr);
	EXPECT_NE (button->getGradientHighlighted (), nullptr);
	EXPECT_EQ (button->getFrameWidth (), 1.);
	EXPECT_EQ (button->getRoundRadius (), 6.);
	EXPECT_EQ (button->getTextAlignment (), kCenterText);
	EXPECT_EQ (button->getFont (), kSystemFont);
	EXPECT_TRUE (button->wantsFocus ());
	// Grey face over the frame's black background, and a title in it.
	EXPECT_GT (driver->pixel (15, 25).red, 150);
	driver->writePNG (artifactPath ("ctextbutton_default.png"));
}

TEST_F (TextButton, KickStyleReportsPressAndReleaseAndShowsPressedOnlyOverTheButton)
{
	make (CTextButton::kKickStyle);
	driver->mouseDown (40, 25);
	EXPECT_EQ (button->getValue (), 1.f);
	// Beyond the button's corner at (70, 40) but still inside the frame.
	driver->mouseMove (75, 45);
	EXPECT_EQ (button->getValue (), 0.f);
	// Exactly the bottom right corner. It counts as over the button, although CRect::pointInside
	// excludes the right and bottom edges.
	driver->mouseMove (70, 40);
	EXPECT_EQ (button->getValue (), 1.f);
	driver->mouseMove (75, 45);
	driver->mouseUp (75, 45);
	// The value changed four times, yet two changes are reported: the press with 1 and the release
	// with 0. Leaving and re-entering change just the look.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged,
	                                                  Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
}

TEST_F (TextButton, OnOffStyleTogglesWhenReleasedOverTheButtonOnly)
{
	make (CTextButton::kOnOffStyle);
	driver->click (40, 25);
	EXPECT_EQ (button->getValue (), 1.f);
	// The button is on now, so pressing previews the opposite value, 0. Moving off shows 1 again,
	// and a release there keeps it.
	driver->mouseDown (40, 25);
	EXPECT_EQ (button->getValue (), 0.f);
	driver->mouseMove (75, 45);
	EXPECT_EQ (button->getValue (), 1.f);
	driver->mouseUp (75, 45);
	EXPECT_EQ (button->getValue (), 1.f);
	// The 1 comes from the first click. The abandoned press reports no value but still closes its
	// edit, hence two EndEdit events.
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f}));
	EXPECT_EQ (listener.count (Kind::EndEdit), 2u);
}

TEST_F (TextButton, ACancelledPressRestoresTheValueItStartedFrom)
{
	make (CTextButton::kOnOffStyle);
	driver->mouseDown (40, 25);
	driver->cancel ();
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_FALSE (button->isEditing ());
	// An on/off press is a mere preview, so there is nothing to take back with the listener.
	EXPECT_TRUE (listener.reportedValues ().empty ());

	// A kick button's press was reported, so its restored value is reported too.
	button->setStyle (CTextButton::kKickStyle);
	driver->mouseDown (40, 25);
	driver->cancel ();
	EXPECT_EQ (button->getValue (), 0.f);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));
}

TEST_F (TextButton, KeysWorkTheButtonWhenFocused)
{
	make (CTextButton::kKickStyle);
	// Clicking gives it the focus.
	driver->click (40, 25);
	// The key events below depend on this, as they are delivered to the focus view.
	EXPECT_EQ (driver->frame ()->getFocusView (), button);
	listener.clear ();
	driver->keyDown (FrameDriver::virtualKey (VKEY_SPACE));
	EXPECT_EQ (button->getValue (), 1.f);
	driver->keyUp (FrameDriver::virtualKey (VKEY_SPACE));
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {1.f, 0.f}));

	listener.clear ();
	button->setStyle (CTextButton::kOnOffStyle);
	driver->keyDown (FrameDriver::virtualKey (VKEY_RETURN));
	driver->keyUp (FrameDriver::virtualKey (VKEY_RETURN));
	EXPECT_EQ (button->getValue (), 1.f);
	// A full key press toggles once and gives a single report, where the kick style reports both 1
	// and 0.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit}));
}

TEST_F (TextButton, TheOutlinePathIsTheInsetRoundRectAndIsKeptUntilItChanges)
{
	make (CTextButton::kKickStyle);
	Canvas canvas (80, 50);
	// A path cannot be made without a context, so null comes back.
	EXPECT_EQ (button->getPath (nullptr, 1.), nullptr);
	CGraphicsPath* path = button->getPath (&canvas.context (), 2.);
	ASSERT_NE (path, nullptr);
	// The outline is inset by half the line width so that the stroke stays inside the view: 2 / 2
	// = 1 pixel on each side.
	EXPECT_EQ (path->getBoundingBox (), CRect (11, 11, 69, 39));
	ASSERT_EQ (path->getElements ().size (), 1u);
	EXPECT_EQ (path->getElements ()[0].type, CGraphicsPath::Element::kRoundRect);
	EXPECT_EQ (path->getElements ()[0].values[0], 6.);
	// The same pointer shows that the path was kept and not built again.
	EXPECT_EQ (button->getPath (&canvas.context (), 2.), path);

	button->setRoundRadius (3.);
	// A new radius makes the kept path outdated, so it has to be fetched again instead of using
	// the earlier pointer.
	path = button->getPath (&canvas.context (), 2.);
	EXPECT_EQ (path->getElements ()[0].values[0], 3.);
	// The view is now 40 x 20. A line width of 1 insets it by 0.5, while the width of 40 used last
	// takes 20 from each side and leaves nothing.
	button->setViewSize (CRect (10, 10, 50, 30));
	EXPECT_EQ (button->getPath (&canvas.context (), 1.)->getBoundingBox (), CRect (10.5, 10.5, 49.5, 29.5));
	// Nothing left of the rectangle: no path.
	EXPECT_EQ (button->getPath (&canvas.context (), 40.), nullptr);
}

TEST_F (TextButton, HighlightedAboveHalfOfTheRangeAndDimmedWhenDisabled)
{
	make (CTextButton::kKickStyle);
	// Without a title the pixel in the middle shows the bare gradient.
	button->setTitle ("");
	// Both ends have the same colour, so the expected pixel does not depend on the position.
	button->setGradient (owned (CGradient::create (0., 1., kWhiteCColor, kWhiteCColor)));
	button->setGradientHighlighted (owned (CGradient::create (0., 1., kRedCColor, kRedCColor)));
	button->setMax (10.f);
	// 6 of 10 is above half and highlighted; 5 is exactly half and is not.
	button->setValue (6.f);
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (40, 25), kRedCColor);
	button->setValue (5.f);
	driver->redrawAll ();
	EXPECT_EQ (driver->pixel (40, 25), kWhiteCColor);
	button->setMouseEnabled (false);
	driver->redrawAll ();
	// A disabled button is drawn at about half opacity: white over the black frame gives roughly
	// 128.
	EXPECT_NEAR (driver->pixel (40, 25).red, 128, 2);
}

TEST_F (TextButton, EveryPropertyChangeRedraws)
{
	make (CTextButton::kKickStyle);
	const std::vector<std::function<void ()>> changes {
	    [&] { button->setTitle ("Stop"); },
	    [&] { button->setFont (kNormalFontBig); },
	    [&] { button->setTextColor (kRedCColor); },
	    [&] { button->setTextColorHighlighted (kRedCColor); },
	    [&] { button->setGradient (nullptr); },
	    [&] { button->setGradientHighlighted (nullptr); },
	    [&] { button->setFrameColor (kRedCColor); },
	    [&] { button->setFrameColorHighlighted (kRedCColor); },
	    [&] { button->setFrameWidth (2.); },
	    [&] { button->setRoundRadius (2.); },
	    [&] { button->setIcon (nullptr); },
	    [&] { button->setIconHighlighted (nullptr); },
	    [&] { button->setIconPosition (CDrawMethods::kIconRight); },
	    [&] { button->setTextMargin (3.); },
	    [&] { button->setTextAlignment (kLeftText); },
	    [&] { button->setStyle (CTextButton::kOnOffStyle); },
	};
	// The changes pile up on one button, so their order matters if one depends on an earlier one.
	for (size_t i = 0; i < changes.size (); ++i)
	{
		driver->idle ();
		// If the button were still dirty from before, the check after the change would prove
		// nothing.
		ASSERT_FALSE (button->isDirty ());
		changes[i] ();
		EXPECT_TRUE (button->isDirty ()) << "change " << i;
	}
	// Null is not stored but stands for the system font, so drawing has a font to work with.
	button->setFont (nullptr);
	EXPECT_EQ (button->getFont (), kSystemFont);
}

TEST_F (TextButton, CopiesKeepEveryProperty)
{
	make (CTextButton::kOnOffStyle);
	TempFolder folder;
	writeSolidPNG (folder.file ("icon.png"), 4, 4, kRedCColor);
	// Loaded from a real file, which is why the temporary folder has to exist at this point.
	auto icon = makeOwned<CBitmap> (CResourceDescription (folder.file ("icon.png")));
	button->setIcon (icon);
	button->setTextMargin (4.);
	button->setFrameColorHighlighted (kGreenCColor);
	button->setIconPosition (CDrawMethods::kIconCenterAbove);
	// Adopts the reference newCopy returns. A copy of another class would become null here and
	// stop at the assertion.
	auto copy = owned (dynamic_cast<CTextButton*> (button->newCopy ()));
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getStyle (), CTextButton::kOnOffStyle);
	EXPECT_EQ (copy->getTitle (), "Play");
	// The copy shares the same bitmap object, as it does the gradient below, instead of
	// duplicating it.
	EXPECT_EQ (copy->getIcon (), icon.get ());
	EXPECT_EQ (copy->getTextMargin (), 4.);
	EXPECT_EQ (copy->getFrameColorHighlighted (), kGreenCColor);
	EXPECT_EQ (copy->getIconPosition (), CDrawMethods::kIconCenterAbove);
	EXPECT_EQ (copy->getGradient (), button->getGradient ());
	EXPECT_FALSE (copy->isEditing ());
}

} // namespace

/*
 * Opens option menus in an offscreen frame, works them with mouse and keys, and checks the value,
 * the listener's reports, the command target's log and the drawn list. popup() validates the
 * command items and puts a popup view into the frame's overlay layer, which takes all input until
 * it closes. A choice sets the value, reports it, runs the command and calls the callback last.
 * The open list refers to the menu's live entries, so some tests change or remove them meanwhile.
 * The popup view goes away on closing, so it is looked up anew each time.
 */
#include "support/framedriver.h"
#include "support/frametest.h"
#include "support/recordinglistener.h"
#include "support/recordingview.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace VSTGUI::Test;
using Kind = RecordingListener::Kind;

namespace {

// Records the command items it is asked about, and may disable them when validating.
class RecordingTarget : public ICommandMenuItemTarget
{
public:
	bool validateCommandMenuItem (CCommandMenuItem* item) override
	{
		// Both callbacks write to one log, so a test can check the order of validation and
		// selection as well as their number.
		log.push_back ("validate " + item->getCommandName ().getString ());
		// Only ever disables the item and never enables it again, so a test that wants the item
		// back has to enable it itself.
		if (item->isCommandName (disable))
			item->setEnabled (false);
		return true;
	}
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override
	{
		log.push_back ("selected " + item->getCommandName ().getString ());
		return true;
	}
	std::vector<std::string> log;
	std::string disable;
};

// An option menu at (10, 10)-(110, 30) in a 200 x 150 frame with the entries "Tiny",
// "Small" and "Medium", above a view that records what reaches the content.
class OptionMenu : public FrameTest
{
protected:
	// The recording view fills the frame and lies under the menu, so any click that gets past the
	// popup shows up in its count. Frame and menu are drawn once before a test starts.
	void SetUp () override
	{
		driver = std::make_unique<FrameDriver> (200, 150);
		below = new RecordingView (CRect (0, 0, 200, 150));
		driver->frame ()->addView (below);
		menu = new COptionMenu (CRect (10, 10, 110, 30), &listener, 8);
		for (const char* title : {"Tiny", "Small", "Medium"})
			menu->addEntry (title);
		driver->frame ()->addView (menu);
		driver->idle ();
	}
	// Returns the topmost overlay view, or null if there is no overlay layer, the layer is empty
	// or the view on top is of another kind. Null therefore stands for a closed popup.
	COptionMenuPopup* popupView () const
	{
		auto overlay = driver->frame ()->getOverlayLayer ();
		if (!overlay || overlay->getNbViews () == 0)
			return nullptr;
		return dynamic_cast<COptionMenuPopup*> (overlay->getView (overlay->getNbViews () - 1));
	}
	// Needs an open popup and, for a deeper level, an open submenu, since the popup view is used
	// without a check.
	CPoint entryCenter (int32 index, int32 level = 0) const
	{
		return popupView ()->getEntryRect (level, index).getCenter ();
	}
	void clickEntry (int32 index, int32 level = 0)
	{
		// Worked out before the click, because the choice closes the popup and its rectangles with
		// it. The move comes first so that the entry is highlighted as it would be under a real
		// pointer.
		const CPoint p = entryCenter (index, level);
		driver->mouseMove (p.x, p.y, CButtonState ());
		driver->click (p.x, p.y);
	}
	void key (unsigned char virt) { driver->keyDown (FrameDriver::virtualKey (virt)); }

	RecordingView* below {nullptr};
	COptionMenu* menu {nullptr};
};

//------------------------------------------------------------------------
TEST_F (OptionMenu, EntriesAreAddedInsertedAndRemovedAndTheMaximumFollowsTheirCount)
{
	EXPECT_EQ (menu->getNbEntries (), 3);
	EXPECT_EQ (menu->getMin (), 0.f);
	EXPECT_EQ (menu->getMax (), 2.f);
	// An index inserts before the entry now there, and 99, far past the end, appends. The
	// separator counts as an entry, so six entries give a maximum of 5.
	menu->addEntry ("Huge", 1);
	menu->addEntry ("Giant", 99);
	menu->addSeparator (0);
	EXPECT_EQ (menu->getNbEntries (), 6);
	EXPECT_EQ (menu->getMax (), 5.f);
	std::vector<std::string> titles;
	for (const auto& item : *menu->getItems ())
		titles.push_back (item->isSeparator () ? "-" : item->getTitle ().getString ());
	EXPECT_EQ (titles, (std::vector<std::string> {"-", "Tiny", "Huge", "Small", "Medium", "Giant"}));
	// Index 2 is "Huge", behind the separator and "Tiny". Five entries remain, so 5 is just past
	// the end and is refused like -1.
	EXPECT_TRUE (menu->removeEntry (2));
	EXPECT_FALSE (menu->removeEntry (5));
	EXPECT_FALSE (menu->removeEntry (-1));
	EXPECT_EQ (menu->getEntry (1)->getTitle (), "Tiny");
	EXPECT_EQ (menu->getEntry (5), nullptr);
	EXPECT_EQ (menu->addEntry (static_cast<CMenuItem*> (nullptr)), nullptr);
	EXPECT_TRUE (menu->removeAllEntry ());
	EXPECT_EQ (menu->getNbEntries (), 0);
	// An empty menu has the maximum 0, not -1 as the count less one would give.
	EXPECT_EQ (menu->getMax (), 0.f);
}

// The value is kept as it was set and only turned into an index when asked for, so it can name no
// entry at all; the index is then -1 and the entry null.
TEST_F (OptionMenu, TheValueNamesTheCurrentEntryRoundedToTheNearestIndex)
{
	struct Case
	{
		float value;
		int32 index;
	};
	// The borders lie half a step outside the entries: -0.4 rounds to 0 and 2.4 to 2, while -0.6
	// rounds to -1 and 3 is past the last entry. Not-a-number must not become an index either.
	const Case cases[] = {{0.f, 0},  {1.0001f, 1}, {1.6f, 2}, {-0.4f, 0}, {2.4f, 2},
	                      {3.f, -1}, {-0.6f, -1},  {std::numeric_limits<float>::quiet_NaN (), -1}};
	for (const auto& c : cases)
	{
		menu->setValue (c.value);
		EXPECT_EQ (menu->getCurrentIndex (), c.index) << c.value;
		EXPECT_EQ (menu->getCurrent (), menu->getEntry (c.index)) << c.value;
	}
	EXPECT_TRUE (menu->setCurrent (1));
	EXPECT_EQ (menu->getValue (), 1.f);
	// An index out of range is refused and leaves the value alone, unlike setValue(), which
	// accepts such a value.
	EXPECT_FALSE (menu->setCurrent (3));
	EXPECT_EQ (menu->getValue (), 1.f);
	// Setting the value from code is silent. Only a choice by the user is reported.
	EXPECT_TRUE (listener.reportedValues ().empty ());
}

TEST_F (OptionMenu, CheckEntryAloneLeavesOneEntryChecked)
{
	EXPECT_TRUE (menu->checkEntry (0, true));
	// Entry 0 was checked before, so this has to clear it as well as check entry 2.
	EXPECT_TRUE (menu->checkEntryAlone (2));
	EXPECT_FALSE (menu->isCheckEntry (0));
	EXPECT_TRUE (menu->isCheckEntry (2));
	EXPECT_FALSE (menu->checkEntry (7, true));
}

TEST_F (OptionMenu, TheControlDrawsTheTitleOfTheCurrentEntry)
{
	menu->setFontColor (kWhiteCColor);
	menu->setBackColor (kBlackCColor);
	menu->setHoriAlign (kLeftText);
	// Measures the drawn title from the first to the last column with a bright pixel inside the
	// control, or 0 if there is none. It works because the text is white on black, and it needs no
	// knowledge of the font.
	auto inkWidth = [this] {
		int first = -1, last = -1;
		for (int x = 10; x < 110; ++x)
			for (int y = 10; y < 30; ++y)
				if (driver->pixel (x, y).red > 100)
				{
					first = first < 0 ? x : first;
					last = x;
				}
		return first < 0 ? 0 : last - first + 1;
	};
	menu->setValue (0.f);
	driver->redrawAll ();
	const int tiny = inkWidth ();
	menu->setValue (2.f);
	driver->redrawAll ();
	const int medium = inkWidth ();
	EXPECT_GT (tiny, 10);
	// Only compares the widths, since the exact ones depend on the font.
	EXPECT_GT (medium, tiny + 10);
	// The value 5 names no entry, so the control must draw no title rather than keep the last one.
	menu->setValue (5.f);
	driver->redrawAll ();
	EXPECT_EQ (inkWidth (), 0);
}

//------------------------------------------------------------------------
TEST_F (OptionMenu, AClickPopsTheEntriesUpBelowTheControlAndTheOverlayHoldsTheMenu)
{
	// Compared again once the popup is open, to show that the popup holds its own reference to the
	// menu.
	const int32 references = menu->getNbReference ();
	// With this result the frame does not track the control. The release and all later events go
	// to the popup instead, and the release over the control leaves the list open.
	EXPECT_EQ (driver->mouseDown (50, 20), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	driver->mouseUp (50, 20);
	ASSERT_NE (popupView (), nullptr);
	EXPECT_TRUE (menu->isPopupOpen ());
	EXPECT_GT (menu->getNbReference (), references);
	const CRect list = popupView ()->getLevelRect (0);
	// The list hangs directly under the control, whose bottom is at 30, and is at least as wide as
	// the control's 100.
	EXPECT_EQ (list.top, 30.);
	EXPECT_EQ (list.left, 10.);
	EXPECT_GE (list.getWidth (), 100.);
	EXPECT_EQ (popupView ()->getEntryRect (0, 1).getHeight (), COptionMenuPopup::kEntryHeight);
	EXPECT_TRUE (listener.events.empty ());
	// A second popup() is refused while the first one is open.
	EXPECT_FALSE (menu->popup ());
	driver->idle ();
	driver->writePNG (artifactPath ("coptionmenu_popup.png"));
}

TEST_F (OptionMenu, ChoosingAnEntrySetsTheValueToItsIndexAndReportsIt)
{
	int callbacks = 0;
	// The result is already stored when the callback runs, so the callback can read it from the
	// menu it is given.
	ASSERT_TRUE (menu->popup ([&] (COptionMenu* m) {
		++callbacks;
		EXPECT_EQ (m, menu);
		EXPECT_EQ (m->getLastResult (), 2);
	}));
	clickEntry (2);
	EXPECT_EQ (menu->getValue (), 2.f);
	// The value change is enclosed in a begin and an end of the edit, as for any other control.
	EXPECT_EQ (listener.kinds (), (std::vector<Kind> {Kind::BeginEdit, Kind::ValueChanged, Kind::EndEdit}));
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {2.f}));
	EXPECT_EQ (callbacks, 1);
	EXPECT_EQ (popupView (), nullptr);
	EXPECT_FALSE (menu->isPopupOpen ());
	int32 index = -1;
	EXPECT_EQ (menu->getLastItemMenu (index), menu);
	EXPECT_EQ (index, 2);
	// The click is used up by the popup, although the recording view lies right under the list.
	EXPECT_EQ (below->count (RecordingView::Kind::Down), 0u);
}

// The release decides, not the press. Both centres are taken while the popup is open, because the
// release closes it.
TEST_F (OptionMenu, PressOnOneEntryAndReleaseOnAnotherChoosesTheSecond)
{
	menu->popup ();
	const CPoint first = entryCenter (0);
	const CPoint last = entryCenter (2);
	driver->mouseDown (first.x, first.y);
	EXPECT_EQ (popupView ()->getHighlighted (0), 0);
	driver->mouseMove (last.x, last.y);
	EXPECT_EQ (popupView ()->getHighlighted (0), 2);
	driver->mouseUp (last.x, last.y);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {2.f}));
}

// Dismissing still calls the callback, once and with the result -1, so whoever opened the menu
// learns that nothing was chosen.
TEST_F (OptionMenu, AClickBesideTheListDismissesItWithoutReportAndReachesNothingElse)
{
	int callbacks = 0;
	menu->setValue (1.f);
	menu->popup ([&] (COptionMenu* m) {
		++callbacks;
		EXPECT_EQ (m->getLastResult (), -1);
	});
	driver->click (190, 140);
	EXPECT_EQ (popupView (), nullptr);
	EXPECT_EQ (callbacks, 1);
	EXPECT_EQ (menu->getValue (), 1.f);
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_EQ (below->count (RecordingView::Kind::Down), 0u);
	// Starts at 0 so that the -1 is seen to come from the call.
	int32 index = 0;
	EXPECT_EQ (menu->getLastItemMenu (index), nullptr);
	EXPECT_EQ (index, -1);
}

TEST_F (OptionMenu, HoveringHighlightsOnlyChoosableEntries)
{
	menu->getEntry (1)->setEnabled (false);
	menu->addSeparator ();
	menu->addEntry ("Heading", -1, CMenuItem::kTitle);
	menu->popup ();
	// Index 1 is disabled, 3 is the separator and 4 the title. Hovering leaves the highlight at
	// none, and a click on them neither chooses nor closes.
	for (const int32 index : {1, 3, 4})
	{
		const CPoint p = entryCenter (index);
		driver->mouseMove (p.x, p.y, CButtonState ());
		EXPECT_EQ (popupView ()->getHighlighted (0), -1) << index;
		driver->click (p.x, p.y);
		EXPECT_NE (popupView (), nullptr) << index;
	}
	const CPoint p = entryCenter (2);
	driver->mouseMove (p.x, p.y, CButtonState ());
	EXPECT_EQ (popupView ()->getHighlighted (0), 2);
	EXPECT_EQ (popupView ()->getEntryRect (0, 3).getHeight (), COptionMenuPopup::kSeparatorHeight);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (OptionMenu, KeysMoveTheHighlightChooseAndDismiss)
{
	menu->getEntry (1)->setEnabled (false);
	menu->popup ();
	// Nothing is highlighted at first, so Down begins at entry 0. The next one skips the disabled
	// entry 1 to 2, and another wraps to 0; Up then wraps back to 2.
	key (VKEY_DOWN);
	EXPECT_EQ (popupView ()->getHighlighted (0), 0);
	key (VKEY_DOWN);
	EXPECT_EQ (popupView ()->getHighlighted (0), 2);
	key (VKEY_DOWN);
	EXPECT_EQ (popupView ()->getHighlighted (0), 0);
	key (VKEY_UP);
	EXPECT_EQ (popupView ()->getHighlighted (0), 2);
	key (VKEY_RETURN);
	EXPECT_EQ (popupView (), nullptr);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {2.f}));

	menu->popup ();
	key (VKEY_ESCAPE);
	EXPECT_EQ (popupView (), nullptr);
	// Still the one report from the first popup: Escape closes the list without choosing.
	EXPECT_EQ (listener.reportedValues ().size (), 1u);
}

TEST_F (OptionMenu, ReturnOnTheFocusedControlPopsItUp)
{
	// Keys go to the focus view, so the control has to have the focus before Return can open it.
	driver->frame ()->setFocusView (menu);
	key (VKEY_RETURN);
	EXPECT_NE (popupView (), nullptr);
	menu->closePopup ();
	EXPECT_EQ (popupView (), nullptr);
}

//------------------------------------------------------------------------
TEST_F (OptionMenu, AContextMenuForgottenRightAfterThePopupLivesUntilItIsDismissed)
{
	// A larger frame leaves room for the list at (60, 70), so it is not moved and its corner can
	// be compared exactly.
	driver->frame ()->setSize (400, 300);
	LiveObjectBaseline popupBaseline;
	RecordingTarget target;
	{
		auto context = new COptionMenu ();
		CMenuItem* item = context->addEntry (new CCommandMenuItem ("Open UIDescription Editor", &target,
		                                                           "File", "Open UIDescription Editor"));
		item->setKey ("e", kControl);
		EXPECT_TRUE (context->popup (driver->frame (), CPoint (60, 70)));
		// Gives up the test's only reference. From here the popup alone keeps the menu and its
		// items alive, so context and item are not used again.
		context->forget ();
	}
	// Validated before it was shown.
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate Open UIDescription Editor"}));
	ASSERT_NE (popupView (), nullptr);
	EXPECT_EQ (popupView ()->getLevelRect (0).getTopLeft (), CPoint (60, 70));
	driver->idle ();
	driver->writePNG (artifactPath ("coptionmenu_context.png"));
	clickEntry (0);
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate Open UIDescription Editor",
	                                                  "selected Open UIDescription Editor"}));
	EXPECT_EQ (popupView (), nullptr);
	// Closing the popup has to release the menu, its item and the popup view itself.
	EXPECT_EQ (popupBaseline.alive (), 0);
}

TEST_F (OptionMenu, TheValueIsReportedBeforeTheCommandRunsAndTheCallbackComesLast)
{
	RecordingTarget target;
	struct Listener : IControlListener
	{
		void valueChanged (CControl*) override { log->push_back ("valueChanged"); }
		std::vector<std::string>* log;
	} orderListener;
	// The listener writes into the target's log, which puts reports, commands and the callback
	// into one sequence that can be compared as a whole.
	orderListener.log = &target.log;
	menu->setListener (&orderListener);
	menu->addEntry (new CCommandMenuItem ("Save", &target, "File", "Save"));
	menu->popup ([&] (COptionMenu*) { target.log.push_back ("callback"); });
	clickEntry (3);
	EXPECT_EQ (target.log,
	           (std::vector<std::string> {"validate Save", "valueChanged", "selected Save", "callback"}));
}

TEST_F (OptionMenu, AnItemDisabledByItsTargetCannotBeChosen)
{
	RecordingTarget target;
	target.disable = "Save";
	menu->addEntry (new CCommandMenuItem ("Save", &target, "File", "Save"));
	menu->popup ();
	EXPECT_FALSE (menu->getEntry (3)->isEnabled ());
	// The target disabled the entry while the menu was opening, so the click leaves the popup open
	// and no selection is logged.
	clickEntry (3);
	EXPECT_NE (popupView (), nullptr);
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate Save"}));
	// Validation runs again at every popup: enabled now.
	menu->closePopup ();
	target.disable.clear ();
	// The target no longer disables the item, but nothing turns it on again either, so the test
	// does so before opening the menu.
	menu->getEntry (3)->setEnabled (true);
	menu->popup ();
	clickEntry (3);
	EXPECT_EQ (target.log.back (), "selected Save");
}

//------------------------------------------------------------------------
TEST_F (OptionMenu, ASubmenuOpensBesideItsEntryAndItsChoiceGoesToTheSubmenu)
{
	RecordingTarget target;
	auto submenu = makeOwned<COptionMenu> ();
	submenu->addEntry ("One");
	submenu->addEntry (new CCommandMenuItem ("Two", &target, "View", "Two"));
	menu->addEntry (submenu, "More");
	int32 callbacks = 0;
	menu->popup ([&] (COptionMenu* m) {
		++callbacks;
		EXPECT_EQ (m, menu);
	});
	EXPECT_TRUE (target.log.empty ()); // validated only when it opens
	const CPoint more = entryCenter (3);
	// Hovering over the entry is enough to open its submenu as level 1, and only then are the
	// submenu's items validated.
	driver->mouseMove (more.x, more.y, CButtonState ());
	ASSERT_EQ (popupView ()->getLevelCount (), 2);
	EXPECT_EQ (popupView ()->getLevelMenu (1), submenu.get ());
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate Two"}));
	EXPECT_EQ (popupView ()->getLevelRect (1).left, popupView ()->getLevelRect (0).right);
	driver->idle ();
	driver->writePNG (artifactPath ("coptionmenu_submenu.png"));

	clickEntry (1, 1);
	EXPECT_EQ (popupView (), nullptr);
	// The choice belongs to the submenu: its value becomes 1, while the outer menu keeps 0 and its
	// listener hears nothing. The callback still gets the outer menu, and getLastItemMenu() tells
	// where the choice was made.
	EXPECT_EQ (submenu->getValue (), 1.f);
	EXPECT_EQ (menu->getValue (), 0.f);
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_EQ (target.log.back (), "selected Two");
	EXPECT_EQ (callbacks, 1);
	int32 index = -1;
	EXPECT_EQ (menu->getLastItemMenu (index), submenu.get ());
	EXPECT_EQ (index, 1);
}

TEST_F (OptionMenu, RightOpensASubmenuAndLeftOrEscapeCloseIt)
{
	auto submenu = makeOwned<COptionMenu> ();
	submenu->addEntry ("One");
	menu->addEntry (submenu, "More");
	menu->popup ();
	// With nothing highlighted Up starts at the last entry, here the one with the submenu.
	key (VKEY_UP);
	EXPECT_EQ (popupView ()->getHighlighted (0), 3);
	key (VKEY_RIGHT);
	ASSERT_EQ (popupView ()->getLevelCount (), 2);
	EXPECT_EQ (popupView ()->getHighlighted (1), 0);
	key (VKEY_LEFT);
	EXPECT_EQ (popupView ()->getLevelCount (), 1);
	// Return on an entry with a submenu opens it instead of choosing the entry.
	key (VKEY_RETURN);
	EXPECT_EQ (popupView ()->getLevelCount (), 2);
	// Escape closes one level at a time; only at the outermost level does it dismiss the popup.
	key (VKEY_ESCAPE);
	EXPECT_EQ (popupView ()->getLevelCount (), 1);
	key (VKEY_ESCAPE);
	EXPECT_EQ (popupView (), nullptr);
	EXPECT_TRUE (listener.events.empty ());
}

//------------------------------------------------------------------------
TEST_F (OptionMenu, TheListIsMovedIntoTheFrameAndALongListContinuesInColumns)
{
	auto context = makeOwned<COptionMenu> ();
	for (int i = 0; i < 12; ++i)
		context->addEntry (("Entry " + std::to_string (i)).c_str ());
	// The point is ten units from the corner of the 200 x 150 frame, so the list cannot stay there
	// in either direction.
	ASSERT_TRUE (context->popup (driver->frame (), CPoint (190, 140)));
	const CRect frameRect (0, 0, 200, 150);
	const CRect list = popupView ()->getLevelRect (0);
	EXPECT_GE (list.left, 0.);
	EXPECT_GE (list.top, 0.);
	EXPECT_LE (list.right, 200.);
	EXPECT_LE (list.bottom, 150.);
	// Twelve entries are too high for the frame in one column. The last one further right than the
	// first shows that a new column was begun.
	EXPECT_GT (popupView ()->getEntryRect (0, 11).left, popupView ()->getEntryRect (0, 0).left);
	for (int32 i = 0; i < 12; ++i)
	{
		const CRect entry = popupView ()->getEntryRect (0, i);
		EXPECT_TRUE (list.pointInside (entry.getTopLeft ())) << i;
		EXPECT_LE (entry.bottom, 150.) << i;
	}
	context->closePopup ();
}

TEST_F (OptionMenu, TheReleaseOfThePressThatOpenedAContextMenuChoosesNothing)
{
	// A context menu opened by a press near the frame's corner is moved under the pointer; the
	// release of that same press must leave it open rather than choose the entry it lands on.
	struct ContextOnPress : IMouseObserver
	{
		void onMouseEntered (CView*, CFrame*) override {}
		void onMouseExited (CView*, CFrame*) override {}
		CMouseEventResult onMouseMoved (CFrame*, const CPoint&, const CButtonState&) override
		{
			return kMouseEventNotHandled;
		}
		CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where, const CButtonState&) override
		{
			// The menu is forgotten right after the popup, so the popup owns it from then on. The
			// handled result keeps the press from the views below.
			auto context = new COptionMenu ();
			context->addEntry (new CCommandMenuItem ("Open", target, "File", "Open"));
			context->popup (frame, where);
			context->forget ();
			return kMouseEventHandled;
		}
		RecordingTarget* target {nullptr};
	} observer;
	RecordingTarget target;
	observer.target = &target;
	driver->frame ()->registerMouseObserver (&observer);
	driver->mouseDown (195, 145, kRButton | kShift);
	ASSERT_NE (popupView (), nullptr);
	// Makes sure that the list really was moved under the pointer. Without this the release would
	// land on no entry and the check after it would prove nothing.
	ASSERT_TRUE (popupView ()->getEntryRect (0, 0).pointInside (CPoint (195, 145)));
	driver->mouseUp (195, 145, kRButton | kShift);
	EXPECT_NE (popupView (), nullptr);
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate Open"}));
	// A click on the entry afterwards chooses it.
	clickEntry (0);
	// Only one validation is logged: the click goes to the popup and not to the observer, so no
	// second menu is opened.
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate Open", "selected Open"}));
	driver->frame ()->unregisterMouseObserver (&observer);
}

TEST_F (OptionMenu, WithoutRoomBelowTheControlTheListOpensAboveIt)
{
	// The control ends at 148 in a frame of 150, which leaves two units below it. The list then
	// ends at the control's top, 130.
	menu->setViewSize (CRect (10, 130, 110, 148));
	menu->popup ();
	EXPECT_EQ (popupView ()->getLevelRect (0).bottom, 130.);
}

TEST_F (OptionMenu, TheCheckStyleMarksTheCurrentEntry)
{
	// Counts the dark pixels in the strip left of the title, where the check mark is drawn. It
	// starts two pixels in, which keeps the list's border out of the count.
	auto darkPixelsInGutter = [this] (int32 index) {
		const CRect entry = popupView ()->getEntryRect (0, index);
		int n = 0;
		for (int y = static_cast<int> (entry.top); y < entry.bottom; ++y)
			for (int x = static_cast<int> (entry.left) + 2; x < entry.left + 20; ++x)
				n += driver->pixel (x, y).red < 100;
		return n;
	};
	menu->setValue (1.f);
	menu->popup ();
	driver->idle ();
	EXPECT_EQ (darkPixelsInGutter (1), 0);
	menu->closePopup ();
	// Changed while the popup is closed; the list opened next shows the mark for entry 1 and for
	// no other.
	menu->setStyle (COptionMenu::kCheckStyle);
	menu->popup ();
	driver->idle ();
	EXPECT_GT (darkPixelsInGutter (1), 5);
	EXPECT_EQ (darkPixelsInGutter (0), 0);
	driver->writePNG (artifactPath ("coptionmenu_checked.png"));
}

TEST_F (OptionMenu, ThePopupAndItsSubmenusDrawInTheMenusPopupColours)
{
	auto submenu = makeOwned<COptionMenu> ();
	// No colours are set on the submenu, so the checks on level 1 show that it takes those of the
	// menu it was opened from.
	submenu->addEntry ("One");
	menu->addEntry (submenu, "More");
	COptionMenu::PopupColors colors;
	colors.background = CColor (30, 32, 36);
	colors.frame = CColor (200, 0, 0);
	colors.highlight = CColor (240, 160, 60);
	colors.text = CColor (0, 220, 0);
	colors.highlightedText = CColor (0, 0, 230);
	menu->setPopupColors (colors);
	menu->popup ();
	const CPoint more = entryCenter (3);
	driver->mouseMove (more.x, more.y, CButtonState ());
	ASSERT_EQ (popupView ()->getLevelCount (), 2);
	driver->idle ();
	// Looks for a pixel near the colour rather than equal to it, because the smoothed edges of the
	// text mix it with the background.
	auto hasInk = [this] (const CRect& r, const CColor& ink) {
		for (int y = static_cast<int> (r.top); y < r.bottom; ++y)
			for (int x = static_cast<int> (r.left); x < r.right; ++x)
				if (colorDistance (driver->pixel (x, y), ink) < 40)
					return true;
		return false;
	};
	for (int32 level : {0, 1})
	{
		SCOPED_TRACE (level);
		const CRect list = popupView ()->getLevelRect (level);
		// The corner pixel belongs to the border, and a pixel slightly further in is plain
		// background, clear of any title.
		EXPECT_EQ (driver->pixel (static_cast<int> (list.left), static_cast<int> (list.top)), colors.frame);
		EXPECT_EQ (driver->pixel (static_cast<int> (list.left) + 2, static_cast<int> (list.top) + 1),
		           colors.background);
	}
	EXPECT_TRUE (hasInk (popupView ()->getEntryRect (0, 0), colors.text));
	const CRect highlighted = popupView ()->getEntryRect (0, 3);
	EXPECT_EQ (driver->pixel (static_cast<int> (highlighted.left) + 3, static_cast<int> (highlighted.top) + 2),
	           colors.highlight);
	EXPECT_TRUE (hasInk (highlighted, colors.highlightedText));
	EXPECT_TRUE (hasInk (popupView ()->getEntryRect (1, 0), colors.text));
	driver->writePNG (artifactPath ("coptionmenu_popup_colours.png"));

	// A copy keeps them; the default is the light list.
	auto copy = owned (dynamic_cast<COptionMenu*> (menu->newCopy ()));
	EXPECT_EQ (copy->getPopupColors ().highlight, colors.highlight);
	EXPECT_EQ (COptionMenu ().getPopupColors ().background, CColor (248, 248, 248));
}

//------------------------------------------------------------------------
TEST_F (OptionMenu, AMenuRemovedFromTheFrameClosesItsPopupWithoutCallback)
{
	int callbacks = 0;
	menu->popup ([&] (COptionMenu*) { ++callbacks; });
	// Taking the menu out of the frame closes the popup at once. That is not a dismissal by the
	// user, so the callback stays silent.
	driver->frame ()->removeView (menu);
	EXPECT_EQ (popupView (), nullptr);
	EXPECT_EQ (callbacks, 0);
	// The frame's reference is gone, so the fixture's pointer must not be used any more.
	menu = nullptr;
}

TEST_F (OptionMenu, AMenuRefilledWhileItsPopupIsOpenShowsTheNewEntries)
{
	// Held by the test as well, so the submenu itself outlives its entry when the outer menu is
	// emptied.
	auto submenu = makeOwned<COptionMenu> ();
	submenu->addEntry ("One");
	menu->addEntry (submenu, "More");
	menu->popup ();
	const CPoint more = entryCenter (3);
	driver->mouseMove (more.x, more.y, CButtonState ());
	ASSERT_EQ (popupView ()->getLevelCount (), 2);
	// As a bound menu is refilled on every parameter update.
	menu->removeAllEntry ();
	// Draws while the menu is empty. Drawing alone does not close the popup, so it is still there
	// for the new entries.
	driver->idle ();
	for (const char* title : {"A", "B", "C", "D", "E"})
		menu->addEntry (title);
	ASSERT_NE (popupView (), nullptr);
	// The entry that owned the open submenu is gone, so only the outer level is left, now laid out
	// for five entries.
	EXPECT_EQ (popupView ()->getLevelCount (), 1);
	EXPECT_FALSE (popupView ()->getEntryRect (0, 4).isEmpty ());
	clickEntry (4);
	EXPECT_EQ (listener.reportedValues (), (std::vector<float> {4.f}));

	// Entries removed from a shown submenu: nothing breaks, the list follows at the next move.
	auto other = makeOwned<COptionMenu> ();
	other->addEntry ("X");
	other->addEntry ("Y");
	menu->addEntry (other, "Other");
	menu->popup ();
	const CPoint entry = entryCenter (5);
	driver->mouseMove (entry.x, entry.y, CButtonState ());
	ASSERT_EQ (popupView ()->getLevelCount (), 2);
	other->removeEntry (1);
	// Draws with an entry fewer than the list was laid out for. The layout catches up at the next
	// mouse move, after which the removed entry has an empty rectangle.
	driver->redrawAll ();
	driver->mouseMove (entry.x, entry.y, CButtonState ());
	EXPECT_TRUE (popupView ()->getEntryRect (1, 1).isEmpty ());
	other->removeAllEntry ();
	// The pointer is still on the entry, but an empty submenu is not kept open, so its level
	// closes.
	driver->mouseMove (entry.x, entry.y + 1, CButtonState ());
	EXPECT_EQ (popupView ()->getLevelCount (), 1);
	menu->closePopup ();
}

// Drawing an emptied list is harmless and leaves the popup open; the next mouse event closes it.
// Unlike a dismissal by the user, this calls no callback.
TEST_F (OptionMenu, AMenuEmptiedWhileItsPopupIsOpenClosesItAtTheNextEvent)
{
	int callbacks = 0;
	menu->popup ([&] (COptionMenu*) { ++callbacks; });
	menu->removeAllEntry ();
	driver->redrawAll ();
	EXPECT_NE (popupView (), nullptr);
	driver->mouseMove (50, 50, CButtonState ());
	EXPECT_EQ (popupView (), nullptr);
	EXPECT_EQ (callbacks, 0);
	EXPECT_FALSE (menu->isPopupOpen ());
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (OptionMenu, AFrameGoingAwayWithAnOpenPopupReleasesEverything)
{
	int callbacks = 0;
	auto context = new COptionMenu ();
	context->addEntry ("Only");
	context->popup (driver->frame (), CPoint (5, 5), [&] (COptionMenu*) { ++callbacks; });
	// The first popup now holds the only reference to the context menu, so the frame's end has to
	// free the menu as well.
	context->forget ();
	menu->popup ();
	// Destroys the frame with its overlays still open. Nothing was chosen or dismissed, so no
	// callback runs, and the object count must return to where it began.
	driver.reset ();
	EXPECT_EQ (callbacks, 0);
	EXPECT_EQ (baseline.alive (), 0);
}

TEST_F (OptionMenu, NothingPopsUpWithoutEntriesOrFrame)
{
	auto empty = makeOwned<COptionMenu> ();
	EXPECT_FALSE (empty->popup (driver->frame (), CPoint (0, 0)));
	empty->addEntry ("A");
	EXPECT_FALSE (empty->popup (nullptr, CPoint (0, 0)));
	// The menu has an entry now but is in no frame, and without arguments popup() has only the
	// menu's own frame to open in.
	EXPECT_FALSE (empty->popup ());
	EXPECT_EQ (popupView (), nullptr);
}

TEST_F (OptionMenu, CopiesHaveEntriesOfTheirOwn)
{
	menu->addEntry (new CCommandMenuItem ("Save", nullptr, "File", "Save"));
	auto copy = owned (dynamic_cast<COptionMenu*> (menu->newCopy ()));
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getNbEntries (), 4);
	EXPECT_NE (copy->getEntry (0), menu->getEntry (0));
	EXPECT_EQ (copy->getEntry (2)->getTitle (), "Medium");
	// Each entry is copied with its own type, so a command item is still one in the copy. Emptying
	// the copy afterwards leaves the original's four entries in place.
	EXPECT_NE (dynamic_cast<CCommandMenuItem*> (copy->getEntry (3)), nullptr);
	copy->removeAllEntry ();
	EXPECT_EQ (menu->getNbEntries (), 4);
	EXPECT_FALSE (copy->isPopupOpen ());
}

} // namespace

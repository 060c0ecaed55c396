/*
 * Checks menu items on their own, without a frame or an open menu: their state flags, the text
 * shown for a shortcut, the choice between a key character and a virtual key, and the references
 * an item holds on its icon and submenu. A command item is then driven by hand through validate
 * and execute, the two calls that an open menu would otherwise make, while a recording target
 * notes which item reached it.
 */
#include "support/framedriver.h"
#include "support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cmenuitem.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include <gtest/gtest.h>
#include <vector>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

TEST (CMenuItem, FlagsSwitchOnAndOffIndependently)
{
	CMenuItem item ("Open");
	EXPECT_TRUE (item.isEnabled ());
	EXPECT_TRUE (item.isSelectable ());
	item.setChecked ();
	item.setEnabled (false);
	EXPECT_TRUE (item.isChecked ());
	EXPECT_FALSE (item.isEnabled ());
	EXPECT_FALSE (item.isSelectable ());
	item.setEnabled (true);
	EXPECT_TRUE (item.isChecked ());
	EXPECT_TRUE (item.isSelectable ());
	// A title and a separator both refuse selection although the item is enabled. The title flag
	// is cleared before the separator is set, so each one is tested alone, and the last check
	// shows that the check mark outlived all the other switches.
	item.setIsTitle ();
	EXPECT_FALSE (item.isSelectable ());
	item.setIsTitle (false);
	item.setIsSeparator ();
	EXPECT_FALSE (item.isSelectable ());
	EXPECT_EQ (item.getFlags (), CMenuItem::kChecked | CMenuItem::kSeparator);
}

struct ShortcutCase
{
	// A null key sends the case to setVirtualKey, while an empty string still goes through setKey.
	// The two ways of having no key are therefore separate cases.
	const char* key;
	int32 virtualKey;
	int32 modifiers;
	const char* text;
};

class Shortcut : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P (Shortcut, ReadsModifiersThenTheKey)
{
	CMenuItem item ("Entry");
	if (GetParam ().key)
		item.setKey (GetParam ().key, GetParam ().modifiers);
	else
		item.setVirtualKey (GetParam ().virtualKey, GetParam ().modifiers);
	EXPECT_EQ (item.getShortcutText (), GetParam ().text);
}

// Ctrl is printed before Shift and Shift before Alt, and a letter appears in upper case. Without a
// key the text is empty, not a lone "Ctrl+".
INSTANTIATE_TEST_SUITE_P (
    CMenuItem, Shortcut,
    ::testing::Values (ShortcutCase {"s", 0, kControl, "Ctrl+S"},
                       ShortcutCase {"s", 0, kShift | kControl, "Ctrl+Shift+S"},
                       ShortcutCase {">", 0, kShift | kAlt, "Shift+Alt+>"},
                       ShortcutCase {"e", 0, 0, "E"},
                       ShortcutCase {"", 0, kControl, ""},
                       ShortcutCase {nullptr, VKEY_F5, kApple, "Super+F5"},
                       ShortcutCase {nullptr, VKEY_ESCAPE, 0, "Esc"},
                       ShortcutCase {nullptr, 0, kControl, ""}));

TEST (CMenuItem, AVirtualKeyReplacesTheKeyTextAndTheOtherWayRound)
{
	CMenuItem item ("Entry", "x", kControl);
	EXPECT_EQ (item.getKeycode (), "x");
	item.setVirtualKey (VKEY_RETURN);
	EXPECT_EQ (item.getKeycode (), "");
	EXPECT_EQ (item.getVirtualKeyCode (), VKEY_RETURN);
	// The second setter also replaces the modifiers: kControl from the constructor is gone and
	// kShift alone remains.
	item.setKey ("y", kShift);
	EXPECT_EQ (item.getVirtualKeyCode (), 0);
	EXPECT_EQ (item.getKeyModifiers (), kShift);
}

TEST (CMenuItem, HoldsIconAndSubmenuUntilItGoes)
{
	LiveObjectBaseline baseline;
	{
		TempFolder folder;
		writeSolidPNG (folder.file ("i.png"), 4, 4, kRedCColor);
		auto icon = makeOwned<CBitmap> (CResourceDescription (folder.file ("i.png")));
		auto submenu = makeOwned<COptionMenu> ();
		auto item = makeOwned<CMenuItem> ("More", submenu, icon);
		// One reference belongs to the local pointer and one to the item.
		EXPECT_EQ (icon->getNbReference (), 2);
		EXPECT_EQ (submenu->getNbReference (), 2);
		{
			// newCopy hands its reference to the caller, so owned takes it over without adding
			// another. The copy shares the submenu, which raises the count from 2 to 3 until this
			// block ends.
			auto copy = owned (dynamic_cast<CMenuItem*> (item->newCopy ()));
			EXPECT_EQ (copy->getSubmenu (), submenu.get ());
			EXPECT_EQ (submenu->getNbReference (), 3);
		}
		item->setSubmenu (nullptr);
		item->setIcon (nullptr);
		EXPECT_EQ (icon->getNbReference (), 1);
		EXPECT_EQ (submenu->getNbReference (), 1);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

//------------------------------------------------------------------------
class RecordingTarget : public ICommandMenuItemTarget
{
public:
	bool validateCommandMenuItem (CCommandMenuItem* item) override
	{
		validated.push_back (item);
		return true;
	}
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override
	{
		selected.push_back (item);
		return true;
	}
	std::vector<CCommandMenuItem*> validated;
	std::vector<CCommandMenuItem*> selected;
};

TEST (CCommandMenuItem, NamesItsCommandAndReachesItsTarget)
{
	RecordingTarget target;
	CCommandMenuItem item ("Save As..", &target, "File", "Save As");
	EXPECT_EQ (item.getTitle (), "Save As..");
	EXPECT_EQ (item.getItemTarget (), &target);
	EXPECT_TRUE (item.isCommandCategory ("File"));
	EXPECT_FALSE (item.isCommandCategory ("Edit"));
	EXPECT_TRUE (item.isCommandName ("Save As"));
	EXPECT_EQ (item.getCommandName (), "Save As");

	std::vector<const char*> order;
	item.setActions ([&] (CCommandMenuItem*) { order.push_back ("selected"); },
	                 [&] (CCommandMenuItem*) { order.push_back ("validate"); });
	item.validate ();
	item.execute ();
	EXPECT_EQ (target.validated, (std::vector<CCommandMenuItem*> {&item}));
	EXPECT_EQ (target.selected, (std::vector<CCommandMenuItem*> {&item}));
	EXPECT_EQ (order, (std::vector<const char*> {"validate", "selected"}));

	// An item without a target can still be executed. The old target is not called again, so its
	// count stays at 1.
	item.setItemTarget (nullptr);
	item.execute ();
	EXPECT_EQ (target.selected.size (), 1u);
}

} // namespace

/*
 * Checks how key presses are matched to menu entries and carried out. A table first tries single
 * items against single keys through the static matcher. A second test then builds a whole
 * controller, sends keys to its shortcut handler and reads the results from recording targets.
 * Those targets also decide whether an entry is enabled, so one controller serves both the normal
 * and the disabled case.
 */
#include "vstgui_lite/uieditor/uieditmenucontroller.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

VstKeyCode keyOf (int32 character, unsigned char virt, unsigned char modifiers)
{
	VstKeyCode key;
	key.character = character;
	key.virt = virt;
	key.modifier = modifiers;
	return key;
}

TEST (UIEditMenuController, AShortcutNeedsItsKeyAndExactlyItsModifiers)
{
	struct Case
	{
		const char* keycode;
		// Non-zero selects setVirtualKey and leaves keycode unused; 0 selects setKey with keycode.
		unsigned char virtualKey;
		// Item flags (kControl, kShift, kAlt, kApple), while the key carries MODIFIER_ flags, so
		// each row also checks the mapping between the two sets.
		int32 itemModifiers;
		VstKeyCode key;
		bool matches;
	};
	const Case cases[] = {
	    {"s", 0, kControl, keyOf ('s', 0, MODIFIER_CONTROL), true},
	    // Shift changes the character a keyboard reports; letters match in either case.
	    {"s", 0, kControl | kShift, keyOf ('S', 0, MODIFIER_CONTROL | MODIFIER_SHIFT), true},
	    {"S", 0, kControl, keyOf ('s', 0, MODIFIER_CONTROL), true},
	    {"s", 0, kControl, keyOf ('s', 0, MODIFIER_CONTROL | MODIFIER_SHIFT), false},
	    {"s", 0, kControl | kShift, keyOf ('s', 0, MODIFIER_CONTROL), false},
	    {"s", 0, kControl, keyOf ('s', 0, 0), false},
	    {"s", 0, kControl, keyOf ('d', 0, MODIFIER_CONTROL), false},
	    {">", 0, kShift, keyOf ('>', 0, MODIFIER_SHIFT), true},
	    {">", 0, kShift, keyOf ('>', 0, MODIFIER_SHIFT | MODIFIER_ALTERNATE), false},
	    {">", 0, kShift | kAlt, keyOf ('>', 0, MODIFIER_SHIFT | MODIFIER_ALTERNATE), true},
	    {"<", 0, kShift, keyOf ('>', 0, MODIFIER_SHIFT), false},
	    {"e", 0, kApple, keyOf ('e', 0, MODIFIER_COMMAND), true},
	    {"", VKEY_DELETE, 0, keyOf (0, VKEY_DELETE, 0), true},
	    {"", VKEY_DELETE, 0, keyOf (0, VKEY_BACK, 0), false},
	    {"", VKEY_UP, kAlt, keyOf (0, VKEY_UP, MODIFIER_ALTERNATE), true},
	    {"", 0, 0, keyOf ('a', 0, 0), false},
	    {"\xc3\xa9", 0, kControl, keyOf (0xe9, 0, MODIFIER_CONTROL), true},
	};
	for (const auto& c : cases)
	{
		CMenuItem item ("entry");
		if (c.virtualKey)
			item.setVirtualKey (c.virtualKey, c.itemModifiers);
		else
			item.setKey (c.keycode, c.itemModifiers);
		// All rows share this line, so the message prints the row's inputs. The int casts make the
		// unsigned char values print as numbers, not characters.
		EXPECT_EQ (UIEditMenuController::isShortcutOf (item, c.key), c.matches)
		    << c.keycode << " " << int (c.virtualKey) << " " << c.itemModifiers << " / " << c.key.character
		    << " " << int (c.key.modifier);
	}
}

class Target : public ICommandMenuItemTarget
{
public:
	bool validateCommandMenuItem (CCommandMenuItem* item) override
	{
		++validated;
		// Validation overwrites the item's enabled state on each call, so changing the field below
		// affects the next shortcut without touching the menu.
		item->setEnabled (enabled);
		return true;
	}
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override
	{
		chosen.push_back (item->getCommandName ().getString ());
		return true;
	}
	bool enabled {true};
	int validated {0};
	std::vector<std::string> chosen;
};

TEST (UIEditMenuController, ShortcutsReachEntriesInAnyMenuButPlainKeysNotWhileTyping)
{
	Target own;
	Target file;
	// The first target receives the commands of the controller's own entries; entries added below
	// name their own target.
	UIEditMenuController menus (&own, {"CView", "CKnob"}, {"Editor"});
	ASSERT_EQ (menus.getMenus ().size (), 4u);
	EXPECT_EQ (menus.getMenus ()[0].title, "File");
	EXPECT_EQ (menus.getAddViewMenu ()->getNbEntries (), 2);
	auto save = new CCommandMenuItem ("Save", &file, "File", "Save");
	menus.getFileMenu ()->addEntry (save, 0);
	save->setKey ("s", kControl);
	auto wider = new CCommandMenuItem ("Increase Width", &file, "File", "Increase Width");
	menus.getFileMenu ()->addEntry (wider);
	wider->setKey (">", kShift);
	// A submenu entry with a shortcut.
	menus.getAddViewMenu ()->getEntry (1)->setKey ("k", kControl | kAlt);

	EXPECT_TRUE (menus.handleShortcut (keyOf ('s', 0, MODIFIER_CONTROL), false));
	EXPECT_TRUE (menus.handleShortcut (keyOf ('s', 0, MODIFIER_CONTROL), true));
	EXPECT_TRUE (menus.handleShortcut (keyOf ('>', 0, MODIFIER_SHIFT), false));
	// Shift alone still counts as plain typing, so this key is left to the text. Shortcuts with
	// Control go through in both states.
	EXPECT_FALSE (menus.handleShortcut (keyOf ('>', 0, MODIFIER_SHIFT), true));
	EXPECT_TRUE (menus.handleShortcut (keyOf ('z', 0, MODIFIER_CONTROL), false));
	EXPECT_TRUE (menus.handleShortcut (keyOf ('k', 0, MODIFIER_CONTROL | MODIFIER_ALTERNATE), true));
	EXPECT_FALSE (menus.handleShortcut (keyOf ('q', 0, MODIFIER_CONTROL), false));
	// Four keys were sent for these two entries, but the one refused while typing leaves no
	// record.
	EXPECT_EQ (file.chosen, (std::vector<std::string> {"Save", "Save", "Increase Width"}));
	EXPECT_EQ (own.chosen, (std::vector<std::string> {"Undo", "CKnob"}));

	// Each entry is validated before it runs; a disabled one uses the key up and does nothing.
	file.enabled = false;
	// Earlier shortcuts already raised the counter, so only the difference is compared.
	const int validated = file.validated;
	EXPECT_TRUE (menus.handleShortcut (keyOf ('s', 0, MODIFIER_CONTROL), false));
	EXPECT_EQ (file.validated, validated + 1);
	EXPECT_EQ (file.chosen.size (), 3u);
}

} // namespace

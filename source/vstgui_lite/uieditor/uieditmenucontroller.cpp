/*
 * Builds the designer's menus and finds and runs the entry that belongs to a key press. The
 * constructor fills the menus through command(), which ties each entry to the target by category
 * and name. handleShortcut then searches them in menu bar order with forEachItem, compares each
 * command entry through isShortcutOf and executes the first match. Popups are closed on
 * destruction, or earlier through closePopups.
 */
#include "uieditmenucontroller.h"
#include "vstgui_lite/lib/cbuttonstate.h"

namespace VSTGUI {

namespace {

CCommandMenuItem* command (COptionMenu& menu, ICommandMenuItemTarget* target, const char* category,
                           const std::string& name, const char* key = "", int32 modifiers = 0)
{
	// The name is both the visible title and the command name, so the category has to tell equal
	// names apart: a view class called "Delete" under "Add View" is not the "Delete" of "Edit".
	auto item = new CCommandMenuItem (name.c_str (), target, category, name.c_str ());
	if (*key)
		item->setKey (key, modifiers);
	menu.addEntry (item);
	return item;
}

int32 lowerAscii (int32 c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// The first code point of UTF-8 text; 0 for empty text.
int32 firstCodePoint (const std::string& text)
{
	if (text.empty ())
		return 0;
	const auto* s = reinterpret_cast<const unsigned char*> (text.data ());
	if (s[0] < 0x80)
		return s[0];
	// The lead byte gives the length of the sequence; text that ends before it is complete yields
	// 0, which isShortcutOf takes as no key.
	int length = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : 2;
	if (text.size () < static_cast<size_t> (length))
		return 0;
	// The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
	// For C3 A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
	int32 c = s[0] & (0x3F >> (length - 1));
	for (int i = 1; i < length; ++i)
		c = (c << 6) | (s[i] & 0x3F);
	return c;
}

// Visits an item before its submenu and stops at the first one for which `f` returns true; that
// true ends the search on every level above.
template <class F>
bool forEachItem (COptionMenu& menu, F&& f, int depth = 0)
{
	// Menus can hold themselves as submenus; a fixed depth keeps the search finite.
	if (depth > 8)
		return false;
	for (const auto& item : *menu.getItems ())
	{
		if (f (*item))
			return true;
		if (auto submenu = item->getSubmenu ())
			if (forEachItem (*submenu, f, depth + 1))
				return true;
	}
	return false;
}

} // namespace

UIEditMenuController::UIEditMenuController (ICommandMenuItemTarget* target,
                                            const std::vector<std::string>& viewClasses,
                                            const std::vector<std::string>& templates)
{
	using namespace UIEditCommands;
	// The getters in the header index this order by number, 0 to 3, so a title added or moved here
	// must be matched there.
	for (const char* title : {kFileMenu, kEditMenu, kTemplatesMenu, kOptionsMenu})
		menus.push_back ({title, makeOwned<COptionMenu> ()});

	COptionMenu& edit = *getEditMenu ();
	command (edit, target, kEditMenu, kUndo, "z", kControl);
	command (edit, target, kEditMenu, kRedo, "z", kControl | kShift);
	edit.addSeparator ();
	command (edit, target, kEditMenu, kDelete)->setVirtualKey (VKEY_DELETE);
	command (edit, target, kEditMenu, kSelectParent)->setVirtualKey (VKEY_UP, kAlt);
	edit.addSeparator ();
	addViewMenu = makeOwned<COptionMenu> ();
	for (const auto& name : viewClasses)
		command (*addViewMenu, target, kAddView, name);
	edit.addEntry (addViewMenu, kAddView);

	for (const auto& name : templates)
		command (*getTemplatesMenu (), target, kTemplatesMenu, name);

	command (*getOptionsMenu (), target, kOptionsMenu, kEncodeBitmaps);
	command (*getOptionsMenu (), target, kOptionsMenu, kWriteWindowsRCFile);
}

UIEditMenuController::~UIEditMenuController () { closePopups (); }

int32 UIEditMenuController::modifiersOf (const VstKeyCode& key)
{
	int32 modifiers = 0;
	if (key.modifier & MODIFIER_SHIFT)
		modifiers |= kShift;
	if (key.modifier & MODIFIER_CONTROL)
		modifiers |= kControl;
	if (key.modifier & MODIFIER_ALTERNATE)
		modifiers |= kAlt;
	if (key.modifier & MODIFIER_COMMAND)
		modifiers |= kApple;
	return modifiers;
}

bool UIEditMenuController::isShortcutOf (const CMenuItem& item, const VstKeyCode& key)
{
	// Modifiers must be equal, not just included. That keeps Undo and Redo apart, as both use "z":
	// control + shift + Z matches only the entry with both bits.
	if (item.getKeyModifiers () != modifiersOf (key))
		return false;
	if (item.getVirtualKeyCode () != 0)
		return key.virt == item.getVirtualKeyCode ();
	const int32 c = firstCodePoint (item.getKeycode ().getString ());
	// Letters match in either case: shift changes the character the keyboard reports.
	return c != 0 && key.character != 0 && lowerAscii (key.character) == lowerAscii (c);
}

bool UIEditMenuController::handleShortcut (const VstKeyCode& key, bool typing)
{
	// Shift alone still counts as typing, and so does a plain Delete, which then edits the text
	// instead of removing the selected views.
	if (typing && !(modifiersOf (key) & (kControl | kAlt | kApple)))
		return false;
	// Holds the entry until its command has finished, even if the command changes the menu it was
	// found in.
	SharedPointer<CCommandMenuItem> found;
	for (const auto& menu : menus)
	{
		if (forEachItem (*menu.menu, [&] (CMenuItem& item) {
			    auto commandItem = dynamic_cast<CCommandMenuItem*> (&item);
			    if (!commandItem || item.isSeparator () || !isShortcutOf (item, key))
				    return false;
			    found = commandItem;
			    return true;
		    }))
			break;
	}
	if (!found)
		return false;
	// Validation comes first so that isEnabled reflects the present state and not that of the last
	// popup.
	found->validate ();
	if (found->isEnabled ())
		found->execute ();
	return true;
}

void UIEditMenuController::closePopups ()
{
	for (const auto& menu : menus)
		menu.menu->closePopup ();
	// "Add View" is a submenu of "Edit" and not an element of `menus`, so the loop does not reach
	// it.
	addViewMenu->closePopup ();
}

} // VSTGUI

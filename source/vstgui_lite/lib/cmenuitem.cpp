/*
 * Keeps the data of a menu entry and runs the command behind it. The submenu and icon references
 * are exchanged in setSubmenu and setIcon and given back by the destructor. A shortcut is held
 * either as key text or as a virtual key code; setting one clears the other, and getShortcutText
 * formats whichever is there. Validating and executing a command both go to the target first and
 * then to the stored function.
 */
#include "cmenuitem.h"
#include "cbitmap.h"
#include "cbuttonstate.h"
#include "coptionmenu.h"
#include "vstkeycode.h"
#include <cctype>

namespace VSTGUI {

CMenuItem::CMenuItem (const UTF8String& title, const UTF8String& keycode, int32 keyModifiers,
                      CBitmap* icon, int32 flags)
: title (title), keycode (keycode), keyModifiers (keyModifiers), flags (flags)
{
	setIcon (icon);
}

CMenuItem::CMenuItem (const UTF8String& title, COptionMenu* submenu, CBitmap* icon) : title (title)
{
	setSubmenu (submenu);
	setIcon (icon);
}

CMenuItem::CMenuItem (const UTF8String& title, int32 tag) : title (title), tag (tag) {}

CMenuItem::CMenuItem (const CMenuItem& item)
: CBaseObject (item)
, title (item.title)
, keycode (item.keycode)
, keyModifiers (item.keyModifiers)
, virtualKeyCode (item.virtualKeyCode)
, flags (item.flags)
, tag (item.tag)
{
	// The pointers go through the setters so that the copy takes references of its own for its
	// destructor to release. The submenu is not cloned: an entry added to it through the copy
	// shows in the original too.
	setSubmenu (item.submenu);
	setIcon (item.icon);
}

CMenuItem::~CMenuItem () noexcept
{
	if (submenu)
		submenu->forget ();
	if (icon)
		icon->forget ();
}

//------------------------------------------------------------------------
void CMenuItem::setKey (const UTF8String& newKeycode, int32 newKeyModifiers)
{
	keycode = newKeycode;
	keyModifiers = newKeyModifiers;
	// Otherwise an empty key text would let getShortcutText fall back to the old virtual key.
	virtualKeyCode = 0;
}

void CMenuItem::setVirtualKey (int32 newVirtualKeyCode, int32 newKeyModifiers)
{
	virtualKeyCode = newVirtualKeyCode;
	keyModifiers = newKeyModifiers;
	// getShortcutText looks at the key text first, so an old one would hide the new virtual key.
	keycode = UTF8String ();
}

UTF8String CMenuItem::getShortcutText () const
{
	std::string key;
	if (!keycode.empty ())
	{
		key = keycode.getString ();
		// Only a single byte is raised, "s" to "S"; longer texts, multi-byte UTF-8 characters
		// included, stay as given. The unsigned cast matters because toupper is undefined for
		// negative values.
		if (key.size () == 1)
			key[0] = static_cast<char> (std::toupper (static_cast<unsigned char> (key[0])));
	}
	else
	{
		switch (virtualKeyCode)
		{
			case VKEY_BACK: key = "Backspace"; break;
			case VKEY_TAB: key = "Tab"; break;
			case VKEY_RETURN: key = "Return"; break;
			case VKEY_ESCAPE: key = "Esc"; break;
			case VKEY_SPACE: key = "Space"; break;
			case VKEY_ENTER: key = "Enter"; break;
			case VKEY_DELETE: key = "Del"; break;
			case VKEY_LEFT: key = "Left"; break;
			case VKEY_RIGHT: key = "Right"; break;
			case VKEY_UP: key = "Up"; break;
			case VKEY_DOWN: key = "Down"; break;
			default:
				if (virtualKeyCode >= VKEY_F1 && virtualKeyCode <= VKEY_F12)
					key = "F" + std::to_string (virtualKeyCode - VKEY_F1 + 1);
				break;
		}
	}
	// Without a key there is no text at all, even when modifier bits are set.
	if (key.empty ())
		return {};
	std::string text;
	if (keyModifiers & kControl)
		text += "Ctrl+";
	if (keyModifiers & kShift)
		text += "Shift+";
	if (keyModifiers & kAlt)
		text += "Alt+";
	if (keyModifiers & kApple)
		text += "Super+";
	return UTF8String (text + key);
}

void CMenuItem::setSubmenu (COptionMenu* menu)
{
	replaceRemembered (submenu, menu);
}

void CMenuItem::setIcon (CBitmap* bitmap)
{
	replaceRemembered (icon, bitmap);
}

void CMenuItem::setEnabled (bool state) { setFlag (kDisabled, !state); }
void CMenuItem::setChecked (bool state) { setFlag (kChecked, state); }
void CMenuItem::setIsTitle (bool state) { setFlag (kTitle, state); }
void CMenuItem::setIsSeparator (bool state) { setFlag (kSeparator, state); }

//------------------------------------------------------------------------
CCommandMenuItem::CCommandMenuItem (const UTF8String& title, ICommandMenuItemTarget* target,
                                    const UTF8String& commandCategory,
                                    const UTF8String& commandName)
: CMenuItem (title), target (target), commandCategory (commandCategory), commandName (commandName)
{
}

// Replaces both functions: leaving out `validate` drops an earlier one.
void CCommandMenuItem::setActions (SelectedFunction selected, ValidateFunction validate)
{
	selectedFunction = std::move (selected);
	validateFunction = std::move (validate);
}

void CCommandMenuItem::validate ()
{
	SharedPointer<CCommandMenuItem> keep (this);
	if (target)
		target->validateCommandMenuItem (this);
	if (validateFunction)
		validateFunction (this);
}

void CCommandMenuItem::execute ()
{
	// The target or the function may remove the item from its menu; this reference keeps it alive
	// until both have run. The target's result is not consulted, so the function runs even after
	// false.
	SharedPointer<CCommandMenuItem> keep (this);
	if (target)
		target->onCommandMenuItemSelected (this);
	if (selectedFunction)
		selectedFunction (this);
}

} // VSTGUI

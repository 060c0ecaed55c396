// Menu entries of COptionMenu: CMenuItem (a title with flags, a shortcut, an icon, a tag or a
// submenu), CCommandMenuItem (an entry that names a command and reaches a target when chosen)
// and ICommandMenuItemTarget (who validates and runs those commands).
//
// Thread contract: UI thread only.
#pragma once

#include "sharedpointer.h"
#include "utf8string.h"
#include <functional>

namespace VSTGUI {

class CBitmap;
class COptionMenu;

class CMenuItem : public CBaseObject
{
public:
	enum Flags : int32
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,  // shown grey, cannot be chosen
		kTitle = 1 << 1,     // a heading: shown, cannot be chosen
		kChecked = 1 << 2,   // shown with a check mark
		kSeparator = 1 << 3, // a line between groups; its title is not shown
	};

	// `keycode` and `keyModifiers` are the shortcut shown beside the title (see setKey). The
	// icon is remembered.
	explicit CMenuItem (const UTF8String& title, const UTF8String& keycode = "",
	                    int32 keyModifiers = 0, CBitmap* icon = nullptr, int32 flags = kNoFlags);
	// An entry that opens `submenu` (remembered).
	CMenuItem (const UTF8String& title, COptionMenu* submenu, CBitmap* icon = nullptr);
	CMenuItem (const UTF8String& title, int32 tag);
	// Shares icon and submenu with the original (both remembered).
	CMenuItem (const CMenuItem& item);
	~CMenuItem () noexcept override;
	CMenuItem& operator= (const CMenuItem&) = delete;

	virtual void setTitle (const UTF8String& newTitle) { title = newTitle; }
	const UTF8String& getTitle () const noexcept { return title; }

	// The shortcut shown in the popup: a key text (one character such as "s" or ">") and
	// modifier bits of CButton (kShift 0x10, kControl 0x20, kAlt 0x40, kApple 0x80). The menu
	// only shows it; dispatching shortcuts is the job of whoever owns the menu.
	virtual void setKey (const UTF8String& keycode, int32 keyModifiers = 0);
	// A virtual key (VstVirtualKey) as the shortcut instead of a character.
	virtual void setVirtualKey (int32 virtualKeyCode, int32 keyModifiers = 0);
	const UTF8String& getKeycode () const noexcept { return keycode; }
	int32 getKeyModifiers () const noexcept { return keyModifiers; }
	int32 getVirtualKeyCode () const noexcept { return virtualKeyCode; }
	// The shortcut as the popup shows it, for example "Ctrl+Shift+S"; empty without one.
	UTF8String getShortcutText () const;

	virtual void setSubmenu (COptionMenu* menu);
	COptionMenu* getSubmenu () const noexcept { return submenu; }
	virtual void setIcon (CBitmap* bitmap);
	CBitmap* getIcon () const noexcept { return icon; }
	virtual void setTag (int32 newTag) { tag = newTag; }
	int32 getTag () const noexcept { return tag; }

	virtual void setEnabled (bool state = true);
	bool isEnabled () const noexcept { return !(flags & kDisabled); }
	virtual void setChecked (bool state = true);
	bool isChecked () const noexcept { return (flags & kChecked) != 0; }
	virtual void setIsTitle (bool state = true);
	bool isTitle () const noexcept { return (flags & kTitle) != 0; }
	virtual void setIsSeparator (bool state = true);
	bool isSeparator () const noexcept { return (flags & kSeparator) != 0; }
	int32 getFlags () const noexcept { return flags; }
	// Enabled, neither a separator nor a title: the user can choose it.
	bool isSelectable () const noexcept { return isEnabled () && !isSeparator () && !isTitle (); }

	CBaseObject* newCopy () const override { return new CMenuItem (*this); }

private:
	void setFlag (int32 flag, bool state) { flags = state ? (flags | flag) : (flags & ~flag); }

	UTF8String title;
	UTF8String keycode;
	COptionMenu* submenu {nullptr};
	CBitmap* icon {nullptr};
	int32 keyModifiers {0};
	int32 virtualKeyCode {0};
	int32 flags {kNoFlags};
	int32 tag {-1};
};

class CCommandMenuItem;

// Validates and runs the commands of CCommandMenuItems. Not reference counted by the items: a
// target must outlive the items that name it (or be cleared from them first).
class ICommandMenuItemTarget
{
public:
	virtual ~ICommandMenuItemTarget () = default;
	// Called before the item is shown (every time its menu pops up); the target may enable,
	// disable, check or rename it. True when the target knew the item.
	virtual bool validateCommandMenuItem (CCommandMenuItem* item) = 0;
	// The user chose the item. True when the target ran its command.
	virtual bool onCommandMenuItemSelected (CCommandMenuItem* item) = 0;
};

class CCommandMenuItem : public CMenuItem
{
public:
	using ValidateFunction = std::function<void (CCommandMenuItem* item)>;
	using SelectedFunction = std::function<void (CCommandMenuItem* item)>;

	explicit CCommandMenuItem (const UTF8String& title, ICommandMenuItemTarget* target = nullptr,
	                           const UTF8String& commandCategory = "",
	                           const UTF8String& commandName = "");
	CCommandMenuItem (const CCommandMenuItem& item) = default;

	void setItemTarget (ICommandMenuItemTarget* newTarget) { target = newTarget; }
	ICommandMenuItemTarget* getItemTarget () const noexcept { return target; }
	void setCommandCategory (const UTF8String& category) { commandCategory = category; }
	const UTF8String& getCommandCategory () const noexcept { return commandCategory; }
	bool isCommandCategory (const UTF8String& category) const { return commandCategory == category; }
	void setCommandName (const UTF8String& name) { commandName = name; }
	const UTF8String& getCommandName () const noexcept { return commandName; }
	bool isCommandName (const UTF8String& name) const { return commandName == name; }

	// Functions run after the target's operations (either may be empty).
	void setActions (SelectedFunction selected, ValidateFunction validate = nullptr);

	// Before the item is shown: the target's validateCommandMenuItem, then the validate function.
	virtual void validate ();
	// The item was chosen: the target's onCommandMenuItemSelected, then the selected function.
	virtual void execute ();

	CBaseObject* newCopy () const override { return new CCommandMenuItem (*this); }

private:
	ICommandMenuItemTarget* target {nullptr};
	UTF8String commandCategory;
	UTF8String commandName;
	SelectedFunction selectedFunction;
	ValidateFunction validateFunction;
};

} // VSTGUI

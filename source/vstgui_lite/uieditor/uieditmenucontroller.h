// The designer's menus: "File" (filled by the designer's owner, for saving and closing),
// "Edit" (undo, redo, delete, a new view of every class the view factory knows), "Templates"
// (the template being edited) and "Options" (the save settings). The menu bar pops them up;
// their keyboard shortcuts work through handleShortcut while the designer is shown.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/vstkeycode.h"
#include <string>
#include <vector>

namespace VSTGUI {

// Command categories and names of the designer's own menu entries.
namespace UIEditCommands {
constexpr const char* kFileMenu = "File";
constexpr const char* kEditMenu = "Edit";
constexpr const char* kTemplatesMenu = "Templates";
constexpr const char* kOptionsMenu = "Options";

constexpr const char* kUndo = "Undo";
constexpr const char* kRedo = "Redo";
constexpr const char* kDelete = "Delete";
constexpr const char* kSelectParent = "Select Parent";
// Entries of the "Add View" submenu: category kAddView, command name = the class name.
constexpr const char* kAddView = "Add View";
// Entries of "Templates": category kTemplatesMenu, command name = the template name.
constexpr const char* kEncodeBitmaps = "Encode Bitmaps";
constexpr const char* kWriteWindowsRCFile = "Write Windows RC File";
} // UIEditCommands

class UIEditMenuController
{
public:
	struct Menu
	{
		std::string title;
		SharedPointer<COptionMenu> menu;
	};

	// The designer's own entries name `target` (the edit controller, which outlives the menus).
	// `viewClasses` fill "Add View", `templates` fill "Templates".
	UIEditMenuController (ICommandMenuItemTarget* target, const std::vector<std::string>& viewClasses,
	                      const std::vector<std::string>& templates);
	~UIEditMenuController ();
	UIEditMenuController (const UIEditMenuController&) = delete;
	UIEditMenuController& operator= (const UIEditMenuController&) = delete;

	// Empty until the owner fills it (CCommandMenuItems with keys, at any index).
	COptionMenu* getFileMenu () const noexcept { return menus[0].menu; }
	COptionMenu* getEditMenu () const noexcept { return menus[1].menu; }
	COptionMenu* getTemplatesMenu () const noexcept { return menus[2].menu; }
	COptionMenu* getOptionsMenu () const noexcept { return menus[3].menu; }
	COptionMenu* getAddViewMenu () const noexcept { return addViewMenu; }
	// In menu bar order.
	const std::vector<Menu>& getMenus () const noexcept { return menus; }

	// The enabled command entry whose shortcut `key` is, in any menu or submenu, validated and
	// run. While the user types text (`typing`) only shortcuts with control, alt or the
	// command key count, so typed characters stay text. True when an entry had the shortcut
	// (also a disabled one: the key is used up).
	bool handleShortcut (const VstKeyCode& key, bool typing);
	// Closes every open popup of these menus without a choice.
	void closePopups ();

	// The shortcut's modifier bits (CButton) of a key.
	static int32 modifiersOf (const VstKeyCode& key);
	static bool isShortcutOf (const CMenuItem& item, const VstKeyCode& key);

private:
	std::vector<Menu> menus;
	SharedPointer<COptionMenu> addViewMenu;
};

} // VSTGUI

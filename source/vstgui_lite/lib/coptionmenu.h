// COptionMenu: a list of menu entries (CMenuItem) and a control that shows the current one.
//
// The value is the index of the current entry (separators and titles count as entries); the
// minimum is 0 and the maximum follows the entry count (count - 1, 0 when empty). The control
// draws its background and the title of the current entry; a value that names no entry draws
// no title.
//
// Popup: `popup` shows the entries as an overlay inside a frame and returns at once; the menu
// stays open until the user chooses an entry or dismisses it (a click beside the menu, Escape).
// While it is open the frame is modal (see CFrame's overlay) and the overlay holds a reference
// on the menu, so the caller may forget the menu right after `popup`. Before an entry list is
// shown, every CCommandMenuItem in it is validated (`CCommandMenuItem::validate`). When the user
// chooses an entry of a menu, in this order: that menu's value is set to the entry's index and
// reported to its listener (valueChanged in an edit bracket), a chosen CCommandMenuItem runs
// its command (`execute`), then the popup's callback is called with the menu `popup` was
// called on. A dismissed popup calls the callback too, with getLastResult () -1.
//
// The popup is drawn in the menu's popup colours (light by default); the lists of submenus use
// those of the menu that was popped up.
//
// Clicking the control (left button) pops it up below itself; Return, Enter or Space do the
// same when it has the focus.
//
// Thread contract: UI thread only.
#pragma once

#include "cmenuitem.h"
#include "cparamdisplay.h"
#include <functional>
#include <vector>

namespace VSTGUI {

class CFrame;
class COptionMenuPopup;

class COptionMenu : public CParamDisplay
{
public:
	// Style bit (besides CParamDisplay's): the popup shows a check mark at the current entry.
	static constexpr int32 kCheckStyle = 1 << 16;

	using CMenuItemList = std::vector<SharedPointer<CMenuItem>>;
	// How the popup's lists look.
	struct PopupColors
	{
		CColor background {248, 248, 248};
		CColor frame {130, 130, 130};
		CColor separator {200, 200, 200};
		CColor highlight {55, 110, 200};
		CColor text {20, 20, 20};
		CColor highlightedText {kWhiteCColor};
		CColor disabledText {150, 150, 150};
		CColor titleText {90, 90, 90};
	};
	// Called when the popup closed, chosen or dismissed, with the menu `popup` was called on.
	using Callback = std::function<void (COptionMenu* menu)>;

	// A menu for popping up only (an empty rectangle, no listener).
	COptionMenu ();
	COptionMenu (const CRect& size, IControlListener* listener, int32 tag,
	             CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, int32 style = 0);
	// Copies the entries (each one a copy of its own); the copy has no popup open.
	COptionMenu (const COptionMenu& menu);
	~COptionMenu () noexcept override;

	// --- entries
	// Takes over the caller's reference on `item`. At `index`, or appended when the index is
	// negative or beyond the end. Answers the item (null when `item` is null).
	CMenuItem* addEntry (CMenuItem* item, int32 index = -1);
	CMenuItem* addEntry (const UTF8String& title, int32 index = -1,
	                     int32 itemFlags = CMenuItem::kNoFlags);
	// An entry that opens `submenu` (remembered by the entry), appended.
	CMenuItem* addEntry (COptionMenu* submenu, const UTF8String& title);
	CMenuItem* addSeparator (int32 index = -1);
	// False for an index that names no entry.
	bool removeEntry (int32 index);
	bool removeAllEntry ();
	int32 getNbEntries () const noexcept { return static_cast<int32> (items.size ()); }
	// Null for an index that names no entry.
	CMenuItem* getEntry (int32 index) const;
	const CMenuItemList* getItems () const noexcept { return &items; }

	// --- current entry (the value)
	// The entry index of the value (rounded to the nearest whole number), -1 when it names none.
	int32 getCurrentIndex () const;
	CMenuItem* getCurrent () const;
	// Sets the value to `index` without reporting; false for an index that names no entry.
	bool setCurrent (int32 index);
	bool checkEntry (int32 index, bool state);
	// Checks the entry and unchecks all others.
	bool checkEntryAlone (int32 index);
	bool isCheckEntry (int32 index) const;

	// --- popup
	// Shows the entries with their top-left corner at `frameLocation` (frame pixels), moved so
	// they fit into the frame. False (and nothing shown) without a frame or entries, or while
	// this menu's popup is already open.
	bool popup (CFrame* frame, const CPoint& frameLocation, const Callback& callback = nullptr);
	// Pops up below the control (above it when there is no room below), in the control's frame.
	bool popup (const Callback& callback = nullptr);
	bool isPopupOpen () const noexcept { return popupView != nullptr; }
	// Closes an open popup as if the user had dismissed it (the callback is called).
	void closePopup ();
	// The index chosen in the last popup, -1 when it was dismissed or none was shown.
	int32 getLastResult () const noexcept { return lastResult; }
	// The menu (this one or a submenu) whose entry was chosen last, and that entry's index.
	COptionMenu* getLastItemMenu (int32& idxInMenu) const;
	// Validates every CCommandMenuItem among the entries (not in submenus: they are validated
	// when they open).
	void validateCommandItems ();

	// Taken by the next popup and by an open one at its next drawing.
	void setPopupColors (const PopupColors& colors);
	const PopupColors& getPopupColors () const noexcept { return popupColors; }

	// Shown instead of the background while the popup is open.
	void setBackgroundWhenClick (CBitmap* bitmap);
	CBitmap* getBackgroundWhenClick () const noexcept { return bgWhenClick; }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	// A menu leaving the frame closes its popup without calling the callback.
	bool removed (CView* parent) override;

	CBaseObject* newCopy () const override { return new COptionMenu (*this); }

private:
	friend class COptionMenuPopup;
	bool openPopup (CFrame* frame, const CPoint& location, const CRect& avoid,
	                const Callback& callback);
	// Called by the popup view once it has left the frame.
	void popupClosed (COptionMenu* chosenMenu, int32 chosenIndex, const Callback& callback);
	void popupViewGone (COptionMenuPopup* view);
	// The user chose entry `index` of this menu.
	void entryChosen (int32 index);
	void entriesChanged ();

	CMenuItemList items;
	PopupColors popupColors;
	SharedPointer<CBitmap> bgWhenClick;
	COptionMenuPopup* popupView {nullptr}; // not owned: the frame's overlay owns it
	// The submenu whose entry was chosen last; null when it was one of this menu's (a
	// reference on this menu itself would keep it alive forever).
	SharedPointer<COptionMenu> lastSubmenu;
	int32 lastResult {-1};
};

} // VSTGUI

// COptionMenuPopup: the overlay view that shows an open COptionMenu inside a frame. It covers
// the whole frame (so a click beside the entries dismisses the menu) and draws one entry list
// per open level: the menu itself and the submenus opened from it. The lists use frame pixels
// (the overlay is not zoomed). A list taller than the frame continues in further columns.
//
// Mouse: moving over an entry highlights it (and opens its submenu); a press and a release on
// a choosable entry choose it, with any button; a press beside every list dismisses the menu.
// Keys: Up and Down move the highlight, Right opens the highlighted submenu, Left closes the
// deepest submenu, Return, Enter or Space choose, Escape closes the deepest submenu or the
// menu.
//
// Made by COptionMenu::popup; holds a reference on every menu it shows until it leaves the
// frame. Thread contract: UI thread only.
#pragma once

#include "coptionmenu.h"
#include "cview.h"
#include <vector>

namespace VSTGUI {

class COptionMenuPopup : public CView
{
public:
	// Entry sizes in frame pixels.
	static constexpr CCoord kEntryHeight = 20.;
	static constexpr CCoord kSeparatorHeight = 7.;

	// The root list at `location` (frame pixels); when `avoid` is not empty and the list does
	// not fit below `avoid`, it is placed above it.
	COptionMenuPopup (CFrame* frame, COptionMenu* menu, const CPoint& location, const CRect& avoid,
	                  const COptionMenu::Callback& callback);
	~COptionMenuPopup () noexcept override;

	// --- what is shown (for tests and accessibility): levels 0 (the menu) and deeper
	int32 getLevelCount () const noexcept { return static_cast<int32> (levels.size ()); }
	COptionMenu* getLevelMenu (int32 level) const;
	// The list's rectangle, and an entry's rectangle in it (frame pixels); empty when unknown.
	CRect getLevelRect (int32 level) const;
	CRect getEntryRect (int32 level, int32 index) const;
	// The highlighted entry of a level, -1 for none.
	int32 getHighlighted (int32 level) const;

	// Closes the popup without a choice (the callback is called).
	void dismiss ();
	// Closes the popup silently: no choice, no callback.
	void abandon ();
	// The entries of a shown menu changed (a bound menu is refilled even while it is open):
	// lists whose entry count changed are laid out again where they are. A menu found without
	// entries at the next mouse or key event closes its list (the whole popup, silently, for
	// the menu itself).
	void entriesChanged ();

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;

	// The popup leaves with the frame's overlay only; it is never copied.
	CBaseObject* newCopy () const override { return nullptr; }

private:
	struct Level
	{
		SharedPointer<COptionMenu> menu;
		CRect rect;
		std::vector<CRect> entries;
		int32 highlighted {-1};
		CCoord keyColumn {0.}; // x where shortcut texts start, relative to the list
	};
	struct Hit
	{
		int32 level {-1};
		int32 index {-1};
	};

	void openLevel (COptionMenu* menu, const CPoint& location, const CRect& avoid);
	void layout (Level& level, const CPoint& location, const CRect& avoid, CCoord minWidth);
	Hit hitTestEntries (const CPoint& where) const;
	void highlight (int32 level, int32 index);
	// Opens the submenu of the highlighted entry of `level` (closing deeper levels first).
	void openSubmenu (int32 level);
	void closeLevelsAbove (int32 level);
	void moveHighlight (int32 step);
	void choose (int32 level, int32 index);
	// Leaves the frame and tells the root menu what was chosen (-1: nothing).
	void finish (int32 level, int32 index);
	void drawLevel (CDrawContext* context, const Level& level);
	// Brings the lists in line with their menus; with `closeEmpty` a list of an empty menu
	// closes. False when the popup closed.
	bool syncLevels (bool closeEmpty);

	CFrame* frame;
	std::vector<Level> levels;
	COptionMenu::Callback callback;
	Hit pressed;
	bool finished {false};
};

} // VSTGUI

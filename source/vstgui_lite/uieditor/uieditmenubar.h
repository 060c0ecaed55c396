// UIEditMenuBar: the titles of the designer's menus in a row; a press on a title pops its
// menu up below it. The right end names the edited template.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/cview.h"
#include <string>

namespace VSTGUI {

class UIEditController;

class UIEditMenuBar : public CView
{
public:
	static constexpr CCoord kTitlePadding = 12.;

	UIEditMenuBar (const CRect& size, UIEditController* controller);

	// The title's rectangle (parent coordinates) of menu `index` of the menu controller; empty
	// for an index that names none.
	CRect titleRect (size_t index) const;
	// Pops menu `index` up below its title; false when it cannot (no entries, no frame).
	bool openMenu (size_t index);
	// The menu whose popup is open, -1 for none.
	int32 getOpenMenu () const noexcept { return openIndex; }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CBaseObject* newCopy () const override { return nullptr; }

private:
	SharedPointer<UIEditController> controller;
	int32 openIndex {-1};
};

} // VSTGUI

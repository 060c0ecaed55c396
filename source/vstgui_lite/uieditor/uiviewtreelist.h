// UIViewTreeList: the edited template's views as an indented list, the template first. A click
// on a row selects its view (shift adds or removes it); the wheel scrolls. Views that could
// not be built are listed dimmed.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/cview.h"
#include "vstgui_lite/uidescription/uinode.h"
#include <vector>

namespace VSTGUI {

class UIEditController;

class UIViewTreeList : public CView
{
public:
	static constexpr CCoord kHeaderHeight = 24.;
	static constexpr CCoord kRowHeight = 18.;
	static constexpr CCoord kIndent = 14.;

	struct Row
	{
		SharedPointer<UINode> node;
		int depth;
		bool built;
	};

	UIViewTreeList (const CRect& size, UIEditController* controller);

	// Reads the template's views again.
	void refresh ();
	const std::vector<Row>& getRows () const noexcept { return rows; }
	// The rectangle of row `index` (parent coordinates, scrolled); empty beyond the rows.
	CRect rowRect (size_t index) const;
	// Scrolls so the row is shown.
	void reveal (size_t index);

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	void setViewSize (const CRect& rect, bool invalid = true) override;
	CBaseObject* newCopy () const override { return nullptr; }

private:
	void setScroll (CCoord value);

	SharedPointer<UIEditController> controller;
	std::vector<Row> rows;
	CCoord scroll {0.};
};

} // VSTGUI

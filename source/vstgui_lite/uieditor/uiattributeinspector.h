// UIAttributeInspector: the attributes of the selected view (the primary selection) as rows of
// a name and an editable text. Rows, top to bottom: "class", every attribute the node has, in
// its order, then, dimmed and showing the preview's current value, the attributes the class
// knows but the node does not set, and a last row that adds any attribute typed as
// "name=value". Committing a text (Return, or a click elsewhere) changes the description:
// a changed text sets the attribute, an emptied one removes it, an unset row's shown value
// left as it is changes nothing. Rows with known choices have a button that pops them up.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/lib/ccontrol.h"
#include "vstgui_lite/lib/cviewcontainer.h"
#include "vstgui_lite/uidescription/uinode.h"
#include <string>
#include <vector>

namespace VSTGUI {

class CTextEdit;
class CTextLabel;
class UIEditController;

class UIAttributeInspector : public CViewContainer, public IControlListener
{
public:
	static constexpr CCoord kHeaderHeight = 24.;
	static constexpr CCoord kInfoHeight = 22.;
	static constexpr CCoord kRowHeight = 20.;
	static constexpr CCoord kRowSpacing = 22.;
	static constexpr CCoord kNameWidth = 118.;
	static constexpr const char* kAddRowName = "+ attribute";

	struct Row
	{
		std::string name;
		bool isSet;
		// The text shown when the row was made (the value, or the preview's current value).
		std::string shown;
		CTextEdit* edit;
		CTextLabel* label;
		std::vector<std::string> choices;
	};

	UIAttributeInspector (const CRect& size, UIEditController* controller);

	// Shows the primary selection's attributes again.
	void refresh ();
	UINode* getNode () const noexcept { return node; }
	const std::vector<Row>& getRows () const noexcept { return rows; }
	// The row of attribute `name` (kAddRowName for the last row), or null.
	const Row* findRow (const std::string& name) const;
	// Applies a text to a row as a commit would.
	void commit (const Row& row, const std::string& text);

	void drawBackgroundRect (CDrawContext* context, const CRect& updateRect) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	CBaseObject* newCopy () const override { return nullptr; }

	// --- IControlListener (the value texts)
	void valueChanged (CControl* control) override;

private:
	void addRow (const std::string& name, bool isSet, const std::string& text,
	             std::vector<std::string> choices);
	void setScroll (CCoord value);

	SharedPointer<UIEditController> controller;
	CViewContainer* rowsView {nullptr};
	SharedPointer<UINode> node;
	std::vector<Row> rows;
	CCoord nextRowTop {0.};
	CCoord scroll {0.};
};

} // VSTGUI

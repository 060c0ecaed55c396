/*
 * Turns the attributes of one node into editable rows and hands committed texts back to the
 * controller. refresh empties rowsView and makes every row anew through addRow; a committed edit
 * arrives in valueChanged, which finds its row and lets commit decide between setting, removing
 * and ignoring, while a choice button goes to the controller directly. Both ways end in
 * changeAttribute, so the node is not written to here. node, rows and nextRowTop describe one
 * state and are replaced together by refresh, so a Row pointer or reference must not be used
 * across it.
 */
#include "uiattributeinspector.h"
#include "uieditcontroller.h"
#include "uieditnodes.h"
#include "vstgui_lite/lib/cdrawcontext.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/ctextedit.h"
#include <algorithm>

namespace VSTGUI {

namespace {

// Attributes the description itself reads for any view, besides those of its class.
const char* const kDescriptionAttributes[] = {"custom-view-name", "sub-controller", "template"};

// Strips spaces and tabs from both ends and leaves inner ones. For "  gain " first is 2 and last
// is 5, so 5 - 2 + 1 = 4 characters are taken.
std::string trimmed (const std::string& text)
{
	const auto first = text.find_first_not_of (" \t");
	// Nothing but blanks gives an empty string, which commit takes as a missing name.
	if (first == std::string::npos)
		return {};
	const auto last = text.find_last_not_of (" \t");
	return text.substr (first, last - first + 1);
}

// A small button that pops up the texts an attribute can take.
class ChoiceButton : public CView
{
public:
	using Chosen = std::function<void (const std::string& value)>;

	ChoiceButton (const CRect& size, const UIEditorLook& look, std::vector<std::string> choices,
	              std::string current, Chosen chosen)
	: CView (size)
	, look (look)
	, choices (std::move (choices))
	, current (std::move (current))
	, chosen (std::move (chosen))
	{
		// Keeps the button at the right edge with its width unchanged while the edit beside it
		// stretches.
		setAutosizeFlags (kAutosizeRight | kAutosizeTop);
	}

	void draw (CDrawContext* context) override
	{
		const CRect& r = getViewSize ();
		context->setDrawMode (kAntiAliasing);
		context->setFillColor (look.field);
		context->drawRect (r, kDrawFilled);
		const CPoint c = r.getCenter ();
		context->setFillColor (look.text);
		context->drawPolygon ({CPoint (c.x - 4., c.y - 2.), CPoint (c.x + 4., c.y - 2.), CPoint (c.x, c.y + 3.)},
		                      kDrawFilled);
		setDirty (false);
	}

	CMouseEventResult onMouseDown (CPoint&, const CButtonState& buttons) override
	{
		// The menu needs a frame to pop up in, so a press without one is passed on.
		if (!(buttons & kLButton) || !getFrame ())
			return kMouseEventNotHandled;
		auto menu = makeOwned<COptionMenu> ();
		for (const auto& choice : choices)
		{
			// Entries are added in the order of choices, so the index of the chosen entry is also
			// the index into values below.
			auto item = menu->addEntry (choice.c_str ());
			if (choice == current)
				item->setChecked (true);
		}
		CPoint below = getViewSize ().getBottomLeft ();
		localToFrame (below);
		// The menu's callback gets copies instead of this: a chosen value changes the attribute,
		// which makes the rows anew and can take this button away while the callback still runs.
		Chosen callback = chosen;
		std::vector<std::string> values = choices;
		menu->popup (getFrame (), below, [callback, values] (COptionMenu* m) {
			// The result is negative when no entry was chosen; such an index changes nothing.
			const int32 index = m->getLastResult ();
			if (index >= 0 && static_cast<size_t> (index) < values.size ())
				callback (values[static_cast<size_t> (index)]);
		});
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}

	CBaseObject* newCopy () const override { return nullptr; }

private:
	UIEditorLook look;
	std::vector<std::string> choices;
	std::string current;
	Chosen chosen;
};

} // namespace

UIAttributeInspector::UIAttributeInspector (const CRect& size, UIEditController* controller)
: CViewContainer (size), controller (controller)
{
	// The rows start at 24 + 22 = 46, below the header and the info line that drawBackgroundRect
	// paints.
	const CCoord top = kHeaderHeight + kInfoHeight;
	rowsView = new CViewContainer (CRect (0., top, size.getWidth (), size.getHeight ()));
	rowsView->setTransparency (true);
	rowsView->setAutosizeFlags (kAutosizeAll);
	// From here on the container owns rowsView and the member is a plain pointer to it. There are
	// no rows and no node until the first refresh.
	addView (rowsView);
}

const UIAttributeInspector::Row* UIAttributeInspector::findRow (const std::string& name) const
{
	// The result points into rows, so it is good only until the next refresh.
	for (const auto& row : rows)
		if (row.name == name)
			return &row;
	return nullptr;
}

// Places a label, an edit and, if there are choices, a button at nextRowTop and records them in
// rows. rowsView owns these views while the Row holds bare pointers, so rows has to be cleared
// whenever rowsView is emptied.
void UIAttributeInspector::addRow (const std::string& name, bool isSet, const std::string& text,
                                   std::vector<std::string> choices)
{
	const auto& look = controller->getLook ();
	const CCoord width = rowsView->getWidth ();
	const CCoord top = nextRowTop;
	nextRowTop += kRowSpacing;

	auto label = new CTextLabel (CRect (8., top, 8. + kNameWidth, top + kRowHeight), name.c_str ());
	label->setTransparency (true);
	label->setFont (look.font);
	label->setFontColor (isSet ? look.text : look.dimText);
	label->setHoriAlign (kLeftText);
	label->setTextTruncateMode (CTextLabel::kTruncateTail);
	label->setMouseEnabled (false);
	rowsView->addView (label);

	const CCoord editLeft = 12. + kNameWidth;
	// Choices cost the edit 20 units for the button: in a width of 260 the edit ends at 232 and
	// the button spans 234 to 252.
	const CCoord editRight = width - 8. - (choices.empty () ? 0. : 20.);
	// The tag stays -1 because valueChanged recognises the edit by its pointer.
	auto edit = new CTextEdit (CRect (editLeft, top, editRight, top + kRowHeight), this, -1, text.c_str ());
	edit->setFont (look.font);
	edit->setFontColor (isSet ? look.text : look.dimText);
	edit->setBackColor (look.field);
	edit->setFrameColor (look.separator);
	edit->setHoriAlign (kLeftText);
	edit->setTextInset (CPoint (4., 0.));
	edit->setTextTruncateMode (CTextLabel::kTruncateTail);
	edit->setAutosizeFlags (kAutosizeLeft | kAutosizeRight | kAutosizeTop);
	rowsView->addView (edit);

	if (!choices.empty ())
	{
		// The lambda holds references to the controller and the node, so a choice goes to the node
		// this row was made for, even if another one has been selected since.
		SharedPointer<UIEditController> editController (controller);
		SharedPointer<UINode> target (node);
		auto button = new ChoiceButton (
		    CRect (width - 26., top + 1., width - 8., top + kRowHeight - 1.), look, choices, text,
		    [editController, target, name] (const std::string& value) {
			    editController->changeAttribute (target, name, &value);
		    });
		rowsView->addView (button);
	}
	// choices is moved last, after the button has taken its own copy.
	rows.push_back ({name, isSet, text, edit, label, std::move (choices)});
}

void UIAttributeInspector::refresh ()
{
	// This releases the edits and labels that rows still points to, so the clear has to follow at
	// once.
	rowsView->removeAll (true);
	rows.clear ();
	nextRowTop = 4.;
	node = controller->getPrimarySelection ();
	if (node)
	{
		const auto& attributes = node->getAttributes ();
		const bool isTemplate = node == controller->getTemplateNode ();
		const auto known = controller->knownAttributes (*node);
		// Names the class does not know, such as a hand-typed attribute, get kUnknownType and are
		// still offered to choicesFor.
		const auto typeOf = [&] (const std::string& name) {
			for (const auto& [knownName, type] : known)
				if (knownName == name)
					return type;
			return IViewCreator::kUnknownType;
		};
		const auto choicesOf = [&] (const std::string& name) {
			return controller->choicesFor (*node, name, typeOf (name));
		};

		// A node without a class attribute shows the name UIEditNodes gives for it, and the row
		// counts as not set.
		const std::string* className = attributes.getAttributeValue ("class");
		addRow ("class", className != nullptr, className ? *className : UIEditNodes::className (*node),
		        choicesOf ("class"));
		for (const auto& [name, value] : attributes)
		{
			// A template's name is what the GUI asks for; the designer does not rename it.
			if (name == "class" || (isTemplate && name == "name"))
				continue;
			addRow (name, true, value, choicesOf (name));
		}

		// Collected before any row is made, so the heading appears only if something follows it.
		// The std::find below keeps a name that the class also knows from getting two rows.
		std::vector<std::string> unset;
		for (const auto& entry : known)
			if (!attributes.hasAttribute (entry.first) && entry.first != "class")
				unset.push_back (entry.first);
		if (!isTemplate)
			for (const char* name : kDescriptionAttributes)
				if (!attributes.hasAttribute (name) &&
				    std::find (unset.begin (), unset.end (), name) == unset.end ())
					unset.push_back (name);
		if (!unset.empty ())
		{
			auto heading = new CTextLabel (CRect (8., nextRowTop, rowsView->getWidth () - 8., nextRowTop + kRowHeight),
			                               "Not set (shown: the view's current value)");
			heading->setTransparency (true);
			heading->setFont (controller->getLook ().smallFont);
			heading->setFontColor (controller->getLook ().dimText);
			heading->setHoriAlign (kLeftText);
			heading->setMouseEnabled (false);
			heading->setAutosizeFlags (kAutosizeLeft | kAutosizeRight | kAutosizeTop);
			rowsView->addView (heading);
			nextRowTop += kRowSpacing;
			for (const auto& name : unset)
			{
				std::string value;
				// value starts out empty, so a row for which the controller fills in nothing shows
				// an empty text.
				controller->currentValue (*node, name, value);
				addRow (name, false, value, choicesOf (name));
			}
		}
		nextRowTop += 6.;
		addRow (kAddRowName, false, "", {});
	}
	setScroll (0.);
	invalid ();
}

void UIAttributeInspector::commit (const Row& row, const std::string& typed)
{
	if (!node)
		return;
	// The node and the controller outlive this call even when the rows are made anew.
	SharedPointer<UINode> target (node);
	SharedPointer<UIEditController> keep (controller);
	// Tested before isSet, because this row is unset too, but its text is a whole "name=value" and
	// its name is no attribute.
	if (row.name == kAddRowName)
	{
		// The first "=" splits: "a=b=c" sets a to "b=c". The name is trimmed, the value keeps its
		// blanks, and an empty value is passed as an empty string, not as the null that stands for
		// removal.
		const auto equals = typed.find ('=');
		if (equals == std::string::npos)
			return;
		const std::string name = trimmed (typed.substr (0, equals));
		const std::string value = typed.substr (equals + 1);
		if (!name.empty ())
			controller->changeAttribute (target, name, &value);
		return;
	}
	if (!row.isSet)
	{
		// The shown text came from the preview, so committing it untouched must not write it into
		// the description; an empty text has nothing to remove.
		if (typed.empty () || typed == row.shown)
			return;
		controller->changeAttribute (target, row.name, &typed);
		return;
	}
	if (typed.empty ())
	{
		// The class can be replaced but not removed, so emptying its text is ignored.
		if (row.name != "class")
			controller->changeAttribute (target, row.name, nullptr);
		return;
	}
	if (typed != row.shown)
		controller->changeAttribute (target, row.name, &typed);
}

void UIAttributeInspector::valueChanged (CControl* control)
{
	for (const auto& row : rows)
		if (row.edit == control)
		{
			// Copies: committing makes the rows anew.
			const Row copy = row;
			const std::string typed = row.edit->getText ().getString ();
			commit (copy, typed);
			// The loop must end here, as its iterators may belong to rows that commit has
			// replaced.
			return;
		}
}

void UIAttributeInspector::setScroll (CCoord value)
{
	// nextRowTop is the height of all rows: with 500 of rows in a view of 300 the scroll runs from
	// 0 to 200, and rows that fit give 0. The transform shifts the view's content, so the rows
	// keep their own coordinates.
	const CCoord maxScroll = std::max (0., nextRowTop - rowsView->getHeight ());
	scroll = std::clamp (value, 0., maxScroll);
	rowsView->setTransform (CGraphicsTransform ().translate (0., -scroll));
}

bool UIAttributeInspector::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                                    const CButtonState&)
{
	if (axis != kMouseWheelAxisY)
		return false;
	// One wheel unit moves three rows, 3 * 22 = 66; a positive distance goes towards the top.
	setScroll (scroll - distance * kRowSpacing * 3.);
	return true;
}

void UIAttributeInspector::drawBackgroundRect (CDrawContext* context, const CRect&)
{
	const auto& look = controller->getLook ();
	const CRect& r = getViewSize ();
	context->setDrawMode (kAliasing);
	context->setFillColor (look.panel);
	context->drawRect (r, kDrawFilled);

	CRect header (r);
	header.bottom = header.top + kHeaderHeight;
	look.drawHeader (*context, header, "Attributes");

	CRect info (r.left + 8., header.bottom, r.right - 8., header.bottom + kInfoHeight);
	std::string text = "No view selected";
	if (node)
	{
		text = UIEditNodes::className (*node);
		// The node is the one the last refresh took, while the count is read live, so a selection
		// change needs a refresh for the two to agree.
		const auto count = controller->getSelection ().size ();
		if (count > 1)
			text += "  (last of " + std::to_string (count) + " selected)";
		else if (node == controller->getTemplateNode ())
			text += "  (template \"" + controller->getTemplateName () + "\")";
	}
	context->setFont (look.font);
	context->setFontColor (look.dimText);
	context->drawString (text.c_str (), info, kLeftText);
	context->setFrameColor (look.separator);
	context->setLineWidth (1.);
	context->drawLine (CPoint (r.left, r.top), CPoint (r.left, r.bottom));
	context->drawLine (CPoint (r.left, info.bottom - 1.), CPoint (r.right, info.bottom - 1.));
}

} // VSTGUI

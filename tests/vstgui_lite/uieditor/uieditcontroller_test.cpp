#include "designerfixture.h"
#include "vstgui_lite/lib/cknob.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/ctextbutton.h"
#include "vstgui_lite/lib/ctextedit.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/uieditor/uiattributeinspector.h"
#include "vstgui_lite/uieditor/uieditcanvas.h"
#include "vstgui_lite/uieditor/uieditnodes.h"
#include "vstgui_lite/uieditor/uieditview.h"
#include "vstgui_lite/uieditor/uiviewtreelist.h"
#include <cstring>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

using Designer = DesignerTest;

std::string attribute (const UINode* node, const std::string& name)
{
	auto value = node ? node->getAttributes ().getAttributeValue (name) : nullptr;
	return value ? *value : "<none>";
}

SharedPointer<UIDescription> parsed (const std::string& text)
{
	auto d = makeOwned<UIDescription> ();
	EXPECT_TRUE (d->parseData (text.data (), text.size ()));
	return d;
}

UINode* findView (UINode& root, const std::string& key, const std::string& value)
{
	UINode* found = nullptr;
	UIEditNodes::forEachViewNode (root, [&] (UINode& node, int) {
		auto v = node.getAttributes ().getAttributeValue (key);
		if (!found && v && *v == value)
			found = &node;
	});
	return found;
}


// The whole round: select, drag, type an attribute, undo and redo, add to the selection,
// nudge, resize by a handle, delete, add a view; then the saved file holds exactly these
// edits and a GUI built from it normally shows them.
TEST_F (Designer, WholeRoundEditsTheDescriptionThatIsSavedAndBuiltNormally)
{
	openDesigner ();
	UINode* label = nodeWith ("title", "Tavelmoor");
	UINode* button = nodeWith ("title", "Press");
	UINode* knob = nodeWith ("class", "CKnob");
	UINode* swatch = nodeWith ("custom-view-name", "Swatch");
	UINode* group = nodeWith ("sub-controller", "Counted");
	ASSERT_TRUE (label && button && knob && swatch && group);

	// A click on the label selects it.
	const CRect labelBefore = editor ()->frameRectOf (label);
	click (centreOf (label));
	ASSERT_EQ (editor ()->getSelection ().size (), 1u);
	EXPECT_EQ (editor ()->getPrimarySelection (), label);

	// Dragged 10 pixels to the right: the description holds the new origin, the preview follows.
	drag (centreOf (label), centreOf (label) + CPoint (10., 0.));
	EXPECT_EQ (attribute (label, "origin"), "30, 20");
	EXPECT_EQ (editor ()->frameRectOf (label), CRect (labelBefore).offset (10., 0.));

	// The title typed into the inspector.
	editAttribute ("title", "Hello");
	EXPECT_EQ (attribute (label, "title"), "Hello");
	auto labelView = dynamic_cast<CTextLabel*> (editor ()->getViewForNode (label));
	ASSERT_NE (labelView, nullptr);
	EXPECT_EQ (labelView->getText ().getString (), "Hello");

	// Undo and redo through their shortcuts.
	character ('z', MODIFIER_CONTROL);
	EXPECT_EQ (attribute (label, "title"), "Tavelmoor");
	EXPECT_EQ (dynamic_cast<CTextLabel*> (editor ()->getViewForNode (label))->getText ().getString (), "Tavelmoor");
	character ('Z', MODIFIER_CONTROL | MODIFIER_SHIFT);
	EXPECT_EQ (attribute (label, "title"), "Hello");
	EXPECT_EQ (attribute (label, "origin"), "30, 20");

	// Shift + click adds the button inside the group; arrows nudge both by 1, with shift by 10.
	click (centreOf (button), kLButton | kShift);
	ASSERT_EQ (editor ()->getSelection ().size (), 2u);
	key (VKEY_RIGHT);
	key (VKEY_DOWN, MODIFIER_SHIFT);
	EXPECT_EQ (attribute (label, "origin"), "31, 30");
	EXPECT_EQ (attribute (button, "origin"), "61, 20");

	// The bottom-right handle of the selected swatch makes it 20 wider and 10 taller.
	click (centreOf (swatch));
	const CRect swatchRect = editor ()->frameRectOf (swatch);
	const CPoint handle = UIEditCanvas::handleRect (swatchRect, UIEditCanvas::kBottomRight).getCenter ();
	drag (handle, handle + CPoint (20., 10.));
	EXPECT_EQ (attribute (swatch, "size"), "80, 70");
	EXPECT_EQ (attribute (swatch, "origin"), "250,60");

	// Delete removes the knob.
	click (centreOf (knob));
	ASSERT_EQ (editor ()->getPrimarySelection (), knob);
	key (VKEY_DELETE);
	EXPECT_EQ (findView (*templateNode (), "class", "CKnob"), nullptr);
	EXPECT_TRUE (editor ()->getSelection ().empty ());

	// A new label in the group, from the Edit menu.
	click (editor ()->frameRectOf (group).getBottomRight () - CPoint (5., 5.));
	ASSERT_EQ (editor ()->getPrimarySelection (), group);
	ASSERT_TRUE (chooseMenuEntry ("Edit", "CTextLabel", "Add View"));
	UINode* added = editor ()->getPrimarySelection ();
	ASSERT_NE (added, nullptr);
	EXPECT_EQ (UIEditNodes::findParent (*templateNode (), added), group);
	EXPECT_NE (editor ()->getViewForNode (added), nullptr);

	// Nothing in the preview was operated.
	EXPECT_EQ (controller.valueChanges, 0);
	EXPECT_EQ (controller.beginEdits, 0);

	// Saved and read again: exactly these edits, everything else as it was.
	TempFolder folder;
	const std::string file = folder.file ("edited.uidesc");
	ASSERT_TRUE (description->save (file.c_str ()));
	auto saved = makeOwned<UIDescription> (CResourceDescription (file.c_str ()));
	ASSERT_TRUE (saved->parse ());

	auto expected = parsed (kDesignerDocument);
	UINode& root = *expected->getTemplateNode ("Editor");
	UINode* eLabel = findView (root, "title", "Tavelmoor");
	eLabel->getAttributes ().setAttribute ("origin", "31, 30");
	eLabel->getAttributes ().setAttribute ("title", "Hello");
	UINode* eGroup = findView (root, "sub-controller", "Counted");
	findView (root, "title", "Press")->getAttributes ().setAttribute ("origin", "61, 20");
	findView (root, "custom-view-name", "Swatch")->getAttributes ().setAttribute ("size", "80, 70");
	eGroup->removeChild (findView (root, "class", "CKnob"));
	eGroup->addChild (new UINode (*added));
	EXPECT_EQ (attribute (added, "class"), "CTextLabel");
	EXPECT_TRUE (saved->getRootNode ()->isEqual (*expected->getRootNode ()))
	    << saved->toXML () << "\nexpected:\n"
	    << expected->toXML ();
	EXPECT_NE (saved->toXML ().find ("<vendor-notes author=\"test\">"), std::string::npos);
	EXPECT_NE (saved->toXML ().find ("NoSuchWidget"), std::string::npos);
	EXPECT_NE (saved->toXML ().find ("layout-hint"), std::string::npos);

	// The GUI built normally from the saved file shows the edits.
	PlainController plain;
	saved->setController (&plain);
	FrameDriver gui (400, 300);
	CView* built = saved->createView ("Editor", &plain);
	ASSERT_NE (built, nullptr);
	ASSERT_TRUE (gui.frame ()->addView (built));
	gui.idle ();
	auto container = built->asViewContainer ();
	std::vector<CTextLabel*> labels;
	container->getChildViewsOfType<CTextLabel> (labels, true);
	auto hello = std::find_if (labels.begin (), labels.end (),
	                           [] (CTextLabel* l) { return l->getText ().getString () == "Hello"; });
	ASSERT_NE (hello, labels.end ());
	EXPECT_EQ ((*hello)->getViewSize (), CRect (31., 30., 151., 54.));
	std::vector<CKnob*> knobs;
	container->getChildViewsOfType<CKnob> (knobs, true);
	EXPECT_TRUE (knobs.empty ());
	// The swatch's new bottom-right part is drawn.
	EXPECT_LE (colorDistance (gui.pixel (250 + 75, 60 + 65), kSwatchColor), 2);
	EXPECT_GT (colorDistance (gui.pixel (250 + 75, 60 + 75), kSwatchColor), 2);
}

} // namespace

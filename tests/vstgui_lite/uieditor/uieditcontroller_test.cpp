/*
 * Operates a complete designer with mouse and key input and checks what reaches the description,
 * the preview and the views around it. Input goes through the frame to the canvas, inspector, list
 * or menus; these have the edit controller change nodes through its history, and the preview is
 * then built again from the description. The helpers work on the fixture's current description,
 * driver, edit controller and edit view, so a designer must be open before nodes are looked up or
 * clicked. Node pointers stay usable across edits, while a view pointer belongs to one preview and
 * has to be fetched again after an edit.
 */
#include "designerfixture.h"
#include "designerinput.h"
#include "vstgui_lite/lib/cknob.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/ctextbutton.h"
#include "vstgui_lite/lib/ctextedit.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/uieditor/uiattributeinspector.h"
#include "vstgui_lite/uieditor/uieditcanvas.h"
#include "vstgui_lite/uieditor/uieditmenubar.h"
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

// A parse error is recorded as a test failure but the description is still returned, so the caller
// goes on with whatever was read.
SharedPointer<UIDescription> parsed (const std::string& text)
{
	auto d = makeOwned<UIDescription> ();
	EXPECT_TRUE (d->parseData (text.data (), text.size ()));
	return d;
}

// Null when no node matches. Several callers dereference the result at once, which is fine just
// where the document is known to hold the view.
UINode* findView (UINode& root, const std::string& key, const std::string& value)
{
	return DesignerInput::findViewNode (root, key, value);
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
	// All five nodes are fetched before the first edit and used to the end. The label keeps its
	// node when its title changes to "Hello", although a search for "Tavelmoor" would no longer
	// find it.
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
	// The cast also proves the kind of view built: a null result means that the node has no view
	// or one of another class.
	auto labelView = dynamic_cast<CTextLabel*> (editor ()->getViewForNode (label));
	ASSERT_NE (labelView, nullptr);
	EXPECT_EQ (labelView->getText ().getString (), "Hello");

	// Undo and redo through their shortcuts.
	character ('z', MODIFIER_CONTROL);
	EXPECT_EQ (attribute (label, "title"), "Tavelmoor");
	// The view is looked up again because the undo built a new preview; labelView belongs to the
	// one before it.
	EXPECT_EQ (dynamic_cast<CTextLabel*> (editor ()->getViewForNode (label))->getText ().getString (), "Tavelmoor");
	// The redo arrives as a capital letter, since shift is held. It must bring back the title
	// alone and leave the earlier drag in place, which is why the origin is checked as well.
	character ('Z', MODIFIER_CONTROL | MODIFIER_SHIFT);
	EXPECT_EQ (attribute (label, "title"), "Hello");
	EXPECT_EQ (attribute (label, "origin"), "30, 20");

	// Shift + click adds the button inside the group; arrows nudge both by 1, with shift by 10.
	click (centreOf (button), kLButton | kShift);
	ASSERT_EQ (editor ()->getSelection ().size (), 2u);
	key (VKEY_RIGHT);
	key (VKEY_DOWN, MODIFIER_SHIFT);
	// The label goes from 30, 20 to 31, 30 and the button from 60,10 to 61, 20: one pixel right by
	// the plain arrow, ten down by the shifted one.
	EXPECT_EQ (attribute (label, "origin"), "31, 30");
	EXPECT_EQ (attribute (button, "origin"), "61, 20");

	// The bottom-right handle of the selected swatch makes it 20 wider and 10 taller.
	click (centreOf (swatch));
	const CRect swatchRect = editor ()->frameRectOf (swatch);
	// The handle's place is computed from the frame rectangle by the canvas's own function, so the
	// press hits the handle and not the body of the swatch, where it would start a move instead of
	// a resize.
	const CPoint handle = UIEditCanvas::handleRect (swatchRect, UIEditCanvas::kBottomRight).getCenter ();
	drag (handle, handle + CPoint (20., 10.));
	EXPECT_EQ (attribute (swatch, "size"), "80, 70");
	// Written values have a space after the comma and this one has none: the origin keeps the
	// document's own spelling because resizing at the bottom-right corner does not touch it.
	EXPECT_EQ (attribute (swatch, "origin"), "250,60");

	// Delete removes the knob.
	click (centreOf (knob));
	ASSERT_EQ (editor ()->getPrimarySelection (), knob);
	key (VKEY_DELETE);
	EXPECT_EQ (findView (*templateNode (), "class", "CKnob"), nullptr);
	EXPECT_TRUE (editor ()->getSelection ().empty ());

	// A new label in the group, from the Edit menu.
	click (editor ()->frameRectOf (group).getBottomRight () - CPoint (5., 5.));
	// Five pixels inside the group's corner no child is in the way, so the click selects the group
	// itself. The menu entry then adds the new label to the selected container.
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
	// The file is read into a second description, so the comparison sees what was written and not
	// the nodes still held in memory.
	auto saved = makeOwned<UIDescription> (CResourceDescription (file.c_str ()));
	ASSERT_TRUE (saved->parse ());

	// The expectation starts from the original text and gets the same edits directly on its nodes.
	// Comparing whole trees this way also catches an attribute or node that the designer changed
	// on the side.
	auto expected = parsed (kDesignerDocument);
	UINode& root = *expected->getTemplateNode ("Editor");
	UINode* eLabel = findView (root, "title", "Tavelmoor");
	eLabel->getAttributes ().setAttribute ("origin", "31, 30");
	eLabel->getAttributes ().setAttribute ("title", "Hello");
	UINode* eGroup = findView (root, "sub-controller", "Counted");
	findView (root, "title", "Press")->getAttributes ().setAttribute ("origin", "61, 20");
	findView (root, "custom-view-name", "Swatch")->getAttributes ().setAttribute ("size", "80, 70");
	eGroup->removeChild (findView (root, "class", "CKnob"));
	// A copy is added because the added node already belongs to the edited description's tree.
	eGroup->addChild (new UINode (*added));
	// The expected node was copied from the added one, so the tree comparison could not notice a
	// wrong class; it is checked here on its own.
	EXPECT_EQ (attribute (added, "class"), "CTextLabel");
	EXPECT_TRUE (saved->getRootNode ()->isEqual (*expected->getRootNode ()))
	    << saved->toXML () << "\nexpected:\n"
	    << expected->toXML ();
	// These three are searched for in the text because both trees went through the same parser:
	// anything it dropped would be missing on both sides and the trees would still compare equal.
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
	// The label is searched by its text because the view added to the group is a CTextLabel too
	// and the search covers nested containers.
	auto hello = std::find_if (labels.begin (), labels.end (),
	                           [] (CTextLabel* l) { return l->getText ().getString () == "Hello"; });
	ASSERT_NE (hello, labels.end ());
	// The origin 31, 30 and the unchanged size of 120 by 24 give the right edge 151 and the bottom
	// edge 54.
	EXPECT_EQ ((*hello)->getViewSize (), CRect (31., 30., 151., 54.));
	std::vector<CKnob*> knobs;
	container->getChildViewsOfType<CKnob> (knobs, true);
	EXPECT_TRUE (knobs.empty ());
	// The swatch's new bottom-right part is drawn.
	EXPECT_LE (colorDistance (gui.pixel (250 + 75, 60 + 65), kSwatchColor), 2);
	// The swatch now covers x 250 to 330 and y 60 to 130. The probe at 325, 125 lies outside the
	// old 60 by 60 square and inside the new one; this probe at 325, 135 is below the new edge and
	// must show the background.
	EXPECT_GT (colorDistance (gui.pixel (250 + 75, 60 + 75), kSwatchColor), 2);
}


TEST_F (Designer, TheCanvasTakesEveryMouseEventSoThePreviewIsNotOperated)
{
	openDesigner ();
	UINode* knob = nodeWith ("class", "CKnob");
	UINode* button = nodeWith ("title", "Press");
	auto knobView = dynamic_cast<CKnob*> (editor ()->getViewForNode (knob));
	auto buttonView = dynamic_cast<CTextButton*> (editor ()->getViewForNode (button));
	ASSERT_TRUE (knobView && buttonView);
	const float knobValue = knobView->getValue ();

	click (centreOf (button));
	// The wheel and a vertical drag are gestures that turn a knob, so they would change its value
	// if the canvas let them through.
	driver->wheel (centreOf (knob).x, centreOf (knob).y, 3.f);
	drag (centreOf (knob), centreOf (knob) + CPoint (0., -30.), kLButton | kControl);
	click (centreOf (knob), kLButton | kAlt);

	// Any edit made by these gestures would have replaced the preview, so the knob is fetched
	// again through its node before its value is read.
	knobView = dynamic_cast<CKnob*> (editor ()->getViewForNode (knob));
	EXPECT_EQ (knobView->getValue (), knobValue);
	EXPECT_EQ (controller.valueChanges, 0);
	EXPECT_EQ (controller.beginEdits, 0);
	// Focus never went into the preview.
	CView* focus = driver->frame ()->getFocusView ();
	// No focus at all is accepted as well. Otherwise the focus view must not lie at any depth
	// inside the preview.
	EXPECT_TRUE (!focus || !editor ()->getPreviewView ()->asViewContainer ()->isChild (focus, true));
	// Hovering over the preview reaches the canvas, not its views.
	driver->mouseMove (centreOf (button).x, centreOf (button).y, CButtonState ());
	// The view under the mouse has to be a direct child of the canvas. The button itself would
	// report the group's view as its parent.
	EXPECT_EQ (driver->frame ()->getMouseOverView ()->getParentView (),
	           static_cast<UIEditView*> (editView)->getCanvas ());
}

TEST_F (Designer, ThePreviewIsBuiltThroughTheDescriptionsControllerAndAgainAfterEachEdit)
{
	openDesigner ();
	UINode* swatch = nodeWith ("custom-view-name", "Swatch");
	EXPECT_LE (colorDistance (driver->pixel (static_cast<int> (centreOf (swatch).x),
	                                         static_cast<int> (centreOf (swatch).y)),
	                          kSwatchColor),
	           2);
	EXPECT_EQ (controller.liveSubControllers, 1);
	const int made = controller.subControllersMade;
	// The reference keeps the old preview alive after the editor lets go of it, so it can still be
	// asked whether it is attached. It also keeps the address occupied, so the new preview cannot
	// turn up at the same one and spoil the comparison of pointers.
	SharedPointer<CView> oldPreview (editor ()->getPreviewView ());

	click (centreOf (swatch));
	key (VKEY_LEFT);
	// A new preview with a new sub-controller; the old preview left the frame.
	EXPECT_NE (editor ()->getPreviewView (), oldPreview.get ());
	EXPECT_FALSE (oldPreview->isAttached ());
	// The count was read before the click, so exactly one more means that selecting built nothing
	// and the nudge built the preview once.
	EXPECT_EQ (controller.subControllersMade, made + 1);
	// The old preview keeps its sub-controller alive, so this last reference has to go before the
	// live count can be back at one.
	oldPreview = nullptr;
	EXPECT_EQ (controller.liveSubControllers, 1);
	// The selection was kept by node and shows on the new preview.
	EXPECT_EQ (editor ()->getPrimarySelection (), swatch);
	EXPECT_EQ (editor ()->frameRectOf (swatch).getSize (), CPoint (60., 60.));
}

// What a GUI controller puts into the designer's File menu, with its own target.
class FileCommands : public ICommandMenuItemTarget
{
public:
	// Sets the state of the Save entry alone; the others stay as they were created, but are
	// reported as handled too.
	bool validateCommandMenuItem (CCommandMenuItem* item) override
	{
		if (item->isCommandName ("Save"))
			item->setEnabled (saveEnabled);
		return true;
	}
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override
	{
		// The command name is recorded, not the title, so the entry shown as "Save As.." appears
		// in the list as "Save As".
		selected.push_back (item->getCommandName ().getString ());
		return true;
	}
	// Read at each validation, so a test can flip it and the next shortcut follows without the
	// menu being filled again.
	bool saveEnabled {true};
	std::vector<std::string> selected;
};

// Index -1 appends, while 0 and 1 put the two save entries at the head even if the menu already
// has entries. An empty menu becomes Save, Save As.., Close Editor, a separator, Increase Width,
// Increase Height.
void fillFileMenu (COptionMenu& file, FileCommands& target)
{
	auto add = [&] (const char* title, const char* command, int32 index, const char* key, int32 modifiers) {
		auto item = new CCommandMenuItem (title, &target, "File", command);
		file.addEntry (item, index);
		item->setKey (key, modifiers);
	};
	add ("Save", "Save", 0, "s", kControl);
	add ("Save As..", "Save As", 1, "s", kShift | kControl);
	add ("Close Editor", "Close UIDescription Editor", -1, "e", kControl);
	file.addSeparator ();
	add ("Increase Width", "Increase Width", -1, ">", kShift);
	// Shares its key with the entry before it and differs by Alt alone, as the two save entries
	// differ by Shift alone. A match that ignored extra modifiers would run the wrong command.
	add ("Increase Height", "Increase Height", -1, ">", kShift | kAlt);
}

// Pictures to look at: the designer with a selected view, and with its Edit menu open.
TEST_F (Designer, ScreenshotsOfTheDesigner)
{
	openDesigner ();
	FileCommands target;
	fillFileMenu (*editor ()->getMenuController ()->getFileMenu (), target);
	UINode* button = nodeWith ("title", "Press");
	click (centreOf (button));
	const CPoint hover = centreOf (nodeWith ("title", "Tavelmoor"));
	driver->mouseMove (hover.x, hover.y, CButtonState ());
	// The hover changed after the last idle pass, so the frame is drawn anew before the picture is
	// written and the pixels are read.
	driver->redrawAll ();
	EXPECT_TRUE (driver->writePNG (artifactPath ("uieditor_designer.png")));
	// The selection outline is drawn around the button (between its handles), the hover
	// outline around the label.
	const CRect r = editor ()->frameRectOf (button);
	// One pixel above the top edge is where the outline runs, and 12 pixels to the right is clear
	// of the corner handle.
	EXPECT_LE (colorDistance (driver->pixel (static_cast<int> (r.left) + 12, static_cast<int> (r.top) - 1),
	                          editor ()->getLook ().selection),
	           2);
	const CRect h = editor ()->frameRectOf (nodeWith ("title", "Tavelmoor"));
	EXPECT_LT (colorDistance (driver->pixel (static_cast<int> (h.left) + 30, static_cast<int> (h.top) - 1),
	                          editor ()->getLook ().focus),
	           40);

	click (static_cast<UIEditView*> (editView)->getMenuBar ()->titleRect (1).getCenter ());
	auto popup = dynamic_cast<COptionMenuPopup*> (driver->frame ()->getOverlayLayer ()->getView (0));
	ASSERT_NE (popup, nullptr);
	// Level 0 is the Edit menu itself and entry 6 is its Add View entry. Hovering over it opens
	// the submenu as a second level, hence the level count of 2 below. Inserting an entry before
	// it in the Edit menu shifts this index.
	const CPoint addView = popup->getEntryRect (0, 6).getCenter ();
	driver->mouseMove (addView.x, addView.y, CButtonState ());
	driver->redrawAll ();
	EXPECT_EQ (popup->getLevelCount (), 2);
	EXPECT_TRUE (driver->writePNG (artifactPath ("uieditor_designer_edit_menu.png")));
	popup->dismiss ();
}

TEST_F (Designer, TheOwnersFileEntriesRunFromTheMenuBarAndByTheirShortcuts)
{
	openDesigner ();
	FileCommands target;
	COptionMenu* file = editor ()->getMenuController ()->getFileMenu ();
	ASSERT_NE (file, nullptr);
	// The designer puts nothing into this menu itself; its entries come from the owner.
	EXPECT_EQ (file->getNbEntries (), 0);
	fillFileMenu (*file, target);

	EXPECT_TRUE (chooseMenuEntry ("File", "Close Editor"));
	character ('s', MODIFIER_CONTROL);
	// The entry was registered with a small "s" plus shift, and the key arrives as a capital, so
	// letters must match regardless of case while shift still tells Save As from Save.
	character ('S', MODIFIER_CONTROL | MODIFIER_SHIFT);
	character ('>', MODIFIER_SHIFT);
	character ('>', MODIFIER_SHIFT | MODIFIER_ALTERNATE);
	character ('e', MODIFIER_CONTROL);
	EXPECT_EQ (target.selected, (std::vector<std::string> {"Close UIDescription Editor", "Save", "Save As",
	                                                       "Increase Width", "Increase Height",
	                                                       "Close UIDescription Editor"}));

	// A disabled entry's shortcut does nothing.
	target.selected.clear ();
	target.saveEnabled = false;
	character ('s', MODIFIER_CONTROL);
	EXPECT_TRUE (target.selected.empty ());

	// While a value is typed, plain characters are text and control shortcuts still work.
	target.saveEnabled = true;
	click (centreOf (nodeWith ("title", "Press")));
	auto inspector = static_cast<UIEditView*> (editView)->getInspector ();
	CTextEdit* edit = inspector->findRow ("title")->edit;
	click (editor ()->frameRectOf (nodeWith ("title", "Press")).getCenter ()); // canvas again: no edit
	// The edit's rectangle is in its parent's coordinates, and clicks are given in frame pixels,
	// so the point is converted first.
	CPoint a = edit->getViewSize ().getCenter ();
	edit->localToFrame (a);
	click (a);
	ASSERT_TRUE (edit->isTyping ());
	character ('>', MODIFIER_SHIFT);
	character ('s');
	// The arrow moves the caret and must not nudge the button, whose origin is checked below to be
	// 60,10 still.
	key (VKEY_LEFT);
	character ('s', MODIFIER_CONTROL);
	// "Press" was not replaced: the two characters went in at its end. Shift and ">" is also the
	// shortcut of Increase Width, so the command list holding just "Save" shows that typing took
	// precedence over it.
	EXPECT_EQ (edit->getEditText ().getString (), "Press>s");
	EXPECT_EQ (target.selected, (std::vector<std::string> {"Save"}));
	EXPECT_EQ (attribute (nodeWith ("title", "Press"), "origin"), "60,10");
	key (VKEY_ESCAPE);
}

TEST_F (Designer, TheOptionsMenuSwitchesTheSettingsStoredInTheDescription)
{
	openDesigner ();
	UIAttributes* settings = editor ()->getSettings ();
	// Starts as true so that it differs from what an unset option would mean. The call's return
	// value tells whether the attribute exists at all, and value is its content.
	bool value = true;
	EXPECT_FALSE (settings->getBooleanAttribute (UIEditController::kEncodeBitmapsSettingsKey, value));

	ASSERT_TRUE (chooseMenuEntry ("Options", "Encode Bitmaps"));
	// The name is spelled out here, unlike the constant used above, which pins the spelling that
	// ends up in saved files.
	EXPECT_TRUE (editor ()->getSettings ()->getBooleanAttribute ("EncodeBitmaps", value) && value);
	ASSERT_TRUE (chooseMenuEntry ("Options", "Write Windows RC File"));
	EXPECT_TRUE (editor ()->getSettings ()->getBooleanAttribute ("WriteRCFile", value) && value);
	ASSERT_TRUE (chooseMenuEntry ("Options", "Encode Bitmaps"));
	// Switching off stores false instead of removing the attribute, so both the return value and
	// the content are tested.
	EXPECT_TRUE (editor ()->getSettings ()->getBooleanAttribute ("EncodeBitmaps", value) && !value);

	// The popup shows the state as check marks.
	COptionMenu* options = editor ()->getMenuController ()->getOptionsMenu ();
	// Check marks are brought up to date by validation, which is called by hand because the menu
	// is not opened here.
	options->validateCommandItems ();
	EXPECT_FALSE (options->getEntry (0)->isChecked ());
	EXPECT_TRUE (options->getEntry (1)->isChecked ());
	// They are the description's, so a saved file keeps them; the size stays.
	const UIAttributes* stored = description->getCustomAttributes (UIEditController::kAttributeSetName);
	// The same object is expected, not an equal copy; otherwise later switches would not reach the
	// saved file.
	ASSERT_EQ (stored, editor ()->getSettings ());
	EXPECT_EQ (*stored->getAttributeValue ("EditorSize"), "0,0,1024,768");
	EXPECT_NE (description->toXML ().find ("WriteRCFile=\"true\""), std::string::npos);
}

TEST_F (Designer, TheEditViewTakesTheEditorSizeAndOwnsItsController)
{
	struct Case
	{
		const char* editorSize; // null: no attribute
		CCoord width;
		CCoord height;
	};
	// The four numbers are left, top, right and bottom, so "10, 10, 810, 610" gives 800 by 600. A
	// missing, unreadable or empty rectangle falls back to 1024 by 768.
	const Case cases[] = {
	    {"0,0,1200,800", 1200., 800.}, {"10, 10, 810, 610", 800., 600.}, {nullptr, 1024., 768.},
	    {"wide", 1024., 768.},         {"0,0,0,0", 1024., 768.},
	};
	for (const auto& c : cases)
	{
		auto d = makeOwned<UIDescription> ();
		ASSERT_TRUE (d->parseData (kDesignerDocument, std::strlen (kDesignerDocument)));
		auto set = d->getCustomAttributes (UIEditController::kAttributeSetName);
		if (c.editorSize)
			set->setAttribute ("EditorSize", c.editorSize);
		else
			set->removeAttribute ("EditorSize");
		auto edit = new UIEditController (d);
		// The smart pointer takes over the view's reference without adding one. The view owns its
		// controller, so both go at the end of each round and the controller is not released
		// separately.
		auto view = owned (edit->createEditView ());
		ASSERT_TRUE (view);
		EXPECT_EQ (view->getViewSize (), CRect (0., 0., c.width, c.height)) << (c.editorSize ? c.editorSize : "none");
		EXPECT_EQ (view->getAutosizeFlags (), kAutosizeAll);
		EXPECT_EQ (getViewController (view, false), static_cast<IController*> (edit));
		// A controller makes one edit view; asking again gives null, not a second view or the
		// first one.
		EXPECT_EQ (edit->createEditView (), nullptr);
	}

	auto noDescription = new UIEditController (nullptr);
	EXPECT_EQ (noDescription->createEditView (), nullptr);
	CColor focus;
	EXPECT_TRUE (noDescription->getEditorDescription ()->getColor ("focus", focus));
	EXPECT_EQ (focus, noDescription->getLook ().focus);
	noDescription->getSettings ()->setBooleanAttribute ("EncodeBitmaps", true);
	// No view was created that could own this controller, so the reference from new is given back
	// here. Before that, its colours and settings have to work without a description.
	noDescription->forget ();
}

TEST_F (Designer, LeavingTheFrameReleasesTheEditViewItsControllerAndThePreview)
{
	openDesigner ();
	// What the description keeps for later builds (bitmaps, fonts) stays; everything else goes.
	description->createView ("Editor", &controller)->forget ();
	FileCommands target;
	fillFileMenu (*editor ()->getMenuController ()->getFileMenu (), target);
	SharedPointer<CFrame> frame (driver->frame ());
	driver->frame ()->removeView (editView);
	driver->frame ()->idle ();
	// Taken after the fixture's first designer has left the frame and an idle pass has run, so the
	// count holds what stays behind anyway and the second designer can be measured against it.
	const int64 withoutDesigner = LiveObjects::count ();

	auto edit = new UIEditController (description);
	CView* view = edit->createEditView ();
	ASSERT_TRUE (frame->addView (view));
	fillFileMenu (*edit->getMenuController ()->getFileMenu (), target);
	driver->idle ();
	// The fixture's members now point to the second designer, because the click, lookup and typing
	// helpers go through them.
	editController = edit;
	editView = view;
	click (centreOf (nodeWith ("title", "Press")));
	drag (centreOf (nodeWith ("title", "Press")), centreOf (nodeWith ("title", "Press")) + CPoint (3., 3.));
	editAttribute ("title", "Go");
	ASSERT_TRUE (chooseMenuEntry ("Edit", "CTextLabel", "Add View"));
	// A popup left open when the designer goes.
	click (static_cast<UIEditView*> (view)->getMenuBar ()->titleRect (1).getCenter ());
	ASSERT_TRUE (frame->hasOverlayViews ());

	// Cleared before the removal, which destroys the view and with it the controller; the helpers
	// must not be used from here on.
	editController = nullptr;
	editView = nullptr;
	frame->removeView (view);
	EXPECT_FALSE (frame->hasOverlayViews ());
	EXPECT_EQ (controller.liveSubControllers, 0);
	// Only the added view's node is new: the edits stay in the description.
	EXPECT_EQ (LiveObjects::count (), withoutDesigner + 1);
	UINode& root = *description->getTemplateNode ("Editor");
	EXPECT_NE (findView (root, "title", "Go"), nullptr);
	EXPECT_NE (findView (root, "title", "Label"), nullptr);
	// Keys reach no designer any more.
	driver->keyDown (FrameDriver::virtualKey (VKEY_DELETE));
	EXPECT_NE (findView (root, "title", "Go"), nullptr);
}

TEST_F (Designer, ArrowKeysNudgeTheSelectionAndEachNudgeIsOneUndoStep)
{
	struct Case
	{
		unsigned char virt;
		unsigned char modifiers;
		const char* origin;
	};
	// The label starts at 20, 20, so a plain arrow gives 19 or 21 and one with shift gives 10 or
	// 30.
	const Case cases[] = {
	    {VKEY_LEFT, 0, "19, 20"},  {VKEY_RIGHT, 0, "21, 20"}, {VKEY_UP, 0, "20, 19"},
	    {VKEY_DOWN, 0, "20, 21"},  {VKEY_LEFT, MODIFIER_SHIFT, "10, 20"},
	    {VKEY_DOWN, MODIFIER_SHIFT, "20, 30"},
	};
	openDesigner ();
	UINode* label = nodeWith ("title", "Tavelmoor");
	click (centreOf (label));
	// The press gave the canvas the keyboard focus, so a window asks its host for the keys; the
	// canvas is not ringed as a focus control.
	CView* focus = driver->frame ()->getFocusView ();
	ASSERT_NE (focus, nullptr);
	EXPECT_FALSE (focus->wantsFocus ());
	for (const auto& c : cases)
	{
		key (c.virt, c.modifiers);
		EXPECT_EQ (attribute (label, "origin"), c.origin) << int (c.virt) << " " << int (c.modifiers);
		EXPECT_EQ (editor ()->getHistory ().undoName (), "Nudge");
		// One undo has to be enough to return to the start, so the cases do not add up and can be
		// listed in any order.
		ASSERT_TRUE (editor ()->undo ());
		// Without a space again: undo puts back the stored text, not a newly formatted point.
		EXPECT_EQ (attribute (label, "origin"), "20,20");
	}
	// Control + arrow and arrows without a selection move nothing.
	key (VKEY_LEFT, MODIFIER_CONTROL);
	editor ()->clearSelection ();
	key (VKEY_LEFT);
	EXPECT_EQ (attribute (label, "origin"), "20,20");
	// All nudges were undone above, so an empty history shows that the refused arrows recorded no
	// step either.
	EXPECT_FALSE (editor ()->getHistory ().canUndo ());
}

TEST_F (Designer, ADragFromAnEmptyPlaceSelectsTheOutermostViewsInside)
{
	openDesigner ();
	UINode* label = nodeWith ("title", "Tavelmoor");
	UINode* group = nodeWith ("sub-controller", "Counted");
	const CRect labelRect = editor ()->frameRectOf (label);
	const CRect groupRect = editor ()->frameRectOf (group);
	// From the template's empty corner left of the label to below the group's right edge.
	drag (labelRect.getTopLeft () - CPoint (8., 8.), groupRect.getBottomRight () + CPoint (4., 4.));
	// The knob and the button are inside the rectangle too, but their group is selected, so they
	// do not count on their own.
	ASSERT_EQ (editor ()->getSelection ().size (), 2u);
	EXPECT_TRUE (editor ()->isSelected (label));
	EXPECT_TRUE (editor ()->isSelected (group));
	// With shift a rectangle adds to the selection.
	editor ()->select (label);
	const CRect swatchRect = editor ()->frameRectOf (nodeWith ("custom-view-name", "Swatch"));
	drag (swatchRect.getTopLeft () - CPoint (4., 4.), swatchRect.getBottomRight () + CPoint (4., 4.),
	      kLButton | kShift);
	ASSERT_EQ (editor ()->getSelection ().size (), 2u);
	EXPECT_TRUE (editor ()->isSelected (label));
	editor ()->select (group, true);
	editor ()->select (nodeWith ("custom-view-name", "Swatch"), true);
	// Moving the group moves its children with it, not twice.
	click (centreOf (nodeWith ("title", "Press")), kLButton | kShift);
	ASSERT_EQ (editor ()->getSelection ().size (), 3u);
	key (VKEY_RIGHT);
	EXPECT_EQ (attribute (group, "origin"), "21, 60");
	// Origins are relative to the parent. The group went from 20 to 21 and carried the button
	// along, so changing the button's own origin as well would move it two pixels on screen.
	EXPECT_EQ (attribute (nodeWith ("title", "Press"), "origin"), "60,10");
	// A click on empty canvas clears the selection.
	click (CPoint (editor ()->frameRectOf (templateNode ()).right + 10., 300.));
	EXPECT_TRUE (editor ()->getSelection ().empty ());
}

TEST_F (Designer, DeleteAndUndoPutTheViewsBackWhereTheyWere)
{
	openDesigner ();
	auto original = parsed (kDesignerDocument);
	UINode* label = nodeWith ("title", "Tavelmoor");
	UINode* swatch = nodeWith ("custom-view-name", "Swatch");
	click (centreOf (label));
	click (centreOf (swatch), kLButton | kShift);
	// The knob lies in the group and the other two directly in the template, so one undo step has
	// to restore nodes under different parents.
	click (centreOf (nodeWith ("class", "CKnob")), kLButton | kShift);
	key (VKEY_BACK);
	EXPECT_EQ (nodeWith ("title", "Tavelmoor"), nullptr);
	EXPECT_EQ (nodeWith ("class", "CKnob"), nullptr);
	EXPECT_EQ (editor ()->getViewForNode (swatch), nullptr);
	ASSERT_TRUE (chooseMenuEntry ("Edit", "Undo"));
	EXPECT_TRUE (description->getRootNode ()->isEqual (*original->getRootNode ()));
	// The pointer from before the deletion finds a view again, so undo puts back the very same
	// node and not a copy of it.
	EXPECT_NE (editor ()->getViewForNode (swatch), nullptr);
	ASSERT_TRUE (chooseMenuEntry ("Edit", "Redo"));
	EXPECT_EQ (nodeWith ("custom-view-name", "Swatch"), nullptr);
	// The template itself is never deleted.
	click (editor ()->frameRectOf (templateNode ()).getBottomRight () - CPoint (5., 5.));
	ASSERT_EQ (editor ()->getPrimarySelection (), templateNode ());
	key (VKEY_DELETE);
	EXPECT_NE (templateNode (), nullptr);
	EXPECT_EQ (editor ()->getHistory ().undoName (), "Delete");
}

TEST_F (Designer, EveryClassOfTheFactoryCanBeAddedAndIsBuiltInThePreview)
{
	openDesigner ();
	const auto& classes = editor ()->getViewClassNames ();
	ASSERT_GE (classes.size (), 15u);
	for (const auto& name : classes)
	{
		// The offset leads from the group's centre to a part that no child covers, so the group is
		// selected and receives the new view.
		click (centreOf (nodeWith ("sub-controller", "Counted")) + CPoint (60., 40.));
		UINode* node = editor ()->addView (name);
		ASSERT_NE (node, nullptr) << name;
		EXPECT_EQ (UIEditNodes::findParent (*templateNode (), node), nodeWith ("sub-controller", "Counted")) << name;
		CView* view = editor ()->getViewForNode (node);
		ASSERT_NE (view, nullptr) << name;
		EXPECT_FALSE (view->getViewSize ().isEmpty ()) << name;
		EXPECT_EQ (editor ()->getPrimarySelection (), node);
		// Undone in each round, so no added view is left to cover the spot that the next round
		// clicks.
		ASSERT_TRUE (editor ()->undo ());
		EXPECT_FALSE (UIEditNodes::contains (*templateNode (), node)) << name;
	}
	EXPECT_EQ (editor ()->addView ("NoSuchClass"), nullptr);
	// Into the template when nothing is selected, into the parent of a selected control.
	editor ()->clearSelection ();
	EXPECT_EQ (UIEditNodes::findParent (*templateNode (), editor ()->addView ("CView")), templateNode ());
	editor ()->select (nodeWith ("title", "Press"));
	// The button cannot hold children, so the new view becomes its sibling in the group.
	EXPECT_EQ (UIEditNodes::findParent (*templateNode (), editor ()->addView ("CView")),
	           nodeWith ("sub-controller", "Counted"));
}

TEST_F (Designer, TheInspectorSetsRemovesAndAddsAttributesAsTyped)
{
	openDesigner ();
	UINode* label = nodeWith ("title", "Tavelmoor");
	click (centreOf (label));
	auto inspector = static_cast<UIEditView*> (editView)->getInspector ();
	ASSERT_EQ (inspector->getNode (), label);

	// Rows: class, the node's own attributes in order, then unset ones, then the adding row.
	std::vector<std::string> names;
	for (const auto& row : inspector->getRows ())
		names.push_back (row.name);
	// Eight is the six rows of the node itself, at least one unset row and the adding row. The
	// check also keeps the range of six below within the vector.
	ASSERT_GE (names.size (), 8u);
	EXPECT_EQ (std::vector<std::string> (names.begin (), names.begin () + 6),
	           (std::vector<std::string> {"class", "origin", "size", "title", "back-color", "font-color"}));
	EXPECT_EQ (names.back (), UIAttributeInspector::kAddRowName);
	const auto* unset = inspector->findRow ("text-inset");
	ASSERT_NE (unset, nullptr);
	EXPECT_FALSE (unset->isSet);
	// An unset row shows the value in effect, although the node has no such attribute.
	EXPECT_EQ (unset->shown, "0, 0");

	struct Case
	{
		const char* row;
		const char* typed;
		const char* attributeName;
		const char* expected; // "<none>": removed
		bool undoStep;
	};
	// The cases build on each other on the same label. Empty text removes an attribute, except for
	// the class, which is kept. Typing the value already shown changes nothing and records no
	// step, even on an unset row. In the adding row the name is trimmed but the text after the
	// equals sign is kept as typed, so " tooltip = Level" stores " Level" with its space.
	const Case cases[] = {
	    {"back-color", "#112233ff", "back-color", "#112233ff", true},
	    {"font-color", "", "font-color", "<none>", true},
	    {"text-inset", "0, 0", "text-inset", "<none>", false},
	    {"text-inset", "4, 2", "text-inset", "4, 2", true},
	    {"title", "Tavelmoor", "title", "Tavelmoor", false},
	    {UIAttributeInspector::kAddRowName, " tooltip = Level", "tooltip", " Level", true},
	    {UIAttributeInspector::kAddRowName, "no equals sign", "no equals sign", "<none>", false},
	    // Names that would make the saved file unreadable are refused.
	    {UIAttributeInspector::kAddRowName, "my attr=1", "my attr", "<none>", false},
	    {UIAttributeInspector::kAddRowName, "a\"b=1", "a\"b", "<none>", false},
	    {UIAttributeInspector::kAddRowName, "1st=1", "1st", "<none>", false},
	    {UIAttributeInspector::kAddRowName, "data-x.y_z:w=1", "data-x.y_z:w", "1", true},
	    {"class", "", "class", "CTextLabel", false},
	};
	for (const auto& c : cases)
	{
		// Read afresh in each round, so every case is judged by the steps it adds itself, one or
		// none.
		const size_t steps = editor ()->getHistory ().undoSteps ();
		editAttribute (c.row, c.typed);
		EXPECT_EQ (attribute (label, c.attributeName), c.expected) << c.row << " <- " << c.typed;
		EXPECT_EQ (editor ()->getHistory ().undoSteps (), steps + (c.undoStep ? 1 : 0)) << c.row;
	}
	auto view = dynamic_cast<CTextLabel*> (editor ()->getViewForNode (label));
	ASSERT_NE (view, nullptr);
	EXPECT_EQ (view->getBackColor (), CColor (0x11, 0x22, 0x33));
	EXPECT_EQ (view->getTextInset (), CPoint (4., 2.));
	EXPECT_EQ (view->getTooltipText ().getString (), " Level");
	// What was typed reads back from the saved text.
	auto reread = parsed (description->toXML ());
	// The node is found by the tooltip including its leading space, so the lookup already proves
	// that the space survives writing and parsing.
	EXPECT_EQ (attribute (findView (*reread->getTemplateNode ("Editor"), "tooltip", " Level"), "data-x.y_z:w"), "1");

	// A new class builds another kind of view for the same node.
	editAttribute ("class", "CTextEdit");
	// CTextEdit derives from CTextLabel, so only the cast to the derived class can tell that the
	// view was really replaced.
	EXPECT_NE (dynamic_cast<CTextEdit*> (editor ()->getViewForNode (label)), nullptr);
	EXPECT_EQ (editor ()->getPrimarySelection (), label);
}

TEST_F (Designer, AChoiceButtonSetsOneOfTheKnownValues)
{
	openDesigner ();
	UINode* label = nodeWith ("title", "Tavelmoor");
	click (centreOf (label));
	auto inspector = static_cast<UIEditView*> (editView)->getInspector ();
	const auto* row = inspector->findRow ("back-color");
	ASSERT_NE (row, nullptr);
	EXPECT_EQ (row->choices, (std::vector<std::string> {"back", "panel", "accent"}));
	EXPECT_EQ (inspector->findRow ("class")->choices, editor ()->getViewClassNames ());
	EXPECT_EQ (inspector->findRow ("text-alignment")->choices,
	           (std::vector<std::string> {"left", "center", "right"}));

	// The button right of the value.
	CPoint button = row->edit->getViewSize ().getCenter ();
	// The button sits outside the text field, so the point is moved 10 pixels past its right edge
	// while keeping the vertical centre.
	button.x = row->edit->getViewSize ().right + 10.;
	row->edit->localToFrame (button);
	click (button);
	auto overlay = driver->frame ()->getOverlayLayer ();
	ASSERT_EQ (overlay->getNbViews (), 1u);
	auto popup = dynamic_cast<COptionMenuPopup*> (overlay->getView (0));
	ASSERT_NE (popup, nullptr);
	// The entries follow the order of the choices: index 2 is accent, the label's value so far,
	// and index 1, clicked next, is panel.
	EXPECT_TRUE (popup->getLevelMenu (0)->getEntry (2)->isChecked ());
	click (popup->getEntryRect (0, 1).getCenter ());
	EXPECT_EQ (attribute (label, "back-color"), "panel");
	CColor panel;
	description->getColor ("panel", panel);
	// The attribute holds the colour's name, and the view must show the colour that the
	// description gives for that name.
	EXPECT_EQ (dynamic_cast<CTextLabel*> (editor ()->getViewForNode (label))->getBackColor (), panel);
}

TEST_F (Designer, TheViewListSelectsByRowAndShowsWhatCouldNotBeBuilt)
{
	openDesigner ();
	auto list = static_cast<UIEditView*> (editView)->getTreeList ();
	const auto& rows = list->getRows ();
	ASSERT_EQ (rows.size (), 7u);
	EXPECT_EQ (rows[0].node, templateNode ());
	std::vector<int> depths;
	for (const auto& row : rows)
		depths.push_back (row.depth);
	// The template is at depth 0 and its children at 1. The two rows at depth 2 follow the group's
	// row, so a parent comes directly before its children.
	EXPECT_EQ (depths, (std::vector<int> {0, 1, 1, 2, 2, 1, 1}));
	EXPECT_FALSE (rows[6].built);
	EXPECT_TRUE (rows[5].built);

	// Row rectangles are in the list's coordinates. They are asked for at each click, so a list
	// that was laid out again in between is still hit.
	const auto rowCentre = [&] (size_t i) {
		CPoint p = list->rowRect (i).getCenter ();
		list->localToFrame (p);
		return p;
	};
	click (rowCentre (3));
	EXPECT_EQ (editor ()->getPrimarySelection (), nodeWith ("class", "CKnob"));
	click (rowCentre (6), kLButton | kShift);
	EXPECT_EQ (editor ()->getSelection ().size (), 2u);
	// Shift on a row that is already selected takes it out again, which leaves the view that could
	// not be built as the only selection.
	click (rowCentre (3), kLButton | kShift);
	ASSERT_EQ (editor ()->getSelection ().size (), 1u);
	EXPECT_EQ (editor ()->getPrimarySelection (), nodeWith ("class", "NoSuchWidget"));
	// A view that was not built can still be edited from the inspector and deleted.
	editAttribute ("class", "CView");
	// The class was just changed, so the node is looked up by its origin. Being a CView now, it
	// can be built and gets a view.
	EXPECT_NE (editor ()->getViewForNode (nodeWith ("origin", "250,150")), nullptr);
	// The typing ended with Return, so Delete acts on the selected view and not on text in the
	// inspector.
	key (VKEY_DELETE);
	EXPECT_EQ (nodeWith ("origin", "250,150"), nullptr);
}

TEST_F (Designer, ATemplateThatIsMissingLeavesAnEmptyCanvasUntilAnotherIsChosen)
{
	description = makeOwned<UIDescription> ();
	ASSERT_TRUE (description->parseData (kDesignerDocument, std::strlen (kDesignerDocument)));
	// Set up by hand instead of through openDesigner, because the controller has to be given the
	// name of a template that the document lacks.
	editController = new UIEditController (description, "Missing");
	editView = editController->createEditView ();
	ASSERT_NE (editView, nullptr);
	driver = std::make_unique<FrameDriver> (editView->getWidth (), editView->getHeight ());
	driver->frame ()->addView (editView);
	driver->idle ();
	EXPECT_EQ (editor ()->getPreviewView (), nullptr);
	EXPECT_TRUE (static_cast<UIEditView*> (editView)->getTreeList ()->getRows ().empty ());
	// With no preview, a click and the Delete key must simply do nothing, and adding a view has no
	// parent to use and returns null.
	click (CPoint (500., 300.));
	key (VKEY_DELETE);
	EXPECT_EQ (editor ()->addView ("CView"), nullptr);

	ASSERT_TRUE (chooseMenuEntry ("Templates", "Editor"));
	EXPECT_EQ (editor ()->getTemplateName (), "Editor");
	ASSERT_NE (editor ()->getPreviewView (), nullptr);
	EXPECT_EQ (static_cast<UIEditView*> (editView)->getTreeList ()->getRows ().size (), 7u);
	auto templates = editor ()->getMenuController ()->getTemplatesMenu ();
	templates->validateCommandItems ();
	// The check mark follows the template now shown; the menu's second entry belongs to another
	// one.
	EXPECT_TRUE (templates->getEntry (0)->isChecked ());
	EXPECT_FALSE (templates->getEntry (1)->isChecked ());
}

TEST_F (Designer, ARightClickSelectsAndOpensTheEditMenu)
{
	openDesigner ();
	UINode* button = nodeWith ("title", "Press");
	click (centreOf (button), kRButton);
	EXPECT_EQ (editor ()->getPrimarySelection (), button);
	auto overlay = driver->frame ()->getOverlayLayer ();
	ASSERT_EQ (overlay->getNbViews (), 1u);
	auto popup = dynamic_cast<COptionMenuPopup*> (overlay->getView (0));
	ASSERT_NE (popup, nullptr);
	// The same menu object as in the menu bar, so its state and commands agree in both places.
	EXPECT_EQ (popup->getLevelMenu (0), editor ()->getMenuController ()->getEditMenu ());
	// Undo is disabled before any edit; Delete and Select Parent are there for the button.
	auto edit = popup->getLevelMenu (0);
	EXPECT_FALSE (edit->getEntry (0)->isEnabled ());
	EXPECT_TRUE (edit->getEntry (3)->isEnabled ());
	// Entry 4 is Select Parent, which leads from the button to the group that holds it.
	click (popup->getEntryRect (0, 4).getCenter ());
	EXPECT_EQ (editor ()->getPrimarySelection (), nodeWith ("sub-controller", "Counted"));
}

TEST_F (Designer, TheLayoutFollowsTheFrameSize)
{
	openDesigner ();
	auto view = static_cast<UIEditView*> (editView);
	const CCoord inspectorWidth = view->getInspector ()->getWidth ();
	const CCoord canvasWidth = view->getCanvas ()->getWidth ();
	const CRect preview = editor ()->frameRectOf (templateNode ());
	ASSERT_TRUE (driver->frame ()->setSize (1224., 868.));
	EXPECT_EQ (editView->getViewSize (), CRect (0., 0., 1224., 868.));
	EXPECT_EQ (view->getInspector ()->getViewSize ().right, 1224.);
	EXPECT_EQ (view->getInspector ()->getWidth (), inspectorWidth);
	// The frame grows from 1024 to 1224, and the whole 200 goes to the canvas, while the inspector
	// keeps its width and moves with the right edge.
	EXPECT_EQ (view->getCanvas ()->getWidth (), canvasWidth + 200.);
	EXPECT_EQ (view->getStatusLine ()->getViewSize ().bottom, 868.);
	// The preview stays where it was and keeps its size.
	EXPECT_EQ (editor ()->frameRectOf (templateNode ()), preview);
	driver->idle ();
}

TEST_F (Designer, TheWheelScrollsTheCanvas)
{
	std::string big = kDesignerDocument;
	// 14 is the length of the replaced text, size="400,300" with its quotes. The template has to
	// be larger than the canvas, or there would be nothing to scroll.
	big.replace (big.find ("size=\"400,300\""), 14, "size=\"1400,1300\"");
	openDesigner (big);
	const CRect before = editor ()->frameRectOf (templateNode ());
	const CPoint inCanvas = before.getTopLeft () + CPoint (300., 300.);
	driver->wheel (inCanvas.x, inCanvas.y, -2.f);
	// A negative distance scrolls down, so the content moves up by two steps.
	EXPECT_EQ (editor ()->frameRectOf (templateNode ()), CRect (before).offset (0., -2. * UIEditCanvas::kScrollStep));
	driver->wheel (inCanvas.x, inCanvas.y, -1.f, kMouseWheelAxisX);
	EXPECT_EQ (editor ()->frameRectOf (templateNode ()).left, before.left - UIEditCanvas::kScrollStep);
	// Never beyond the start.
	driver->wheel (inCanvas.x, inCanvas.y, 50.f);
	// 50 steps up are far more than the two made before, so the scroll position has to stop at the
	// start.
	EXPECT_EQ (editor ()->frameRectOf (templateNode ()).top, before.top);
	// Selecting and moving still meet the view under the mouse.
	UINode* label = nodeWith ("title", "Tavelmoor");
	drag (centreOf (label), centreOf (label) + CPoint (0., 10.));
	// The canvas is still scrolled sideways by one step here. The drag must nevertheless hit the
	// label and change it by exactly the 10 pixels of the mouse, from 20 to 30.
	EXPECT_EQ (attribute (label, "origin"), "20, 30");
}

} // namespace

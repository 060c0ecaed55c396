/*
 * Edits one template of a UI description by changing its node tree. An edit looks up the template
 * node, checks that its target lies inside it, builds an action with the state before and after,
 * and hands it to the undo history. Then the preview is rebuilt, the selection loses nodes that
 * left the tree, and the edit view is told, in that order. The map from nodes to preview views
 * links the two sides: hit tests, frame rectangles and attribute values go through it, and its raw
 * pointers are valid only until the next rebuild. Menu commands end up in the same edit methods.
 */
#include "uieditcontroller.h"
#include "uieditcanvas.h"
#include "uieditnodes.h"
#include "uieditview.h"
#include "vstgui_lite/lib/cviewcontainer.h"
#include "vstgui_lite/uidescription/uiviewfactory.h"
#include <algorithm>
#include <set>

namespace VSTGUI {

namespace {

// One row of the table that addView searches by exact class name. A null title means that the new
// node gets no "title" attribute at all.
struct NewViewDefaults
{
	const char* className;
	CPoint size;
	const char* title;
};
// Sizes (and titles) that make a new view visible and easy to grab; others get 100 x 20.
const NewViewDefaults kNewViewDefaults[] = {
    {"CViewContainer", {120., 80.}, nullptr}, {"CView", {40., 40.}, nullptr},
    {"CKnob", {40., 40.}, nullptr},           {"CAnimKnob", {40., 40.}, nullptr},
    {"CKickButton", {40., 40.}, nullptr},     {"COnOffButton", {40., 40.}, nullptr},
    {"CVerticalSlider", {20., 100.}, nullptr}, {"CVuMeter", {16., 100.}, nullptr},
    {"CXYPad", {100., 100.}, nullptr},        {"CTextLabel", {100., 20.}, "Label"},
    {"CTextEdit", {100., 20.}, "Text"},       {"CTextButton", {100., 20.}, "Button"},
};

// Adds the view itself and then, depth first, everything below it, so that rebuildPreview can test
// by address whether a view is part of the tree.
void collectViews (CView* view, std::set<const CView*>& views)
{
	views.insert (view);
	if (auto container = view->asViewContainer ())
		container->forEachChild ([&] (CView* child) { collectViews (child, views); });
}

// Works on its own copy. The sort has to come first because std::unique drops only equal
// neighbours: "b, a, b" becomes "a, b, b" and then "a, b".
std::vector<std::string> sorted (std::vector<std::string> names)
{
	std::sort (names.begin (), names.end ());
	names.erase (std::unique (names.begin (), names.end ()), names.end ());
	return names;
}

} // namespace

// Members are initialised in the order the header declares them, and `look` reads
// `editorDescription`, so that one must stay declared ahead of `look`. A null template name
// selects the default template.
UIEditController::UIEditController (UIDescription* description, UTF8StringPtr templateName)
: description (description)
, editorDescription (owned (UIEditorLook::createDescription ()))
, look (UIEditorLook::fromDescription (*editorDescription))
, templateName (templateName ? templateName : kDefaultTemplateName)
{
	std::vector<std::string> templates;
	if (auto factory = getViewFactory ())
	{
		std::vector<std::string> names;
		factory->collectRegisteredViewNames (names);
		// Only classes the factory can build on their own are offered for new views.
		for (const auto& name : names)
		{
			// The test is a real build: a 10 x 10 view is created for each registered name, and
			// the name is kept only when a view comes back. The view is released at once.
			const UIAttributes probe {{"class", name}, {"size", "10, 10"}};
			if (CView* view = factory->createView (probe, description))
			{
				view->forget ();
				viewClassNames.push_back (name);
			}
		}
		viewClassNames = sorted (viewClassNames);
	}
	if (description)
		description->collectTemplateViewNames (templates);
	// Comes last because the menus are made from the finished, sorted class list and the template
	// names collected above.
	menuController = std::make_unique<UIEditMenuController> (this, viewClassNames, templates);
}

UIEditController::~UIEditController () noexcept
{
	// Someone may still hold one of the menus: its entries must not name a dead target.
	menuController->closePopups ();
	std::vector<COptionMenu*> menus {menuController->getAddViewMenu ()};
	for (const auto& menu : menuController->getMenus ())
		menus.push_back (menu.menu);
	// Only entries that point at this controller are cut loose. Entries with another target, such
	// as those an owner put in "File", keep it, and items that are no command items fail the cast
	// and are skipped.
	for (COptionMenu* menu : menus)
		for (const auto& item : *menu->getItems ())
			if (auto command = item.cast<CCommandMenuItem> (); command && command->getItemTarget () == this)
				command->setItemTarget (nullptr);
}

//------------------------------------------------------------------------
CView* UIEditController::createEditView ()
{
	// The flag is never reset, so a controller makes one edit view in its lifetime, and a later
	// call returns null even when that view has gone.
	if (!description || editViewMade)
		return nullptr;
	editViewMade = true;
	CRect size (0., 0., kDefaultWidth, kDefaultHeight);
	if (auto attributes = description->getCustomAttributes (kAttributeSetName))
	{
		// Only the width and height of the stored rectangle count. One from (10, 10) to (810, 610)
		// gives a view of 800 x 600 at (0, 0); an empty or inverted one leaves the default size.
		CRect r;
		if (attributes->getRectAttribute (kEditorSizeKey, r) && r.getWidth () > 0. && r.getHeight () > 0.)
			size = CRect (0., 0., r.getWidth (), r.getHeight ());
	}
	auto view = new UIEditView (size, this);
	editView = view;
	// The view owns the reference this controller was created with.
	view->setAttribute (kCViewControllerAttribute, static_cast<IController*> (this));
	// Needs `editView` to be set already, since rebuildPreview finds the canvas through it and
	// returns without building when there is none.
	documentChanged ();
	return view;
}

CView* UIEditController::getEditView () const noexcept { return editView; }

// Forgets every raw pointer into the view tree. Afterwards selectionChanged and rebuildPreview do
// nothing, because both test `editView` first. A call for a view other than the current one is
// ignored.
void UIEditController::editViewGone (UIEditView* view)
{
	if (view != editView)
		return;
	editView = nullptr;
	previewRoot = nullptr;
	viewsByNode.clear ();
}

UIAttributes* UIEditController::getSettings ()
{
	if (description)
		return description->getCustomAttributes (kAttributeSetName, true);
	return &ownSettings;
}

// Unlike getSettings, reading does not ask for the attribute set to be created. A missing set, a
// missing key and a value that is no boolean all read as false.
bool UIEditController::readSetting (const char* key) const
{
	const UIAttributes* settings = description ? description->getCustomAttributes (kAttributeSetName) : &ownSettings;
	bool value = false;
	return settings && settings->getBooleanAttribute (key, value) && value;
}

void UIEditController::toggleSetting (const char* key)
{
	// A setting that was never written reads as false, so its first toggle stores true. The change
	// bypasses the undo history and does not rebuild the preview.
	getSettings ()->setBooleanAttribute (key, !readSetting (key));
}

// A null name becomes the empty name. The undo history is not cleared, so it runs on across a
// change of template.
void UIEditController::setTemplateName (UTF8StringPtr name)
{
	templateName = name ? name : "";
	selection.clear ();
	documentChanged ();
}

// Looked up by name on each call and never cached, so callers see the description's present tree
// and have to handle null.
UINode* UIEditController::getTemplateNode () const
{
	return description ? description->getTemplateNode (templateName.c_str ()) : nullptr;
}

const UIViewFactory* UIEditController::getViewFactory () const
{
	return description ? dynamic_cast<const UIViewFactory*> (description->getViewFactory ()) : nullptr;
}

//------------------------------------------------------------------------
UINode* UIEditController::getPrimarySelection () const
{
	return selection.empty () ? nullptr : selection.back ().get ();
}

bool UIEditController::isSelected (const UINode* node) const
{
	return std::any_of (selection.begin (), selection.end (),
	                    [node] (const SharedPointer<UINode>& n) { return n.get () == node; });
}

// Toggling works on the order as well. With A and B selected, toggling A leaves B; toggling A
// again gives B, A, which makes A the primary selection. The check against the template runs
// first, so a rejected node leaves the selection as it was.
void UIEditController::select (UINode* node, bool toggle)
{
	UINode* root = getTemplateNode ();
	if (!node || !root || !UIEditNodes::contains (*root, node))
		return;
	if (!toggle)
	{
		selection.clear ();
		selection.push_back (node);
	}
	else if (isSelected (node))
		selection.erase (std::remove (selection.begin (), selection.end (), node), selection.end ());
	else
		selection.push_back (node);
	selectionChanged ();
}

// Keeps the given order, so the last node accepted for the first time becomes the primary one.
// Nodes outside the template and repeats are dropped; an empty list clears the selection.
void UIEditController::setSelection (const std::vector<UINode*>& nodes)
{
	selection.clear ();
	UINode* root = getTemplateNode ();
	for (auto node : nodes)
		if (root && UIEditNodes::contains (*root, node) && !isSelected (node))
			selection.push_back (node);
	selectionChanged ();
}

void UIEditController::clearSelection ()
{
	selection.clear ();
	selectionChanged ();
}

// Compares by node address. The selection holds a reference to each node, so a node just removed
// from the tree is still alive here and its address cannot belong to a new one. Nothing is ever
// added: undoing a delete does not select the views again. The edit view is not told; that is left
// to the caller.
void UIEditController::pruneSelection ()
{
	UINode* root = getTemplateNode ();
	selection.erase (std::remove_if (selection.begin (), selection.end (),
	                                 [root] (const SharedPointer<UINode>& node) {
		                                 return !root || !UIEditNodes::contains (*root, node);
	                                 }),
	                 selection.end ());
}

void UIEditController::selectionChanged ()
{
	if (editView)
		editView->selectionChanged ();
}

//------------------------------------------------------------------------
void UIEditController::perform (std::unique_ptr<UIEditAction> action)
{
	// The history takes ownership of the action and applies it, so the tree has changed by the
	// time documentChanged reads it.
	history.perform (std::move (action));
	documentChanged ();
}

// The order matters. The preview comes first so that the node map is fresh, then the selection is
// pruned, and only then is the edit view told, so it does not meet removed nodes or views of the
// old preview.
void UIEditController::documentChanged ()
{
	rebuildPreview ();
	pruneSelection ();
	if (editView)
		editView->documentChanged ();
}

bool UIEditController::moveSelection (const CPoint& delta, const std::string& actionName)
{
	UINode* root = getTemplateNode ();
	if (!root || (delta.x == 0. && delta.y == 0.))
		return false;
	std::vector<UIAttributesAction::Change> changes;
	for (const auto& node : selection)
	{
		// The template node has no place inside a parent to move in, so it is passed over while
		// the rest of the selection still moves.
		if (node == root || !UIEditNodes::contains (*root, node))
			continue;
		// A view inside a selected container is carried along by it. With a container at (10, 10),
		// its child at (5, 5) and a delta of (3, 0), only the container changes, to (13, 10).
		// Changing the child too would shift it by 6 on screen.
		bool ancestorSelected = false;
		for (const auto& other : selection)
			ancestorSelected |= UIEditNodes::isAncestor (*other, node);
		if (ancestorSelected)
			continue;
		UIAttributes after = node->getAttributes ();
		CPoint origin = UIEditNodes::origin (*node);
		after.setPointAttribute ("origin", origin.offset (delta));
		changes.push_back ({node, node->getAttributes (), std::move (after)});
	}
	if (changes.empty ())
		return false;
	// All moved views share one action, so a single undo puts the whole selection back.
	perform (std::make_unique<UIAttributesAction> (actionName, std::move (changes)));
	return true;
}

// For the template node only the size of `rect` is written and its position is ignored: (5, 5) to
// (205, 105) stores 200 x 100. Any other node gets both origin and size.
bool UIEditController::setNodeRect (UINode* node, const CRect& rect)
{
	UINode* root = getTemplateNode ();
	if (!node || !root || !UIEditNodes::contains (*root, node))
		return false;
	UIAttributes after = node->getAttributes ();
	if (node == root)
		UIEditNodes::setPoint (after, "size", rect.getSize ());
	else
		UIEditNodes::setRect (after, rect);
	// A resize that ends where it began returns here, which avoids an empty undo step and a
	// needless rebuild.
	if (after == node->getAttributes ())
		return false;
	perform (std::make_unique<UIAttributesAction> (
	    "Resize", std::vector<UIAttributesAction::Change> {{node, node->getAttributes (), std::move (after)}}));
	return true;
}

// A null `value` removes the attribute, while a pointer to an empty string stores an empty one.
// Setting the present value again, or removing an attribute that is not there, returns false and
// leaves no undo step.
bool UIEditController::changeAttribute (UINode* node, const std::string& name, const std::string* value)
{
	UINode* root = getTemplateNode ();
	if (!node || !root || !UIEditNodes::contains (*root, node) || !UIEditNodes::isAttributeName (name))
		return false;
	// The template's name is how the GUI finds it.
	if (node == root && name == "name")
		return false;
	UIAttributes after = node->getAttributes ();
	if (value)
		after.setAttribute (name, *value);
	else
		after.removeAttribute (name);
	if (after == node->getAttributes ())
		return false;
	perform (std::make_unique<UIAttributesAction> (
	    (value ? "Change " : "Remove ") + name,
	    std::vector<UIAttributesAction::Change> {{node, node->getAttributes (), std::move (after)}}));
	return true;
}

bool UIEditController::deleteSelection ()
{
	UINode* root = getTemplateNode ();
	if (!root)
		return false;
	std::vector<UINodesAction::Placement> placements;
	// In document order, which the action needs for its indexes.
	UIEditNodes::forEachViewNode (*root, [&] (UINode& node, int depth) {
		// Depth 0 is the template itself, which is never deleted even when it is selected.
		if (depth == 0 || !isSelected (&node))
			return;
		// A view below another selected view leaves the tree with it, so it gets no placement of
		// its own.
		for (const auto& other : selection)
			if (UIEditNodes::isAncestor (*other, &node))
				return;
		// The indexes are read while the tree is still whole: deleting the first and third of
		// three children records 0 and 2, not 0 and 1.
		UINode* parent = UIEditNodes::findParent (*root, &node);
		placements.push_back ({parent, &node, parent->indexOf (&node)});
	});
	if (placements.empty ())
		return false;
	perform (std::make_unique<UINodesAction> ("Delete", std::move (placements), false));
	return true;
}

// Starts from the last selected node and replaces the whole selection with its parent. Returns
// false when the template itself is primary, as there is nothing above it to select.
bool UIEditController::selectParent ()
{
	UINode* root = getTemplateNode ();
	UINode* primary = getPrimarySelection ();
	if (!root || !primary || primary == root)
		return false;
	if (UINode* parent = UIEditNodes::findParent (*root, primary))
	{
		select (parent);
		return true;
	}
	return false;
}

// Finds a parent that can show children, builds the node with a default size and position, inserts
// it as one undo step and selects it. The returned pointer carries no reference for the caller.
UINode* UIEditController::addView (const std::string& className)
{
	UINode* root = getTemplateNode ();
	auto factory = getViewFactory ();
	if (!root || !factory || !factory->getViewCreator (className))
		return nullptr;

	UINode* parent = getPrimarySelection () ? getPrimarySelection () : root;
	// The built preview view gives the answer when there is one. Without it the class decides: a
	// node counts as a container when "CViewContainer" is in its creator chain.
	const auto isContainer = [&] (UINode* node) {
		if (CView* view = getViewForNode (node))
			return view->asViewContainer () != nullptr;
		for (auto creator : factory->getCreatorChain (factory->getViewCreator (UIEditNodes::className (*node))))
			if (std::string (creator->getViewName ()) == "CViewContainer")
				return true;
		return false;
	};
	// A node built from another template shows that template's views, never its own children.
	const bool takesChildren = isContainer (parent) && !(UIEditNodes::isViewNode (*parent) &&
	                                                     parent->getAttributes ().hasAttribute ("template"));
	// One step up is enough, since the parent of a view node already holds views. With a label
	// selected, the new view becomes its sibling. For the template node there is no parent to
	// find, and the fallback below returns to the root.
	if (!takesChildren)
		parent = UIEditNodes::findParent (*root, parent);
	if (!parent)
		parent = root;

	// Stays in force for a class that is not in the table, which also gets no title.
	CPoint size (100., 20.);
	const char* title = nullptr;
	for (const auto& defaults : kNewViewDefaults)
		if (className == defaults.className)
		{
			size = defaults.size;
			title = defaults.title;
		}
	// New views cascade, so several added in a row stay apart.
	const CCoord step = 10. * static_cast<CCoord> (UIEditNodes::viewChildren (*parent).size () % 10);
	// With 3 views in the parent the new one starts at (40, 40); with 10 the step wraps to 0 and
	// it starts at (10, 10) again.
	auto node = makeOwned<UINode> (UIEditNodes::kViewElement, UIAttributes {{"class", className}});
	UIEditNodes::setRect (node->getAttributes (), CRect (CPoint (10. + step, 10. + step), size));
	if (title)
		node->getAttributes ().setAttribute ("title", title);

	// Placed behind the parent's last child. As nodeAtFramePoint tests the last child first, a
	// click finds the new view ahead of siblings it overlaps.
	perform (std::make_unique<UINodesAction> (
	    "Add " + className,
	    std::vector<UINodesAction::Placement> {{parent, node, parent->getNbChildren ()}}, true));
	// Only possible after the insertion, because select ignores nodes that are not in the
	// template.
	select (node);
	return node;
}

bool UIEditController::undo ()
{
	if (!history.undo ())
		return false;
	documentChanged ();
	return true;
}

bool UIEditController::redo ()
{
	if (!history.redo ())
		return false;
	documentChanged ();
	return true;
}

//------------------------------------------------------------------------
void UIEditController::rebuildPreview ()
{
	UIEditCanvas* canvas = editView ? editView->getCanvas () : nullptr;
	if (!canvas)
		return;
	// The map and the root hold no references, so they are emptied before the canvas releases the
	// views they point to.
	viewsByNode.clear ();
	previewRoot = nullptr;
	// The old preview goes first: its views leave the frame and their sub-controllers die.
	canvas->setPreview (nullptr);
	if (!getTemplateNode ())
	{
		canvas->setNote ("The description has no template \"" + templateName + "\".");
		return;
	}
	// Filled by the callback during the build. It can name views that did not end up in the tree,
	// so its pointers are only compared with the addresses in `inTree` and not followed.
	std::map<const UINode*, CView*> built;
	CView* view = description->createView (templateName.c_str (), description->getController (),
	                                       [&built] (CView* v, const UINode& node) { built[&node] = v; });
	if (!view)
	{
		canvas->setNote ("The template \"" + templateName + "\" cannot be built.");
		return;
	}
	// Only views that made it into the preview (a container may refuse a child).
	std::set<const CView*> inTree;
	collectViews (view, inTree);
	for (const auto& [node, v] : built)
		if (inTree.count (v))
			viewsByNode[node] = v;
	canvas->setNote ({});
	// Hands the reference from createView to the canvas; `previewRoot` below is just a plain
	// pointer to the same view.
	canvas->setPreview (view);
	previewRoot = view;
}

// The map is only searched, so an unknown or null node simply gives null.
CView* UIEditController::getViewForNode (const UINode* node) const
{
	auto it = viewsByNode.find (node);
	return it == viewsByNode.end () ? nullptr : it->second;
}

CRect UIEditController::frameRectOf (const UINode* node) const
{
	CView* view = getViewForNode (node);
	CView* parent = view ? view->getParentView () : nullptr;
	if (!parent)
		return {};
	// The view's rectangle is in its parent's content coordinates.
	CPoint a = view->getViewSize ().getTopLeft ();
	CPoint b = view->getViewSize ().getBottomRight ();
	parent->localToFrame (a);
	parent->localToFrame (b);
	// Both corners were converted on their own, so normalize puts them back in order should a
	// transform on the way have swapped them.
	return CRect (a.x, a.y, b.x, b.y).normalize ();
}

// Walks down from the template, one level per round, and ends when no child holds the point. It
// does not go back up to try a sibling, and a child that sticks out of its parent is not found
// there, because the parent must hold the point first.
UINode* UIEditController::nodeAtFramePoint (const CPoint& p) const
{
	UINode* root = getTemplateNode ();
	if (!root || !frameRectOf (root).pointInside (p))
		return nullptr;
	UINode* node = root;
	for (bool deeper = true; deeper;)
	{
		deeper = false;
		auto children = UIEditNodes::viewChildren (*node);
		// From last to first, as later siblings are drawn on top: where two overlap, the later one
		// is hit. Hidden views are skipped, so the one beneath can be found.
		for (auto it = children.rbegin (); it != children.rend (); ++it)
		{
			CView* view = getViewForNode (*it);
			if (view && view->isVisible () && frameRectOf (*it).pointInside (p))
			{
				node = *it;
				deeper = true;
				break;
			}
		}
	}
	return node;
}

//------------------------------------------------------------------------
const IViewCreator* UIEditController::creatorOf (const UINode& node) const
{
	auto factory = getViewFactory ();
	if (!factory)
		return nullptr;
	const std::string className = UIEditNodes::className (node);
	// With a preview view the factory judges the real view together with the class name; without
	// one the class name alone has to do.
	if (CView* view = getViewForNode (&node))
		return factory->creatorForView (view, &className);
	return factory->getViewCreator (className);
}

std::vector<std::pair<std::string, IViewCreator::AttrType>>
UIEditController::knownAttributes (const UINode& node) const
{
	std::vector<std::pair<std::string, IViewCreator::AttrType>> result;
	auto factory = getViewFactory ();
	if (!factory)
		return result;
	std::vector<std::string> names;
	for (auto creator : factory->getCreatorChain (creatorOf (node)))
	{
		// Emptied for each creator, so that names from one are not paired again with the types of
		// the next.
		names.clear ();
		creator->getAttributeNames (names);
		for (const auto& name : names)
			result.emplace_back (name, creator->getAttributeType (name));
	}
	return result;
}

// Reads the preview view and not the node, so values the node never set are found too. The first
// creator in the chain that knows the attribute answers; a node without a preview view has no
// value.
bool UIEditController::currentValue (const UINode& node, const std::string& name, std::string& value) const
{
	auto factory = getViewFactory ();
	CView* view = getViewForNode (&node);
	if (!factory || !view)
		return false;
	for (auto creator : factory->getCreatorChain (creatorOf (node)))
		if (creator->getAttributeValue (view, name, value, description))
			return true;
	return false;
}

std::vector<std::string> UIEditController::choicesFor (const UINode& node, const std::string& name,
                                                       IViewCreator::AttrType type) const
{
	std::vector<std::string> values;
	if (!description)
		return values;
	// "class" and "template" are settled by name before the type is looked at, since their choices
	// come from the factory and the description. An attribute that fits no case below returns an
	// empty list.
	if (name == "class")
		return viewClassNames;
	if (name == "template")
	{
		description->collectTemplateViewNames (values);
		return values;
	}
	using Section = UIDescription::Section;
	switch (type)
	{
		case IViewCreator::kBooleanType: return {"true", "false"};
		case IViewCreator::kColorType: description->collectNames (Section::kColors, values); break;
		case IViewCreator::kBitmapType: description->collectNames (Section::kBitmaps, values); break;
		case IViewCreator::kFontType: description->collectNames (Section::kFonts, values); break;
		case IViewCreator::kTagType: description->collectNames (Section::kControlTags, values); break;
		case IViewCreator::kGradientType: description->collectNames (Section::kGradients, values); break;
		case IViewCreator::kListType:
			// The first creator that offers values ends the search, so lists from different
			// creators are not mixed.
			if (auto factory = getViewFactory ())
				for (auto creator : factory->getCreatorChain (creatorOf (node)))
					if (creator->getPossibleListValues (name, values))
						break;
			break;
		default: break;
	}
	return values;
}

//------------------------------------------------------------------------
bool UIEditController::validateCommandMenuItem (CCommandMenuItem* item)
{
	using namespace UIEditCommands;
	// Entries are told apart by command name and not by title, which lets the titles of Undo and
	// Redo change below without breaking the match.
	const std::string name = item->getCommandName ().getString ();
	if (item->isCommandCategory (kEditMenu))
	{
		UINode* root = getTemplateNode ();
		if (name == kUndo)
		{
			item->setEnabled (history.canUndo ());
			// After a move the entry reads "Undo Move"; with nothing to undo it goes back to the
			// plain command name.
			item->setTitle (history.canUndo () ? "Undo " + history.undoName () : std::string (kUndo));
		}
		else if (name == kRedo)
		{
			item->setEnabled (history.canRedo ());
			item->setTitle (history.canRedo () ? "Redo " + history.redoName () : std::string (kRedo));
		}
		else if (name == kDelete)
			item->setEnabled (std::any_of (selection.begin (), selection.end (),
			                               [root] (const SharedPointer<UINode>& n) { return n != root; }));
		else if (name == kSelectParent)
			item->setEnabled (getPrimarySelection () && getPrimarySelection () != root);
		else
			return false;
		return true;
	}
	if (item->isCommandCategory (kAddView))
	{
		item->setEnabled (getTemplateNode () != nullptr);
		return true;
	}
	if (item->isCommandCategory (kTemplatesMenu))
	{
		// The mark is worked out from the current name at each validation, so it follows
		// setTemplateName without further bookkeeping.
		item->setChecked (name == templateName);
		return true;
	}
	if (item->isCommandCategory (kOptionsMenu))
	{
		if (name == kEncodeBitmaps)
			item->setChecked (readSetting (kEncodeBitmapsSettingsKey));
		else if (name == kWriteWindowsRCFile)
			item->setChecked (readSetting (kWriteWindowsRCFileSettingsKey));
		else
			return false;
		return true;
	}
	return false;
}

bool UIEditController::onCommandMenuItemSelected (CCommandMenuItem* item)
{
	using namespace UIEditCommands;
	// The edit view owns this controller, so a command that leads to the view's release would
	// destroy it in mid-call. This reference holds it until the method returns.
	SharedPointer<UIEditController> keep (this);
	const std::string name = item->getCommandName ().getString ();
	if (item->isCommandCategory (kEditMenu))
	{
		// Edit commands pass on the result of the edit, so false can also mean that the command
		// was known but changed nothing, such as Undo with an empty history.
		if (name == kUndo)
			return undo ();
		if (name == kRedo)
			return redo ();
		if (name == kDelete)
			return deleteSelection ();
		if (name == kSelectParent)
			return selectParent ();
		return false;
	}
	if (item->isCommandCategory (kAddView))
		return addView (name) != nullptr;
	if (item->isCommandCategory (kTemplatesMenu))
	{
		setTemplateName (name.c_str ());
		return true;
	}
	if (item->isCommandCategory (kOptionsMenu))
	{
		if (name == kEncodeBitmaps)
			toggleSetting (kEncodeBitmapsSettingsKey);
		else if (name == kWriteWindowsRCFile)
			toggleSetting (kWriteWindowsRCFileSettingsKey);
		else
			return false;
		return true;
	}
	return false;
}

} // VSTGUI

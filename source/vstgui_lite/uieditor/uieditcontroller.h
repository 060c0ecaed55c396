// UIEditController: the UI-description editor (the designer). It edits one template of a
// UIDescription in place: every edit changes the description's node tree (origins, sizes,
// attributes, views added and removed), so saving the description writes it and a GUI built
// from it afterwards shows it.
//
// The edit view (createEditView) holds, from top to bottom and left to right:
// - a menu bar: "File" (empty; the owner fills it, getMenuController ()->getFileMenu ()),
//   "Edit" (Undo, Redo, Delete, Select Parent, Add View with every class of the view factory),
//   "Templates" (which template is edited) and "Options" (the save settings);
// - the view list: the template's views as a tree; a click selects, shift + click adds;
// - the canvas: a live preview of the template, built by the description with the controller
//   the description has in force (UIDescription::setController), so custom views appear as in
//   the normal GUI. The canvas takes every mouse event, so nothing in the preview is operated:
//   a click selects the view under it (shift adds or removes), a drag moves the selection, the
//   handles of a single selected view resize it, a drag from an empty place selects the views
//   inside the rectangle, a right click opens the "Edit" menu, the wheel scrolls;
// - the inspector: every attribute of the selected view as text, editable (Return commits;
//   an emptied value removes the attribute; "name=value" in the last row adds one); values
//   with known choices (lists, colours, bitmaps, fonts, tags) have a choice button;
// - a status line.
// Keys while the designer is shown (through a keyboard hook of the edit view): the shortcuts
// of every menu entry (the owner's "File" entries included); arrows nudge the selection by 1
// (with shift 10); Delete or Backspace removes it. While a value is typed, only shortcuts
// with control, alt or the command key act.
// Each edit is one step of the undo history; after each one the preview is built again from
// the description (the old preview views and their sub-controllers go) and the selection is
// kept by node.
//
// Settings (getSettings) live in the description's custom attribute set "UIEditController",
// so they travel with the saved file: the booleans kEncodeBitmapsSettingsKey and
// kWriteWindowsRCFileSettingsKey, switched in "Options". The same set's "EditorSize" (a
// rectangle) gives the edit view's size (1024 x 768 without it).
//
// Ownership: a new controller holds one reference. On success createEditView attaches the
// controller to the edit view (kCViewControllerAttribute), which takes over that reference:
// the controller lives with its edit view and dies when the view is released. The description
// is remembered for the controller's lifetime.
//
// Thread contract: UI thread only.
#pragma once

#include "uieditactions.h"
#include "uieditmenucontroller.h"
#include "uieditorlook.h"
#include "vstgui_lite/lib/icontroller.h"
#include "vstgui_lite/lib/cmenuitem.h"
#include "vstgui_lite/uidescription/iviewcreator.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class UIEditView;
class UIViewFactory;

class UIEditController : public CBaseObject, public IController, public ICommandMenuItemTarget
{
public:
	static constexpr const char* kEncodeBitmapsSettingsKey = "EncodeBitmaps";
	static constexpr const char* kWriteWindowsRCFileSettingsKey = "WriteRCFile";
	// The custom attribute set of the description that holds the settings and the size.
	static constexpr const char* kAttributeSetName = "UIEditController";
	static constexpr const char* kEditorSizeKey = "EditorSize";
	static constexpr const char* kDefaultTemplateName = "Editor";
	static constexpr CCoord kDefaultWidth = 1024.;
	static constexpr CCoord kDefaultHeight = 768.;

	using NodeList = std::vector<SharedPointer<UINode>>;

	// Edits the template `templateName` of `description` (remembered; may be null, then no
	// edit view can be made).
	explicit UIEditController (UIDescription* description,
	                           UTF8StringPtr templateName = kDefaultTemplateName);
	~UIEditController () noexcept override;

	// The edit view (one reference, the caller's), sized by "EditorSize", autosizing on every
	// edge; null without a description or when this controller made one already. A template
	// that is missing or cannot be built leaves the canvas empty with a note.
	CView* createEditView ();
	CView* getEditView () const noexcept;

	UIEditMenuController* getMenuController () const noexcept { return menuController.get (); }
	// The description's "UIEditController" attributes (created when missing); without a
	// description a set of the controller's own. Valid until the description changes.
	UIAttributes* getSettings ();
	// The designer's own look: colours ("focus" among them) and fonts. Never null.
	const IUIDescription* getEditorDescription () const noexcept { return editorDescription; }
	const UIEditorLook& getLook () const noexcept { return look; }

	// The template edited; changing it clears the selection and shows the other template.
	void setTemplateName (UTF8StringPtr name);
	const std::string& getTemplateName () const noexcept { return templateName; }
	UIDescription* getDescription () const noexcept { return description; }
	// Null when the description has no such template.
	UINode* getTemplateNode () const;

	// --- selection: view nodes of the template, in the order they were selected
	const NodeList& getSelection () const noexcept { return selection; }
	// The last selected node (the one the inspector shows), or null.
	UINode* getPrimarySelection () const;
	bool isSelected (const UINode* node) const;
	// With `toggle` the node is added to or removed from the selection, else it alone is
	// selected. Nodes outside the template are ignored.
	void select (UINode* node, bool toggle = false);
	void setSelection (const std::vector<UINode*>& nodes);
	void clearSelection ();

	// --- edits: each one is an undo step and rebuilds the preview; false when nothing changed
	// Moves the selected views by `delta` (template units); a view whose parent is selected too
	// moves with it, the template itself does not move.
	bool moveSelection (const CPoint& delta, const std::string& actionName = "Move");
	// New origin and size of a view (the template's size for the template node).
	bool setNodeRect (UINode* node, const CRect& rect);
	// Sets an attribute (null `value` removes it); a name that cannot stand in the saved file
	// (see UIEditNodes::isAttributeName) changes nothing.
	bool changeAttribute (UINode* node, const std::string& name, const std::string* value);
	// Removes the selected views (never the template itself).
	bool deleteSelection ();
	// Selects the parent of the primary selection.
	bool selectParent ();
	// A new view of `className` in the selected container (the parent of a selected view that
	// is no container, the template without a selection), selected; null when the class is
	// unknown or there is no template.
	UINode* addView (const std::string& className);
	bool undo ();
	bool redo ();
	const UIUndoHistory& getHistory () const noexcept { return history; }

	// --- the preview
	// The root of the built preview, or null.
	CView* getPreviewView () const noexcept { return previewRoot; }
	// The preview view built from `node`, or null.
	CView* getViewForNode (const UINode* node) const;
	// The deepest shown view node whose preview view holds `framePoint` (frame pixels), or null.
	UINode* nodeAtFramePoint (const CPoint& framePoint) const;
	// A view node's preview view rectangle in frame pixels (empty when it has no view).
	CRect frameRectOf (const UINode* node) const;
	// Builds the preview anew from the description.
	void rebuildPreview ();

	// --- what the views show
	// The class names of the view factory, sorted.
	const std::vector<std::string>& getViewClassNames () const noexcept { return viewClassNames; }
	// The view factory of the description when it is the toolkit's, else null.
	const UIViewFactory* getViewFactory () const;
	// The attributes the node's class knows (base classes first) with their types.
	std::vector<std::pair<std::string, IViewCreator::AttrType>> knownAttributes (const UINode& node) const;
	// The value the node's preview view has for an attribute it does not set; false for none.
	bool currentValue (const UINode& node, const std::string& name, std::string& value) const;
	// Texts that fit an attribute (list values, names of the description's resources).
	std::vector<std::string> choicesFor (const UINode& node, const std::string& name,
	                                     IViewCreator::AttrType type) const;

	// --- IController
	void valueChanged (CControl*) override {}
	// --- ICommandMenuItemTarget: the designer's own entries
	bool validateCommandMenuItem (CCommandMenuItem* item) override;
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override;

	// Called by the edit view before it goes.
	void editViewGone (UIEditView* view);

private:
	// Performs an edit, then rebuilds and tells the views.
	void perform (std::unique_ptr<UIEditAction> action);
	void documentChanged ();
	void selectionChanged ();
	void pruneSelection ();
	bool readSetting (const char* key) const;
	void toggleSetting (const char* key);
	CRect rectOfNode (const UINode& node) const;
	const IViewCreator* creatorOf (const UINode& node) const;

	SharedPointer<UIDescription> description;
	SharedPointer<UIDescription> editorDescription;
	UIEditorLook look;
	std::string templateName;
	std::vector<std::string> viewClassNames;
	std::unique_ptr<UIEditMenuController> menuController;
	UIUndoHistory history;
	NodeList selection;
	std::map<const UINode*, CView*> viewsByNode;
	CView* previewRoot {nullptr}; // owned by the canvas
	UIEditView* editView {nullptr}; // owns this controller
	bool editViewMade {false};
	UIAttributes ownSettings;
};

} // VSTGUI

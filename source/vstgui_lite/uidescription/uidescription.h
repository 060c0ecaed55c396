// UIDescription: a UI description document (`<vstgui-ui-description version="1">`) and the
// views built from its templates.
//
// The document is a tree of UINode (getRootNode). Sections under the root:
//   <bitmaps>      <bitmap name="knob" path="knob.png"/> (optionally holding
//                  <data encoding="base64">PNG bytes</data>, which is used before the file)
//   <fonts>        <font name="label" font-name="DejaVu Sans" size="12" bold="true" .../>
//   <colors>       <color name="back" rgba="#102030ff"/>
//   <gradients>    <gradient name="g"><color-stop rgba="#000000ff" start="0"/>...</gradient>
//   <control-tags> <control-tag name="Gain" tag="3"/>
//   <custom>       <attributes name="Settings" KnobAction="2"/>
//   <template name="Editor" class="CViewContainer" size="400, 200"> with nested
//                  <view class="CTextLabel" origin="10, 10" size="80, 20" .../>
// Everything else the document holds is kept as it is and written back by `save`.
//
// Building (createView): every node is first offered to the controller in force
// (IController::createView); a node it answers null for is built from its "class" by the view
// factory. Either way the factory then applies the node's attributes, the control tag last.
// A container's "view" children are built and added in order; then the controller's
// verifyView sees the view (a controller that answers another view takes care of the one it was
// given; null drops the node). A node with "sub-controller" asks the controller in force for
// createSubController: the answer is in force for that node and its subtree and is owned by the
// node's view (kCViewControllerAttribute: forgotten with it when reference counted, else
// deleted), or deleted at once when no view was built. A node with "template" is built as that
// template with the node's own attributes applied on top. Nodes that cannot be built are
// skipped with their subtree; a template that names itself, directly or through others, is
// skipped where it recurs. One build makes at most kMaxViewsPerBuild views.
//
// Thread contract: UI thread only.
#pragma once

#include "iuidescription.h"
#include "uinode.h"
#include "vstgui_lite/lib/cresourcedescription.h"
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VSTGUI {

class CGradient;
class CView;
class UIViewFactory;

class UIDescription : public CBaseObject, public IUIDescription
{
public:
	enum SaveFlags : int32
	{
		// A Windows resource script beside the file; there are no such resources on Linux.
		kWriteWindowsResourceFile = 1 << 0,
		// Every bitmap's PNG bytes go into the file as base64 data.
		kWriteImagesIntoXMLFile = 1 << 1,
	};
	enum class Section
	{
		kBitmaps,
		kFonts,
		kColors,
		kGradients,
		kControlTags,
		kCustom,
	};
	static constexpr size_t kMaxViewsPerBuild = 10000;
	static constexpr const char* kRootElement = "vstgui-ui-description";

	// `viewFactory` (not owned) builds the views; null uses a factory of the description's own
	// with the toolkit's classes. The document starts empty until parsed.
	explicit UIDescription (const CResourceDescription& xmlFile = {}, IViewFactory* viewFactory = nullptr);
	~UIDescription () noexcept override;

	// Reads the file; false (and the content unchanged) when it cannot be read or is no
	// description.
	bool parse ();
	// The same for a document in memory.
	bool parseData (const void* data, size_t size);
	// Writes the document to `path` (flags: SaveFlags); false when it cannot be written.
	// Virtual, so an owner that saves for the user (a designer) can be watched doing it.
	virtual bool save (UTF8StringPtr path, int32 flags = 0);
	// The document as `save` writes it.
	std::string toXML (int32 flags = 0) const;
	const CResourceDescription& getXmlFile () const noexcept { return xmlFile; }

	// Told of every view a build makes, with the node it was built from (the template node for
	// a template), after verifyView; a designer uses it to find the node of each view.
	using ViewBuiltFunction = std::function<void (CView* view, const UINode& node)>;

	// A new view (one reference, the caller's) of the template `name`, with `controller` (or,
	// when null, the one of setController) in force; null for an unknown template or one that
	// cannot be built.
	CView* createView (UTF8StringPtr name, IController* controller);
	CView* createView (UTF8StringPtr name, IController* controller, const ViewBuiltFunction& viewBuilt);
	// The controller in force when createView is given none (not owned).
	void setController (IController* controller) noexcept { baseController = controller; }
	// The attributes of the template `name`; null for an unknown template.
	const UIAttributes* getViewAttributes (UTF8StringPtr name) const;
	// The custom attribute set `name` (its "name" attribute included); with `create` a missing
	// set is added (empty but for its name). Null when missing and not created.
	UIAttributes* getCustomAttributes (UTF8StringPtr name, bool create = false);
	const UIAttributes* getCustomAttributes (UTF8StringPtr name) const;

	// --- the document tree, for editing
	UINode* getRootNode () const noexcept { return root.get (); }
	UINode* getTemplateNode (UTF8StringPtr name) const;
	void collectTemplateViewNames (std::vector<std::string>& names) const;
	// The first section element of that kind; with `create` a missing one is added.
	UINode* getSectionNode (Section section, bool create);
	// The entry `name` of a section (a bitmap, font, colour, gradient, control tag or custom
	// attribute set); null when none.
	UINode* getResourceNode (Section section, UTF8StringPtr name) const;
	void collectNames (Section section, std::vector<std::string>& names) const;
	// Adds or changes an entry, making the section when needed.
	UINode* changeColor (UTF8StringPtr name, const CColor& color);
	UINode* changeBitmap (UTF8StringPtr name, UTF8StringPtr path);
	UINode* changeControlTag (UTF8StringPtr name, int32 tag);

	// --- IUIDescription
	CBitmap* getBitmap (UTF8StringPtr name) const override;
	// Also the standard fonts by their names ("~ NormalFont", "~ SystemFont", ...).
	CFontRef getFont (UTF8StringPtr name) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	CGradient* getGradient (UTF8StringPtr name) const override;
	int32 getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	IController* getController () const override;
	IViewFactory* getViewFactory () const override { return viewFactory; }
	UTF8StringPtr lookupBitmapName (const CBitmap* bitmap) const override;
	UTF8StringPtr lookupFontName (const CFontRef font) const override;
	UTF8StringPtr lookupColorName (const CColor& color) const override;
	UTF8StringPtr lookupGradientName (const CGradient* gradient) const override;
	UTF8StringPtr lookupControlTagName (int32 tag) const override;

private:
	struct BuildState;
	template <class T>
	struct Cached
	{
		SharedPointer<T> object;
		std::string source; // what it was made from; a changed node makes it anew
	};

	CView* buildView (const UINode& node, bool isTemplate, BuildState& state, size_t depth);
	CView* buildTemplateReference (const std::string& name, BuildState& state, size_t depth);
	IController* current () const;
	template <class F>
	void forEachEntry (Section section, F&& f) const;
	void clearCaches ();

	CResourceDescription xmlFile;
	std::unique_ptr<UIViewFactory> ownFactory;
	IViewFactory* viewFactory;
	SharedPointer<UINode> root;
	IController* baseController {nullptr};
	mutable std::vector<IController*> controllerStack;
	mutable std::map<std::string, Cached<CBitmap>> bitmaps;
	mutable std::map<std::string, Cached<CFontDesc>> fonts;
	mutable std::map<std::string, Cached<CGradient>> gradients;
};

} // VSTGUI

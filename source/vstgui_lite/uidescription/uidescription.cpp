/*
 * Holds a UI description as a tree of nodes and makes views and resources from it on demand.
 * Parsing puts a new tree in root and empties the caches; lookups walk the tree through
 * forEachEntry, and bitmaps, fonts and gradients are made at the first request and kept beside a
 * snapshot of their node. createView finds a template and buildView recurses through it, with the
 * controller in force on top of controllerStack and the bookkeeping of the build in BuildState.
 * Pushes and pops on that stack must stay balanced, or later lookups would ask the wrong
 * controller.
 */
#include "uidescription.h"
#include "base64.h"
#include "uiviewfactory.h"
#include "uixml.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cfilestream.h"
#include "vstgui_lite/lib/cgradient.h"
#include "vstgui_lite/lib/cviewcontainer.h"
#include "vstgui_lite/lib/icontroller.h"
#include <fstream>
#include <iterator>
#include <sstream>

namespace VSTGUI {

namespace {

struct SectionNames
{
	const char* section;
	const char* entry;
};

SectionNames namesOf (UIDescription::Section section)
{
	switch (section)
	{
		case UIDescription::Section::kBitmaps: return {"bitmaps", "bitmap"};
		case UIDescription::Section::kFonts: return {"fonts", "font"};
		case UIDescription::Section::kColors: return {"colors", "color"};
		case UIDescription::Section::kGradients: return {"gradients", "gradient"};
		case UIDescription::Section::kControlTags: return {"control-tags", "control-tag"};
		case UIDescription::Section::kCustom: return {"custom", "attributes"};
	}
	return {"", ""};
}

// Stores the address of the global font reference, not the font, so the global is read when a name
// is looked up and not when the table is set up.
struct StandardFont
{
	const char* name;
	const CFontRef* font;
};
const StandardFont kStandardFonts[] = {
    {"~ SystemFont", &kSystemFont},           {"~ NormalFontVeryBig", &kNormalFontVeryBig},
    {"~ NormalFontBig", &kNormalFontBig},     {"~ NormalFont", &kNormalFont},
    {"~ NormalFontSmall", &kNormalFontSmall}, {"~ NormalFontSmaller", &kNormalFontSmaller},
    {"~ NormalFontVerySmall", &kNormalFontVerySmall}, {"~ SymbolFont", &kSymbolFont},
};

const char* const kTemplate = "template";
const char* const kView = "view";

SharedPointer<UINode> emptyDocument ()
{
	// Gives root a document from the start, so the methods can use root without a null check.
	return makeOwned<UINode> (UIDescription::kRootElement, UIAttributes {{"version", "1"}});
}

// Everything the attributes say, as one text, to tell when a cached object is out of date.
std::string snapshot (const UINode& node)
{
	// The separators keep neighbouring texts apart: without them the pairs "ab", "c" and "a", "bc"
	// would look the same. Children are taken in too, so a change to a bitmap's data or a
	// gradient's stop is noticed.
	std::string text = node.getData () + '\0';
	for (const auto& [name, value] : node.getAttributes ())
		text += name + '\0' + value + '\0';
	for (const auto& child : node.getChildren ())
		text += '\1' + snapshot (*child);
	return text;
}

// The embedded PNG bytes of a bitmap node; false when it has none that decode as base64.
bool embeddedBytes (const UINode& node, std::string& bytes)
{
	// Data that does not decode, or decodes to nothing, is passed over and the next data child is
	// tried.
	for (const auto& child : node.getChildren ())
		if (child->getName () == "data" && Base64::decode (child->getData (), bytes) && !bytes.empty ())
			return true;
	return false;
}

bool readFile (const std::string& path, std::string& bytes)
{
	if (path.empty ())
		return false;
	std::ifstream in (path, std::ios::binary);
	if (!in)
		return false;
	// An empty file still counts as read, which is why toXML tests for empty bytes itself.
	bytes.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
	return !in.bad ();
}

void destroyController (IController* controller)
{
	// A controller that is also a CBaseObject is reference counted and may have other holders, so
	// it gives up one reference instead of being deleted.
	if (auto object = dynamic_cast<CBaseObject*> (controller))
		object->forget ();
	else
		delete controller;
}

} // namespace

// Shared by the whole recursion of one createView call: built is held against kMaxViewsPerBuild,
// templatesInProgress names the templates now open, and viewBuilt points to the caller's function,
// or is null when there is none to call.
struct UIDescription::BuildState
{
	size_t built {0};
	std::set<std::string> templatesInProgress;
	const ViewBuiltFunction* viewBuilt {nullptr};
};

UIDescription::UIDescription (const CResourceDescription& xmlFile, IViewFactory* factory)
: xmlFile (xmlFile), viewFactory (factory), root (emptyDocument ())
{
	if (!viewFactory)
	{
		// ownFactory holds only a factory made here; one passed in is merely pointed to, so the
		// caller must keep it alive.
		ownFactory = std::make_unique<UIViewFactory> ();
		viewFactory = ownFactory.get ();
	}
}

UIDescription::~UIDescription () noexcept = default;

//------------------------------------------------------------------------
bool UIDescription::parse ()
{
	std::string bytes;
	if (!readFile (xmlFile.resolvePath (), bytes))
		return false;
	return parseData (bytes.data (), bytes.size ());
}

bool UIDescription::parseData (const void* data, size_t size)
{
	auto document = UIXML::parse (static_cast<const char*> (data), size);
	// Checked before root is touched: a text that does not parse, or has another root element,
	// leaves the old document and its cached objects in use.
	if (!document || document->getName () != kRootElement)
		return false;
	root = std::move (document);
	clearCaches ();
	return true;
}

void UIDescription::clearCaches ()
{
	bitmaps.clear ();
	fonts.clear ();
	gradients.clear ();
}

std::string UIDescription::toXML (int32 flags) const
{
	if (!(flags & kWriteImagesIntoXMLFile))
		return UIXML::write (*root);
	UINode copy (*root);
	const auto names = namesOf (Section::kBitmaps);
	for (const auto& section : copy.getChildren ())
	{
		if (section->getName () != names.section)
			continue;
		for (const auto& bitmap : section->getChildren ())
		{
			if (bitmap->getName () != names.entry)
				continue;
			auto path = bitmap->getAttributes ().getAttributeValue ("path");
			std::string bytes;
			if (!path || !readFile (CResourceDescription (*path).resolvePath (), bytes) || bytes.empty ())
				continue; // what the node holds already stays
			// The old data must go first: embeddedBytes takes the first data child that decodes,
			// so a leftover would hide the new image.
			while (auto old = bitmap->findChild ("data"))
				bitmap->removeChild (old);
			bitmap->addChild ("data", {{"encoding", "base64"}})->setData (Base64::encode (bytes));
		}
	}
	return UIXML::write (copy);
}

bool UIDescription::save (UTF8StringPtr path, int32 flags)
{
	// kWriteWindowsResourceFile asks for a Windows resource script as well; Linux has no such
	// resources, so nothing is written for it.
	CFileStream stream;
	if (!stream.open (path, CFileStream::kWriteMode | CFileStream::kTruncateMode))
		return false;
	return stream << toXML (flags);
}

//------------------------------------------------------------------------
UINode* UIDescription::getTemplateNode (UTF8StringPtr name) const
{
	return name ? root->findChild (kTemplate, std::string (name)) : nullptr;
}

void UIDescription::collectTemplateViewNames (std::vector<std::string>& names) const
{
	for (const auto& child : root->getChildren ())
		if (child->getName () == kTemplate)
			if (auto name = child->getNameAttribute ())
				names.push_back (*name);
}

UINode* UIDescription::getSectionNode (Section section, bool create)
{
	const auto names = namesOf (section);
	// New entries go into the first section of this name, while forEachEntry reads entries from
	// later sections of the same name as well.
	if (auto node = root->findChild (names.section))
		return node;
	return create ? root->addChild (names.section) : nullptr;
}

// Calls f on the entries in document order, across repeated sections of the same name, until f
// returns true. The lookups return true at a hit, so the first of several equal entries wins;
// collectNames returns false throughout and sees them all.
template <class F>
void UIDescription::forEachEntry (Section section, F&& f) const
{
	const auto names = namesOf (section);
	for (const auto& sectionNode : root->getChildren ())
	{
		if (sectionNode->getName () != names.section)
			continue;
		for (const auto& entry : sectionNode->getChildren ())
			if (entry->getName () == names.entry && f (*entry))
				return;
	}
}

UINode* UIDescription::getResourceNode (Section section, UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	UINode* result = nullptr;
	forEachEntry (section, [&] (UINode& entry) {
		auto entryName = entry.getNameAttribute ();
		if (entryName && *entryName == name)
			result = &entry;
		return result != nullptr;
	});
	return result;
}

void UIDescription::collectNames (Section section, std::vector<std::string>& names) const
{
	forEachEntry (section, [&] (UINode& entry) {
		if (auto name = entry.getNameAttribute ())
			names.push_back (*name);
		return false;
	});
}

UINode* UIDescription::changeColor (UTF8StringPtr name, const CColor& color)
{
	// An existing entry is changed in place; a missing one is added, along with its section if
	// need be. A null name does neither and gives null. changeBitmap and changeControlTag follow
	// the same steps.
	auto node = getResourceNode (Section::kColors, name);
	if (!node && name)
		node = getSectionNode (Section::kColors, true)->addChild ("color", {{"name", name}});
	if (node)
		node->getAttributes ().setAttribute ("rgba", color.toString ());
	return node;
}

UINode* UIDescription::changeBitmap (UTF8StringPtr name, UTF8StringPtr path)
{
	auto node = getResourceNode (Section::kBitmaps, name);
	if (!node && name)
		node = getSectionNode (Section::kBitmaps, true)->addChild ("bitmap", {{"name", name}});
	if (node)
	{
		node->getAttributes ().setAttribute ("path", path ? path : "");
		// getBitmap prefers embedded data to the path, so data left here would keep the old image
		// in use.
		while (auto data = node->findChild ("data"))
			node->removeChild (data);
	}
	return node;
}

UINode* UIDescription::changeControlTag (UTF8StringPtr name, int32 tag)
{
	auto node = getResourceNode (Section::kControlTags, name);
	if (!node && name)
		node = getSectionNode (Section::kControlTags, true)->addChild ("control-tag", {{"name", name}});
	if (node)
		node->getAttributes ().setIntegerAttribute ("tag", tag);
	return node;
}

const UIAttributes* UIDescription::getViewAttributes (UTF8StringPtr name) const
{
	auto node = getTemplateNode (name);
	return node ? &node->getAttributes () : nullptr;
}

UIAttributes* UIDescription::getCustomAttributes (UTF8StringPtr name, bool create)
{
	if (auto node = getResourceNode (Section::kCustom, name))
		return &node->getAttributes ();
	if (!create || !name)
		return nullptr;
	return &getSectionNode (Section::kCustom, true)->addChild ("attributes", {{"name", name}})->getAttributes ();
}

const UIAttributes* UIDescription::getCustomAttributes (UTF8StringPtr name) const
{
	auto node = getResourceNode (Section::kCustom, name);
	return node ? &node->getAttributes () : nullptr;
}

//------------------------------------------------------------------------
CBitmap* UIDescription::getBitmap (UTF8StringPtr name) const
{
	auto node = getResourceNode (Section::kBitmaps, name);
	if (!node)
		return nullptr;
	// The editing methods do not touch the cache. A changed node gives a different snapshot, and
	// the object is made anew at the next request.
	const std::string source = snapshot (*node);
	auto& cached = bitmaps[name];
	if (cached.object && cached.source == source)
		return cached.object;
	auto path = node->getAttributes ().getAttributeValue ("path");
	const CResourceDescription description (path ? *path : std::string ());
	std::string bytes;
	// Embedded data wins over the path, but the path goes along as the description in both cases.
	// A name that is defined gets an object even when the node has neither.
	if (embeddedBytes (*node, bytes))
		cached.object = makeOwned<CBitmap> (bytes.data (), bytes.size (), description);
	else
		cached.object = makeOwned<CBitmap> (description);
	cached.source = source;
	return cached.object;
}

CFontRef UIDescription::getFont (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	// The document is asked first, so an entry named like a standard font takes its place.
	if (auto node = getResourceNode (Section::kFonts, name))
	{
		const std::string source = snapshot (*node);
		auto& cached = fonts[name];
		if (!cached.object || cached.source != source)
		{
			const auto& a = node->getAttributes ();
			auto family = a.getAttributeValue ("font-name");
			// Stands when the node has no size attribute.
			double size = 12.;
			a.getDoubleAttribute ("size", size);
			int32 style = kNormalFace;
			const std::pair<const char*, int32> faces[] = {
			    {"bold", kBoldFace}, {"italic", kItalicFace}, {"underline", kUnderlineFace},
			    {"strike-through", kStrikethroughFace}};
			for (const auto& [attribute, face] : faces)
			{
				bool on = false;
				// The faces add up as bits: bold and italic both "true" set both flags, while a
				// missing attribute or one that is not a boolean sets none.
				if (a.getBooleanAttribute (attribute, on) && on)
					style |= face;
			}
			cached.object = makeOwned<CFontDesc> (family ? *family : std::string (kDefaultFontFamily), size, style);
			cached.source = source;
		}
		return cached.object;
	}
	for (const auto& standard : kStandardFonts)
		if (std::string (standard.name) == name)
			return *standard.font;
	return nullptr;
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	auto node = getResourceNode (Section::kColors, name);
	if (!node)
		return false;
	auto rgba = node->getAttributes ().getAttributeValue ("rgba");
	return rgba && CColor::fromString (*rgba, color);
}

CGradient* UIDescription::getGradient (UTF8StringPtr name) const
{
	auto node = getResourceNode (Section::kGradients, name);
	if (!node)
		return nullptr;
	const std::string source = snapshot (*node);
	auto& cached = gradients[name];
	if (cached.object && cached.source == source)
		return cached.object;
	CGradient::ColorStopMap stops;
	for (const auto& stop : node->getChildren ())
	{
		if (stop->getName () != "color-stop")
			continue;
		auto rgba = stop->getAttributes ().getAttributeValue ("rgba");
		double start = 0.;
		CColor color;
		// rgba may be the name of a colour in the document or a colour text; the name is tried
		// first. A stop without a start, or without a colour that can be read, is left out.
		if (rgba && stop->getAttributes ().getDoubleAttribute ("start", start) &&
		    (getColor (rgba->c_str (), color) || CColor::fromString (*rgba, color)))
			stops.emplace (start, color);
	}
	cached.object = makeOwned<CGradient> (stops);
	cached.source = source;
	return cached.object;
}

int32 UIDescription::getTagForName (UTF8StringPtr name) const
{
	int32 tag = -1;
	if (auto node = getResourceNode (Section::kControlTags, name))
		if (!node->getAttributes ().getIntegerAttribute ("tag", tag))
			tag = -1;
	// The controller has the last word, even for a name the document does not define: it is then
	// offered -1 and may answer with a tag of its own.
	if (auto controller = current ())
		tag = controller->getTagForName (name, tag);
	return tag;
}

IControlListener* UIDescription::getControlListener (UTF8StringPtr name) const
{
	auto controller = current ();
	return controller ? controller->getControlListener (name) : nullptr;
}

IController* UIDescription::getController () const { return current (); }

IController* UIDescription::current () const
{
	// Outside a build the stack is empty and baseController answers. The top of the stack can be
	// null as well, when createView got no controller and there is no base one, so callers test
	// the result.
	return controllerStack.empty () ? baseController : controllerStack.back ();
}

UTF8StringPtr UIDescription::lookupBitmapName (const CBitmap* bitmap) const
{
	if (!bitmap)
		return nullptr;
	UTF8StringPtr result = nullptr;
	const auto& resource = bitmap->getResourceDescription ();
	forEachEntry (Section::kBitmaps, [&] (UINode& entry) {
		auto name = entry.getNameAttribute ();
		if (!name)
			return false;
		auto cached = bitmaps.find (*name);
		auto path = entry.getAttributes ().getAttributeValue ("path");
		// The object from the cache matches by identity. Otherwise the path texts are compared,
		// and then the resolved paths, so that two spellings of one file still match; a resource
		// not given by a string can match only by identity.
		if ((cached != bitmaps.end () && cached->second.object == bitmap) ||
		    (path && resource.getType () == CResourceDescription::kStringType &&
		     (resource.getName () == *path ||
		      resource.resolvePath () == CResourceDescription (*path).resolvePath ())))
			result = name->c_str ();
		return result != nullptr;
	});
	return result;
}

UTF8StringPtr UIDescription::lookupFontName (const CFontRef font) const
{
	if (!font)
		return nullptr;
	// Runs in three steps, from exact to loose: the very object of a standard font, then the
	// document's fonts by identity or equal values, then standard fonts by equal values. A font
	// equal to both a document entry and a standard font therefore gets the document's name,
	// unless it is the standard object itself.
	for (const auto& standard : kStandardFonts)
		if (*standard.font == font)
			return standard.name;
	UTF8StringPtr result = nullptr;
	forEachEntry (Section::kFonts, [&] (UINode& entry) {
		auto name = entry.getNameAttribute ();
		if (!name)
			return false;
		auto described = getFont (name->c_str ());
		if (described && (described == font || *described == *font))
			result = name->c_str ();
		return result != nullptr;
	});
	if (!result)
		for (const auto& standard : kStandardFonts)
			if (**standard.font == *font)
				return standard.name;
	return result;
}

UTF8StringPtr UIDescription::lookupColorName (const CColor& color) const
{
	UTF8StringPtr result = nullptr;
	forEachEntry (Section::kColors, [&] (UINode& entry) {
		auto name = entry.getNameAttribute ();
		CColor described;
		if (name && getColor (name->c_str (), described) && described == color)
			result = name->c_str ();
		return result != nullptr;
	});
	return result;
}

UTF8StringPtr UIDescription::lookupGradientName (const CGradient* gradient) const
{
	if (!gradient)
		return nullptr;
	UTF8StringPtr result = nullptr;
	forEachEntry (Section::kGradients, [&] (UINode& entry) {
		auto name = entry.getNameAttribute ();
		if (!name)
			return false;
		auto described = getGradient (name->c_str ());
		// Equal colour stops are enough, so a gradient that was not made by this description can
		// be named too. Asking getGradient by name may create the entry's object and cache it on
		// the way.
		if (described && (described == gradient || described->getColorStops () == gradient->getColorStops ()))
			result = name->c_str ();
		return result != nullptr;
	});
	return result;
}

UTF8StringPtr UIDescription::lookupControlTagName (int32 tag) const
{
	UTF8StringPtr result = nullptr;
	forEachEntry (Section::kControlTags, [&] (UINode& entry) {
		auto name = entry.getNameAttribute ();
		int32 value = 0;
		// The number compared is the one in the document; the controller is not asked here, unlike
		// in getTagForName.
		if (name && entry.getAttributes ().getIntegerAttribute ("tag", value) && value == tag)
			result = name->c_str ();
		return result != nullptr;
	});
	return result;
}

//------------------------------------------------------------------------
CView* UIDescription::createView (UTF8StringPtr name, IController* controller)
{
	return createView (name, controller, nullptr);
}

CView* UIDescription::createView (UTF8StringPtr name, IController* controller,
                                  const ViewBuiltFunction& viewBuilt)
{
	auto node = getTemplateNode (name);
	if (!node)
		return nullptr;
	// Keeps the template alive should a controller edit the tree while it is built.
	SharedPointer<UINode> keep (node);
	// A controller may call createView again while a build is running. The inner call then works
	// under its own controller, or baseController when given none, and the pop below brings the
	// outer one back.
	controllerStack.push_back (controller ? controller : baseController);
	BuildState state;
	// The outermost template counts as open too, so a view inside it that refers back to it is not
	// built.
	state.templatesInProgress.insert (name);
	if (viewBuilt)
		state.viewBuilt = &viewBuilt;
	CView* view = buildView (*node, true, state, 0);
	controllerStack.pop_back ();
	return view;
}

CView* UIDescription::buildTemplateReference (const std::string& name, BuildState& state, size_t depth)
{
	auto node = getTemplateNode (name.c_str ());
	// Stops endless recursion: if A holds a reference to B and B one to A, the set is {A, B} when
	// A comes up again, insert fails and that view is left out. The name is erased after the
	// build, so the same template may still be used twice side by side.
	if (!node || !state.templatesInProgress.insert (name).second)
		return nullptr;
	SharedPointer<UINode> keep (node);
	CView* view = buildView (*node, true, state, depth + 1);
	state.templatesInProgress.erase (name);
	return view;
}

CView* UIDescription::buildView (const UINode& node, bool isTemplate, BuildState& state, size_t depth)
{
	// Reaching a limit does not abort the build: this view and what lies below it are left out,
	// and the parent carries on with its next child.
	if (depth >= UIXML::kMaxDepth || state.built >= kMaxViewsPerBuild)
		return nullptr;
	const UIAttributes* attributes = &node.getAttributes ();
	// A template without a class is a container.
	UIAttributes withClass;
	if (isTemplate && !attributes->hasAttribute ("class"))
	{
		// The class is added to a copy, so building never writes into the document. withClass is
		// declared outside this block because attributes points to it for the rest of the method.
		withClass = *attributes;
		withClass.setAttribute ("class", "CViewContainer");
		attributes = &withClass;
	}

	IController* subController = nullptr;
	if (auto subName = attributes->getAttributeValue ("sub-controller"))
	{
		// The controller in force outside makes the sub-controller, which is pushed before the
		// view is made. It therefore answers for this view as well as for the children.
		if (auto controller = current ())
			subController = controller->createSubController (subName->c_str (), this);
		if (subController)
			controllerStack.push_back (subController);
	}

	CView* view = nullptr;
	// Only a view node can be a reference; a "template" attribute on a template node itself is not
	// followed.
	auto templateName = isTemplate ? nullptr : attributes->getAttributeValue ("template");
	if (templateName)
	{
		view = buildTemplateReference (*templateName, state, depth);
		// Applied after the template's own attributes, so a value given at the reference overrides
		// the one in the template.
		if (view)
			viewFactory->applyAttributeValues (view, *attributes, this);
	}
	else
	{
		// The controller may supply the view itself. Such a view still needs the node's attributes
		// applied, while the factory's createView applies them on its own.
		if (auto controller = current ())
			view = controller->createView (*attributes, this);
		if (view)
			viewFactory->applyAttributeValues (view, *attributes, this);
		else
			view = viewFactory->createView (*attributes, this);
	}

	if (view)
	{
		// Counted before the children are built. A template reference adds two for one view, once
		// for the template's node and once for the node that refers to it.
		++state.built;
		// The children of a reference node are ignored, since the view already has those of its
		// template.
		if (auto container = view->asViewContainer (); container && !templateName)
		{
			for (const auto& child : node.getChildren ())
			{
				if (child->getName () != kView)
					continue;
				// A container that refuses the child does not take over its reference, so it is
				// released here.
				if (auto childView = buildView (*child, false, state, depth + 1))
					if (!container->addView (childView))
						childView->forget ();
			}
		}
		// Runs once the children are in place and while a sub-controller is still in force, so
		// that one checks its own view. The result replaces view and may be null, which skips the
		// callback below.
		if (auto controller = current ())
			view = controller->verifyView (view, *attributes, this);
		// For a template reference the function is called at both levels, first with the
		// template's node and then with the referring node.
		if (view && state.viewBuilt)
			(*state.viewBuilt) (view, node);
	}

	if (subController)
	{
		// Popped whether or not a view came out, to match the push above. With a view, the
		// sub-controller is attached to it as an attribute; without one nothing would hold it, so
		// it is destroyed.
		controllerStack.pop_back ();
		if (view)
			view->setAttribute (kCViewControllerAttribute, subController);
		else
			destroyController (subController);
	}
	return view;
}

} // VSTGUI

/*
 * Walks the view elements under a template node, describes single nodes and writes their
 * positions. viewChildren decides which nodes count as shown; the walk, the parent search and the
 * containment tests all build on it and so skip the same parts of the tree. The node pointers
 * handed out are borrowed from the tree and are valid only while it keeps those nodes.
 */
#include "uieditnodes.h"

namespace VSTGUI {
namespace UIEditNodes {

bool isViewNode (const UINode& node) { return node.getName () == kViewElement; }

std::vector<UINode*> viewChildren (const UINode& node)
{
	std::vector<UINode*> result;
	if (isViewNode (node) && node.getAttributes ().hasAttribute ("template"))
		return result;
	for (const auto& child : node.getChildren ())
		if (isViewNode (*child))
			result.push_back (child.get ());
	return result;
}

namespace {

void walk (UINode& node, int depth, const std::function<void (UINode&, int)>& f)
{
	f (node, depth);
	// The children are collected after `f` has run on their parent, into a list of plain pointers.
	// `f` may therefore change the children of its own node, but must not remove siblings still to
	// be visited.
	for (auto child : viewChildren (node))
		walk (*child, depth + 1, f);
}

} // namespace

void forEachViewNode (UINode& root, const std::function<void (UINode& node, int depth)>& f)
{
	walk (root, 0, f);
}

// Depth-first search that compares children only, so asking for `root` itself gives null;
// contains() tests for that case separately.
UINode* findParent (UINode& root, const UINode* node)
{
	for (auto child : viewChildren (root))
	{
		if (child == node)
			return &root;
		if (auto parent = findParent (*child, node))
			return parent;
	}
	return nullptr;
}

bool contains (UINode& root, const UINode* node)
{
	return node && (&root == node || findParent (root, node) != nullptr);
}

bool isAncestor (UINode& ancestor, const UINode* node)
{
	return node && &ancestor != node && findParent (ancestor, node) != nullptr;
}

// A "class" attribute that is present but empty is returned as it is; the container is used only
// when a template has no such attribute.
std::string className (const UINode& node)
{
	if (auto value = node.getAttributes ().getAttributeValue ("class"))
		return *value;
	return node.getName () == kTemplateElement ? "CViewContainer" : "";
}

std::string detailText (const UINode& node)
{
	const auto& a = node.getAttributes ();
	if (node.getName () == kTemplateElement)
		if (auto name = a.getAttributeValue ("name"))
			return *name;
	// The first non-empty value in this order wins: a view with template "Knob" and title "Gain"
	// is listed as "Knob". A template without a name gets here too.
	for (const char* key : {"custom-view-name", "template", "title", "control-tag"})
		if (auto value = a.getAttributeValue (key); value && !value->empty ())
			return *value;
	return {};
}

bool isAttributeName (const std::string& name)
{
	// Works on bytes: those from 0x80 up belong to multi-byte UTF-8 characters and are accepted
	// undecoded. The parameter is unsigned because a signed char would never reach 0x80. "x-2"
	// passes, "2x" does not.
	const auto isStart = [] (unsigned char c) {
		return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
	};
	if (name.empty () || !isStart (static_cast<unsigned char> (name[0])))
		return false;
	for (unsigned char c : name)
		if (!isStart (c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
			return false;
	return true;
}

CPoint origin (const UINode& node)
{
	CPoint p;
	node.getAttributes ().getPointAttribute ("origin", p);
	return p;
}

CPoint size (const UINode& node)
{
	CPoint p;
	node.getAttributes ().getPointAttribute ("size", p);
	return p;
}

void setPoint (UIAttributes& attributes, const char* name, const CPoint& point)
{
	// An unchanged value keeps its text as it was written.
	CPoint current;
	// A missing attribute fails the read and is written even when `point` is (0, 0), which would
	// otherwise equal the untouched `current`.
	if (!attributes.getPointAttribute (name, current) || current != point)
		attributes.setPointAttribute (name, point);
}

void setRect (UIAttributes& attributes, const CRect& rect)
{
	setPoint (attributes, "origin", rect.getTopLeft ());
	setPoint (attributes, "size", rect.getSize ());
}

} // UIEditNodes
} // VSTGUI

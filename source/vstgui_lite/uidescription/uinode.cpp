/*
 * Edits and searches a tree of elements in which a parent owns its children by reference and a
 * child has no pointer back. Adding and removing pass one reference in or out, and moving is a
 * removal followed by an insertion. Copying and comparing walk whole subtrees, while lookups see
 * direct children only.
 */
#include "uinode.h"
#include <algorithm>

namespace VSTGUI {

UINode::UINode (std::string elementName, UIAttributes attributes)
: name (std::move (elementName)), attributes (std::move (attributes))
{
}

UINode::UINode (const UINode& other)
: CBaseObject (other), name (other.name), attributes (other.attributes), data (other.data)
{
	// Children are cloned, not shared, so editing the copy leaves the source tree as it was.
	children.reserve (other.children.size ());
	for (const auto& child : other.children)
		children.push_back (makeOwned<UINode> (*child));
}

UINode* UINode::getChild (size_t index) const
{
	return index < children.size () ? children[index].get () : nullptr;
}

UINode* UINode::addChild (UINode* node, size_t index)
{
	// Wrapped before the checks, so that a refused node has its reference released on return
	// instead of leaking.
	auto owned = VSTGUI::owned (node);
	if (!node || node == this)
		return nullptr;
	if (index > children.size ())
		index = children.size ();
	children.insert (children.begin () + static_cast<std::ptrdiff_t> (index), std::move (owned));
	return node;
}

UINode* UINode::addChild (const std::string& elementName, UIAttributes childAttributes)
{
	return addChild (new UINode (elementName, std::move (childAttributes)));
}

SharedPointer<UINode> UINode::removeChild (UINode* node)
{
	const size_t index = indexOf (node);
	if (index == kAppend)
		return {};
	auto result = std::move (children[index]);
	children.erase (children.begin () + static_cast<std::ptrdiff_t> (index));
	return result;
}

bool UINode::moveChild (UINode* node, size_t newIndex)
{
	// newIndex counts positions after the removal: with A, B, C, moving A to 1 leaves B, C and
	// gives B, A, C.
	auto child = removeChild (node);
	if (!child)
		return false;
	addChild (child.take (), newIndex);
	return true;
}

size_t UINode::indexOf (const UINode* node) const
{
	for (size_t i = 0; i < children.size (); ++i)
		if (children[i].get () == node)
			return i;
	return kAppend;
}

UINode* UINode::findChild (const std::string& elementName, const std::string* nameAttribute) const
{
	for (const auto& child : children)
	{
		if (child->name != elementName)
			continue;
		if (!nameAttribute)
			return child.get ();
		auto value = child->getNameAttribute ();
		if (value && *value == *nameAttribute)
			return child.get ();
	}
	return nullptr;
}

bool UINode::isEqual (const UINode& other) const
{
	// Comparing the sizes first lets the loop below index both lists; child order counts.
	if (name != other.name || attributes != other.attributes || data != other.data ||
	    children.size () != other.children.size ())
		return false;
	for (size_t i = 0; i < children.size (); ++i)
		if (!children[i]->isEqual (*other.children[i]))
			return false;
	return true;
}

} // VSTGUI

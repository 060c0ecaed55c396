// UINode: one element of a UI description: its element name, its attributes, its text content
// and its child elements in document order. The whole description is a tree of nodes, and the
// tree is what is saved: elements and attributes that nothing here interprets stay in it.
//
// Editing: attributes are edited through getAttributes; children are added, moved and removed
// with the operations below. Resource and template lookups of a UIDescription always read the
// current tree, so an edit takes effect at the next lookup or build.
//
// Reference counted: a parent holds one reference on each child.
//
// Thread contract: UI thread only.
#pragma once

#include "uiattributes.h"
#include "vstgui_lite/lib/sharedpointer.h"
#include "vstgui_lite/lib/vstguibase.h"
#include <string>
#include <vector>

namespace VSTGUI {

class UINode : public CBaseObject
{
public:
	using ChildList = std::vector<SharedPointer<UINode>>;
	static constexpr size_t kAppend = static_cast<size_t> (-1);

	explicit UINode (std::string elementName, UIAttributes attributes = {});
	// A deep copy: attributes, text and copies of all children.
	UINode (const UINode& other);
	UINode& operator= (const UINode&) = delete;

	const std::string& getName () const noexcept { return name; }
	UIAttributes& getAttributes () noexcept { return attributes; }
	const UIAttributes& getAttributes () const noexcept { return attributes; }
	// The text of the element (character data, e.g. embedded bitmap data); empty for most.
	const std::string& getData () const noexcept { return data; }
	void setData (std::string text) { data = std::move (text); }
	void appendData (const char* text, size_t length) { data.append (text, length); }

	const ChildList& getChildren () const noexcept { return children; }
	size_t getNbChildren () const noexcept { return children.size (); }
	// Null beyond the end.
	UINode* getChild (size_t index) const;
	// Takes over the caller's reference. Inserted at `index`, appended when it is beyond the
	// end. Answers the node; null (and the reference released) for null or for a node that
	// is this one.
	UINode* addChild (UINode* node, size_t index = kAppend);
	// A new child element with the given name and attributes, appended.
	UINode* addChild (const std::string& elementName, UIAttributes childAttributes = {});
	// Removes a direct child; the caller gets the node's reference (empty when it is no child).
	SharedPointer<UINode> removeChild (UINode* node);
	bool moveChild (UINode* node, size_t newIndex);
	// The index of a direct child, kAppend when it is none.
	size_t indexOf (const UINode* node) const;
	// The first direct child with this element name (and, when given, attribute "name").
	UINode* findChild (const std::string& elementName, const std::string* nameAttribute = nullptr) const;
	UINode* findChild (const std::string& elementName, const std::string& nameAttribute) const
	{
		return findChild (elementName, &nameAttribute);
	}
	// Its attribute "name", or null.
	const std::string* getNameAttribute () const { return attributes.getAttributeValue ("name"); }

	// Same element names, attributes, texts and children, recursively.
	bool isEqual (const UINode& other) const;

	CBaseObject* newCopy () const override { return new UINode (*this); }

private:
	std::string name;
	UIAttributes attributes;
	std::string data;
	ChildList children;
};

} // VSTGUI

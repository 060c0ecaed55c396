// Helpers on the view nodes of a template, the part of a UI description the designer edits: a
// template node and, nested in it, its "view" elements. Other elements (and the subtree of a
// node that names another template) are kept as they are and never shown as views.
//
// Thread contract: UI thread only.
#pragma once

#include "vstgui_lite/uidescription/uinode.h"
#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {
namespace UIEditNodes {

constexpr const char* kViewElement = "view";
constexpr const char* kTemplateElement = "template";

// A "view" element.
bool isViewNode (const UINode& node);
// The view children of `node` that the designer shows: none for a node that builds another
// template in its place.
std::vector<UINode*> viewChildren (const UINode& node);
// Calls `f (node, depth)` for `root` (depth 0) and every shown view node under it, parents first.
void forEachViewNode (UINode& root, const std::function<void (UINode& node, int depth)>& f);
// The node that holds `node` as a shown view child, searched from `root`; null for none.
UINode* findParent (UINode& root, const UINode* node);
// True when `node` is `root` or lies under it (as a shown view node).
bool contains (UINode& root, const UINode* node);
// True when `ancestor` holds `node` somewhere below it.
bool isAncestor (UINode& ancestor, const UINode* node);

// The class a node is built from: its "class", or a container for a template without one.
std::string className (const UINode& node);
// A short text naming the node in lists: the custom view name, the title or the control tag.
std::string detailText (const UINode& node);

// True for a name an attribute can have in the saved file (an XML name: a letter, "_" or ":"
// first, then also digits, "-" and "."); a saved file with any other would not read again.
bool isAttributeName (const std::string& name);

// "origin" and "size" of a node; (0, 0) for a missing or unreadable one.
CPoint origin (const UINode& node);
CPoint size (const UINode& node);
// Writes a point attribute unless it holds that point already (its text then stays as it is).
void setPoint (UIAttributes& attributes, const char* name, const CPoint& point);
// Writes "origin" and "size" the same way.
void setRect (UIAttributes& attributes, const CRect& rect);

} // UIEditNodes
} // VSTGUI

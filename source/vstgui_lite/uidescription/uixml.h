// Reading and writing a node tree as XML (UTF-8 out; any encoding expat reads in).
//
// Thread contract: any thread, on trees no other thread touches.
#pragma once

#include "uinode.h"
#include <string>

namespace VSTGUI {
namespace UIXML {

// Deeper documents are refused: every consumer of the tree walks it recursively.
constexpr size_t kMaxDepth = 128;

// The root element of a well-formed document, or null for a document that is not well-formed,
// is nested deeper than kMaxDepth or declares entities (no description needs them, and they
// let a small file expand without bound). Text made only of blanks is dropped; the text of an
// element that also has child elements loses its leading and trailing blanks.
SharedPointer<UINode> parse (const char* data, size_t size);

// The document: an XML declaration, then the tree indented with tabs, one element a line.
std::string write (const UINode& root);

} // UIXML
} // VSTGUI

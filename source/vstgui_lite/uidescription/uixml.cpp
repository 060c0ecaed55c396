/*
 * Converts between XML text and a node tree. Reading lets expat drive callbacks that grow the tree
 * along a stack of open elements, and any failure discards the whole result. Writing walks the
 * tree recursively and escapes text so that a later read gets the same characters back, apart from
 * control characters XML cannot hold and the blanks that reading drops.
 */
#include "uixml.h"
#include <algorithm>
#include <expat.h>

namespace VSTGUI {
namespace UIXML {

namespace {

bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool allBlank (const std::string& text)
{
	for (char c : text)
		if (!isBlank (c))
			return false;
	return true;
}

std::string trimmed (const std::string& text)
{
	size_t start = 0;
	size_t end = text.size ();
	while (start < end && isBlank (text[start]))
		++start;
	while (end > start && isBlank (text[end - 1]))
		--end;
	return text.substr (start, end - start);
}

// State shared by the expat callbacks. Only root owns nodes; the stack holds plain pointers to the
// open elements, which stay valid because each one is already attached to the tree.
struct Reader
{
	XML_Parser parser {nullptr};
	SharedPointer<UINode> root;
	std::vector<UINode*> stack;
	bool failed {false};

	// XML_FALSE makes the stop final, so XML_Parse reports an error. Expat may still deliver a few
	// callbacks afterwards, such as the end of an empty element, so the stack can be out of step
	// by then; parse drops the tree anyway.
	void fail ()
	{
		failed = true;
		XML_StopParser (parser, XML_FALSE);
	}

	static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** atts)
	{
		auto self = static_cast<Reader*> (userData);
		// The stack holds the open ancestors, so 128 nested elements pass and the 129th is
		// refused.
		if (self->stack.size () >= kMaxDepth)
			return self->fail ();
		UIAttributes attributes;
		for (size_t i = 0; atts[i] && atts[i + 1]; i += 2)
			attributes.setAttribute (atts[i], atts[i + 1]);
		auto node = makeOwned<UINode> (name, std::move (attributes));
		// Taken before node is moved from, since the stack needs the pointer afterwards.
		UINode* raw = node.get ();
		if (self->stack.empty ())
			self->root = std::move (node);
		else
			self->stack.back ()->addChild (node.take ());
		self->stack.push_back (raw);
	}

	static void XMLCALL endElement (void* userData, const XML_Char*)
	{
		auto self = static_cast<Reader*> (userData);
		if (self->stack.empty ())
			return;
		UINode* node = self->stack.back ();
		self->stack.pop_back ();
		// Judged only at the end tag because expat may deliver one text in several pieces.
		// Trimming undoes the writer's indentation: text "hi" before a child is saved as "hi",
		// newline, tab, child, newline, and without the trim it would grow with each load and
		// save. A leaf's text keeps its outer blanks.
		if (allBlank (node->getData ()))
			node->setData ({});
		else if (node->getNbChildren () > 0)
			node->setData (trimmed (node->getData ()));
	}

	static void XMLCALL characters (void* userData, const XML_Char* text, int length)
	{
		auto self = static_cast<Reader*> (userData);
		if (!self->stack.empty () && length > 0)
			self->stack.back ()->appendData (text, static_cast<size_t> (length));
	}

	static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
	                                       const XML_Char*, const XML_Char*, const XML_Char*,
	                                       const XML_Char*)
	{
		static_cast<Reader*> (userData)->fail ();
	}
};

void escapeInto (std::string& out, const std::string& text, bool attribute)
{
	// Unsigned matters: UTF-8 bytes from 0x80 up would be negative as signed char and be dropped
	// by the 0x20 test below.
	for (unsigned char c : text)
	{
		switch (c)
		{
			case '&': out += "&amp;"; break;
			case '<': out += "&lt;"; break;
			case '>': out += "&gt;"; break;
			case '"':
				out += attribute ? "&quot;" : "\"";
				break;
			// Written as a reference even in text, because an XML reader turns a literal carriage
			// return into a newline. In attributes it also turns literal newlines and tabs into
			// spaces, hence their references below.
			case '\r': out += "&#13;"; break;
			case '\n':
				out += attribute ? "&#10;" : "\n";
				break;
			case '\t':
				out += attribute ? "&#9;" : "\t";
				break;
			default:
				// Other control characters cannot stand in XML 1.0 at all.
				if (c >= 0x20)
					out += static_cast<char> (c);
				break;
		}
	}
}

void writeNode (std::string& out, const UINode& node, size_t depth)
{
	out.append (depth, '\t');
	out += '<';
	out += node.getName ();
	for (const auto& [name, value] : node.getAttributes ())
	{
		out += ' ';
		out += name;
		out += "=\"";
		escapeInto (out, value, true);
		out += '"';
	}
	if (node.getNbChildren () == 0 && node.getData ().empty ())
	{
		out += "/>\n";
		return;
	}
	// Text goes before all children, wherever it stood between them when read.
	out += '>';
	escapeInto (out, node.getData (), false);
	if (node.getNbChildren () > 0)
	{
		out += '\n';
		for (const auto& child : node.getChildren ())
			writeNode (out, *child, depth + 1);
		out.append (depth, '\t');
	}
	out += "</";
	out += node.getName ();
	out += ">\n";
}

} // namespace

SharedPointer<UINode> parse (const char* data, size_t size)
{
	if (!data && size > 0)
		return {};
	Reader reader;
	reader.parser = XML_ParserCreate (nullptr);
	if (!reader.parser)
		return {};
	XML_SetUserData (reader.parser, &reader);
	XML_SetElementHandler (reader.parser, Reader::startElement, Reader::endElement);
	XML_SetCharacterDataHandler (reader.parser, Reader::characters);
	XML_SetEntityDeclHandler (reader.parser, Reader::entityDeclaration);

	bool ok = true;
	// Fed in pieces: expat takes an int length.
	constexpr size_t kChunk = 1u << 20;
	size_t offset = 0;
	// The body runs once even for size 0, so expat gets its final call and reports the missing
	// root element. For 2.5 MiB the chunks are 1, 1 and 0.5 MiB, and only the third is marked
	// last.
	do
	{
		const size_t chunk = std::min (kChunk, size - offset);
		const bool last = offset + chunk == size;
		if (XML_Parse (reader.parser, data ? data + offset : "", static_cast<int> (chunk),
		               last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
			ok = false;
		offset += chunk;
	} while (ok && offset < size);
	XML_ParserFree (reader.parser);
	if (!ok || reader.failed || !reader.stack.empty ())
		return {};
	return reader.root;
}

std::string write (const UINode& root)
{
	std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
	writeNode (out, root, 0);
	return out;
}

} // UIXML
} // VSTGUI

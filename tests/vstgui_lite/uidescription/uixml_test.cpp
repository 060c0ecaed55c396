/*
 * Tests reading and writing of XML text and the node tree between the two. Trees are built by hand
 * or parsed from short strings, and results are compared as nodes and as text. The cases cover
 * characters that need escaping, handling of white space, declared encodings, input that must be
 * refused and the ownership of child nodes while a tree is edited.
 */
#include "vstgui_lite/uidescription/uixml.h"
#include <gtest/gtest.h>
#include <string>

using namespace VSTGUI;

namespace {

SharedPointer<UINode> parse (const std::string& text) { return UIXML::parse (text.data (), text.size ()); }

// Builds depth elements inside each other: 2 gives <n><n></n></n>, and 0 gives an empty string.
std::string nested (size_t depth)
{
	std::string text;
	for (size_t i = 0; i < depth; ++i)
		text += "<n>";
	for (size_t i = 0; i < depth; ++i)
		text += "</n>";
	return text;
}

TEST (UIXML, WritingAndReadingGivesTheSameTree)
{
	auto root = makeOwned<UINode> ("doc", UIAttributes {{"version", "1"}, {"b", "a"}});
	// An XML reader turns a plain tab or line break inside an attribute into a space, so these
	// survive only if they are written as character references.
	auto child = root->addChild ("child", {{"text", "quote \" amp & lt < gt > tab\t nl\n cr\r"}});
	child->addChild ("leaf", {{"unicode", "\xc3\xa4\xe2\x82\xac"}});
	root->addChild ("data")->setData ("  some <text> & more\nlines\r\n  ");
	root->addChild ("empty", {{"e", ""}});

	const std::string text = UIXML::write (*root);
	auto back = parse (text);
	ASSERT_TRUE (back);
	EXPECT_TRUE (back->isEqual (*root)) << text;
	EXPECT_EQ (UIXML::write (*back), text);
	// Searching backwards from position 0 can match only at the start, so this tests for a prefix.
	EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
}

TEST (UIXML, BlankTextIsDroppedAndTextBesideChildrenIsTrimmed)
{
	auto root = parse ("<a>\n\t<b/>\n\t<c> x </c>  mixed \n<d/>\n</a>");
	ASSERT_TRUE (root);
	EXPECT_EQ (root->getNbChildren (), 3u);
	EXPECT_EQ (root->getChild (1)->getData (), " x ");
	EXPECT_EQ (root->getData (), "mixed");
	EXPECT_EQ (root->getChild (0)->getData (), "");
}

TEST (UIXML, ReadsOtherEncodingsTheDocumentDeclares)
{
	// The byte e4 is U+00E4 in ISO-8859-1. Attribute values are held as UTF-8, where it takes the
	// two bytes c3 a4.
	auto root = parse (std::string ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xe4\"/>"));
	ASSERT_TRUE (root);
	EXPECT_EQ (*root->getAttributes ().getAttributeValue ("t"), "\xc3\xa4");
}

struct Malformed
{
	const char* what;
	std::string text;
};

TEST (UIXML, RefusesDocumentsItCannotRead)
{
	// The length 8 for the NUL case is 3 + 1 + 4 bytes. Without it the string would end at the NUL
	// and test an unclosed element instead. The two entity cases are well-formed XML and are
	// refused all the same.
	const Malformed cases[] = {
	    {"empty", ""},
	    {"blank", "   \n"},
	    {"text only", "hello"},
	    {"unclosed", "<a><b></a>"},
	    {"truncated", "<a><b/"},
	    {"two roots", "<a/><b/>"},
	    {"duplicate attribute", "<a x=\"1\" x=\"2\"/>"},
	    {"unquoted attribute", "<a x=1/>"},
	    {"bad entity", "<a>&nope;</a>"},
	    {"invalid UTF-8", std::string ("<a t=\"\xff\xfe\"/>")},
	    {"NUL byte", std::string ("<a>\0</a>", 8)},
	    {"entity declaration", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
	    {"entity expansion", "<!DOCTYPE a [<!ENTITY a0 \"xx\"><!ENTITY a1 \"&a0;&a0;\">]><a>&a1;</a>"},
	    {"too deep", nested (UIXML::kMaxDepth + 1)},
	    {"much too deep", nested (100000)},
	};
	for (const auto& c : cases)
		EXPECT_FALSE (parse (c.text)) << c.what;
	// The limit itself is still accepted, and one level more is refused above.
	EXPECT_TRUE (parse (nested (UIXML::kMaxDepth)));
	EXPECT_FALSE (UIXML::parse (nullptr, 3));
}

TEST (UINode, EditingKeepsOneParentReferencePerChild)
{
	auto root = makeOwned<UINode> ("root");
	auto a = root->addChild ("a");
	auto b = root->addChild ("b", {{"name", "bee"}});
	EXPECT_EQ (root->findChild ("b", "bee"), b);
	EXPECT_EQ (root->findChild ("b", "wasp"), nullptr);
	EXPECT_TRUE (root->moveChild (b, 0));
	EXPECT_EQ (root->getChild (0), b);
	root->remember (); // the reference addChild takes over
	EXPECT_EQ (root->addChild (root.get ()), nullptr);
	auto removed = root->removeChild (a);
	ASSERT_TRUE (removed);
	// The caller holds the one remaining reference, so the tree has given up its own. It also
	// keeps the node alive for the second removal, which must find nothing.
	EXPECT_EQ (removed->getNbReference (), 1);
	EXPECT_FALSE (root->removeChild (a));
	EXPECT_EQ (root->getNbChildren (), 1u);

	// The copy has child nodes of its own: renaming its first child leaves the original's bee as
	// it was.
	UINode copy (*root);
	copy.getChild (0)->getAttributes ().setAttribute ("name", "changed");
	EXPECT_EQ (*b->getNameAttribute (), "bee");
	EXPECT_FALSE (copy.isEqual (*root));
}

} // namespace

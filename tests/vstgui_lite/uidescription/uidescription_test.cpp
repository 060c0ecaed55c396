/*
 * Parses a small in-memory description, queries and edits it through UIDescription, and checks
 * that saved and reparsed copies hold the same content. The fixture's tests each turn text into an
 * object through parsed, then work on files in a temporary folder of their own. When a test ends,
 * the fixture compares the live object count with its baseline, so a reference left behind fails a
 * test whose own checks passed. Base64 is tested separately at the end, because it carries the
 * embedded images that the bitmap tests load.
 */
#include "vstgui_lite/uidescription/base64.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/cgradient.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// A description as the widely used description editor writes one, with elements and
// attributes nothing here interprets.
const char* const kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1" future-flag="yes">
	<bitmaps>
		<bitmap name="knob" path="knob.png" nineparttiled-offsets="1, 2, 3, 4"/>
	</bitmaps>
	<fonts>
		<font name="label" font-name="DejaVu Sans" size="14" bold="true"/>
	</fonts>
	<colors>
		<color name="back" rgba="#102030ff"/>
	</colors>
	<gradients>
		<gradient name="ramp">
			<color-stop rgba="back" start="0"/>
			<color-stop rgba="#ffffffff" start="1"/>
		</gradient>
	</gradients>
	<control-tags>
		<control-tag name="Gain" tag="3"/>
		<control-tag name="Broken" tag="x"/>
	</control-tags>
	<variables>
		<var name="width" value="400"/>
	</variables>
	<custom>
		<attributes name="Settings" KnobAction="2"/>
		<attributes name="UIEditController" EditorSize="0,0,1200,800" TemplateNames="Editor"/>
	</custom>
	<template name="Editor" class="CViewContainer" size="600, 300" minSize="600, 300" background-color="back">
		<view class="CTextLabel" origin="10, 10" size="100, 20" title="Hi &amp; &quot;there&quot;" unknown-attribute="kept"/>
		<unknown-element a="b">text</unknown-element>
	</template>
</vstgui-ui-description>
)";

// Uses EXPECT_TRUE because the fatal ASSERT macros need a function that returns void. A failed
// parse is therefore recorded against the running test and the description is still returned, so
// callers can use the result without a null check.
SharedPointer<UIDescription> parsed (const std::string& text)
{
	auto description = makeOwned<UIDescription> ();
	EXPECT_TRUE (description->parseData (text.data (), text.size ()));
	return description;
}

// Reads in binary mode so that PNG bytes and line ends arrive unchanged. A file that cannot be
// opened gives an empty string and no error, so a caller notices it only through its own
// comparison.
std::string fileBytes (const std::string& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

class UIDescriptionTest : public ::testing::Test
{
protected:
	// Runs after the test body has returned, when its local descriptions and bitmaps have dropped
	// their references. Anything still counted here is held by something that outlived the body.
	void TearDown () override { EXPECT_EQ (baseline.alive (), 0); }
	LiveObjectBaseline baseline;
	TempFolder folder;
};

// Goes from text to tree to file to a second tree, and compares both the trees and their XML.
TEST_F (UIDescriptionTest, ParseSaveParseGivesTheSameTreeWithUnknownPartsKept)
{
	auto first = parsed (kDocument);
	const std::string path = folder.file ("saved.uidesc");
	ASSERT_TRUE (first->save (path.c_str ()));

	UIDescription second {CResourceDescription (path)};
	// Fatal on failure, because the next lines dereference the root node of the parsed tree.
	ASSERT_TRUE (second.parse ());
	EXPECT_TRUE (second.getRootNode ()->isEqual (*first->getRootNode ()));
	EXPECT_EQ (second.toXML (), first->toXML ());

	// Comparing the two trees cannot show a part that the first parse already dropped, since it
	// would be absent from both. Searching the saved bytes for literal pieces of kDocument covers
	// that case.
	const std::string saved = fileBytes (path);
	for (const char* kept : {"future-flag=\"yes\"", "nineparttiled-offsets", "<variables>", "minSize=\"600, 300\"",
	                         "unknown-attribute=\"kept\"", "<unknown-element a=\"b\">text</unknown-element>",
	                         "TemplateNames=\"Editor\"", "title=\"Hi &amp; &quot;there&quot;\""})
		EXPECT_NE (saved.find (kept), std::string::npos) << kept;

	// Resources and attributes read the same from the saved copy.
	CColor back;
	EXPECT_TRUE (second.getColor ("back", back));
	EXPECT_EQ (back, CColor (0x10, 0x20, 0x30, 0xff));
	EXPECT_EQ (second.getTagForName ("Gain"), 3);
	ASSERT_NE (second.getFont ("label"), nullptr);
	EXPECT_EQ (*second.getFont ("label"), CFontDesc ("DejaVu Sans", 14, kBoldFace));
	ASSERT_NE (second.getGradient ("ramp"), nullptr);
	// The first stop is written as the colour name back and the second as a literal, so this also
	// checks that a stop's name is resolved to the colour read above.
	EXPECT_EQ (second.getGradient ("ramp")->getColorStops (),
	           (CGradient::ColorStopMap {{0., back}, {1., kWhiteCColor}}));
	CPoint size;
	ASSERT_NE (second.getViewAttributes ("Editor"), nullptr);
	EXPECT_TRUE (second.getViewAttributes ("Editor")->getPointAttribute ("size", size));
	EXPECT_EQ (size, CPoint (600, 300));
}

// A failed parse must leave the earlier tree in place, and file errors must come back as false.
TEST_F (UIDescriptionTest, AFailedParseKeepsTheContentAndWrongDocumentsAreRefused)
{
	auto description = parsed (kDocument);
	// Three kinds of refusal: a well-formed document with the wrong root element, a root that is
	// never closed, and no text at all.
	for (const char* bad : {"<not-a-description/>", "<vstgui-ui-description version=\"1\">", ""})
		EXPECT_FALSE (description->parseData (bad, std::strlen (bad))) << bad;
	// Still 3 after three refused documents, so none of them replaced or emptied the tree.
	EXPECT_EQ (description->getTagForName ("Gain"), 3);
	UIDescription missing {CResourceDescription (folder.file ("missing.uidesc"))};
	EXPECT_FALSE (missing.parse ());
	// The parent folders do not exist, and save is expected to report that and not to create them.
	EXPECT_FALSE (description->save (folder.file ("no/such/folder/x.uidesc").c_str ()));
}

TEST_F (UIDescriptionTest, LookupsOfUnknownNamesAnswerNothing)
{
	auto d = parsed (kDocument);
	// Starts with a recognisable value, so that the check after the failed lookup can tell an
	// untouched output from one reset to a default.
	CColor color (1, 2, 3, 4);
	EXPECT_FALSE (d->getColor ("nope", color));
	EXPECT_EQ (color, CColor (1, 2, 3, 4));
	EXPECT_EQ (d->getTagForName ("nope"), -1);
	// This tag exists, but its value x is not a number. It gives the same -1 as an unknown name,
	// so callers cannot tell the two apart by the result.
	EXPECT_EQ (d->getTagForName ("Broken"), -1);
	EXPECT_EQ (d->getTagForName (nullptr), -1);
	EXPECT_EQ (d->getBitmap ("nope"), nullptr);
	EXPECT_EQ (d->getFont ("nope"), nullptr);
	// Names that start with a tilde refer to built-in fonts, which are found although the document
	// does not define them.
	EXPECT_EQ (d->getFont ("~ NormalFont"), kNormalFont);
	EXPECT_EQ (d->getGradient ("nope"), nullptr);
	EXPECT_EQ (d->getViewAttributes ("nope"), nullptr);
	EXPECT_EQ (d->createView ("nope", nullptr), nullptr);
	// The tag Gain is known, but no controller was set on this description, so there is nobody to
	// name as its listener.
	EXPECT_EQ (d->getControlListener ("Gain"), nullptr);
	// Wrapped in std::string so that the characters are compared; two plain char pointers would be
	// compared by address.
	EXPECT_EQ (d->lookupControlTagName (3), std::string ("Gain"));
	EXPECT_EQ (d->lookupControlTagName (4), nullptr);
	EXPECT_EQ (d->lookupColorName (CColor (0x10, 0x20, 0x30, 0xff)), std::string ("back"));
}

TEST_F (UIDescriptionTest, CustomAttributesAreCreatedOnRequestAndSaved)
{
	auto d = parsed (kDocument);
	int32 knobAction = 0;
	ASSERT_NE (d->getCustomAttributes ("Settings"), nullptr);
	EXPECT_TRUE (d->getCustomAttributes ("Settings")->getIntegerAttribute ("KnobAction", knobAction));
	EXPECT_EQ (knobAction, 2);
	CRect editorSize;
	EXPECT_TRUE (d->getCustomAttributes ("UIEditController")->getRectAttribute ("EditorSize", editorSize));
	EXPECT_EQ (editorSize, CRect (0, 0, 1200, 800));

	// With false a missing entry stays missing. Asking this way first proves that the entry found
	// below was created by the call with true.
	EXPECT_EQ (d->getCustomAttributes ("MorvelEditor", false), nullptr);
	UIAttributes* editor = d->getCustomAttributes ("MorvelEditor", true);
	ASSERT_NE (editor, nullptr);
	// Asking again must return the same object, not a second entry with the same name, or
	// attributes set through one pointer would be missing from the other.
	EXPECT_EQ (d->getCustomAttributes ("MorvelEditor", true), editor);
	// Written through the returned pointer with no further call to store it; the XML produced next
	// must already contain it.
	editor->setAttribute ("Path", "/tmp/x.uidesc");

	auto again = parsed (d->toXML ());
	ASSERT_NE (again->getCustomAttributes ("MorvelEditor"), nullptr);
	EXPECT_EQ (*again->getCustomAttributes ("MorvelEditor")->getAttributeValue ("Path"), "/tmp/x.uidesc");

	// A description that was never parsed still takes custom attributes.
	UIDescription empty;
	EXPECT_NE (empty.getCustomAttributes ("Settings", true), nullptr);
}

// Covers both ways to edit: the change methods, which also add a name that is not there yet, and
// direct access to a resource node.
TEST_F (UIDescriptionTest, EditedResourceNodesTakeEffectAtTheNextLookup)
{
	auto d = parsed (kDocument);
	d->changeColor ("back", kRedCColor);
	CColor color;
	EXPECT_TRUE (d->getColor ("back", color));
	EXPECT_EQ (color, kRedCColor);
	d->changeControlTag ("Gain", 9);
	d->changeControlTag ("New", 10);
	EXPECT_EQ (d->getTagForName ("Gain"), 9);
	EXPECT_EQ (d->getTagForName ("New"), 10);
	// Changes the node's attribute behind the description's back, without a change method. The
	// lookup that follows must still build the font with size 20 and not the 14 of kDocument.
	d->getResourceNode (UIDescription::Section::kFonts, "label")->getAttributes ().setAttribute ("size", "20");
	EXPECT_EQ (d->getFont ("label")->getSize (), 20);
	std::vector<std::string> names;
	d->collectNames (UIDescription::Section::kControlTags, names);
	// The order is that of the document with the new tag last. Broken is listed too, because names
	// are collected whether or not the tag's value can be read.
	EXPECT_EQ (names, (std::vector<std::string> {"Gain", "Broken", "New"}));
	names.clear ();
	d->collectTemplateViewNames (names);
	EXPECT_EQ (names, (std::vector<std::string> {"Editor"}));
}

TEST_F (UIDescriptionTest, BitmapsComeFromTheirFilesOrFromEmbeddedData)
{
	const std::string png = folder.file ("knob.png");
	ASSERT_TRUE (writeSolidPNG (png, 6, 4, kGreenCColor));
	auto d = parsed (kDocument);
	// Replaces the relative path of kDocument with the full path of the image just written, so the
	// lookup does not depend on the working directory.
	d->changeBitmap ("knob", png.c_str ());
	CBitmap* fromFile = d->getBitmap ("knob");
	ASSERT_NE (fromFile, nullptr);
	EXPECT_EQ (fromFile->getSize (), CPoint (6, 4));
	EXPECT_EQ (d->getBitmap ("knob"), fromFile); // cached
	EXPECT_EQ (d->lookupBitmapName (fromFile), std::string ("knob"));
	// A separate object that shares only its path with the cached bitmap. It must give the same
	// name, so the lookup cannot rest on object identity alone.
	auto sameFile = makeOwned<CBitmap> (CResourceDescription (png));
	EXPECT_EQ (d->lookupBitmapName (sameFile), std::string ("knob"));

	// Flag 2 embeds the PNG; the saved description shows the image with the file gone.
	const std::string withImages = folder.file ("images.uidesc");
	ASSERT_TRUE (d->save (withImages.c_str (), UIDescription::kWriteImagesIntoXMLFile));
	const std::string plain = folder.file ("plain.uidesc");
	ASSERT_TRUE (d->save (plain.c_str (), UIDescription::kWriteWindowsResourceFile));
	// This flag must leave the XML as it is without flags, and in particular must not embed image
	// data.
	EXPECT_EQ (fileBytes (plain), d->toXML ());
	EXPECT_EQ (fileBytes (plain).find ("<data"), std::string::npos);
	// With the PNG deleted, the pixels of the bitmap loaded below can only come from the data
	// inside images.uidesc.
	std::remove (png.c_str ());

	UIDescription loaded {CResourceDescription (withImages)};
	ASSERT_TRUE (loaded.parse ());
	CBitmap* embedded = loaded.getBitmap ("knob");
	ASSERT_NE (embedded, nullptr);
	ASSERT_TRUE (embedded->isLoaded ());
	EXPECT_EQ (embedded->getSize (), CPoint (6, 4));
	// Saving again keeps the embedded data although the file is gone.
	auto again = parsed (loaded.toXML (UIDescription::kWriteImagesIntoXMLFile));
	EXPECT_TRUE (again->getRootNode ()->isEqual (*loaded.getRootNode ()));
}

// Damaged image data must not fail the whole document: the parse succeeds, the bitmap object
// exists, and only isLoaded tells that it has no picture.
TEST_F (UIDescriptionTest, BadEmbeddedDataGivesAnEmptyBitmap)
{
	std::string pngBytes;
	{
		const std::string png = folder.file ("p.png");
		ASSERT_TRUE (writeSolidPNG (png, 3, 3, kBlueCColor));
		pngBytes = fileBytes (png);
	}
	std::string forgedSize = pngBytes;
	// In a PNG the big-endian width starts at byte 16, after the 8 byte signature and the length
	// and type of the first chunk. The width 3 is stored as 00 00 00 03 and becomes 7f 7f 00 03,
	// which is 2139029507.
	forgedSize[16] = forgedSize[17] = '\x7f'; // a width of about two billion pixels
	// Each case gets one stage further: text that does not decode, decoded bytes that are no PNG,
	// a PNG cut off soon after its 33 bytes of signature and header chunk, and a full file with an
	// absurd width.
	const std::string cases[] = {"not base64 !", Base64::encode ("no png at all"),
	                             Base64::encode (pngBytes.substr (0, 40)), Base64::encode (forgedSize)};
	for (const auto& data : cases)
	{
		// The data is pasted in unescaped, which works because none of the cases contains a
		// less-than sign or an ampersand.
		const std::string text = std::string ("<vstgui-ui-description version=\"1\"><bitmaps><bitmap name=\"b\" path=\"\">"
		                                      "<data encoding=\"base64\">") +
		                         data + "</data></bitmap></bitmaps></vstgui-ui-description>";
		auto d = parsed (text);
		ASSERT_NE (d->getBitmap ("b"), nullptr) << data;
		EXPECT_FALSE (d->getBitmap ("b")->isLoaded ()) << data;
	}
}

TEST (Base64, EncodesAndDecodesEveryLengthAndRefusesBadText)
{
	// Grows by one byte after each check, so lengths 0 to 69 are covered and with them each
	// remainder modulo 3, which decides the padding. Multiplying by 37 spreads the values, and the
	// cast keeps the low byte: 7 * 37 = 259 is stored as 3.
	std::string bytes;
	for (int i = 0; i < 70; ++i)
	{
		std::string back;
		ASSERT_TRUE (Base64::decode (Base64::encode (bytes), back)) << i;
		EXPECT_EQ (back, bytes);
		bytes += static_cast<char> (i * 37);
	}
	std::string out;
	// White space between and after groups is skipped. TWFu decodes to Man and TWE= to Ma, so
	// padding is accepted in the last group.
	EXPECT_TRUE (Base64::decode ("TWFu\n TWE=\r\n", out));
	EXPECT_EQ (out, "ManMa");
	// Refused are an incomplete group, a letter after padding, too much padding, a group after a
	// padded one, a character outside the alphabet, padding alone, and padding beyond a complete
	// group.
	for (const char* bad : {"TWF", "TW=u", "T===", "TWE=TWFu", "TW!u", "====", "TWE==="})
		EXPECT_FALSE (Base64::decode (bad, out)) << bad;
}

} // namespace

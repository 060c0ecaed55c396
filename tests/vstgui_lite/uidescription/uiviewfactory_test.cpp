/*
 * Checks that the view factory can turn attributes into views and views back into the same
 * attributes. A table gives each listed class its attributes; every entry is built, read back,
 * compared, and then built once more from what was read. The description supplies the bitmaps,
 * fonts, colours, gradients and tags that the attributes refer to by name, so it has to be parsed
 * before the first view is made. Two further tests look at the creators themselves: how they are
 * chosen, chained, listed and replaced.
 */
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/uidescription/uiviewfactory.h"
#include "vstgui_lite/uidescription/viewcreator/viewcreator.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/vstgui.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

// Resources the attributes below name.
std::string resources (const std::string& folder)
{
	// The folder goes into the bitmap paths, so the names strip and handle lead to the files that
	// the test writes there. Those file names must stay in step with the ones used here.
	return "<vstgui-ui-description version=\"1\"><bitmaps><bitmap name=\"strip\" path=\"" + folder +
	       "/strip.png\"/><bitmap name=\"handle\" path=\"" + folder +
	       "/handle.png\"/></bitmaps><fonts><font name=\"big\" font-name=\"DejaVu Sans\" size=\"20\"/></fonts>"
	       "<colors><color name=\"back\" rgba=\"#102030ff\"/></colors><gradients><gradient name=\"g\">"
	       "<color-stop rgba=\"#000000ff\" start=\"0\"/><color-stop rgba=\"#ffffffff\" start=\"1\"/></gradient>"
	       "</gradients><control-tags><control-tag name=\"Gain\" tag=\"3\"/></control-tags></vstgui-ui-description>";
}

// One row of the round trip. The values are compared as text, so the spelling counts: a point
// given as 5,6 without the space would fail against 5, 6 although it means the same.
struct ClassCase
{
	const char* className;
	UIAttributes attributes; // written as the factory writes them
};

// The object count is taken first and compared last, so the test also finds views, bitmaps or
// fonts that the factory leaves referenced.
TEST (UIViewFactory, EveryCreatorWritesBackTheAttributesItApplied)
{
	LiveObjectBaseline baseline;
	TempFolder folder;
	writeSolidPNG (folder.file ("strip.png"), 10, 40, kRedCColor);
	writeSolidPNG (folder.file ("handle.png"), 4, 4, kBlueCColor);
	auto description = makeOwned<UIDescription> ();
	const std::string text = resources (folder.path ());
	ASSERT_TRUE (description->parseData (text.data (), text.size ()));
	const IViewFactory* factory = description->getViewFactory ();

	// Values should differ from what a new view has, since a creator that ignored an attribute
	// could otherwise still write back the expected text. A number such as 0.3 has no exact binary
	// form, so it must also be written in short form and not with its rounding error.
	const UIAttributes view {{"origin", "5, 6"},           {"size", "30, 40"},      {"transparent", "true"},
	                         {"mouse-enabled", "false"},   {"wants-focus", "true"}, {"bitmap", "strip"},
	                         {"autosize", "left right"},   {"tooltip", "tip"},      {"opacity", "0.3"}};
	const UIAttributes control {{"control-tag", "Gain"}, {"min-value", "-2"}, {"max-value", "4"},
	                            {"default-value", "1"},  {"wheel-inc-value", "0.1"}};
	// Mixes named and literal colours. The name back has to return as that name and not as its
	// value, which needs a reverse lookup in the description. None of the literals in this test
	// equals #102030ff, because once stored as a colour it could not be told apart from back.
	const UIAttributes display {{"font", "big"},           {"font-color", "back"},     {"back-color", "#ff000080"},
	                            {"frame-color", "back"},   {"shadow-color", "#00ff00ff"}, {"round-rect-radius", "3"},
	                            {"frame-width", "2"},      {"text-inset", "4, 1"},      {"font-antialias", "false"},
	                            {"text-alignment", "right"}, {"value-precision", "3"},  {"style-3D-in", "true"},
	                            {"style-no-frame", "true"}, {"style-round-rect", "true"}};
	// A class is listed with the attributes its own creator adds, as the inherited ones are
	// covered by the rows for CView, CControl and CParamDisplay. CSlider appears twice so that
	// both orientations are written back together with the reversed direction.
	const ClassCase cases[] = {
	    {"CView", view},
	    {"CViewContainer", {{"background-color", "back"}, {"background-color-draw-style", "filled"}}},
	    {"CControl", control},
	    {"CParamDisplay", display},
	    {"CTextLabel", {{"title", "Hello"}, {"text-truncate-mode", "tail"}}},
	    {"CTextEdit", {{"title", "typed"}}},
	    {"COptionMenu",
	     {{"menu-check-style", "true"}, {"popup-background-color", "back"}, {"popup-frame-color", "#010203ff"},
	      {"popup-separator-color", "#040506ff"}, {"popup-highlight-color", "#070809ff"},
	      {"popup-text-color", "#0a0b0cff"}, {"popup-highlighted-text-color", "#0d0e0fff"},
	      {"popup-disabled-text-color", "#101112ff"}, {"popup-title-text-color", "#131415ff"}}},
	    {"CXYPad", {{"back-color", "back"}}},
	    {"CKickButton", {{"height-of-one-image", "20"}, {"sub-pixmaps", "2"}, {"background-offset", "1, 2"}}},
	    {"COnOffButton", {{"height-of-one-image", "20"}}},
	    {"CTextButton",
	     {{"title", "Go"}, {"font", "~ NormalFontBig"}, {"text-color", "back"}, {"text-color-highlighted", "#123456ff"},
	      {"gradient", "g"}, {"gradient-highlighted", "g"}, {"frame-color", "#010203ff"},
	      {"frame-color-highlighted", "back"}, {"round-radius", "4"}, {"frame-width", "1.5"},
	      {"icon-text-margin", "2"}, {"text-alignment", "left"}, {"kick-style", "false"}, {"icon", "handle"},
	      {"icon-highlighted", "strip"}, {"icon-position", "center above text"}}},
	    {"CKnob",
	     {{"angle-start", "90"}, {"angle-range", "300"}, {"value-inset", "2"}, {"zoom-factor", "3"},
	      {"corona-inset", "1"}, {"corona-color", "back"}, {"handle-shadow-color", "#111111ff"},
	      {"handle-color", "#222222ff"}, {"handle-bitmap", "handle"}, {"handle-line-width", "2"},
	      {"circle-drawing", "true"}, {"corona-drawing", "true"}, {"corona-from-center", "true"},
	      {"corona-inverted", "false"}, {"corona-outline", "true"}, {"skip-handle-drawing", "false"}}},
	    {"CAnimKnob", {{"angle-start", "135"}, {"height-of-one-image", "10"}, {"sub-pixmaps", "4"}, {"inverse-bitmap", "true"}}},
	    {"CSlider",
	     {{"mode", "free click"}, {"handle-bitmap", "handle"}, {"handle-offset", "1, 1"}, {"zoom-factor", "5"},
	      {"orientation", "vertical"}, {"reverse-orientation", "true"}, {"draw-frame-color", "back"},
	      {"draw-back-color", "#333333ff"}, {"draw-value-color", "#444444ff"}, {"draw-frame", "true"},
	      {"draw-back", "false"}, {"draw-value", "true"}, {"draw-value-from-center", "true"}}},
	    {"CSlider", {{"orientation", "horizontal"}, {"reverse-orientation", "true"}}},
	    {"CVuMeter", {{"bitmap", "strip"}, {"off-bitmap", "handle"}, {"num-led", "8"}, {"orientation", "horizontal"},
	                  {"decrease-step-value", "0.1"}}},
	};
	for (const auto& c : cases)
	{
		// Works on a copy, because the class entry selects the creator and is not one of the
		// attributes checked below.
		UIAttributes given = c.attributes;
		given.setAttribute ("class", c.className);
		// owned takes over the reference of the new view, which is then released at the end of
		// each pass. Without it every row would add to the count checked at the end.
		auto created = owned (factory->createView (given, description));
		ASSERT_TRUE (created) << c.className;
		UIAttributes written;
		ASSERT_TRUE (factory->getAttributesForView (created, description, written)) << c.className;
		for (const auto& [name, value] : c.attributes)
		{
			// A null pointer means that the attribute was not written at all, so it is ruled out
			// before the value is read through it.
			auto back = written.getAttributeValue (name);
			ASSERT_NE (back, nullptr) << c.className << " " << name;
			EXPECT_EQ (*back, value) << c.className << " " << name;
		}
		// Building again from what was written gives the same attributes.
		auto rebuilt = owned (factory->createView (written, description));
		ASSERT_TRUE (rebuilt) << c.className;
		UIAttributes rewritten;
		factory->getAttributesForView (rebuilt, description, rewritten);
		// Compares the complete sets, so it also covers attributes that the row did not give and
		// that were written from the view's defaults. The rebuild works only if the first pass
		// wrote the class as well, since a view without a class is refused.
		EXPECT_EQ (rewritten, written) << c.className;
	}
	// Drops the test's own reference before counting; otherwise the description and the resources
	// it holds would appear as left over.
	description = nullptr;
	EXPECT_EQ (baseline.alive (), 0);
}

// Views here are constructed directly or looked up by name, so the results depend on the factory's
// registry and not on a parsed description.
TEST (UIViewFactory, ClassNamesAndCreatorsFollowTheViewsType)
{
	UIViewFactory factory;
	// Made without the factory and without a class attribute, so its name can only be derived from
	// the type of the object.
	auto slider = makeOwned<CVerticalSlider> (CRect (0, 0, 10, 100), nullptr, -1, 0, 0, nullptr, nullptr);
	EXPECT_STREQ (factory.getViewName (slider), "CVerticalSlider");
	auto label = makeOwned<CTextLabel> (CRect ());
	EXPECT_STREQ (factory.getViewName (label), "CTextLabel");
	// The chain runs from the most basic class to the requested one. The comparison is by order,
	// so a creator that names the wrong base shows up as a missing or misplaced entry.
	const auto chain = factory.getCreatorChain (factory.getViewCreator ("CTextEdit"));
	std::vector<std::string> names;
	for (auto creator : chain)
		names.push_back (creator->getViewName ());
	EXPECT_EQ (names, (std::vector<std::string> {"CView", "CControl", "CParamDisplay", "CTextLabel", "CTextEdit"}));
	// Both an unknown class and a missing one give null and not some default view, so callers have
	// to check the result.
	EXPECT_EQ (factory.createView (UIAttributes {{"class", "Unknown"}}, nullptr), nullptr);
	EXPECT_EQ (factory.createView (UIAttributes {}, nullptr), nullptr);
	// A node whose class does not fit the view is applied by the view's own creators.
	EXPECT_TRUE (factory.applyAttributeValues (label, UIAttributes {{"class", "CKnob"}, {"title", "t"}}, nullptr));
	EXPECT_EQ (label->getText (), "t");
	std::vector<std::string> values;
	// The order of the values is part of the check, as the vectors are compared element by
	// element.
	EXPECT_TRUE (factory.getViewCreator ("CSlider")->getPossibleListValues ("orientation", values));
	EXPECT_EQ (values, (std::vector<std::string> {"horizontal", "vertical"}));
	EXPECT_EQ (factory.getViewCreator ("CKnob")->getAttributeType ("corona-color"), IViewCreator::kColorType);
}

// Names must be unique and must each lead to a creator, also after one of them is registered a
// second time.
TEST (UIViewFactory, RegisteredClassNamesListEveryCreatorOnce)
{
	UIViewFactory factory;
	std::vector<std::string> names;
	factory.collectRegisteredViewNames (names);
	for (const char* name : {"CView", "CViewContainer", "CTextLabel", "CKnob", "CVuMeter", "CXYPad"})
		EXPECT_EQ (std::count (names.begin (), names.end (), name), 1) << name;
	// Goes through the whole collected list, not just the classes named above, so a listed name
	// without a creator is found too.
	for (const auto& name : names)
		EXPECT_NE (factory.getViewCreator (name), nullptr) << name;
	// A creator registered again under a known name replaces it rather than adding one.
	const size_t count = names.size ();
	// Only the name matters for this check. No view is built from this creator, which is why it
	// can do without attributes of its own.
	factory.registerViewCreator (std::make_unique<ViewCreator<CView>> ("CKnob", "CView", nullptr,
	                                                                  std::vector<ViewCreator<CView>::Attribute> {}));
	// Emptied first so that the size compared below comes from the second collection alone.
	names.clear ();
	factory.collectRegisteredViewNames (names);
	EXPECT_EQ (names.size (), count);
}

} // namespace

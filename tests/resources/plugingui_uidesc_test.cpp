// The product's UI description as the built bundle holds it: what the editor relies on (the
// template "Editor" and its size, the control tags, the settings, every bitmap), and the editor
// built from it at every scale, headless, with the parameters' own texts. The pictures go to
// TAVELMOOR_TEST_ARTIFACTS as productui_<scale>_<state>.png.
#include "plugincore.h"
#include "pluginparameter.h"
#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/lib/canimknob.h"
#include "vstgui_lite/lib/cbitmap.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/ctextbutton.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include "vstgui_lite/lib/cviewcontainer.h"
#include "vstgui_lite/lib/icontroller.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace VSTGUI::Test;

namespace {

const std::string kResources = std::string (TAVELMOOR_BUNDLE_PATH) + "/Contents/Resources";
const std::string kDescriptionPath = kResources + "/PluginGUI.uidesc";

constexpr int32 kLoad01Tag = 0;
constexpr int32 kPresetTag = 131076;
constexpr int32 kScaleGUITag = 131077;

// The six steps of the "Scale GUI" list and the zoom the editor uses for each (percent over 100
// in single precision, as the GUI controller computes it).
const float kScalePercent[] = {65.f, 75.f, 85.f, 100.f, 125.f, 150.f};
double zoomOf (size_t index) { return static_cast<double> (kScalePercent[index] / 100.f); }

bool isFile (const std::string& path)
{
	struct stat info {};
	return stat (path.c_str (), &info) == 0 && S_ISREG (info.st_mode);
}

// Every view node below `node`, depth first.
void forEachViewNode (const UINode& node, const std::function<void (const UIAttributes&)>& visit)
{
	for (const auto& child : node.getChildren ())
	{
		if (child->getName () != "view")
			continue;
		visit (child->getAttributes ());
		forEachViewNode (*child, visit);
	}
}

std::string attribute (const UIAttributes& a, const char* name)
{
	auto value = a.getAttributeValue (name);
	return value ? *value : std::string ();
}

class PluginGUIDescription : public ::testing::Test
{
protected:
	void SetUp () override
	{
		savedFolder = getResourceFolder ();
		setResourceFolder (kResources);
		description = makeOwned<UIDescription> (CResourceDescription (kDescriptionPath));
		ASSERT_TRUE (description->parse ()) << kDescriptionPath;
		editor = description->getTemplateNode ("Editor");
		ASSERT_NE (editor, nullptr);
	}
	void TearDown () override { setResourceFolder (savedFolder); }

	// The view nodes whose control tag names `tagName`.
	std::vector<UIAttributes> nodesWithTag (const char* tagName) const
	{
		std::vector<UIAttributes> nodes;
		forEachViewNode (*editor, [&] (const UIAttributes& a) {
			if (attribute (a, "control-tag") == tagName)
				nodes.push_back (a);
		});
		return nodes;
	}

	std::string savedFolder;
	SharedPointer<UIDescription> description;
	UINode* editor {nullptr};
};

TEST_F (PluginGUIDescription, TheEditorTemplateHasASize)
{
	CPoint size;
	ASSERT_TRUE (editor->getAttributes ().getPointAttribute ("size", size));
	EXPECT_GT (size.x, 0.);
	EXPECT_GT (size.y, 0.);
}

TEST_F (PluginGUIDescription, ControlTagsOfTheParameters)
{
	EXPECT_EQ (description->getTagForName ("Load01"), kLoad01Tag);
	EXPECT_EQ (description->getTagForName ("Scale GUI"), kScaleGUITag);
	EXPECT_EQ (description->getTagForName ("Preset"), kPresetTag);
}

TEST_F (PluginGUIDescription, SettingsForTheGUIController)
{
	auto settings = description->getCustomAttributes ("Settings");
	ASSERT_NE (settings, nullptr);
	int32 knobAction = -1;
	ASSERT_TRUE (settings->getIntegerAttribute ("KnobAction", knobAction));
	// Linear dragging: a slide switch follows the pointer right or up.
	EXPECT_EQ (knobAction, 2);

	auto designer = description->getCustomAttributes ("UIEditController");
	ASSERT_NE (designer, nullptr);
	CRect size;
	ASSERT_TRUE (designer->getRectAttribute ("EditorSize", size));
	EXPECT_GT (size.getWidth (), 0.);
	EXPECT_GT (size.getHeight (), 0.);
}

// The editor builds "Load01"'s switch through the factory (custom view name), which loads the
// bitmap attribute's text plus ".png"; the class creator then looks the same text up among the
// description's bitmaps. Both roads must reach one file, a readable PNG with its 2x partner.
TEST_F (PluginGUIDescription, EveryBitmapIsInTheBundleWithItsHighDensityPartner)
{
	std::vector<std::string> names;
	description->collectNames (UIDescription::Section::kBitmaps, names);
	ASSERT_FALSE (names.empty ());
	for (const auto& name : names)
	{
		SCOPED_TRACE (name);
		auto node = description->getResourceNode (UIDescription::Section::kBitmaps, name.c_str ());
		EXPECT_EQ (attribute (node->getAttributes (), "path"), name + ".png");
		EXPECT_TRUE (isFile (kResources + "/" + name + ".png"));
		CBitmap* bitmap = description->getBitmap (name.c_str ());
		ASSERT_NE (bitmap, nullptr);
		EXPECT_TRUE (bitmap->isLoaded ());
		EXPECT_TRUE (bitmap->hasHighDensityImage ());
		EXPECT_GT (bitmap->getWidth (), 0.);
	}
	const char* bitmapAttributes[] = {"bitmap", "icon", "icon-highlighted", "handle-bitmap", "off-bitmap"};
	forEachViewNode (*editor, [&] (const UIAttributes& a) {
		for (const char* key : bitmapAttributes)
			if (a.hasAttribute (key))
			{
				const std::string name = attribute (a, key);
				SCOPED_TRACE (name);
				EXPECT_NE (description->getResourceNode (UIDescription::Section::kBitmaps, name.c_str ()), nullptr);
				EXPECT_TRUE (makeOwned<CBitmap> (CResourceDescription (name + ".png"))->isLoaded ());
			}
	});
}

TEST_F (PluginGUIDescription, TheControlsOfEachParameter)
{
	// "Load01": a switch film strip (one frame per state) and a label with its display text.
	auto load01 = nodesWithTag ("Load01");
	const UIAttributes* switchNode = nullptr;
	bool hasLabel = false;
	for (const auto& a : load01)
	{
		if (attribute (a, "custom-view-name") == "KnobSwitchView")
			switchNode = &a;
		hasLabel = hasLabel || attribute (a, "class") == "CTextLabel";
	}
	ASSERT_NE (switchNode, nullptr);
	EXPECT_TRUE (hasLabel);
	EXPECT_EQ (attribute (*switchNode, "class"), "CAnimKnob");
	for (const char* key : {"origin", "size", "bitmap", "height-of-one-image", "sub-pixmaps"})
		EXPECT_TRUE (switchNode->hasAttribute (key)) << key;
	int32 frames = 0;
	double frameHeight = 0.;
	switchNode->getIntegerAttribute ("sub-pixmaps", frames);
	switchNode->getDoubleAttribute ("height-of-one-image", frameHeight);
	EXPECT_EQ (frames, 2);
	auto strip = description->getBitmap (attribute (*switchNode, "bitmap").c_str ());
	ASSERT_NE (strip, nullptr);
	EXPECT_EQ (strip->getHeight (), frames * frameHeight);

	// "Scale GUI": an option menu, which the binding fills with the six scale names.
	auto scale = nodesWithTag ("Scale GUI");
	ASSERT_EQ (scale.size (), 1u);
	EXPECT_EQ (attribute (scale[0], "class"), "COptionMenu");

	// "Preset": a text button with a title, built by the factory as the framework's button.
	auto preset = nodesWithTag ("Preset");
	ASSERT_EQ (preset.size (), 1u);
	EXPECT_EQ (attribute (preset[0], "custom-view-name"), "CustomTextButton");
	EXPECT_EQ (attribute (preset[0], "class"), "CTextButton");
	EXPECT_FALSE (attribute (preset[0], "title").empty ());
}

//------------------------------------------------------------------------
// Stands in for the GUI controller: builds every node from its class, counts edits.
class RecordingController : public IController
{
public:
	void valueChanged (CControl* control) override { edits.push_back (control->getTag ()); }
	std::vector<int32> edits;
};

// What the editor shows for the plug-in's parameters, from the plug-in core's own texts.
struct ParameterTexts
{
	std::vector<std::string> scaleNames;
	std::string load01Text[2];

	ParameterTexts ()
	{
		PluginCore core;
		auto scale = core.getPluginParameterByControlID (kScaleGUITag);
		for (uint32_t i = 0; scale && i < scale->getStringCount (); ++i)
			scaleNames.push_back (scale->getStringByIndex (i));
		auto load01 = core.getPluginParameterByControlID (kLoad01Tag);
		for (int state = 0; load01 && state < 2; ++state)
		{
			load01->setControlValue (state, true);
			load01Text[state] = load01->getControlValueAsString ();
		}
	}
};

template <class T>
T* findControl (CViewContainer* root, int32 tag)
{
	std::vector<T*> found;
	root->getChildViewsOfType<T> (found, true);
	for (auto view : found)
		if (view->getTag () == tag)
			return view;
	return nullptr;
}

CRect frameRectOf (CView* view)
{
	CPoint topLeft = view->getViewSize ().getTopLeft ();
	CPoint bottomRight = view->getViewSize ().getBottomRight ();
	view->localToFrame (topLeft);
	view->localToFrame (bottomRight);
	return CRect (topLeft.x, topLeft.y, bottomRight.x, bottomRight.y).normalize ();
}

CColor pixelAt (const FrameDriver& driver, const CRect& r, double fx, double fy)
{
	return driver.pixel (static_cast<int> (r.left + fx * r.getWidth ()),
	                     static_cast<int> (r.top + fy * r.getHeight ()));
}

bool isAmber (const CColor& c) { return c.red > 180 && c.green > 90 && c.green < 210 && c.blue < 120; }
bool isDark (const CColor& c) { return c.red < 60 && c.green < 60 && c.blue < 60; }
bool isMetal (const CColor& c)
{
	return c.red > 150 && c.green > 150 && c.blue > 150 && std::abs (c.red - c.blue) < 30;
}

// Pixels of text: light, in the readout's rectangle.
int lightPixels (const FrameDriver& driver, const CRect& r)
{
	int count = 0;
	for (int y = static_cast<int> (r.top); y < static_cast<int> (r.bottom); ++y)
		for (int x = static_cast<int> (r.left); x < static_cast<int> (r.right); ++x)
		{
			const CColor c = driver.pixel (x, y);
			count += (c.red + c.green + c.blue) > 3 * 170;
		}
	return count;
}

// One editor in an offscreen frame at one scale step.
class EditorAtScale
{
public:
	EditorAtScale (UIDescription& description, size_t scaleIndex, const ParameterTexts& texts)
	: zoom (zoomOf (scaleIndex)), texts (texts)
	{
		auto view = description.createView ("Editor", &controller);
		EXPECT_NE (view, nullptr);
		width = view ? view->getWidth () * zoom : 1.;
		height = view ? view->getHeight () * zoom : 1.;
		driver = std::make_unique<FrameDriver> (width, height);
		if (!view)
			return;
		root = view->asViewContainer ();
		driver->frame ()->addView (view);
		driver->frame ()->setTransform (CGraphicsTransform ().scale (zoom, zoom));
		switchKnob = findControl<CAnimKnob> (root, kLoad01Tag);
		label = findControl<CTextLabel> (root, kLoad01Tag);
		menu = findControl<COptionMenu> (root, kScaleGUITag);
		button = findControl<CTextButton> (root, kPresetTag);
		// As the binding fills a menu of a string-list parameter.
		if (menu)
		{
			menu->removeAllEntry ();
			for (const auto& name : texts.scaleNames)
				menu->addEntry (name.c_str ());
			menu->setValue (static_cast<float> (scaleIndex));
		}
	}

	bool complete () const { return root && switchKnob && label && menu && button; }

	void showLoad01 (int state)
	{
		switchKnob->setValueNormalized (static_cast<float> (state));
		label->setText (texts.load01Text[state].c_str ());
		driver->redrawAll ();
	}

	COptionMenuPopup* popup () const
	{
		auto overlay = driver->frame ()->getOverlayLayer ();
		return overlay && overlay->getNbViews () ? dynamic_cast<COptionMenuPopup*> (overlay->getView (0))
		                                         : nullptr;
	}

	const double zoom;
	const ParameterTexts& texts;
	RecordingController controller;
	CCoord width {0.}, height {0.};
	std::unique_ptr<FrameDriver> driver;
	CViewContainer* root {nullptr};
	CAnimKnob* switchKnob {nullptr};
	CTextLabel* label {nullptr};
	COptionMenu* menu {nullptr};
	CTextButton* button {nullptr};
};

class PluginGUIAtScale : public PluginGUIDescription, public ::testing::WithParamInterface<size_t>
{
protected:
	static const ParameterTexts& texts ()
	{
		static const ParameterTexts instance;
		return instance;
	}
	std::string scaleName () const { return texts ().scaleNames.at (GetParam ()); }
};

TEST_F (PluginGUIDescription, TheParametersHaveTheTextsTheEditorShows)
{
	ParameterTexts texts;
	ASSERT_EQ (texts.scaleNames.size (), std::size (kScalePercent));
	EXPECT_EQ (texts.scaleNames.front (), "tiny");
	EXPECT_EQ (texts.scaleNames.back (), "giant");
	EXPECT_EQ (texts.load01Text[0], "SWITCH OFF");
	EXPECT_EQ (texts.load01Text[1], "SWITCH ON");
}

TEST_P (PluginGUIAtScale, DrawsBothSwitchStates)
{
	EditorAtScale gui (*description, GetParam (), texts ());
	ASSERT_TRUE (gui.complete ());
	EXPECT_EQ (gui.driver->width (), static_cast<int> (std::ceil (gui.width)));
	const CRect switchRect = frameRectOf (gui.switchKnob);
	const CRect labelRect = frameRectOf (gui.label);
	for (int state : {0, 1})
	{
		SCOPED_TRACE (state);
		gui.showLoad01 (state);
		EXPECT_TRUE (gui.driver->writePNG (
		    artifactPath ("productui_" + scaleName () + (state ? "_on.png" : "_off.png"))));
		// The track shows through on the side the thumb has left: lit when on, dark when off.
		const CColor left = pixelAt (*gui.driver, switchRect, 0.15, 0.5);
		const CColor right = pixelAt (*gui.driver, switchRect, 0.85, 0.5);
		EXPECT_TRUE (state ? isAmber (left) : isMetal (left)) << left.toString ();
		EXPECT_TRUE (state ? isMetal (right) : isDark (right)) << right.toString ();
		// The display text is drawn, in light ink, inside the readout.
		EXPECT_GT (lightPixels (*gui.driver, labelRect), 15);
	}
}

TEST_P (PluginGUIAtScale, TheScaleMenuOpensInsideTheEditorAndChooses)
{
	EditorAtScale gui (*description, GetParam (), texts ());
	ASSERT_TRUE (gui.complete ());
	ASSERT_TRUE (gui.menu->popup ());
	auto popup = gui.popup ();
	ASSERT_NE (popup, nullptr);
	gui.driver->redrawAll ();
	EXPECT_TRUE (gui.driver->writePNG (artifactPath ("productui_" + scaleName () + "_menu.png")));

	// All six entries in one column, inside the frame, off the menu's own face.
	const CRect frame (0., 0., gui.driver->width (), gui.driver->height ());
	const CRect list = popup->getLevelRect (0);
	EXPECT_TRUE (CRect (list).bound (frame) == list) << list.left << "," << list.top << " " << list.right << "," << list.bottom;
	ASSERT_EQ (gui.menu->getNbEntries (), 6);
	for (int32 i = 0; i < 6; ++i)
	{
		const CRect entry = popup->getEntryRect (0, i);
		EXPECT_EQ (entry.left, popup->getEntryRect (0, 0).left);
		EXPECT_TRUE (list.rectOverlap (entry));
	}
	EXPECT_FALSE (list.rectOverlap (CRect (frameRectOf (gui.menu)).inset (1., 1.)));

	// A click on another entry chooses it and reports it.
	const int32 choice = static_cast<int32> ((GetParam () + 3) % 6);
	const CPoint target = popup->getEntryRect (0, choice).getCenter ();
	gui.driver->click (target.x, target.y);
	EXPECT_EQ (gui.menu->getCurrentIndex (), choice);
	ASSERT_EQ (gui.controller.edits.size (), 1u);
	EXPECT_EQ (gui.controller.edits.front (), kScaleGUITag);
	EXPECT_EQ (gui.popup (), nullptr);
}

TEST_P (PluginGUIAtScale, BuildingAndClosingGivesEveryObjectBack)
{
	LiveObjectBaseline baseline;
	{
		auto own = makeOwned<UIDescription> (CResourceDescription (kDescriptionPath));
		ASSERT_TRUE (own->parse ());
		EditorAtScale gui (*own, GetParam (), texts ());
		ASSERT_TRUE (gui.complete ());
		gui.showLoad01 (1);
	}
	EXPECT_EQ (baseline.alive (), 0);
}

INSTANTIATE_TEST_SUITE_P (EveryScale, PluginGUIAtScale, ::testing::Range<size_t> (0, 6),
                          [] (const ::testing::TestParamInfo<size_t>& info) {
	                          return std::to_string (static_cast<int> (kScalePercent[info.param])) + "Percent";
                          });

} // namespace

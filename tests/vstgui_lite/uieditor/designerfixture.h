// A designer in a driven frame, over a small description that holds elements the toolkit does
// not know, with a plain controller that builds one custom view and one sub-controller. The
// helpers work the designer through real input at frame pixels.
#pragma once

#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/uieditor/uieditcontroller.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace VSTGUI {
namespace Test {

// The colour the custom view "Swatch" fills itself with.
constexpr CColor kSwatchColor (0x12, 0xc0, 0x40);

extern const char* const kDesignerDocument;

// What a plain GUI controller does: builds the custom view "Swatch" itself, makes a
// sub-controller "Counted" (counting the live ones) and records every edit of a control.
class PlainController : public IController
{
public:
	void valueChanged (CControl*) override { ++valueChanges; }
	void controlBeginEdit (CControl*) override { ++beginEdits; }
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	IController* createSubController (UTF8StringPtr name, const IUIDescription* description) override;

	int valueChanges {0};
	int beginEdits {0};
	int liveSubControllers {0};
	int subControllersMade {0};
};

class DesignerTest : public ::testing::Test
{
protected:
	void SetUp () override;
	void TearDown () override;

	// Makes the edit controller and adds its edit view to a frame of the edit view's size.
	void openDesigner (const std::string& document = kDesignerDocument);

	UIEditController* editor () const { return editController; }
	UINode* templateNode () const { return editController->getTemplateNode (); }
	// The first view node of the template whose attribute `key` is `value`.
	UINode* nodeWith (const std::string& key, const std::string& value) const;
	// The centre (frame pixels) of a node's view in the preview.
	CPoint centreOf (const UINode* node) const;

	void click (const CPoint& p, CButtonState buttons = kLButton);
	// Press at `from`, moves in steps, release at `to`.
	void drag (const CPoint& from, const CPoint& to, CButtonState buttons = kLButton);
	void key (unsigned char virt, unsigned char modifiers = 0);
	void character (int32 c, unsigned char modifiers = 0);
	void typeText (const std::string& text);
	// Clicks the inspector's value of `name`, replaces its text and presses Return.
	void editAttribute (const std::string& name, const std::string& text);
	// Opens menu `title` of the menu bar and chooses the entry `entry` (a title) in it, or in
	// its submenu `submenu` when given; false when the entry is not shown.
	bool chooseMenuEntry (const std::string& title, const std::string& entry,
	                      const std::string& submenu = {});

	LiveObjectBaseline baseline;
	PlainController controller;
	SharedPointer<UIDescription> description;
	std::unique_ptr<FrameDriver> driver;
	UIEditController* editController {nullptr};
	CView* editView {nullptr};
};

} // Test
} // VSTGUI

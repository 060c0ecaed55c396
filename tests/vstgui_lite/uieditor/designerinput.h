// Real input for a designer shown in a driven frame: clicks, drags and keys at frame pixels, the
// inspector's values typed in, menu bar entries chosen, as a user works the designer. Each action
// ends with an idle pass of the frame. Shared by every test that drives a designer.
#pragma once

#include "vstgui_lite/support/framedriver.h"
#include "vstgui_lite/uieditor/uieditcontroller.h"
#include <string>

namespace VSTGUI {

class UIEditView;

namespace Test {
namespace DesignerInput {

// The edit controller of an edit view (its view controller), null for any other view.
UIEditController* editControllerOf (CView* editView);
// The centre (frame pixels) of a node's view in the preview.
CPoint centreOf (const UIEditController& editor, const UINode* node);
// The first view node under `root` whose attribute `key` is `value`, or null.
UINode* findViewNode (UINode& root, const std::string& key, const std::string& value);

// The mouse moves to `p` (modifiers held), then presses and releases there.
void click (FrameDriver& driver, const CPoint& p, CButtonState buttons = kLButton);
// Press at `from`, moves in steps, release at `to`.
void drag (FrameDriver& driver, const CPoint& from, const CPoint& to, CButtonState buttons = kLButton);
void key (FrameDriver& driver, unsigned char virt, unsigned char modifiers = 0);
void character (FrameDriver& driver, int32 c, unsigned char modifiers = 0);
void typeText (FrameDriver& driver, const std::string& text);
// Clicks the inspector's value of `name` (scrolled into view with the wheel), replaces its text
// and presses Return. Fails the test when the inspector shows no such row.
void editAttribute (FrameDriver& driver, UIEditView& editView, const std::string& name,
                    const std::string& text);
// Opens menu `title` of the menu bar and chooses the entry `entry` (a title or a command name)
// in it, or in its submenu `submenu` when given; false when the entry is not shown.
bool chooseMenuEntry (FrameDriver& driver, UIEditView& editView, const std::string& title,
                      const std::string& entry, const std::string& submenu = {});

} // DesignerInput
} // Test
} // VSTGUI

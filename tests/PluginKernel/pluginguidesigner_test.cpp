// The GUI controller's designer mode headless, through real input in its offscreen frame: the
// context menu by button and modifier, the designer built on the next timer tick and its "File"
// entries, the commands and the size steps, "Save" enabled by the stored path, saving with the
// designer's settings and through the file dialog, bindings and zoom across the rebuilds, and a
// whole round of editing that is saved and shows in the normal GUI rebuilt afterwards.
#include "pluginguitestsupport.h"

#include "designerinput.h"

#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/coptionmenupopup.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include "vstgui_lite/support/testimages.h"
#include "vstgui_lite/uidescription/uiattributes.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/uieditor/uieditview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace PluginGUITest;
using namespace VSTGUI;
using ::testing::ElementsAre;
namespace Input = VSTGUI::Test::DesignerInput;

namespace {

// A label, a button on Gain, the scale menu, a meter, a wave view, a class the toolkit does not
// know and elements no one reads, on a 600 x 300 template.
const std::string kViews = R"(
    <view class="CTextLabel" origin="20, 20" size="120, 24" title="Tavelmoor"/>
    <view class="CKickButton" origin="20, 60" size="40, 40" control-tag="Gain"/>
    <view class="COptionMenu" origin="80, 60" size="120, 20" control-tag="Scale"/>
    <view class="CVuMeter" origin="220, 60" size="10, 100" control-tag="Level" num-led="10"/>
    <view custom-view-name="CustomWaveView" origin="250, 60" size="100, 50"/>
    <view class="NoSuchWidget" origin="400, 150" size="50, 50"/>
    <layout-hint kind="grid" step="10"/>)";
// The designer's own size is kept in the description as left, top, right, bottom. The tests that
// use it rely on 1024 x 768 as the starting size.
const std::string kEditorSize = R"(<attributes name="UIEditController" EditorSize="0,0,1024,768"/>)";

// Surrounds the same views with an element outside the template, so a save can be checked for
// keeping foreign content both beside and inside it.
Description roundDescription()
{
    return Description(R"(<vendor-notes author="test"><note>kept as it is</note></vendor-notes>
  <template name="Editor" class="CViewContainer" size="600, 300" background-color="#202020ff">)" +
                           kViews + "</template>",
                       kEditorSize);
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The marker keeps a missing node or attribute apart from one that is present but empty.
std::string attribute(const UINode* node, const std::string& name)
{
    const std::string* value = node ? node->getAttributes().getAttributeValue(name) : nullptr;
    return value ? *value : "<none>";
}

// Records the flags of every save and then saves.
class RecordingDescription : public UIDescription
{
public:
    using UIDescription::UIDescription;
    // The call is recorded before it is carried out, so a save that fails is counted as well. The
    // path is copied into a string, since the caller's pointer may not outlive the call.
    bool save(UTF8StringPtr path, int32 flags) override
    {
        saves.push_back({path, flags});
        return UIDescription::save(path, flags);
    }
    std::vector<std::pair<std::string, int32>> saves;
};

// Drives the controller with input sent to its frame. Requests to enter, leave or resize the
// designer only set flags; the rebuild follows on a timer tick, so a test has to call tick before
// it looks at the new views. Unlike a fixture that opens in SetUp, each test picks its own
// description and calls open.
class DesignerMode : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The driver works on the GUI's frame and has to go first. The null check covers tests
        // that never call open, and some tests have closed the GUI already, so close has to accept
        // a second call.
        driver.reset();
        if (gui)
            gui->close();
        gui.reset();
        EXPECT_EQ(baseline.alive(), 0);
    }

    // Opened at the normal scale unless a test set another "Scale GUI" value first.
    void open(const Description& made)
    {
        // emplace leaves an existing entry alone, so a value set by the test before open wins over
        // 0.6. A fatal assertion further down ends only this helper, not the test that called it.
        connector.values.emplace(kScaleTag, 0.6);
        description = std::make_unique<Description>(made);
        gui = std::make_unique<TestGUI>(description->path().c_str());
        ASSERT_TRUE(gui->openWith(parameters, &connector));
        gui->setGUIWindowFrame(&window);
        driver = std::make_unique<VSTGUI::Test::FrameDriver>(gui->getGUIFrame());
    }
    // The description replaced by one that records its saves (parsed from the same file).
    RecordingDescription* recordSaves()
    {
        // The controller drops its reference to the old description and takes over the one that
        // new created, so the test must not release it. The returned pointer is good for as long
        // as the controller keeps the description. Both callers swap it in before the designer
        // opens, so the designer works on the recording one.
        auto* recording = new RecordingDescription(CResourceDescription(description->path()));
        EXPECT_TRUE(recording->parse());
        gui->uiDescription->forget();
        gui->uiDescription = recording;
        return recording;
    }
    // One step of the manual clock, long enough for the GUI timer to fire.
    void tick() { time.loop->advance(50); }

    // The popup the frame shows, or null.
    COptionMenuPopup* popup() const
    {
        // Popups live in the overlay layer above the normal views; the last view there is the
        // topmost. The frame has to exist when this is called.
        CViewContainer* overlay = gui->getGUIFrame()->getOverlayLayer();
        if (!overlay || overlay->getNbViews() == 0)
            return nullptr;
        return dynamic_cast<COptionMenuPopup*>(overlay->getView(overlay->getNbViews() - 1));
    }
    // Shift + right click at `where`, then the menu's one entry chosen, as a user does it.
    void openDesignerFromContextMenu(const CPoint& where = CPoint(300, 250))
    {
        // The default point lies on an empty spot of the template. The press opens the menu, and
        // the release that belongs to it chooses nothing, so a second click on the entry is
        // needed. As a failed assertion only leaves this helper, callers check for the designer
        // themselves.
        ASSERT_EQ(driver->mouseDown(where.x, where.y, kRButton | kShift), kMouseEventHandled);
        driver->mouseUp(where.x, where.y, kRButton | kShift);
        ASSERT_NE(popup(), nullptr);
        Input::click(*driver, popup()->getEntryRect(0, 0).getCenter());
        tick();
    }
    UIEditView* editView() const
    {
        // The designer is the first view of the frame, so a null result doubles as the test for
        // the normal GUI. It also covers a closed GUI, which has no frame.
        CFrame* frame = gui->getGUIFrame();
        return frame && frame->getNbViews() > 0 ? dynamic_cast<UIEditView*>(frame->getView(0)) : nullptr;
    }
    // Belongs to the designer currently shown; it has to be fetched again after a rebuild.
    UIEditController* editor() const { return Input::editControllerOf(editView()); }
    CCommandMenuItem* fileEntry(const std::string& command) const
    {
        // Entries are found by command name, not by title: the entry titled "Save As.." has the
        // command "Save As". Entries that are no command items are passed over. Needs an open
        // designer.
        COptionMenu* file = editor()->getMenuController()->getFileMenu();
        for (int32 index = 0; index < file->getNbEntries(); ++index)
        {
            auto* item = dynamic_cast<CCommandMenuItem*>(file->getEntry(index));
            if (item && item->getCommandName() == command.c_str())
                return item;
        }
        return nullptr;
    }
    bool run(const char* category, const char* command)
    {
        // Hands the command to the controller directly, past menus and shortcuts, so commands can
        // also be sent while no designer is shown. The result says whether the command was known,
        // not whether it changed anything.
        auto item = makeOwned<CCommandMenuItem>(command, gui.get(), category, command);
        return gui->onCommandMenuItemSelected(item);
    }

    ManualTime time;
    // Members are built in the order of declaration, so the baseline is taken before any
    // description or controller exists.
    VSTGUI::Test::LiveObjectBaseline baseline;
    Parameters parameters;
    RecordingConnector connector;
    RecordingWindowFrame window;
    FileDialogs dialogs;
    VSTGUI::Test::TempFolder folder;
    std::unique_ptr<Description> description;
    std::unique_ptr<TestGUI> gui;
    std::unique_ptr<VSTGUI::Test::FrameDriver> driver;
};

//------------------------------------------------------------------------------------------------
// The context menu and the mouse observer

TEST_F(DesignerMode, OnlyShiftAndTheRightButtonAloneOfferTheDesignerOutsideIt)
{
    // Right button and shift are both required. Further modifier keys make no difference, but a
    // second mouse button rules the menu out.
    open(Description::editor(kViews, kEditorSize));
    struct Case
    {
        int32 buttons;
        bool offered;
    };
    const Case cases[] = {
        {kRButton | kShift, true},
        {kRButton | kShift | kControl | kAlt, true},
        {kRButton | kShift | kApple, true},
        {kRButton, false},
        {kRButton | kControl, false},
        {kLButton | kShift, false},
        {kMButton | kShift, false},
        {kRButton | kLButton | kShift, false},
    };
    const CPoint where(300, 250);
    for (const Case& c : cases)
    {
        // The hook is called directly, so its own answer can be seen without the frame's handling
        // of the event around it.
        const CMouseEventResult result = gui->onMouseDown(gui->getGUIFrame(), where, CButtonState(c.buttons));
        EXPECT_EQ(result, c.offered ? kMouseEventHandled : kMouseEventNotHandled) << c.buttons;
        COptionMenuPopup* shown = popup();
        ASSERT_EQ(shown != nullptr, c.offered) << c.buttons;
        if (!shown)
            continue;
        COptionMenu* menu = shown->getLevelMenu(0);
        ASSERT_EQ(menu->getNbEntries(), 1);
        auto* item = dynamic_cast<CCommandMenuItem*>(menu->getEntry(0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTitle(), "Open UIDescription Editor");
        EXPECT_EQ(item->getCommandCategory(), "File");
        EXPECT_EQ(item->getCommandName(), "Open UIDescription Editor");
        EXPECT_EQ(item->getKeycode(), "e");
        EXPECT_EQ(item->getKeyModifiers(), 0x20);
        EXPECT_EQ(item->getItemTarget(), gui.get());
        // The popup has to go before the next case, or it would be found there and taken for a new
        // one. Dismissing it is not a choice, so no rebuild may be pending.
        shown->dismiss();
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(gui->rebuildGUI);
    }
    EXPECT_EQ(gui->onMouseMoved(gui->getGUIFrame(), where, CButtonState()), kMouseEventNotHandled);
    EXPECT_EQ(gui->onMouseMoved(gui->getGUIFrame(), CPoint(40, 80), CButtonState(kLButton)), kMouseEventNotHandled);

    // Inside the designer the same click offers nothing (the canvas has its own right click).
    openDesignerFromContextMenu();
    ASSERT_NE(editView(), nullptr);
    EXPECT_EQ(gui->onMouseDown(gui->getGUIFrame(), where, CButtonState(kRButton | kShift)), kMouseEventNotHandled);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(gui->onMouseMoved(gui->getGUIFrame(), where, CButtonState()), kMouseEventNotHandled);
}

TEST_F(DesignerMode, TheMenuEntryOpensTheDesignerOnTheNextTickWithTheFileEntries)
{
    open(Description::editor(kViews, kEditorSize));
    // Press and release are sent one by one here, unlike in the helper, so that the state between
    // them can be checked.
    ASSERT_EQ(driver->mouseDown(300, 250, kRButton | kShift), kMouseEventHandled);
    driver->mouseUp(300, 250, kRButton | kShift);
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(gui->rebuildGUI) << "the release on the menu's corner chose nothing";
    Input::click(*driver, popup()->getEntryRect(0, 0).getCenter());
    // The click sets both flags but leaves the frame alone. Rebuilding at once would destroy views
    // that are still handling this very click.
    EXPECT_TRUE(gui->showGUIDesigner);
    EXPECT_TRUE(gui->rebuildGUI);
    EXPECT_EQ(editView(), nullptr) << "nothing is rebuilt before the timer ticks";
    EXPECT_TRUE(window.designer.empty());

    tick();
    ASSERT_NE(editView(), nullptr);
    // The frame itself survives the rebuilds and only its contents are exchanged, so this pointer
    // is still good after the designer has closed.
    CFrame* frame = gui->getGUIFrame();
    EXPECT_EQ(frame->getNbViews(), 1u);
    EXPECT_EQ(frame->getWidth(), 1024.0);
    EXPECT_EQ(frame->getHeight(), 768.0);
    EXPECT_EQ(editView()->getWidth(), 1024.0);
    EXPECT_EQ(editView()->getAutosizeFlags(), kAutosizeAll) << "restored after the frame took its size";
    EXPECT_TRUE(frame->getTransform() == CGraphicsTransform());
    EXPECT_TRUE(frame->focusDrawingEnabled());
    EXPECT_EQ(frame->getFocusWidth(), 1.0);
    CColor focus;
    ASSERT_TRUE(editor()->getEditorDescription()->getColor("focus", focus));
    // The focus colour comes from the designer's own description, not from the plug-in's.
    EXPECT_EQ(frame->getFocusColor(), focus);
    EXPECT_TRUE(frame->tooltipsEnabled());
    EXPECT_EQ(frame->getTooltipDelay(), 1000u);
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 1024, 768));
    EXPECT_THAT(window.designer, ElementsAre(true));
    EXPECT_EQ(editor()->getTemplateName(), "Editor");
    // Building the designer must not leave the plug-in's description with another controller, or
    // the normal GUI built later would not be bound to this one.
    EXPECT_EQ(gui->getUIDescription()->getController(), gui.get());

    struct Entry
    {
        const char* title;
        const char* command;
        const char* key;
        int32 modifiers;
    };
    // The modifier masks agree with the shortcuts pressed in these tests: 0x20 goes with control,
    // 0x10 with shift, 0x30 with both, and 0x50 with shift and alternate. Width and height share
    // their keys and differ by alternate alone. An entry without a command stands for the
    // separator.
    const Entry expected[] = {
        {"Save", "Save", "s", 0x20},
        {"Save As..", "Save As", "s", 0x30},
        {"Close Editor", "Close UIDescription Editor", "e", 0x20},
        {"", nullptr, "", 0},
        {"Increase Width", "Increase Width", ">", 0x10},
        {"Decrease Width", "Decrease Width", "<", 0x10},
        {"Increase Height", "Increase Height", ">", 0x50},
        {"Decrease Height", "Decrease Height", "<", 0x50},
    };
    COptionMenu* file = editor()->getMenuController()->getFileMenu();
    // Equal lengths are required first, because the loop uses the menu's index on the table.
    ASSERT_EQ(file->getNbEntries(), static_cast<int32>(std::size(expected)));
    for (int32 index = 0; index < file->getNbEntries(); ++index)
    {
        const Entry& e = expected[index];
        CMenuItem* item = file->getEntry(index);
        if (!e.command)
        {
            EXPECT_TRUE(item->isSeparator()) << index;
            continue;
        }
        auto* command = dynamic_cast<CCommandMenuItem*>(item);
        ASSERT_NE(command, nullptr) << index;
        EXPECT_EQ(command->getTitle(), e.title);
        EXPECT_EQ(command->getCommandCategory(), "File");
        EXPECT_EQ(command->getCommandName(), e.command);
        EXPECT_EQ(command->getKeycode(), e.key) << e.title;
        EXPECT_EQ(command->getKeyModifiers(), e.modifiers) << e.title;
        EXPECT_EQ(command->getItemTarget(), gui.get());
    }

    // Closed by its shortcut: the normal GUI at its size again on the next tick.
    Input::character(*driver, 'e', MODIFIER_CONTROL);
    EXPECT_FALSE(gui->showGUIDesigner);
    EXPECT_NE(editView(), nullptr);
    tick();
    EXPECT_EQ(editView(), nullptr);
    EXPECT_EQ(frame->getWidth(), 600.0);
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 600, 300));
    EXPECT_THAT(window.designer, ElementsAre(true, false));
    EXPECT_FALSE(frame->focusDrawingEnabled());
}

//------------------------------------------------------------------------------------------------
// The commands

TEST_F(DesignerMode, CommandsOfTheFileCategorySetTheFlagsOthersChangeNothing)
{
    open(Description::editor(kViews, kEditorSize));
    struct Case
    {
        const char* category;
        const char* command;
        bool known;
        bool designer;
        bool rebuild;
        double width;
        double height;
    };
    // The expected sizes are written as w + 0.1 * w and not as 1126.4, because they are compared
    // exactly and have to go through the same double arithmetic.
    const double w = 1024.0;
    const double h = 768.0;
    // A size step also switches the designer on: each case starts with the flag off and the four
    // size commands leave it on. Category and command have to match in full, including case, and a
    // title such as "Save As.." is no command name.
    const Case cases[] = {
        {"File", "Open UIDescription Editor", true, true, true, w, h},
        {"File", "Close UIDescription Editor", true, false, true, w, h},
        {"File", "Increase Width", true, true, true, w + 0.1 * w, h},
        {"File", "Decrease Width", true, true, true, w - 0.1 * w, h},
        {"File", "Increase Height", true, true, true, w, h + 0.1 * h},
        {"File", "Decrease Height", true, true, true, w, h - 0.1 * h},
        // Saving outside the designer does nothing, but the command is known.
        {"File", "Save", true, false, false, w, h},
        {"File", "Save As", true, false, false, w, h},
        {"Edit", "Open UIDescription Editor", false, false, false, w, h},
        {"", "Increase Width", false, false, false, w, h},
        {"file", "Save", false, false, false, w, h},
        {"File", "open uidescription editor", false, false, false, w, h},
        {"File", "Open", false, false, false, w, h},
        {"File", "Save As..", false, false, false, w, h},
        {"File", "", false, false, false, w, h},
    };
    for (const Case& c : cases)
    {
        // All four fields are reset, so no case inherits flags or a size from the one before.
        gui->showGUIDesigner = false;
        gui->rebuildGUI = false;
        gui->guiDesignerWidth = w;
        gui->guiDesignerHeight = h;
        EXPECT_EQ(run(c.category, c.command), c.known) << c.category << " " << c.command;
        EXPECT_EQ(gui->showGUIDesigner, c.designer) << c.command;
        EXPECT_EQ(gui->rebuildGUI, c.rebuild) << c.command;
        EXPECT_EQ(gui->guiDesignerWidth, c.width) << c.command;
        EXPECT_EQ(gui->guiDesignerHeight, c.height) << c.command;
    }
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(gui->onCommandMenuItemSelected(nullptr));
    EXPECT_FALSE(gui->validateCommandMenuItem(nullptr));
}

TEST_F(DesignerMode, SizeStepsAreTenPercentOfTheCurrentSizeAndTheTextKeepsSixDigits)
{
    open(Description::editor(kViews, kEditorSize));
    // The text is checked before any command, so the size read from the description is known to be
    // the starting point.
    EXPECT_EQ(gui->getGUIDesignerSize(), "0,0,1024,768");
    ASSERT_TRUE(run("File", "Increase Width"));
    EXPECT_EQ(gui->guiDesignerWidth, 1126.4);
    tick();
    ASSERT_NE(editView(), nullptr);
    // The new size is also stored in the description, which is how it gets into a saved file.
    EXPECT_EQ(*gui->getUIDescription()->getCustomAttributes("UIEditController")->getAttributeValue("EditorSize"),
              "0,0,1126.4,768");
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 1126.4);
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 1126.4, 768));

    // Decreased from there, not back to the start; no rounding on the way.
    ASSERT_TRUE(run("File", "Decrease Width"));
    // A step down does not undo a step up: 10 % of 1126.4 is 112.64, which leads to 1013.76 and
    // not back to 1024.
    EXPECT_EQ(gui->guiDesignerWidth, 1126.4 - 0.1 * 1126.4);
    EXPECT_DOUBLE_EQ(gui->guiDesignerWidth, 1013.76);
    EXPECT_NE(gui->guiDesignerWidth, 1024.0);

    const double steps[] = {1126.4, 1239.04, 1362.944, 1499.2384, 1649.16224};
    // Back to a round start for the series. The rebuild asked for by the last command is still
    // pending, and the first tick of the loop carries it out with this width.
    gui->guiDesignerWidth = 1024.0;
    double width = 1024.0;
    for (double expected : steps)
    {
        // Chosen by the shortcut shift + '>' while the designer is shown.
        tick();
        ASSERT_NE(editView(), nullptr);
        Input::character(*driver, '>', MODIFIER_SHIFT);
        // Computed with the same expression step by step, so it matches to the last bit. The
        // decimal literals cannot do that and are compared with a small tolerance.
        width = width + 0.1 * width;
        EXPECT_EQ(gui->guiDesignerWidth, width);
        EXPECT_DOUBLE_EQ(gui->guiDesignerWidth, expected);
    }
    // The field still holds 1649.16224, but the text keeps six significant digits. After the next
    // rebuild the frame is 1649.16 wide, so the digits cut off are lost from then on.
    EXPECT_EQ(gui->getGUIDesignerSize(), "0,0,1649.16,768");
    Input::character(*driver, '<', MODIFIER_SHIFT | MODIFIER_ALTERNATE);
    EXPECT_DOUBLE_EQ(gui->guiDesignerHeight, 691.2);
    // The designer takes the size the text gives, as a later open reads it.
    tick();
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 1649.16);

    // The text is what a later open reads back.
    Input::character(*driver, 'e', MODIFIER_CONTROL);
    // The designer is left before the GUI closes, so the next open shows the normal GUI. The
    // stored size is read all the same.
    tick();
    gui->close();
    ASSERT_TRUE(gui->openWith(parameters, &connector));
    EXPECT_EQ(gui->guiDesignerWidth, 1649.16);
    EXPECT_EQ(gui->guiDesignerHeight, 691.2);
}

TEST_F(DesignerMode, TheSizeTextHasAtMostSixSignificantDigitsInAnyLocale)
{
    const Description made = Description::editor("");
    // Never opened: the size text depends on two fields only and needs no frame, connector or
    // timer.
    TestGUI plain(made.path().c_str());
    struct Case
    {
        double width;
        double height;
        const char* text;
    };
    const Case cases[] = {
        {1024, 768, "0,0,1024,768"},
        {1126.4, 1362.944, "0,0,1126.4,1362.94"},
        {1649.16224, 691.2, "0,0,1649.16,691.2"},
        {1234567.0, 0.5, "0,0,1.23457e+06,0.5"},
    };
    // Stays in force until the end of the test. The text must keep the point as decimal mark,
    // because a comma already separates the four numbers: 1126.4 written with a comma would read
    // as one number more.
    const CommaGlobalLocale hostLocale;
    for (const Case& c : cases)
    {
        plain.guiDesignerWidth = c.width;
        plain.guiDesignerHeight = c.height;
        EXPECT_EQ(plain.getGUIDesignerSize(), c.text);
    }
}

TEST_F(DesignerMode, SaveIsEnabledExactlyWhenThePathIsStored)
{
    struct Case
    {
        const char* custom;
        bool enabled;
    };
    // What counts is that the attribute exists, not what it holds: an empty path enables the entry
    // just like a full one.
    const Case cases[] = {
        {"", false},
        {R"(<attributes name="MorvelEditor"/>)", false},
        {R"(<attributes name="MorvelEditor" Other="/tmp/x.uidesc"/>)", false},
        {R"(<attributes name="MorvelEditor" Path=""/>)", true},
        {R"(<attributes name="MorvelEditor" Path="/tmp/x.uidesc"/>)", true},
    };
    for (const Case& c : cases)
    {
        const Description made = Description::editor(kViews, c.custom);
        TestGUI plain(made.path().c_str());
        auto save = makeOwned<CCommandMenuItem>("Save", &plain, "File", "Save");
        // The item starts in the opposite state, so the expected one can only come from the
        // validation.
        save->setEnabled(!c.enabled);
        EXPECT_TRUE(plain.validateCommandMenuItem(save)) << c.custom;
        EXPECT_EQ(save->isEnabled(), c.enabled) << c.custom;
        EXPECT_NE(plain.getUIDescription()->getCustomAttributes("MorvelEditor"), nullptr) << "made when missing";

        // Any other item is left as it is.
        const char* others[][2] = {{"File", "Save As"}, {"File", "Close UIDescription Editor"}, {"Edit", "Save"}};
        for (const auto& other : others)
        {
            auto item = makeOwned<CCommandMenuItem>(other[1], &plain, other[0], other[1]);
            // Disabled and checked is a state the controller would not leave by chance if it
            // touched the item. The false result tells the caller that the item was not handled.
            item->setEnabled(false);
            item->setChecked(true);
            EXPECT_FALSE(plain.validateCommandMenuItem(item)) << other[0] << " " << other[1];
            EXPECT_FALSE(item->isEnabled());
            EXPECT_TRUE(item->isChecked());
        }
    }
}

//------------------------------------------------------------------------------------------------
// Saving

TEST_F(DesignerMode, SaveFlagsComeFromTheDesignersSettings)
{
    open(Description::editor(kViews, kEditorSize));
    // Swapped in before the designer is built, so the saves started from its menu are recorded
    // too.
    RecordingDescription* recording = recordSaves();
    run("File", "Open UIDescription Editor");
    tick();
    ASSERT_NE(editor(), nullptr);
    struct Case
    {
        const char* encodeBitmaps; // null: the setting is missing
        const char* writeRCFile;
        int32 flags;
    };
    // The two settings add up: "WriteRCFile" gives 1 and "EncodeBitmaps" 2, so both give 3. A
    // missing setting counts like "false".
    const Case cases[] = {
        {nullptr, nullptr, 0}, {"false", "false", 0}, {"true", nullptr, 2},
        {nullptr, "true", 1},  {"true", "true", 3},   {"false", "true", 1},
    };
    const std::string file = folder.file("flags.uidesc");
    for (const Case& c : cases)
    {
        UIAttributes* settings = editor()->getSettings();
        // Both are removed first, because a null in the table means that the attribute is absent
        // and not that it keeps the value of the previous case.
        settings->removeAttribute("EncodeBitmaps");
        settings->removeAttribute("WriteRCFile");
        if (c.encodeBitmaps)
            settings->setAttribute("EncodeBitmaps", c.encodeBitmaps);
        if (c.writeRCFile)
            settings->setAttribute("WriteRCFile", c.writeRCFile);
        recording->saves.clear();
        // save(true) asks for a file each time, even with a path stored, so each case needs its
        // own answer.
        dialogs.answer(file);
        gui->save(true);
        ASSERT_EQ(recording->saves.size(), 1u);
        EXPECT_EQ(recording->saves[0].first, file);
        EXPECT_EQ(recording->saves[0].second, c.flags) << (c.encodeBitmaps ? c.encodeBitmaps : "-") << " "
                                                       << (c.writeRCFile ? c.writeRCFile : "-");
    }
    // The settings switched in the designer's own menu reach the save as well.
    UIAttributes* settings = editor()->getSettings();
    settings->removeAttribute("EncodeBitmaps");
    settings->removeAttribute("WriteRCFile");
    // Both settings are absent at this point, so choosing the entry once switches the bitmaps on,
    // and the flags come to 2. The path stored by the loop lets the shortcut save without a
    // dialog.
    ASSERT_TRUE(Input::chooseMenuEntry(*driver, *editView(), "Options", "Encode Bitmaps"));
    recording->saves.clear();
    Input::character(*driver, 's', MODIFIER_CONTROL);
    ASSERT_EQ(recording->saves.size(), 1u) << "a plain save to the stored path";
    EXPECT_EQ(recording->saves[0].second, 2);
}

TEST_F(DesignerMode, SaveAsAsksForAFileAndStoresItsPathInTheDescription)
{
    open(Description::editor(kViews, kEditorSize));
    RecordingDescription* recording = recordSaves();

    // Outside the designer nothing happens.
    gui->save(true);
    gui->save(false);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(recording->saves.empty());

    openDesignerFromContextMenu();
    ASSERT_NE(editor(), nullptr);
    CCommandMenuItem* save = fileEntry("Save");
    ASSERT_NE(save, nullptr);
    // Validation asks the controller, the item's target, to set the enabled state again. It has to
    // be repeated after each change of the path, as the item does not follow by itself.
    save->validate();
    EXPECT_FALSE(save->isEnabled()) << "no path stored yet";

    // "Save" without a path asks as "Save As" does; cancelled, nothing is saved or stored.
    dialogs.cancel();
    gui->save(false);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(dialogs.asked[0].title, "Save UIDescription File");
    EXPECT_EQ(dialogs.asked[0].defaultSaveName, "PluginGUI.uidesc");
    EXPECT_EQ(dialogs.asked[0].initialDirectory, "");
    EXPECT_TRUE(recording->saves.empty());
    save->validate();
    EXPECT_FALSE(save->isEnabled()) << "still no path after a cancel";

    // "Save As.." from the menu bar: the chosen file is written, with its own path in it.
    const std::string file = folder.file("chosen.uidesc");
    // The path goes into the description before the file is written; otherwise the file would lack
    // its own path and a later session could not save to it directly.
    dialogs.answer(file);
    ASSERT_TRUE(Input::chooseMenuEntry(*driver, *editView(), "File", "Save As.."));
    ASSERT_EQ(dialogs.asked.size(), 2u);
    ASSERT_EQ(recording->saves.size(), 1u);
    EXPECT_EQ(recording->saves[0].first, file);
    // Choosing the entry from the menu must not leave a check mark on it.
    EXPECT_FALSE(fileEntry("Save As")->isChecked());
    // Parsed afresh from the file, so the checks see what was written and not what the designer
    // holds in memory.
    UIDescription written(CResourceDescription(file.c_str()));
    ASSERT_TRUE(written.parse());
    ASSERT_NE(written.getCustomAttributes("MorvelEditor"), nullptr);
    EXPECT_EQ(*written.getCustomAttributes("MorvelEditor")->getAttributeValue("Path"), file);
    EXPECT_EQ(*written.getCustomAttributes("UIEditController")->getAttributeValue("EditorSize"), "0,0,1024,768");
    save->validate();
    EXPECT_TRUE(save->isEnabled());

    // "Save" now writes there without asking; "Save As" starts the dialog at the stored file.
    Input::character(*driver, 's', MODIFIER_CONTROL);
    // The number of dialogs stays at two while the number of saves grows: the shortcut took the
    // stored path.
    EXPECT_EQ(dialogs.asked.size(), 2u);
    ASSERT_EQ(recording->saves.size(), 2u);
    EXPECT_EQ(recording->saves[1].first, file);
    dialogs.cancel();
    Input::character(*driver, 'S', MODIFIER_CONTROL | MODIFIER_SHIFT);
    ASSERT_EQ(dialogs.asked.size(), 3u);
    // The dialog is given the full path of the stored file, name included, and not just its
    // folder.
    EXPECT_EQ(dialogs.asked[2].initialDirectory, file);
    EXPECT_EQ(recording->saves.size(), 2u);
    EXPECT_EQ(*gui->getUIDescription()->getCustomAttributes("MorvelEditor")->getAttributeValue("Path"), file);

    // A file that cannot be written: nothing is kept of it, "Save" still goes to the old file.
    dialogs.answer(folder.file("no-such-folder/x.uidesc"));
    gui->save(true);
    EXPECT_EQ(*gui->getUIDescription()->getCustomAttributes("MorvelEditor")->getAttributeValue("Path"), file);
}

TEST_F(DesignerMode, AnEmptyStoredPathOpensTheDialogAndAFailedFirstSaveStoresNothing)
{
    open(Description::editor(kViews, kEditorSize + R"(<attributes name="MorvelEditor" Path=""/>)"));
    openDesignerFromContextMenu();
    CCommandMenuItem* save = fileEntry("Save");
    ASSERT_NE(save, nullptr);
    // The entry is enabled, as the attribute exists, yet the empty path cannot be written to, so
    // choosing it leads to the dialog.
    save->validate();
    EXPECT_TRUE(save->isEnabled());
    dialogs.answer(folder.file("missing/PluginGUI.uidesc"));
    Input::character(*driver, 's', MODIFIER_CONTROL);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].initialDirectory, "");
    // The failed save puts back the former value, here the empty string. In the second half there
    // was no attribute to begin with, so the right result is its absence; an empty one would
    // wrongly enable "Save".
    EXPECT_EQ(*gui->getUIDescription()->getCustomAttributes("MorvelEditor")->getAttributeValue("Path"), "");

    const Description fresh = Description::editor(kViews);
    gui->close();
    gui = std::make_unique<TestGUI>(fresh.path().c_str());
    ASSERT_TRUE(gui->openWith(parameters, &connector));
    // The driver still belongs to the first GUI's frame, so the designer is opened by command here
    // and not by mouse.
    run("File", "Open UIDescription Editor");
    tick();
    dialogs.answer(folder.file("missing/PluginGUI.uidesc"));
    gui->save(true);
    EXPECT_FALSE(gui->getUIDescription()->getCustomAttributes("MorvelEditor")->hasAttribute("Path"));
}

//------------------------------------------------------------------------------------------------
// Bindings, custom views and the zoom across rebuilds

TEST_F(DesignerMode, ThePreviewIsBoundWhileShownAndTheNormalGUIAloneAfterwards)
{
    // Zoomed to 125 % by the plug-in's "Scale GUI".
    connector.values[kScaleTag] = 0.8;
    open(Description::editor(kViews, kEditorSize));
    ASSERT_EQ(gui->getZoomFactor(), 1.25);
    ASSERT_EQ(gui->getGUIFrame()->getWidth(), 750.0);
    // The map belongs to the controller and outlasts the rebuilds, so one reference serves the
    // whole test; only the controls inside the receivers change.
    const auto& receivers = gui->getControlUpdateReceivers();
    ASSERT_EQ(receivers.at(kGainTag)->getControls().size(), 1u);
    // Kept for comparison only. The button is gone once the designer is built, so the pointer must
    // not be followed after that.
    CControl* normalButton = receivers.at(kGainTag)->getControls()[0];
    const size_t registered = connector.registered.size();

    openDesignerFromContextMenu();
    ASSERT_NE(editor(), nullptr);
    // The preview's scale menu was bound, but the designer stays unzoomed at its own size.
    EXPECT_TRUE(gui->getGUIFrame()->getTransform() == CGraphicsTransform());
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 1024.0);
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 1024, 768));
    // The zoom factor is remembered while the designer is shown without it, so the normal GUI can
    // return at the right size.
    EXPECT_EQ(gui->getZoomFactor(), 1.25);
    // The preview's controls show the plug-in's values; the normal GUI's are gone.
    ASSERT_EQ(receivers.at(kGainTag)->getControls().size(), 1u);
    EXPECT_NE(receivers.at(kGainTag)->getControls()[0], normalButton);
    EXPECT_EQ(receivers.at(kScaleTag)->getControls().size(), 1u);
    EXPECT_EQ(gui->getWriteableControls().size(), 1u);
    // Registrations are counted over the whole test and not reset, so the views alive now are the
    // difference of the two lists. That difference has to stay at one through each rebuild.
    EXPECT_EQ(connector.registered.size(), registered + 1) << "the preview's wave view";
    EXPECT_EQ(connector.deregistered.size(), 1u) << "the normal GUI's wave view";

    // An edit rebuilds the preview: the bindings follow it, nothing is left twice.
    UINode* label = Input::findViewNode(*editor()->getTemplateNode(), "title", "Tavelmoor");
    Input::click(*driver, Input::centreOf(*editor(), label));
    // The arrow key moves the selected label by one pixel, from 20 to 21. That is enough of an
    // edit to have the preview rebuilt.
    Input::key(*driver, VKEY_RIGHT);
    EXPECT_EQ(attribute(label, "origin"), "21, 20");
    EXPECT_EQ(receivers.at(kGainTag)->getControls().size(), 1u);
    EXPECT_EQ(gui->getWriteableControls().size(), 1u);
    EXPECT_EQ(connector.registered.size() - connector.deregistered.size(), 1u);

    // Meters stand still and the plug-in hears no pings while the designer is shown.
    const int pings = connector.pings;
    // The new level waits in the connector. The meter may not show it on this tick, but has to on
    // a tick after the designer has closed.
    connector.values[kLevelTag] = 0.7;
    tick();
    EXPECT_EQ(connector.pings, pings);
    EXPECT_NE(gui->getWriteableControls()[0]->getValue(), 0.7f);

    // A "Scale GUI" change from the host while designing only changes the zoom to come.
    connector.values[kScaleTag] = 0.4; // "medium", 85 %
    gui->updateGUIControlVST(kScaleTag, 0.4f);
    tick();
    EXPECT_TRUE(gui->getGUIFrame()->getTransform() == CGraphicsTransform());
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 1024.0);

    Input::character(*driver, 'e', MODIFIER_CONTROL);
    tick();
    EXPECT_EQ(editView(), nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(gui->getZoomFactor()), 0.85f);
    // The zoom changed during the design session is applied with the rebuild: 600 times 0.85 is
    // 510. The factor is a float, hence the conversion in the exact comparison.
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 600.0 * static_cast<double>(0.85f));
    EXPECT_EQ(window.sizes.back().getWidth(), 600.0 * static_cast<double>(0.85f));
    EXPECT_EQ(receivers.at(kGainTag)->getControls().size(), 1u);
    EXPECT_EQ(receivers.at(kScaleTag)->getControls().size(), 1u);
    EXPECT_EQ(gui->getWriteableControls().size(), 1u);
    EXPECT_EQ(connector.registered.size() - connector.deregistered.size(), 1u);
    // The meter moves again with the timer.
    tick();
    EXPECT_FLOAT_EQ(gui->getWriteableControls()[0]->getValue(), 0.7f);
    EXPECT_GT(connector.pings, pings);
    EXPECT_TRUE(connector.changes.empty()) << "nothing in the preview was operated";
}

TEST_F(DesignerMode, ClosingTheGUIWhileDesigningLeavesNothingAndTheDesignerComesBackOnOpen)
{
    open(Description::editor(kViews, kEditorSize));
    openDesignerFromContextMenu();
    ASSERT_NE(editor(), nullptr);
    // The driver has to let go of the frame before close destroys it.
    driver.reset();
    gui->close();
    EXPECT_EQ(gui->getGUIFrame(), nullptr);
    // No timer may be left, whether of the controller or of the designer, as it would call into
    // objects that no longer exist.
    EXPECT_EQ(time.loop->getTimerCount(), 0u);

    // The designer flag carries over to the next open of the same controller.
    ASSERT_TRUE(gui->openWith(parameters, &connector));
    EXPECT_NE(editView(), nullptr);
    EXPECT_EQ(gui->getGUIFrame()->getWidth(), 1024.0);
    gui->close();
}

//------------------------------------------------------------------------------------------------
// A whole round

TEST_F(DesignerMode, AWholeRoundIsSavedAndShowsInTheNormalGUIAfterwards)
{
    open(roundDescription());
    openDesignerFromContextMenu();
    ASSERT_NE(editView(), nullptr);
    // The node belongs to the description and not to the preview. It stays the same object while
    // edits, undo and redo change its attributes, so it can be held for the whole round.
    UINode* label = Input::findViewNode(*editor()->getTemplateNode(), "title", "Tavelmoor");
    ASSERT_NE(label, nullptr);

    // Selected by a click, dragged 10 pixels to the right.
    Input::click(*driver, Input::centreOf(*editor(), label));
    ASSERT_EQ(editor()->getPrimarySelection(), label);
    // Worked out again for the drag, from the current layout of the canvas. The drag of 10 pixels
    // turns the origin 20, 20 into 30, 20.
    const CPoint centre = Input::centreOf(*editor(), label);
    Input::drag(*driver, centre, centre + CPoint(10, 0));
    EXPECT_EQ(attribute(label, "origin"), "30, 20");

    // A new title typed into the inspector; undone and redone by the shortcuts.
    Input::editAttribute(*driver, *editView(), "title", "Hello");
    EXPECT_EQ(attribute(label, "title"), "Hello");
    // One undo takes back the title alone. The drag is a step of its own, so the origin is still
    // 30, 20 after undo and redo.
    Input::character(*driver, 'z', MODIFIER_CONTROL);
    EXPECT_EQ(attribute(label, "title"), "Tavelmoor");
    Input::character(*driver, 'Z', MODIFIER_CONTROL | MODIFIER_SHIFT);
    EXPECT_EQ(attribute(label, "title"), "Hello");
    EXPECT_EQ(attribute(label, "origin"), "30, 20");

    // The image shows the state after the edits only if the frame has been drawn again first.
    driver->redrawAll();
    EXPECT_TRUE(driver->writePNG(VSTGUI::Test::artifactPath("plugingui_designer.png")));

    // Saved as a new file, then closed from the menu bar.
    const std::string file = folder.file("edited.uidesc");
    dialogs.answer(file);
    ASSERT_TRUE(Input::chooseMenuEntry(*driver, *editView(), "File", "Save As.."));
    // The order matters: the path is stored by the save, and the close afterwards only asks for
    // the rebuild that the tick carries out.
    ASSERT_TRUE(Input::chooseMenuEntry(*driver, *editView(), "File", "Close Editor"));
    tick();
    ASSERT_EQ(editView(), nullptr);
    EXPECT_EQ(window.sizes.back(), CRect(0, 0, 600, 300));

    // The file holds exactly these edits, the path it was saved at, and everything else as it was.
    UIDescription saved(CResourceDescription(file.c_str()));
    ASSERT_TRUE(saved.parse());
    // The expected tree is the untouched source file with the same edits applied by hand, so
    // whatever else the designer changed shows up as a difference.
    UIDescription expected(CResourceDescription(description->path()));
    ASSERT_TRUE(expected.parse());
    // Looked up by the old title, so this has to come before the title is set.
    UINode* expectedLabel = Input::findViewNode(*expected.getTemplateNode("Editor"), "title", "Tavelmoor");
    expectedLabel->getAttributes().setAttribute("origin", "30, 20");
    expectedLabel->getAttributes().setAttribute("title", "Hello");
    // Opening asks for "Settings", the "File" menu for "MorvelEditor", both made when missing.
    expected.getCustomAttributes("Settings", true);
    expected.getCustomAttributes("MorvelEditor", true)->setAttribute("Path", file);
    EXPECT_TRUE(saved.getRootNode()->isEqual(*expected.getRootNode())) << readFile(file);
    // Both trees come from the same parser, so an element it dropped would be missing on either
    // side and the comparison would still hold. Searching the raw text covers that case.
    const std::string text = readFile(file);
    EXPECT_NE(text.find("<vendor-notes author=\"test\">"), std::string::npos);
    EXPECT_NE(text.find("<layout-hint kind=\"grid\" step=\"10\""), std::string::npos);
    EXPECT_NE(text.find("NoSuchWidget"), std::string::npos);

    // The normal GUI, rebuilt from the edited description, shows the label moved and renamed.
    std::vector<CTextLabel*> labels = viewsOf<CTextLabel>(gui->getGUIFrame());
    CTextLabel* shown = nullptr;
    // The label is searched by its text, because the rebuild made new views and earlier pointers
    // to them would be stale.
    for (CTextLabel* candidate : labels)
        if (candidate->getText() == "Hello")
            shown = candidate;
    ASSERT_NE(shown, nullptr);
    // The right and bottom edges follow from the size of 120 x 24: 30 + 120 is 150 and 20 + 24 is
    // 44. The size is untouched, and only the origin moved.
    EXPECT_EQ(shown->getViewSize(), CRect(30, 20, 150, 44));
    driver->redrawAll();
    EXPECT_TRUE(driver->writePNG(VSTGUI::Test::artifactPath("plugingui_after_designer.png")));
    // Editing the layout must not look like operating the plug-in, so no parameter change may have
    // been reported in the whole round.
    EXPECT_TRUE(connector.changes.empty());
}

} // namespace

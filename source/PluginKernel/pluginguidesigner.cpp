// PluginGUI's designer mode: the context menu that opens the UI-description editor, the mouse
// observer, the commands of the designer's "File" menu, the designer build and saving the edited
// description.
#include "plugingui.h"

#include "vstgui_lite/lib/ccolor.h"
#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/uidescription/uiattributes.h"
#include "vstgui_lite/uidescription/uidescription.h"
#include "vstgui_lite/uieditor/uieditcontroller.h"

#include <locale>
#include <sstream>

namespace VSTGUI {

namespace {

constexpr const char* kFileCategory = "File";
constexpr const char* kOpenEditor = "Open UIDescription Editor";
constexpr const char* kCloseEditor = "Close UIDescription Editor";
constexpr const char* kSave = "Save";
constexpr const char* kSaveAs = "Save As";
constexpr const char* kIncreaseWidth = "Increase Width";
constexpr const char* kDecreaseWidth = "Decrease Width";
constexpr const char* kIncreaseHeight = "Increase Height";
constexpr const char* kDecreaseHeight = "Decrease Height";

// The description's own record of where the designer saved it last.
constexpr const char* kMorvelEditorAttributes = "MorvelEditor";
constexpr const char* kPathKey = "Path";

// One entry the GUI controller puts into the designer's "File" menu; a negative position appends.
struct FileMenuEntry
{
    const char* title;
    const char* command; // null: a separator
    int32 position;
    const char* key;
    int32 modifiers;
};

const FileMenuEntry kFileMenuEntries[] = {
    {"Save", kSave, 0, "s", kControl},
    {"Save As..", kSaveAs, 1, "s", kShift | kControl},
    {"Close Editor", kCloseEditor, -1, "e", kControl},
    {"", nullptr, -1, "", 0},
    {"Increase Width", kIncreaseWidth, -1, ">", kShift},
    {"Decrease Width", kDecreaseWidth, -1, "<", kShift},
    {"Increase Height", kIncreaseHeight, -1, ">", kShift | kAlt},
    {"Decrease Height", kDecreaseHeight, -1, "<", kShift | kAlt},
};

CCommandMenuItem* fileCommand(const char* title, ICommandMenuItemTarget* target, const char* command)
{
    return new CCommandMenuItem(title, target, kFileCategory, command);
}

// The "Path" the last "Save As" stored, null when there is none (an empty one counts as stored).
const std::string* storedPath(UIDescription& description)
{
    return description.getCustomAttributes(kMorvelEditorAttributes, true)->getAttributeValue(kPathKey);
}

bool settingIsOn(const UIAttributes& settings, const char* key)
{
    bool value = false;
    return settings.getBooleanAttribute(key, value) && value;
}

} // namespace

//------------------------------------------------------------------------------------------------
// The mouse observer

CMouseEventResult PluginGUI::onMouseDown(CFrame* frame, const CPoint& where, const CButtonState& buttons)
{
    CMouseEventResult result = kMouseEventNotHandled;
    if (buttons.isRightButton() && (buttons & kShift))
    {
        if (!showGUIDesigner)
        {
            auto* menu = new COptionMenu();
            CMenuItem* item = menu->addEntry(fileCommand(kOpenEditor, this, kOpenEditor));
            item->setKey("e", kControl);
            menu->popup(frame, where);
            result = kMouseEventHandled;
            // The popup holds the menu while it is shown.
            menu->forget();
        }
        return result;
    }
    if (showGUIDesigner)
        return result;
    if (sendAAXMouseDown(getControlID_WithMouseCoords(where), buttons) == kMouseEventHandled)
        return kMouseEventHandled;
    if (sendAUMouseDown(getControl_WithMouseCoords(where), buttons) == kMouseEventHandled)
        return kMouseEventHandled;
    return result;
}

CMouseEventResult PluginGUI::onMouseMoved(CFrame* /*frame*/, const CPoint& where, const CButtonState& buttons)
{
    if (showGUIDesigner)
        return kMouseEventNotHandled;
    if (sendAAXMouseMoved(getControlID_WithMouseCoords(where), buttons, where) == kMouseEventHandled)
        return kMouseEventHandled;
    if (sendAUMouseDown(getControl_WithMouseCoords(where), buttons) == kMouseEventHandled)
        return kMouseEventHandled;
    return kMouseEventNotHandled;
}

//------------------------------------------------------------------------------------------------
// The commands

bool PluginGUI::validateCommandMenuItem(CCommandMenuItem* item)
{
    if (!item || !item->isCommandCategory(kFileCategory) || !item->isCommandName(kSave))
        return false;
    item->setEnabled(uiDescription && storedPath(*uiDescription) != nullptr);
    return true;
}

bool PluginGUI::onCommandMenuItemSelected(CCommandMenuItem* item)
{
    if (!item || !item->isCommandCategory(kFileCategory))
        return false;
    // The designer comes, goes or takes its new size on the next timer tick, outside the menu
    // or key handling that chose the command (the edit view goes with the rebuild).
    const auto rebuildDesigner = [this](bool shown) {
        showGUIDesigner = shown;
        rebuildGUI = true;
    };
    if (item->isCommandName(kOpenEditor))
        rebuildDesigner(true);
    else if (item->isCommandName(kCloseEditor))
        rebuildDesigner(false);
    else if (item->isCommandName(kSave) || item->isCommandName(kSaveAs))
    {
        save(item->isCommandName(kSaveAs));
        item->setChecked(false);
    }
    else if (item->isCommandName(kIncreaseWidth))
    {
        guiDesignerWidth = guiDesignerWidth + 0.1 * guiDesignerWidth;
        rebuildDesigner(true);
    }
    else if (item->isCommandName(kDecreaseWidth))
    {
        guiDesignerWidth = guiDesignerWidth - 0.1 * guiDesignerWidth;
        rebuildDesigner(true);
    }
    else if (item->isCommandName(kIncreaseHeight))
    {
        guiDesignerHeight = guiDesignerHeight + 0.1 * guiDesignerHeight;
        rebuildDesigner(true);
    }
    else if (item->isCommandName(kDecreaseHeight))
    {
        guiDesignerHeight = guiDesignerHeight - 0.1 * guiDesignerHeight;
        rebuildDesigner(true);
    }
    else
        return false;
    return true;
}

//------------------------------------------------------------------------------------------------
// The designer build

bool PluginGUI::createDesignerGUI()
{
    if (!uiDescription)
        return false;
    // The designer is not zoomed; the zoom factor stays for the normal GUI.
    guiFrame->setTransform(CGraphicsTransform());
    uiDescription->setController(this);
    uiDescription->getCustomAttributes(UIEditController::kAttributeSetName, true)
        ->setAttribute(UIEditController::kEditorSizeKey, getGUIDesignerSize());

    // The edit controller's preview binds its controls through this controller; a "Scale GUI"
    // control among them must not zoom the designer's frame while it is built.
    buildingDesigner = true;
    auto* editController = new UIEditController(uiDescription, viewName.c_str());
    CView* editView = editController->createEditView();
    buildingDesigner = false;
    if (!editView)
    {
        editController->forget();
        return false;
    }
    // From here the edit view owns its controller; both go when the next rebuild empties the frame.
    showGUIDesigner = true;
    guiFrame->addView(editView);

    // The frame takes the edit view's size without resizing the edit view.
    const int32 autosize = editView->getAutosizeFlags();
    editView->setAutosizeFlags(kAutosizeNone);
    guiFrame->setFocusDrawingEnabled(false);
    guiFrame->setSize(editView->getWidth(), editView->getHeight());
    editView->setAutosizeFlags(autosize);

    guiFrame->enableTooltips(true, 1000);

    CColor focus = kBlueCColor;
    if (const IUIDescription* look = editController->getEditorDescription())
        look->getColor("focus", focus);
    guiFrame->setFocusColor(focus);
    guiFrame->setFocusDrawingEnabled(true);
    guiFrame->setFocusWidth(1.0);

    COptionMenu* fileMenu = editController->getMenuController() ? editController->getMenuController()->getFileMenu()
                                                                 : nullptr;
    if (fileMenu)
    {
        for (const FileMenuEntry& entry : kFileMenuEntries)
        {
            if (!entry.command)
            {
                fileMenu->addSeparator(entry.position);
                continue;
            }
            CMenuItem* item = fileMenu->addEntry(fileCommand(entry.title, this, entry.command), entry.position);
            item->setKey(entry.key, entry.modifiers);
        }
    }

    if (guiWindowFrame)
    {
        guiWindowFrame->setWindowFrameSize(0, 0, editView->getWidth(), editView->getHeight());
        guiWindowFrame->enableGUIDesigner(true);
    }
    return true;
}

std::string PluginGUI::getGUIDesignerSize() const
{
    std::ostringstream text;
    // A host's global locale must not group the digits.
    text.imbue(std::locale::classic());
    text << "0,0," << guiDesignerWidth << "," << guiDesignerHeight;
    return text.str();
}

//------------------------------------------------------------------------------------------------
// Saving

void PluginGUI::save(bool saveAs)
{
    if (!showGUIDesigner || !uiDescription)
        return;

    int32 flags = 0;
    CView* firstView = guiFrame && guiFrame->getNbViews() > 0 ? guiFrame->getView(0) : nullptr;
    if (auto* editController = dynamic_cast<UIEditController*>(firstView ? getViewController(firstView, false) : nullptr))
    {
        const UIAttributes& settings = *editController->getSettings();
        if (settingIsOn(settings, UIEditController::kEncodeBitmapsSettingsKey))
            flags |= UIDescription::kWriteImagesIntoXMLFile;
        if (settingIsOn(settings, UIEditController::kWriteWindowsRCFileSettingsKey))
            flags |= UIDescription::kWriteWindowsResourceFile;
    }

    const std::string* stored = storedPath(*uiDescription);
    const bool hadPath = stored != nullptr;
    const std::string path = hadPath ? *stored : std::string();
    std::string target;
    if (!path.empty() && !saveAs)
        target = path;
    else
    {
        target = chooseFileToSave("Save UIDescription File", "PluginGUI.uidesc", path);
        if (target.empty())
            return;
        // The file itself carries where it was saved, for the next open and save.
        uiDescription->getCustomAttributes(kMorvelEditorAttributes, true)->setAttribute(kPathKey, target);
    }
    uiDescription->getCustomAttributes(UIEditController::kAttributeSetName, true)
        ->setAttribute(UIEditController::kEditorSizeKey, getGUIDesignerSize());
    if (uiDescription->save(target.c_str(), flags) || target == path)
        return;
    // A file that could not be written is not where the description was saved: "Save" asks
    // for a file again, as after a cancelled dialog.
    UIAttributes* record = uiDescription->getCustomAttributes(kMorvelEditorAttributes, true);
    if (hadPath)
        record->setAttribute(kPathKey, path);
    else
        record->removeAttribute(kPathKey);
}

} // namespace VSTGUI

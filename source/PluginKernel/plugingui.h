// PluginGUI: the editor's GUI controller. It loads the UI description of the plug-in, opens a
// frame in the parent window the host gives the editor, builds the view tree of one template of
// the description into it, keeps the GUI's own copies of the plug-in's parameters, binds every
// control to its parameter through one ControlUpdateReceiver per tag, runs the GUI timer (50 ms
// once open) and scales the GUI in six steps. A shift + right click on the GUI offers "Open
// UIDescription Editor": the next timer tick rebuilds the frame as the designer (the toolkit's
// UIEditController on the same description), whose "File" menu saves the edited description,
// resizes the designer and closes it again; a control bound to the "Preset" switch writes the
// plug-in's values as preset source text. It knows nothing of any plug-in API: it reaches the
// plug-in through an IGUIPluginConnector and asks its hosting window for a size through an
// IGUIWindowFrame.
//
// The class is defined over several files:
//   plugingui.cpp             bundle reference, construction, open, close, building, scaling,
//                             the timer and the default callbacks
//   pluginguidesigner.cpp     the designer: context menu, mouse observer, commands, the
//                             designer build, saving the description
//   pluginguipresetwriter.cpp the preset source writer
//   pluginguibinding.cpp      binding of controls, user edits, the timer's idle work, controls
//                             under the mouse
//   pluginguiviewfactory.cpp  the custom views of the description, sub-controllers, view removal
//
// Calling order expected of the owner: construct; open; after a successful open
// setGUIWindowFrame with the hosting window; timer ticks and events; close; destroy. close is
// harmless when open failed or never ran; a second open closes the GUI of the first.
//
// Thread contract: UI thread only (the owner's calls, the toolkit's events and the timer, which
// fires on the UI thread's run loop). The bundle reference shared by all controllers of the
// module is touched only by construction and destruction. Saving the description and writing a
// preset block the UI thread while their file dialog is open.
#pragma once

#include "controlupdatereceiver.h"
#include "pluginstructures.h"

#include "vstgui_lite/lib/cmenuitem.h"
#include "vstgui_lite/lib/frameobservers.h"
#include "vstgui_lite/lib/icontroller.h"
#include "vstgui_lite/lib/platformtype.h"
#include "vstgui_lite/lib/vstguieditorinterface.h"

#include <map>
#include <string>
#include <vector>

class PluginParameter;

namespace VSTGUI {

class CFrame;
class CVSTGUITimer;
class CView;
class UIDescription;

// --- The bundle reference: the folder of the plug-in bundle this module was loaded from, which
// the toolkit resolves resource names against (its Contents/Resources), kept alive while any
// controller exists.

// The reference (an opaque bundle folder object), null while no holder has one.
extern void* gBundleRef;
// The number of holders, including those whose acquisition found no bundle.
extern int32 openCount;

// One holder more: the module of this code (dladdr) gives the bundle folder. Answers whether the
// holder took a reference (it must give it back with ReleaseVSTGUIBundleRef).
bool CreateVSTGUIBundleRef();
// The same for a given module file path; null when dladdr found no module or no file name.
bool acquireVSTGUIBundleRef(const char* modulePath);
// One holder less; `heldReference` is what its acquisition answered. The last reference clears
// gBundleRef and the toolkit's resource folder.
void ReleaseVSTGUIBundleRef(bool heldReference);
// The bundle folder the reference stands for; empty for null.
std::string bundleFolderOf(const void* bundleRef);
// The module path without its last three components (".../X.vst3/Contents/x86_64-linux/X.so"
// gives ".../X.vst3"); false, after printing "Could not determine bundle location.\n" on standard
// output, when the path has fewer than three "/".
bool bundleFolderFromModulePath(const std::string& modulePath, std::string& bundleFolder);

class PluginGUI : public IController,
                  public IViewAddedRemovedObserver,
                  public IMouseObserver,
                  public IKeyboardHook,
                  public VSTGUIEditorInterface,
                  public CBaseObject,
                  public ICommandMenuItemTarget,
                  public IGUIView
{
public:
    // The scale steps of "Scale GUI" (list index) in percent; any other index is 100 %.
    static constexpr float kScalePercent[] = {65.f, 75.f, 85.f, 100.f, 125.f, 150.f};

    // Takes a bundle reference, reads the UI description at that path (null when it cannot be
    // read) and makes the GUI timer (100 ms, not running).
    explicit PluginGUI(UTF8StringPtr uiDescriptionPath);
    // Releases the description, the timer and the bundle reference. A GUI still open is torn
    // down without telling the connector (which may be gone).
    ~PluginGUI() override;

    PluginGUI(const PluginGUI&) = delete;
    PluginGUI& operator=(const PluginGUI&) = delete;

    // --- life cycle
    // Opens the GUI in `parent`: copies the parameters and appends the "Preset" switch (131076),
    // reads "KnobAction", "EditorSize" and the "Editor" template's "size", opens a frame of the
    // platform type in the parent, builds the template `viewName` (binding its controls), starts
    // the timer at 50 ms and tells the connector guiDidOpen. False (no frame kept, timer stopped,
    // nothing told) without parameters, without a description or when the template cannot be
    // built. `data` is not used.
    bool open(const char* viewName, void* parent, const std::vector<PluginParameter*>* pluginParameters,
              const PlatformType& platformType = PlatformType::kDefaultNative,
              IGUIPluginConnector* connector = nullptr, void* data = nullptr);
    // Tells the connector guiWillClose; then, when a frame exists, deletes the receivers, the
    // writeable controls' references and the parameter copies, stops the timer and releases the
    // frame with its views.
    void close();
    // Rebuilds the view tree in the frame: the template of open (normal mode), or the designer
    // editing that template, unzoomed at the designer size, with the controller's entries in
    // its "File" menu; the window frame is told the new size and whether the designer is shown.
    // False, the frame left empty, when nothing could be built.
    virtual bool createGUI(bool bShowGUIDesigner);
    // Called by open just before the first createGUI.
    virtual void preCreateGUI() {}
    void deleteGUIControlList();
    // Zooms the frame to a scale step (kScalePercent) of the "Editor" size and tells the window
    // frame the new size. While the designer is shown only the zoom factor is kept, for the
    // normal GUI built when the designer closes.
    void scaleGUISize(uint32 index);
    // The frame's size; 0 x 0 without a frame.
    void getSize(float& width, float& height);

    // --- state
    CFrame* getGUIFrame() const noexcept { return guiFrame; }
    UIDescription* getUIDescription() const noexcept { return uiDescription; }
    double getZoomFactor() const noexcept { return zoomFactor; }
    bool isGUIDesignerShown() const noexcept { return showGUIDesigner; }
    const std::vector<PluginParameter*>& getGUIControlList() const noexcept { return guiControlList; }
    const std::vector<CControl*>& getWriteableControls() const noexcept { return writeableControls; }
    const std::map<int32, ControlUpdateReceiver*>& getControlUpdateReceivers() const noexcept
    {
        return controlUpdateReceivers;
    }

    // --- IControlListener
    // A user edit (see pluginguibinding.cpp).
    void valueChanged(CControl* control) override;
    int32 controlModifierClicked(CControl*, CButtonState) override { return 0; }
    void controlBeginEdit(CControl*) override {}
    void controlEndEdit(CControl*) override {}
    // Unbinds a control before its tag changes, binds it after.
    void controlTagWillChange(CControl* control) override;
    void controlTagDidChange(CControl* control) override;

    // --- IController
    // The custom views of the description (see pluginguiviewfactory.cpp).
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
    IController* createSubController(UTF8StringPtr name, const IUIDescription* description) override;

    // --- the timer's work and the frame's callbacks
    // Timer ping, meter refresh and following "Scale GUI" outside the designer; then the frame's
    // idle (drawing what is dirty).
    virtual void idle();
    int32 getKnobMode() const override;
    // The timer's handler: a pending rebuild (designer on or off, a new designer size) first,
    // then idle. Answers kMessageNotified.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    virtual int8 controlModifierClicked(CControl*, long) { return 0; }
    void onViewAdded(CFrame*, CView*) override {}
    void onViewRemoved(CFrame* frame, CView* view) override;
    void onMouseEntered(CView*, CFrame*) override {}
    void onMouseExited(CView*, CFrame*) override {}
    // Shift + right click outside the designer pops up "Open UIDescription Editor" (handled);
    // other presses and moves outside the designer go to the other formats' mouse hooks, then to
    // the views.
    CMouseEventResult onMouseDown(CFrame* frame, const CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CFrame* frame, const CPoint& where, const CButtonState& buttons) override;
    int32 onKeyDown(const VstKeyCode&, CFrame*) override { return -1; }
    int32 onKeyUp(const VstKeyCode&, CFrame*) override { return -1; }

    // --- ICommandMenuItemTarget: the designer's commands, category "File"
    // "Save" is enabled exactly when the description holds a "Path" of the "MorvelEditor"
    // attributes; true for that item, false (item untouched) for any other.
    bool validateCommandMenuItem(CCommandMenuItem* item) override;
    // "Open UIDescription Editor", "Close UIDescription Editor" and the four size steps (10 % of
    // the current size, no bounds) set the flags for a rebuild on the next tick; "Save" and
    // "Save As" save at once. False for another category or an unknown command.
    bool onCommandMenuItemSelected(CCommandMenuItem* item) override;

    // --- IGUIView
    void setGUIWindowFrame(IGUIWindowFrame* frame) override { guiWindowFrame = frame; }

    // --- binding (pluginguibinding.cpp)
    // Null for tag -1 or a tag without receiver.
    ControlUpdateReceiver* getControlUpdateReceiver(int32 tag) const;
    // The first parameter copy with that control ID, null when none.
    PluginParameter* getGuiControlWithTag(int32 tag) const;
    void checkAddWriteableControl(PluginParameter* parameter, CControl* control);
    void checkRemoveWriteableControl(CControl* control);
    bool hasWriteableControl(CControl* control) const;
    void forgetWriteableControls();
    void deleteControlUpdateReceivers();
    // Shows the plug-in's current value of the tag on its controls (and rescales for "Scale GUI").
    void syncGUIControl(uint32 tag);
    // A plug-in-side value for the tag's controls.
    void updateGUIControlVST(int32 tag, float normalized);
    void setPluginParameterFromGUIControl(CControl* control, int32 tag, float actualValue, float normalizedValue);
    void setVSTParameterFromGUIControl(CControl* control, int32 tag, float actualValue, float normalizedValue);
    int32 getControlID_WithMouseCoords(const CPoint& where) const;
    CControl* getControl_WithMouseCoords(const CPoint& where) const;
    // Mouse hooks of other plug-in formats: kMouseEventNotHandled here.
    CMouseEventResult sendAAXMouseDown(int32 tag, const CButtonState& buttons);
    CMouseEventResult sendAAXMouseMoved(int32 tag, const CButtonState& buttons, const CPoint& where);
    CMouseEventResult sendAUMouseDown(CControl* control, const CButtonState& buttons);

    // --- the view factory (pluginguiviewfactory.cpp)
    // A WaveView for "CustomWaveView" and "CustomSpectrumView", null for any other name.
    CView* createUserCustomView(std::string viewname, CRect rect, IControlListener* listener, int32_t tag);
    // Two whole numbers around the first comma ("10.7,20.9" gives 10, 20); false, the point
    // untouched, without a comma.
    static bool parseSize(const std::string& text, CPoint& point);
    static bool hasICustomView(CView* view);
    static bool hasICustomView(IController* controller);

    // --- the designer and the preset writer
    // Writes the description with the designer's settings (bitmaps into the file, a resource
    // script) to the "Path" the last "Save As" stored; without one, or with `saveAs`, asks for a
    // file ("Save UIDescription File") and stores it as "Path" in the description. Only while
    // the designer is shown; a cancelled dialog saves and changes nothing, and so does a file
    // that cannot be written (the path is not kept then).
    void save(bool saveAs);
    // The designer size as the rectangle text "0,0,<width>,<height>", each number as a default
    // text stream writes a double (six significant digits).
    std::string getGUIDesignerSize() const;
    // Called when a control bound to the "Preset" switch (131076) is operated: asks for a file
    // ("Save Preset File", "Preset_X.txt") and writes the source lines of a factory preset
    // named after the file, with every plug-in parameter's current value from the connector.
    // Nothing happens without a connector, file dialog or writable file.
    void writeToPresetFile();
    // The preset's name for a chosen file: its name after the last slash or backslash, without
    // what follows its last full stop.
    static std::string presetNameFromPath(const std::string& path);

protected:
    // Binds `control` under `tag`: a new receiver for a tag without one, then syncGUIControl.
    void bindControl(CControl* control, int32 tag);
    // Releases `control` from the receiver of `tag` and from the writeable controls.
    void unbindControl(CControl* control, int32 tag);
    // Registers a view that implements ICustomView with the connector under its name.
    void registerCustomView(const std::string& viewname, CView* view);
    // Takes the frame's views away and releases it (the observers are told first).
    void releaseFrame();

    IGUIPluginConnector* guiPluginConnector = nullptr;
    UIDescription* uiDescription = nullptr;
    std::string viewName;
    std::string uiDescriptionPath;
    double zoomFactor = 1.0;
    CVSTGUITimer* guiTimer = nullptr;
    bool showGUIDesigner = false;
    bool rebuildGUI = true;
    double guiDesignerWidth = 1024.0;
    double guiDesignerHeight = 768.0;
    float guiWidth = 400.f;
    float guiHeight = 200.f;
    IGUIWindowFrame* guiWindowFrame = nullptr;
    CFrame* guiFrame = nullptr;
    int32 knobAction = 2;
    std::map<int32, ControlUpdateReceiver*> controlUpdateReceivers;
    std::vector<CControl*> writeableControls;
    std::vector<PluginParameter*> guiControlList;

private:
    // The designer branch of createGUI, after the frame was emptied.
    bool createDesignerGUI();
    // The file chosen in a save dialog for the frame; empty when no dialog can be shown, it was
    // cancelled or it chose nothing. Blocks while the dialog is open.
    std::string chooseFileToSave(const char* title, const std::string& defaultName,
                                 const std::string& initialDirectory) const;
    // The preset's source lines for the current parameter values; needs the connector.
    std::string presetSourceText(const std::string& presetName) const;

    // True while the designer's edit view (and its preview) is built.
    bool buildingDesigner = false;
    // The scale step last applied by scaleGUISize (-1 before the first); the timer follows a
    // "Scale GUI" value that changed from the plug-in or host side.
    int64_t appliedScaleIndex = -1;
    // Whether this controller's acquisition took a bundle reference.
    bool holdsBundleRef = false;
};

} // namespace VSTGUI

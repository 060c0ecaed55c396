// PluginEditor: the VST 3 editor view of the plug-in. At once the SDK's plug-in view the host
// talks to, the GUI controller (VSTGUI::PluginGUI) that builds and runs the editor from the UI
// description, and the window frame through which the GUI controller asks the host for a size.
//
// Host calling order: createView ("editor"), setFrame, attached (parent, "X11EmbedWindowID"),
// size negotiation (getSize, checkSizeConstraint, onSize), removed, setFrame (null), release.
// attached installs the host frame's Linux run loop as the toolkit's run loop (timers and the
// X11 window's events run on it until removed), opens the GUI controller on copies of the
// plug-in's parameters, registers one VST3UpdateHandler per parameter that has bound controls
// and asks the host to resize the view to the GUI's size. Without a run loop the GUI still draws
// its first picture into the host's window, and then stands still.
//
// The view cannot be resized by the user outside the designer: checkSizeConstraint answers the
// current size; while the designer is shown any size is accepted. The GUI's own size changes
// (scale steps, the designer coming and going, its size steps) reach the host through
// resizeView.
//
// Thread contract: every operation on the host's UI thread.
#pragma once

#include "plugingui.h"

#include "public.sdk/source/common/pluginview.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <map>
#include <memory>

class PluginCore;

namespace Steinberg {
namespace Vst {

class Parameter;

namespace Morvel {

class GUIPluginConnector;
class PluginHostConnector;
class VST3Plugin;
class VST3RunLoopScope;
class VST3UpdateHandler;

class PluginEditor : public CPluginView, public VSTGUI::PluginGUI, public IGUIWindowFrame
{
public:
    // The view for the UI description at `xmlFile`; none of the pointers is owned (the plug-in
    // object outlives its views).
    PluginEditor(VSTGUI::UTF8StringPtr xmlFile, PluginCore* pluginCore, GUIPluginConnector* guiConnector,
                 PluginHostConnector* hostConnector, VST3Plugin* editController);
    // Expects removed to have run; an attached view is removed first.
    ~PluginEditor() override;

    PluginEditor(const PluginEditor&) = delete;
    PluginEditor& operator=(const PluginEditor&) = delete;

    void attachedToParent() override {}
    void removedFromParent() override {}

    //--- IPlugView
    // kResultTrue for "X11EmbedWindowID", kInvalidArgument for any other type.
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    // kResultFalse for an unsupported type or a view already attached; otherwise kResultTrue,
    // also when the GUI cannot open (the parent then stays empty).
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    // Detaches the update handlers, closes the GUI and gives the run loop back; kResultTrue.
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API onWheel(float distance) override;
    tresult PLUGIN_API onFocus(TBool state) override;
    // The view rectangle; kInvalidArgument for null.
    tresult PLUGIN_API getSize(ViewRect* size) override;
    // The frame takes the new size and the rectangle is stored; kInvalidArgument for null.
    tresult PLUGIN_API onSize(ViewRect* newSize) override;
    tresult PLUGIN_API setFrame(IPlugFrame* frame) override;
    tresult PLUGIN_API canResize() override;
    // In the designer any size (kResultTrue); otherwise the current size is put into the
    // rectangle's right and bottom (kResultFalse). kInvalidArgument for null.
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

    //--- IGUIWindowFrame
    // The view rectangle becomes (0, 0, right, bottom), truncated; the host is asked to resize.
    bool setWindowFrameSize(double left, double top, double right, double bottom) override;
    bool getWindowFrameSize(double& left, double& top, double& right, double& bottom) override;
    // The designer came or went: the host is asked once more for the view's size (which the
    // GUI controller has just set), now that the view's size constraint changed with it.
    void enableGUIDesigner(bool enable) override;

    //--- inspection
    size_t getUpdateHandlerCount() const { return updateHandlers.size(); }
    VST3UpdateHandler* getUpdateHandler(ParamID id) const;
    IPlugFrame* getHostFrame() const { return plugFrame; }

    OBJ_METHODS(PluginEditor, CPluginView)

private:
    // One watched parameter object: the handler (one reference) and the object (one reference
    // taken by the view while it watches).
    struct Watch
    {
        VST3UpdateHandler* handler = nullptr;
        Parameter* parameter = nullptr;
    };

    void registerUpdateHandlers();
    void unregisterUpdateHandlers();

    std::map<int32, Watch> updateHandlers;
    PluginCore* pluginCore;
    GUIPluginConnector* guiConnector;
    PluginHostConnector* hostConnector;
    VST3Plugin* editController;
    std::unique_ptr<VST3RunLoopScope> runLoopScope;
    // Between attached and removed (the SDK view's own test needs a parent window).
    bool viewAttached = false;
    // What the host was last told through enableGUIDesigner.
    bool designerEnabled = false;
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

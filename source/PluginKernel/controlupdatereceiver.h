// ControlUpdateReceiver: the binding of one parameter tag to the editor's controls. It keeps its
// own copy of the tag's parameter (its value is the last value pushed through the receiver, in
// actual units) and the controls bound to the tag, and pushes a value into all of them, each in
// the form its kind understands:
//   meters (CVuMeter)     nothing: the GUI timer refreshes them from the plug-in
//   text labels and edits the parameter's display text
//   option menus          refilled with the parameter's strings, then set to the list index
//   XY pads (CXYPadEx)    the half that belongs to the parameter, the other half kept
//   any other control     the parameter's normalized value
// A change from the plug-in or host side is dropped while one of the tag's controls is being
// edited; the control that caused a change keeps its own state.
//
// Each bound control holds one toolkit reference, given back when it is removed or when the
// receiver is deleted.
//
// Thread contract: UI thread only.
#pragma once

#include "pluginparameter.h"

#include "vstgui_lite/lib/cpoint.h"
#include "vstgui_lite/lib/vstguibase.h"

#include <vector>

namespace VSTGUI {

class CControl;

// Tags the framework keeps for itself: 131072 up to 131999 (kFirstReservedTag..kLastReservedTag).
bool isReservedTag(int32 tag);

class ControlUpdateReceiver
{
public:
    // Copies `parameter` (a default parameter, control ID -1, when null) and binds `control`.
    ControlUpdateReceiver(CControl* control, PluginParameter* parameter, bool isControlListener);
    ~ControlUpdateReceiver();

    ControlUpdateReceiver(const ControlUpdateReceiver&) = delete;
    ControlUpdateReceiver& operator=(const ControlUpdateReceiver&) = delete;

    // Binds a control once (null is ignored); with a parameter, the control's default value
    // becomes the parameter's normalized default.
    void addControl(CControl* control);
    // Unbinds the control when it is bound.
    void removeControl(CControl* control);
    bool hasControl(CControl* control) const;
    const std::vector<CControl*>& getControls() const noexcept { return controls; }

    // A copy of the receiver's parameter.
    PluginParameter getGuiControl() const { return guiControl; }
    // The receiver's own parameter, for reading without a copy.
    const PluginParameter& getGuiParameter() const noexcept { return guiControl; }
    int32 getControlID() const { return guiControl.getControlID(); }
    bool isControlListener() const noexcept { return controlListener; }

    // The actual value of a normalized one, through the parameter's taper.
    float getActualValueWithNormalizedValue(float normalized) const;

    // Pushes a value into the parameter copy and every bound control but `control`, the one
    // that caused the change (null for a change from the plug-in or host side, which is dropped
    // while a bound control is being edited).
    void updateControlsWithNormalizedValue(float normalized, CControl* control = nullptr);
    void updateControlsWithActualValue(float actual, CControl* control = nullptr);

    // A bound control is between its beginEdit and endEdit.
    bool controlInRxGroupIsEditing() const;
    // The control and every view above it are visible (visible flag set, alpha above 0).
    static bool controlAndContainerVisible(CControl* control);

    // The first visible bound control under `where` (frame pixels), or null; its tag, or -1
    // when there is none or its tag is reserved.
    CControl* getControl_WithMouseCoords(const CPoint& where) const;
    int32 getControlID_WithMouseCoords(const CPoint& where) const;

private:
    PluginParameter guiControl;
    std::vector<CControl*> controls;
    bool hasParameter;
    bool controlListener;
};

} // namespace VSTGUI

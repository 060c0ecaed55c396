// PluginGUI: binding controls to parameters, user edits, the timer's idle work and the controls
// under the mouse.
#include "plugingui.h"

#include "guiconstants.h"
#include "pluginguinumbers.h"
#include "pluginparameter.h"
#include "xypadex.h"

#include "vstgui_lite/lib/cframe.h"
#include "vstgui_lite/lib/ctextlabel.h"

#include <algorithm>
#include <cfloat>

namespace VSTGUI {

namespace {

// True for a control that carries a tag and reports to this controller. A null control, one with
// tag -1 or one that reports to another listener gives false, so the tag callbacks leave its
// binding alone.
bool listensTo(const CControl* control, const IControlListener* controller)
{
    return control && control->getTag() != -1 && control->getListener() == controller;
}

// A typed number as the parameter's actual value, limited to the parameter's range; false when
// the text does not begin with a number a 32-bit float can hold.
bool typedValue(const std::string& text, const PluginParameter& parameter, float& actual)
{
    // A number beyond the float range is refused rather than limited, which also keeps the cast
    // below defined: "1e39" gives false, even though limiting would have produced the maximum.
    double value = 0.0;
    if (!leadingDecimal(text, value) || std::abs(value) > FLT_MAX)
        return false;
    // The two bounds are sorted first because std::clamp needs low <= high, and a parameter may
    // run from a larger minimum to a smaller maximum. With a range of 0 to 10, a typed "12"
    // becomes 10.
    const double low = std::min(parameter.getMinValue(), parameter.getMaxValue());
    const double high = std::max(parameter.getMinValue(), parameter.getMaxValue());
    actual = static_cast<float>(std::clamp(value, low, high));
    return true;
}

} // namespace

//------------------------------------------------------------------------------------------------
// Binding

namespace {

// The tags a control is bound under: an XY pad carrying kXYPadTag under its x and y tags (each
// when set), any other control under its own tag.
template <class Action>
void forEachBindingTag(CControl* control, Action action)
{
    // A pad with x tag 5 and y tag -1 runs the action once, for 5; with both at -1 it is bound
    // nowhere. A control that carries the pad tag but is no CXYPadEx falls through to its own tag.
    if (control->getTag() == static_cast<int32>(kXYPadTag))
    {
        if (auto* pad = dynamic_cast<CXYPadEx*>(control))
        {
            for (const int32 tag : {pad->getTagX(), pad->getTagY()})
            {
                if (tag != -1)
                    action(tag);
            }
            return;
        }
    }
    action(control->getTag());
}

} // namespace

// Runs once the control answers its new tag. A control going from -1 to 7 was skipped by
// controlTagWillChange and is bound under 7 here; one going from 7 to -1 is only unbound.
void PluginGUI::controlTagDidChange(CControl* control)
{
    if (listensTo(control, this))
        forEachBindingTag(control, [&](int32 tag) { bindControl(control, tag); });
}

// Must run while the control still answers its old tag, since that tag finds the receiver to
// leave. Called after the change, it would look under the new tag and the old receiver would keep
// the control.
void PluginGUI::controlTagWillChange(CControl* control)
{
    if (listensTo(control, this))
        forEachBindingTag(control, [&](int32 tag) { unbindControl(control, tag); });
}

void PluginGUI::bindControl(CControl* control, int32 tag)
{
    // The parameter may be null for a tag that has no copy in guiControlList; the control then
    // gets a receiver but does not become a writeable control.
    ControlUpdateReceiver* receiver = getControlUpdateReceiver(tag);
    PluginParameter* parameter = getGuiControlWithTag(tag);
    checkAddWriteableControl(parameter, control);
    if (receiver)
        receiver->addControl(control);
    else
        controlUpdateReceivers[tag] = new ControlUpdateReceiver(control, parameter, true);
    // Comes last because updateGUIControlVST does nothing for a tag without a receiver; run
    // earlier, a first control under a tag would not get the plug-in's current value.
    syncGUIControl(static_cast<uint32>(tag));
}

void PluginGUI::unbindControl(CControl* control, int32 tag)
{
    if (ControlUpdateReceiver* receiver = getControlUpdateReceiver(tag))
    {
        // The receiver lets go before the writeable list gives back its reference, which may be
        // the last one. The receiver itself stays in the map even without controls, and a later
        // bindControl for the tag uses it again.
        receiver->removeControl(control);
        checkRemoveWriteableControl(control);
    }
}

ControlUpdateReceiver* PluginGUI::getControlUpdateReceiver(int32 tag) const
{
    if (tag == -1)
        return nullptr;
    const auto found = controlUpdateReceivers.find(tag);
    return found == controlUpdateReceivers.end() ? nullptr : found->second;
}

PluginParameter* PluginGUI::getGuiControlWithTag(int32 tag) const
{
    for (PluginParameter* parameter : guiControlList)
    {
        if (parameter && parameter->getControlID() == tag)
            return parameter;
    }
    return nullptr;
}

void PluginGUI::checkAddWriteableControl(PluginParameter* parameter, CControl* control)
{
    // A control is listed once and holds one reference, however many tags it is bound under: a pad
    // whose x and y parameters are both writeable arrives here twice, and the second call changes
    // nothing.
    if (!parameter || !control || !parameter->getIsWritable() || hasWriteableControl(control))
        return;
    writeableControls.push_back(control);
    control->remember();
}

void PluginGUI::checkRemoveWriteableControl(CControl* control)
{
    const auto found = std::find(writeableControls.begin(), writeableControls.end(), control);
    if (found == writeableControls.end())
        return;
    // Erased before forget, because forget may destroy the control and the list must not hold a
    // dangling pointer that the timer would use. Unknown controls return above, so a repeated call
    // gives back no second reference.
    writeableControls.erase(found);
    control->forget();
}

bool PluginGUI::hasWriteableControl(CControl* control) const
{
    return std::find(writeableControls.begin(), writeableControls.end(), control) != writeableControls.end();
}

void PluginGUI::forgetWriteableControls()
{
    for (CControl* control : writeableControls)
        control->forget();
    writeableControls.clear();
}

void PluginGUI::deleteControlUpdateReceivers()
{
    // The map owns its receivers, so pointers obtained from getControlUpdateReceiver are invalid
    // after this call.
    for (auto& entry : controlUpdateReceivers)
        delete entry.second;
    controlUpdateReceivers.clear();
}

void PluginGUI::syncGUIControl(uint32 tag)
{
    const auto id = static_cast<int32>(tag);
    // Without a connector the controls keep what they show, but the scale step below is still
    // applied from the receiver's parameter. That step reads the parameter after this update, so
    // it follows the plug-in's value.
    if (guiPluginConnector)
        updateGUIControlVST(id, static_cast<float>(guiPluginConnector->getNormalizedPluginParameter(id)));
    if (tag == kScaleGUITag)
    {
        if (const ControlUpdateReceiver* receiver = getControlUpdateReceiver(id))
            scaleGUISize(truncatedIndex(receiver->getGuiParameter().getControlValue()));
    }
}

void PluginGUI::updateGUIControlVST(int32 tag, float normalized)
{
    if (ControlUpdateReceiver* receiver = getControlUpdateReceiver(tag))
        receiver->updateControlsWithNormalizedValue(normalized, nullptr);
}

//------------------------------------------------------------------------------------------------
// User edits

void PluginGUI::valueChanged(CControl* control)
{
    if (!control)
        return;
    const int32 tag = control->getTag();
    // The connector is asked first, ahead of the scale, preset and pad cases. When it claims the
    // change, no receiver is updated and parameterChanged is not called.
    if (guiPluginConnector && guiPluginConnector->checkNonBoundValueChange(tag, control->getValueNormalized()))
        return;

    float actual = 0.f;
    if (tag == static_cast<int32>(kScaleGUITag))
    {
        // Scaling needs no receiver, but the plug-in is told only when there is one. As the step
        // is applied here, the next timer tick finds it unchanged and does not scale again.
        scaleGUISize(truncatedIndex(control->getValue()));
        if (ControlUpdateReceiver* receiver = getControlUpdateReceiver(tag))
        {
            const float normalized = control->getValueNormalized();
            receiver->updateControlsWithNormalizedValue(normalized, control);
            actual = receiver->getActualValueWithNormalizedValue(normalized);
            setPluginParameterFromGUIControl(control, tag, actual, normalized);
        }
        return;
    }

    if (tag == static_cast<int32>(kWritePresetFileTag))
    {
        // The call returns only after the file dialog has closed. The control then goes back to 0,
        // and the switch is not reported through parameterChanged.
        writeToPresetFile();
        control->setValue(0.f);
        return;
    }

    if (auto* pad = dynamic_cast<CXYPadEx*>(control))
    {
        float x = 0.f;
        float y = 0.f;
        // The pad packs both axes into its single value. They are split here, and each is handled
        // as an edit of its own parameter, so one drag reports two parameter changes.
        CXYPadEx::calculateXY(pad->getValue(), x, y);
        for (const auto& [axisTag, value] : {std::pair {pad->getTagX(), x}, std::pair {pad->getTagY(), y}})
        {
            float axisActual = 0.f;
            if (ControlUpdateReceiver* receiver = getControlUpdateReceiver(axisTag))
            {
                receiver->updateControlsWithNormalizedValue(value, control);
                axisActual = receiver->getActualValueWithNormalizedValue(value);
            }
            setPluginParameterFromGUIControl(control, axisTag, axisActual, value);
        }
        return;
    }

    // A control without a receiver still reports its normalized value, with 0 as the actual value.
    float normalized = control->getValueNormalized();
    if (ControlUpdateReceiver* receiver = getControlUpdateReceiver(tag))
    {
        if (auto* label = dynamic_cast<CTextLabel*>(control))
        {
            const PluginParameter& parameter = receiver->getGuiParameter();
            if (!typedValue(label->getText().getString(), parameter, actual))
            {
                // Not a number: the parameter keeps its value and the label shows it again.
                label->setText(parameter.getControlValueAsString());
                label->invalid();
                return;
            }
            // The receiver takes the number first; text and normalized value are then read back
            // from its parameter. With a range of 0 to 10, a typed "12" therefore shows the
            // parameter's own text for 10, not what was typed.
            receiver->updateControlsWithActualValue(actual, control);
            label->setText(parameter.getControlValueAsString());
            label->invalid();
            normalized = static_cast<float>(parameter.getControlValueNormalized());
        }
        else
        {
            receiver->updateControlsWithNormalizedValue(normalized, control);
            actual = receiver->getActualValueWithNormalizedValue(normalized);
        }
    }
    setPluginParameterFromGUIControl(control, tag, actual, normalized);
}

void PluginGUI::setPluginParameterFromGUIControl(CControl* control, int32 tag, float actualValue,
                                                 float normalizedValue)
{
    setVSTParameterFromGUIControl(control, tag, actualValue, normalizedValue);
}

void PluginGUI::setVSTParameterFromGUIControl(CControl* /*control*/, int32 tag, float actualValue,
                                              float normalizedValue)
{
    // Without a connector an edit changes only the GUI's own controls and parameter copies.
    if (guiPluginConnector)
        guiPluginConnector->parameterChanged(tag, actualValue, normalizedValue);
}

//------------------------------------------------------------------------------------------------
// The timer's work

void PluginGUI::idle()
{
    // While the designer is shown, the tick does nothing but let the frame draw: no ping, no
    // refresh of writeable controls, no scaling.
    if (!showGUIDesigner)
    {
        if (guiPluginConnector)
        {
            guiPluginConnector->guiTimerPing();
            for (CControl* control : writeableControls)
            {
                // Polled on each tick, so these controls follow the plug-in without being
                // notified. They are marked dirty here and drawn by the frame's idle at the end of
                // the same tick.
                control->setValue(static_cast<float>(guiPluginConnector->getNormalizedPluginParameter(control->getTag())));
                control->invalid();
            }
        }
        // The host or the plug-in may change "Scale GUI" itself (automation, a loaded state):
        // the GUI takes the new size as the menu shows it.
        if (const ControlUpdateReceiver* receiver = getControlUpdateReceiver(static_cast<int32>(kScaleGUITag)))
        {
            const uint32 index = truncatedIndex(receiver->getGuiParameter().getControlValue());
            // Without this comparison the window would be resized on each tick, 20 times a second
            // at 50 ms. The stored step is a signed 64-bit number, so its initial -1 cannot equal
            // an unsigned index.
            if (index != appliedScaleIndex)
                scaleGUISize(index);
        }
    }
    if (guiFrame)
        guiFrame->idle();
}

//------------------------------------------------------------------------------------------------
// Controls under the mouse

int32 PluginGUI::getControlID_WithMouseCoords(const CPoint& where) const
{
    // The map is walked in ascending tag order and the first hit wins: where controls of tags 3
    // and 8 overlap, 3 is found. Entries are used unchecked, so a null receiver must not be
    // stored.
    for (const auto& entry : controlUpdateReceivers)
    {
        const int32 tag = entry.second->getControlID_WithMouseCoords(where);
        if (tag != -1)
            return tag;
    }
    return -1;
}

CControl* PluginGUI::getControl_WithMouseCoords(const CPoint& where) const
{
    for (const auto& entry : controlUpdateReceivers)
    {
        if (CControl* control = entry.second->getControl_WithMouseCoords(where))
            return control;
    }
    return nullptr;
}

CMouseEventResult PluginGUI::sendAAXMouseDown(int32 /*tag*/, const CButtonState& /*buttons*/)
{
    // Answering "not handled" lets the press go on to the views.
    return kMouseEventNotHandled;
}

CMouseEventResult PluginGUI::sendAAXMouseMoved(int32 /*tag*/, const CButtonState& /*buttons*/,
                                                const CPoint& /*where*/)
{
    return kMouseEventNotHandled;
}

CMouseEventResult PluginGUI::sendAUMouseDown(CControl* /*control*/, const CButtonState& /*buttons*/)
{
    return kMouseEventNotHandled;
}

} // namespace VSTGUI

/*
 * Keeps the controls bound to one parameter tag in step with the receiver's own copy of that
 * parameter. A pushed value goes into the copy first, and the controls are then set from what the
 * copy holds, so they agree with one another. Normalized values are converted to actual ones and
 * take the same path. The mouse queries walk the same control list in binding order.
 */
#include "controlupdatereceiver.h"

#include "guiconstants.h"
#include "xypadex.h"

#include "vstgui_lite/lib/coptionmenu.h"
#include "vstgui_lite/lib/ctextlabel.h"
#include "vstgui_lite/lib/cvumeter.h"

#include <algorithm>

namespace VSTGUI {

bool isReservedTag(int32 tag)
{
    return tag >= static_cast<int32>(kFirstReservedTag) && tag <= static_cast<int32>(kLastReservedTag);
}

ControlUpdateReceiver::ControlUpdateReceiver(CControl* control, PluginParameter* parameter,
                                             bool isControlListener)
    : hasParameter(parameter != nullptr), controlListener(isControlListener)
{
    if (parameter)
        guiControl = *parameter;
    // Comes after the parameter copy, because addControl reads the default value from guiControl.
    addControl(control);
}

ControlUpdateReceiver::~ControlUpdateReceiver()
{
    for (CControl* control : controls)
        control->forget();
}

void ControlUpdateReceiver::addControl(CControl* control)
{
    // A control must be listed once only: each entry stands for one reference, and the destructor
    // gives back one per entry.
    if (!control || hasControl(control))
        return;
    control->remember();
    controls.push_back(control);
    if (hasParameter)
        control->setDefaultValue(static_cast<float>(guiControl.getDefaultValueNormalized()));
}

void ControlUpdateReceiver::removeControl(CControl* control)
{
    const auto found = std::find(controls.begin(), controls.end(), control);
    if (found == controls.end())
        return;
    // The entry goes before the reference does, since forget may delete the control and would
    // leave a dangling pointer in the list.
    controls.erase(found);
    control->forget();
}

bool ControlUpdateReceiver::hasControl(CControl* control) const
{
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

float ControlUpdateReceiver::getActualValueWithNormalizedValue(float normalized) const
{
    return static_cast<float>(guiControl.getControlValueWithNormalizedValue(normalized, true));
}

void ControlUpdateReceiver::updateControlsWithNormalizedValue(float normalized, CControl* control)
{
    updateControlsWithActualValue(getActualValueWithNormalizedValue(normalized), control);
}

void ControlUpdateReceiver::updateControlsWithActualValue(float actual, CControl* control)
{
    // A value from outside must not fight the user's drag; the next one after it brings the
    // controls in line.
    if (!control && controlInRxGroupIsEditing())
        return;

    guiControl.setControlValue(actual, false);
    const auto normalized = static_cast<float>(guiControl.getControlValueNormalized());

    for (CControl* bound : controls)
    {
        if (bound == control)
            continue;
        if (dynamic_cast<CVuMeter*>(bound))
            continue;
        if (auto label = dynamic_cast<CTextLabel*>(bound))
        {
            label->setText(guiControl.getControlValueAsString());
        }
        else if (auto menu = dynamic_cast<COptionMenu*>(bound))
        {
            // The entries are rebuilt before the value is set, so the index refers to the new
            // list; position -1 appends each string.
            menu->setMin(static_cast<float>(guiControl.getGUIMin()));
            menu->removeAllEntry();
            for (uint32_t index = 0; index < guiControl.getStringCount(); ++index)
                menu->addEntry(guiControl.getStringByIndex(index), -1, 0);
            menu->setValue(static_cast<float>(guiControl.getControlValue()));
        }
        else if (auto pad = dynamic_cast<CXYPadEx*>(bound))
        {
            float x = 0.f;
            float y = 0.f;
            // Both halves share one float, so it is unpacked, one half replaced and the pair
            // packed again. A pad at x 0.25, y 0.5 that receives 0.8 for tag Y becomes 0.25 + 200
            // * 1e-7 = 0.25002.
            CXYPadEx::calculateXY(pad->getValue(), x, y);
            if (pad->getTagX() == guiControl.getControlID())
                x = normalized;
            if (pad->getTagY() == guiControl.getControlID())
                y = normalized;
            // A pad with only one tag set keeps its value, and so does one whose handle is being
            // dragged.
            if (pad->getTagX() >= 0 && pad->getTagY() >= 0 && !pad->isEditing())
                pad->setValue(CXYPadEx::calculateValue(x, y));
        }
        else if (!bound->isEditing())
        {
            bound->setValueNormalized(normalized);
        }
        bound->invalid();
    }
}

bool ControlUpdateReceiver::controlInRxGroupIsEditing() const
{
    return std::any_of(controls.begin(), controls.end(),
                       [](const CControl* control) { return control->isEditing(); });
}

bool ControlUpdateReceiver::controlAndContainerVisible(CControl* control)
{
    if (!control || !control->isVisible())
        return false;
    for (const CView* parent = control->getParentView(); parent; parent = parent->getParentView())
    {
        if (!parent->isVisible())
            return false;
    }
    return true;
}

CControl* ControlUpdateReceiver::getControl_WithMouseCoords(const CPoint& where) const
{
    for (CControl* control : controls)
    {
        if (!controlAndContainerVisible(control))
            continue;
        // frameToLocal changes the point in place, so each control starts from a fresh copy of
        // `where`. Where controls overlap, the one bound first wins, whatever the drawing order.
        CPoint local(where);
        control->frameToLocal(local);
        if (control->getViewSize().pointInside(local))
            return control;
    }
    return nullptr;
}

int32 ControlUpdateReceiver::getControlID_WithMouseCoords(const CPoint& where) const
{
    const CControl* control = getControl_WithMouseCoords(where);
    if (!control || isReservedTag(control->getTag()))
        return -1;
    return control->getTag();
}

} // namespace VSTGUI

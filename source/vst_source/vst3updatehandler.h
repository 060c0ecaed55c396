// VST3UpdateHandler: the editor's listener on one VST 3 parameter object of the edit
// controller. Any change of the object (host automation, a program change, a loaded state, the
// editor's own edits) reaches `update` at once, through the SDK's dependency mechanism, and the
// handler pushes the edit controller's normalized value of its parameter into the tag's
// ControlUpdateReceiver, which updates every control bound to it (unless one of them is being
// edited).
//
// Thread contract: `update` runs in the thread that changed the parameter object; the VST 3 edit
// controller is driven from the host's UI thread, so the controls are touched there.
#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace VSTGUI {
class ControlUpdateReceiver;
}

namespace Steinberg {
namespace Vst {
namespace Morvel {

class VST3Plugin;

class VST3UpdateHandler : public FObject
{
public:
    // Neither pointer is owned; the receiver belongs to the GUI controller, which outlives the
    // handler. `parameterID` is the parameter object the handler is a dependent of.
    VST3UpdateHandler(VSTGUI::ControlUpdateReceiver* receiver, VST3Plugin* editController, ParamID parameterID);
    ~VST3UpdateHandler() override;

    VST3UpdateHandler(const VST3UpdateHandler&) = delete;
    VST3UpdateHandler& operator=(const VST3UpdateHandler&) = delete;

    // The SDK's changed notice (IDependent::kChanged) only: the edit controller's normalized
    // value of the watched parameter into the receiver, with no originating control.
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;

    ParamID getParameterID() const { return parameterID; }

    OBJ_METHODS(VST3UpdateHandler, FObject)

private:
    VSTGUI::ControlUpdateReceiver* receiver;
    VST3Plugin* editController;
    // The receiver's own control ID is -1 for a tag without parameter copy ("Bypass"): the
    // handler reads the parameter it watches.
    ParamID parameterID;
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

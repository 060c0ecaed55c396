/*
 * Runs one editor view between the host's view calls and the GUI controller it inherits. Attaching
 * sets up the run loop, opens the GUI, hooks handlers to the parameter objects and then negotiates
 * the size; removing undoes this in reverse, handlers first and run loop last. The stored view
 * rectangle is the shared state of all size traffic: the GUI's requests and the host's onSize both
 * write it, and size queries are answered from it.
 */
#include "plugineditor.h"

#include "guipluginconnector.h"
#include "vst3plugin.h"
#include "vst3runloop.h"
#include "vst3updatehandler.h"

#include "plugincore.h"
#include "pluginparameter.h"

#include "vstgui_lite/lib/cframe.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <cstring>
#include <limits>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

// A size as a host's view rectangle takes it: truncated, a value that is no number 0, beyond the
// range saturated.
int32 viewCoordinate(double value)
{
    // NaN is the one value unequal to itself; it has to be caught here because both range tests
    // below are false for it.
    if (!(value == value))
        return 0;
    // Converting a double outside the int32 range is undefined, so the ends are handled before the
    // cast: 3e9 gives 2147483647, while 799.9 passes through and becomes 799.
    if (value >= static_cast<double>(std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32>::min()))
        return std::numeric_limits<int32>::min();
    return static_cast<int32>(value);
}

// Takes ownership of both the vector and the objects it points to; null is accepted because
// without a core no copies are made.
void deleteParameterCopies(std::vector<PluginParameter*>* copies)
{
    if (!copies)
        return;
    for (PluginParameter* parameter : *copies)
        delete parameter;
    delete copies;
}

} // namespace

PluginEditor::PluginEditor(VSTGUI::UTF8StringPtr xmlFile, PluginCore* core, GUIPluginConnector* gui,
                           PluginHostConnector* hostSide, VST3Plugin* controller)
    : CPluginView(nullptr),
      VSTGUI::PluginGUI(xmlFile),
      pluginCore(core),
      guiConnector(gui),
      hostConnector(hostSide),
      editController(controller)
{
}

PluginEditor::~PluginEditor()
{
    // The flag, not the SDK's isAttached, decides here, so a view whose GUI failed to open is
    // still torn down.
    if (viewAttached)
        removed();
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type)
{
    return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString type)
{
    if (isPlatformTypeSupported(type) != kResultTrue || viewAttached)
        return kResultFalse;
    // Set before anything can fail: a second attach is refused until removed has run, even when
    // open returns false.
    viewAttached = true;

    // Timers and the window's events run on the host's loop from the GUI's first moment.
    runLoopScope = std::make_unique<VST3RunLoopScope>(plugFrame);

    std::vector<PluginParameter*>* copies = pluginCore ? pluginCore->makePluginParameterVectorCopy(true) : nullptr;
    if (open("Editor", parent, copies, VSTGUI::PlatformType::kX11EmbedWindowID, guiConnector, nullptr))
    {
        // Has to follow open, since only parameters for which the GUI controller returns an update
        // receiver get a handler.
        registerUpdateHandlers();
        setGUIWindowFrame(this);
        VSTGUI::CFrame* frame = getGUIFrame();
        ViewRect size(0, 0, viewCoordinate(frame->getWidth()), viewCoordinate(frame->getHeight()));
        // Stored before the host is asked, so a getSize or onSize called from within resizeView
        // meets the new rectangle. Such a call can also change the view's state, hence the frame
        // is fetched again afterwards.
        setRect(size);
        if (plugFrame)
            plugFrame->resizeView(this, &size);
        // The first picture at once, so the window never shows an empty frame; without a run
        // loop it is the only one.
        if (VSTGUI::CFrame* shown = getGUIFrame())
            shown->idle();
    }
    // Reached on success and failure alike, so the copies live no longer than this call.
    deleteParameterCopies(copies);
    CPluginView::attached(parent, type);
    return kResultTrue;
}

tresult PLUGIN_API PluginEditor::removed()
{
    viewAttached = false;
    // The handlers point at receivers obtained from the GUI controller, so they are detached
    // before close.
    unregisterUpdateHandlers();
    close();
    // After the frame: its window gives back its registrations as it goes.
    runLoopScope.reset();
    if (isAttached())
        CPluginView::removed();
    return kResultTrue;
}

void PluginEditor::registerUpdateHandlers()
{
    if (!editController)
        return;
    const int32 count = editController->getParameterCount();
    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info {};
        if (editController->getParameterInfo(index, info) != kResultTrue)
            continue;
        const auto tag = static_cast<int32>(info.id);
        VSTGUI::ControlUpdateReceiver* receiver = getControlUpdateReceiver(tag);
        // One handler per tag: a second would overwrite the Watch entry and lose the references it
        // holds.
        if (!receiver || updateHandlers.count(tag) != 0)
            continue;
        Parameter* parameter = editController->getParameterObject(info.id);
        if (!parameter)
            continue;
        auto* handler = new VST3UpdateHandler(receiver, editController, info.id);
        updateHandlers[tag] = Watch {handler, parameter};
        // Keeps the object alive until unregisterUpdateHandlers has removed the dependent, even if
        // the controller drops it earlier.
        parameter->addRef();
        parameter->addDependent(handler);
    }
}

void PluginEditor::unregisterUpdateHandlers()
{
    // The parameter objects are the ones watched, whatever the edit controller answers now.
    for (auto& entry : updateHandlers)
    {
        Watch& watch = entry.second;
        // Detach first, then release: a parameter still listing a deleted handler would notify
        // freed memory at its next change.
        watch.parameter->removeDependent(watch.handler);
        watch.parameter->release();
        watch.handler->release();
    }
    updateHandlers.clear();
}

VST3UpdateHandler* PluginEditor::getUpdateHandler(ParamID id) const
{
    // The same cast as at registration, so an ID maps to the same key both times.
    const auto found = updateHandlers.find(static_cast<int32>(id));
    return found == updateHandlers.end() ? nullptr : found->second.handler;
}

tresult PLUGIN_API PluginEditor::onWheel(float /*distance*/)
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::onFocus(TBool /*state*/)
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    *size = getRect();
    return kResultTrue;
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize)
{
    if (!newSize)
        return kInvalidArgument;
    if (VSTGUI::CFrame* frame = getGUIFrame())
        frame->setSize(newSize->right - newSize->left, newSize->bottom - newSize->top);
    setRect(*newSize);
    return kResultTrue;
}

tresult PLUGIN_API PluginEditor::setFrame(IPlugFrame* frame)
{
    return CPluginView::setFrame(frame);
}

tresult PLUGIN_API PluginEditor::canResize()
{
    return kResultTrue;
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* rect)
{
    if (!rect)
        return kInvalidArgument;
    if (isGUIDesignerShown())
        return kResultTrue;
    rect->right = getRect().right;
    rect->bottom = getRect().bottom;
    return kResultFalse;
}

bool PluginEditor::setWindowFrameSize(double /*left*/, double /*top*/, double right, double bottom)
{
    // Left and top are ignored: 800.7 by 600.2 is stored as (0, 0, 800, 600), also when there is
    // no host frame to ask.
    ViewRect size(0, 0, viewCoordinate(right), viewCoordinate(bottom));
    setRect(size);
    if (plugFrame)
        plugFrame->resizeView(this, &size);
    return true;
}

void PluginEditor::enableGUIDesigner(bool enable)
{
    // Repeated notices of the same state cause no further resize request.
    if (enable == designerEnabled)
        return;
    designerEnabled = enable;
    // A local copy, because resizeView takes a pointer the host could write through.
    ViewRect size = getRect();
    if (plugFrame)
        plugFrame->resizeView(this, &size);
}

bool PluginEditor::getWindowFrameSize(double& left, double& top, double& right, double& bottom)
{
    left = 0;
    top = 0;
    right = getRect().getWidth();
    bottom = getRect().getHeight();
    return true;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

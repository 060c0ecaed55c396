/*
 * Carries traffic between an open editor, the core and the edit controller. Registrations and
 * life-cycle notices go to the core as messages, user edits go to both core and controller, and
 * parameter reads come from the controller's objects. What the core gets for a view is a proxy
 * owned by the connector's maps. An atomic pointer and a counter of running forwards let the UI
 * thread swap the view behind a proxy while another thread is pushing data.
 */
#include "guipluginconnector.h"

#include "vst3plugin.h"

#include "plugincore.h"

#include <thread>
#include <utility>

namespace Steinberg {
namespace Vst {
namespace Morvel {

//------------------------------------------------------------------------------------------------
// CustomViewController

// Counts a forward while it runs. Sequentially consistent on both sides: either the UI thread's
// re-pointing sees the count, or the forward sees the new pointer.
class CustomViewController::ForwardScope
{
public:
    explicit ForwardScope(std::atomic<int>& counter) : count(counter) { count.fetch_add(1); }
    ~ForwardScope() { count.fetch_sub(1); }

    ForwardScope(const ForwardScope&) = delete;
    ForwardScope& operator=(const ForwardScope&) = delete;

private:
    std::atomic<int>& count;
};

CustomViewController::CustomViewController(ICustomView* customView) : currentView(customView) {}

CustomViewController::~CustomViewController() = default;

void CustomViewController::updateView()
{
    // This forward is not counted: it runs on the UI thread, as does re-pointing, so the two
    // cannot overlap.
    if (ICustomView* view = currentView.load(std::memory_order_acquire))
        view->updateView();
}

void CustomViewController::pushDataValue(double data)
{
    // The count must go up before the pointer is loaded. In the reverse order, setCustomViewPtr
    // could read zero between the two steps and return while this thread still held the old view.
    const ForwardScope scope(forwardsInFlight);
    if (ICustomView* view = currentView.load())
        view->pushDataValue(data);
}

void CustomViewController::sendMessage(void* data)
{
    const ForwardScope scope(forwardsInFlight);
    if (ICustomView* view = currentView.load())
        view->sendMessage(data);
}

void CustomViewController::setCustomViewPtr(ICustomView* customView)
{
    // The store comes before the wait, so a forward that starts later loads the new pointer and
    // only older ones can hold the previous view. Never call this from inside a forward of the
    // same proxy: that forward's own count would keep the loop from ending.
    currentView.store(customView);
    // A forward that loaded the previous view may still be inside it; the editor destroys views
    // right after unregistering them. A forward is a queue push, so this wait is short.
    while (forwardsInFlight.load() != 0)
        std::this_thread::yield();
}

//------------------------------------------------------------------------------------------------
// GUIPluginConnector

GUIPluginConnector::GUIPluginConnector(PluginCore* core, VST3Plugin* controller)
    : pluginCore(core), editController(controller)
{
}

GUIPluginConnector::~GUIPluginConnector()
{
    subControllerMap.clear();
    customViewMap.clear();
}

bool GUIPluginConnector::sendToCore(MessageInfo& message)
{
    return pluginCore ? pluginCore->processMessage(message) : false;
}

CustomViewController* GUIPluginConnector::findProxyOf(const ProxyMap& proxies, ICustomView* customView)
{
    // Proxies without a view hold no view: null matches none of them.
    if (!customView)
        return nullptr;
    for (const auto& entry : proxies)
    {
        if (entry.second->getCustomViewPtr() == customView)
            return entry.second.get();
    }
    return nullptr;
}

bool GUIPluginConnector::registerView(ProxyMap& proxies, uint32_t messageCode, std::string name,
                                      ICustomView* customView)
{
    CustomViewController* proxy = nullptr;
    const auto found = proxies.find(name);
    if (found == proxies.end())
    {
        auto made = std::make_unique<CustomViewController>(customView);
        proxy = made.get();
        // Moving the owner into the map leaves the proxy's address unchanged, so the raw pointer
        // taken above stays valid.
        proxies.emplace(name, std::move(made));
    }
    else
    {
        proxy = found->second.get();
        // A known name keeps its proxy object, so the address the core received at an earlier
        // registration still works.
        proxy->setCustomViewPtr(customView);
    }

    MessageInfo message(messageCode);
    // The name is moved out only here, since the lookup and the insertion above still needed it.
    message.inMessageString = std::move(name);
    message.inMessageData = static_cast<ICustomView*>(proxy);
    return sendToCore(message);
}

bool GUIPluginConnector::deRegisterView(const ProxyMap& proxies, uint32_t messageCode,
                                        ICustomView* customView)
{
    CustomViewController* proxy = findProxyOf(proxies, customView);
    if (!proxy)
        return false;
    // The view is detached before the core is told, so no data reaches it while the core handles
    // the message. The proxy stays in its map, ready for the next view of that name.
    proxy->clearCustomViewPtr();
    MessageInfo message(messageCode);
    message.inMessageData = static_cast<ICustomView*>(proxy);
    return sendToCore(message);
}

bool GUIPluginConnector::registerCustomView(std::string customViewName, ICustomView* customView)
{
    return registerView(customViewMap, kRegisterCustomView, std::move(customViewName), customView);
}

bool GUIPluginConnector::deRegisterCustomView(ICustomView* customView)
{
    return deRegisterView(customViewMap, kDeRegisterCustomView, customView);
}

bool GUIPluginConnector::guiDidOpen()
{
    if (!pluginCore)
        return false;
    MessageInfo message(kGuiDidOpen);
    return sendToCore(message);
}

bool GUIPluginConnector::guiWillClose()
{
    if (!pluginCore)
        return false;
    for (auto& entry : customViewMap)
        entry.second->clearCustomViewPtr();
    for (auto& entry : subControllerMap)
        entry.second->clearCustomViewPtr();
    MessageInfo message(kGuiWillClose);
    return sendToCore(message);
}

bool GUIPluginConnector::guiTimerPing()
{
    if (!pluginCore)
        return false;
    MessageInfo message(kGuiTimerPing);
    return sendToCore(message);
}

bool GUIPluginConnector::registerSubcontroller(std::string subcontrollerName, ICustomView* customView)
{
    return registerView(subControllerMap, kRegisterSubcontroller, std::move(subcontrollerName), customView);
}

bool GUIPluginConnector::deRregisterSubcontroller(ICustomView* customView)
{
    return deRegisterView(subControllerMap, kDeRegisterSubcontroller, customView);
}

bool GUIPluginConnector::checkNonBoundValueChange(int /*tag*/, float /*normalizedValue*/)
{
    return false;
}

void GUIPluginConnector::parameterChanged(int controlID, double actualValue, double normalizedValue)
{
    // The core takes the actual value and the controller the normalized one. Without a controller
    // the edit still reaches the core.
    if (pluginCore)
        pluginCore->guiParameterChanged(controlID, actualValue);
    if (!editController)
        return;
    const ParamID id = static_cast<ParamID>(controlID);
    // The parameter object is set first, so it already holds the new value when performEdit
    // notifies the host.
    editController->setParamNormalized(id, normalizedValue);
    editController->performEdit(id, normalizedValue);
}

double GUIPluginConnector::getNormalizedPluginParameter(int controlID)
{
    if (!editController)
        return 0.0;
    Parameter* parameter = editController->getParameterObject(static_cast<ParamID>(controlID));
    // An unknown ID also gives 0.0, which the caller cannot tell from a parameter at its minimum.
    return parameter ? parameter->getNormalized() : 0.0;
}

double GUIPluginConnector::getActualPluginParameter(int controlID)
{
    if (!editController)
        return 0.0;
    Parameter* parameter = editController->getParameterObject(static_cast<ParamID>(controlID));
    // For example, a VoltOctaveParameter from 20 to 20480 spans 10 octaves, so normalized 0.5
    // gives 20 · 2^5 = 640.
    return parameter ? parameter->toPlain(parameter->getNormalized()) : 0.0;
}

CustomViewController* GUIPluginConnector::getCustomViewController(ICustomView* customView) const
{
    return findProxyOf(customViewMap, customView);
}

CustomViewController* GUIPluginConnector::getCustomSubController(ICustomView* customView) const
{
    return findProxyOf(subControllerMap, customView);
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

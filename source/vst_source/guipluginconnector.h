// The editor's door into the plug-in in the VST 3 build: GUI life-cycle notices, custom-view and
// sub-controller registration and the user's edits become MessageInfo messages for the core and
// calls on the edit controller; parameter values are read back from the controller's objects.
//
// For every custom-view (and sub-controller) name the connector keeps one CustomViewController
// proxy and hands it to the core. The core talks to its view only through the proxy, which
// forwards to whichever view currently carries the name and does nothing while none does, so the
// core's handle stays valid while editors open and close.
//
// Thread contract: every connector operation runs on the host's UI thread. The core may call a
// proxy's pushDataValue and sendMessage from any thread (one producer per proxy); updateView is
// a UI-thread call.
#pragma once

#include "pluginstructures.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

class PluginCore;

namespace Steinberg {
namespace Vst {
namespace Morvel {

class VST3Plugin;

// Forwards to the view that currently carries its name; does nothing while there is none.
class CustomViewController final : public ICustomView
{
public:
    explicit CustomViewController(ICustomView* customView);
    virtual ~CustomViewController();

    CustomViewController(const CustomViewController&) = delete;
    CustomViewController& operator=(const CustomViewController&) = delete;

    // [UI thread] Forwarded to the current view.
    void updateView() override;
    // [any thread] Forwarded to the current view. Never blocks; a view being replaced or
    // cleared on the UI thread is not reached after that call has returned.
    void pushDataValue(double data) override;
    void sendMessage(void* data) override;

    // [UI thread] Point the proxy at another view (or none). Returns once no forward of another
    // thread still uses the view pointed at before, so the caller may destroy that view.
    void setCustomViewPtr(ICustomView* customView);
    ICustomView* getCustomViewPtr() const { return currentView.load(std::memory_order_acquire); }
    void clearCustomViewPtr() { setCustomViewPtr(nullptr); }

private:
    // Forwards from threads other than the UI thread that are under way.
    class ForwardScope;

    std::atomic<ICustomView*> currentView;
    std::atomic<int> forwardsInFlight {0};
};

class GUIPluginConnector final : public IGUIPluginConnector
{
public:
    // Neither is owned; either may be null.
    GUIPluginConnector(PluginCore* pluginCore, VST3Plugin* editController);
    // Deletes the sub-controller proxies, then the custom-view proxies.
    virtual ~GUIPluginConnector();

    GUIPluginConnector(const GUIPluginConnector&) = delete;
    GUIPluginConnector& operator=(const GUIPluginConnector&) = delete;

    // Points the name's proxy (made on first use) at the view and sends kRegisterCustomView with
    // the name and the proxy; the core's answer, false without a core.
    bool registerCustomView(std::string customViewName, ICustomView* customView) override;
    // Clears the proxy that holds the view and sends kDeRegisterCustomView with it; false, and
    // nothing sent, when no proxy holds the view.
    bool deRegisterCustomView(ICustomView* customView) override;
    bool guiDidOpen() override;
    // Clears every proxy (custom views first, then sub-controllers) before kGuiWillClose is sent,
    // so views removed while the GUI closes cause no deregistration message.
    bool guiWillClose() override;
    bool guiTimerPing() override;
    // As the custom-view pair, on the sub-controller proxies (codes 5 and 6).
    bool registerSubcontroller(std::string subcontrollerName, ICustomView* customView) override;
    bool deRregisterSubcontroller(ICustomView* customView) override;
    bool checkNonBoundValueChange(int tag, float normalizedValue) override;

    // A user edit: the core's guiParameterChanged, then the edit controller's setParamNormalized
    // and performEdit (no begin/end gesture).
    void parameterChanged(int controlID, double actualValue, double normalizedValue) override;
    // The controller's parameter object of that ID, normalized or converted to its actual value
    // by the object's own curve; 0.0 without controller or object.
    double getNormalizedPluginParameter(int controlID) override;
    double getActualPluginParameter(int controlID) override;

    // The first proxy, in name order, whose current view is that view; null when none (and for
    // a null view).
    CustomViewController* getCustomViewController(ICustomView* customView) const;
    CustomViewController* getCustomSubController(ICustomView* customView) const;

private:
    using ProxyMap = std::map<std::string, std::unique_ptr<CustomViewController>>;

    static CustomViewController* findProxyOf(const ProxyMap& proxies, ICustomView* customView);
    // Makes or re-points the name's proxy, then sends the message.
    bool registerView(ProxyMap& proxies, uint32_t messageCode, std::string name, ICustomView* customView);
    bool deRegisterView(const ProxyMap& proxies, uint32_t messageCode, ICustomView* customView);
    bool sendToCore(MessageInfo& message);

    PluginCore* pluginCore;
    VST3Plugin* editController;
    ProxyMap customViewMap;
    ProxyMap subControllerMap;
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

// The GUI connector and its custom view proxies: messages to the core, one proxy per name across
// editor openings, the edit path to controller and host, and the value reads.

#include "guipluginconnector.h"

#include "customparameters.h"
#include "testcores.h"
#include "testplugin.h"

#include "plugincore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Morvel::CustomViewController;
using Morvel::GUIPluginConnector;
using Vst3Harness::ComponentHandlerRecorder;
using VstSourceTest::ConnectorCore;
using VstSourceTest::TestPlugin;

// Records what a proxy forwards. Values and messages are kept in order of arrival, so a test can
// compare the whole history and also notice a call too many.
class FakeView final : public ICustomView
{
public:
    void updateView() override { ++updates; }
    void pushDataValue(double data) override { pushed.push_back(data); }
    void sendMessage(void* data) override { messages.push_back(data); }

    int updates = 0;
    std::vector<double> pushed;
    // Only the addresses are kept, so a test compares pointers and never reads through them.
    std::vector<void*> messages;
};

// A connector on a recording core, without an edit controller.
class ConnectorMessages : public ::testing::Test
{
protected:
    // Gives the proxy that travelled in the recorded message at this index. The void pointer is
    // first cast back to ICustomView, the type it is taken to have been sent as, and only then
    // down to the proxy class; a direct cast could give a wrong address. An index past the
    // recorded messages throws.
    CustomViewController* proxyIn(size_t messageIndex) const
    {
        return static_cast<CustomViewController*>(
            static_cast<ICustomView*>(core.messages.at(messageIndex).inData));
    }

    // The codes of all recorded messages in order of sending, so one comparison checks order,
    // number and kind together.
    std::vector<uint32_t> codes() const
    {
        std::vector<uint32_t> result;
        for (const auto& message : core.messages)
            result.push_back(message.code);
        return result;
    }

    // Declared before the connector, which takes its address: members are destroyed in reverse
    // order, so the core outlives the connector.
    ConnectorCore core;
    GUIPluginConnector connector {&core, nullptr};
    FakeView first;
    FakeView second;
};

//--- registration ---------------------------------------------------------------------------------

TEST_F (ConnectorMessages, RegistersAViewUnderItsNameAndHandsTheCoreItsProxy)
{
    core.messageAnswer = true;
    EXPECT_TRUE(connector.registerCustomView("CustomWaveView", &first));
    ASSERT_EQ(core.messages.size(), 1u);
    EXPECT_EQ(core.messages[0].code, kRegisterCustomView);
    EXPECT_EQ(core.messages[0].inString, "CustomWaveView");
    CustomViewController* proxy = proxyIn(0);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->getCustomViewPtr(), &first);
    EXPECT_EQ(connector.getCustomViewController(&first), proxy);

    // The address of this local has to arrive unchanged at the view, which shows that the proxy
    // passes the pointer on as it is.
    int message = 3;
    proxy->pushDataValue(0.5);
    proxy->sendMessage(&message);
    proxy->updateView();
    EXPECT_EQ(first.pushed, std::vector<double> {0.5});
    EXPECT_EQ(first.messages, std::vector<void*> {&message});
    EXPECT_EQ(first.updates, 1);

    // The view is registered either way; the returned value is what the core answered to the
    // message.
    core.messageAnswer = false;
    EXPECT_FALSE(connector.registerCustomView("CustomKnobView", &second)) << "the core's answer";
}

TEST_F (ConnectorMessages, KeepsOneProxyPerNameAcrossEditorOpenings)
{
    connector.registerCustomView("CustomWaveView", &first);
    connector.guiDidOpen();
    connector.guiWillClose();
    // Fetched after closing on purpose: the pointer the core received at registration still leads
    // to a live proxy, now without a view.
    CustomViewController* proxy = proxyIn(0);
    EXPECT_EQ(proxy->getCustomViewPtr(), nullptr);
    proxy->pushDataValue(1.0);
    proxy->updateView();
    EXPECT_TRUE(first.pushed.empty()) << "between openings the proxy forwards nothing";
    EXPECT_EQ(first.updates, 0);

    connector.registerCustomView("CustomWaveView", &second);
    EXPECT_EQ(codes(), (std::vector<uint32_t> {kRegisterCustomView, kGuiDidOpen, kGuiWillClose, kRegisterCustomView}));
    // Message 3 is the second registration. A core that kept the pointer from message 0 therefore
    // reaches the new view without being told again.
    EXPECT_EQ(proxyIn(3), proxy) << "the same proxy both times";
    proxy->pushDataValue(2.0);
    EXPECT_EQ(second.pushed, std::vector<double> {2.0});
    EXPECT_TRUE(first.pushed.empty());
}

TEST_F (ConnectorMessages, TheLaterOfTwoViewsUnderOneNameWins)
{
    connector.registerCustomView("CustomKnobView", &first);
    connector.registerCustomView("CustomKnobView", &second);
    CustomViewController* proxy = proxyIn(1);
    EXPECT_EQ(proxyIn(0), proxy);
    EXPECT_EQ(proxy->getCustomViewPtr(), &second);

    // The second registration pointed the shared proxy at the other view, so the first is no
    // longer found and its late removal can't detach its successor.
    EXPECT_FALSE(connector.deRegisterCustomView(&first));
    EXPECT_EQ(core.messages.size(), 2u) << "nothing sent for a view no proxy holds";

    core.messageAnswer = true;
    EXPECT_TRUE(connector.deRegisterCustomView(&second));
    ASSERT_EQ(core.messages.size(), 3u);
    EXPECT_EQ(core.messages[2].code, kDeRegisterCustomView);
    // The name is left empty on removal; the core recognizes the entry by the proxy pointer in the
    // message data.
    EXPECT_EQ(core.messages[2].inString, "");
    EXPECT_EQ(proxyIn(2), proxy);
    // The proxy itself survives the removal and only loses its view, so a pointer held by the core
    // stays usable.
    EXPECT_EQ(proxy->getCustomViewPtr(), nullptr);
    EXPECT_EQ(connector.getCustomViewController(&second), nullptr);
}

TEST_F (ConnectorMessages, ClearsEveryProxyBeforeTellingTheCoreTheGuiCloses)
{
    connector.registerCustomView("CustomWaveView", &first);
    connector.registerSubcontroller("KnobLinkController", &second);
    CustomViewController* viewProxy = proxyIn(0);
    CustomViewController* subProxy = proxyIn(1);

    bool clearedWhenToldOfClosing = false;
    // Runs inside guiWillClose while the message is being delivered. A check after the call would
    // pass in either order, so the state has to be captured here.
    core.onMessage = [&] (const MessageInfo& message) {
        if (message.message == kGuiWillClose)
            clearedWhenToldOfClosing = !viewProxy->getCustomViewPtr() && !subProxy->getCustomViewPtr();
    };
    connector.guiWillClose();
    EXPECT_TRUE(clearedWhenToldOfClosing);
    viewProxy->pushDataValue(4.0);
    EXPECT_TRUE(first.pushed.empty()) << "a core's push after closing has no effect";

    // Views removed while the GUI closes find no proxy: no deregistration message.
    const size_t sent = core.messages.size();
    // Both proxies already hold null, so neither lookup finds its view and the message count stays
    // as it was.
    EXPECT_FALSE(connector.deRegisterCustomView(&first));
    EXPECT_FALSE(connector.deRregisterSubcontroller(&second));
    EXPECT_EQ(core.messages.size(), sent);
}

TEST_F (ConnectorMessages, KeepsSubControllersApartFromCustomViews)
{
    // The same name in both registries must give two proxies, and each lookup searches only its
    // own kind.
    connector.registerCustomView("Shared", &first);
    connector.registerSubcontroller("Shared", &second);
    ASSERT_EQ(core.messages.size(), 2u);
    EXPECT_EQ(core.messages[1].code, kRegisterSubcontroller);
    EXPECT_EQ(core.messages[1].inString, "Shared");
    EXPECT_NE(proxyIn(0), proxyIn(1));
    EXPECT_EQ(connector.getCustomSubController(&second), proxyIn(1));
    EXPECT_EQ(connector.getCustomSubController(&first), nullptr);
    EXPECT_EQ(connector.getCustomViewController(&second), nullptr);

    // This view is known only as a sub-controller, so removing it as a custom view is refused
    // without a message. The total of 3 messages below confirms it.
    EXPECT_FALSE(connector.deRegisterCustomView(&second));
    core.messageAnswer = true;
    EXPECT_TRUE(connector.deRregisterSubcontroller(&second));
    ASSERT_EQ(core.messages.size(), 3u);
    EXPECT_EQ(core.messages[2].code, kDeRegisterSubcontroller);
    EXPECT_EQ(core.messages[2].inString, "");
    EXPECT_EQ(proxyIn(2), proxyIn(1));
    EXPECT_EQ(proxyIn(0)->getCustomViewPtr(), &first) << "the custom view stays registered";
}

TEST_F (ConnectorMessages, SendsLifeCycleMessagesWithoutData)
{
    core.messageAnswer = true;
    EXPECT_TRUE(connector.guiDidOpen());
    EXPECT_TRUE(connector.guiTimerPing());
    EXPECT_TRUE(connector.guiWillClose());
    EXPECT_EQ(codes(), (std::vector<uint32_t> {kGuiDidOpen, kGuiTimerPing, kGuiWillClose}));
    for (const auto& message : core.messages)
    {
        EXPECT_EQ(message.inString, "");
        EXPECT_EQ(message.inData, nullptr);
    }
    core.messageAnswer = false;
    EXPECT_FALSE(connector.guiTimerPing());
}

TEST_F (ConnectorMessages, ANullViewIsHeldByNoProxy)
{
    // After closing, a proxy exists whose view pointer is null. A plain pointer comparison would
    // match it with a null argument, so the lookups must rule null out first.
    connector.registerCustomView("CustomWaveView", &first);
    connector.guiWillClose();
    EXPECT_EQ(connector.getCustomViewController(nullptr), nullptr);
    EXPECT_FALSE(connector.deRegisterCustomView(nullptr));
    EXPECT_FALSE(connector.deRregisterSubcontroller(nullptr));
    EXPECT_EQ(codes(), (std::vector<uint32_t> {kRegisterCustomView, kGuiWillClose}));
}

TEST (ConnectorWithoutCore, PointsProxiesButSendsNothing)
{
    GUIPluginConnector connector(nullptr, nullptr);
    FakeView view;
    // False because there is no core to answer, yet the proxy is created and pointed at the view,
    // as the next lookup shows.
    EXPECT_FALSE(connector.registerCustomView("CustomWaveView", &view));
    CustomViewController* proxy = connector.getCustomViewController(&view);
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(connector.guiDidOpen());
    EXPECT_FALSE(connector.guiTimerPing());
    EXPECT_FALSE(connector.guiWillClose());
    EXPECT_EQ(proxy->getCustomViewPtr(), &view) << "without a core closing clears nothing";
    // The answer is false again for want of a core, but unlike closing, the removal does clear the
    // proxy.
    EXPECT_FALSE(connector.deRegisterCustomView(&view));
    EXPECT_EQ(proxy->getCustomViewPtr(), nullptr);
    EXPECT_EQ(connector.getNormalizedPluginParameter(0), 0.0);
    EXPECT_EQ(connector.getActualPluginParameter(0), 0.0);
    // Nothing to compare: with neither core nor controller the call just has to return.
    connector.parameterChanged(0, 1.0, 1.0);
}

TEST (ConnectorDefaults, AnswersTheInterfacesDefaults)
{
    GUIPluginConnector connector(nullptr, nullptr);
    IGUIPluginConnector& asInterface = connector;
    EXPECT_FALSE(asInterface.checkNonBoundValueChange(5, 0.5f));
    EXPECT_EQ(asInterface.getNonBoundVariableCount(), 0u);
    // With a count of 0 there is no next tag, which is answered by -1.
    EXPECT_EQ(asInterface.getNextNonBoundVariableTag(0), -1);
}

// Values pushed without a view are dropped, not queued: of 1.0, 2.0 and 3.0 only the middle one
// arrives, and setting a view doesn't deliver the earlier one.
TEST (CustomViewProxy, ForwardsNothingWithoutAView)
{
    CustomViewController proxy(nullptr);
    proxy.updateView();
    proxy.pushDataValue(1.0);
    proxy.sendMessage(nullptr);
    FakeView view;
    proxy.setCustomViewPtr(&view);
    proxy.pushDataValue(2.0);
    proxy.clearCustomViewPtr();
    proxy.pushDataValue(3.0);
    EXPECT_EQ(view.pushed, std::vector<double> {2.0});
}

//--- through the plug-in ----------------------------------------------------------------------------

class ConnectorOnPlugin : public ::testing::Test
{
protected:
    // The connector exists only after initialize, so it is fetched second. A failed assertion here
    // keeps the test body from running with a null connector.
    void SetUp() override
    {
        ASSERT_EQ(plugin.initialize(), kResultOk);
        connector = plugin->getGUIPluginConnector();
        ASSERT_NE(connector, nullptr);
    }

    TestPlugin plugin {VstSourceTest::makeConnectorCore};
    // Owned by the plug-in and valid only until terminate.
    GUIPluginConnector* connector = nullptr;
};

TEST_F (ConnectorOnPlugin, TellsTheCoreThenSetsTheControllerThenReportsTheEditAlone)
{
    auto& core = plugin.coreAs<ConnectorCore>();
    using VstSourceTest::kFrequencyId;
    bool calledFirst = false;
    // Checks the order from inside the core's callback: at this moment the controller still has
    // its starting value 0.0 and the host has received no call.
    core.onGuiParameterChanged = [&] (int controlID, double actualValue) {
        EXPECT_EQ(controlID, kFrequencyId);
        EXPECT_EQ(actualValue, 0.7);
        calledFirst = plugin->getParamNormalized(kFrequencyId) == 0.0 && plugin.handler().calls().empty();
    };

    // The two values deliberately don't belong together, so each can be followed: 0.7 goes to the
    // core alone, 0.35 to controller and host.
    connector->parameterChanged(kFrequencyId, 0.7, 0.35);
    EXPECT_TRUE(calledFirst) << "the core hears of the edit before controller and host";
    EXPECT_EQ(plugin->getParamNormalized(kFrequencyId), 0.35);
    // The kernel value comes from the normalized 0.35 over the range 20 to 20000: 20 + 0.35 *
    // 19980 = 7013. The 0.7 plays no part in it.
    EXPECT_NEAR(plugin.kernelValue(kFrequencyId), 20.0 + 0.35 * 19980.0, 0.001);
    const auto calls = plugin.handler().calls();
    ASSERT_EQ(calls.size(), 1u) << "no begin or end of a gesture";
    EXPECT_EQ(calls[0].kind, ComponentHandlerRecorder::Kind::kPerformEdit);
    EXPECT_EQ(calls[0].id, static_cast<ParamID>(kFrequencyId));
    EXPECT_EQ(calls[0].value, 0.35);
}

TEST_F (ConnectorOnPlugin, ReadsTheControllersObjects)
{
    using namespace VstSourceTest;
    ASSERT_EQ(plugin->setParamNormalized(kFrequencyId, 0.5), kResultTrue);
    EXPECT_EQ(connector->getNormalizedPluginParameter(kFrequencyId), 0.5);
    // Linear range: 20 + 0.5 * 19980 = 10010.
    EXPECT_EQ(connector->getActualPluginParameter(kFrequencyId), 10010.0);

    ASSERT_EQ(plugin->setParamNormalized(kLogFrequencyId, 0.5), kResultTrue);
    // The expected value is computed by the parameter class itself, so the test requires the
    // connector to use the parameter's own conversion without fixing the shape of the curve.
    const Morvel::LogParameter curve(STR16("x"), 0, nullptr, 20.0, 20000.0, 20.0, 0, 1, 0);
    EXPECT_EQ(connector->getActualPluginParameter(kLogFrequencyId), curve.toPlain(0.5));

    // An ID without a parameter reads as 0.0, which a caller can't tell from a real zero. The
    // negative ID must end the same way, although it becomes a very large number when converted to
    // the unsigned ParamID.
    EXPECT_EQ(connector->getNormalizedPluginParameter(4711), 0.0);
    EXPECT_EQ(connector->getActualPluginParameter(4711), 0.0);
    EXPECT_EQ(connector->getNormalizedPluginParameter(-1), 0.0);
}

TEST (ConnectorLifetime, LivesFromInitializeToTerminate)
{
    TestPlugin plugin;
    EXPECT_EQ(plugin->getGUIPluginConnector(), nullptr);
    EXPECT_EQ(plugin->getPluginHostConnector(), nullptr);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    GUIPluginConnector* connector = plugin->getGUIPluginConnector();
    ASSERT_NE(connector, nullptr);
    EXPECT_NE(plugin->getPluginHostConnector(), nullptr);

    // The product's core answers every message with false.
    FakeView view;
    EXPECT_FALSE(connector->registerCustomView("CustomWaveView", &view));
    EXPECT_FALSE(connector->registerSubcontroller("KnobLinkController", &view));
    EXPECT_FALSE(connector->guiDidOpen());
    EXPECT_FALSE(connector->guiTimerPing());
    EXPECT_FALSE(connector->guiWillClose());

    // From here on the saved connector pointer must not be used; only the getters are asked again.
    ASSERT_EQ(plugin->terminate(), kResultOk);
    EXPECT_EQ(plugin->getGUIPluginConnector(), nullptr);
    EXPECT_EQ(plugin->getPluginHostConnector(), nullptr);
}

} // namespace

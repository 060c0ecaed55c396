// The host connector: the core's pushed parameter lists reach the edit controller's objects and
// the kernel through the objects' own curves; nothing else has an effect.

#include "pluginhostconnector.h"

#include "customparameters.h"
#include "testcores.h"
#include "testplugin.h"

#include "plugincore.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Morvel::PluginHostConnector;
using VstSourceTest::TestPlugin;

constexpr ParamID kLoad01Id = 0;
constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kPresetsId = 0x70727374;

// The default code is the one the connector acts on, so a test passes a code only to show that
// another has no effect. The list holds plain values, not normalized ones.
HostMessageInfo pushMessage(std::vector<GUIParameter> parameters, uint32_t code = kPushGUIParameters)
{
    HostMessageInfo message;
    message.hostMessage = code;
    message.guiUpdateData.guiParameters = std::move(parameters);
    return message;
}

class HostConnector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use the
        // connector without a null check of their own.
        ASSERT_EQ(plugin.initialize(), kResultOk);
        connector = plugin->getPluginHostConnector();
        ASSERT_NE(connector, nullptr);
    }

    TestPlugin plugin;
    // Borrowed from the plug-in under test; the fixture does not delete it.
    PluginHostConnector* connector = nullptr;
};

TEST_F (HostConnector, AnEmptyListChangesNothing)
{
    const VstSourceTest::Bytes before = plugin.getState();
    connector->sendHostMessage(pushMessage({}));
    EXPECT_EQ(plugin.getState(), before);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.6) << "still \"normal\", as it started";
}

TEST_F (HostConnector, AppliesEntriesInOrderSoTheLastValueWins)
{
    const HostMessageInfo message = pushMessage({{kScaleGUIId, 1.0}, {kLoad01Id, 1.0}, {kScaleGUIId, 4.0}});
    connector->sendHostMessage(message);
    // Scale GUI has the plain range 0 to 5, so the last entry gives 4 / 5 = 0.8. Had the first
    // entry won, this would read 0.2.
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.8);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 4.0);
    EXPECT_EQ(plugin->getParamNormalized(kLoad01Id), 1.0);
    EXPECT_EQ(plugin.kernelValue(kLoad01Id), 1.0);
    EXPECT_EQ(message.guiUpdateData.guiParameters.size(), 3u) << "the sender's message stays";
    EXPECT_TRUE(plugin.handler().calls().empty()) << "no edit is reported to the host";
}

TEST_F (HostConnector, IgnoresEveryOtherCode)
{
    for (uint32_t code : {1u, 2u, 0xFFFFFFFFu})
        connector->sendHostMessage(pushMessage({{kScaleGUIId, 4.0}}, code));
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.6);
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 3.0);
}

TEST_F (HostConnector, AProgramChangeEntryLoadsThePreset)
{
    // Moves the controller off 0.6 first, so that the 0.6 below (3 / 5) can only come from the
    // preset.
    ASSERT_EQ(plugin->setParamNormalized(kScaleGUIId, 1.0), kResultTrue);
    connector->sendHostMessage(pushMessage({{kPresetsId, 0.0}}));
    EXPECT_EQ(plugin.kernelValue(kScaleGUIId), 3.0);
    EXPECT_EQ(plugin->getParamNormalized(kScaleGUIId), 0.6);
}

TEST_F (HostConnector, IsHandedToTheCore)
{
    TestPlugin withRecordingCore(VstSourceTest::makeConnectorCore);
    ASSERT_EQ(withRecordingCore.initialize(), kResultOk);
    EXPECT_EQ(withRecordingCore.coreAs<VstSourceTest::ConnectorCore>().hostConnector(),
              withRecordingCore->getPluginHostConnector());
}

TEST (HostConnectorCurves, ConvertsThroughTheLogParametersOwnCurve)
{
    using VstSourceTest::kLogFrequencyId;
    TestPlugin plugin(VstSourceTest::makeConnectorCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    plugin->getPluginHostConnector()->sendHostMessage(pushMessage({{kLogFrequencyId, 5000.0}}));

    // A second curve built here over 20 to 20000 gives the expected value; its range has to match
    // that of the parameter in the core.
    const Morvel::LogParameter curve(STR16("x"), 0, nullptr, 20.0, 20000.0, 20.0, 0, 1, 0);
    const double expected = curve.toNormalized(5000.0);
    EXPECT_EQ(plugin->getParamNormalized(kLogFrequencyId), expected);
    // The linear fraction here is 4980 / 19980, about 0.249. If both tapers gave the same number,
    // the equality above could not tell which one was used.
    EXPECT_NE(expected, PluginParameter::logNormToNorm((5000.0 - 20.0) / 19980.0)) << "not the kernel's taper";
    EXPECT_FLOAT_EQ(plugin.kernelValue(kLogFrequencyId), curve.toPlain(expected));
}

TEST (HostConnectorWithoutController, SkipsEveryEntry)
{
    PluginHostConnector connector(nullptr);
    // There is nothing to compare: the test passes when the call returns without touching the null
    // controller.
    connector.sendHostMessage(pushMessage({{kScaleGUIId, 4.0}}));
}

} // namespace

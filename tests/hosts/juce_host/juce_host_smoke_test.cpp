// The host layer on its own: JUCE starts headless, and paths that hold no plug-in are answered
// with an error instead of a crash.
#include "juce_test_support.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using juce_host::HostedPlugin;
using juce_host::testing::JuceHostTest;
using juce_host::testing::runtime;
using ::testing::IsEmpty;
using ::testing::Not;

class JuceHostLayerTest : public JuceHostTest {
protected:
    void TearDown() override
    {
        if (scratch.exists())
            scratch.deleteRecursively();
        JuceHostTest::TearDown();
    }

    juce::File scratch = juce::File::createTempFile("juce_host_smoke");
};

TEST(JuceHostBundlePath, FindsTheBundleFolderOfAModule)
{
    struct Case {
        const char* module;
        const char* bundle;
    };
    const Case cases[] = {
        {"/opt/b/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.so", "/opt/b/Tavelmoor.vst3"},
        {"/opt/b/Other.vst3/Contents/aarch64-linux/Other.so", "/opt/b/Other.vst3"},
        {"/opt/b/Tavelmoor.vst3/Contents/x86_64-win/Tavelmoor.so", ""},
        {"/opt/b/Tavelmoor.vst3/Resources/x86_64-linux/Tavelmoor.so", ""},
        {"/opt/b/Tavelmoor/Contents/x86_64-linux/Tavelmoor.so", ""},
        {"/opt/b/Tavelmoor.vst3/Contents/x86_64-linux/Tavelmoor.dll", ""},
        {"/Tavelmoor.so", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(juce_host::bundleFolderOfModule(c.module), c.bundle) << c.module;
}

TEST_F(JuceHostLayerTest, AMissingBundleHoldsNoPlugin)
{
    const auto missing = scratch.getChildFile("Missing.vst3").getFullPathName().toStdString();
    EXPECT_THAT(juce_host::findPluginTypes(missing), IsEmpty());

    std::string error;
    EXPECT_EQ(HostedPlugin::load(missing, error), nullptr);
    EXPECT_THAT(error, Not(IsEmpty()));
}

TEST_F(JuceHostLayerTest, ABundleWithoutModuleIsRefusedWithJucesAssertion)
{
    const auto bundle = scratch.getChildFile("Empty.vst3");
    ASSERT_TRUE(bundle.getChildFile("Contents").getChildFile("x86_64-linux").createDirectory());

    std::string error;
    EXPECT_EQ(HostedPlugin::load(bundle.getFullPathName().toStdString(), error), nullptr);
    EXPECT_THAT(error, Not(IsEmpty()));
    // JUCE asserts when a bundle gives no factory; that is the expected answer here.
    EXPECT_THAT(runtime().takeAssertionFailures(), Not(IsEmpty()));
}

TEST_F(JuceHostLayerTest, LoadingOffTheMessageThreadIsRefused)
{
    std::string error;
    bool loaded = true;
    std::thread other([&] { loaded = HostedPlugin::load("/opt/none/X.vst3", error) != nullptr; });
    other.join();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, "no JuceRuntime on this thread");
}

}  // namespace

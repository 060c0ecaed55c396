// One instance driven from two threads as a host drives it: the audio thread processes blocks
// without pause (automation, bypass switching) while the main thread edits parameters through the
// controller and the GUI connector, pushes values through the host connector, loads state and
// selects the factory preset. Built and run under ThreadSanitizer in CI: any data race between
// the two sides is reported there; under AddressSanitizer the same run checks memory use.

#include "vst3plugin.h"

#include "guipluginconnector.h"
#include "pluginhostconnector.h"
#include "processblock.h"
#include "testcores.h"
#include "testplugin.h"

#include "plugincore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using VstSourceTest::Bytes;
using VstSourceTest::kSmoothedId;
using VstSourceTest::stateBytes;
using VstSourceTest::TestPlugin;

constexpr ParamID kLoad01Id = 0;
constexpr ParamID kScaleGUIId = 131077;
constexpr ParamID kBypassId = 131072;
constexpr ParamID kPresetsId = 0x70727374;
constexpr int32 kBlockSize = 64;

// The audio thread's host side: blocks of automation with a bypass switch now and then.
class AudioThread
{
public:
    explicit AudioThread(IAudioProcessor* processor)
        : worker([this, processor] { run(processor); })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running.store(false);
        if (worker.joinable())
            worker.join();
    }

    int blocksProcessed() const { return blocks.load(); }
    bool allAccepted() const { return !refused.load(); }

private:
    void run(IAudioProcessor* processor)
    {
        Vst3Harness::ProcessBlock block({2}, {2}, kBlockSize, 48000.0);
        block.inputs().fillRamp(0, 0, 0.0f, 0.001f);
        block.inputs().fillRamp(0, 1, 0.5f, -0.001f);
        for (int index = 0; running.load(); ++index)
        {
            block.inputChanges().addChange(kLoad01Id, 3, (index & 1) ? 1.0 : 0.0);
            block.inputChanges().addChange(kSmoothedId, 10, (index % 10) / 10.0);
            block.inputChanges().addChange(kScaleGUIId, 0, (index % 6) / 5.0);
            if (index % 16 == 0)
                block.inputChanges().addChange(kBypassId, 0, (index / 16) & 1 ? 1.0 : 0.0);
            if (block.process(processor, kBlockSize) != kResultOk)
                refused.store(true);
            block.nextBlock();
            blocks.store(index + 1);
        }
    }

    std::atomic<bool> running {true};
    std::atomic<int> blocks {0};
    std::atomic<bool> refused {false};
    std::thread worker;
};

TEST (VST3PluginThreads, ProcessingRunsWhileTheMainThreadEditsLoadsAndSelectsThePreset)
{
    TestPlugin plugin(VstSourceTest::makeSmoothedCore);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    ProcessSetup setup {kRealtime, kSample32, kBlockSize, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    ASSERT_EQ(plugin->setActive(true), kResultOk);
    plugin->setProcessing(true);

    Morvel::GUIPluginConnector* connector = plugin->getGUIPluginConnector();
    Morvel::PluginHostConnector* hostConnector = plugin->getPluginHostConnector();
    const Bytes states[] = {stateBytes({1.0, 5.0, 9.0}, 1), stateBytes({0.0, 0.0, 1.0}, 0)};
    HostMessageInfo push;
    push.guiUpdateData.guiParameters = {{kLoad01Id, 1.0}, {static_cast<uint32_t>(kSmoothedId), 4.0}};

    AudioThread audio(&plugin.object());
    while (audio.blocksProcessed() == 0)
        std::this_thread::yield();
    const int blocksAtStart = audio.blocksProcessed();

    // Enough rounds that both threads overlap for hundreds of blocks, however they are scheduled.
    for (int round = 0; round < 300 || audio.blocksProcessed() - blocksAtStart < 300; ++round)
    {
        plugin->setParamNormalized(kLoad01Id, (round & 1) ? 0.0 : 1.0);
        plugin->setParamNormalized(kScaleGUIId, (round % 6) / 5.0);
        plugin->setParamNormalized(kSmoothedId, (round % 7) / 7.0);
        plugin->setParamNormalized(kBypassId, (round & 2) ? 1.0 : 0.0);
        connector->parameterChanged(kSmoothedId, 5.0, 0.5);
        if (round % 3 == 0)
        {
            EXPECT_EQ(plugin.setState(states[round & 1]), kResultOk);
            EXPECT_EQ(plugin.setComponentState(states[round & 1]), kResultOk);
        }
        if (round % 5 == 0)
        {
            EXPECT_EQ(plugin->setParamNormalized(kPresetsId, 0.0), kResultTrue);
        }
        if (round % 4 == 0)
            hostConnector->sendHostMessage(push);
        EXPECT_EQ(plugin.getState().size(), 34u);
        std::this_thread::yield();
    }
    audio.stop();
    EXPECT_TRUE(audio.allAccepted());

    // Once processing stopped, a loaded state is exactly what the plug-in holds, also after a
    // block without changes.
    ASSERT_EQ(plugin.setState(states[0]), kResultOk);
    Vst3Harness::ProcessBlock quiet({2}, {2}, kBlockSize, 48000.0);
    EXPECT_EQ(quiet.process(&plugin.object(), kBlockSize), kResultOk);
    EXPECT_EQ(plugin.getState(), states[0]);

    plugin->setProcessing(false);
    plugin->setActive(false);
}

} // namespace

// A test of the built bundle as a host loads it: the module loaded and one instance of its
// class created and initialized before each test; the instance goes before the module.
// The test program defines TAVELMOOR_BUNDLE_PATH (tavelmoor_use_vst3_bundle).
#pragma once

#include "vst3harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VstSourceTest {

class BundleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        module = Vst3Harness::Module::load(TAVELMOOR_BUNDLE_PATH, error);
        ASSERT_TRUE(module) << error;
        plugin = Vst3Harness::PluginInstance::createAudioEffect(*module, error);
        ASSERT_TRUE(plugin) << error;
        ASSERT_EQ(plugin->initialize(), Steinberg::kResultOk);
    }

    void TearDown() override { plugin.reset(); }

    std::unique_ptr<Vst3Harness::Module> module;
    std::unique_ptr<Vst3Harness::PluginInstance> plugin;
};

// The first `frames` samples of a channel.
inline std::vector<float> samples(const float* channel, Steinberg::int32 frames)
{
    return std::vector<float>(channel, channel + frames);
}

} // namespace VstSourceTest

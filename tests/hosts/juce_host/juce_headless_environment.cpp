// The runtime of a headless JUCE host test program. JUCE starts before the first test and shuts
// down after the last, inside main, so its singletons are gone before static destruction and the
// leak checks run.
#include "juce_test_support.h"

namespace juce_host::test_support {
namespace {

class HeadlessEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        owned = std::make_unique<JuceRuntime>();
        useRuntime(owned.get());
    }
    void TearDown() override
    {
        useRuntime(nullptr);
        owned.reset();
    }

private:
    std::unique_ptr<JuceRuntime> owned;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}  // namespace
}  // namespace juce_host::test_support

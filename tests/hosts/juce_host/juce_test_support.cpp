#include "juce_test_support.h"

#include <gmock/gmock.h>

namespace juce_host::test_support {
namespace {

JuceRuntime* currentRuntime = nullptr;

// JUCE starts before the first test and shuts down after the last, inside main, so its
// singletons are gone before static destruction and the leak checks run.
class JuceEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        owned = std::make_unique<JuceRuntime>();
        currentRuntime = owned.get();
    }
    void TearDown() override
    {
        currentRuntime = nullptr;
        owned.reset();
    }

private:
    std::unique_ptr<JuceRuntime> owned;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new JuceEnvironment);

}  // namespace

JuceRuntime& runtime()
{
    return *currentRuntime;
}

void JuceHostTest::TearDown()
{
    EXPECT_THAT(runtime().takeAssertionFailures(), ::testing::IsEmpty()) << "JUCE asserted while hosting";
}

}  // namespace juce_host::test_support

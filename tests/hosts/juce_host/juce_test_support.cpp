#include "juce_test_support.h"

#include <gmock/gmock.h>

namespace juce_host::test_support {
namespace {

JuceRuntime* currentRuntime = nullptr;

}  // namespace

JuceRuntime& runtime()
{
    return *currentRuntime;
}

void useRuntime(JuceRuntime* current)
{
    currentRuntime = current;
}

void JuceHostTest::TearDown()
{
    EXPECT_THAT(runtime().takeAssertionFailures(), ::testing::IsEmpty()) << "JUCE asserted while hosting";
}

}  // namespace juce_host::test_support

/*
 * Holds the one runtime pointer the host tests share, checks it for JUCE assertions after a test,
 * and picks the bundle to load.
 */
#include "juce_test_support.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace juce_host::test_support {
namespace {

JuceRuntime* currentRuntime = nullptr;

}  // namespace

JuceRuntime& runtime()
{
    // The pointer starts null, so useRuntime() must have stored a live runtime first.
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

std::string bundleUnderTest(const char* builtBundle)
{
    const char* other = std::getenv("TAVELMOOR_BUNDLE_UNDER_TEST");
    // A variable set but empty counts as unset.
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(builtBundle);
}

}  // namespace juce_host::test_support

// Shared by the JUCE host tests: one JUCE runtime for the whole test program (set up before the
// first test, on the main thread, which becomes JUCE's message thread) and a fixture base that
// fails a test in which JUCE asserted.
#pragma once

#include "juce_host.h"

#include <gtest/gtest.h>

namespace juce_host::test_support {

// The runtime of the test program; exists while tests run.
JuceRuntime& runtime();

class JuceHostTest : public ::testing::Test {
protected:
    void TearDown() override;
};

}  // namespace juce_host::test_support

// Shared by the JUCE host tests: one JUCE runtime for the whole test program (set up before the
// first test, on the main thread, which becomes JUCE's message thread) and a fixture base that
// fails a test in which JUCE asserted. A program links juce_headless_environment.cpp for a
// runtime without windows, or juce_editor_test_support.cpp for one on its own X server.
#pragma once

#include "juce_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace juce_host::test_support {

// The runtime of the test program; exists while tests run.
JuceRuntime& runtime();

class JuceHostTest : public ::testing::Test {
protected:
    void TearDown() override;
};

// The bundle a product test loads: `builtBundle` (the one built with the tests) unless
// TAVELMOOR_BUNDLE_UNDER_TEST names another one, for example the installed ~/.vst3/Tavelmoor.vst3.
std::string bundleUnderTest(const char* builtBundle);

// For the environment files: the runtime that runtime() answers while tests run.
void useRuntime(JuceRuntime* current);

}  // namespace juce_host::test_support

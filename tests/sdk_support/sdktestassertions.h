// Test binaries that link vst3_sdk_test_support route the SDK's development assertions and
// debug output to stderr instead of breaking into the debugger (which on Linux the SDK assumes
// is always attached, so an assertion would end the test with SIGTRAP). Installed before main ().
#pragma once

namespace SdkTestSupport {

/** Number of SDK assertions that failed in this process so far. */
int sdkAssertionCount ();

} // namespace SdkTestSupport

/*
 * Checks, in development builds, that installing the diagnostics fills the two global hooks when
 * they are null and leaves them alone when they are set. The fixture saves both hooks and restores
 * them, so a test may clear them freely. The last test has no fixture: it raises a real SDK
 * assertion and relies on the handler of the test binary to count it and return.
 */
#include "developmentdiagnostics.h"

#include "sdktestassertions.h"

#include "base/source/fdebug.h"

#include <gtest/gtest.h>

namespace {

#if DEVELOPMENT

// Clears the SDK's hooks for one test and puts the test binary's own back afterwards.
class DevelopmentDiagnosticsTest : public ::testing::Test
{
protected:
	DevelopmentDiagnosticsTest ()
	: savedHandler (gAssertionHandler), savedLogger (gDebugPrintLogger)
	{
	}
	~DevelopmentDiagnosticsTest () override
	{
		gAssertionHandler = savedHandler;
		gDebugPrintLogger = savedLogger;
	}

	::AssertionHandler savedHandler;
	::DebugPrintLogger savedLogger;
};

TEST_F (DevelopmentDiagnosticsTest, LogsAndBreaksOnlyUnderADebugger)
{
	// Both must be null first, because installation keeps a hook that is already set.
	gAssertionHandler = nullptr;
	gDebugPrintLogger = nullptr;
	Steinberg::installDevelopmentDiagnostics ();
	ASSERT_NE (gAssertionHandler, nullptr);
	ASSERT_NE (gDebugPrintLogger, nullptr);
	EXPECT_FALSE (gAssertionHandler ("assertion")) << "no debugger traces the test run";

	testing::internal::CaptureStderr ();
	gDebugPrintLogger ("diagnostic line\n");
	EXPECT_EQ (testing::internal::GetCapturedStderr (), "diagnostic line\n");
}

TEST_F (DevelopmentDiagnosticsTest, KeepsHooksThatAreAlreadyInstalled)
{
	ASSERT_NE (savedHandler, nullptr) << "the test binary installs its own";
	Steinberg::installDevelopmentDiagnostics ();
	EXPECT_EQ (gAssertionHandler, savedHandler);
	EXPECT_EQ (gDebugPrintLogger, savedLogger);
}

TEST (SdkTestAssertionsTest, CountsAFailedSdkAssertionInsteadOfTrapping)
{
	// The count covers the whole process, so only the difference of 1 says something.
	const int before = SdkTestSupport::sdkAssertionCount ();
	testing::internal::CaptureStderr ();
	SMTG_ASSERT (false)
	const std::string log = testing::internal::GetCapturedStderr ();
	EXPECT_EQ (SdkTestSupport::sdkAssertionCount (), before + 1);
	EXPECT_NE (log.find ("Assert failed"), std::string::npos) << log;
}

#endif

} // namespace

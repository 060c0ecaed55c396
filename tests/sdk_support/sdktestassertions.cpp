/*
 * Sets three global SDK debug hooks from the constructor of a static object, so that a failed
 * assertion in a development build is printed, counted and then passed over.
 */
#include "sdktestassertions.h"

#include "base/source/fdebug.h"

#include <atomic>
#include <cstdio>

namespace SdkTestSupport {

namespace {

// Stays 0 in builds without DEVELOPMENT, where no hook raises it.
std::atomic<int> assertionCount {0};

#if DEVELOPMENT
void printToStandardError (const char* message)
{
	std::fprintf (stderr, "[VST 3 SDK] %s", message);
}

bool countAssertion (const char* /*message*/)
{
	++assertionCount;
	return false;
}

bool neverBreak (const char* /*message*/)
{
	// False tells the SDK not to break into the debugger.
	return false;
}

struct Installer
{
	Installer ()
	{
		::gDebugPrintLogger = printToStandardError;
		::gPreAssertionHook = countAssertion;
		::gAssertionHandler = neverBreak;
	}
} installer;
#endif

} // namespace

int sdkAssertionCount ()
{
	return assertionCount.load ();
}

} // namespace SdkTestSupport

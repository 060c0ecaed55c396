/*
 * Fills the SDK's two global diagnostic hooks where they are still empty. The assertion hook reads
 * the process status from proc afresh on each call, so a debugger attached after module entry
 * still counts.
 */
#include "developmentdiagnostics.h"

#include "base/source/fdebug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Steinberg {

#if DEVELOPMENT

namespace {

bool debuggerAttached ()
{
	std::FILE* status = std::fopen ("/proc/self/status", "r");
	if (!status)
		return false;
	bool traced = false;
	char line[256];
	while (std::fgets (line, sizeof (line), status))
	{
		if (std::strncmp (line, "TracerPid:", 10) == 0)
		{
			// The label has 10 characters, strtol skips the white space after it, and 0 means no
			// tracer.
			traced = std::strtol (line + 10, nullptr, 10) != 0;
			break;
		}
	}
	std::fclose (status);
	return traced;
}

bool breakOnlyUnderDebugger (const char* /*message*/)
{
	return debuggerAttached ();
}

void printToStandardError (const char* message)
{
	std::fputs (message, stderr);
}

} // namespace

void installDevelopmentDiagnostics ()
{
	if (!gAssertionHandler)
		gAssertionHandler = breakOnlyUnderDebugger;
	if (!gDebugPrintLogger)
		gDebugPrintLogger = printToStandardError;
}

#else

void installDevelopmentDiagnostics ()
{
}

#endif

} // namespace Steinberg

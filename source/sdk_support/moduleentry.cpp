/*
 * Funnels both exported entry pairs into enter and leave, which share one plain counter and the
 * handle of the first entry.
 */
#include "moduleentry.h"

#include "developmentdiagnostics.h"

namespace {

int entryCount = 0;
void* moduleHandle = nullptr;

bool enter (void* handle)
{
	if (entryCount == 0)
	{
		Steinberg::installDevelopmentDiagnostics ();
		// A refusal returns before the handle and count change, so the next entry runs InitModule
		// again.
		if (!InitModule ())
			return false;
		moduleHandle = handle;
	}
	++entryCount;
	return true;
}

bool leave ()
{
	if (entryCount == 0)
		return false;
	if (--entryCount > 0)
		return true;
	// The count is already 0 here, so the module counts as left even if DeinitModule fails.
	moduleHandle = nullptr;
	return DeinitModule ();
}

} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	return enter (sharedLibraryHandle);
}

SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	return leave ();
}

SMTG_EXPORT_SYMBOL bool bundleEntry (void* bundle)
{
	return enter (bundle);
}

SMTG_EXPORT_SYMBOL bool bundleExit ()
{
	return leave ();
}

} // extern "C"

namespace Steinberg {

void* getModuleHandle ()
{
	return moduleHandle;
}

int getModuleEntryCount ()
{
	return entryCount;
}

} // namespace Steinberg

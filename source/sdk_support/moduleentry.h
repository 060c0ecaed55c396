// Module entry and exit of a VST 3 plug-in module on Linux.
//
// The module exports (unmangled, default visibility):
//   ModuleEntry (handle) / ModuleExit ()  what Linux hosts call after dlopen / before dlclose;
//   bundleEntry (bundle) / bundleExit ()  the bundle entry pair, same behaviour;
//   GetPluginFactory ()                   defined by the plug-in's factory file, not here.
// Entries and exits are counted across both pairs: the first entry calls InitModule (), the exit
// that balances the last entry calls DeinitModule (). An exit without a matching entry is refused.
//
// Thread contract: hosts call these on their main thread; they take no lock.
#pragma once

#include "pluginterfaces/base/fplatform.h"

/** Defined by the plug-in: module-wide set-up on the first entry; false refuses the load. */
bool InitModule ();
/** Defined by the plug-in: module-wide clean-up on the last exit. */
bool DeinitModule ();

extern "C" {
/** false when InitModule () refuses (the entry is then not counted). */
SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle);
/** false without a matching entry, or when DeinitModule () reports a failure. */
SMTG_EXPORT_SYMBOL bool ModuleExit ();
SMTG_EXPORT_SYMBOL bool bundleEntry (void* bundle);
SMTG_EXPORT_SYMBOL bool bundleExit ();
}

namespace Steinberg {

/** The handle given to the first ModuleEntry () (or bundleEntry ()) still counted; null when the
    module is not entered. */
void* getModuleHandle ();
/** Number of entries not yet balanced by an exit. */
int getModuleEntryCount ();

} // namespace Steinberg

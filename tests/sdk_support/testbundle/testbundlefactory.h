// The module hooks and class factory of the test bundles: one audio effect class from the test
// vendor. A bundle's GetPluginFactory answers testBundleFactory with its own class.
//
// Thread contract: hosts call these on their main thread.
#pragma once

#include "pluginfactory.h"

/** The module's factory, made on the first call with the one class; later calls hand out the same
    factory with one more reference. */
Steinberg::IPluginFactory* testBundleFactory (const Steinberg::FUID& classId, const char* name,
                                              const char* version,
                                              Steinberg::CPluginFactory::CreateFunction create);

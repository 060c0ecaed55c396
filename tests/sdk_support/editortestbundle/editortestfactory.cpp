// The editor test bundle's factory.

#include "editortesteffect.h"
#include "testbundlefactory.h"

// Gives the host a factory built from the effect's class ID, name, version and the function that
// creates instances.
SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	return testBundleFactory (SdkEditorTestBundle::EditorTestEffect::classId,
	                          "SDK Editor Test Effect", "1.0.0.0",
	                          SdkEditorTestBundle::EditorTestEffect::createInstance);
}

// The test bundle's factory.

#include "testbundlefactory.h"
#include "testeffect.h"

SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	return testBundleFactory (SdkTestBundle::TestEffect::classId, "SDK Test Effect", "1.2.3.4",
	                          SdkTestBundle::TestEffect::createInstance);
}

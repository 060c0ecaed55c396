/*
 * Makes the single-class factory a test bundle gives its host and keeps it in the SDK's
 * gPluginFactory for later calls; the module hooks only report success.
 */
#include "testbundlefactory.h"

#include "moduleentry.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vsttypes.h"

using namespace Steinberg;

bool InitModule ()
{
	return true;
}

bool DeinitModule ()
{
	return true;
}

IPluginFactory* testBundleFactory (const FUID& classId, const char* name, const char* version,
                                   CPluginFactory::CreateFunction create)
{
	// Later calls ignore their arguments: the first class registered stays.
	if (gPluginFactory)
	{
		// Each caller releases the factory it gets, so it needs a reference of its own.
		gPluginFactory->addRef ();
		return gPluginFactory;
	}

	static const PFactoryInfo factoryInfo ("Tavelmoor Test Vendor", "https://example.com/test",
	                                       "mailto:test@example.com", Vst::kDefaultFactoryFlags);
	gPluginFactory = new CPluginFactory (factoryInfo);

	TUID cid;
	classId.toTUID (cid);
	const PClassInfo2 classInfo (cid, PClassInfo::kManyInstances, kVstAudioEffectClass, name, 0,
	                             Vst::PlugType::kFx, nullptr, version, kVstVersionString);
	gPluginFactory->registerClass (&classInfo, create);
	return gPluginFactory;
}

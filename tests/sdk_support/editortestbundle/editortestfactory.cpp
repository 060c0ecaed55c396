// The editor test bundle's module entry hooks and factory.

#include "editortesteffect.h"
#include "moduleentry.h"
#include "pluginfactory.h"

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

SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	if (gPluginFactory)
	{
		gPluginFactory->addRef ();
		return gPluginFactory;
	}

	static const PFactoryInfo factoryInfo ("Tavelmoor Test Vendor", "https://example.com/test",
	                                       "mailto:test@example.com", Vst::kDefaultFactoryFlags);
	gPluginFactory = new CPluginFactory (factoryInfo);

	TUID classId;
	SdkEditorTestBundle::EditorTestEffect::classId.toTUID (classId);
	static const PClassInfo2 classInfo (classId, PClassInfo::kManyInstances, kVstAudioEffectClass,
	                                    "SDK Editor Test Effect", 0, Vst::PlugType::kFx, nullptr,
	                                    "1.0.0.0", kVstVersionString);
	gPluginFactory->registerClass (&classInfo, SdkEditorTestBundle::EditorTestEffect::createInstance);
	return gPluginFactory;
}

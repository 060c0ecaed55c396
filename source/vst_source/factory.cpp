/*
 * Hands the host one factory object with one registered plug-in class. The first GetPluginFactory
 * call builds and fills it; while it lives, later calls return the same object with one more
 * reference.
 */
#include "factory.h"

#include "moduleentry.h"
#include "pluginfactory.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

using namespace Steinberg;

bool InitModule()
{
    return true;
}

bool DeinitModule()
{
    return true;
}

namespace Steinberg {
namespace Vst {
namespace Morvel {

// Shifts of 24, 16, 8 and 0 make the result independent of the machine's byte order: the word
// 0x12345678 becomes the bytes 12 34 56 78.
void makeClassID(const FUID& fuid, TUID classID)
{
    const uint32 words[4] = {fuid.getLong1(), fuid.getLong2(), fuid.getLong3(), fuid.getLong4()};
    for (int word = 0; word < 4; ++word)
    {
        for (int byte = 0; byte < 4; ++byte)
            classID[word * 4 + byte] = static_cast<char>((words[word] >> (24 - 8 * byte)) & 0xFF);
    }
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    using Vst::Morvel::VST3Plugin;

    if (gPluginFactory)
    {
        // Each caller owns one reference; the first caller takes the one the object is created
        // with.
        gPluginFactory->addRef();
        return gPluginFactory;
    }

    static const PFactoryInfo factoryInfo(VST3Plugin::getVendorName(), VST3Plugin::getVendorURL(),
                                          VST3Plugin::getVendorEmail(), Vst::kDefaultFactoryFlags);
    gPluginFactory = new CPluginFactory(factoryInfo);

    TUID classID;
    // The bytes are copied out at once because the next getFUID call deletes the FUID it returned.
    Vst::Morvel::makeClassID(*VST3Plugin::getFUID(), classID);
    static const PClassInfo2 classInfo(classID, PClassInfo::kManyInstances, kVstAudioEffectClass,
                                       VST3Plugin::getPluginName(), 0, VST3Plugin::getPluginType(),
                                       nullptr, Vst::Morvel::kVST3PluginVersion,
                                       Vst::Morvel::kVST3PluginSDKVersion);
    gPluginFactory->registerClass(&classInfo, VST3Plugin::createInstance);
    return gPluginFactory;
}

/*
 * Builds and tears down the object a host sees as one plug-in instance. createInstance only
 * allocates; initialize makes the core, wires the connectors and the MIDI queue to it, reads its
 * latency and automation settings, and then declares buses and parameters, with
 * makeParameterObject translating each kernel parameter into an SDK object. A non-null pluginCore
 * marks an initialized instance: createView, getParamUpdateQueue and the teardown all test it.
 * terminate and the destructor share deleteInstanceObjects, so either can come first. The bundle
 * functions locate the module's own folder, which supplies the core's component path and the
 * editor's description file.
 */
#include "vst3plugin.h"

#include "customparameters.h"
#include "guipluginconnector.h"
#include "parameterrange.h"
#include "plugineditor.h"
#include "pluginhostconnector.h"
#include "unicodetext.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "plugincore.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace Steinberg {
namespace Vst {
namespace Morvel {

FUID* VST3PluginCID = nullptr;

namespace {

// Deletes the last class ID object when the module unloads (a host may load the factory and
// never terminate an instance).
struct ClassIdRelease
{
    ~ClassIdRelease()
    {
        delete VST3PluginCID;
        VST3PluginCID = nullptr;
    }
} releaseClassIdAtUnload;

// Lives in this module, so dladdr of its address names this module's file.
const char moduleAnchor = 0;

constexpr UnitID kRootUnitDescriptionId = 1;
constexpr UnitID kPresetsUnitDescriptionId = 0;

// nothrow turns only a failed allocation into null. An exception from the PluginCore constructor
// still leaves this function, and initialize catches it.
PluginCore* makeProductCore()
{
    return new (std::nothrow) PluginCore;
}

// Holds the UTF-16 form of a kernel text in a fixed buffer for SDK calls that take a String128.
// The buffer is part of the object, so the text pointer is valid only as long as the Text128
// lives.
struct Text128
{
    explicit Text128(const char* utf8)
    {
        const char* source = utf8 ? utf8 : "";
        // The length counts the terminating zero so that it is converted along with the text:
        // "Gain" is passed as 5 bytes, and a null source as the single byte of "".
        UnicodeText::utf8ToUtf16(source, std::strlen(source) + 1, text, 128);
    }

    String128 text;
};

int32 displayPrecision(const PluginParameter& parameter)
{
    if (parameter.isIntParam())
        return 0;
    const unsigned int precision = parameter.getDisplayPrecision();
    // Limited before the cast, because an unsigned value above INT_MAX would otherwise turn
    // negative: 3000000000 becomes 2147483647.
    return precision > INT_MAX ? INT_MAX : static_cast<int32>(precision);
}

// The object's normalized value of a kernel value (limited to the kernel parameter's range as a
// loaded one is); `fallback` when the value or the conversion gives no number.
double normalizedOf(const Parameter& object, const PluginParameter& kernelParameter, double plainValue,
                    double fallback)
{
    // plainValue is this function's own copy, so limiting it leaves the caller's value alone. With
    // a linear range of 20 to 120, a value of 70 gives 0.5, and 150 is first brought to 120 and
    // gives 1.0.
    if (!limitToParameterRange(kernelParameter, plainValue))
        return fallback;
    const double normalized = object.toNormalized(plainValue);
    // Tested before the clamp because std::max(0.0, NaN) yields 0.0: a failed conversion would
    // pass for a genuine minimum instead of selecting the fallback.
    if (std::isnan(normalized))
        return fallback;
    return std::min(1.0, std::max(0.0, normalized));
}

// Host and plug-in agree from the start: the object reports the kernel parameter's default as its
// default (a list parameter the index of its default string, not its first entry) and holds the
// kernel parameter's value, each under the object's own conversion.
void startAtKernelValues(Parameter& object, const PluginParameter& kernelParameter)
{
    // getInfo returns a reference, so the default is written straight into the object. Each
    // fallback is what the object already holds, so a kernel value that cannot be converted leaves
    // that part unchanged.
    ParameterInfo& info = object.getInfo();
    info.defaultNormalizedValue =
        normalizedOf(object, kernelParameter, kernelParameter.getDefaultValue(), info.defaultNormalizedValue);
    object.setNormalized(
        normalizedOf(object, kernelParameter, kernelParameter.getControlValue(), object.getNormalized()));
}

// The host-visible object of one kernel parameter; the first matching rule decides.
Parameter* makeParameterObject(const PluginParameter& kernelParameter)
{
    const ParamID id = static_cast<ParamID>(kernelParameter.getControlID());
    const Text128 title(kernelParameter.getControlName());
    const controlVariableType type = kernelParameter.getControlVariableType();

    // Decided before the list and taper rules, so these two types become read-only objects
    // whatever taper they report, and they never get kCanAutomate.
    if (type == kNonVariableBound || type == kMeter)
    {
        // A meter's actual value is its normalized value: it starts where the kernel's is (0).
        auto* meter = new PeakParameter(ParameterInfo::kIsReadOnly, static_cast<int32>(id), title.text);
        startAtKernelValues(*meter, kernelParameter);
        return meter;
    }

    if (type == kStringList)
    {
        auto* list = new StringListParameter(title.text, id, nullptr,
                                             ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                                             kRootUnitId);
        // Entries are appended in kernel order because the list's value is an index into them.
        // They must all be in place before startAtKernelValues, since the conversion divides by
        // the number of steps: with 5 entries, index 2 becomes 2 / 4 = 0.5.
        for (uint32_t index = 0; index < kernelParameter.getStringCount(); ++index)
        {
            const std::string entry = kernelParameter.getStringByIndex(index);
            list->appendString(Text128(entry.c_str()).text);
        }
        startAtKernelValues(*list, kernelParameter);
        return list;
    }

    const Text128 units(kernelParameter.getControlUnits());
    const double minimum = kernelParameter.getMinValue();
    const double maximum = kernelParameter.getMaxValue();
    const double defaultValue = kernelParameter.getDefaultValue();
    Parameter* ranged = nullptr;
    // The tapers are tested in a fixed order and a parameter with none of them gets a linear
    // range. The choice sets the curve behind toNormalized and toPlain, so the same kernel value
    // lands on a different normalized value in each class.
    if (kernelParameter.isLogTaper())
        ranged = new LogParameter(title.text, id, units.text, minimum, maximum, defaultValue, 0,
                                  ParameterInfo::kCanAutomate, kRootUnitId);
    else if (kernelParameter.isAntiLogTaper())
        ranged = new AntiLogParameter(title.text, id, units.text, minimum, maximum, defaultValue, 0,
                                      ParameterInfo::kCanAutomate, kRootUnitId);
    else if (kernelParameter.isVoltOctaveTaper())
        ranged = new VoltOctaveParameter(title.text, id, units.text, minimum, maximum, defaultValue,
                                         0, ParameterInfo::kCanAutomate, kRootUnitId);
    else
        ranged = new RangeParameter(title.text, id, units.text, minimum, maximum, defaultValue, 0,
                                    ParameterInfo::kCanAutomate, kRootUnitId);
    ranged->setPrecision(displayPrecision(kernelParameter));
    startAtKernelValues(*ranged, kernelParameter);
    return ranged;
}

bool endsWith(const std::string& text, const char* suffix)
{
    // The size test must come first: for a text shorter than the suffix, text.size() - length
    // would wrap around to a huge position and compare would throw.
    const size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// The folder that holds a bundle folder (which has a "/" in it), as a new text the caller owns;
// null for no bundle.
char* folderOfBundle(const std::string& bundle)
{
    if (bundle.empty())
        return nullptr;
    // Cuts off the bundle's own name: "/opt/vst3/Foo.vst3" gives "/opt/vst3". For a bundle
    // directly under the root, "/Foo.vst3", the cut leaves nothing and the next step restores "/".
    std::string path = bundle.substr(0, bundle.rfind('/'));
    if (path.empty() && bundle[0] == '/')
        path = "/";
    if (path.empty())
        return nullptr;
    // The trailing parentheses zero the whole array, which supplies the terminator: memcpy copies
    // only the characters.
    char* text = new char[path.size() + 1]();
    std::memcpy(text, path.c_str(), path.size());
    return text;
}

} // namespace

const char* subCategoriesForPluginType(uint32_t pluginTypeCode)
{
    return pluginTypeCode == kInstrumentPlugin ? "Instrument|Synth" : "Fx";
}

//------------------------------------------------------------------------------------------------
// Construction

VST3Plugin::VST3Plugin() : VST3Plugin(makeProductCore) {}

// Only stores the function. It runs in initialize, once for each core, so an instance that is
// terminated and initialized again gets a fresh core.
VST3Plugin::VST3Plugin(PluginCoreFactory makeCore) : makePluginCore(makeCore) {}

VST3Plugin::~VST3Plugin()
{
    // Finds only null pointers after a regular terminate and then does nothing.
    deleteInstanceObjects();
    unitTable.clear();
    // A list can outlive this table when others hold references to it. Without this step it would
    // go on notifying a destroyed object.
    for (const IPtr<ProgramList>& list : programListTable)
        list->removeDependent(this);
    programListTable.clear();
    programListIndex.clear();
}

FUnknown* VST3Plugin::createInstance(void* /*context*/)
{
    // The cast picks one path to FUnknown: the class inherits it through several interfaces, so a
    // direct conversion would be ambiguous.
    return static_cast<IAudioProcessor*>(new VST3Plugin);
}

//------------------------------------------------------------------------------------------------
// Descriptor texts and the class ID

const char* VST3Plugin::getPluginName()
{
    return PluginCore::getPluginName();
}

const char* VST3Plugin::getVendorName()
{
    return PluginCore::getVendorName();
}

const char* VST3Plugin::getVendorURL()
{
    return PluginCore::getVendorURL();
}

const char* VST3Plugin::getVendorEmail()
{
    return PluginCore::getVendorEmail();
}

const char* VST3Plugin::getPluginType()
{
    return subCategoriesForPluginType(PluginCore::getPluginType());
}

const FUID* VST3Plugin::getFUID()
{
    // The previous object goes first, so repeated calls keep one ID alive. The module keeps
    // ownership of the result, and a pointer from an earlier call is no longer valid after this
    // line.
    delete VST3PluginCID;
    VST3PluginCID = new FUID;
    VST3PluginCID->fromRegistryString(PluginCore::getVSTFUID());
    return VST3PluginCID;
}

//------------------------------------------------------------------------------------------------
// The bundle folder

std::string VST3Plugin::getMyBundlePath(const char* bundleIdentifier)
{
    // The identifier is only tested for null. Its text plays no part in the lookup, which goes by
    // the module's file alone.
    if (!bundleIdentifier)
        return {};
    Dl_info module {};
    if (dladdr(&moduleAnchor, &module) == 0 || !module.dli_fname)
        return {};
    // Absolute and free of links, also when the host opened the module by a relative path.
    char* resolved = realpath(module.dli_fname, nullptr);
    if (!resolved)
        return {};
    std::string bundle = bundlePathFromModulePath(resolved);
    // realpath allocated the buffer with malloc, so it is released with free, after
    // bundlePathFromModulePath has made its own copy.
    std::free(resolved);
    return bundle;
}

std::string VST3Plugin::bundlePathFromModulePath(const char* modulePath)
{
    if (!modulePath)
        return {};
    std::string path = modulePath;

    // <folder>/<name>.vst3/Contents/<architecture>-linux/<binary>: strip three components.
    std::string components[3];
    // Works from the end of the path. "/opt/vst3/Foo.vst3/Contents/x86_64-linux/Foo.so" yields
    // "Foo.so", "x86_64-linux" and "Contents" in that order, and leaves path as
    // "/opt/vst3/Foo.vst3".
    for (std::string& component : components)
    {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            return {};
        component = path.substr(slash + 1);
        path.erase(slash);
    }
    const std::string& binary = components[0];
    const std::string& architecture = components[1];
    const std::string& contents = components[2];
    // The bundle name itself must follow a slash, so "Foo.vst3/Contents/x86_64-linux/Foo.so" is
    // refused. folderOfBundle relies on this: without a slash its rfind would return npos and it
    // would answer the bundle instead of its folder.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    const std::string bundle = path.substr(slash + 1);
    // The sizes 6 and 5 are the lengths of "-linux" and ".vst3": a folder named by the bare
    // suffix, with no architecture or plug-in name before it, is refused.
    if (binary.empty() || !endsWith(architecture, "-linux") || architecture.size() == 6 ||
        contents != "Contents" || !endsWith(bundle, ".vst3") || bundle.size() == 5)
        return {};
    return path;
}

char* VST3Plugin::getMyComponentDirectory(const char* bundleIdentifier)
{
    return folderOfBundle(getMyBundlePath(bundleIdentifier));
}

char* VST3Plugin::componentDirectoryFromModulePath(const char* modulePath)
{
    return folderOfBundle(bundlePathFromModulePath(modulePath));
}

//------------------------------------------------------------------------------------------------
// The editor view

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString name)
{
    if (!pluginCore || !name || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    // Linux has no bundle registry: the bundle is the one this module was loaded from.
    const std::string bundle = getMyBundlePath(pluginCore->getVST3BundleID());
    if (bundle.empty())
        return nullptr;
    const std::string description = bundle + "/Contents/Resources/PluginGUI.uidesc";
    struct stat status {};
    // stat follows links, so a link to a regular file is accepted, while a folder of that name is
    // not.
    if (stat(description.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    return new PluginEditor(description.c_str(), pluginCore, guiPluginConnector, pluginHostConnector, this);
}

//------------------------------------------------------------------------------------------------
// Set-up and tear-down

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context)
{
    // A second initialize would orphan the first one's core and queues.
    if (pluginCore)
        return kResultFalse;

    // The object can be initialized again after terminate, so what the last run left in these
    // fields is put back to the defaults before the new core is asked.
    paramUpdateQueues = nullptr;
    sidechain = false;
    sampleAccurateAutomation = false;
    bypass.store(false, std::memory_order_relaxed);
    sampleAccuracyGranularity = 1;

    try
    {
        // A null factory, a null result and an exception all end as a null core, and nothing else
        // has been created by then, so the early return has nothing to undo.
        pluginCore = makePluginCore ? makePluginCore() : nullptr;
    }
    catch (...)
    {
        pluginCore = nullptr;
    }
    if (!pluginCore)
        return kResultFalse;

    const char* bundleIdentifier = pluginCore->getVST3BundleID();
    if (bundleIdentifier && *bundleIdentifier)
    {
        // The member owns the text because the core receives only a pointer to it. Without an
        // identifier or outside a bundle, the core's own initialize is not called and set-up goes
        // on.
        componentDirectory.reset(getMyComponentDirectory(bundleIdentifier));
        if (componentDirectory)
        {
            PluginInfo pluginInfo;
            pluginInfo.componentFolderPath = componentDirectory.get();
            pluginCore->initialize(pluginInfo);
        }
    }

    guiPluginConnector = new GUIPluginConnector(pluginCore, this);
    pluginHostConnector = new PluginHostConnector(this);
    pluginCore->setPluginHostConnector(pluginHostConnector);
    midiEventQueue = new VSTMIDIEventQueue(pluginCore);

    // These answers must be in place before the declarations below: declareBuses reads sidechain,
    // and declareParameters reads sampleAccurateAutomation and hands out the address of the
    // granularity.
    latency = static_cast<uint32_t>(pluginCore->getLatencyInSamples());
    sidechain = pluginCore->hasSidechain();
    sampleAccurateAutomation = pluginCore->wantsVST3SampleAccurateAutomation();
    sampleAccuracyGranularity = pluginCore->getVST3SampleAccuracyGranularity();

    // If the base refuses, no bus or parameter is declared. The core and connectors made above are
    // released by terminate or the destructor.
    const tresult result = SingleComponentEffect::initialize(context);
    if (result != kResultOk)
        return result;

    declareBuses();
    declareParameters();
    return kResultOk;
}

void VST3Plugin::declareBuses()
{
    // The order of the calls sets the bus indexes: the main input is audio input 0 and the side
    // chain, when there is one, is input 1.
    addAudioInput(STR16("Stereo Input"), SpeakerArr::kStereo);
    addAudioOutput(STR16("Stereo Output"), SpeakerArr::kStereo);
    if (sidechain)
        addAudioInput(STR16("AuxInput"), SpeakerArr::kStereo, kAux);
    addEventInput(STR16("Event Input"), 16);
}

void VST3Plugin::declareParameters()
{
    const uint32_t count = pluginCore->getPluginParameterCount();
    // The parentheses set every slot to null, so a slot skipped below can be deleted or returned
    // by getParamUpdateQueue like any other.
    if (sampleAccurateAutomation)
        paramUpdateQueues = new VSTParamUpdateQueue*[count]();

    for (uint32_t index = 0; index < count; ++index)
    {
        PluginParameter* kernelParameter = pluginCore->getPluginParameterByIndex(static_cast<int>(index));
        // A skipped parameter still uses up its index, so queue positions match the kernel's.
        // Positions in the parameters container do not: with kernel index 1 missing, index 2 has
        // queue slot 2 but is the second object added.
        if (!kernelParameter)
            continue;
        if (sampleAccurateAutomation)
        {
            auto* queue = new VSTParamUpdateQueue;
            // Every queue receives the address of the same member, not a copy of its value, so the
            // queues depend on this object staying alive.
            queue->initialize(kernelParameter->getDefaultValue(), kernelParameter->getMinValue(),
                              kernelParameter->getMaxValue(), &sampleAccuracyGranularity);
            paramUpdateQueues[index] = queue;
        }
        parameters.addParameter(makeParameterObject(*kernelParameter));
    }

    // The bypass switch belongs to the adapter, not the kernel, so it has no update queue and lies
    // outside the kernel's parameter count.
    parameters.addParameter(new RangeParameter(STR16("Bypass"), kBypassTag, STR16(""), 0.0, 1.0,
                                               0.0, 0,
                                               ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                                               kRootUnitId));

    addUnit(new Unit(STR16("RootUnit"), kRootUnitDescriptionId, kRootUnitId, kNoProgramListId));

    const uint32_t presetCount = pluginCore->getPresetCount();
    if (presetCount == 0)
        return;

    addUnit(new Unit(STR16("PresetsUnit"), kPresetsUnitDescriptionId, kRootUnitDescriptionId,
                     static_cast<ProgramListID>(kPresetListTag)));
    auto* presets = new StringListParameter(STR16("Factory Presets"), kPresetListTag, STR16(""),
                                            ParameterInfo::kIsProgramChange | ParameterInfo::kIsList,
                                            kRootUnitId);
    // Entries follow the core's preset order, so a list index is also the index of the preset.
    for (uint32_t index = 0; index < presetCount; ++index)
        presets->appendString(Text128(pluginCore->getPresetName(index)).text);
    parameters.addParameter(presets);
}

tresult PLUGIN_API VST3Plugin::terminate()
{
    delete VST3PluginCID;
    VST3PluginCID = nullptr;
    deleteInstanceObjects();
    // The units describe the core just deleted; a later initialize builds them anew.
    unitTable.clear();
    return SingleComponentEffect::terminate();
}

void VST3Plugin::deleteInstanceObjects()
{
    if (pluginCore)
    {
        // The count comes from the core, so the queues are deleted while the core still exists.
        const uint32_t count = pluginCore->getPluginParameterCount();
        if (paramUpdateQueues)
        {
            for (uint32_t index = 0; index < count; ++index)
                delete paramUpdateQueues[index];
        }
        delete[] paramUpdateQueues;
        paramUpdateQueues = nullptr;
    }

    delete pluginCore;
    pluginCore = nullptr;
    // Released only after the core, which was given a pointer into this text.
    componentDirectory.reset();
    delete guiPluginConnector;
    guiPluginConnector = nullptr;
    delete midiEventQueue;
    midiEventQueue = nullptr;
    delete pluginHostConnector;
    pluginHostConnector = nullptr;
}

bool VST3Plugin::addUnit(Unit* unit)
{
    if (!unit)
        return false;
    // false tells IPtr not to add a reference: the table takes over the caller's and releases it
    // when the entry goes.
    unitTable.emplace_back(unit, false);
    return true;
}

VSTParamUpdateQueue* VST3Plugin::getParamUpdateQueue(uint32_t index) const
{
    // The core is tested before it is asked for the count that bounds the index. An index within
    // range can still answer null, where the kernel had no parameter.
    if (!paramUpdateQueues || !pluginCore || index >= pluginCore->getPluginParameterCount())
        return nullptr;
    return paramUpdateQueues[index];
}

//------------------------------------------------------------------------------------------------
// Interfaces

tresult PLUGIN_API VST3Plugin::queryInterface(const TUID iid, void** obj)
{
    // Each macro returns at once when its interface matches, handing out this object with a
    // reference added, so the base sees only the IDs that neither line recognizes.
    QUERY_INTERFACE(iid, obj, IMidiMapping::iid, IMidiMapping)
    QUERY_INTERFACE(iid, obj, IUnitInfo::iid, IUnitInfo)
    return SingleComponentEffect::queryInterface(iid, obj);
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

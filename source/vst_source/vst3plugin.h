// The plug-in object a VST 3 host creates for each instance: at once the component, the audio
// processor, the edit controller (with unit and program-list queries) and the MIDI mapping. It
// owns the plug-in core and the objects that connect the core to the host and the editor.
//
// The class is defined over several files, one per concern:
//   vst3plugin.cpp            construction, initialize, terminate, bundle lookup, the editor
//                             view (createView), type queries, the module-wide class ID and the
//                             static descriptor getters
//   plugineditor.cpp          the editor view PluginEditor, with vst3updatehandler.cpp
//   vst3pluginprocessor.cpp   the audio-processor side: set-up, activation, latency, tail, bus
//                             arrangements and the block processing
//   vst3pluginstate.cpp       the component state stream (getState, setState, setComponentState)
//   vst3plugincontroller.cpp  the edit-controller side: parameter edits, factory presets through
//                             'prst', the program list "Presets", MIDI mapping, text messages
//
// Host-visible set-up after initialize: one parameter object per kernel parameter (IDs are the
// kernel's control IDs, unit 0; each reports the kernel parameter's default as its default and
// starts at the kernel parameter's value), then "Bypass" (131072) and, when the core has presets,
// "Factory Presets" ('prst'); the buses "Stereo Input", "Stereo Output", "AuxInput" (only when
// the core asks for a side chain) and "Event Input" (16 channels). The units "RootUnit" and
// "PresetsUnit" are built into the object's own unit table, not published: the host's unit
// queries report none.
//
// Thread contract: the host's main thread runs construction, initialize, terminate, the state
// stream and the controller operations; the audio thread runs process and what it calls. The
// fields written in initialize are read by the audio thread without locks afterwards; the bypass
// flag is the one field both threads write (atomic). Kernel values set from the main thread are
// atomic and reach the audio thread with the next block.
#pragma once

#include "singlecomponenteffect.h"

#include "pluginstructures.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PluginCore;
class PluginParameter;
struct HostInfo;
struct ProcessBufferInfo;

namespace Steinberg {
namespace Vst {
namespace Morvel {

class GUIPluginConnector;
class PluginHostConnector;
class VSTMIDIEventQueue;
class VSTParamUpdateQueue;

// The class ID object made by the last VST3Plugin::getFUID (); null at load and after a
// terminate. Module-wide; released when the module unloads.
extern FUID* VST3PluginCID;

// The class's sub-category text for a core type: "Instrument|Synth" for kInstrumentPlugin (1),
// "Fx" for kEffectPlugin (0) and any other value.
const char* subCategoriesForPluginType(uint32_t pluginTypeCode);

class VST3Plugin final : public SingleComponentEffect, public IMidiMapping
{
public:
    // Makes the plug-in core in initialize; null means the core could not be made.
    using PluginCoreFactory = PluginCore* (*)();

    // The product's core. Creates nothing yet: the host calls initialize next.
    VST3Plugin();
    // A core made by makeCore (cores built on the product's, in tests).
    explicit VST3Plugin(PluginCoreFactory makeCore);
    // Releases the unit and program-list tables, and whatever a missing terminate left behind.
    ~VST3Plugin() override;

    VST3Plugin(const VST3Plugin&) = delete;
    VST3Plugin& operator=(const VST3Plugin&) = delete;

    // The factory's creation function: a new instance with one reference, as IAudioProcessor.
    static FUnknown* createInstance(void* context);

    // The core's descriptive texts, unchanged. [any thread]
    static const char* getPluginName();
    static const char* getVendorName();
    static const char* getVendorURL();
    static const char* getVendorEmail();
    // The sub-category text for the core's type.
    static const char* getPluginType();
    // Replaces the module-wide class ID object by a new one made from the core's FUID text
    // (all zero unless it has the braced 38-character form) and returns it.
    static const FUID* getFUID();

    // The folder that contains this module's .vst3 bundle, as a new zero-terminated text the
    // caller owns (delete[]); null for a null identifier or when the module is not inside a
    // bundle (<folder>/<name>.vst3/Contents/<architecture>-linux/<binary>).
    static char* getMyComponentDirectory(const char* bundleIdentifier);
    // The same for a given module path; the path logic of getMyComponentDirectory.
    static char* componentDirectoryFromModulePath(const char* modulePath);
    // The .vst3 bundle folder of a module path (<folder>/<name>.vst3/Contents/<architecture>-linux/
    // <binary>); empty when the path is not inside a bundle.
    static std::string bundlePathFromModulePath(const char* modulePath);
    // The bundle folder this module was loaded from (absolute, free of links); empty for a null
    // identifier or a module outside a bundle.
    static std::string getMyBundlePath(const char* bundleIdentifier);

    //--- IPluginBase
    // Builds the core, asks it for latency, side chain and sample accuracy, declares buses and
    // parameters. kResultFalse without a core, and when the object is already initialized.
    tresult PLUGIN_API initialize(FUnknown* context) override;
    // Deletes the class ID object, the update queues, the core and the connectors, then
    // terminates the base.
    tresult PLUGIN_API terminate() override;

    //--- IComponent
    // Activation resets the core with the stored processing set-up; deactivation does nothing.
    tresult PLUGIN_API setActive(TBool state) override;

    //--- IAudioProcessor [main thread, processing off, unless marked]
    // Exactly one input and one output arrangement: accepted (kResultTrue) when the core
    // supports the input format on some combination's input side and the output format on some
    // combination's output side; the audio buses are then replaced by "<arrangement> Input" and
    // "<arrangement> Output". Otherwise the buses become the stereo pair "Stereo In" and
    // "Stereo Out" and the answer is kResultFalse. Any other count is refused unchanged.
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) override;
    // 32-bit samples only.
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    // The core's latency, read at initialize.
    uint32 PLUGIN_API getLatencySamples() override;
    // Resets the core with the set-up stored so far, then stores the new one unless its sample
    // size is refused (kResultFalse, nothing stored): the core sees the new rate at activation.
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    // [audio thread] One block: parameter changes first (also in a host's flush without audio),
    // then the bypass copy or the core's frame loop, then the meters as output changes.
    // kResultFalse without a core; kResultOk otherwise, also for blocks without audio, which
    // leave the buffers untouched and do not run the core.
    tresult PLUGIN_API process(ProcessData& data) override;
    // 0 without a core, kInfiniteTail when the core asks for one, else the stored sample rate
    // times the core's tail time (truncated, saturating at 0 and 0xFFFFFFFF).
    uint32 PLUGIN_API getTailSamples() override;

    //--- IComponent / IEditController: the state stream [main thread]
    // Little-endian: u64 version 0, each kernel parameter's actual value as a double in kernel
    // order, then the bypass flag as i16 (1 or 0); 10 + 8 * N bytes. Without a core all three
    // answer kResultFalse; a null stream is kInvalidArgument. Both readers take a loaded value
    // that is not finite as absent (the parameter keeps its value) and one beyond the kernel
    // parameter's range at the nearer end (an integer or list parameter at its nearest whole
    // step); values within the range load exactly.
    //
    // Writes the stream; kResultFalse at the first write that fails.
    tresult PLUGIN_API getState(IBStream* state) override;
    // Reads into the kernel parameters (smoothing off while loading, so the values take effect
    // at once) and the bypass flag. kResultFalse at the first value that cannot be read: the
    // values before it stay loaded; a missing bypass value clears the flag.
    tresult PLUGIN_API setState(IBStream* state) override;
    // Reads into the edit controller's parameter objects (through setParamNormalizedFromFile)
    // and the bypass flag, and sets the "Bypass" object to the flag so the host's switch agrees
    // with the processor. Partial reads as setState.
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    // The controller-side setter for one loaded plain value: converted by the parameter object's
    // own curve and set through the SDK base (dependents are told); the kernel is not touched.
    // kResultFalse without such an object, or when the value is not finite or converts to no
    // number.
    tresult setParamNormalizedFromFile(ParamID tag, ParamValue plainValue);

    //--- IEditController [main thread]
    // Stores the value in the parameter object (dependents are told) and sets the kernel
    // parameter of that ID to the object's plain value (a smoothed parameter takes it as its
    // target). 'prst' loads that factory preset instead and keeps its own value. Values outside
    // 0..1 are taken as the nearer end; a value that is no number is kInvalidArgument.
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
    // kResultFalse for an index without a parameter (the base's container would throw).
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    // The object's plain value, for values outside 0..1 at the nearer end (the list objects would
    // turn them into indexes beyond their entries); a value that is no number is answered as it is.
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
    // The base's conversions, for values outside 0..1 taken at the nearer end; no number, or a
    // null text, is kInvalidArgument; a list without entries has no text (kResultFalse).
    tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                             String128 string) override;
    // A text that reads as no number ("nan") or is malformed UTF-16 (an unpaired surrogate) is
    // refused (kResultFalse), valueNormalized untouched. No exception reaches the host from this
    // or any other controller query: what the SDK's objects would throw is answered kResultFalse.
    tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                             ParamValue& valueNormalized) override;
    // A new editor view (one reference, the caller's) for "editor", built from
    // Contents/Resources/PluginGUI.uidesc of the bundle this module was loaded from. Null without
    // a core, for any other name, and when the bundle has no such file.
    IPlugView* PLUGIN_API createView(FIDString name) override;

    //--- IUnitInfo program lists [main thread]
    // The list "Presets" ('prst') exists while the "Factory Presets" parameter does and is
    // answered from it: one program per factory preset, named as the preset. Program indexes
    // outside the list answer kResultFalse.
    int32 PLUGIN_API getProgramListCount() override;
    tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex,
                                      String128 name) override;
    // These four answer from a list registered with addProgramList; kResultFalse otherwise.
    tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex,
                                      CString attributeId, String128 attributeValue) override;
    tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
    tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex,
                                           int16 midiPitch, String128 name) override;
    tresult setProgramName(ProgramListID listId, int32 programIndex, const String128 name) override;

    // Registers a program-list object under its ID, taking over the caller's reference; the
    // adapter becomes a dependent of the list. False for a null list.
    bool addProgramList(ProgramList* list);
    // The registered list with that ID, or null.
    ProgramList* getProgramList(ProgramListID listId) const;
    // Tells the host's unit handler that a program list changed; kResultFalse without one.
    tresult notifyPogramListChange(ProgramListID listId, int32 programIndex = kAllProgramInvalid);
    // A changed ProgramList is reported to the host's unit handler (all programs); any other
    // change is ignored.
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;

    //--- IConnectionPoint [main thread]
    // A "TextMessage" reaches receiveText with its "Text" attribute (at most 256 UTF-16 units) as
    // UTF-8, malformed UTF-16 replaced by U+FFFD; kResultFalse for other messages or without the
    // attribute, kInvalidArgument for none. Never throws and keeps nothing.
    tresult PLUGIN_API notify(IMessage* message) override;
    // Text messages change nothing; kResultOk.
    tresult receiveText(const char8* text) override;

    //--- IMidiMapping
    // No controller is mapped to a parameter: kResultFalse for every bus, channel and
    // controller. Without a core id is left alone; otherwise it becomes 0 for bus 0 and
    // kNoParamId for any other bus.
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                   CtrlNumber midiControllerNumber,
                                                   ParamID& id) override;

    // Adds a unit to the object's own unit table, taking over the caller's reference.
    bool addUnit(Unit* unit);

    //--- inspection [main thread]
    PluginCore* getPluginCore() const { return pluginCore; }
    VSTMIDIEventQueue* getMIDIEventQueue() const { return midiEventQueue; }
    // The editor's door into the plug-in; lives from initialize to terminate.
    GUIPluginConnector* getGUIPluginConnector() const { return guiPluginConnector; }
    PluginHostConnector* getPluginHostConnector() const { return pluginHostConnector; }
    // Null without sample-accurate automation or for an index without a kernel parameter.
    VSTParamUpdateQueue* getParamUpdateQueue(uint32_t index) const;
    bool hasParamUpdateQueues() const { return paramUpdateQueues != nullptr; }
    const std::vector<IPtr<Unit>>& getUnitTable() const { return unitTable; }
    bool isBypassed() const { return bypass.load(std::memory_order_relaxed); }

    //--- FUnknown / FObject
    // IMidiMapping and IUnitInfo here; everything else through the single-component base.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(SingleComponentEffect)
    OBJ_METHODS(VST3Plugin, SingleComponentEffect)

private:
    // What block processing derives from the bus lists, kept until their version changes, and
    // from the core's type and parameter tables, which stay as they are once the core is built.
    // [audio thread]
    struct MainBusLayout
    {
        // Wider than the version, so that no version matches before the first derivation.
        uint64_t busesVersion = ~uint64_t(0);
        uint32_t inputChannels = 0;
        uint32_t outputChannels = 0;
        // The channel formats of the two arrangements.
        ChannelIOConfig channelIOConfig;
        // The core's format for no channels on both sides: a block without side chain.
        ChannelIOConfig auxChannelIOConfig;
        // The core asks for a side chain and the second input bus exists and is active.
        bool sideChainActive = false;
        // The core has meter parameters to report.
        bool hasMeters = false;
        // What the core needs of a block (PluginCore::runsKernelFrameLoop, readsHostInfo,
        // readsMidiEvents).
        bool kernelFrameLoop = false;
        bool coreReadsHostInfo = true;
        bool coreReadsMidiEvents = true;
    };

    // The channel copies of a bypassed block as derived for one set of buffers and frame count.
    // [audio thread]
    struct BypassCopies
    {
        // 0: none derived yet.
        uint32_t frames = 0;
        uint32_t count = 0;
        float* inputs[kMaxFrameChannels];
        float* outputs[kMaxFrameChannels];
        // The outputs that take their input (null where there is no input).
        float* targets[kMaxFrameChannels];
        // A whole channel at a time gives the samples of copying frame by frame.
        bool whole = false;
        // And every channel copies an input other than its own buffer.
        bool allCopies = false;
    };

    // --- the steps of process [audio thread]
    // Applies the block's parameter changes (last point per queue, or hands the queue to the
    // parameter's update queue); true when any change was applied.
    bool doControlUpdate(ProcessData& data);
    // After a block in which the core did not run: the update queues handed a host queue in
    // this block take its last value now and let go of the host queue, which dies with the block.
    void settleUpdateQueues(ProcessData& data);
    // The bypassed block's copy of each input channel to the output channel of the same index.
    void copyChannelsFrameByFrame(float* const* inputs, float* const* outputs, uint32_t count, uint32_t frames);
    __attribute__((noinline)) void deriveBypassCopies(float* const* inputs, float* const* outputs, uint32_t count,
                                                      uint32_t frames);
    // The core's block processing for the block's buffer description; with a HostInfo filled
    // from the process context first (out of line: the product's own core reads none).
    void runCore(ProcessBufferInfo& info);
    __attribute__((noinline)) void runCoreWithHostInfo(ProcessData& data, ProcessBufferInfo& info);
    // A block without 32-bit audio for the core's type: accepted, the buffers left untouched.
    __attribute__((noinline)) tresult acceptBlockWithoutAudio(ProcessData& data);
    void updateHostInfo(ProcessData& data, HostInfo& hostInfo);
    // One point per meter parameter, at offsets 0, 1, ...; the value 0.0 with forceOff.
    void updateMeters(ProcessData& data, bool forceOff);
    // The meters of the kernel's meter array, or of its whole parameter list.
    static void reportMeters(IParameterChanges& outputChanges, PluginParameter* const* meters, uint32_t count,
                             bool forceOff);
    void reportMetersOneByOne(IParameterChanges& outputChanges, bool forceOff);
    // One point for one meter at the next sample offset; pointsAdded counts the points added.
    static void reportMeter(IParameterChanges& outputChanges, const PluginParameter& meter, bool forceOff,
                            int32& pointsAdded);
    const MainBusLayout& mainBusLayout();
    VSTParamUpdateQueue* updateQueueOf(const PluginParameter* parameter) const;
    void resetCore(const ProcessSetup& setup);

    void declareBuses();
    void declareParameters();
    // setParamNormalized for 'prst': applies the preset the value selects to kernel and objects.
    tresult loadFactoryPreset(ParamValue value);
    // The bypass flag as loaded from a stream (true for any non-zero value, false when missing).
    void storeLoadedBypass(bool read, int16 flag);
    // The update queues, the core and the connectors, in terminate's order; safe to call when
    // there are none.
    void deleteInstanceObjects();

    PluginCoreFactory makePluginCore;

    uint32_t latency = 0;
    PluginCore* pluginCore = nullptr;
    GUIPluginConnector* guiPluginConnector = nullptr;
    PluginHostConnector* pluginHostConnector = nullptr;
    VSTMIDIEventQueue* midiEventQueue = nullptr;
    // Written by block processing and by the state readers on the main thread.
    std::atomic<bool> bypass {false};
    bool sidechain = false;
    // One entry per kernel parameter, in the kernel's order; null without sample-accurate
    // automation.
    VSTParamUpdateQueue** paramUpdateQueues = nullptr;
    // Read by every update queue at every evaluation.
    uint32_t sampleAccuracyGranularity = 1;
    bool sampleAccurateAutomation = false;
    std::vector<IPtr<Unit>> unitTable;
    std::vector<IPtr<ProgramList>> programListTable;
    std::map<ProgramListID, size_t> programListIndex;
    // The text handed to the core in its PluginInfo; lives as long as the core.
    std::unique_ptr<char[]> componentDirectory;
    MainBusLayout busLayout;
    BypassCopies bypassCopies;

    static_assert(std::atomic<bool>::is_always_lock_free, "the bypass flag must be lock-free");
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

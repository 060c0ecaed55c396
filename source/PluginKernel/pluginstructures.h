// Plain records and shared enums that carry data between the plug-in core, the plug-in adapter
// and the editor, and the framework interfaces through which those layers reach each other.
// Nothing here knows any plug-in API or GUI library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guiconstants.h"

// ---------------------------------------------------------------------------------------------
// Enums. Every value is stored in an unsigned 32-bit field.

// Kind of a PluginParameter. kContinuousA and kContinuousB are both continuous real values and
// are treated alike everywhere (smoothable, in the continuous-parameter array).
enum controlVariableType : uint32_t
{
    kContinuousA = 0,
    kContinuousB = 1,
    kInt = 2,
    kStringList = 3,
    kMeter = 4,             // written by the core, published read-only
    kNonVariableBound = 5   // bound to no variable, published read-only like a meter
};

// Mapping between normalized (0 to 1) and actual values.
enum taper : uint32_t
{
    kLinearTaper = 0,
    kLogTaper = 1,
    kAntiLogTaper = 2,
    kVoltOctaveTaper = 3
};

// Kind of the core variable bound to a parameter.
enum boundVariableType : uint32_t
{
    kBoundFloat = 0,
    kBoundDouble = 1,
    kBoundInt = 2,   // signed 32-bit
    kBoundUInt = 3   // unsigned 32-bit
};

enum smoothingMethod : uint32_t
{
    kLinearSmoothing = 0,
    kOnePoleSmoothing = 1
};

// Meter scale given to the meter constructor; any value other than 0 selects the log (dB) scale.
enum meterCal : uint32_t
{
    kLinearMeterCal = 0,
    kLogMeterCal = 1
};

enum pluginType : uint32_t
{
    kEffectPlugin = 0,
    kInstrumentPlugin = 1
};

// Layout of the channels of one bus side. Codes 0 to 14 name speaker layouts; codes 15 to 26 are
// layouts known only by their channel count.
enum channelFormat : uint32_t
{
    kChannelFormatNone = 0,
    kChannelFormatMono = 1,
    kChannelFormatStereo = 2,
    kChannelFormatLCR = 3,
    kChannelFormatLCRLfe = 4,
    kChannelFormatQuad = 5,
    kChannelFormat50 = 6,
    kChannelFormat51 = 7,
    kChannelFormat60Music = 8,
    kChannelFormat61Music = 9,
    kChannelFormat70Cine = 10,
    kChannelFormat70Music = 11,
    kChannelFormat71Cine = 12,
    kChannelFormat71Music = 13,
    kChannelFormat71Proximity = 14,
    kChannelFormat9chA = 15,
    kChannelFormat9chB = 16,
    kChannelFormat10chA = 17,
    kChannelFormat10chB = 18,
    kChannelFormat11ch = 19,
    kChannelFormat12chA = 20,
    kChannelFormatCode21 = 21,  // has no channel count; answered like an unknown code
    kChannelFormat12chB = 22,
    kChannelFormat13chA = 23,
    kChannelFormat13chB = 24,
    kChannelFormat14ch = 25,
    kChannelFormat24ch = 26
};

// Codes of MessageInfo, from the editor side to the core.
enum messageCode : uint32_t
{
    kGuiDidOpen = 0,
    kGuiWillClose = 1,
    kGuiTimerPing = 2,
    kRegisterCustomView = 3,
    kDeRegisterCustomView = 4,
    kRegisterSubcontroller = 5,
    kDeRegisterSubcontroller = 6
};

// Codes of HostMessageInfo, from the core to the host side.
enum hostMessageCode : uint32_t
{
    kPushGUIParameters = 0
};

// Four-character code with the first character in the most significant byte.
constexpr uint32_t makeFourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
         | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
         | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
         | static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

// Each frame array of the processing frame holds this many channels; a block handed to the
// kernel processes at most this many channels per channel set.
constexpr uint32_t kMaxFrameChannels = 128;

class IMidiEventQueue;

// ---------------------------------------------------------------------------------------------
// Records: plain structures with public fields and default values.

// One supported channel combination, or the current layout of one bus pair.
struct ChannelIOConfig
{
    ChannelIOConfig() = default;
    ChannelIOConfig(uint32_t inputFormat, uint32_t outputFormat)
        : inputChannelFormat(inputFormat), outputChannelFormat(outputFormat) {}

    uint32_t inputChannelFormat = kChannelFormatStereo;
    uint32_t outputChannelFormat = kChannelFormatStereo;
};

// The core's general description. The two combination arrays are owned and grown by
// PluginBase; a copy of the record only borrows them.
struct PluginDescriptor
{
    std::string pluginName = "Long Plugin Name";
    std::string shortPluginName = "ShortPIName";
    std::string vendorName = "Plugin Developer";
    uint32_t pluginTypeCode = kEffectPlugin;
    bool hasSidechain = false;
    bool processFrames = true;
    uint32_t latencyInSamples = 0;
    double tailTimeInMSec = 0.0;
    bool infiniteTailVST3 = false;
    uint32_t numSupportedIOCombinations = 0;
    ChannelIOConfig* supportedIOCombinations = nullptr;
    uint32_t numSupportedAuxIOCombinations = 0;
    ChannelIOConfig* supportedAuxIOCombinations = nullptr;

    // Channel count of a channel-format code; 0 for codes 0 and 21 and every unknown code.
    static uint32_t getChannelCountForChannelIOConfig(uint32_t format);

    // Default channel-format code for a channel count; kChannelFormatNone when there is none.
    static uint32_t getDefaultChannelIOConfigForChannelCount(uint32_t channelCount);
};

// Identifiers for individual plug-in formats.
struct APISpecificInfo
{
    uint32_t aaxManufacturerID = 0;
    uint32_t aaxProductID = 0;
    std::string aaxEffectID;
    std::string aaxBundleID;
    uint32_t aaxPluginCategoryCode = 0x2000;
    uint32_t fourCharCode = 0;
    std::string vst3FUID;
    bool vst3SampleAccurateAutomation = false;
    uint32_t vst3SampleAccuracyGranularity = 1;
    std::string vst3BundleID;
    std::string auBundleID;
};

// The processing set-up last given to the core.
struct AudioProcDescriptor
{
    double sampleRate = 44100.0;
    uint32_t bitDepth = 16;
};

// Argument of PluginBase::reset. The VST 3 adapter stores the host's symbolic sample size in
// bitDepth (0 for 32-bit samples).
struct ResetInfo
{
    double sampleRate = 44100.0;
    uint32_t bitDepth = 16;
};

// Argument of PluginBase::initialize. The path is borrowed, not owned.
struct PluginInfo
{
    const char* componentFolderPath = nullptr;
};

// The host's transport for one block; the processing frame advances the first two fields after
// every frame.
struct HostInfo
{
    uint64_t absoluteSampleIndex = 0;
    double absoluteTimeInSeconds = 0.0;
    double bpm = 0.0;
    float timeSigNumerator = 0.0f;
    uint32_t timeSigDenominator = 0;
};

// One audio block handed to PluginBase::processAudioBuffers. All pointers are borrowed; every
// counted channel buffer holds at least numFramesToProcess samples.
struct ProcessBufferInfo
{
    float** inputs = nullptr;
    float** outputs = nullptr;
    float** auxInputs = nullptr;
    float** auxOutputs = nullptr;
    uint32_t numAudioInChannels = 0;
    uint32_t numAudioOutChannels = 0;
    uint32_t numAuxAudioInChannels = 0;
    uint32_t numAuxAudioOutChannels = 0;
    uint32_t numFramesToProcess = 0;
    ChannelIOConfig channelIOConfig;
    ChannelIOConfig auxChannelIOConfig;
    HostInfo* hostInfo = nullptr;
    IMidiEventQueue* midiEventQueue = nullptr;
};

// One sample frame handed to the core's processAudioFrame. The frame pointers refer to arrays of
// kMaxFrameChannels floats; the channel counts never exceed kMaxFrameChannels.
struct ProcessFrameInfo
{
    float* audioInputFrame = nullptr;
    float* audioOutputFrame = nullptr;
    float* auxAudioInputFrame = nullptr;
    float* auxAudioOutputFrame = nullptr;
    uint32_t numAudioInChannels = 0;
    uint32_t numAudioOutChannels = 0;
    uint32_t numAuxAudioInChannels = 0;
    uint32_t numAuxAudioOutChannels = 0;
    ChannelIOConfig channelIOConfig;
    ChannelIOConfig auxChannelIOConfig;
    uint32_t currentFrame = 0;
    HostInfo* hostInfo = nullptr;
    IMidiEventQueue* midiEventQueue = nullptr;
};

// One MIDI event for the core's processMIDIEvent.
struct midiEvent
{
    uint32_t midiMessage = 0;  // status without channel: 0x90 note on, 0x80 note off, 0xA0 poly pressure
    uint32_t midiChannel = 0;
    uint32_t midiData1 = 0;
    uint32_t midiData2 = 0;
    uint32_t midiSampleOffset = 0;
};

// A message from the editor side to the core (codes in messageCode).
struct MessageInfo
{
    explicit MessageInfo(uint32_t messageCode) : message(messageCode) {}

    uint32_t message = 0;
    void* inMessageData = nullptr;
    void* outMessageData = nullptr;
    std::string inMessageString;
    std::string outMessageString;
};

// One parameter to be set to an actual value on the host side.
struct GUIParameter
{
    uint32_t controlID = 0;
    double actualValue = 0.0;
};

struct GUIUpdateData
{
    std::vector<GUIParameter> guiParameters;
};

// A message from the core to the host side (codes in hostMessageCode).
struct HostMessageInfo
{
    uint32_t hostMessage = kPushGUIParameters;
    GUIUpdateData guiUpdateData;
};

// One (control ID, actual value) pair of a preset.
struct PresetParameter
{
    PresetParameter(uint32_t id, double value) : controlID(id), actualValue(value) {}

    uint32_t controlID = 0;
    double actualValue = 0.0;
};

// One factory preset. A null name is taken as an empty name.
struct PresetInfo
{
    PresetInfo(uint32_t index, const char* name)
        : presetIndex(index), presetName(name ? name : "") {}

    uint32_t presetIndex = 0;
    std::string presetName;
    std::vector<PresetParameter> presetParameters;
};

// Why a parameter value changed; handed to the core's parameter hooks.
struct ParameterUpdateInfo
{
    ParameterUpdateInfo() = default;
    ParameterUpdateInfo(bool smoothingUpdate, bool queueUpdate)
        : isSmoothingUpdate(smoothingUpdate), isQueueUpdate(queueUpdate) {}

    bool isSmoothingUpdate = false;
    bool isQueueUpdate = false;
    bool boundVariableRefreshed = false;
    bool isBlockStartUpdate = false;
    bool applyTaper = true;
};

// An auxiliary attribute a core may attach to a parameter: an ID and 8 bytes of value.
struct AuxParameterAttribute
{
    unsigned char attributeValue[8] = {};
    uint32_t attributeID = 0;

    // Clears all value bytes and sets the ID.
    void reset(uint32_t id);

    // Stores the value in the first four value bytes.
    void setUintAttribute(uint32_t value);

    // The value of the first four value bytes.
    uint32_t getUintAttribute() const;
};

// Positions of a vector joystick; no part of this framework builds one yet.
struct VectorJoystickData
{
    double vectorA = 0.0;
    double vectorB = 0.0;
    double vectorC = 0.0;
    double vectorD = 0.0;
    double vectorACMix = 0.0;
    double vectorBDMix = 0.0;
};

// ---------------------------------------------------------------------------------------------
// Framework interfaces. Abstract classes without fields and without a virtual destructor: owners
// delete implementations through their concrete types (the protected destructor enforces that).

class ICustomView;

// The editor's door into the plug-in. [UI thread]
class IGUIPluginConnector
{
public:
    virtual bool registerCustomView(std::string customViewName, ICustomView* customView) = 0;
    virtual bool deRegisterCustomView(ICustomView* customView) = 0;
    virtual bool guiDidOpen() = 0;
    virtual bool guiWillClose() = 0;
    virtual bool guiTimerPing() = 0;
    virtual bool registerSubcontroller(std::string subcontrollerName, ICustomView* customView)
    {
        (void)subcontrollerName;
        (void)customView;
        return false;
    }
    virtual bool deRregisterSubcontroller(ICustomView* customView)
    {
        (void)customView;
        return false;
    }
    virtual uint32_t getNonBoundVariableCount() { return 0; }
    virtual int getNextNonBoundVariableTag(int startTag)
    {
        (void)startTag;
        return -1;
    }
    // True stops the change from going further.
    virtual bool checkNonBoundValueChange(int tag, float normalizedValue)
    {
        (void)tag;
        (void)normalizedValue;
        return false;
    }
    virtual void checkSendUpdateGUI(int tag, float value, bool flag, void* data1, void* data2)
    {
        (void)tag;
        (void)value;
        (void)flag;
        (void)data1;
        (void)data2;
    }
    virtual void parameterChanged(int controlID, double actualValue, double normalizedValue)
    {
        (void)controlID;
        (void)actualValue;
        (void)normalizedValue;
    }
    virtual double getNormalizedPluginParameter(int controlID)
    {
        (void)controlID;
        return 0.0;
    }
    virtual void setNormalizedPluginParameter(int controlID, double normalizedValue)
    {
        (void)controlID;
        (void)normalizedValue;
    }
    virtual double getActualPluginParameter(int controlID)
    {
        (void)controlID;
        return 0.0;
    }
    virtual void setActualPluginParameter(int controlID, double actualValue)
    {
        (void)controlID;
        (void)actualValue;
    }
    virtual void beginParameterChangeGesture(int controlID) { (void)controlID; }
    virtual void endParameterChangeGesture(int controlID) { (void)controlID; }

protected:
    IGUIPluginConnector() = default;
    IGUIPluginConnector(const IGUIPluginConnector&) = default;
    IGUIPluginConnector& operator=(const IGUIPluginConnector&) = default;
    ~IGUIPluginConnector() = default;
};

// The core's door to the host side. [thread of the core's caller]
class IPluginHostConnector
{
public:
    virtual void sendHostMessage(const HostMessageInfo& hostMessageInfo) = 0;

protected:
    IPluginHostConnector() = default;
    IPluginHostConnector(const IPluginHostConnector&) = default;
    IPluginHostConnector& operator=(const IPluginHostConnector&) = default;
    ~IPluginHostConnector() = default;
};

// The MIDI events of one block, fired frame by frame. [audio thread, inside one block]
class IMidiEventQueue
{
public:
    // Number of events of the current block.
    virtual uint32_t getEventCount() = 0;

    // Delivers every event of the block that belongs to the frame at sampleOffset to the core.
    virtual bool fireMidiEvents(unsigned int sampleOffset) = 0;

protected:
    IMidiEventQueue() = default;
    IMidiEventQueue(const IMidiEventQueue&) = default;
    IMidiEventQueue& operator=(const IMidiEventQueue&) = default;
    ~IMidiEventQueue() = default;
};

// Per-frame values of one parameter for sample-accurate automation. [audio thread]
class IParameterUpdateQueue
{
public:
    // The host's ID of the parameter whose changes the queue holds.
    virtual uint32_t getParameterIndex() = 0;

    // Moves the queue to sampleOffset; true when a new value exists there (in nextValue).
    virtual bool getValueAtOffset(long sampleOffset, double value, double& nextValue) = 0;

    // The value for the next frame, moving the queue one frame on; true only when a new
    // normalized value was produced.
    virtual bool getNextValue(double& nextValue) = 0;

protected:
    IParameterUpdateQueue() = default;
    IParameterUpdateQueue(const IParameterUpdateQueue&) = default;
    IParameterUpdateQueue& operator=(const IParameterUpdateQueue&) = default;
    ~IParameterUpdateQueue() = default;
};

// The window that hosts a GUI controller. [UI thread]
class IGUIWindowFrame
{
public:
    // Asks the hosting window to take this size.
    virtual bool setWindowFrameSize(double left, double top, double right, double bottom) = 0;
    virtual bool getWindowFrameSize(double& left, double& top, double& right, double& bottom) = 0;
    virtual void enableGUIDesigner(bool enable) { (void)enable; }

protected:
    IGUIWindowFrame() = default;
    IGUIWindowFrame(const IGUIWindowFrame&) = default;
    IGUIWindowFrame& operator=(const IGUIWindowFrame&) = default;
    ~IGUIWindowFrame() = default;
};

// The GUI controller's link to the window that hosts it. [UI thread]
class IGUIView
{
public:
    virtual void setGUIWindowFrame(IGUIWindowFrame* frame) = 0;

protected:
    IGUIView() = default;
    IGUIView(const IGUIView&) = default;
    IGUIView& operator=(const IGUIView&) = default;
    ~IGUIView() = default;
};

// A view that the core can feed with data.
class ICustomView
{
public:
    // [UI thread] Takes in what was pushed or sent since the last call and redraws.
    virtual void updateView() = 0;

    // [any thread, one producer] Hands the view one data value.
    virtual void pushDataValue(double data) { (void)data; }

    // [any thread, one producer] Hands the view a message record of the view's own kind.
    virtual void sendMessage(void* data) { (void)data; }

protected:
    ICustomView() = default;
    ICustomView(const ICustomView&) = default;
    ICustomView& operator=(const ICustomView&) = default;
    ~ICustomView() = default;
};

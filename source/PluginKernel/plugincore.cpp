/*
 * Sets up a plug-in core that passes audio through and answers the host's callbacks. The
 * constructor fills the descriptors, declares the channel combinations, then creates the
 * parameters and the factory preset and registers routeFrame. Each block then runs either through
 * processAudioFrame, sample by sample, or through the routing that routeFrame describes. Both
 * follow the same channel rules and must change together. Parameter updates store the value first
 * and then call postUpdatePluginParameter, which a derived core can override.
 */
#include "plugincore.h"

#include <string>
#include <typeinfo>

// Build settings; the defaults keep the file compilable on its own.
#ifndef TAVELMOOR_VENDOR_URL
#define TAVELMOOR_VENDOR_URL "https://www.example.com"
#endif
#ifndef TAVELMOOR_VENDOR_EMAIL
#define TAVELMOOR_VENDOR_EMAIL "info@example.com"
#endif

// A const object at namespace scope has internal linkage unless an earlier declaration says
// extern. The declarations in plugincore.h give these constants external linkage, so that include
// must stay above them.
const char* const kPluginName = "Tavelmoor";
const char* const kShortPluginName = "Tavelmoor";
const char* const kAUBundleName = "Tavelmoor";
const char* const kVendorName = "Brindlecraft";
const char* const kVendorURL = TAVELMOOR_VENDOR_URL;
const char* const kVendorEmail = TAVELMOOR_VENDOR_EMAIL;
const char* const kVSTFUID = "{98f3e91a-faa7-3c29-8d57-c7d6015a71c5}";
const char* const kAAXBundleID = "developer.aax.tavelmoor.bundleID";
const char* const kAUBundleID = "developer.au.tavelmoor.bundleID";
const char* const kVST3BundleID = "developer.vst3.tavelmoor.bundleID";
// Carries the same hex digits as kVSTFUID, in upper case and without dashes.
const char* const kAUCocoaViewFactoryName = "AUCocoaViewFactory_98F3E91AFAA73C298D57C7D6015A71C5";

namespace
{
// Ties the parameter, its auxiliary attribute and its preset value together: all three are
// addressed by this ID.
constexpr int kLoad01ID = 0;
constexpr uint32_t kLoad01AttributeID = 6;
constexpr uint32_t kLoad01AttributeValue = 0x60000000;
}  // namespace

// getPluginType is static, so it can be called here before any part of the object exists.
PluginCore::PluginCore() : PluginCore(getPluginType()) {}

PluginCore::PluginCore(pluginType typeOfCore)
{
    initPluginDescriptors();
    // Must follow initPluginDescriptors, which writes getPluginType() into the same field. In the
    // other order a core built as an instrument would be recorded as an effect and would copy
    // input instead of giving silence.
    pluginDescriptor.pluginTypeCode = typeOfCore;

    if (typeOfCore == kInstrumentPlugin)
    {
        addSupportedIOCombination({kChannelFormatNone, kChannelFormatMono});
        addSupportedIOCombination({kChannelFormatNone, kChannelFormatStereo});
    }
    else
    {
        // These three pairs are the ones processAudioFrame and routeFrame handle. A further pair,
        // such as stereo to mono, needs a branch in both.
        addSupportedIOCombination({kChannelFormatMono, kChannelFormatMono});
        addSupportedIOCombination({kChannelFormatMono, kChannelFormatStereo});
        addSupportedIOCombination({kChannelFormatStereo, kChannelFormatStereo});
    }
    addSupportedAuxIOCombination({kChannelFormatMono, kChannelFormatNone});
    addSupportedAuxIOCombination({kChannelFormatStereo, kChannelFormatNone});

    initPluginParameters();
    initPluginPresets();
    setFrameRouter(&PluginCore::routeFrame);
}

bool PluginCore::initPluginDescriptors()
{
    pluginDescriptor.pluginName = getPluginName();
    pluginDescriptor.shortPluginName = getShortPluginName();
    pluginDescriptor.vendorName = getVendorName();
    pluginDescriptor.pluginTypeCode = getPluginType();
    pluginDescriptor.hasSidechain = false;
    pluginDescriptor.latencyInSamples = 0;
    pluginDescriptor.tailTimeInMSec = 0.0;
    pluginDescriptor.infiniteTailVST3 = false;

    apiSpecificInfo.aaxManufacturerID = kManufacturerCode;
    apiSpecificInfo.aaxProductID = kFourCharCode;
    apiSpecificInfo.aaxBundleID = kAAXBundleID;
    // The std::string on the left makes the + a concatenation, as two char pointers can't be
    // added. The result is "aaxDeveloper.Tavelmoor", so changing the plug-in name changes this ID
    // too.
    apiSpecificInfo.aaxEffectID = std::string("aaxDeveloper.") + getPluginName();
    apiSpecificInfo.aaxPluginCategoryCode = 0;
    apiSpecificInfo.auBundleID = kAUBundleID;
    apiSpecificInfo.vst3FUID = getVSTFUID();
    apiSpecificInfo.vst3BundleID = kVST3BundleID;
    apiSpecificInfo.vst3SampleAccurateAutomation = false;
    apiSpecificInfo.vst3SampleAccuracyGranularity = 1;
    apiSpecificInfo.fourCharCode = getFourCharCode();
    return true;
}

bool PluginCore::initPluginParameters()
{
    // The constructor has already filled the map, so a later call returns false here and adds no
    // duplicates.
    if (!pluginParameterMap.empty())
        return false;

    auto* load01 = new PluginParameter(kLoad01ID, "Load01", "SWITCH OFF,SWITCH ON", "SWITCH OFF");
    // kBoundInt has to match the type of load01Value, int32_t, because the variable is bound by
    // its address.
    load01->setBoundVariable(&load01Value, kBoundInt);
    load01->setIsDiscreteSwitch(true);
    addPluginParameter(load01, 44100.0);

    AuxParameterAttribute attribute;
    attribute.reset(kLoad01AttributeID);
    attribute.setUintAttribute(kLoad01AttributeValue);
    setParamAuxAttribute(kLoad01ID, attribute);

    auto* scaleGUI = new PluginParameter(static_cast<int>(kScaleGUITag), "Scale GUI",
                                         "tiny,small,medium,normal,large,giant", "normal");
    addPluginParameter(scaleGUI, 44100.0);

    // Comes after both additions; a new parameter belongs above this call.
    initPluginParameterArray();
    return true;
}

bool PluginCore::initPluginPresets()
{
    auto* preset = new PresetInfo(0, "Factory Preset");
    initPresetParameters(preset->presetParameters);
    // -0.0 compares equal to 0.0, the list index of "SWITCH OFF".
    setPresetParameter(preset->presetParameters, kLoad01ID, -0.0);
    addPreset(preset);
    return true;
}

bool PluginCore::processAudioFrame(ProcessFrameInfo& processFrameInfo)
{
    // MIDI events and parameter updates for this frame come before its samples are written. A null
    // queue means there are no events to deliver.
    if (processFrameInfo.midiEventQueue)
        processFrameInfo.midiEventQueue->fireMidiEvents(processFrameInfo.currentFrame);

    doSampleAccurateParameterUpdates();

    float* const input = processFrameInfo.audioInputFrame;
    float* const output = processFrameInfo.audioOutputFrame;
    const uint32_t inputFormat = processFrameInfo.channelIOConfig.inputChannelFormat;
    const uint32_t outputFormat = processFrameInfo.channelIOConfig.outputChannelFormat;

    if (pluginDescriptor.pluginTypeCode == kInstrumentPlugin)
    {
        // The input is not read, since an instrument's declared combinations have no input
        // channel. The second sample is written for stereo alone, because a mono frame has just
        // one.
        output[0] = 0.0f;
        if (outputFormat == kChannelFormatStereo)
            output[1] = 0.0f;
        return true;
    }

    if (inputFormat == kChannelFormatMono && outputFormat == kChannelFormatMono)
    {
        output[0] = input[0];
        return true;
    }
    if (inputFormat == kChannelFormatMono && outputFormat == kChannelFormatStereo)
    {
        output[0] = input[0];
        output[1] = input[0];
        return true;
    }
    if (inputFormat == kChannelFormatStereo && outputFormat == kChannelFormatStereo)
    {
        output[0] = input[0];
        output[1] = input[1];
        return true;
    }
    // No pair matched: the output samples are left as they were and the caller gets false.
    return false;
}

bool PluginCore::routeFrame(const PluginBase& core, const ProcessFrameInfo& frame, FrameRouting& routing)
{
    // typeid of a polymorphic reference gives the object's real class, so a core derived from this
    // one is refused and routing stays untouched. It also makes the static_cast below valid.
    if (typeid(core) != typeid(PluginCore))
        return false;
    const PluginCore& self = static_cast<const PluginCore&>(core);

    // processAudioFrame writes output samples 0 and 1 at most, and its MIDI handler does nothing,
    // so early delivery changes nothing.
    int16_t first = kSilentOutput;
    // Silence is the starting value for both outputs, so an instrument and an unlisted channel
    // pair need no branch of their own.
    int16_t second = kSilentOutput;
    if (self.pluginDescriptor.pluginTypeCode != kInstrumentPlugin)
    {
        const uint32_t inputFormat = frame.channelIOConfig.inputChannelFormat;
        const uint32_t outputFormat = frame.channelIOConfig.outputChannelFormat;
        if (inputFormat == kChannelFormatMono && outputFormat == kChannelFormatMono)
            first = 0;
        else if (inputFormat == kChannelFormatMono && outputFormat == kChannelFormatStereo)
            first = second = 0;
        else if (inputFormat == kChannelFormatStereo && outputFormat == kChannelFormatStereo)
        {
            first = 0;
            second = 1;
        }
    }
    // The channel count bounds the writes. Stereo to stereo with four outputs gives 0, 1, silent,
    // silent; with one output only entry 0 is set.
    const uint32_t outputs = frame.numAudioOutChannels;
    if (outputs > 0)
        routing.sourceOfOutput[0] = first;
    if (outputs > 1)
        routing.sourceOfOutput[1] = second;
    for (uint32_t c = 2; c < outputs; ++c)
        routing.sourceOfOutput[c] = kSilentOutput;
    return true;
}

bool PluginCore::updatePluginParameter(int controlID, double controlValue, ParameterUpdateInfo& paramInfo)
{
    setPIParamValue(static_cast<uint32_t>(controlID), controlValue);
    postUpdatePluginParameter(controlID, controlValue, paramInfo);
    return true;
}

bool PluginCore::updatePluginParameterNormalized(int controlID, double normalizedValue, ParameterUpdateInfo& paramInfo)
{
    // The returned plain value goes to the hook, so postUpdatePluginParameter receives the same
    // kind of value here as from updatePluginParameter.
    const double actualValue = setPIParamValueNormalized(static_cast<uint32_t>(controlID), normalizedValue,
                                                         paramInfo.applyTaper);
    postUpdatePluginParameter(controlID, actualValue, paramInfo);
    return true;
}

bool PluginCore::postUpdatePluginParameter(int controlID, double controlValue, ParameterUpdateInfo& paramInfo)
{
    (void)controlID;
    (void)controlValue;
    (void)paramInfo;
    return false;
}

void PluginCore::syncBoundVariablesAndTell()
{
    syncInBoundVariables();
}


bool PluginCore::postProcessAudioBuffers(ProcessBufferInfo& processInfo)
{
    (void)processInfo;
    updateOutBoundVariables();
    return true;
}

bool PluginCore::reset(ResetInfo& resetInfo)
{
    // Stored before the base class resets, so anything there that reads audioProcDescriptor finds
    // the new values.
    audioProcDescriptor.sampleRate = resetInfo.sampleRate;
    audioProcDescriptor.bitDepth = resetInfo.bitDepth;
    return PluginBase::reset(resetInfo);
}

bool PluginCore::initialize(PluginInfo& info)
{
    (void)info;
    return true;
}

bool PluginCore::guiParameterChanged(int controlID, double actualValue)
{
    (void)controlID;
    (void)actualValue;
    return false;
}

bool PluginCore::processMessage(MessageInfo& messageInfo)
{
    (void)messageInfo;
    return false;
}

// Giving this a body also means changing routeFrame and readsMidiEvents, which both rely on it
// doing nothing.
bool PluginCore::processMIDIEvent(midiEvent& event)
{
    (void)event;
    return true;
}

bool PluginCore::setVectorJoystickParameters(const VectorJoystickData& vectorJoystickData)
{
    (void)vectorJoystickData;
    return true;
}

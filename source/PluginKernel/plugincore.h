// This product's plug-in core: describes the plug-in, declares its parameters and factory preset,
// and copies its input to its output by channel configuration, frame by frame.
//
// Thread contract: construction, reset, initialize, guiParameterChanged and processMessage run on
// the main thread; processAudioFrame, the block hooks and processMIDIEvent on the audio thread.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "pluginbase.h"

// The product's fixed configuration. kVendorURL and kVendorEmail are build settings.
extern const char* const kPluginName;
extern const char* const kShortPluginName;
extern const char* const kAUBundleName;
extern const char* const kVendorName;
extern const char* const kVendorURL;
extern const char* const kVendorEmail;
extern const char* const kVSTFUID;
extern const char* const kAAXBundleID;
extern const char* const kAUBundleID;
extern const char* const kVST3BundleID;
extern const char* const kAUCocoaViewFactoryName;

constexpr uint32_t kFourCharCode = makeFourCharCode("VLMR");
constexpr uint32_t kManufacturerCode = makeFourCharCode("BNDC");

class PluginCore : public PluginBase
{
public:
    PluginCore();
    ~PluginCore() override = default;

    bool processAudioFrame(ProcessFrameInfo& processFrameInfo) override;
    bool updatePluginParameter(int controlID, double controlValue, ParameterUpdateInfo& paramInfo) override;
    bool updatePluginParameterNormalized(int controlID, double normalizedValue, ParameterUpdateInfo& paramInfo) override;
    bool postUpdatePluginParameter(int controlID, double controlValue, ParameterUpdateInfo& paramInfo) override;
    // Inline, so that the frame loop's per-block part takes it in.
    bool preProcessAudioBuffers(ProcessBufferInfo& processInfo) override;
    bool postProcessAudioBuffers(ProcessBufferInfo& processInfo) override;
    // Stores the rate and bit depth, then re-derives every smoother.
    bool reset(ResetInfo& resetInfo) override;
    bool initialize(PluginInfo& pluginInfo) override;
    bool guiParameterChanged(int controlID, double actualValue) override;
    bool processMessage(MessageInfo& messageInfo) override;
    bool processMIDIEvent(midiEvent& event) override;
    bool setVectorJoystickParameters(const VectorJoystickData& vectorJoystickData) override;

    bool initPluginDescriptors();
    bool initPluginParameters();
    bool initPluginPresets();

    // [any thread] What the caller of the frame loop may leave out for the core. The product's
    // own core reads neither the host information nor the MIDI events of a block (its frame is a
    // routing and its MIDI handler does nothing), and its block processing is the kernel's frame
    // loop itself; a core built on it may read both and may process blocks its own way.
    bool readsHostInfo() const { return !isProductCoreItself(); }
    bool readsMidiEvents() const { return !isProductCoreItself(); }
    bool runsKernelFrameLoop() const { return isProductCoreItself(); }

    // --- fixed configuration, no object needed [any thread]
    static pluginType getPluginType() { return kEffectPlugin; }
    static const char* getPluginName() { return kPluginName; }
    static const char* getShortPluginName() { return kShortPluginName; }
    static const char* getVendorName() { return kVendorName; }
    static const char* getVendorURL() { return kVendorURL; }
    static const char* getVendorEmail() { return kVendorEmail; }
    static const char* getVSTFUID() { return kVSTFUID; }
    static uint32_t getFourCharCode() { return kFourCharCode; }
    static const char* getPluginBundleName() { return kAUBundleName; }
    static const char* getAUCocoaViewFactoryName() { return kAUCocoaViewFactoryName; }

private:
    // This object is the product's own core, not one built on it.
    bool isProductCoreItself() const { return typeid(*this) == typeid(PluginCore); }
    // The kernel's block-start pass, notices included; out of line, so that the product's own
    // block start stays small.
    __attribute__((noinline)) void syncBoundVariablesAndTell();
    // processAudioFrame as a routing, for this class itself only: a derived core may override
    // what a frame does.
    static bool routeFrame(const PluginBase& core, const ProcessFrameInfo& frame, FrameRouting& routing);

protected:
    // The core as an effect or an instrument. The product is the type getPluginType() answers;
    // the other type is reachable for cores built on this one.
    explicit PluginCore(pluginType typeOfCore);

    // Bound to "Load01": its list index, 0 or 1.
    int32_t load01Value = 0;
};

inline bool PluginCore::preProcessAudioBuffers(ProcessBufferInfo& processInfo)
{
    (void)processInfo;
    // The product's own core takes nothing from the notices of the block-start pass (its
    // postUpdatePluginParameter does nothing) and writes none of its bound variables, so they are
    // refreshed without notices where their values moved; a core built on it may do both and
    // gets the whole pass.
    if (isProductCoreItself())
        refreshBoundVariables();
    else
        syncBoundVariablesAndTell();
    return true;
}

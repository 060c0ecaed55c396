// The abstract base of every plug-in core: owns the parameters, presets, supported channel
// combinations and descriptors; runs the per-block and per-frame processing frame.
//
// Thread contract: the tables (parameters, arrays, map, presets, descriptors) are built while the
// core is constructed on the main thread and never change afterwards, so both threads read them
// without a lock; lookups never modify the map. Parameter values are atomic. reset and initialize
// run on the main thread while processing is stopped. processAudioBuffers and the three parameter
// passes run on the audio thread and neither allocate nor lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pluginparameter.h"
#include "pluginstructures.h"
#include "samplemoves.h"

class PluginBase
{
public:
    PluginBase() = default;
    virtual ~PluginBase();

    // A core owns raw tables; it is never copied.
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    // --- virtual operations a core overrides
    // [audio thread] Once per frame from processAudioBuffers.
    virtual bool processAudioFrame(ProcessFrameInfo& processFrameInfo) = 0;
    virtual bool updatePluginParameter(int controlID, double controlValue, ParameterUpdateInfo& paramInfo) = 0;
    virtual bool updatePluginParameterNormalized(int controlID, double normalizedValue, ParameterUpdateInfo& paramInfo) = 0;
    // [audio thread] Told of every value the three parameter passes change.
    virtual bool postUpdatePluginParameter(int controlID, double controlValue, ParameterUpdateInfo& paramInfo) = 0;
    // [audio thread] Once per block, before and after the frames.
    virtual bool preProcessAudioBuffers(ProcessBufferInfo& processInfo) = 0;
    virtual bool postProcessAudioBuffers(ProcessBufferInfo& processInfo) = 0;
    // [main thread, processing stopped] Re-derives every parameter smoother for the new rate.
    virtual bool reset(ResetInfo& resetInfo);
    // [main thread] Stores what the adapter found out about the installation.
    virtual bool initialize(PluginInfo& pluginInfo);
    // [audio thread] The processing frame: false at once when the descriptor asks for no frame
    // processing. At most kMaxFrameChannels channels of each channel set are processed; further
    // channels are neither read nor written.
    virtual bool processAudioBuffers(ProcessBufferInfo& processInfo);
    // [main thread] A user edit in the GUI.
    virtual bool guiParameterChanged(int controlID, double actualValue);
    // [main thread] A message from the editor side.
    virtual bool processMessage(MessageInfo& messageInfo);
    // [audio thread] One MIDI event, delivered by the block's MIDI event queue.
    virtual bool processMIDIEvent(midiEvent& event);
    virtual bool setVectorJoystickParameters(const VectorJoystickData& vectorJoystickData);

    // --- parameters
    // [main thread, construction] Takes ownership; answers the new parameter's index, or -1 for
    // a null parameter. With a duplicate control ID the lookup keeps the parameter added first.
    int addPluginParameter(PluginParameter* parameter, double sampleRate = 44100.0);
    // [main thread, construction] Rebuilds the all-parameter, continuous and meter arrays.
    void initPluginParameterArray();
    uint32_t getPluginParameterCount() const { return static_cast<uint32_t>(pluginParameters.size()); }
    // Null for an index outside the parameter list.
    PluginParameter* getPluginParameterByIndex(int index) const;
    // [any thread] Null when no parameter has the ID; never changes the map.
    PluginParameter* getPluginParameterByControlID(int controlID) const;
    // [any thread] First parameter of the kind from position index on; index becomes its position
    // plus 1, or -1 with a null answer when none is left.
    PluginParameter* getNextParameterOfType(int& index, controlVariableType type) const;
    // [any thread] The meter parameters (kind kMeter) in parameter order, as the last
    // initPluginParameterArray found them, and their number.
    PluginParameter* const* getMeterParameters() const { return meterPluginParameters.get(); }
    uint32_t getMeterParameterCount() const { return numMeterPluginParameters; }
    // [any thread] Whether the plain arrays hold every parameter: none was added since the last
    // initPluginParameterArray.
    bool parameterArraysAreCurrent() const { return numPluginParameters == pluginParameters.size(); }

    // [any thread] Actual values by control ID; 0 when there is no such parameter. Integer answers
    // convert as bound variables do (toBoundInt, toBoundUInt): truncated toward zero, -1 answers
    // 4294967295 as unsigned, values beyond 32 bits saturate and a value that is not a number
    // answers 0.
    double getPIParamValueDouble(int controlID) const;
    float getPIParamValueFloat(int controlID) const;
    int getPIParamValueInt(int controlID) const;
    uint32_t getPIParamValueUInt(int controlID) const;
    // [any thread] Smoothing honoured; no effect without such a parameter.
    void setPIParamValue(uint32_t controlID, double actualValue);
    // [any thread] Answers the actual value set, 0.0 without such a parameter.
    double setPIParamValueNormalized(uint32_t controlID, double normalizedValue, bool applyTaper);
    // [audio thread] The parameter's value into its bound variable.
    bool updatePIParamBoundValue(uint32_t controlID);
    // [main thread, construction]
    void setParamAuxAttribute(uint32_t controlID, const AuxParameterAttribute& auxAttribute);
    // [main thread] Whether the parameter's display text equals text exactly.
    bool compareSelectedString(int controlID, const char* text) const;
    // [main thread] New copies of every parameter in index order; the caller owns the vector and
    // every copy.
    std::vector<PluginParameter*>* makePluginParameterVectorCopy(bool disableSmoothing) const;
    // Deletes every GUIParameter the list points to and empties the list.
    void clearUpdateGUIParameters(std::vector<GUIParameter*>& guiParameters) const;
    bool hasProToolsGRMeters() const;
    double getProToolsGRValue() const;

    // --- presets [main thread]
    // Takes ownership; answers the number of presets afterwards (a null preset is not added).
    int addPreset(PresetInfo* preset);
    uint32_t getPresetCount() const { return static_cast<uint32_t>(presets.size()); }
    PresetInfo* getPreset(uint32_t index) const;
    // An empty text for an index outside the list; valid while the preset exists.
    const char* getPresetName(uint32_t index) const;
    void removePreset(uint32_t index);
    void removeAllPresets();
    // Appends (control ID, current actual value) for every parameter; true when any was appended.
    bool initPresetParameters(std::vector<PresetParameter>& presetParameters) const;
    // Sets the value of every entry with the ID; true when any matched.
    bool setPresetParameter(std::vector<PresetParameter>& presetParameters, uint32_t controlID,
                            double actualValue) const;

    // --- channel combinations
    // [main thread, construction] Answer the new number of combinations.
    int addSupportedIOCombination(ChannelIOConfig ioConfig);
    int addSupportedAuxIOCombination(ChannelIOConfig ioConfig);
    uint32_t getNumSupportedIOCombinations() const { return pluginDescriptor.numSupportedIOCombinations; }
    uint32_t getNumSupportedAuxIOCombinations() const { return pluginDescriptor.numSupportedAuxIOCombinations; }
    // kChannelFormatNone for an index outside the combinations.
    uint32_t getChannelInputFormat(uint32_t ioConfigIndex) const;
    uint32_t getChannelOutputFormat(uint32_t ioConfigIndex) const;
    bool hasSupportedInputChannelFormat(uint32_t format) const;
    bool hasSupportedOutputChannelFormat(uint32_t format) const;
    // 0 for an index outside the combinations.
    uint32_t getInputChannelCount(uint32_t ioConfigIndex) const;
    uint32_t getOutputChannelCount(uint32_t ioConfigIndex) const;
    uint32_t getDefaultChannelIOConfigForChannelCount(uint32_t channelCount) const
    {
        return PluginDescriptor::getDefaultChannelIOConfigForChannelCount(channelCount);
    }

    // --- descriptor getters [any thread]
    double getLatencyInSamples() const { return static_cast<double>(pluginDescriptor.latencyInSamples); }
    bool hasSidechain() const { return pluginDescriptor.hasSidechain; }
    double getTailTimeInMSec() const { return pluginDescriptor.tailTimeInMSec; }
    bool wantsInfiniteTailVST3() const { return pluginDescriptor.infiniteTailVST3; }
    bool wantsVST3SampleAccurateAutomation() const { return apiSpecificInfo.vst3SampleAccurateAutomation; }
    uint32_t getVST3SampleAccuracyGranularity() const { return apiSpecificInfo.vst3SampleAccuracyGranularity; }
    const char* getVST3BundleID() const { return apiSpecificInfo.vst3BundleID.c_str(); }
    double getSampleRate() const { return audioProcDescriptor.sampleRate; }

    // [main thread] The connector is borrowed.
    void setPluginHostConnector(IPluginHostConnector* hostConnector) { pluginHostConnector = hostConnector; }

    // --- the three parameter passes a core calls from its hooks [audio thread]
    // Block start: every parameter's value into its bound variable.
    void syncInBoundVariables();
    // The same without telling the core (no postUpdatePluginParameter call), and only where the
    // value changed since its variable was last written: for a core that takes nothing from the
    // notices and whose bound variables only the three passes write.
    void refreshBoundVariables();
    // Per frame: for every continuous parameter the next update-queue value or a smoothing step.
    void doSampleAccurateParameterUpdates();
    // Block end: every meter's bound variable into the meter; true when there is any meter.
    bool updateOutBoundVariables();

protected:
    // Where each output channel of a frame takes its sample from: an input channel (an index into
    // the input frame) or kSilentOutput (the core writes 0.0 there, or nothing).
    static constexpr int16_t kSilentOutput = -1;
    struct FrameRouting
    {
        int16_t sourceOfOutput[kMaxFrameChannels];
    };
    // A core whose processAudioFrame, in frames without parameter work (no smoothing, no update
    // queue), fires the frame's MIDI events and then only routes input samples to output
    // channels, with events that change nothing the routing depends on and no other state that
    // outlives the frame, may describe that routing. The frame loop then moves those frames'
    // samples itself, with the results of calling processAudioFrame frame by frame. The router
    // fills sourceOfOutput for the frame's output channels and answers true; or it answers false
    // when it does not describe the core's frame (the blocks then run frame by frame). Its answer
    // may depend only on what the core fixed at construction and on the frame's main channel
    // formats and counts: the frame loop keeps it for the blocks that follow with the same ones.
    // [audio thread, in a block whose layout differs from the block before]
    using FrameRouter = bool (*)(const PluginBase& core, const ProcessFrameInfo& frame, FrameRouting& routing);
    // [main thread, construction]
    void setFrameRouter(FrameRouter router)
    {
        frameRouter = router;
        routedMoves.frameCount = 0;
    }

    PluginDescriptor pluginDescriptor;
    APISpecificInfo apiSpecificInfo;
    AudioProcDescriptor audioProcDescriptor;
    PluginInfo pluginInfo;

    float inputFrame[kMaxFrameChannels] = {};
    float outputFrame[kMaxFrameChannels] = {};
    float auxInputFrame[kMaxFrameChannels] = {};
    float auxOutputFrame[kMaxFrameChannels] = {};

    std::unique_ptr<PluginParameter*[]> pluginParameterArray;
    uint32_t numPluginParameters = 0;
    std::unique_ptr<PluginParameter*[]> smoothablePluginParameters;
    uint32_t numSmoothablePluginParameters = 0;
    std::unique_ptr<PluginParameter*[]> meterPluginParameters;
    uint32_t numMeterPluginParameters = 0;

    std::vector<PluginParameter*> pluginParameters;
    std::map<uint32_t, PluginParameter*> pluginParameterMap;
    // The map's entries for small control IDs, indexed by ID, so that the lookups of a block's
    // parameter changes need no search; filled by addPluginParameter as the map is.
    static constexpr uint32_t kDirectControlIDs = 128;
    PluginParameter* parametersByControlID[kDirectControlIDs] = {};
    IPluginHostConnector* pluginHostConnector = nullptr;
    std::vector<PresetInfo*> presets;

private:
    // The bits of a time and back (the host time advance works on them).
    static uint64_t bitsOfTime(double time)
    {
        uint64_t bits = 0;
        __builtin_memcpy(&bits, &time, sizeof(bits));
        return bits;
    }
    static double timeOfBits(uint64_t bits)
    {
        double time = 0.0;
        __builtin_memcpy(&time, &bits, sizeof(time));
        return time;
    }

    // Channels of one channel set that the frame processes: none without buffers, and never more
    // than a frame array holds.
    static uint32_t channelsToProcess(float* const* buffers, uint32_t channelCount)
    {
        return buffers ? (channelCount < kMaxFrameChannels ? channelCount : kMaxFrameChannels) : 0;
    }
    // Whether the first count pointers of two arrays are the same; a stereo block's pair without a
    // loop.
    static bool samePointers(float* const* kept, float* const* given, uint32_t count);

    // The leading frames of the block by the core's routing, MIDI first: all of them, or all but
    // the last when the moves overwrite inputs (the last then goes through the core); 0 when this
    // block's frames need the core's calls.
    uint32_t runRoutedFrames(const ProcessBufferInfo& processInfo);
    // The frames from firstFrame on, one processAudioFrame call each.
    void runCoreFrames(const ProcessBufferInfo& processInfo, uint32_t firstFrame, double timeStep);
    // The same for the rest of a block, sparing the per-frame parameter pass when the block has
    // no parameter work.
    __attribute__((noinline)) void runCoreFramesOfBlock(const ProcessBufferInfo& processInfo, uint32_t firstFrame,
                                                        bool noParameterWork);
    // Sets the four frame arrays to 0.0.
    __attribute__((noinline)) void clearFrameArrays();
    // The frame description the core's calls get for a block: the frame arrays, the block's
    // formats, host information and MIDI queue, and the channel counts the frame processes.
    ProcessFrameInfo frameOf(const ProcessBufferInfo& processInfo);
    // No parameter takes a smoothing step or an update-queue value in any frame of the block.
    bool framesHaveNoParameterWork() const;
    // The events of the first frames of a block, in frame and list order.
    __attribute__((noinline)) static void fireRoutedMidiEvents(IMidiEventQueue& midiEvents, uint32_t frames);

    // The sample moves of routed frames as derived for one block layout (main channel formats and
    // counts, buffers, frame count), kept for the blocks that follow with the same layout.
    struct RoutedMoves
    {
        // The layout; a frame count of 0 stands for none yet. The block's channel counts and
        // whether it had the two arrays, and the channels processed of each.
        ChannelIOConfig channelIOConfig;
        uint32_t blockInputs = 0;
        uint32_t blockOutputs = 0;
        bool inputArray = false;
        bool outputArray = false;
        uint32_t numInputs = 0;
        uint32_t numOutputs = 0;
        uint32_t frameCount = 0;
        float* inputs[kMaxFrameChannels];
        float* outputs[kMaxFrameChannels];
        // What such a block does: how many leading frames it routes (0: none, the core runs them
        // all), one move per output buffer, and whether the moves must go frame by frame because
        // buffers overlap.
        uint32_t routedFrames = 0;
        uint32_t count = 0;
        bool inFrameOrder = false;
        // Every move copies a source other than its target (none silences, none is in place).
        bool allCopies = false;
        float* targets[kMaxFrameChannels];
        const float* sources[kMaxFrameChannels];
    };
    bool routedMovesFit(const ProcessBufferInfo& processInfo) const;
    __attribute__((noinline)) void deriveRoutedMoves(const ProcessBufferInfo& processInfo);
    // The routed frames' moves in frame order, for buffers that overlap.
    __attribute__((noinline)) void moveRoutedFramesInOrder(uint32_t frames) const;

    // Whether a step adds whole units in a binade (the sign and exponent bits of the time), for
    // the step and binade of the last routed block's host time advance.
    struct BinadeStep
    {
        // Above every sign and exponent.
        static constexpr uint64_t kNoBinade = uint64_t(1) << 12;
        uint64_t stepBits = 0;
        uint64_t exponent = kNoBinade;
        // The exponent when the step adds whole units in it, kNoBinade when not.
        uint64_t wholeUnitsExponent = kNoBinade;
    };
    // The last advance that crossed binades: from where, by which step, over how many frames, in
    // which floating-point environment, to where.
    struct TimeAdvance
    {
        uint64_t startBits = 0;
        uint64_t stepBits = 0;
        uint64_t endBits = 0;
        uint32_t frames = 0;
        uint32_t environment = 0;
        bool valid = false;
    };
    // time advanced by frames steps (at least one), as frame-by-frame addition gives it.
    double advancedTime(double time, double step, uint32_t frames);
    __attribute__((noinline)) double advancedTimeAcrossBinades(double time, double step, uint32_t frames);

    // The parameters of pluginParameterArray that have a bound variable, in its order, as listed
    // for a version of the bound variables (wider than the version: none matches at first). The
    // list has room for the whole array, so listing it on the audio thread allocates nothing.
    __attribute__((noinline)) void listBoundParameters(uint32_t version);
    std::unique_ptr<PluginParameter*[]> boundPluginParameters;
    uint32_t numBoundPluginParameters = 0;
    uint64_t boundParametersVersion = ~uint64_t(0);

    FrameRouter frameRouter = nullptr;
    RoutedMoves routedMoves;
    BinadeStep timeBinade;
    TimeAdvance lastTimeAdvance;
    // Set while a block runs whose frames have no parameter work; spares the per-frame pass.
    bool skipFrameParameterWork = false;
    // Whether the frame arrays may hold anything but 0.0: only routed blocks leave them alone,
    // and a derived core may write them at any time, so they start out dirty.
    bool frameArraysDirty = true;

    static void appendCombination(ChannelIOConfig*& combinations, uint32_t& count, ChannelIOConfig ioConfig);
};

// The two block-start passes, inline: a core calls them from its block hook, and they are the
// whole of the block-start work. They walk the parameters of the all-parameter array that have a
// bound variable, listed again whenever a bound variable was set since the list was made.
inline void PluginBase::refreshBoundVariables()
{
    const uint32_t version = PluginParameter::getBoundVariablesVersion();
    if (boundParametersVersion != version)
        listBoundParameters(version);
    PluginParameter* const* const bound = boundPluginParameters.get();
    const uint32_t count = numBoundPluginParameters;
    for (uint32_t i = 0; i < count; ++i)
    {
        PluginParameter* parameter = bound[i];
        if (!parameter->boundVariableHoldsValue())
            parameter->updateInBoundVariable();
    }
}

inline void PluginBase::syncInBoundVariables()
{
    const uint32_t version = PluginParameter::getBoundVariablesVersion();
    if (boundParametersVersion != version)
        listBoundParameters(version);

    ParameterUpdateInfo info;
    info.boundVariableRefreshed = true;
    info.isBlockStartUpdate = true;

    PluginParameter* const* const bound = boundPluginParameters.get();
    const uint32_t count = numBoundPluginParameters;
    for (uint32_t i = 0; i < count; ++i)
    {
        PluginParameter* parameter = bound[i];
        if (parameter->updateInBoundVariable())
            postUpdatePluginParameter(parameter->getControlID(), parameter->getControlValue(), info);
    }
}

// The per-block part of the processing frame, inline so that a caller holding the core's type
// (the adapter's process) gets it without a call. What blocks rarely need stays out of line.
inline __attribute__((always_inline)) bool PluginBase::processAudioBuffers(ProcessBufferInfo& processInfo)
{
    if (frameArraysDirty)
        clearFrameArrays();

    if (!pluginDescriptor.processFrames)
        return false;

    preProcessAudioBuffers(processInfo);

    const uint32_t frameCount = processInfo.numFramesToProcess;
    const bool noParameterWork = framesHaveNoParameterWork();
    const uint32_t firstCoreFrame = noParameterWork ? runRoutedFrames(processInfo) : 0;
    // Routed frames leave the frame arrays as they were: cleared.
    if (firstCoreFrame < frameCount)
    {
        frameArraysDirty = true;
        runCoreFramesOfBlock(processInfo, firstCoreFrame, noParameterWork);
    }
    else
        frameArraysDirty = frameCount == 0;

    postProcessAudioBuffers(processInfo);
    return true;
}

inline bool PluginBase::framesHaveNoParameterWork() const
{
    const bool sampleAccurate = apiSpecificInfo.vst3SampleAccurateAutomation;
    for (uint32_t i = 0; i < numSmoothablePluginParameters; ++i)
    {
        const PluginParameter* parameter = smoothablePluginParameters[i];
        if (!parameter)
            continue;
        if (parameter->getParameterSmoothing())
            return false;
        if (sampleAccurate && parameter->getParameterUpdateQueue() && parameter->getEnableVSTSampleAccurateAutomation())
            return false;
    }
    return true;
}

inline __attribute__((always_inline)) bool PluginBase::samePointers(float* const* kept, float* const* given, uint32_t count)
{
    switch (count)
    {
    case 0: return true;
    case 1: return kept[0] == given[0];
    case 2: return kept[0] == given[0] && kept[1] == given[1];
    default:
        for (uint32_t c = 0; c < count; ++c)
        {
            if (kept[c] != given[c])
                return false;
        }
        return true;
    }
}

inline __attribute__((always_inline)) bool PluginBase::routedMovesFit(const ProcessBufferInfo& processInfo) const
{
    // The same counts and arrays process the same channels.
    const RoutedMoves& moves = routedMoves;
    return moves.frameCount == processInfo.numFramesToProcess && moves.blockInputs == processInfo.numAudioInChannels &&
           moves.blockOutputs == processInfo.numAudioOutChannels &&
           moves.channelIOConfig.inputChannelFormat == processInfo.channelIOConfig.inputChannelFormat &&
           moves.channelIOConfig.outputChannelFormat == processInfo.channelIOConfig.outputChannelFormat &&
           moves.inputArray == (processInfo.inputs != nullptr) && moves.outputArray == (processInfo.outputs != nullptr) &&
           samePointers(moves.inputs, processInfo.inputs, moves.numInputs) &&
           samePointers(moves.outputs, processInfo.outputs, moves.numOutputs);
}

inline __attribute__((always_inline)) uint32_t PluginBase::runRoutedFrames(const ProcessBufferInfo& processInfo)
{
    if (processInfo.numFramesToProcess == 0 || !frameRouter ||
        (processInfo.auxOutputs && processInfo.numAuxAudioOutChannels != 0))
        return 0;
    if (!routedMovesFit(processInfo))
        deriveRoutedMoves(processInfo);
    const RoutedMoves& moves = routedMoves;
    const uint32_t routedFrames = moves.routedFrames;
    if (routedFrames == 0)
        return 0;

    // The router vouches that the events change nothing the routing depends on, so they may be
    // delivered ahead of the samples, in frame and list order.
    if (IMidiEventQueue* midiEvents = processInfo.midiEventQueue)
    {
        if (midiEvents->getEventCount() > 0)
            fireRoutedMidiEvents(*midiEvents, routedFrames);
    }

    // A whole channel at a time, unless buffers overlap: the results of doing it frame by frame,
    // as no target overlaps a source other than itself (in place, left alone) or another target.
    if (moves.allCopies)
        copySampleRuns(moves.targets, moves.sources, moves.count, routedFrames);
    else if (moves.inFrameOrder)
        moveRoutedFramesInOrder(routedFrames);
    else
        moveSampleRuns(moves.targets, moves.sources, moves.count, routedFrames);

    if (HostInfo* hostInfo = processInfo.hostInfo)
    {
        hostInfo->absoluteSampleIndex += routedFrames;
        hostInfo->absoluteTimeInSeconds =
            advancedTime(hostInfo->absoluteTimeInSeconds, 1.0 / audioProcDescriptor.sampleRate, routedFrames);
    }
    return routedFrames;
}

// time + step, added frames times with a rounding after each addition, exactly as a frame-by-frame
// advance does. Where the step adds whole units of the time's binade (the binade and step of the
// last routed block), every addition in the binade adds the number of units the first one added
// in the thread's rounding mode: while the sum stays in the binade, that is one multiplication.
inline double PluginBase::advancedTime(double time, double step, uint32_t frames)
{
    const double next = time + step;
    const uint64_t timeBits = bitsOfTime(time);
    const uint64_t nextBits = bitsOfTime(next);
    const BinadeStep& binade = timeBinade;
    // The further additions, each the units of the first, while the sum keeps the binade: as the
    // sums only grow, a last sum in the binade also rules out a first addition that left it.
    uint64_t span = 0;
    uint64_t endBits = 0;
    if (timeBits >> 52 == binade.wholeUnitsExponent && bitsOfTime(step) == binade.stepBits &&
        !__builtin_mul_overflow(uint64_t(frames - 1), nextBits - timeBits, &span) &&
        !__builtin_add_overflow(nextBits, span, &endBits) && endBits >> 52 == binade.wholeUnitsExponent)
        return timeOfBits(endBits);
    return advancedTimeAcrossBinades(time, step, frames);
}

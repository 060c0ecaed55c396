#include "pluginbase.h"

#include <algorithm>
#include <cfenv>
#include <cstring>

namespace
{
// Channels of one channel set that the frame processes: none without buffers, and never more
// than a frame array holds.
uint32_t channelsToProcess(float* const* buffers, uint32_t channelCount)
{
    return buffers ? std::min(channelCount, kMaxFrameChannels) : 0;
}

// Vector moves rather than memcpy and memset: the library's string instructions for long blocks
// cost as much per sample as a loop of vector moves, and these keep short blocks cheap too. The
// last partial vector is moved again overlapping the one before, which is harmless because target
// and source never overlap here.
#if defined(__GNUC__)
#define TAVELMOOR_FLOAT_VECTORS 1
// Four floats, at any float's alignment; the compiler's vector extension, so no platform header.
typedef float Float4 __attribute__((vector_size(16), aligned(4)));

Float4 load4(const float* source)
{
    return *reinterpret_cast<const Float4*>(source);
}

void store4(float* target, Float4 value)
{
    *reinterpret_cast<Float4*>(target) = value;
}
#endif

void copySamples(float* target, const float* source, uint32_t frames)
{
#if defined(TAVELMOOR_FLOAT_VECTORS)
    if (frames >= 4)
    {
        uint32_t i = 0;
        for (; i + 8 <= frames; i += 8)
        {
            const Float4 low = load4(source + i);
            const Float4 high = load4(source + i + 4);
            store4(target + i, low);
            store4(target + i + 4, high);
        }
        if (i + 4 <= frames)
        {
            store4(target + i, load4(source + i));
            i += 4;
        }
        if (i < frames)
            store4(target + frames - 4, load4(source + frames - 4));
        return;
    }
#else
    for (; frames > 3; --frames, ++target, ++source)
        *target = *source;
#endif
    if (frames > 0)
        target[0] = source[0];
    if (frames > 1)
        target[1] = source[1];
    if (frames > 2)
        target[2] = source[2];
}

void fillSamples(float* target, uint32_t frames)
{
#if defined(TAVELMOOR_FLOAT_VECTORS)
    if (frames >= 4)
    {
        const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
        uint32_t i = 0;
        for (; i + 8 <= frames; i += 8)
        {
            store4(target + i, zero);
            store4(target + i + 4, zero);
        }
        if (i + 4 <= frames)
        {
            store4(target + i, zero);
            i += 4;
        }
        if (i < frames)
            store4(target + frames - 4, zero);
        return;
    }
#else
    for (; frames > 3; --frames, ++target)
        *target = 0.0f;
#endif
    if (frames > 0)
        target[0] = 0.0f;
    if (frames > 1)
        target[1] = 0.0f;
    if (frames > 2)
        target[2] = 0.0f;
}

bool rangesOverlap(const float* a, const float* b, uint32_t frames)
{
    return a < b + frames && b < a + frames;
}

// targets[k][i] = sources[k][i] (0.0 for a null source) for frames [0, frames), with the results
// of doing it frame by frame, each frame reading every source before writing any target. Whole
// channels are copied when no target overlaps a source or another target (a target that is its
// own source, in place, is left alone); otherwise the frames run in order.
void moveRoutedSamples(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    bool separate = true;
    for (uint32_t k = 0; k < count && separate; ++k)
    {
        if (targets[k] == sources[k])
            continue;
        for (uint32_t j = 0; j < count && separate; ++j)
        {
            if (sources[j])
                separate = !rangesOverlap(targets[k], sources[j], frames);
        }
        for (uint32_t j = k + 1; j < count && separate; ++j)
        {
            if (targets[j] != sources[j] && targets[j] != targets[k])
                separate = !rangesOverlap(targets[k], targets[j], frames);
        }
    }

    if (separate)
    {
        for (uint32_t k = 0; k < count; ++k)
        {
            if (!sources[k])
                fillSamples(targets[k], frames);
            else if (targets[k] != sources[k])
                copySamples(targets[k], sources[k], frames);
        }
        return;
    }

    float frame[kMaxFrameChannels];
    for (uint32_t i = 0; i < frames; ++i)
    {
        for (uint32_t k = 0; k < count; ++k)
            frame[k] = sources[k] ? sources[k][i] : 0.0f;
        for (uint32_t k = 0; k < count; ++k)
            targets[k][i] = frame[k];
    }
}

uint64_t bitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

double doubleOf(uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// time + step, added frames times with a rounding after each addition, exactly as a frame-by-frame
// advance does, but a binade at a time. While the sum stays in the binade of time, every addition
// rounds step to the same whole number d of that binade's units (unless step falls exactly half
// way between two, where the rounding depends on the last bit of the sum), so k additions add
// k * d units exactly. Steps that leave the binade, ties and numbers outside the normal positive
// range are added one by one.
double addedOneByOne(double time, double step, uint32_t frames)
{
    uint32_t i = 0;
    for (; i + 4 <= frames; i += 4)
    {
        time += step;
        time += step;
        time += step;
        time += step;
    }
    for (; i < frames; ++i)
        time += step;
    return time;
}

double advancedTime(double time, double step, uint32_t frames)
{
    // Short runs are cheaper one by one; the closed form assumes rounding to nearest.
    constexpr uint32_t kShortRun = 64;
    if (frames < kShortRun || std::fegetround() != FE_TONEAREST)
        return addedOneByOne(time, step, frames);
    constexpr uint64_t kImplicitBit = uint64_t(1) << 52;
    constexpr uint64_t kBinadeEnd = uint64_t(1) << 53;
    const uint64_t stepBits = bitsOf(step);
    const uint64_t stepExponent = stepBits >> 52; // the sign is 0 for a positive step
    const bool normalStep = step > 0.0 && stepExponent > 0 && stepExponent < 0x7FF;
    const uint64_t stepUnits = (stepBits & (kImplicitBit - 1)) | kImplicitBit;

    while (frames > 0)
    {
        const uint64_t timeBits = bitsOf(time);
        const uint64_t timeExponent = timeBits >> 52;
        uint64_t units = 0; // the rounded step in units of time's binade
        bool closedForm = normalStep && time > 0.0 && timeExponent > 0 && timeExponent < 0x7FF;
        if (closedForm)
        {
            if (stepExponent >= timeExponent)
            {
                const uint64_t shift = stepExponent - timeExponent;
                closedForm = shift < 1; // a step of a binade or more leaves it at once
                units = stepUnits;
            }
            else
            {
                const uint64_t shift = timeExponent - stepExponent;
                if (shift >= 54)
                    return time; // less than half a unit: the sum rounds back to time, always
                const uint64_t remainder = stepUnits & ((uint64_t(1) << shift) - 1);
                const uint64_t half = uint64_t(1) << (shift - 1);
                units = (stepUnits >> shift) + (remainder > half ? 1 : 0);
                closedForm = remainder != half;
                if (closedForm && units == 0)
                    return time;
            }
        }
        const uint64_t timeUnits = (timeBits & (kImplicitBit - 1)) | kImplicitBit;
        uint64_t steps = 0;
        // Each addition must leave the exact sum below the binade's end: timeUnits + units
        // stays at most 2^53 - 1 after every step taken here.
        if (closedForm && timeUnits + units < kBinadeEnd)
            steps = std::min<uint64_t>(frames, (kBinadeEnd - 1 - units - timeUnits) / units + 1);
        if (steps == 0)
        {
            // A few at once: a binade boundary or a tie is often followed by another.
            const uint32_t few = std::min<uint32_t>(frames, 4);
            time = addedOneByOne(time, step, few);
            frames -= few;
            continue;
        }
        const uint64_t newUnits = timeUnits + steps * units;
        time = doubleOf((timeExponent << 52) | (newUnits - kImplicitBit));
        frames -= static_cast<uint32_t>(steps);
    }
    return time;
}
}  // namespace

PluginBase::~PluginBase()
{
    delete[] pluginDescriptor.supportedIOCombinations;
    pluginDescriptor.supportedIOCombinations = nullptr;
    pluginDescriptor.numSupportedIOCombinations = 0;
    delete[] pluginDescriptor.supportedAuxIOCombinations;
    pluginDescriptor.supportedAuxIOCombinations = nullptr;
    pluginDescriptor.numSupportedAuxIOCombinations = 0;

    removeAllPresets();

    for (PluginParameter* parameter : pluginParameters)
        delete parameter;
    pluginParameters.clear();
    pluginParameterMap.clear();

    pluginParameterArray.reset();
    smoothablePluginParameters.reset();
    meterPluginParameters.reset();
}

// --- virtual operations ------------------------------------------------------------------------

bool PluginBase::reset(ResetInfo& resetInfo)
{
    for (PluginParameter* parameter : pluginParameters)
    {
        if (parameter)
            parameter->updateSampleRate(resetInfo.sampleRate);
    }
    return true;
}

bool PluginBase::initialize(PluginInfo& info)
{
    pluginInfo = info;
    return true;
}

bool PluginBase::guiParameterChanged(int controlID, double actualValue)
{
    (void)controlID;
    (void)actualValue;
    return true;
}

bool PluginBase::processMessage(MessageInfo& messageInfo)
{
    (void)messageInfo;
    return true;
}

bool PluginBase::processMIDIEvent(midiEvent& event)
{
    (void)event;
    return true;
}

bool PluginBase::setVectorJoystickParameters(const VectorJoystickData& vectorJoystickData)
{
    (void)vectorJoystickData;
    return true;
}

// --- processing frame --------------------------------------------------------------------------

bool PluginBase::processAudioBuffers(ProcessBufferInfo& processInfo)
{
    // Only what the last block may have written is other than 0.0.
    fillSamples(inputFrame, dirtyInputFrame);
    fillSamples(outputFrame, dirtyOutputFrame);
    fillSamples(auxInputFrame, dirtyAuxInputFrame);
    fillSamples(auxOutputFrame, dirtyAuxOutputFrame);
    dirtyInputFrame = dirtyOutputFrame = dirtyAuxInputFrame = dirtyAuxOutputFrame = kMaxFrameChannels;

    const double timeStep = 1.0 / audioProcDescriptor.sampleRate;

    if (!pluginDescriptor.processFrames)
        return false;

    const uint32_t numInputs = channelsToProcess(processInfo.inputs, processInfo.numAudioInChannels);
    const uint32_t numOutputs = channelsToProcess(processInfo.outputs, processInfo.numAudioOutChannels);
    const uint32_t numAuxInputs = channelsToProcess(processInfo.auxInputs, processInfo.numAuxAudioInChannels);
    const uint32_t numAuxOutputs = channelsToProcess(processInfo.auxOutputs, processInfo.numAuxAudioOutChannels);

    ProcessFrameInfo frame;
    frame.audioInputFrame = inputFrame;
    frame.audioOutputFrame = outputFrame;
    frame.auxAudioInputFrame = auxInputFrame;
    frame.auxAudioOutputFrame = auxOutputFrame;
    frame.channelIOConfig = processInfo.channelIOConfig;
    frame.auxChannelIOConfig = processInfo.auxChannelIOConfig;
    frame.numAudioInChannels = numInputs;
    frame.numAudioOutChannels = numOutputs;
    frame.numAuxAudioInChannels = numAuxInputs;
    frame.numAuxAudioOutChannels = numAuxOutputs;
    frame.hostInfo = processInfo.hostInfo;
    frame.midiEventQueue = processInfo.midiEventQueue;

    // Locals, so that the core's sample writes cannot force the block description to be reread.
    float* const* const inputs = processInfo.inputs;
    float* const* const outputs = processInfo.outputs;
    float* const* const auxInputs = processInfo.auxInputs;
    float* const* const auxOutputs = processInfo.auxOutputs;
    HostInfo* const hostInfo = processInfo.hostInfo;

    preProcessAudioBuffers(processInfo);

    const uint32_t frameCount = processInfo.numFramesToProcess;
    skipFrameParameterWork = framesHaveNoParameterWork();
    uint32_t outputFrameExtent = kMaxFrameChannels;
    const uint32_t firstCoreFrame = runRoutedFrames(frame, inputs, outputs, auxInputs, frameCount, timeStep, outputFrameExtent);
    if (firstCoreFrame > 0)
    {
        // A routed core writes no frame element beyond these.
        dirtyInputFrame = numInputs;
        dirtyAuxInputFrame = numAuxInputs;
        dirtyOutputFrame = std::min(outputFrameExtent, kMaxFrameChannels);
        dirtyAuxOutputFrame = 0;
    }

    for (uint32_t i = firstCoreFrame; i < frameCount; ++i)
    {
        // A host may hand a null buffer for a channel: it reads as silence and is not written.
        for (uint32_t c = 0; c < numInputs; ++c)
        {
            if (const float* channel = inputs[c])
                inputFrame[c] = channel[i];
        }
        for (uint32_t c = 0; c < numAuxInputs; ++c)
        {
            if (const float* channel = auxInputs[c])
                auxInputFrame[c] = channel[i];
        }

        frame.currentFrame = i;
        processAudioFrame(frame);

        for (uint32_t c = 0; c < numOutputs; ++c)
        {
            if (float* channel = outputs[c])
                channel[i] = outputFrame[c];
        }
        for (uint32_t c = 0; c < numAuxOutputs; ++c)
        {
            if (float* channel = auxOutputs[c])
                channel[i] = auxOutputFrame[c];
        }

        if (hostInfo)
        {
            hostInfo->absoluteSampleIndex += 1;
            hostInfo->absoluteTimeInSeconds += timeStep;
        }
    }

    skipFrameParameterWork = false;

    postProcessAudioBuffers(processInfo);
    return true;
}

bool PluginBase::framesHaveNoParameterWork() const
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

uint32_t PluginBase::runRoutedFrames(ProcessFrameInfo& frame, float* const* inputs, float* const* outputs,
                                     float* const* auxInputs, uint32_t frameCount, double timeStep,
                                     uint32_t& outputFrameExtent)
{
    if (frameCount == 0 || !frameRouter || !skipFrameParameterWork || frame.numAuxAudioOutChannels != 0)
        return 0;
    FrameRouting routing;
    if (!frameRouter(*this, frame, routing))
        return 0;
    outputFrameExtent = std::min(routing.outputFrameExtent, kMaxFrameChannels);

    float* targets[kMaxFrameChannels];
    const float* sources[kMaxFrameChannels];
    uint32_t routed = 0;
    for (uint32_t c = 0; c < frame.numAudioOutChannels; ++c)
    {
        if (!outputs[c])
            continue;
        const int16_t source = routing.sourceOfOutput[c];
        targets[routed] = outputs[c];
        // An input channel the block does not carry (or a null one) reads as 0.0.
        sources[routed] = source >= 0 && static_cast<uint32_t>(source) < frame.numAudioInChannels
                              ? inputs[source]
                              : nullptr;
        ++routed;
    }

    // With no output overlapping an input (an output that is its own source changes nothing),
    // the last input frame reads the same after the moves, and the frame arrays can be left as
    // the last frame leaves them. Otherwise the last frame goes through the core.
    bool inputsUntouched = true;
    for (uint32_t k = 0; k < routed && inputsUntouched; ++k)
    {
        if (targets[k] == sources[k])
            continue;
        for (uint32_t c = 0; c < frame.numAudioInChannels && inputsUntouched; ++c)
            inputsUntouched = !inputs[c] || !rangesOverlap(targets[k], inputs[c], frameCount);
        for (uint32_t c = 0; c < frame.numAuxAudioInChannels && inputsUntouched; ++c)
            inputsUntouched = !auxInputs[c] || !rangesOverlap(targets[k], auxInputs[c], frameCount);
    }
    const uint32_t count = inputsUntouched ? frameCount : frameCount - 1;
    if (count == 0)
        return 0;

    // The router vouches that the events change nothing the routing depends on, so they may be
    // delivered ahead of the samples, in frame and list order.
    if (IMidiEventQueue* midiEvents = frame.midiEventQueue)
    {
        if (midiEvents->getEventCount() > 0)
        {
            for (uint32_t i = 0; i < count; ++i)
                midiEvents->fireMidiEvents(i);
        }
    }

    moveRoutedSamples(targets, sources, routed, count);

    if (HostInfo* hostInfo = frame.hostInfo)
    {
        hostInfo->absoluteSampleIndex += count;
        hostInfo->absoluteTimeInSeconds = advancedTime(hostInfo->absoluteTimeInSeconds, timeStep, count);
    }

    if (count == frameCount)
    {
        // The frame arrays as the last frame leaves them.
        const uint32_t last = frameCount - 1;
        frame.currentFrame = last;
        for (uint32_t c = 0; c < frame.numAudioInChannels; ++c)
        {
            if (inputs[c])
                inputFrame[c] = inputs[c][last];
        }
        for (uint32_t c = 0; c < frame.numAuxAudioInChannels; ++c)
        {
            if (auxInputs[c])
                auxInputFrame[c] = auxInputs[c][last];
        }
        for (uint32_t c = 0; c < outputFrameExtent; ++c)
        {
            const int16_t source = routing.sourceOfOutput[c];
            if (source >= 0)
                outputFrame[c] = inputFrame[source];
        }
    }
    return count;
}

void PluginBase::syncInBoundVariables()
{
    ParameterUpdateInfo info;
    info.boundVariableRefreshed = true;
    info.isBlockStartUpdate = true;

    for (uint32_t i = 0; i < numPluginParameters; ++i)
    {
        PluginParameter* parameter = pluginParameterArray[i];
        if (parameter && parameter->updateInBoundVariable())
            postUpdatePluginParameter(parameter->getControlID(), parameter->getControlValue(), info);
    }
}

void PluginBase::doSampleAccurateParameterUpdates()
{
    if (numSmoothablePluginParameters == 0 || skipFrameParameterWork)
        return;

    const bool sampleAccurate = apiSpecificInfo.vst3SampleAccurateAutomation;
    for (uint32_t i = 0; i < numSmoothablePluginParameters; ++i)
    {
        PluginParameter* parameter = smoothablePluginParameters[i];
        if (!parameter)
            continue;

        bool updatedFromQueue = false;
        IParameterUpdateQueue* queue = parameter->getParameterUpdateQueue();
        if (sampleAccurate && queue && parameter->getEnableVSTSampleAccurateAutomation())
        {
            double normalizedValue = 0.0;
            if (queue->getNextValue(normalizedValue))
            {
                parameter->setControlValueNormalized(normalizedValue, false, true);
                updatedFromQueue = true;
                ParameterUpdateInfo info(false, true);
                info.boundVariableRefreshed = parameter->updateInBoundVariable();
                postUpdatePluginParameter(parameter->getControlID(), parameter->getControlValue(), info);
            }
        }

        if (!updatedFromQueue && parameter->smoothParameterValue())
        {
            ParameterUpdateInfo info(true, false);
            info.boundVariableRefreshed = parameter->updateInBoundVariable();
            postUpdatePluginParameter(parameter->getControlID(), parameter->getControlValue(), info);
        }
    }
}

bool PluginBase::updateOutBoundVariables()
{
    bool visitedMeter = false;
    for (uint32_t i = 0; i < numMeterPluginParameters; ++i)
    {
        if (PluginParameter* meter = meterPluginParameters[i])
        {
            meter->updateOutBoundVariable();
            visitedMeter = true;
        }
    }
    return visitedMeter;
}

// --- parameters --------------------------------------------------------------------------------

int PluginBase::addPluginParameter(PluginParameter* parameter, double sampleRate)
{
    if (!parameter)
        return -1;

    const uint32_t controlID = static_cast<uint32_t>(parameter->getControlID());
    pluginParameterMap.emplace(controlID, parameter);  // keeps an earlier parameter of the same ID
    pluginParameters.push_back(parameter);
    parameter->initParamSmoother(sampleRate);
    return static_cast<int>(pluginParameters.size()) - 1;
}

void PluginBase::initPluginParameterArray()
{
    numPluginParameters = static_cast<uint32_t>(pluginParameters.size());
    numSmoothablePluginParameters = 0;
    numMeterPluginParameters = 0;

    pluginParameterArray.reset(numPluginParameters > 0 ? new PluginParameter*[numPluginParameters] : nullptr);
    uint32_t continuousCount = 0;
    uint32_t meterCount = 0;
    for (uint32_t i = 0; i < numPluginParameters; ++i)
    {
        PluginParameter* parameter = pluginParameters[i];
        pluginParameterArray[i] = parameter;
        if (parameter && parameter->isContinuousParam())
            ++continuousCount;
        if (parameter && parameter->isMeterParam())
            ++meterCount;
    }

    smoothablePluginParameters.reset(continuousCount > 0 ? new PluginParameter*[continuousCount] : nullptr);
    meterPluginParameters.reset(meterCount > 0 ? new PluginParameter*[meterCount] : nullptr);
    for (uint32_t i = 0; i < numPluginParameters; ++i)
    {
        PluginParameter* parameter = pluginParameterArray[i];
        if (parameter && parameter->isContinuousParam())
            smoothablePluginParameters[numSmoothablePluginParameters++] = parameter;
        if (parameter && parameter->isMeterParam())
            meterPluginParameters[numMeterPluginParameters++] = parameter;
    }
}

PluginParameter* PluginBase::getPluginParameterByIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= pluginParameters.size())
        return nullptr;
    return pluginParameters[static_cast<size_t>(index)];
}

PluginParameter* PluginBase::getPluginParameterByControlID(int controlID) const
{
    const auto found = pluginParameterMap.find(static_cast<uint32_t>(controlID));
    return found != pluginParameterMap.end() ? found->second : nullptr;
}

PluginParameter* PluginBase::getNextParameterOfType(int& index, controlVariableType type) const
{
    for (size_t i = static_cast<uint32_t>(index); i < pluginParameters.size(); ++i)
    {
        PluginParameter* parameter = pluginParameters[i];
        if (parameter && parameter->getControlVariableType() == type)
        {
            index = static_cast<int>(i) + 1;
            return parameter;
        }
    }
    index = -1;
    return nullptr;
}

double PluginBase::getPIParamValueDouble(int controlID) const
{
    const PluginParameter* parameter = getPluginParameterByControlID(controlID);
    return parameter ? parameter->getControlValue() : 0.0;
}

float PluginBase::getPIParamValueFloat(int controlID) const
{
    return static_cast<float>(getPIParamValueDouble(controlID));
}

int PluginBase::getPIParamValueInt(int controlID) const
{
    return toBoundInt(getPIParamValueDouble(controlID));
}

uint32_t PluginBase::getPIParamValueUInt(int controlID) const
{
    return toBoundUInt(getPIParamValueDouble(controlID));
}

void PluginBase::setPIParamValue(uint32_t controlID, double actualValue)
{
    if (PluginParameter* parameter = getPluginParameterByControlID(static_cast<int>(controlID)))
        parameter->setControlValue(actualValue, false);
}

double PluginBase::setPIParamValueNormalized(uint32_t controlID, double normalizedValue, bool applyTaper)
{
    PluginParameter* parameter = getPluginParameterByControlID(static_cast<int>(controlID));
    return parameter ? parameter->setControlValueNormalized(normalizedValue, applyTaper, false) : 0.0;
}

bool PluginBase::updatePIParamBoundValue(uint32_t controlID)
{
    PluginParameter* parameter = getPluginParameterByControlID(static_cast<int>(controlID));
    return parameter ? parameter->updateInBoundVariable() : false;
}

void PluginBase::setParamAuxAttribute(uint32_t controlID, const AuxParameterAttribute& auxAttribute)
{
    if (PluginParameter* parameter = getPluginParameterByControlID(static_cast<int>(controlID)))
        parameter->setAuxAttribute(auxAttribute.attributeID, auxAttribute);
}

bool PluginBase::compareSelectedString(int controlID, const char* text) const
{
    const PluginParameter* parameter = getPluginParameterByControlID(controlID);
    return parameter && text && parameter->getControlValueAsString() == text;
}

std::vector<PluginParameter*>* PluginBase::makePluginParameterVectorCopy(bool disableSmoothing) const
{
    auto* copies = new std::vector<PluginParameter*>;
    copies->reserve(pluginParameters.size());
    for (const PluginParameter* parameter : pluginParameters)
    {
        if (!parameter)
            continue;
        auto* copy = new PluginParameter(*parameter);
        if (disableSmoothing)
            copy->setParameterSmoothing(false);
        copies->push_back(copy);
    }
    return copies;
}

void PluginBase::clearUpdateGUIParameters(std::vector<GUIParameter*>& guiParameters) const
{
    for (GUIParameter* guiParameter : guiParameters)
        delete guiParameter;
    guiParameters.clear();
}

bool PluginBase::hasProToolsGRMeters() const
{
    for (const PluginParameter* parameter : pluginParameters)
    {
        if (parameter && parameter->isMeterParam() && parameter->isProtoolsGRMeter())
            return true;
    }
    return false;
}

double PluginBase::getProToolsGRValue() const
{
    double sum = 0.0;
    uint32_t count = 0;
    for (const PluginParameter* parameter : pluginParameters)
    {
        if (parameter && parameter->isMeterParam() && parameter->isProtoolsGRMeter())
        {
            sum += parameter->getControlValue();
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// --- presets -----------------------------------------------------------------------------------

int PluginBase::addPreset(PresetInfo* preset)
{
    if (preset)
        presets.push_back(preset);
    return static_cast<int>(presets.size());
}

PresetInfo* PluginBase::getPreset(uint32_t index) const
{
    return index < presets.size() ? presets[index] : nullptr;
}

const char* PluginBase::getPresetName(uint32_t index) const
{
    const PresetInfo* preset = getPreset(index);
    return preset ? preset->presetName.c_str() : "";
}

void PluginBase::removePreset(uint32_t index)
{
    if (index >= presets.size())
        return;
    delete presets[index];
    presets.erase(presets.begin() + index);
}

void PluginBase::removeAllPresets()
{
    for (PresetInfo* preset : presets)
        delete preset;
    presets.clear();
}

bool PluginBase::initPresetParameters(std::vector<PresetParameter>& presetParameters) const
{
    bool appended = false;
    for (const PluginParameter* parameter : pluginParameters)
    {
        if (!parameter)
            continue;
        presetParameters.emplace_back(static_cast<uint32_t>(parameter->getControlID()), parameter->getControlValue());
        appended = true;
    }
    return appended;
}

bool PluginBase::setPresetParameter(std::vector<PresetParameter>& presetParameters, uint32_t controlID,
                                    double actualValue) const
{
    bool matched = false;
    for (PresetParameter& entry : presetParameters)
    {
        if (entry.controlID == controlID)
        {
            entry.actualValue = actualValue;
            matched = true;
        }
    }
    return matched;
}

// --- channel combinations ----------------------------------------------------------------------

void PluginBase::appendCombination(ChannelIOConfig*& combinations, uint32_t& count, ChannelIOConfig ioConfig)
{
    auto* grown = new ChannelIOConfig[count + 1];
    std::copy(combinations, combinations + count, grown);
    grown[count] = ioConfig;
    delete[] combinations;
    combinations = grown;
    ++count;
}

int PluginBase::addSupportedIOCombination(ChannelIOConfig ioConfig)
{
    appendCombination(pluginDescriptor.supportedIOCombinations, pluginDescriptor.numSupportedIOCombinations, ioConfig);
    return static_cast<int>(pluginDescriptor.numSupportedIOCombinations);
}

int PluginBase::addSupportedAuxIOCombination(ChannelIOConfig ioConfig)
{
    appendCombination(pluginDescriptor.supportedAuxIOCombinations, pluginDescriptor.numSupportedAuxIOCombinations,
                      ioConfig);
    return static_cast<int>(pluginDescriptor.numSupportedAuxIOCombinations);
}

uint32_t PluginBase::getChannelInputFormat(uint32_t ioConfigIndex) const
{
    if (ioConfigIndex >= pluginDescriptor.numSupportedIOCombinations)
        return kChannelFormatNone;
    return pluginDescriptor.supportedIOCombinations[ioConfigIndex].inputChannelFormat;
}

uint32_t PluginBase::getChannelOutputFormat(uint32_t ioConfigIndex) const
{
    if (ioConfigIndex >= pluginDescriptor.numSupportedIOCombinations)
        return kChannelFormatNone;
    return pluginDescriptor.supportedIOCombinations[ioConfigIndex].outputChannelFormat;
}

bool PluginBase::hasSupportedInputChannelFormat(uint32_t format) const
{
    for (uint32_t i = 0; i < pluginDescriptor.numSupportedIOCombinations; ++i)
    {
        if (pluginDescriptor.supportedIOCombinations[i].inputChannelFormat == format)
            return true;
    }
    return false;
}

bool PluginBase::hasSupportedOutputChannelFormat(uint32_t format) const
{
    for (uint32_t i = 0; i < pluginDescriptor.numSupportedIOCombinations; ++i)
    {
        if (pluginDescriptor.supportedIOCombinations[i].outputChannelFormat == format)
            return true;
    }
    return false;
}

uint32_t PluginBase::getInputChannelCount(uint32_t ioConfigIndex) const
{
    if (ioConfigIndex >= pluginDescriptor.numSupportedIOCombinations)
        return 0;
    return PluginDescriptor::getChannelCountForChannelIOConfig(getChannelInputFormat(ioConfigIndex));
}

uint32_t PluginBase::getOutputChannelCount(uint32_t ioConfigIndex) const
{
    if (ioConfigIndex >= pluginDescriptor.numSupportedIOCombinations)
        return 0;
    return PluginDescriptor::getChannelCountForChannelIOConfig(getChannelOutputFormat(ioConfigIndex));
}

#include "pluginbase.h"

#include <algorithm>

namespace
{
// Channels of one channel set that the frame processes: none without buffers, and never more
// than a frame array holds.
uint32_t channelsToProcess(float* const* buffers, uint32_t channelCount)
{
    return buffers ? std::min(channelCount, kMaxFrameChannels) : 0;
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
    std::fill(std::begin(inputFrame), std::end(inputFrame), 0.0f);
    std::fill(std::begin(outputFrame), std::end(outputFrame), 0.0f);
    std::fill(std::begin(auxInputFrame), std::end(auxInputFrame), 0.0f);
    std::fill(std::begin(auxOutputFrame), std::end(auxOutputFrame), 0.0f);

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
    for (uint32_t i = 0; i < frameCount; ++i)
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

    postProcessAudioBuffers(processInfo);
    return true;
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
    if (numSmoothablePluginParameters == 0)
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

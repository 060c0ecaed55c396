// The audio-processor side of VST3Plugin: sample size, latency and tail, processing set-up and
// activation, bus arrangements and the block processing.
#include "vst3plugin.h"

#include "channelformats.h"
#include "unicodetext.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "plugincore.h"
#include "samplemoves.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

// The channel array of one host bus, limited to what the host really passed: no bus, no array
// or no channels give no channels.
struct HostBusChannels
{
    float** channels = nullptr;
    uint32_t count = 0;
};

HostBusChannels hostBusChannels(AudioBusBuffers* buses, int32 busCount, int32 index)
{
    if (!buses || index >= busCount)
        return {};
    AudioBusBuffers& bus = buses[index];
    if (!bus.channelBuffers32 || bus.numChannels <= 0)
        return {};
    return {bus.channelBuffers32, static_cast<uint32_t>(bus.numChannels)};
}

uint32_t channelCount(SpeakerArrangement arrangement)
{
    return static_cast<uint32_t>(SpeakerArr::getChannelCount(arrangement));
}

SpeakerArrangement arrangementOfFirstBus(const BusList& buses)
{
    // The audio lists hold only AudioBus objects (added through addAudioInput and
    // addAudioOutput), so no run-time type query is needed on the audio thread.
    if (buses.empty() || !buses.front())
        return SpeakerArr::kEmpty;
    return static_cast<const AudioBus*>(buses.front().get())->getArrangement();
}

// The changes of a block as block processing reads them: in list order, each with its queue,
// its parameter ID and the value of its last point. A change without a queue, or whose last
// point cannot be read, is passed over; the first empty queue ends the list, and so does
// `visit` answering false.
template <class Visit>
void forEachLastPoint(IParameterChanges& changes, Visit&& visit)
{
    const int32 changeCount = changes.getParameterCount();
    for (int32 change = 0; change < changeCount; ++change)
    {
        IParamValueQueue* queue = changes.getParameterData(change);
        if (!queue)
            continue;
        const int32 pointCount = queue->getPointCount();
        if (pointCount <= 0)
            break;
        const ParamID id = queue->getParameterId();
        int32 sampleOffset = 0;
        ParamValue value = 0.0;
        if (queue->getPoint(pointCount - 1, sampleOffset, value) != kResultOk)
            continue;
        if (!visit(*queue, id, value))
            break;
    }
}

// Whether out[c] = in[c], frame by frame in channel order, may be done a whole channel at a time
// for the same samples: no output run overlaps an input run other than one it is identical to (in
// place, where each sample only meets itself) or another output run.
bool channelsCopyWhole(float* const* inputs, float* const* outputs, uint32_t count, uint32_t frames)
{
    for (uint32_t c = 0; c < count; ++c)
    {
        const float* const output = outputs[c];
        if (!output)
            continue;
        const float* const outputEnd = output + frames;
        for (uint32_t d = 0; d < count; ++d)
        {
            const float* const input = inputs[d];
            if (input && input != output && input < outputEnd && output < input + frames)
                return false;
        }
        for (uint32_t d = c + 1; d < count; ++d)
        {
            const float* const other = outputs[d];
            if (other && other < outputEnd && output < other + frames)
                return false;
        }
    }
    return true;
}

uint32_t magnitudeBits(const float* sample)
{
    uint32_t word = 0;
    std::memcpy(&word, sample, sizeof(word));
    return word & 0x7FFFFFFFu;
}

// Every sample after the first exactly 0 (either sign), tested in chunks, each a simple loop the
// compiler vectorises, so that sound late in the block still ends the test early.
bool restIsSilent(const float* samples, uint32_t frames)
{
    constexpr uint32_t kChunk = 64;
    for (uint32_t start = 1; start < frames; start += kChunk)
    {
        const uint32_t end = std::min(frames, start + kChunk);
        uint32_t bits = 0;
        for (uint32_t i = start; i < end; ++i)
        {
            uint32_t word = 0;
            std::memcpy(&word, samples + i, sizeof(word));
            bits |= word;
        }
        if ((bits & 0x7FFFFFFFu) != 0)
            return false;
    }
    return true;
}

// The host may have set the output flags from the inputs (or left last block's): they must say
// what the buffers now hold, so a host never skips a channel that carries sound. A channel is
// silent when every sample is exactly 0 (either sign); sound usually shows in the first sample.
// The bus has channel buffers and frames is at least one.
void markSilentOutputChannels(AudioBusBuffers& bus, uint32_t frames)
{
    uint64 flags = 0;
    const int32 channels = std::min<int32>(bus.numChannels, 64);
    for (int32 c = 0; c < channels; ++c)
    {
        const float* samples = bus.channelBuffers32[c];
        if (samples && magnitudeBits(samples) == 0 && restIsSilent(samples, frames))
            flags |= uint64(1) << c;
    }
    bus.silenceFlags = flags;
}

void setBusName(String128 name, SpeakerArrangement arrangement, const char* suffix)
{
    const std::string text = std::string(getSpeakerArrangementName(arrangement)) + suffix;
    UnicodeText::utf8ToUtf16(text.c_str(), text.size() + 1, name, 128);
}

} // namespace

//------------------------------------------------------------------------------------------------
// Set-up, activation, latency and tail

void VST3Plugin::resetCore(const ProcessSetup& setup)
{
    ResetInfo resetInfo;
    resetInfo.sampleRate = setup.sampleRate;
    resetInfo.bitDepth = static_cast<uint32_t>(setup.symbolicSampleSize);
    pluginCore->reset(resetInfo);
}

tresult PLUGIN_API VST3Plugin::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API VST3Plugin::getLatencySamples()
{
    return latency;
}

uint32 PLUGIN_API VST3Plugin::getTailSamples()
{
    if (!pluginCore)
        return kNoTail;
    if (pluginCore->wantsInfiniteTailVST3())
        return kInfiniteTail;
    const double samples = processSetup.sampleRate * (pluginCore->getTailTimeInMSec() / 1000.0);
    // A conversion out of the unsigned range would be undefined.
    if (!(samples > 0.0))
        return kNoTail;
    if (samples >= 4294967295.0)
        return kInfiniteTail;
    return static_cast<uint32>(samples);
}

tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup)
{
    if (pluginCore)
        resetCore(processSetup);
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API VST3Plugin::setActive(TBool state)
{
    if (state && pluginCore)
        resetCore(processSetup);
    return SingleComponentEffect::setActive(state);
}

//------------------------------------------------------------------------------------------------
// Bus arrangements

tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs || !pluginCore)
        return kResultFalse;

    const SpeakerArrangement input = inputs[0];
    const SpeakerArrangement output = outputs[0];
    const bool supported =
        pluginCore->hasSupportedInputChannelFormat(getChannelFormatForSpkrArrangement(input)) &&
        pluginCore->hasSupportedOutputChannelFormat(getChannelFormatForSpkrArrangement(output));

    removeAudioBusses();
    if (!supported)
    {
        addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
        addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
        return kResultFalse;
    }

    String128 name {};
    setBusName(name, input, " Input");
    addAudioInput(name, input);
    setBusName(name, output, " Output");
    addAudioOutput(name, output);
    return kResultTrue;
}

const VST3Plugin::MainBusLayout& VST3Plugin::mainBusLayout()
{
    const uint32 version = getBusesVersion();
    if (busLayout.busesVersion != version)
    {
        const SpeakerArrangement input = arrangementOfFirstBus(audioInputs);
        const SpeakerArrangement output = arrangementOfFirstBus(audioOutputs);
        busLayout.busesVersion = version;
        busLayout.inputChannels = channelCount(input);
        busLayout.outputChannels = channelCount(output);
        busLayout.channelIOConfig =
            ChannelIOConfig(getChannelFormatForSpkrArrangement(input), getChannelFormatForSpkrArrangement(output));
        const uint32_t noChannels = pluginCore->getDefaultChannelIOConfigForChannelCount(0);
        busLayout.auxChannelIOConfig = ChannelIOConfig(noChannels, noChannels);
        busLayout.sideChainActive = sidechain && audioInputs.size() > 1 && audioInputs[1] && audioInputs[1]->isActive();
        int position = 0;
        busLayout.hasMeters = pluginCore->getNextParameterOfType(position, kMeter) != nullptr;
        busLayout.kernelFrameLoop = pluginCore->runsKernelFrameLoop();
        busLayout.coreReadsHostInfo = pluginCore->readsHostInfo();
        busLayout.coreReadsMidiEvents = pluginCore->readsMidiEvents();
    }
    return busLayout;
}

//------------------------------------------------------------------------------------------------
// Block processing

inline __attribute__((always_inline)) void VST3Plugin::runCore(ProcessBufferInfo& info)
{
    // The product's core runs the kernel's frame loop itself: called directly, the loop's
    // per-block part is compiled into the caller.
    if (busLayout.kernelFrameLoop)
        pluginCore->PluginBase::processAudioBuffers(info);
    else
        pluginCore->processAudioBuffers(info);
}

tresult PLUGIN_API VST3Plugin::process(ProcessData& data)
{
    if (!pluginCore)
        return kResultFalse;

    // Before the bus test: a host flushes parameter changes in blocks without audio (no buses,
    // no channels, no frames), and a bypass or automation change sent that way must not be lost.
    doControlUpdate(data);

    // Blocks that carry no 32-bit audio for the core's type are accepted and left untouched.
    const int32 numSamples = data.numSamples;
    AudioBusBuffers* const outputBuses = data.outputs;
    if (numSamples <= 0 || data.symbolicSampleSize != kSample32 || data.numOutputs <= 0 || !outputBuses)
        return acceptBlockWithoutAudio(data);
    float** const outputChannels = outputBuses[0].channelBuffers32;
    const int32 outputCount = outputBuses[0].numChannels;
    if (!outputChannels || outputCount <= 0)
        return acceptBlockWithoutAudio(data);
    const HostBusChannels input = hostBusChannels(data.inputs, data.numInputs, 0);
    if (PluginCore::getPluginType() != kInstrumentPlugin && input.count == 0)
        return acceptBlockWithoutAudio(data);

    const bool bypassed = bypass.load(std::memory_order_relaxed);
    const uint32_t frames = static_cast<uint32_t>(numSamples);
    const MainBusLayout& layout = mainBusLayout();

    // Never more channels than the host's arrays hold, whatever the arrangement says.
    const uint32_t numInputs = std::min(layout.inputChannels, input.count);
    const uint32_t numOutputs = std::min(layout.outputChannels, static_cast<uint32_t>(outputCount));
    if (bypassed)
    {
        settleUpdateQueues(data);
        copyChannelsFrameByFrame(input.channels, outputChannels, std::min(numInputs, numOutputs), frames);
    }
    else
    {
        ProcessBufferInfo info;
        info.inputs = input.channels;
        info.outputs = outputChannels;
        info.numAudioInChannels = numInputs;
        info.numAudioOutChannels = numOutputs;
        info.numFramesToProcess = frames;
        info.channelIOConfig = layout.channelIOConfig;
        info.auxChannelIOConfig = layout.auxChannelIOConfig;
        if (layout.sideChainActive)
        {
            const HostBusChannels aux = hostBusChannels(data.inputs, data.numInputs, 1);
            info.auxInputs = aux.channels;
            info.numAuxAudioInChannels = aux.count;
            info.auxChannelIOConfig.inputChannelFormat =
                pluginCore->getDefaultChannelIOConfigForChannelCount(aux.count);
        }

        // A core that reads no MIDI events is not handed the block's.
        VSTMIDIEventQueue* const queue = layout.coreReadsMidiEvents ? midiEventQueue : nullptr;
        if (queue)
        {
            queue->setEventList(data.inputEvents);
            info.midiEventQueue = queue;
        }

        // A core that reads no host information is given none, and has none to advance.
        if (layout.coreReadsHostInfo)
            runCoreWithHostInfo(data, info);
        else
            runCore(info);
    }

    markSilentOutputChannels(outputBuses[0], frames);
    // Bypassed, the meters are reported as 0.
    if (layout.hasMeters)
        updateMeters(data, bypassed);
    return kResultOk;
}

// out[c][i] = in[c][i] for every frame i and channel c below count, frame by frame in channel
// order, with the samples of doing it a whole channel at a time where that gives the same. What
// that is for a set of buffers and frame count is kept for the blocks that follow with the same.
void VST3Plugin::copyChannelsFrameByFrame(float* const* inputs, float* const* outputs, uint32_t count,
                                          uint32_t frames)
{
    BypassCopies& copies = bypassCopies;
    if (count > kMaxFrameChannels)
    {
        // More channels than the kept copies hold: derived for this block alone.
        copies.frames = 0;
        if (channelsCopyWhole(inputs, outputs, count, frames))
        {
            for (uint32_t c = 0; c < count; ++c)
            {
                if (inputs[c] && outputs[c] && inputs[c] != outputs[c])
                    moveSampleRuns(&outputs[c], &inputs[c], 1, frames);
            }
            return;
        }
    }
    else
    {
        if (copies.frames != frames || copies.count != count || !std::equal(inputs, inputs + count, copies.inputs) ||
            !std::equal(outputs, outputs + count, copies.outputs))
            deriveBypassCopies(inputs, outputs, count, frames);
        if (copies.allCopies)
            return copySampleRuns(copies.outputs, copies.inputs, count, frames);
        if (copies.whole)
            return moveSampleRuns(copies.targets, copies.inputs, count, frames);
    }
    for (uint32_t i = 0; i < frames; ++i)
    {
        for (uint32_t c = 0; c < count; ++c)
        {
            if (inputs[c] && outputs[c])
                outputs[c][i] = inputs[c][i];
        }
    }
}

void VST3Plugin::deriveBypassCopies(float* const* inputs, float* const* outputs, uint32_t count, uint32_t frames)
{
    BypassCopies& copies = bypassCopies;
    copies.frames = frames;
    copies.count = count;
    std::copy(inputs, inputs + count, copies.inputs);
    std::copy(outputs, outputs + count, copies.outputs);
    copies.whole = channelsCopyWhole(inputs, outputs, count, frames);
    copies.allCopies = copies.whole;
    for (uint32_t c = 0; c < count; ++c)
    {
        // A channel without input is left as it is; one in place has nothing to copy.
        copies.targets[c] = inputs[c] ? outputs[c] : nullptr;
        copies.allCopies &= inputs[c] && outputs[c] && inputs[c] != outputs[c];
    }
}

void VST3Plugin::runCoreWithHostInfo(ProcessData& data, ProcessBufferInfo& info)
{
    HostInfo hostInfo;
    updateHostInfo(data, hostInfo);
    info.hostInfo = &hostInfo;
    // Not the product's own core (that reads no host information): called through its table.
    pluginCore->processAudioBuffers(info);
}

tresult VST3Plugin::acceptBlockWithoutAudio(ProcessData& data)
{
    settleUpdateQueues(data);
    return kResultOk;
}

VSTParamUpdateQueue* VST3Plugin::updateQueueOf(const PluginParameter* parameter) const
{
    if (!paramUpdateQueues)
        return nullptr;
    // The queue made for the parameter's position in the kernel's list.
    const uint32_t count = pluginCore->getPluginParameterCount();
    for (uint32_t index = 0; index < count; ++index)
    {
        if (pluginCore->getPluginParameterByIndex(static_cast<int>(index)) == parameter)
            return paramUpdateQueues[index];
    }
    return nullptr;
}

bool VST3Plugin::doControlUpdate(ProcessData& data)
{
    IParameterChanges* changes = data.inputParameterChanges;
    if (!changes)
        return false;
    bool applied = false;
    forEachLastPoint(*changes, [&](IParamValueQueue& queue, ParamID id, ParamValue value) {
        if (PluginParameter* parameter = pluginCore->getPluginParameterByControlID(static_cast<int>(id)))
        {
            if (sampleAccurateAutomation)
            {
                if (VSTParamUpdateQueue* updateQueue = updateQueueOf(parameter))
                {
                    const uint32_t blockSize = data.numSamples > 0 ? static_cast<uint32_t>(data.numSamples) : 0;
                    updateQueue->setParamValueQueue(&queue, blockSize);
                    parameter->setParameterUpdateQueue(updateQueue);
                    applied = true;
                }
            }
            else
            {
                parameter->setControlValueNormalized(value, true, false);
                applied = true;
            }
            return true;
        }
        if (id == kBypassTag)
        {
            bypass.store(value != 0.0, std::memory_order_relaxed);
            applied = true;
            return false;
        }
        // Anything else (the program change among them) takes effect through the controller.
        return true;
    });
    return applied;
}

void VST3Plugin::settleUpdateQueues(ProcessData& data)
{
    IParameterChanges* changes = data.inputParameterChanges;
    if (!sampleAccurateAutomation || !paramUpdateQueues || !changes)
        return;
    forEachLastPoint(*changes, [this](IParamValueQueue&, ParamID id, ParamValue value) {
        PluginParameter* parameter = pluginCore->getPluginParameterByControlID(static_cast<int>(id));
        if (!parameter)
            return id != kBypassTag; // as doControlUpdate: the bypass ends the list
        if (VSTParamUpdateQueue* updateQueue = updateQueueOf(parameter))
        {
            // As the frame loop applies queue values: no taper, no smoothing.
            parameter->setControlValueNormalized(value, false, true);
            updateQueue->setParamValueQueue(nullptr, 0);
        }
        return true;
    });
}

void VST3Plugin::updateHostInfo(ProcessData& data, HostInfo& hostInfo)
{
    if (!pluginCore || !data.processContext)
        return;
    const ProcessContext& context = *data.processContext;
    // Only the low 32 bits of the position are carried.
    hostInfo.absoluteSampleIndex = static_cast<uint32_t>(context.projectTimeSamples);
    hostInfo.absoluteTimeInSeconds =
        static_cast<double>(hostInfo.absoluteSampleIndex) * (1.0 / pluginCore->getSampleRate());
    hostInfo.bpm = context.tempo;
    hostInfo.timeSigNumerator = static_cast<float>(context.timeSigNumerator);
    hostInfo.timeSigDenominator = static_cast<uint32_t>(context.timeSigDenominator);
}

void VST3Plugin::updateMeters(ProcessData& data, bool forceOff)
{
    IParameterChanges* outputChanges = data.outputParameterChanges;
    if (!pluginCore || !outputChanges)
        return;
    // The kernel's meter array holds the meters in parameter order unless a parameter was added
    // after it was built; then they are looked for one by one.
    if (!pluginCore->parameterArraysAreCurrent())
    {
        reportMetersOneByOne(*outputChanges, forceOff);
        return;
    }
    if (const uint32_t count = pluginCore->getMeterParameterCount())
        reportMeters(*outputChanges, pluginCore->getMeterParameters(), count, forceOff);
}

void VST3Plugin::reportMeters(IParameterChanges& outputChanges, PluginParameter* const* meters, uint32_t count,
                              bool forceOff)
{
    int32 pointsAdded = 0;
    for (uint32_t i = 0; i < count; ++i)
        reportMeter(outputChanges, *meters[i], forceOff, pointsAdded);
}

void VST3Plugin::reportMetersOneByOne(IParameterChanges& outputChanges, bool forceOff)
{
    int32 pointsAdded = 0;
    int position = 0;
    while (const PluginParameter* meter = pluginCore->getNextParameterOfType(position, kMeter))
        reportMeter(outputChanges, *meter, forceOff, pointsAdded);
}

void VST3Plugin::reportMeter(IParameterChanges& outputChanges, const PluginParameter& meter, bool forceOff,
                             int32& pointsAdded)
{
    int32 queueIndex = 0;
    IParamValueQueue* queue = outputChanges.addParameterData(static_cast<ParamID>(meter.getControlID()), queueIndex);
    if (!queue)
        return;
    // Meters run from 0 to 1: the actual value is already normalized.
    const ParamValue value = forceOff ? 0.0 : meter.getControlValue();
    int32 pointIndex = 0;
    if (queue->addPoint(pointsAdded, value, pointIndex) == kResultOk)
        ++pointsAdded;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

/*
 * Does the work plug-in cores share: it owns parameters, presets and channel combinations, and
 * carries audio between the host's buffers and the frame arrays a core works on. Parameters are
 * added first; initPluginParameterArray then builds flat lists of plain pointers for the parameter
 * and meter updates, while ownership stays with pluginParameters. Audio has two paths:
 * runCoreFrames hands the core one frame at a time, and deriveRoutedMoves describes a block whose
 * outputs only repeat inputs or silence as buffer moves. advancedTimeAcrossBinades yields the time
 * that adding the step frame by frame would reach.
 */
#include "pluginbase.h"

#include "samplemoves.h"

#include <algorithm>
#include <cfenv>
#include <cstring>

namespace
{
// Treats both ranges as half-open: with 512 frames, buffers exactly 512 samples apart do not
// overlap. With 0 frames the two conditions contradict each other, so the answer is false.
bool rangesOverlap(const float* a, const float* b, uint32_t frames)
{
    return a < b + frames && b < a + frames;
}

// The same in frame order, each frame reading every source before writing any target, as
// processing frame by frame does, whatever the buffers overlap.
void moveFrames(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    // Holds one sample per move, so count must not exceed kMaxFrameChannels.
    float frame[kMaxFrameChannels];
    for (uint32_t i = 0; i < frames; ++i)
    {
        for (uint32_t k = 0; k < count; ++k)
            frame[k] = sources[k] ? sources[k][i] : 0.0f;
        for (uint32_t k = 0; k < count; ++k)
            targets[k][i] = frame[k];
    }
}

// memcpy is the defined way to view a double's bits; a pointer cast would break the aliasing
// rules.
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

// Whether step adds a whole number of units of time's binade in every addition that stays in the
// binade: a positive normal step into the binade of a positive normal time, unless step falls
// exactly half way between two units, where rounding to nearest depends on the last bit of the sum.
bool stepAddsWholeUnits(uint64_t stepBits, uint64_t timeBits)
{
    constexpr uint64_t kMantissa = (uint64_t(1) << 52) - 1;
    // The bits of a positive normal number less those of the smallest lie below kNormalRange.
    constexpr uint64_t kSmallestNormal = uint64_t(1) << 52;
    // The unsigned subtraction lets one comparison reject everything else: zero and subnormals
    // wrap round to huge numbers, negative values keep the sign bit, and infinities and NaNs land
    // at or above the limit.
    constexpr uint64_t kNormalRange = uint64_t(0x7FE) << 52;
    if (stepBits - kSmallestNormal >= kNormalRange || timeBits - kSmallestNormal >= kNormalRange)
        return false;
    const uint64_t stepExponent = stepBits >> 52;
    const uint64_t timeExponent = timeBits >> 52;
    if (stepExponent >= timeExponent)
        return false; // a step of a unit or more leaves the binade at once
    // The step is stepUnits / 2^shift units of the time's binade. For a step of 1/48000 and a time
    // between 1 and 2 the exponents are -16 and 0, so shift is 16.
    const uint64_t shift = timeExponent - stepExponent;
    const uint64_t stepUnits = (stepBits & kMantissa) | kSmallestNormal;
    // The low `shift` bits are the fraction of a unit that rounding removes, and only the exact
    // half, 1 << (shift - 1), is refused. From 54 on the step is below half a unit, so no tie can
    // occur; testing that first also keeps the shift counts below 64.
    return shift >= 54 || (stepUnits & ((uint64_t(1) << shift) - 1)) != uint64_t(1) << (shift - 1);
}

// Clears all kMaxFrameChannels slots, not just the channels in use, so that a later block with
// more channels finds no old samples.
void clearFrame(float* frame)
{
    silenceSamples(frame, kMaxFrameChannels);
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

    // The one place where the parameters are deleted. The map, the direct table and the arrays
    // below point to the same objects and are only emptied.
    for (PluginParameter* parameter : pluginParameters)
        delete parameter;
    pluginParameters.clear();
    pluginParameterMap.clear();
    std::fill(std::begin(parametersByControlID), std::end(parametersByControlID), nullptr);

    pluginParameterArray.reset();
    boundPluginParameters.reset();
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

void PluginBase::clearFrameArrays()
{
    clearFrame(inputFrame);
    clearFrame(outputFrame);
    clearFrame(auxInputFrame);
    clearFrame(auxOutputFrame);
}

// The frame points at the member arrays, so what the core writes to it lands in outputFrame and
// auxOutputFrame. currentFrame is left for the caller to set before each call of the core.
ProcessFrameInfo PluginBase::frameOf(const ProcessBufferInfo& processInfo)
{
    ProcessFrameInfo frame;
    frame.audioInputFrame = inputFrame;
    frame.audioOutputFrame = outputFrame;
    frame.auxAudioInputFrame = auxInputFrame;
    frame.auxAudioOutputFrame = auxOutputFrame;
    frame.channelIOConfig = processInfo.channelIOConfig;
    frame.auxChannelIOConfig = processInfo.auxChannelIOConfig;
    frame.numAudioInChannels = channelsToProcess(processInfo.inputs, processInfo.numAudioInChannels);
    frame.numAudioOutChannels = channelsToProcess(processInfo.outputs, processInfo.numAudioOutChannels);
    frame.numAuxAudioInChannels = channelsToProcess(processInfo.auxInputs, processInfo.numAuxAudioInChannels);
    frame.numAuxAudioOutChannels = channelsToProcess(processInfo.auxOutputs, processInfo.numAuxAudioOutChannels);
    frame.hostInfo = processInfo.hostInfo;
    frame.midiEventQueue = processInfo.midiEventQueue;
    return frame;
}

// Gathers one sample per channel, runs the core, then scatters the results. Since a frame's inputs
// are all read before its outputs are written, an output buffer may be the same as an input
// buffer. Only frames from firstFrame on are run and counted in the host's position; frames before
// it must have been accounted for elsewhere.
void PluginBase::runCoreFrames(const ProcessBufferInfo& processInfo, uint32_t firstFrame, double timeStep)
{
    ProcessFrameInfo frame = frameOf(processInfo);
    const uint32_t numInputs = frame.numAudioInChannels;
    const uint32_t numOutputs = frame.numAudioOutChannels;
    const uint32_t numAuxInputs = frame.numAuxAudioInChannels;
    const uint32_t numAuxOutputs = frame.numAuxAudioOutChannels;
    // Locals, so that the core's sample writes cannot force the block description to be reread.
    float* const* const inputs = processInfo.inputs;
    float* const* const outputs = processInfo.outputs;
    float* const* const auxInputs = processInfo.auxInputs;
    float* const* const auxOutputs = processInfo.auxOutputs;
    HostInfo* const hostInfo = processInfo.hostInfo;
    const uint32_t frameCount = processInfo.numFramesToProcess;

    for (uint32_t i = firstFrame; i < frameCount; ++i)
    {
        // A host may hand a null buffer for a channel: it reads as silence and is not written.
        for (uint32_t c = 0; c < numInputs; ++c)
        {
            // A null channel leaves its slot untouched, so it reads as silence only if the slot
            // was cleared beforehand, as clearFrameArrays does.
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

        // The position moves on after the core has run, so during a frame the core sees that
        // frame's own index and time. The time grows by repeated addition, whose rounding
        // advancedTimeAcrossBinades reproduces.
        if (hostInfo)
        {
            hostInfo->absoluteSampleIndex += 1;
            hostInfo->absoluteTimeInSeconds += timeStep;
        }
    }
}

// Asks frameRouter which input feeds each output and records the answer as a list of moves. The
// block's layout and buffer pointers are stored along with it, so the result describes exactly
// this block and must not be applied to other buffers.
void PluginBase::deriveRoutedMoves(const ProcessBufferInfo& processInfo)
{
    float* const* const inputs = processInfo.inputs;
    float* const* const outputs = processInfo.outputs;
    const uint32_t numInputs = channelsToProcess(inputs, processInfo.numAudioInChannels);
    const uint32_t numOutputs = channelsToProcess(outputs, processInfo.numAudioOutChannels);
    const uint32_t frameCount = processInfo.numFramesToProcess;
    RoutedMoves& moves = routedMoves;
    moves.channelIOConfig = processInfo.channelIOConfig;
    moves.blockInputs = processInfo.numAudioInChannels;
    moves.blockOutputs = processInfo.numAudioOutChannels;
    moves.inputArray = inputs != nullptr;
    moves.outputArray = outputs != nullptr;
    moves.numInputs = numInputs;
    moves.numOutputs = numOutputs;
    moves.frameCount = frameCount;
    std::copy(inputs, inputs + numInputs, moves.inputs);
    std::copy(outputs, outputs + numOutputs, moves.outputs);
    // Set before the router is asked: when it declines, the record still describes the block, with
    // no moves and no routed frames.
    moves.routedFrames = 0;
    moves.count = 0;
    moves.inFrameOrder = false;
    moves.allCopies = false;

    FrameRouting routing;
    if (!frameRouter(*this, frameOf(processInfo), routing))
        return;

    // One move per output buffer the host passed.
    for (uint32_t c = 0; c < numOutputs; ++c)
    {
        // Skipping null outputs keeps the list dense, so index k of a move is not the output
        // channel number. With outputs 0 and 2 present and 1 null, channel 2 is move 1.
        if (!outputs[c])
            continue;
        const int16_t source = routing.sourceOfOutput[c];
        moves.targets[moves.count] = outputs[c];
        // An input channel the block does not carry (or a null one) reads as 0.0.
        moves.sources[moves.count] = source >= 0 && static_cast<uint32_t>(source) < numInputs ? inputs[source] : nullptr;
        ++moves.count;
    }

    // Whole channels can be moved when no target overlaps an input or another target; a target
    // that is its own source (in place) changes nothing.
    bool overwritesInput = false;
    bool targetsOverlap = false;
    for (uint32_t k = 0; k < moves.count; ++k)
    {
        float* const target = moves.targets[k];
        if (target == moves.sources[k])
            continue;
        // Every input is tested, not just the move's own source, because another move may still
        // need it. If two channels are swapped in place, copying the whole of input 1 over buffer
        // 0 would destroy input 0 before output 1 had read it; in frame order both samples are
        // read first.
        for (uint32_t c = 0; c < numInputs; ++c)
            overwritesInput |= inputs[c] && rangesOverlap(target, inputs[c], frameCount);
        for (uint32_t j = k + 1; j < moves.count; ++j)
        {
            // Starting j at k + 1 tests each pair once. Moves into the very same buffer are not
            // counted as overlapping; in moveFrames the higher output channel is written last and
            // wins.
            if (moves.targets[j] != moves.sources[j] && moves.targets[j] != target)
                targetsOverlap |= rangesOverlap(target, moves.targets[j], frameCount);
        }
    }
    // With 0 frames rangesOverlap is always false, so overwritesInput is false too and the
    // frameCount - 1 below cannot wrap round.
    moves.inFrameOrder = overwritesInput || targetsOverlap;
    moves.allCopies = !moves.inFrameOrder;
    // Stays true only if every move has a real source in a different buffer; a single silent
    // output or an in-place channel makes it false.
    for (uint32_t k = 0; k < moves.count; ++k)
        moves.allCopies &= moves.sources[k] && moves.sources[k] != moves.targets[k];
    // Moves that overwrite inputs leave the last frame to the core, as they always have: the MIDI
    // queue is then asked for that frame even when it holds no events.
    moves.routedFrames = overwritesInput ? frameCount - 1 : frameCount;
}

// Asks the queue for every frame index from 0 to frames - 1 in ascending order, as a
// frame-by-frame run would.
void PluginBase::fireRoutedMidiEvents(IMidiEventQueue& midiEvents, uint32_t frames)
{
    for (uint32_t i = 0; i < frames; ++i)
        midiEvents.fireMidiEvents(i);
}

// Uses the pointers stored by deriveRoutedMoves, so that must have run for the current block, and
// frames must not exceed the block's length.
void PluginBase::moveRoutedFramesInOrder(uint32_t frames) const
{
    moveFrames(routedMoves.targets, routedMoves.sources, routedMoves.count, frames);
}

void PluginBase::runCoreFramesOfBlock(const ProcessBufferInfo& processInfo, uint32_t firstFrame, bool noParameterWork)
{
    // Raised only while this block runs; doSampleAccurateParameterUpdates returns at once while it
    // is set. Left set, it would stop smoothing and queued automation in later blocks.
    skipFrameParameterWork = noParameterWork;
    runCoreFrames(processInfo, firstFrame, 1.0 / audioProcDescriptor.sampleRate);
    skipFrameParameterWork = false;
}

namespace
{
// The parts of the floating-point environment that decide the result of an addition: the
// rounding mode, and on x86 the flush-to-zero and denormals-are-zero switches (the control bits
// of MXCSR, without its sticky exception flags).
uint32_t additionEnvironment()
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && defined(__GNUC__)
    // The six low bits are masked off because an inexact addition sets one of them; the stored
    // time advance would then fail to match although nothing that affects the sum had changed.
    return __builtin_ia32_stmxcsr() & ~uint32_t(0x3F);
#else
    return static_cast<uint32_t>(std::fegetround());
#endif
}
}  // namespace

// The advance over binade edges (and from times outside the positive normal numbers, such as the
// 0.0 of a block without host transport) one addition or one binade at a time. A block that
// starts where the last such one started, with the same step, frame count and environment, ends
// where it ended: without transport every block starts at 0.0, so its advance is paid once.
double PluginBase::advancedTimeAcrossBinades(double time, double step, uint32_t frames)
{
    // The result must equal `frames` separate additions bit for bit. time + frames * step would
    // not do, since it rounds only once or twice where the loop rounds at every addition.
    constexpr uint64_t kMantissa = (uint64_t(1) << 52) - 1;
    const uint64_t startBits = bitsOf(time);
    const uint64_t stepBits = bitsOf(step);
    const uint32_t environment = additionEnvironment();
    TimeAdvance& last = lastTimeAdvance;
    // Compares bits, not numbers, so 0.0 and -0.0 count as different starts and a NaN matches
    // itself. The environment is part of the key because another rounding mode can end at another
    // sum.
    if (last.valid && last.startBits == startBits && last.stepBits == stepBits && last.frames == frames &&
        last.environment == environment)
        return doubleOf(last.endBits);

    BinadeStep& binade = timeBinade;
    const uint32_t blockFrames = frames;
    while (frames > 0)
    {
        // Each pass makes one real addition. It carries the time over a binade edge, and inside a
        // binade it shows how far a single step moves the sum.
        const double next = time + step;
        --frames;
        const uint64_t timeBits = bitsOf(time);
        const uint64_t nextBits = bitsOf(next);
        // Sign and exponent: the binade.
        const uint64_t exponent = timeBits >> 52;
        if (frames > 0 && exponent == nextBits >> 52)
        {
            // Whether the step adds whole units depends only on the step and the time's exponent,
            // so the answer is kept until one of them changes, even from block to block.
            if (binade.stepBits != stepBits || binade.exponent != exponent)
            {
                const bool wholeUnits = stepAddsWholeUnits(stepBits, timeBits);
                binade = {stepBits, exponent, wholeUnits ? exponent : BinadeStep::kNoBinade};
            }
            if (binade.wholeUnitsExponent == exponent)
            {
                // Neighbouring doubles of one binade have consecutive bit patterns, so the
                // difference of the two patterns is the number of units one step adds after
                // rounding.
                const uint64_t units = nextBits - timeBits;
                // The step was rounded away entirely, so the remaining frames cannot change the
                // time and the loop can end with frames still above 0.
                if (units == 0)
                {
                    time = next; // every further addition rounds back to the same sum
                    break;
                }
                // The further additions that keep the sum inside the binade.
                const uint64_t steps = std::min<uint64_t>(frames, (kMantissa - (nextBits & kMantissa)) / units);
                // Takes all those additions at once. With 10 units left in the binade and 3 units
                // per step, steps is at most 3 and the pattern grows by 9; the next pass then
                // crosses the edge with an ordinary addition.
                time = doubleOf(nextBits + steps * units);
                frames -= static_cast<uint32_t>(steps);
                continue;
            }
        }
        time = next;
    }
    // Stores blockFrames because frames has been counted down by now and would no longer match the
    // next block's length.
    last = {startBits, stepBits, bitsOf(time), blockFrames, environment, true};
    return time;
}

void PluginBase::doSampleAccurateParameterUpdates()
{
    // Each smoothable parameter takes at most one change per call: a value waiting in its queue
    // comes first, and smoothing runs only when the queue gave none.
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
                // The order matters: the value is set, then the bound variable refreshed, then
                // postUpdatePluginParameter called, so the hook finds both up to date. The
                // smoothing branch below keeps the same order.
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

// The result tells whether there are any meters at all, not whether one of them changed.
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
    // The return value is the parameter's position in pluginParameters, counted from 0, so -1
    // cannot be mistaken for one.
    if (!parameter)
        return -1;

    const uint32_t controlID = static_cast<uint32_t>(parameter->getControlID());
    pluginParameterMap.emplace(controlID, parameter);  // keeps an earlier parameter of the same ID
    // Follows the map's rule that the first parameter of an ID wins. A later one with the same ID
    // is still owned and listed, but can be reached only by index or type. A negative ID becomes a
    // large unsigned number and is kept in the map alone.
    if (controlID < kDirectControlIDs && !parametersByControlID[controlID])
        parametersByControlID[controlID] = parameter;
    pluginParameters.push_back(parameter);
    parameter->initParamSmoother(sampleRate);
    return static_cast<int>(pluginParameters.size()) - 1;
}

// Takes a snapshot of the parameter list: the first pass counts, the second fills arrays of
// exactly that size. Parameters added afterwards are missing from these arrays until it runs
// again.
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

    // Sized for every parameter, so that listBoundParameters can refill it later without
    // allocating, however many have a bound variable by then.
    boundPluginParameters.reset(numPluginParameters > 0 ? new PluginParameter*[numPluginParameters] : nullptr);
    numBoundPluginParameters = 0;
    // Lies outside the 32-bit versions that listBoundParameters stores, so the emptied list
    // belongs to none of them.
    boundParametersVersion = ~uint64_t(0);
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

// Rebuilds the list in place and in parameter order, then notes the version it was built for. It
// fills the array that initPluginParameterArray allocated, so that must have run first.
void PluginBase::listBoundParameters(uint32_t version)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < numPluginParameters; ++i)
    {
        PluginParameter* parameter = pluginParameterArray[i];
        if (parameter && parameter->hasBoundVariable())
            boundPluginParameters[count++] = parameter;
    }
    numBoundPluginParameters = count;
    boundParametersVersion = version;
}

PluginParameter* PluginBase::getPluginParameterByIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= pluginParameters.size())
        return nullptr;
    return pluginParameters[static_cast<size_t>(index)];
}

PluginParameter* PluginBase::getPluginParameterByControlID(int controlID) const
{
    const uint32_t id = static_cast<uint32_t>(controlID);
    // Small IDs are answered from the table without a search. An empty slot or a larger ID goes on
    // to the map, which also holds the negative ones.
    if (id < kDirectControlIDs && parametersByControlID[id])
        return parametersByControlID[id];
    const auto found = pluginParameterMap.find(id);
    return found != pluginParameterMap.end() ? found->second : nullptr;
}

PluginParameter* PluginBase::getNextParameterOfType(int& index, controlVariableType type) const
{
    // Start with index 0 and pass the updated index back until null is returned. The index is then
    // -1, which the cast turns into 4294967295, so a further call finds nothing and returns null
    // again.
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
    // An unknown ID reads as 0.0, which a caller cannot tell from a parameter whose value is 0.
    // The float, int and unsigned variants inherit this.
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
    // Also returns 0.0 when the ID is unknown and nothing was set.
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

// The caller owns the vector as well as the copies in it and must delete both.
std::vector<PluginParameter*>* PluginBase::makePluginParameterVectorCopy(bool disableSmoothing) const
{
    auto* copies = new std::vector<PluginParameter*>;
    copies->reserve(pluginParameters.size());
    for (const PluginParameter* parameter : pluginParameters)
    {
        if (!parameter)
            continue;
        auto* copy = new PluginParameter(*parameter);
        // Changes the copy only; the plug-in's own parameter goes on smoothing.
        if (disableSmoothing)
            copy->setParameterSmoothing(false);
        copies->push_back(copy);
    }
    return copies;
}

// Deletes the objects and empties the caller's vector, but leaves the vector itself to the caller.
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
    // The mean of the meters: 0.2 and 0.4 give 0.3. Without any such meter the result is 0.0,
    // which hasProToolsGRMeters can tell from a true zero.
    return count > 0 ? sum / count : 0.0;
}

// --- presets -----------------------------------------------------------------------------------

int PluginBase::addPreset(PresetInfo* preset)
{
    // Ownership passes to this object, which deletes the preset on removal or destruction. The
    // result is the number of presets, not an index: the first preset returns 1, and null returns
    // the count unchanged.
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
    // The pointer refers to the preset's own string, so it is valid only while that preset exists
    // and keeps its name.
    return preset ? preset->presetName.c_str() : "";
}

void PluginBase::removePreset(uint32_t index)
{
    if (index >= presets.size())
        return;
    delete presets[index];
    // Later presets move down by one: after removing index 1 of three, the former preset 2 is
    // preset 1.
    presets.erase(presets.begin() + index);
}

void PluginBase::removeAllPresets()
{
    for (PresetInfo* preset : presets)
        delete preset;
    presets.clear();
}

// Appends to whatever the vector already holds, so start with an empty one for a plain snapshot.
// The values are actual, not normalized.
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
        // The search goes on after a hit, so every entry with this ID gets the value. An ID that
        // is not listed is not added, and the result is false.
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
    // The new array is complete before the old one is freed, so a failed allocation leaves the
    // list as it was. The first call starts from a count of 0 and copies nothing.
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
    // Returns the new number of combinations, so the first one added gives 1 and its index is 0.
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
        // Looks at the input side alone: a match says that some combination takes this input
        // format, not which outputs go with it.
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
    // Turns the combination's format into a channel count; the test above gives an index past the
    // end 0 channels without a format lookup.
    return PluginDescriptor::getChannelCountForChannelIOConfig(getChannelInputFormat(ioConfigIndex));
}

uint32_t PluginBase::getOutputChannelCount(uint32_t ioConfigIndex) const
{
    if (ioConfigIndex >= pluginDescriptor.numSupportedIOCombinations)
        return 0;
    return PluginDescriptor::getChannelCountForChannelIOConfig(getChannelOutputFormat(ioConfigIndex));
}

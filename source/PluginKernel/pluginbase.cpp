/*
 * Runs the base behaviour of an audio plug-in: it turns host buffers into per-frame arrays for the
 * core, keeps parameters and presets, and lists the supported channel formats. A block enters
 * through processAudioBuffers, which first tries to move whole channels according to a cached
 * routing plan and then gives the remaining frames one by one to the core's processAudioFrame.
 * Both paths advance the host clock to the same result, and both depend on skipFrameParameterWork,
 * which is decided once per block. Parameters must be added before initPluginParameterArray is
 * called, because the per-frame and meter loops walk the flat arrays built there. The object owns
 * its parameters, presets and combination arrays and frees them in its destructor.
 */
#include "pluginbase.h"

#include <algorithm>
#include <cstring>

namespace
{
// Channels of one channel set that the frame processes: none without buffers, and never more
// than a frame array holds.
uint32_t channelsToProcess(float* const* buffers, uint32_t channelCount)
{
    // The null test makes callers' loops empty, so they never index a missing buffer array. The
    // clamp keeps channel indexes inside the fixed frame arrays.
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

// The type is declared with 4-byte alignment, so any float address will do; host buffers and the
// overlapping tail moves need not start on a 16-byte boundary.
Float4 load4(const float* source)
{
    return *reinterpret_cast<const Float4*>(source);
}

void store4(float* target, Float4 value)
{
    *reinterpret_cast<Float4*>(target) = value;
}
#endif

// Copies eight floats at a time, then four, then the last four again if one to three are left.
// With 15 frames the loop copies 0 to 7, the next move 8 to 11 and the last one 11 to 14, so frame
// 11 is written twice with the same value.
void copySamples(float* target, const float* source, uint32_t frames)
{
#if defined(TAVELMOOR_FLOAT_VECTORS)
    if (frames >= 4)
    {
        const size_t octets = frames & ~size_t(7);
        for (size_t i = 0; i < octets; i += 8)
        {
            const Float4 low = load4(source + i);
            const Float4 high = load4(source + i + 4);
            store4(target + i, low);
            store4(target + i + 4, high);
        }
        if (frames & 4)
            store4(target + octets, load4(source + octets));
        // Stepping back four from the end stays inside the buffers only because this branch
        // requires at least four frames.
        if (frames & 3)
            store4(target + frames - 4, load4(source + frames - 4));
        return;
    }
#else
    // Without vectors, this loop moves both pointers forward until at most three samples are left,
    // so the tail below can index from 0 in either build.
    for (; frames > 3; --frames, ++target, ++source)
        *target = *source;
#endif
    // With vectors, only blocks of zero to three frames get here. A count of zero fails all three
    // tests and touches nothing.
    if (frames > 0)
        target[0] = source[0];
    if (frames > 1)
        target[1] = source[1];
    if (frames > 2)
        target[2] = source[2];
}

// Has the same shape as copySamples, so the overlapping last store only writes zero over zero. It
// serves both silent output channels and the clearing of the frame arrays.
void fillSamples(float* target, uint32_t frames)
{
#if defined(TAVELMOOR_FLOAT_VECTORS)
    if (frames >= 4)
    {
        const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
        const size_t octets = frames & ~size_t(7);
        for (size_t i = 0; i < octets; i += 8)
        {
            store4(target + i, zero);
            store4(target + i + 4, zero);
        }
        if (frames & 4)
            store4(target + octets, zero);
        if (frames & 3)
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
    // The ranges are half open, so buffers that merely touch do not overlap: with b equal to a +
    // 64 and 64 frames, b < a + 64 is false.
    return a < b + frames && b < a + frames;
}

// targets[k][i] = sources[k][i] (0.0 for a null source) for frames [0, frames), a whole channel
// at a time: the results of doing it frame by frame as long as no target overlaps a source other
// than itself (in place, left alone) or another target.
void moveChannels(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    for (uint32_t k = 0; k < count; ++k)
    {
        // A target equal to its source matches neither branch, which is what leaves an in-place
        // channel untouched and keeps copySamples from being given overlapping ranges.
        if (!sources[k])
            fillSamples(targets[k], frames);
        else if (targets[k] != sources[k])
            copySamples(targets[k], sources[k], frames);
    }
}

// The same in frame order, each frame reading every source before writing any target, as
// processing frame by frame does, whatever the buffers overlap.
void moveFrames(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    // Holds one frame, so count must not exceed kMaxFrameChannels. deriveRoutedMoves keeps to this
    // because it makes at most one move per clamped output channel.
    float frame[kMaxFrameChannels];
    for (uint32_t i = 0; i < frames; ++i)
    {
        // Reading and writing are separate loops so that crossed buffers work: if output 0 is
        // input 1 and output 1 is input 0, a single loop would overwrite a sample before the other
        // channel had read it.
        for (uint32_t k = 0; k < count; ++k)
            frame[k] = sources[k] ? sources[k][i] : 0.0f;
        for (uint32_t k = 0; k < count; ++k)
            targets[k][i] = frame[k];
    }
}

// Copying the bytes is the well-defined way to see a double's bits. For positive finite doubles,
// consecutive values have consecutive bit patterns, and advancedTime relies on that.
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
    constexpr uint64_t kNormalRange = uint64_t(0x7FE) << 52;
    // The subtraction is unsigned, so zero and subnormals wrap round to huge values. Negative
    // numbers, infinities and NaN also land at or above kNormalRange, and one comparison rejects
    // them all.
    if (stepBits - kSmallestNormal >= kNormalRange || timeBits - kSmallestNormal >= kNormalRange)
        return false;
    const uint64_t stepExponent = stepBits >> 52;
    const uint64_t timeExponent = timeBits >> 52;
    if (stepExponent >= timeExponent)
        return false; // a step of a unit or more leaves the binade at once
    // The shift is how many low bits of the step's 53-bit significand lie below one unit of time's
    // binade. With a shift of 1, an odd significand leaves exactly half a unit and is refused,
    // while an even one is accepted.
    const uint64_t shift = timeExponent - stepExponent;
    const uint64_t stepUnits = (stepBits & kMantissa) | kSmallestNormal;
    // From a shift of 54 the step is less than half a unit, so no tie is possible. Testing this
    // first also keeps the shifts below from reaching the width of the type, which would be
    // undefined.
    return shift >= 54 || (stepUnits & ((uint64_t(1) << shift) - 1)) != uint64_t(1) << (shift - 1);
}

// Clears the full array rather than the channels in use, because a later block may carry more
// channels than this one.
void clearFrame(float* frame)
{
    fillSamples(frame, kMaxFrameChannels);
}
}  // namespace

PluginBase::~PluginBase()
{
    // The descriptor is emptied as well as freed, so nothing that runs later in destruction finds
    // a dangling pointer or a stale count.
    delete[] pluginDescriptor.supportedIOCombinations;
    pluginDescriptor.supportedIOCombinations = nullptr;
    pluginDescriptor.numSupportedIOCombinations = 0;
    delete[] pluginDescriptor.supportedAuxIOCombinations;
    pluginDescriptor.supportedAuxIOCombinations = nullptr;
    pluginDescriptor.numSupportedAuxIOCombinations = 0;

    removeAllPresets();

    // Deletes through the vector, not the map: a parameter whose ID was already taken is missing
    // from the map but is still owned here.
    for (PluginParameter* parameter : pluginParameters)
        delete parameter;
    pluginParameters.clear();
    pluginParameterMap.clear();

    // These arrays only borrow the parameter pointers, so releasing them after the parameters
    // frees nothing twice.
    pluginParameterArray.reset();
    smoothablePluginParameters.reset();
    meterPluginParameters.reset();
}

// --- virtual operations ------------------------------------------------------------------------

bool PluginBase::reset(ResetInfo& resetInfo)
{
    // Passes the new sample rate to each parameter, since smoothing was set up for the rate given
    // to addPluginParameter.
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

// Like the three defaults after it, this ignores its arguments and reports success, so a core
// overrides only what it needs.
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
    // The core path skips null input channels, so their entries must start at zero to read as
    // silence. Clearing is needed only when an earlier call left values behind; a fully routed
    // block does not.
    if (frameArraysDirty)
    {
        clearFrame(inputFrame);
        clearFrame(outputFrame);
        clearFrame(auxInputFrame);
        clearFrame(auxOutputFrame);
    }

    const double timeStep = 1.0 / audioProcDescriptor.sampleRate;

    // Leaves before the pre-processing hook, so a core that does not process frames gets neither
    // that hook nor the post-processing one.
    if (!pluginDescriptor.processFrames)
        return false;

    preProcessAudioBuffers(processInfo);

    const uint32_t frameCount = processInfo.numFramesToProcess;
    // Decided after preProcessAudioBuffers, so smoothing or queue changes made there are taken
    // into account. The answer then holds for the whole block.
    skipFrameParameterWork = framesHaveNoParameterWork();
    // The result is both the number of frames already finished and the index of the first one left
    // for the core: 0 means the core does the whole block, frameCount that it does none.
    const uint32_t firstCoreFrame = runRoutedFrames(processInfo, timeStep);
    // Routed frames leave the frame arrays as they were: cleared.
    frameArraysDirty = frameCount == 0 || firstCoreFrame < frameCount;
    if (firstCoreFrame < frameCount)
        runCoreFrames(processInfo, firstCoreFrame, timeStep);
    // Restored so that a call to doSampleAccurateParameterUpdates outside a block is not cut short
    // by this block's answer.
    skipFrameParameterWork = false;

    postProcessAudioBuffers(processInfo);
    return true;
}

// The frame points at the member arrays rather than copying them, so samples pass through those
// members. currentFrame is not filled in here; runCoreFrames sets it before each call to the core.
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

// For each frame, gathers one sample per input channel, calls the core and scatters its output.
// firstFrame lets it continue where the routed frames stopped.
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
            if (const float* channel = inputs[c])
                inputFrame[c] = channel[i];
        }
        for (uint32_t c = 0; c < numAuxInputs; ++c)
        {
            if (const float* channel = auxInputs[c])
                auxInputFrame[c] = channel[i];
        }

        // The one frame description is reused for the whole block, so only its index has to change
        // between calls.
        frame.currentFrame = i;
        processAudioFrame(frame);

        // Outputs are written only after all inputs of the frame have been read and processed, so
        // a host may pass the same buffer as input and output.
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

        // Advanced after the core has run, so through frame.hostInfo the core sees the position of
        // the frame it is processing. The one-by-one additions are what advancedTime reproduces
        // for routed frames.
        if (hostInfo)
        {
            hostInfo->absoluteSampleIndex += 1;
            hostInfo->absoluteTimeInSeconds += timeStep;
        }
    }
}

// Mirrors the conditions in doSampleAccurateParameterUpdates and must change together with them: a
// true result turns that method off for the whole block, so a new kind of update missing here
// would be lost.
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
        // The presence of a queue is enough; whether it holds values is not asked. This can only
        // cost speed, never drop an update.
        if (sampleAccurate && parameter->getParameterUpdateQueue() && parameter->getEnableVSTSampleAccurateAutomation())
            return false;
    }
    return true;
}

// Decides whether the plan from an earlier block can be reused without asking the router again.
// Only block length, channel counts, main formats and buffer addresses are compared, so a router
// that depends on anything else would not be asked again by this test alone.
bool PluginBase::routedMovesFit(const ProcessBufferInfo& processInfo, uint32_t numInputs, uint32_t numOutputs) const
{
    const RoutedMoves& moves = routedMoves;
    if (moves.frameCount != processInfo.numFramesToProcess || moves.numInputs != numInputs ||
        moves.numOutputs != numOutputs ||
        moves.channelIOConfig.inputChannelFormat != processInfo.channelIOConfig.inputChannelFormat ||
        moves.channelIOConfig.outputChannelFormat != processInfo.channelIOConfig.outputChannelFormat)
        return false;
    // Channel counts are compared before this, so the stored pointers read here are those the plan
    // was made with. A zero count also covers a null buffer array.
    for (uint32_t c = 0; c < numInputs; ++c)
    {
        if (moves.inputs[c] != processInfo.inputs[c])
            return false;
    }
    for (uint32_t c = 0; c < numOutputs; ++c)
    {
        if (moves.outputs[c] != processInfo.outputs[c])
            return false;
    }
    return true;
}

// Builds the plan in two steps: it stores the block layout that routedMovesFit compares, then asks
// the router and turns its answer into pairs of target and source buffers.
void PluginBase::deriveRoutedMoves(const ProcessBufferInfo& processInfo, uint32_t numInputs, uint32_t numOutputs)
{
    float* const* const inputs = processInfo.inputs;
    float* const* const outputs = processInfo.outputs;
    const uint32_t frameCount = processInfo.numFramesToProcess;
    RoutedMoves& moves = routedMoves;
    moves.channelIOConfig = processInfo.channelIOConfig;
    moves.numInputs = numInputs;
    moves.numOutputs = numOutputs;
    moves.frameCount = frameCount;
    std::copy(inputs, inputs + numInputs, moves.inputs);
    std::copy(outputs, outputs + numOutputs, moves.outputs);
    // Set before the router is asked, so that a refusal is remembered too: the same layout then
    // goes straight to the core without another question.
    moves.routedFrames = 0;
    moves.count = 0;
    moves.inFrameOrder = false;

    FrameRouting routing;
    if (!frameRouter(*this, frameOf(processInfo), routing))
        return;

    // One move per output buffer the host passed.
    for (uint32_t c = 0; c < numOutputs; ++c)
    {
        // Skipped outputs take no slot, so count can be lower than numOutputs and a move's index
        // is not a channel number.
        if (!outputs[c])
            continue;
        // With one input and sources 0 and 0, both outputs copy inputs[0]. A source of -1, or of 1
        // when there is only one input, becomes a null source and so silence.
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
        // An in-place target needs no check of its own: its buffer is also an input, so another
        // target that overlaps it is caught by the input test below.
        if (target == moves.sources[k])
            continue;
        // Tests every input, not only the target's own source, since a later move may still have
        // to read the one overwritten here.
        for (uint32_t c = 0; c < numInputs; ++c)
            overwritesInput |= inputs[c] && rangesOverlap(target, inputs[c], frameCount);
        for (uint32_t j = k + 1; j < moves.count; ++j)
        {
            // Two moves to the very same buffer are allowed: in either order of moving, the one
            // with the higher index is written last and wins. Only partly overlapping targets need
            // frame order.
            if (moves.targets[j] != moves.sources[j] && moves.targets[j] != target)
                targetsOverlap |= rangesOverlap(target, moves.targets[j], frameCount);
        }
    }
    // Either kind of overlap calls for frame order, but only overwritten inputs shorten the plan.
    // A block of 64 frames then routes 63, and a block of one routes none. The subtraction cannot
    // wrap because runRoutedFrames turns empty blocks away first.
    moves.inFrameOrder = overwritesInput || targetsOverlap;
    // Moves that overwrite inputs leave the last frame to the core, as they always have: the MIDI
    // queue is then asked for that frame even when it holds no events.
    moves.routedFrames = overwritesInput ? frameCount - 1 : frameCount;
}

// Finishes as many leading frames as it can without the core and returns their number. When it
// returns 0 it has fired no events, moved no samples and left the clock alone, so the core can
// start at frame 0. Auxiliary outputs rule it out because the plan covers only the main outputs.
uint32_t PluginBase::runRoutedFrames(const ProcessBufferInfo& processInfo, double timeStep)
{
    if (processInfo.numFramesToProcess == 0 || !frameRouter || !skipFrameParameterWork ||
        channelsToProcess(processInfo.auxOutputs, processInfo.numAuxAudioOutChannels) != 0)
        return 0;
    const uint32_t numInputs = channelsToProcess(processInfo.inputs, processInfo.numAudioInChannels);
    const uint32_t numOutputs = channelsToProcess(processInfo.outputs, processInfo.numAudioOutChannels);
    if (!routedMovesFit(processInfo, numInputs, numOutputs))
        deriveRoutedMoves(processInfo, numInputs, numOutputs);
    const RoutedMoves& moves = routedMoves;
    const uint32_t routedFrames = moves.routedFrames;
    if (routedFrames == 0)
        return 0;

    // The router vouches that the events change nothing the routing depends on, so they may be
    // delivered ahead of the samples, in frame and list order.
    if (IMidiEventQueue* midiEvents = processInfo.midiEventQueue)
    {
        // Asking once saves a call per frame when the queue is empty. Only events of routed frames
        // are fired here, so those of a frame left over are not delivered early.
        if (midiEvents->getEventCount() > 0)
        {
            for (uint32_t i = 0; i < routedFrames; ++i)
                midiEvents->fireMidiEvents(i);
        }
    }

    if (moves.inFrameOrder)
        moveFrames(moves.targets, moves.sources, moves.count, routedFrames);
    else
        moveChannels(moves.targets, moves.sources, moves.count, routedFrames);

    // Leaves the clock where runCoreFrames would have after the same frames, so a block shared by
    // both paths has no jump in time.
    if (HostInfo* hostInfo = processInfo.hostInfo)
    {
        hostInfo->absoluteSampleIndex += routedFrames;
        hostInfo->absoluteTimeInSeconds = advancedTime(timeBinade, hostInfo->absoluteTimeInSeconds, timeStep, routedFrames);
    }
    return routedFrames;
}

// time + step, added frames times with a rounding after each addition, exactly as a frame-by-frame
// advance does, but a binade at a time where the step adds whole units: every addition in the
// binade then adds the number of units the first one added in the thread's rounding mode. Other
// additions go one by one.
double PluginBase::advancedTime(BinadeStep& binade, double time, double step, uint32_t frames)
{
    constexpr uint64_t kMantissa = (uint64_t(1) << 52) - 1;
    const uint64_t stepBits = bitsOf(step);
    while (frames > 0)
    {
        // One real addition starts each pass, so the rounding comes from the processor and not
        // from a model of it. The jump below only repeats its effect.
        const double next = time + step;
        --frames;
        const uint64_t timeBits = bitsOf(time);
        const uint64_t nextBits = bitsOf(next);
        // Sign and exponent: the binade.
        const uint64_t exponent = timeBits >> 52;
        // Bit patterns can be subtracted as plain unit counts only while sign and exponent stay
        // the same. An addition that crosses into the next binade is therefore taken singly, and
        // so is the last one.
        if (frames > 0 && exponent == nextBits >> 52)
        {
            // The answer depends on time only through its sign and exponent, so it can be kept
            // across blocks until the step or the binade changes.
            if (binade.stepBits != stepBits || binade.exponent != exponent)
                binade = {stepBits, exponent, stepAddsWholeUnits(stepBits, timeBits)};
            if (binade.wholeUnits)
            {
                // At 1.0 s and 48 kHz the first addition adds 93824992237 units. In a block of 512
                // frames the other 511 are then done in a single jump.
                const uint64_t units = nextBits - timeBits;
                // Returning here also protects the division below from a zero divisor.
                if (units == 0)
                    return next; // every further addition rounds back to the same sum
                // The further additions that keep the sum inside the binade.
                const uint64_t steps = std::min<uint64_t>(frames, (kMantissa - (nextBits & kMantissa)) / units);
                // With room for 250 units and 100 units per step, the jump covers 2 steps. The
                // next pass then crosses the boundary with a real addition.
                time = doubleOf(nextBits + steps * units);
                frames -= static_cast<uint32_t>(steps);
                continue;
            }
        }
        time = next;
    }
    return time;
}

// Brings each smoothable parameter up to date for one frame. A queued automation value takes
// precedence, and smoothing is applied only if none was taken, so a parameter changes at most once
// per call.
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
            // A queue with nothing to give for this call leaves updatedFromQueue false, so the
            // parameter may still be smoothed.
            if (queue->getNextValue(normalizedValue))
            {
                parameter->setControlValueNormalized(normalizedValue, false, true);
                updatedFromQueue = true;
                ParameterUpdateInfo info(false, true);
                // The bound variable is refreshed before the hook is called, and the result is
                // passed along so that the hook can tell whether this has been done.
                info.boundVariableRefreshed = parameter->updateInBoundVariable();
                postUpdatePluginParameter(parameter->getControlID(), parameter->getControlValue(), info);
            }
        }

        // Only a true result from smoothParameterValue triggers the refresh and the hook, so
        // settled parameters cost little per frame.
        if (!updatedFromQueue && parameter->smoothParameterValue())
        {
            ParameterUpdateInfo info(true, false);
            info.boundVariableRefreshed = parameter->updateInBoundVariable();
            postUpdatePluginParameter(parameter->getControlID(), parameter->getControlValue(), info);
        }
    }
}

// The result says whether there was a meter to visit, not whether a value changed.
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
    // A parameter with a duplicate ID is still stored, so it can be reached by index and is freed
    // by the destructor, but lookups by ID find the earlier one.
    pluginParameters.push_back(parameter);
    parameter->initParamSmoother(sampleRate);
    return static_cast<int>(pluginParameters.size()) - 1;
}

// Takes a snapshot of the parameter list. Parameters added later are missing from the smoothing
// and meter loops until this is called again.
void PluginBase::initPluginParameterArray()
{
    numPluginParameters = static_cast<uint32_t>(pluginParameters.size());
    numSmoothablePluginParameters = 0;
    numMeterPluginParameters = 0;

    pluginParameterArray.reset(numPluginParameters > 0 ? new PluginParameter*[numPluginParameters] : nullptr);
    uint32_t continuousCount = 0;
    uint32_t meterCount = 0;
    // Counts first so that both arrays can be allocated at their exact size; the second pass must
    // use the same two tests or it would write past them.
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
        // The member counts were reset to zero above and serve as write positions here. The tests
        // are independent, so a parameter that passes both goes into both arrays.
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
    // Uses the same cast as addPluginParameter, so a negative ID still matches: -1 is stored and
    // looked up as 4294967295.
    const auto found = pluginParameterMap.find(static_cast<uint32_t>(controlID));
    return found != pluginParameterMap.end() ? found->second : nullptr;
}

// Start with index 0 and pass the same variable again to continue: it is left one past the match,
// or at -1 when there are no more.
PluginParameter* PluginBase::getNextParameterOfType(int& index, controlVariableType type) const
{
    // An index of -1 becomes 4294967295 through the cast, so calling again after the end finds
    // nothing instead of starting over.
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

// An unknown ID gives 0.0, which cannot be told from a real value of zero. The float, int and
// unsigned getters below build on this and inherit it.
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

// An unknown ID is silently ignored.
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

// The attribute is filed under the ID it carries itself, so the caller does not pass a separate
// key.
void PluginBase::setParamAuxAttribute(uint32_t controlID, const AuxParameterAttribute& auxAttribute)
{
    if (PluginParameter* parameter = getPluginParameterByControlID(static_cast<int>(controlID)))
        parameter->setAuxAttribute(auxAttribute.attributeID, auxAttribute);
}

bool PluginBase::compareSelectedString(int controlID, const char* text) const
{
    const PluginParameter* parameter = getPluginParameterByControlID(controlID);
    // A null text gives false before the comparison is reached.
    return parameter && text && parameter->getControlValueAsString() == text;
}

// The caller owns the returned vector and the copies in it. Null entries are dropped, so positions
// may differ from the plug-in's own indexes. Smoothing is switched off only on the copies.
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

// Frees the objects and empties the vector, but the vector itself stays with the caller.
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

// Averages the values of the meters marked for gain reduction: -6 and -2 give -4. Without such a
// meter the result is 0.0, which also avoids dividing by zero.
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
    // Stored presets belong to this object and are deleted by it. A null one is skipped, and the
    // value returned is the number of presets, not an index.
    if (preset)
        presets.push_back(preset);
    return static_cast<int>(presets.size());
}

PresetInfo* PluginBase::getPreset(uint32_t index) const
{
    return index < presets.size() ? presets[index] : nullptr;
}

// The text belongs to the preset, so the pointer must not be used after that preset is removed.
const char* PluginBase::getPresetName(uint32_t index) const
{
    const PresetInfo* preset = getPreset(index);
    return preset ? preset->presetName.c_str() : "";
}

void PluginBase::removePreset(uint32_t index)
{
    if (index >= presets.size())
        return;
    // Presets after the removed one move down by one, so indexes held elsewhere then refer to a
    // different preset.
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
        // Appends without clearing, so filling the same list twice leaves two entries per
        // parameter.
        presetParameters.emplace_back(static_cast<uint32_t>(parameter->getControlID()), parameter->getControlValue());
        appended = true;
    }
    return appended;
}

bool PluginBase::setPresetParameter(std::vector<PresetParameter>& presetParameters, uint32_t controlID,
                                    double actualValue) const
{
    bool matched = false;
    // Goes on after a match so that repeated entries for one ID all get the value. An ID that is
    // not in the list is not added, and the result is false.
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
    // Grows by exactly one element. The new array is allocated and filled before the old one is
    // deleted, so a failed allocation leaves the old list intact. The first call copies nothing.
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
    // Returns the new number of combinations, so the index of the one just added is one less.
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
    // The check comes before the array is read, which also covers an empty list whose array is
    // null.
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

// Searches only the main combinations; auxiliary ones are not considered here or in the output
// version.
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
    // An index out of range gives 0 channels directly, without looking up a count for
    // kChannelFormatNone.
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

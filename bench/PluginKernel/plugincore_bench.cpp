// Cost of the kernel's frame-by-frame block processing, next to a plain copy of the same
// buffers (the limit for a pass-through): the product's core, and the same core with eight
// smoothed continuous parameters bound to variables. Stereo in and out, 48 kHz.
#include "plugincore.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Sizes the bound array and both parameter loops, so ids and array slots stay in step.
constexpr int kSmoothedParameterCount = 8;

// Holds the sample buffers and the descriptor that points into them. The pointers and
// info.hostInfo refer to this object's own members, so it has to be used where it was built: a
// copy would still point at the source's buffers and host.
class StereoBlock
{
public:
    explicit StereoBlock(uint32_t frames) : in(2, std::vector<float>(frames)), out(2, std::vector<float>(frames))
    {
        for (uint32_t i = 0; i < frames; ++i)
        {
            // A ramp from 0 to 0.99 that restarts every 100 frames, negated in the second channel:
            // frame 250 holds 0.5 and -0.5.
            in[0][i] = static_cast<float>(i % 100) * 0.01f;
            in[1][i] = -in[0][i];
        }
        // Taken once the buffers have their final size; growing them later could leave these
        // pointers dangling.
        inPointers = {in[0].data(), in[1].data()};
        outPointers = {out[0].data(), out[1].data()};
        info.inputs = inPointers.data();
        info.outputs = outPointers.data();
        info.numAudioInChannels = 2;
        info.numAudioOutChannels = 2;
        info.numFramesToProcess = frames;
        info.channelIOConfig = {kChannelFormatStereo, kChannelFormatStereo};
        info.hostInfo = &host;
    }

    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    HostInfo host;
    ProcessBufferInfo info;
};

// The product's core with eight smoothed continuous parameters, each bound to a variable.
class SmoothedCore : public PluginCore
{
public:
    SmoothedCore()
    {
        for (int i = 0; i < kSmoothedParameterCount; ++i)
        {
            // Ids run from 100 to 107, the same ones flipTargets sets.
            auto* parameter = new PluginParameter(100 + i, "Smoothed", "", kContinuousA, 0.0, 1.0, 0.0,
                                                  kLinearTaper, 2);
            parameter->setParameterSmoothing(true);
            parameter->setBoundVariable(&values[i], kBoundDouble);
            addPluginParameter(parameter);
        }
        initPluginParameterArray();
    }

    // Keeps every smoother moving: the targets swap ends on every call.
    void flipTargets()
    {
        // Starts at 0.0, so successive calls give 1.0, 0.0, 1.0: the two ends of the parameters'
        // range.
        target = 1.0 - target;
        for (int i = 0; i < kSmoothedParameterCount; ++i)
            setPIParamValue(static_cast<uint32_t>(100 + i), target);
    }

    double values[kSmoothedParameterCount] = {};
    double target = 0.0;
};

// frames is the count for one iteration; the library multiplies it by the iterations and divides
// by the time before inverting. 512 frames in 1024 ns give 2 ns.
void setNsPerFrame(benchmark::State& state, uint32_t frames)
{
    // Inverted rate of frames: time per frame.
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                        benchmark::Counter::kIsIterationInvariantRate
                                                            | benchmark::Counter::kInvert);
}

void BM_Memcpy(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    StereoBlock block(frames);
    for (auto _ : state)
    {
        std::memcpy(block.outPointers[0], block.inPointers[0], frames * sizeof(float));
        std::memcpy(block.outPointers[1], block.inPointers[1], frames * sizeof(float));
        // Makes the compiler assume the copied samples are read, so it cannot drop the copies.
        benchmark::ClobberMemory();
    }
    setNsPerFrame(state, frames);
}

template <class Core>
void prepare(Core& core)
{
    // Runs ahead of the timed loop, so the reset is not part of the figures.
    ResetInfo resetInfo;
    resetInfo.sampleRate = 48000.0;
    resetInfo.bitDepth = 0;
    core.reset(resetInfo);
}

void BM_PluginCore(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    PluginCore core;
    prepare(core);
    StereoBlock block(frames);
    for (auto _ : state)
    {
        core.processAudioBuffers(block.info);
        benchmark::ClobberMemory();
    }
    setNsPerFrame(state, frames);
}

void BM_PluginCoreSmoothed8(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    SmoothedCore core;
    prepare(core);
    StereoBlock block(frames);
    for (auto _ : state)
    {
        // Inside the timed loop, so the figure includes eight setPIParamValue calls per block,
        // whose share per frame shrinks as the block grows.
        core.flipTargets();
        core.processAudioBuffers(block.info);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(core.values[0]);
    setNsPerFrame(state, frames);
}
}  // namespace

BENCHMARK(BM_Memcpy)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_PluginCore)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_PluginCoreSmoothed8)->Arg(64)->Arg(512)->Arg(4096);

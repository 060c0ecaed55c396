// IAudioProcessor::process of the built Tavelmoor bundle, timed the way a host calls it: stereo
// in and out at 48 kHz, blocks of 64, 512 and 4096 frames, with no parameter change and with one
// change of "Load01" per block; next to memcpy of the same two channels, the limit of a
// pass-through. Figures per frame are in the counters (frames/s inverted by the reader).
#include "processsession.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr int32 kMaxFrames = 4096;
constexpr double kSampleRate = 48000.0;

VstBench::ProcessSession& session()
{
    static VstBench::ProcessSession* opened = [] {
        auto* s = new VstBench::ProcessSession;
        std::string error;
        if (!s->open(kMaxFrames, kSampleRate, error))
        {
            std::fprintf(stderr, "cannot open the bundle: %s\n", error.c_str());
            std::abort();
        }
        return s;
    }();
    return *opened;
}

void processBlocks(benchmark::State& state, bool parameterChange)
{
    const auto frames = static_cast<int32>(state.range(0));
    VstBench::ProcessSession& s = session();
    // The same block again and again, a minute into the song: its change (when there is one)
    // applies every time.
    s.block().context().projectTimeSamples = 60 * 48000;
    ProcessData& data = s.prepare(frames, parameterChange);
    IAudioProcessor* processor = s.processor();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(processor->process(data));
        benchmark::ClobberMemory();
    }
    s.block().nextBlock();
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["ns/frame"] = benchmark::Counter(static_cast<double>(state.iterations() * frames),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Process(benchmark::State& state)
{
    processBlocks(state, false);
}

void BM_ProcessWithParameterChange(benchmark::State& state)
{
    processBlocks(state, true);
}

// The same two channels of the same block copied with memcpy.
void BM_Memcpy(benchmark::State& state)
{
    const auto frames = static_cast<int32>(state.range(0));
    VstBench::ProcessSession& s = session();
    s.prepare(frames, false);
    Vst3Harness::ProcessBlock& block = s.block();
    float* in[2] = {block.inputs().channel(0, 0), block.inputs().channel(0, 1)};
    float* out[2] = {block.outputs().channel(0, 0), block.outputs().channel(0, 1)};
    for (auto _ : state)
    {
        std::memcpy(out[0], in[0], sizeof(float) * static_cast<size_t>(frames));
        std::memcpy(out[1], in[1], sizeof(float) * static_cast<size_t>(frames));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["ns/frame"] = benchmark::Counter(static_cast<double>(state.iterations() * frames),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Process)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_ProcessWithParameterChange)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(512)->Arg(4096);

} // namespace

// The sample moves next to the C library's memcpy, memmove and memset of the same runs: runs of
// 16 to 4096 frames, one and two channels a call, at three alignments: every buffer on a
// 64-byte boundary, every buffer 16 bytes past one (as the allocator of many hosts hands them),
// and 4 bytes past one. "mixed" puts the sources on the boundary and the targets 16 bytes past.
// Our moves are timed as the processor chooses them and, where it has the extension, with the
// AVX and the AVX-512 moves alone. Pin the program to one core (taskset) for stable figures.
#include "samplemoves.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace
{
enum Alignment
{
    kAligned,
    kOffset16,
    kOffset4,
    kMixed
};

// Two channels of sources and targets, each buffer in a page region of its own and a quarter
// page further along than the one before, so that no target is a small multiple of 4096 bytes
// past a source (the processor would take the target's stores for stores to the source).
class Channels
{
public:
    Channels(size_t frames, Alignment alignment)
    {
        const size_t page = 4096;
        const size_t span = (frames * sizeof(float) + page - 1) / page * page + page;
        arena = static_cast<char*>(std::aligned_alloc(page, 4 * span));
        std::memset(arena, 0, 4 * span);
        const size_t sourceOffset = alignment == kOffset16 ? 16 : alignment == kOffset4 ? 4 : 0;
        const size_t targetOffset = alignment == kAligned ? 0 : alignment == kOffset4 ? 4 : 16;
        for (size_t c = 0; c < 2; ++c)
        {
            float* const source = reinterpret_cast<float*>(arena + c * span + c * page / 4 + sourceOffset);
            for (size_t i = 0; i < frames; ++i)
                source[i] = static_cast<float>(i % 97) * (c == 0 ? 0.01f : -0.01f);
            sources[c] = source;
            targets[c] = reinterpret_cast<float*>(arena + (2 + c) * span + (2 + c) * page / 4 + targetOffset);
        }
    }
    ~Channels()
    {
        std::free(arena);
    }
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;

    float* targets[2];
    const float* sources[2];

private:
    char* arena;
};

enum class Way
{
    ours,
    avx,
    avx512,
    memcpy,
    memmove,
    silence,
    silenceAvx,
    memset
};

void move(benchmark::State& state, Way way)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    const auto channels = static_cast<uint32_t>(state.range(1));
    Channels buffers(frames, static_cast<Alignment>(state.range(2)));
    float* const* targets = buffers.targets;
    const float* const* sources = buffers.sources;
    const float* const silent[2] = {nullptr, nullptr};
    const size_t bytes = frames * sizeof(float);
    const SampleMoveExtension widest = sampleMoveExtension();
    if ((way == Way::avx || way == Way::silenceAvx) && widest < SampleMoveExtension::avx)
        return state.SkipWithError("no AVX");
    if (way == Way::avx512 && widest < SampleMoveExtension::avx512)
        return state.SkipWithError("no AVX-512");
    for (auto _ : state)
    {
        switch (way)
        {
        case Way::ours:
            copySampleRuns(targets, sources, channels, frames);
            break;
        case Way::avx:
            copySampleRunsWith(SampleMoveExtension::avx, targets, sources, channels, frames);
            break;
        case Way::avx512:
            copySampleRunsWith(SampleMoveExtension::avx512, targets, sources, channels, frames);
            break;
        case Way::memcpy:
            for (uint32_t c = 0; c < channels; ++c)
                std::memcpy(targets[c], sources[c], bytes);
            break;
        case Way::memmove:
            for (uint32_t c = 0; c < channels; ++c)
                std::memmove(targets[c], sources[c], bytes);
            break;
        case Way::silence:
            moveSampleRuns(targets, silent, channels, frames);
            break;
        case Way::silenceAvx:
            moveSampleRunsWith(SampleMoveExtension::avx, targets, silent, channels, frames);
            break;
        case Way::memset:
            for (uint32_t c = 0; c < channels; ++c)
                std::memset(targets[c], 0, bytes);
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * channels * bytes));
}

void grid(benchmark::internal::Benchmark* benchmark, bool mixed)
{
    benchmark->ArgNames({"frames", "channels", "alignment"});
    for (const int alignment : {kAligned, kOffset16, kOffset4, kMixed})
    {
        if (alignment == kMixed && !mixed)
            continue;
        for (const int channels : {1, 2})
        {
            for (const int frames : {16, 64, 128, 512, 1024, 4096})
                benchmark->Args({frames, channels, alignment});
        }
    }
    // Short runs of many cases: the whole grid in well under a minute.
    benchmark->MinTime(0.1);
}

void copies(benchmark::internal::Benchmark* benchmark)
{
    grid(benchmark, true);
}

void silences(benchmark::internal::Benchmark* benchmark)
{
    grid(benchmark, false);
}

// Alignment 0: every buffer on a 64-byte boundary; 1: 16 bytes past; 2: 4 bytes past; 3: sources
// on the boundary, targets 16 bytes past.
BENCHMARK_CAPTURE(move, copySampleRuns, Way::ours)->Apply(copies);
BENCHMARK_CAPTURE(move, copySampleRunsAvx, Way::avx)->Apply(copies);
BENCHMARK_CAPTURE(move, copySampleRunsAvx512, Way::avx512)->Apply(copies);
BENCHMARK_CAPTURE(move, memcpy, Way::memcpy)->Apply(copies);
BENCHMARK_CAPTURE(move, memmove, Way::memmove)->Apply(copies);
BENCHMARK_CAPTURE(move, silence, Way::silence)->Apply(silences);
BENCHMARK_CAPTURE(move, silenceAvx, Way::silenceAvx)->Apply(silences);
BENCHMARK_CAPTURE(move, memset, Way::memset)->Apply(silences);
}  // namespace

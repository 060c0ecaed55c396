// Runs of samples moved or silenced at the widest vector moves the processor offers: the copy
// floor of a pass-through, shared by the frame loop's routed frames and the adapter's bypass.
//
// Thread contract: any thread; neither allocates nor locks.
#pragma once

#include <cstdint>

// For every run k below count: targets[k][i] = sources[k][i] for i below frames. A null source
// gives 0.0, a null target is passed over and a target that is its own source is left alone. No
// target may overlap another target, or a source other than its own.
void moveSampleRuns(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames);
// The same for runs that are all copies: no target or source is null and no target is its own
// source.
void copySampleRuns(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames);

// target[i] = 0.0f for i below count.
void silenceSamples(float* target, uint32_t count);

// moveSampleRuns with four-float moves only, as a processor without AVX has it.
void moveSampleRunsNarrow(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames);

// The processor extensions whose moves the functions above choose from, narrowest first.
enum class SampleMoveExtension
{
    none,
    avx,
    avx512
};

// The widest extension the processor offers, the one the functions above use (asked once, when
// the module loads).
SampleMoveExtension sampleMoveExtension();

// moveSampleRuns and copySampleRuns with the moves of the extension given and narrower ones
// alone, for tests and comparisons. The extension is at most sampleMoveExtension().
void moveSampleRunsWith(SampleMoveExtension extension, float* const* targets, const float* const* sources,
                        uint32_t count, uint32_t frames);
void copySampleRunsWith(SampleMoveExtension extension, float* const* targets, const float* const* sources,
                        uint32_t count, uint32_t frames);

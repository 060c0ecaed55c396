#include "samplemoves.h"

#include <cstddef>
#include <cstdint>

// Vector moves of our own rather than the library's memcpy and memset, which move long runs with
// a string instruction that instruction-counting profilers count once per byte. To be no slower
// than the library on the clock they move a run the way it does: short runs as a first and a last
// part that may overlap, longer ones with every store but the first and the last few aligned to
// the vector width, one run after the other (two streams for the prefetcher, not four). The
// widest moves the processor offers are chosen once when the module loads: 64 bytes with
// AVX-512, 32 with AVX, 16 otherwise. Overlapping stores are harmless because a target never
// overlaps its source.
namespace
{
// Each run as moveSampleRuns moves it, with the copy and the silence given.
template <typename Copy, typename Silence>
inline void moveEachRun(float* const* targets, const float* const* sources, uint32_t count, Copy copy,
                        Silence silence)
{
    for (uint32_t k = 0; k < count; ++k)
    {
        float* const target = targets[k];
        const float* const source = sources[k];
        if (!target || target == source)
            continue;
        if (source)
            copy(target, source);
        else
            silence(target);
    }
}

#if defined(__GNUC__)
#define TAVELMOOR_VECTOR_MOVES 1
// The compiler's vector extension, at any float's alignment and allowed to alias floats: no
// platform header.
typedef float Float4 __attribute__((vector_size(16), aligned(4), may_alias));

inline Float4 load4(const float* source)
{
    return *reinterpret_cast<const Float4*>(source);
}

inline void store4(float* target, Float4 value)
{
    *reinterpret_cast<Float4*>(target) = value;
}

// count is at least 4.
inline void copyNarrow(float* __restrict target, const float* __restrict source, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const Float4 low = load4(source + i);
        const Float4 high = load4(source + i + 4);
        store4(target + i, low);
        store4(target + i + 4, high);
    }
    if (i + 4 <= count)
    {
        store4(target + i, load4(source + i));
        i += 4;
    }
    if (i < count)
        store4(target + count - 4, load4(source + count - 4));
}

// count is at least 4.
inline void silenceNarrow(float* target, size_t count)
{
    const Float4 zero = {};
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        store4(target + i, zero);
        store4(target + i + 4, zero);
    }
    if (i + 4 <= count)
    {
        store4(target + i, zero);
        i += 4;
    }
    if (i < count)
        store4(target + count - 4, zero);
}

void moveRunsNarrow(float* const* targets, const float* const* sources, uint32_t count, size_t frames)
{
    moveEachRun(
        targets, sources, count, [frames](float* target, const float* source) { copyNarrow(target, source, frames); },
        [frames](float* target) { silenceNarrow(target, frames); });
}

#if defined(__x86_64__) || defined(__i386__)
#define TAVELMOOR_WIDE_MOVES 1

// Loads at any float's alignment; stores at any alignment or at the vector's own.
template <size_t Bytes>
struct Vector
{
    typedef float Any __attribute__((vector_size(Bytes), aligned(4), may_alias));
    typedef float Aligned __attribute__((vector_size(Bytes), may_alias));
    static constexpr size_t kFloats = Bytes / sizeof(float);
};

// One vector width's moves. Compiled inline into the functions of the width's processor
// extension below, which alone may run them.
template <size_t Bytes, size_t StepVectors>
struct Moves
{
    using V = Vector<Bytes>;
    using Any = typename V::Any;
    using Aligned = typename V::Aligned;
    static constexpr size_t kFloats = V::kFloats;
    // The loop's step (runs up to eight vectors long are moved without the loop).
    static constexpr ptrdiff_t kStep = StepVectors * Bytes;

    // Vectors are moved through pointers, never passed by value: these functions have no
    // processor extension of their own, only the ones they are inlined into.
    __attribute__((always_inline)) static void copyVector(void* target, const void* source)
    {
        *static_cast<Any*>(target) = *static_cast<const Any*>(source);
    }
    __attribute__((always_inline)) static void copyVectorAligned(void* target, const void* source)
    {
        *static_cast<Aligned*>(target) = *static_cast<const Any*>(source);
    }
    __attribute__((always_inline)) static void zeroVector(void* target)
    {
        *static_cast<Any*>(target) = Any{};
    }
    __attribute__((always_inline)) static void zeroVectorAligned(void* target)
    {
        *static_cast<Aligned*>(target) = Aligned{};
    }

    // The first and the last Vectors / 2 vectors of a run of count floats, where
    // Vectors / 2 * kFloats <= count <= Vectors * kFloats.
    template <size_t Vectors>
    __attribute__((always_inline)) static void copyEnds(float* target, const float* source, size_t count)
    {
        const size_t last = count - kFloats;
        copyVector(target, source), copyVector(target + last, source + last);
        if (Vectors >= 4)
        {
            copyVector(target + kFloats, source + kFloats);
            copyVector(target + last - kFloats, source + last - kFloats);
        }
        if (Vectors >= 8)
        {
            copyVector(target + 2 * kFloats, source + 2 * kFloats);
            copyVector(target + 3 * kFloats, source + 3 * kFloats);
            copyVector(target + last - 3 * kFloats, source + last - 3 * kFloats);
            copyVector(target + last - 2 * kFloats, source + last - 2 * kFloats);
        }
    }

    // count > 8 * kFloats. The first vector, then aligned steps from the target's next vector
    // boundary while more than a step is left, then the last step's worth of vectors, which the
    // steps stop short of or overlap.
    __attribute__((always_inline)) static void copyLong(float* target, const float* source, size_t count)
    {
        const size_t bytes = count * sizeof(float);
        char* const out = reinterpret_cast<char*>(target);
        const char* const in = reinterpret_cast<const char*>(source);
        copyVector(out, in);
        const size_t head = Bytes - (reinterpret_cast<uintptr_t>(out) & (Bytes - 1));
        // One index for source and target, counting up to 0.
        const ptrdiff_t steps = static_cast<ptrdiff_t>((bytes - head - 1) / kStep * kStep);
        const char* const inEnd = in + head + steps;
        char* const outEnd = out + head + steps;
        for (ptrdiff_t i = -steps; i != 0; i += kStep)
        {
#pragma GCC unroll 8
            for (size_t v = 0; v < StepVectors; ++v)
                copyVectorAligned(outEnd + i + v * Bytes, inEnd + i + v * Bytes);
        }
#pragma GCC unroll 8
        for (size_t v = StepVectors; v != 0; --v)
            copyVector(out + bytes - v * Bytes, in + bytes - v * Bytes);
    }

    template <size_t Vectors>
    __attribute__((always_inline)) static void silenceEnds(float* target, size_t count)
    {
        const size_t last = count - kFloats;
        zeroVector(target), zeroVector(target + last);
        if (Vectors >= 4)
            zeroVector(target + kFloats), zeroVector(target + last - kFloats);
        if (Vectors >= 8)
        {
            zeroVector(target + 2 * kFloats), zeroVector(target + 3 * kFloats);
            zeroVector(target + last - 3 * kFloats), zeroVector(target + last - 2 * kFloats);
        }
    }

    __attribute__((always_inline)) static void silenceLong(float* target, size_t count)
    {
        const size_t bytes = count * sizeof(float);
        char* const out = reinterpret_cast<char*>(target);
        zeroVector(out);
        const size_t head = Bytes - (reinterpret_cast<uintptr_t>(out) & (Bytes - 1));
        const ptrdiff_t steps = static_cast<ptrdiff_t>((bytes - head - 1) / kStep * kStep);
        char* const outEnd = out + head + steps;
        for (ptrdiff_t i = -steps; i != 0; i += kStep)
        {
#pragma GCC unroll 8
            for (size_t v = 0; v < StepVectors; ++v)
                zeroVectorAligned(outEnd + i + v * Bytes);
        }
#pragma GCC unroll 8
        for (size_t v = StepVectors; v != 0; --v)
            zeroVector(out + bytes - v * Bytes);
    }

    // count is at least kFloats. The longest runs are tested for first: a block's length is
    // more often a few hundred frames than a few.
    __attribute__((always_inline)) static void copy(float* target, const float* source, size_t count)
    {
        if (count > 4 * kFloats)
        {
            if (count > 8 * kFloats)
                copyLong(target, source, count);
            else
                copyEnds<8>(target, source, count);
        }
        else if (count > 2 * kFloats)
            copyEnds<4>(target, source, count);
        else
            copyEnds<2>(target, source, count);
    }

    // Two runs of count floats, the second after the first, with one choice of moves.
    __attribute__((always_inline)) static void copyTwo(float* target0, const float* source0, float* target1,
                                                       const float* source1, size_t count)
    {
        if (count > 4 * kFloats)
        {
            if (count > 8 * kFloats)
                copyLong(target0, source0, count), copyLong(target1, source1, count);
            else
                copyEnds<8>(target0, source0, count), copyEnds<8>(target1, source1, count);
        }
        else if (count > 2 * kFloats)
            copyEnds<4>(target0, source0, count), copyEnds<4>(target1, source1, count);
        else
            copyEnds<2>(target0, source0, count), copyEnds<2>(target1, source1, count);
    }

    // count is at least kFloats.
    __attribute__((always_inline)) static void silence(float* target, size_t count)
    {
        if (count > 4 * kFloats)
        {
            if (count > 8 * kFloats)
                silenceLong(target, count);
            else
                silenceEnds<8>(target, count);
        }
        else if (count > 2 * kFloats)
            silenceEnds<4>(target, count);
        else
            silenceEnds<2>(target, count);
    }
};

// Steps of 256 bytes either way: four AVX-512 vectors or eight AVX vectors (fewer loop counts per
// byte, which instruction-counting profilers see, and no slower on the clock).
using Avx = Moves<32, 8>;
using Avx512 = Moves<64, 4>;

// A run, or a stereo block's two, a call: inlined into a loop over the runs, the moves' values
// that do not change from run to run would be held in registers to save and restore.
#define TAVELMOOR_AVX __attribute__((target("avx"), noinline))
#define TAVELMOOR_AVX512 __attribute__((target("avx512f"), noinline))

// count is at least 8.
TAVELMOOR_AVX void copyRunAvx(float* target, const float* source, size_t count)
{
    Avx::copy(target, source, count);
}

TAVELMOOR_AVX void silenceRunAvx(float* target, size_t count)
{
    Avx::silence(target, count);
}

TAVELMOOR_AVX void copyTwoRunsAvx(float* target0, const float* source0, float* target1, const float* source1,
                                  size_t count)
{
    Avx::copyTwo(target0, source0, target1, source1, count);
}

// count is at least 16.
TAVELMOOR_AVX512 void copyRunAvx512(float* target, const float* source, size_t count)
{
    Avx512::copy(target, source, count);
}

TAVELMOOR_AVX512 void silenceRunAvx512(float* target, size_t count)
{
    Avx512::silence(target, count);
}

TAVELMOOR_AVX512 void copyTwoRunsAvx512(float* target0, const float* source0, float* target1,
                                        const float* source1, size_t count)
{
    Avx512::copyTwo(target0, source0, target1, source1, count);
}

// Asked once, at load time, so that no block pays for it or takes the lock of a local static.
// (The processor reports either only where the system saves its registers.)
const SampleMoveExtension kExtension = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return SampleMoveExtension::avx512;
    if (__builtin_cpu_supports("avx"))
        return SampleMoveExtension::avx;
    return SampleMoveExtension::none;
}();
#endif
#endif
#if !defined(TAVELMOOR_WIDE_MOVES)
const SampleMoveExtension kExtension = SampleMoveExtension::none;
#endif

__attribute__((noinline)) void moveRunsPortable(float* const* targets, const float* const* sources, uint32_t count,
                                                uint32_t frames)
{
#if defined(TAVELMOOR_VECTOR_MOVES)
    if (frames >= 4)
        return moveRunsNarrow(targets, sources, count, frames);
#endif
    moveEachRun(
        targets, sources, count,
        [frames](float* target, const float* source) {
            for (uint32_t i = 0; i < frames; ++i)
                target[i] = source[i];
        },
        [frames](float* target) {
            for (uint32_t i = 0; i < frames; ++i)
                target[i] = 0.0f;
        });
}

// The widest moves of the extension given that fit the frames; AVX-512's moves are used from
// 16 floats, AVX's from 8.
inline void moveRuns(SampleMoveExtension extension, float* const* targets, const float* const* sources,
                     uint32_t count, uint32_t frames)
{
#if defined(TAVELMOOR_WIDE_MOVES)
    if (extension != SampleMoveExtension::none && frames >= 8)
    {
        const bool avx512 = extension == SampleMoveExtension::avx512 && frames >= 16;
        // A mono block's single copy goes straight to the moves, as a call to memcpy would.
        if (count == 1 && targets[0] && sources[0] && targets[0] != sources[0])
            return avx512 ? copyRunAvx512(targets[0], sources[0], frames) : copyRunAvx(targets[0], sources[0], frames);
        return moveEachRun(
            targets, sources, count,
            [avx512, frames](float* target, const float* source) {
                avx512 ? copyRunAvx512(target, source, frames) : copyRunAvx(target, source, frames);
            },
            [avx512, frames](float* target) {
                avx512 ? silenceRunAvx512(target, frames) : silenceRunAvx(target, frames);
            });
    }
#else
    (void)extension;
#endif
    moveRunsPortable(targets, sources, count, frames);
}

inline void copyRuns(SampleMoveExtension extension, float* const* targets, const float* const* sources,
                     uint32_t count, uint32_t frames)
{
#if defined(TAVELMOOR_WIDE_MOVES)
    if (extension == SampleMoveExtension::avx512 && frames >= 16)
    {
        if (count == 1)
            return copyRunAvx512(targets[0], sources[0], frames);
        if (count == 2)
            return copyTwoRunsAvx512(targets[0], sources[0], targets[1], sources[1], frames);
        for (uint32_t k = 0; k < count; ++k)
            copyRunAvx512(targets[k], sources[k], frames);
        return;
    }
    if (extension != SampleMoveExtension::none && frames >= 8)
    {
        if (count == 1)
            return copyRunAvx(targets[0], sources[0], frames);
        if (count == 2)
            return copyTwoRunsAvx(targets[0], sources[0], targets[1], sources[1], frames);
        for (uint32_t k = 0; k < count; ++k)
            copyRunAvx(targets[k], sources[k], frames);
        return;
    }
#else
    (void)extension;
#endif
    moveRunsPortable(targets, sources, count, frames);
}
}  // namespace

void moveSampleRuns(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    moveRuns(kExtension, targets, sources, count, frames);
}

void copySampleRuns(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    copyRuns(kExtension, targets, sources, count, frames);
}

void silenceSamples(float* target, uint32_t count)
{
    float* const targets[1] = {target};
    const float* const sources[1] = {nullptr};
    moveRuns(kExtension, targets, sources, 1, count);
}

void moveSampleRunsNarrow(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    moveRunsPortable(targets, sources, count, frames);
}

SampleMoveExtension sampleMoveExtension()
{
    return kExtension;
}

void moveSampleRunsWith(SampleMoveExtension extension, float* const* targets, const float* const* sources,
                        uint32_t count, uint32_t frames)
{
    moveRuns(extension, targets, sources, count, frames);
}

void copySampleRunsWith(SampleMoveExtension extension, float* const* targets, const float* const* sources,
                        uint32_t count, uint32_t frames)
{
    copyRuns(extension, targets, sources, count, frames);
}

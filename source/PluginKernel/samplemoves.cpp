#include "samplemoves.h"

#include <cstddef>

// Vector moves of our own rather than the library's memcpy and memset: for long runs those use a
// string instruction, which costs a count per byte in instruction-counting profilers and no less
// than vector moves on the processor. Eight floats at a time where the processor has AVX (chosen
// once when the module loads), four otherwise; a block's runs are moved in one call, which pays
// for the call and the change of vector width once. A run that is not a whole number of loop
// steps ends with one more step over its last floats, overlapping the step before; short runs are
// moved as a first and a last part that may overlap. Both are harmless because a target never
// overlaps its source.
namespace
{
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
    for (uint32_t k = 0; k < count; ++k)
    {
        float* const target = targets[k];
        const float* const source = sources[k];
        if (!target || target == source)
            continue;
        if (source)
            copyNarrow(target, source, frames);
        else
            silenceNarrow(target, frames);
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define TAVELMOOR_WIDE_MOVES 1
typedef float Float8 __attribute__((vector_size(32), aligned(4), may_alias));

#define TAVELMOOR_AVX __attribute__((target("avx")))
#define TAVELMOOR_AVX_INLINE __attribute__((target("avx"), always_inline)) inline

TAVELMOOR_AVX_INLINE Float8 load8(const float* source)
{
    return *reinterpret_cast<const Float8*>(source);
}

TAVELMOOR_AVX_INLINE void store8(float* target, Float8 value)
{
    *reinterpret_cast<Float8*>(target) = value;
}

// count is at least 8.
TAVELMOOR_AVX_INLINE void copyWide(float* __restrict target, const float* __restrict source, size_t count)
{
    if (count >= 64)
    {
        const size_t whole = count & ~size_t(63);
        size_t i = 0;
        do
        {
            const Float8 a = load8(source + i), b = load8(source + i + 8), c = load8(source + i + 16),
                         d = load8(source + i + 24), e = load8(source + i + 32), f = load8(source + i + 40),
                         g = load8(source + i + 48), h = load8(source + i + 56);
            store8(target + i, a), store8(target + i + 8, b), store8(target + i + 16, c), store8(target + i + 24, d);
            store8(target + i + 32, e), store8(target + i + 40, f), store8(target + i + 48, g);
            store8(target + i + 56, h);
            i += 64;
        } while (i < whole);
        if (whole == count)
            return;
        // The last 64 floats again.
        source += count - 64;
        target += count - 64;
        const Float8 a = load8(source), b = load8(source + 8), c = load8(source + 16), d = load8(source + 24),
                     e = load8(source + 32), f = load8(source + 40), g = load8(source + 48), h = load8(source + 56);
        store8(target, a), store8(target + 8, b), store8(target + 16, c), store8(target + 24, d);
        store8(target + 32, e), store8(target + 40, f), store8(target + 48, g), store8(target + 56, h);
        return;
    }
    const size_t last = count - 8;
    if (count >= 32)
    {
        const size_t back = count - 32;
        const Float8 a = load8(source), b = load8(source + 8), c = load8(source + 16), d = load8(source + 24),
                     e = load8(source + back), f = load8(source + back + 8), g = load8(source + back + 16),
                     h = load8(source + last);
        store8(target, a), store8(target + 8, b), store8(target + 16, c), store8(target + 24, d);
        store8(target + back, e), store8(target + back + 8, f), store8(target + back + 16, g);
        store8(target + last, h);
    }
    else if (count >= 16)
    {
        const Float8 a = load8(source), b = load8(source + 8), c = load8(source + count - 16), d = load8(source + last);
        store8(target, a), store8(target + 8, b), store8(target + count - 16, c), store8(target + last, d);
    }
    else
    {
        const Float8 a = load8(source), b = load8(source + last);
        store8(target, a), store8(target + last, b);
    }
}

// count is at least 8.
TAVELMOOR_AVX_INLINE void silenceWide(float* target, size_t count)
{
    const Float8 zero = {};
    const size_t last = count - 8;
    if (count >= 32)
    {
        const size_t whole = count & ~size_t(31);
        size_t i = 0;
        do
        {
            store8(target + i, zero), store8(target + i + 8, zero), store8(target + i + 16, zero);
            store8(target + i + 24, zero);
            i += 32;
        } while (i < whole);
        if (whole != count)
        {
            store8(target + count - 32, zero), store8(target + count - 24, zero), store8(target + count - 16, zero);
            store8(target + last, zero);
        }
        return;
    }
    store8(target, zero);
    if (count >= 16)
        store8(target + 8, zero), store8(target + count - 16, zero);
    store8(target + last, zero);
}

// Two copies side by side, a stereo block's channels in one loop; the second run's stores follow
// the first's, so a target given twice ends with the second source, as in frame order. frames is
// at least 8.
TAVELMOOR_AVX void copyTwoRunsWide(float* target0, const float* source0, float* target1, const float* source1,
                                   size_t frames)
{
    if (frames < 64)
    {
        copyWide(target0, source0, frames);
        copyWide(target1, source1, frames);
        return;
    }
    // Counting up to 0 from minus the whole loop steps: one index for all four runs.
    const ptrdiff_t whole = static_cast<ptrdiff_t>(frames & ~size_t(63));
    const float* const end0 = source0 + whole;
    const float* const end1 = source1 + whole;
    float* const stop0 = target0 + whole;
    float* const stop1 = target1 + whole;
    ptrdiff_t i = -whole;
    do
    {
        const Float8 a = load8(end0 + i), b = load8(end0 + i + 8), c = load8(end0 + i + 16),
                     d = load8(end0 + i + 24), e = load8(end0 + i + 32), f = load8(end0 + i + 40),
                     g = load8(end0 + i + 48), h = load8(end0 + i + 56);
        store8(stop0 + i, a), store8(stop0 + i + 8, b), store8(stop0 + i + 16, c), store8(stop0 + i + 24, d);
        store8(stop0 + i + 32, e), store8(stop0 + i + 40, f), store8(stop0 + i + 48, g), store8(stop0 + i + 56, h);
        const Float8 j = load8(end1 + i), k = load8(end1 + i + 8), l = load8(end1 + i + 16),
                     m = load8(end1 + i + 24), n = load8(end1 + i + 32), o = load8(end1 + i + 40),
                     p = load8(end1 + i + 48), q = load8(end1 + i + 56);
        store8(stop1 + i, j), store8(stop1 + i + 8, k), store8(stop1 + i + 16, l), store8(stop1 + i + 24, m);
        store8(stop1 + i + 32, n), store8(stop1 + i + 40, o), store8(stop1 + i + 48, p), store8(stop1 + i + 56, q);
        i += 64;
    } while (i != 0);
    if (static_cast<size_t>(whole) != frames)
    {
        // The last 64 floats of each again.
        const size_t back = frames - 64;
        copyWide(target0 + back, source0 + back, 64);
        copyWide(target1 + back, source1 + back, 64);
    }
}

// One run as moveSampleRuns moves it. frames is at least 8.
TAVELMOOR_AVX_INLINE void moveRunWide(float* target, const float* source, size_t frames)
{
    if (!target || target == source)
        return;
    if (source)
        copyWide(target, source, frames);
    else
        silenceWide(target, frames);
}

// frames is at least 8.
TAVELMOOR_AVX void moveRunsWide(float* const* targets, const float* const* sources, uint32_t count, size_t frames)
{
    for (uint32_t k = 0; k < count; ++k)
        moveRunWide(targets[k], sources[k], frames);
}

// Asked once, at load time, so that no block pays for it or takes the lock of a local static.
const bool kWideMoves = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();
#endif
#endif
}  // namespace

namespace
{
__attribute__((noinline)) void moveRunsPortable(float* const* targets, const float* const* sources, uint32_t count,
                                                uint32_t frames)
{
#if defined(TAVELMOOR_VECTOR_MOVES)
    if (frames >= 4)
        return moveRunsNarrow(targets, sources, count, frames);
#endif
    for (uint32_t k = 0; k < count; ++k)
    {
        float* const target = targets[k];
        const float* const source = sources[k];
        if (!target || target == source)
            continue;
        for (uint32_t i = 0; i < frames; ++i)
            target[i] = source ? source[i] : 0.0f;
    }
}
}  // namespace

void moveSampleRuns(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
#if defined(TAVELMOOR_WIDE_MOVES)
    if (frames >= 8 && kWideMoves)
        return moveRunsWide(targets, sources, count, frames);
#endif
    moveRunsPortable(targets, sources, count, frames);
}

void copySampleRuns(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
#if defined(TAVELMOOR_WIDE_MOVES)
    if (frames >= 8 && kWideMoves)
    {
        if (count == 2)
            return copyTwoRunsWide(targets[0], sources[0], targets[1], sources[1], frames);
        return moveRunsWide(targets, sources, count, frames);
    }
#endif
    moveRunsPortable(targets, sources, count, frames);
}

void moveSampleRunsNarrow(float* const* targets, const float* const* sources, uint32_t count, uint32_t frames)
{
    moveRunsPortable(targets, sources, count, frames);
}

void silenceSamples(float* target, uint32_t count)
{
    float* const targets[1] = {target};
    const float* const sources[1] = {nullptr};
    moveSampleRuns(targets, sources, 1, count);
}

// The sample moves under the frame loop and the bypass: every length a block may have (the vector
// loops, their overlapping last steps and the short runs), one, two and more runs, copies,
// silences, runs left alone, and nothing written outside a target. The four-float moves of a
// processor without AVX are held to the same results, and so are the AVX and the AVX-512 moves
// on their own (where the processor has them), at every alignment of target and source.
#include "samplemoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
using Mover = void (*)(float* const*, const float* const*, uint32_t, uint32_t);

// Each run's source and target in one arena with guard samples before and after every target.
struct Runs
{
    static constexpr size_t kGuard = 9;

    Runs(uint32_t count, uint32_t frames, uint32_t seed)
        : frames(frames), arena(static_cast<size_t>(count) * 2 * (frames + 2 * kGuard))
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (float& value : arena)
            value = sample(random);
        const size_t stride = frames + 2 * kGuard;
        for (uint32_t k = 0; k < count; ++k)
        {
            sources.push_back(arena.data() + (2 * k) * stride + kGuard);
            targets.push_back(arena.data() + (2 * k + 1) * stride + kGuard);
        }
    }

    uint32_t frames;
    std::vector<float> arena;
    std::vector<const float*> sources;
    std::vector<float*> targets;
};

// What a move must leave: every target run its source (or 0.0), everything else as it was.
std::vector<float> expectedAfter(const Runs& runs)
{
    std::vector<float> expected = runs.arena;
    for (size_t k = 0; k < runs.targets.size(); ++k)
    {
        float* const target = runs.targets[k];
        const float* const source = runs.sources[k];
        if (!target || target == source)
            continue;
        const size_t offset = static_cast<size_t>(target - runs.arena.data());
        for (uint32_t i = 0; i < runs.frames; ++i)
            expected[offset + i] = source ? source[i] : 0.0f;
    }
    return expected;
}

const uint32_t kLengths[] = {0,  1,  2,  3,  4,  5,  7,   8,   9,   15,  16,  17,  31,   32,   33,  47,
                             48, 63, 64, 65, 96, 127, 128, 129, 191, 200, 255, 256, 511, 4095, 4096, 4097};

void expectCopies(Mover move, const char* name)
{
    uint32_t seed = 1;
    for (const uint32_t count : {1u, 2u, 3u})
    {
        for (const uint32_t frames : kLengths)
        {
            SCOPED_TRACE(std::string(name) + ": " + std::to_string(count) + " runs of " + std::to_string(frames));
            Runs runs(count, frames, seed++);
            const std::vector<float> expected = expectedAfter(runs);
            move(runs.targets.data(), runs.sources.data(), count, frames);
            ASSERT_EQ(runs.arena, expected);
        }
    }
}

TEST(SampleMoves, CopyEveryLengthAndTouchNothingElse)
{
    expectCopies(&moveSampleRuns, "moveSampleRuns");
    expectCopies(&copySampleRuns, "copySampleRuns");
    expectCopies(&moveSampleRunsNarrow, "moveSampleRunsNarrow");
}

TEST(SampleMoves, SilenceNullSourcesAndLeaveNullTargetsAndRunsInPlace)
{
    uint32_t seed = 100;
    for (const Mover move : {&moveSampleRuns, &moveSampleRunsNarrow})
    {
        for (const uint32_t frames : kLengths)
        {
            SCOPED_TRACE(frames);
            Runs runs(4, frames, seed++);
            runs.sources[0] = nullptr;                // silence
            runs.targets[1] = nullptr;                // nothing to write
            runs.targets[2] = const_cast<float*>(runs.sources[2]); // in place
            const std::vector<float> expected = expectedAfter(runs);
            move(runs.targets.data(), runs.sources.data(), 4, frames);
            ASSERT_EQ(runs.arena, expected);
        }
    }
}

TEST(SampleMoves, TwoRunsIntoOneTargetEndWithTheSecond)
{
    // As frame by frame: the later run's sample is the one that stays.
    for (const uint32_t frames : kLengths)
    {
        SCOPED_TRACE(frames);
        Runs runs(2, frames, 300 + frames);
        runs.targets[1] = runs.targets[0];
        std::vector<float> expected = runs.arena;
        const size_t offset = static_cast<size_t>(runs.targets[0] - runs.arena.data());
        for (uint32_t i = 0; i < frames; ++i)
            expected[offset + i] = runs.sources[1][i];
        copySampleRuns(runs.targets.data(), runs.sources.data(), 2, frames);
        ASSERT_EQ(runs.arena, expected);
    }
}

TEST(SampleMoves, SilenceSamplesZeroesExactlyTheRun)
{
    for (const uint32_t frames : kLengths)
    {
        SCOPED_TRACE(frames);
        std::vector<float> buffer(frames + 20, 7.0f);
        silenceSamples(buffer.data() + 10, frames);
        for (size_t i = 0; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], i >= 10 && i < 10 + frames ? 0.0f : 7.0f) << i;
    }
}

// Each extension's moves on their own, those the processor has.
struct ExtensionMoves
{
    SampleMoveExtension extension;
    const char* name;
};

const ExtensionMoves kExtensions[] = {{SampleMoveExtension::none, "narrow"},
                                      {SampleMoveExtension::avx, "AVX"},
                                      {SampleMoveExtension::avx512, "AVX-512"}};

bool processorHas(SampleMoveExtension extension)
{
    return extension <= sampleMoveExtension();
}

TEST(SampleMoves, EachExtensionCopiesAndSilencesEveryLength)
{
    uint32_t seed = 500;
    for (const ExtensionMoves& moves : kExtensions)
    {
        if (!processorHas(moves.extension))
            continue;
        for (const uint32_t count : {1u, 2u, 3u})
        {
            for (const uint32_t frames : kLengths)
            {
                SCOPED_TRACE(std::string(moves.name) + ": " + std::to_string(count) + " runs of " +
                             std::to_string(frames));
                Runs copies(count, frames, seed++);
                std::vector<float> expected = expectedAfter(copies);
                copySampleRunsWith(moves.extension, copies.targets.data(), copies.sources.data(), count, frames);
                ASSERT_EQ(copies.arena, expected);

                Runs mixed(count + 3, frames, seed++);
                mixed.sources[0] = nullptr;
                mixed.targets[1] = nullptr;
                mixed.targets[2] = const_cast<float*>(mixed.sources[2]);
                expected = expectedAfter(mixed);
                moveSampleRunsWith(moves.extension, mixed.targets.data(), mixed.sources.data(), count + 3, frames);
                ASSERT_EQ(mixed.arena, expected);
            }
        }
    }
}

// The loops align the targets' stores to the vector width and leave the first and last
// vectors unaligned: every float offset of target and source within 64 bytes, and lengths
// around the loop's bounds.
TEST(SampleMoves, EachExtensionAtEveryAlignment)
{
    const uint32_t lengths[] = {8, 16, 17, 63, 64, 65, 127, 128, 129, 200, 257, 1000, 1024};
    std::mt19937 random(77);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (const ExtensionMoves& moves : kExtensions)
    {
        if (!processorHas(moves.extension))
            continue;
        for (const uint32_t frames : lengths)
        {
            for (size_t targetOffset = 0; targetOffset < 16; ++targetOffset)
            {
                for (size_t sourceOffset = 0; sourceOffset < 16; sourceOffset += 3)
                {
                    SCOPED_TRACE(std::string(moves.name) + ": " + std::to_string(frames) + " frames, target at +" +
                                 std::to_string(targetOffset) + ", source at +" + std::to_string(sourceOffset));
                    // Two runs: sources, then targets, each in a 64-byte aligned part of its own.
                    const size_t part = (frames + 32 + 15) / 16 * 16;
                    std::vector<float> storage(4 * part + 16);
                    float* const base = storage.data() + (16 - (reinterpret_cast<uintptr_t>(storage.data()) / 4) % 16) % 16;
                    for (float& value : storage)
                        value = sample(random);
                    const float* sources[2] = {base + sourceOffset, base + part + sourceOffset};
                    float* targets[2] = {base + 2 * part + targetOffset, base + 3 * part + targetOffset};
                    std::vector<float> expected = storage;
                    for (size_t k = 0; k < 2; ++k)
                    {
                        const size_t offset = static_cast<size_t>(targets[k] - storage.data());
                        std::copy(sources[k], sources[k] + frames, expected.begin() + static_cast<ptrdiff_t>(offset));
                    }
                    copySampleRunsWith(moves.extension, targets, sources, 2, frames);
                    ASSERT_EQ(storage, expected);

                    const float* silent[1] = {nullptr};
                    const size_t offset = static_cast<size_t>(targets[0] - storage.data());
                    std::fill_n(expected.begin() + static_cast<ptrdiff_t>(offset), frames, 0.0f);
                    moveSampleRunsWith(moves.extension, targets, silent, 1, frames);
                    ASSERT_EQ(storage, expected);
                }
            }
        }
    }
}

}  // namespace

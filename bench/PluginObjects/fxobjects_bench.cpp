// Per-sample cost of the DSP building blocks. Each filter row runs over the same noise buffer
// as the hand-written transposed direct form II loop, which is the floor to compare against.

#include "fxobjects.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
constexpr std::size_t kBlockSize = 4096;

// 32-bit float audio, as a host hands it to a plug-in.
const std::vector<float>& inputBlock()
{
    // Built on the first call and shared from then on. The fixed seed gives every row and every
    // run the same noise, so differences between rows do not come from the input.
    static const std::vector<float> block = [] {
        std::mt19937 generator(1234);
        std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
        std::vector<float> values(kBlockSize);
        for (float& v : values)
            v = distribution(generator);
        return values;
    }();
    return block;
}

// A resonant low-pass: every coefficient is non-zero and non-trivial.
AudioFilter designedFilter()
{
    AudioFilter filter;
    filter.reset(48000.0);
    filter.setFilter(filterDesign::kSecondOrderLowPass, 1000.0, 2.0, 0.0);
    return filter;
}

// Derives from AudioFilter to reach its biquad member and choose the structure there.
class StructureFilter : public AudioFilter
{
public:
    // The designed filter is copied into the base first; the body then replaces only the biquad's
    // parameters, so the rows start from one design.
    explicit StructureFilter(biquadStructure structure) : AudioFilter(designedFilter())
    {
        BiquadParameters params;
        params.structure = structure;
        biquad.setParameters(params);
    }
};

// Call it after the timed loop, when the iteration count is final. It passes the total rather than
// a per-iteration count: 1000 iterations of 4096 samples in 8.192 ms give 2 ns per sample.
void reportPerSample(benchmark::State& state, std::size_t samplesPerIteration)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samplesPerIteration));
    // An inverted rate: seconds per sample, printed with its unit prefix (ns).
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(state.iterations() * samplesPerIteration),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HandWrittenTransposedDirectFormII(benchmark::State& state)
{
    const std::vector<float>& input = inputBlock();
    std::vector<float> output(kBlockSize);
    const AudioFilter designed = designedFilter();
    const double* c = designed.getCoefficients();
    // Copied to locals so that the loop does not reload them through the pointer after each store
    // to output.
    const double a0 = c[Biquad::kA0], a1 = c[Biquad::kA1], a2 = c[Biquad::kA2];
    const double b1 = c[Biquad::kB1], b2 = c[Biquad::kB2];
    // Declared outside the timed loop: the filter state carries over from one pass to the next, as
    // in one continuous signal.
    double s1 = 0.0, s2 = 0.0;
    for (auto _ : state)
    {
        for (std::size_t n = 0; n < kBlockSize; ++n)
        {
            const double x = input[n];
            const double y = a0 * x + s1;
            // The order matters: y needs the old s1, and s1 needs the old s2, so s2 is written
            // last. From zero state, x = 1 gives y = a0, s1 = a1 - b1 * a0 and s2 = a2 - b2 * a0;
            // with x = 0 next, y is that s1.
            s1 = a1 * x - b1 * y + s2;
            s2 = a2 * x - b2 * y;
            output[n] = static_cast<float>(y);
        }
        // Lets the buffer's address escape, so that the clobber below forces the samples to be
        // written on each pass.
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, kBlockSize);
}

void BM_BiquadProcessAudioSample(benchmark::State& state)
{
    const std::vector<float>& input = inputBlock();
    std::vector<float> output(kBlockSize);
    Biquad biquad;
    // The temporary filter lives only until the end of this statement, so its coefficient pointer
    // must not be kept beyond it.
    biquad.setCoefficients(designedFilter().getCoefficients());
    BiquadParameters params;
    params.structure = static_cast<biquadStructure>(state.range(0));
    biquad.setParameters(params);
    for (auto _ : state)
    {
        for (std::size_t n = 0; n < kBlockSize; ++n)
            output[n] = static_cast<float>(biquad.processAudioSample(input[n]));
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, kBlockSize);
}

void BM_AudioFilterProcessAudioSample(benchmark::State& state)
{
    const std::vector<float>& input = inputBlock();
    std::vector<float> output(kBlockSize);
    StructureFilter filter(static_cast<biquadStructure>(state.range(0)));
    for (auto _ : state)
    {
        for (std::size_t n = 0; n < kBlockSize; ++n)
            output[n] = static_cast<float>(filter.processAudioSample(input[n]));
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, kBlockSize);
}

// Through the interface, as a core holding a list of processors would call it.
void BM_AudioFilterProcessAudioSampleVirtual(benchmark::State& state)
{
    const std::vector<float>& input = inputBlock();
    std::vector<float> output(kBlockSize);
    AudioFilter filter = designedFilter();
    IAudioSignalProcessor* processor = &filter;
    // Hides from the compiler which object the pointer refers to; otherwise it could resolve the
    // call statically and the row would no longer measure virtual dispatch.
    benchmark::DoNotOptimize(processor);
    for (auto _ : state)
    {
        for (std::size_t n = 0; n < kBlockSize; ++n)
            output[n] = static_cast<float>(processor->processAudioSample(input[n]));
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    reportPerSample(state, kBlockSize);
}

void BM_AudioFilterCalculateFilterCoeffs(benchmark::State& state)
{
    AudioFilter filter;
    filter.reset(48000.0);
    filter.setFilter(static_cast<filterDesign>(state.range(0)), 1000.0, 2.0, 6.0);
    double fc = 1000.0;
    for (auto _ : state)
    {
        // Steps 1001, 1002 up to 2000, then back to 1000, so no call repeats the frequency before
        // it and an unchanged value cannot shorten the work.
        fc = fc < 2000.0 ? fc + 1.0 : 1000.0;
        benchmark::DoNotOptimize(filter.setFrequency(fc));
    }
}

void BM_LFORenderAudioOutput(benchmark::State& state)
{
    LFO lfo;
    lfo.setWaveform(static_cast<lfoWaveform>(state.range(0)));
    lfo.setFrequency(3.3);
    lfo.reset(48000.0);
    for (auto _ : state)
    {
        // One sample per iteration, so the time column is already the cost per sample and
        // reportPerSample is not needed.
        SignalGenData data = lfo.renderAudioOutput();
        benchmark::DoNotOptimize(data);
    }
}

void BM_AudioDetectorProcessAudioSample(benchmark::State& state)
{
    const std::vector<float>& input = inputBlock();
    AudioDetector detector;
    detector.setDetectMode(static_cast<uint32_t>(state.range(0)));
    detector.reset(48000.0);
    // Summing uses each detector result, so one DoNotOptimize per pass is enough to keep the calls
    // alive.
    double sum = 0.0;
    for (auto _ : state)
    {
        for (std::size_t n = 0; n < kBlockSize; ++n)
            sum += detector.processAudioSample(input[n]);
        benchmark::DoNotOptimize(sum);
    }
    reportPerSample(state, kBlockSize);
}
} // namespace

BENCHMARK(BM_HandWrittenTransposedDirectFormII);
BENCHMARK(BM_BiquadProcessAudioSample)->ArgName("structure")->DenseRange(0, 3);
BENCHMARK(BM_AudioFilterProcessAudioSample)->ArgName("structure")->DenseRange(0, 3);
BENCHMARK(BM_AudioFilterProcessAudioSampleVirtual);
// Both ends of a DenseRange are included: 0 to 28 makes 29 rows, each value cast to the enum in
// the benchmark.
BENCHMARK(BM_AudioFilterCalculateFilterCoeffs)->ArgName("design")->DenseRange(0, 28);
BENCHMARK(BM_LFORenderAudioOutput)->ArgName("waveform")->DenseRange(0, 2);
BENCHMARK(BM_AudioDetectorProcessAudioSample)->ArgName("mode")->DenseRange(0, 2);

/*
 * Checks the audio building blocks numerically: the biquad, the filter designs on top of it, the
 * low-frequency oscillator, the level detector and a few free functions. Most tests follow one
 * path: set a sample rate with reset, configure the object, feed it noise, a step, a sine or
 * silence, and compare the output with a closed form or with a second object built another way.
 * Exact comparison is used where both sides do the same arithmetic, and a tolerance where rounding
 * may differ. One table of designs drives both the predicted and the measured response. The last
 * test runs all the processors while counting allocations.
 */
#include "fxobjects.h"

#include "allocationcounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.141592653589793;
// This is 0.95 times pi / 2, just short of the pole of the tangent at 1.5708. The bandwidth tests
// expect larger arguments to be replaced by this value.
constexpr double kTanLimit = 1.4922565104551517;

// Turns a plain number into a design, which lets tests loop over the codes and pass numbers that
// have no enumerator.
filterDesign designCode(uint32_t code)
{
    return static_cast<filterDesign>(code);
}

// Takes a snapshot that stays valid when the filter recalculates, and that compares element by
// element with ==. The pointer has to lead to at least kNumCoefficients values.
std::vector<double> coefficientsOf(const double* c)
{
    return std::vector<double>(c, c + Biquad::kNumCoefficients);
}

// Magnitude of the whole filter, d0 + c0 * H(z), folded into one biquad for getMagResponse.
double filterMagnitude(const AudioFilter& filter, double theta)
{
    const double* c = filter.getCoefficients();
    const double wet = c[Biquad::kC0];
    const double dry = c[Biquad::kD0];
    // Over the common denominator, d0 + c0 * N / D becomes (d0 * D + c0 * N) / D. D begins with 1,
    // so the first term is d0 + c0 * a0, the next d0 * b1 + c0 * a1, and the denominator stays as
    // it was.
    return getMagResponse(theta, dry + wet * c[Biquad::kA0], dry * c[Biquad::kB1] + wet * c[Biquad::kA1],
                          dry * c[Biquad::kB2] + wet * c[Biquad::kA2], c[Biquad::kB1], c[Biquad::kB2]);
}

// Sets the rate before the design, because the coefficients are computed from the rate in force
// when setFilter runs. EXPECT is used since ASSERT needs a function returning void; a refused
// setting therefore reports a failure and the filter is still returned.
AudioFilter makeFilter(filterDesign design, double fc, double q, double boost_dB, double fs)
{
    AudioFilter filter;
    filter.reset(fs);
    EXPECT_TRUE(filter.setFilter(design, fc, q, boost_dB));
    return filter;
}

// The same seed gives the same values on each run, so a failure repeats. The callers compare
// processors with each other or with the input, never with stored output numbers.
std::vector<double> noise(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> distribution(-1.0, 1.0);
    std::vector<double> values(count);
    for (double& v : values)
        v = distribution(generator);
    return values;
}

// Exposes the protected state the public interface leaves out, for the tests that need it.
class FilterProbe : public AudioFilter
{
public:
    // Changes the structure of the inner biquad without the filter taking part, which lets a test
    // show that reset puts the structure back.
    void useStructure(biquadStructure structure)
    {
        BiquadParameters params;
        params.structure = structure;
        biquad.setParameters(params);
    }
};

class DetectorProbe : public AudioDetector
{
public:
    // Writes the field alone, skipping the recalculation that setSampleRate performs, so the
    // coefficients stay at the old rate.
    void overwriteSampleRate(double fs) { sampleRate = fs; }
};

class LfoProbe : public LFO
{
public:
    // After a render call this is the phase the next call starts from, and it may lie beyond 1
    // because wrapping happens at the start of that next call.
    double phase() const { return phaseCounter; }
    double quadraturePhase() const { return quadraturePhaseCounter; }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Free functions and constants

TEST(FxObjects, SqrtTwoIsTheDoubleNearestTheSquareRootOfTwo)
{
    EXPECT_EQ(kSqrtTwo, 1.4142135623730951);
}

TEST(CheckFloatUnderflow, FlushesOnlyMagnitudesBelowTheSmallestNormalFloatBound)
{
    struct Case
    {
        double value;
        bool flushed;
    };
    // This decimal lies slightly above the exact smallest normal float. That is why
    // numeric_limits<float>::min(), widened to double, is expected to be flushed while the bound
    // itself is kept.
    const double bound = 1.175494351e-38;
    const Case cases[] = {
        {1e-40, true},
        {-1e-40, true},
        {std::numeric_limits<double>::denorm_min(), true},
        {static_cast<double>(std::numeric_limits<float>::min()), true},
        {std::nextafter(bound, 0.0), true},
        {-std::nextafter(bound, 0.0), true},
        {bound, false},
        {-bound, false},
        {1e-30, false},
        {-1e-30, false},
        {0.0, false},
        {1.0, false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        double value = c.value;
        // The return value tells whether a flush took place and the argument is changed in place.
        // An input of 0 therefore answers false even though it is 0 afterwards.
        EXPECT_EQ(checkFloatUnderflow(value), c.flushed);
        EXPECT_EQ(value, c.flushed ? 0.0 : c.value);
    }
}

TEST(GetMagResponse, UnitNumeratorAndNoPolesIsOneEverywhere)
{
    for (double theta = 0.0; theta <= kPi; theta += kPi / 64.0)
        EXPECT_DOUBLE_EQ(getMagResponse(theta, 1.0, 0.0, 0.0, 0.0, 0.0), 1.0) << theta;
}

TEST(GetMagResponse, MatchesTheTransferFunctionOnTheUnitCircle)
{
    // The poles have magnitude sqrt(0.5), about 0.71, so the denominator stays clear of 0 on the
    // unit circle and the narrow tolerance is realistic.
    const double a0 = 0.3, a1 = -0.45, a2 = 0.2, b1 = -1.1, b2 = 0.5;
    for (double theta = 0.0; theta <= kPi; theta += kPi / 50.0)
    {
        // On the unit circle a delay of one sample is exp(-j * theta). Evaluating the fraction in
        // complex arithmetic gives a reference that shares no formula with the real-valued closed
        // form.
        const std::complex<double> z1 = std::polar(1.0, -theta);
        const std::complex<double> h =
            (a0 + a1 * z1 + a2 * z1 * z1) / (1.0 + b1 * z1 + b2 * z1 * z1);
        EXPECT_NEAR(getMagResponse(theta, a0, a1, a2, b1, b2), std::abs(h), 1e-12) << theta;
    }
}

TEST(GetMagResponse, ANegativeRoundingResultIsTakenAsZero)
{
    // At the notch of this band-stop the numerator rounds to slightly below 0; the magnitude
    // must read as silence, not NaN.
    const AudioFilter notch = makeFilter(filterDesign::kSecondOrderBandStop, 20.0, 7.0, 0.0, 48000.0);
    const double* k = notch.getCoefficients();
    const double theta = 2.0 * kPi * 20.0 / 48000.0;
    const double c = std::cos(theta);
    const double a0 = k[Biquad::kA0], a1 = k[Biquad::kA1], a2 = k[Biquad::kA2];
    // This is |a0 + a1 z + a2 z^2|^2 written out in c = cos(theta), using cos(2 theta) = 2 c^2 -
    // 1. Mathematically it cannot be negative, so a value below 0 is pure rounding.
    const double numerator =
        a1 * a1 + (a0 - a2) * (a0 - a2) + 2.0 * a1 * (a0 + a2) * c + 4.0 * a0 * a2 * c * c;
    // Guards the premise: if the arithmetic no longer rounds below 0 here, the test stops instead
    // of passing without having exercised the case.
    ASSERT_LT(numerator, 0.0);
    EXPECT_EQ(getMagResponse(theta, a0, a1, a2, k[Biquad::kB1], k[Biquad::kB2]), 0.0);
}

TEST(UnipolarToBipolar, MapsZeroToOneOntoMinusOneToOne)
{
    EXPECT_EQ(unipolarToBipolar(0.75), 0.5);
    EXPECT_EQ(unipolarToBipolar(0.0), -1.0);
    EXPECT_EQ(unipolarToBipolar(1.0), 1.0);
}

// ---------------------------------------------------------------------------------------------
// Biquad

TEST(Biquad, DefaultPassesAudioUnchanged)
{
    Biquad biquad;
    EXPECT_EQ(biquad.getParameters().structure, biquadStructure::kTransposedDirectFormII);
    for (double x : noise(64, 1))
        EXPECT_EQ(biquad.processAudioSample(x), x);
}

TEST(Biquad, InterfaceDefaults)
{
    Biquad biquad;
    IAudioSignalProcessor& processor = biquad;
    EXPECT_FALSE(processor.canProcessAudioFrame());
    EXPECT_EQ(processor.processAuxInputAudioSample(0.25), 0.25);
    float in[2] = {0.5f, -0.5f};
    // The output starts at 1 so that a call that wrote to it would show; a refused frame has to
    // leave the buffer alone.
    float out[2] = {1.0f, 1.0f};
    EXPECT_FALSE(processor.processAudioFrame(in, out, 2, 2));
    EXPECT_EQ(out[0], 1.0f);
    // Neither call may affect the signal: the default biquad still returns its input exactly.
    processor.enableAuxInput(true);
    processor.setSampleRate(96000.0);
    EXPECT_EQ(processor.processAudioSample(0.75), 0.75);
}

TEST(Biquad, AllFourStructuresGiveTheSameOutput)
{
    // A Q of 5 gives a resonance that rings, so the delayed samples carry real weight in each
    // structure.
    const AudioFilter designed = makeFilter(filterDesign::kSecondOrderLowPass, 800.0, 5.0, 0.0, 44100.0);
    const std::vector<double> input = noise(2000, 2);
    const biquadStructure structures[] = {
        biquadStructure::kDirectFormI, biquadStructure::kDirectFormII,
        biquadStructure::kTransposedDirectFormI, biquadStructure::kTransposedDirectFormII};

    std::vector<std::vector<double>> outputs;
    for (biquadStructure structure : structures)
    {
        Biquad biquad;
        biquad.setCoefficients(designed.getCoefficients());
        BiquadParameters params;
        params.structure = structure;
        biquad.setParameters(params);
        std::vector<double> output;
        for (double x : input)
            output.push_back(biquad.processAudioSample(x));
        outputs.push_back(output);
    }
    // The first structure serves as the reference. The four agree mathematically but round in a
    // different order, hence the tolerance, and ASSERT ends the test at the first mismatch instead
    // of reporting thousands.
    for (std::size_t s = 1; s < outputs.size(); ++s)
        for (std::size_t n = 0; n < input.size(); ++n)
            ASSERT_NEAR(outputs[s][n], outputs[0][n], 1e-12) << "structure " << s << " sample " << n;
}

TEST(Biquad, UnknownStructureCodePassesInputThroughAndKeepsState)
{
    const AudioFilter designed = makeFilter(filterDesign::kButterworthLowPass, 500.0, 1.0, 0.0, 48000.0);
    Biquad biquad;
    biquad.setCoefficients(designed.getCoefficients());
    biquad.processAudioSample(1.0);
    // What one sample has left in the delays of the default structure; it is compared again after
    // the detour through the unknown code.
    const double pending = biquad.getS_value();

    BiquadParameters params;
    // One past the last of the four structures.
    params.structure = static_cast<biquadStructure>(4);
    biquad.setParameters(params);
    for (double x : noise(32, 3))
        EXPECT_EQ(biquad.processAudioSample(x), x);
    EXPECT_EQ(biquad.getS_value(), 0.0);

    params.structure = biquadStructure::kTransposedDirectFormII;
    biquad.setParameters(params);
    // The stored value reappears exactly, so neither switching the structure nor the 32 samples
    // passed through touched the delays.
    EXPECT_EQ(biquad.getS_value(), pending);
}

TEST(Biquad, StorageComponentPredictsTheNextOutput)
{
    const AudioFilter designed = makeFilter(filterDesign::kSecondOrderBandPass, 1200.0, 3.0, 0.0, 48000.0);
    const double a0 = designed.getCoefficients()[Biquad::kA0];
    for (biquadStructure structure :
         {biquadStructure::kDirectFormI, biquadStructure::kTransposedDirectFormII})
    {
        Biquad biquad;
        biquad.setCoefficients(designed.getCoefficients());
        BiquadParameters params;
        params.structure = structure;
        biquad.setParameters(params);
        const std::vector<double> input = noise(100, 4);
        for (std::size_t n = 0; n + 1 < input.size(); ++n)
        {
            // The output splits into a0 * x(n) + s, where s depends on earlier samples only. It
            // can therefore be read before the next input is known, and adding a0 times that input
            // has to give the next output.
            biquad.processAudioSample(input[n]);
            const double s = biquad.getS_value();
            // Works on a copy so that looking one sample ahead does not advance the biquad under
            // test, which processes the same sample in the next pass.
            Biquad copy = biquad;
            EXPECT_NEAR(copy.processAudioSample(input[n + 1]), a0 * input[n + 1] + s, 1e-14);
        }
    }
    for (biquadStructure structure :
         {biquadStructure::kDirectFormII, biquadStructure::kTransposedDirectFormI})
    {
        Biquad biquad;
        biquad.setCoefficients(designed.getCoefficients());
        BiquadParameters params;
        params.structure = structure;
        biquad.setParameters(params);
        biquad.processAudioSample(1.0);
        // These two structures report 0 even with a sample in their delays, so a caller cannot use
        // the value to predict their output.
        EXPECT_EQ(biquad.getS_value(), 0.0);
    }
}

TEST(Biquad, ResetClearsStateAndKeepsCoefficientsAndStructure)
{
    const AudioFilter designed = makeFilter(filterDesign::kSecondOrderHighPass, 300.0, 0.9, 0.0, 48000.0);
    Biquad biquad;
    biquad.setCoefficients(designed.getCoefficients());
    BiquadParameters params;
    params.structure = biquadStructure::kDirectFormI;
    biquad.setParameters(params);
    const std::vector<double> input = noise(50, 5);
    std::vector<double> first;
    for (double x : input)
        first.push_back(biquad.processAudioSample(x));

    // A different rate is passed on purpose: the biquad stores finished coefficients and must not
    // alter them. Replaying the same input then has to repeat each output exactly, which a
    // leftover delay value would prevent.
    EXPECT_TRUE(biquad.reset(96000.0));
    EXPECT_EQ(biquad.getParameters().structure, biquadStructure::kDirectFormI);
    EXPECT_EQ(coefficientsOf(biquad.getCoefficients()), coefficientsOf(designed.getCoefficients()));
    for (std::size_t n = 0; n < input.size(); ++n)
        EXPECT_EQ(biquad.processAudioSample(input[n]), first[n]);
}

TEST(Biquad, OutputsAndFeedbackBelowTheFloatRangeAreFlushed)
{
    const AudioFilter designed = makeFilter(filterDesign::kOnePoleLowPass, 100.0, 1.0, 0.0, 48000.0);
    // The pass-through of an unknown structure code is an output too.
    for (biquadStructure structure :
         {biquadStructure::kDirectFormI, biquadStructure::kDirectFormII,
          biquadStructure::kTransposedDirectFormI, biquadStructure::kTransposedDirectFormII,
          static_cast<biquadStructure>(4)})
    {
        Biquad biquad;
        biquad.setCoefficients(designed.getCoefficients());
        BiquadParameters params;
        params.structure = structure;
        biquad.setParameters(params);
        // 1e-39 is below the bound of about 1.18e-38, so it has to come out as 0 even when the
        // structure merely passes it through.
        EXPECT_EQ(biquad.processAudioSample(1e-39), 0.0);
        // Starts the decay from cleared delays, so that the impulse below is all that is in them.
        biquad.reset(48000.0);
        biquad.processAudioSample(1.0);
        double y = 1.0;
        int samples = 0;
        // The pole lies at about 0.987, so the four known structures need roughly 6300 samples of
        // silence to fall below the bound. The limit of 100000 ends the loop if the decay never
        // reaches 0.
        while (y != 0.0 && samples < 100000)
        {
            y = biquad.processAudioSample(0.0);
            // Nothing may appear between 0 and the bound: an output is either flushed or a normal
            // float in size.
            ASSERT_TRUE(y == 0.0 || std::fabs(y) >= 1.175494351e-38);
            ++samples;
        }
        EXPECT_EQ(y, 0.0) << "the decay reaches an exact 0";
    }
}

TEST(BiquadParameters, CopiesTheStructureAndSurvivesSelfAssignment)
{
    BiquadParameters a;
    a.structure = biquadStructure::kTransposedDirectFormI;
    BiquadParameters b;
    b = a;
    EXPECT_EQ(b.structure, biquadStructure::kTransposedDirectFormI);
    BiquadParameters& alias = b;
    // Assignment through a reference to the same object has to leave its structure as it was.
    b = alias;
    EXPECT_EQ(b.structure, biquadStructure::kTransposedDirectFormI);
}

// ---------------------------------------------------------------------------------------------
// AudioFilter: construction, lifecycle, mixing

TEST(AudioFilter, DefaultPassesAudioUnchangedUntilConfigured)
{
    AudioFilter filter;
    EXPECT_EQ(filter.getDesign(), filterDesign::kFirstOrderLowPass);
    EXPECT_EQ(filter.getFrequency(), 1000.0);
    EXPECT_NEAR(filter.getQ(), 0.70710678118654757, 1e-16);
    EXPECT_EQ(filter.getBoostCut_dB(), 0.0);
    EXPECT_EQ(filter.getSampleRate(), 44100.0);
    EXPECT_FALSE(filter.canProcessAudioFrame());

    for (double x : noise(64, 6))
        EXPECT_EQ(filter.processAudioSample(x), x);
    // reset stores the rate but computes no coefficients, so the filter goes on passing audio
    // although its design already reads as a low-pass.
    EXPECT_TRUE(filter.reset(48000.0));
    for (double x : noise(64, 7))
        EXPECT_EQ(filter.processAudioSample(x), x);

    // Unlike reset, this recalculates, and the stored default design takes effect.
    filter.setSampleRate(48000.0);
    EXPECT_NE(filter.processAudioSample(1.0), 1.0) << "now a low-pass";
}

TEST(AudioFilter, ResetSelectsTransposedDirectFormIIClearsStateAndKeepsTheCoefficients)
{
    FilterProbe filter;
    filter.reset(48000.0);
    ASSERT_TRUE(filter.setFilter(filterDesign::kButterworthLowPass, 2000.0, 1.0, 0.0));
    const std::vector<double> at48k = coefficientsOf(filter.getCoefficients());
    // Leaves the filter in another structure with samples in its delays, so that each effect of
    // the reset below can be seen.
    filter.useStructure(biquadStructure::kDirectFormI);
    filter.processAudioSample(1.0);
    filter.processAudioSample(0.5);

    EXPECT_TRUE(filter.reset(96000.0));
    EXPECT_EQ(filter.getBiquad().getParameters().structure, biquadStructure::kTransposedDirectFormII);
    EXPECT_EQ(filter.getSampleRate(), 96000.0);
    EXPECT_EQ(coefficientsOf(filter.getCoefficients()), at48k);
    // The filter and its biquad each hold a set of coefficients, and the two have to stay equal.
    EXPECT_EQ(coefficientsOf(filter.getBiquad().getCoefficients()), at48k);
    // With cleared delays the answer to an impulse is a0 alone; anything left over would add to
    // it.
    EXPECT_EQ(filter.processAudioSample(1.0), at48k[Biquad::kA0]) << "state cleared";

    // The rate is already 96000, yet the call still recalculates. After a reset this is the step
    // that brings the coefficients to the new rate.
    filter.setSampleRate(96000.0);
    const AudioFilter fresh = makeFilter(filterDesign::kButterworthLowPass, 2000.0, 1.0, 0.0, 96000.0);
    EXPECT_EQ(coefficientsOf(filter.getCoefficients()), coefficientsOf(fresh.getCoefficients()));
}

TEST(AudioFilter, EachSetterStoresItsValueAndRecomputes)
{
    AudioFilter filter;
    filter.reset(48000.0);
    const double q0 = filter.getQ();
    // Compares the filter, changed one setter at a time, with one configured by a single setFilter
    // call. Both go through the same calculation, so the coefficients have to be identical and not
    // merely close. The filter is captured by reference, so each call looks at its present state.
    auto expectDesigned = [&](filterDesign design, double fc, double q, double boost) {
        const AudioFilter reference = makeFilter(design, fc, q, boost, 48000.0);
        EXPECT_EQ(coefficientsOf(filter.getCoefficients()), coefficientsOf(reference.getCoefficients()));
        EXPECT_EQ(coefficientsOf(filter.getBiquad().getCoefficients()),
                  coefficientsOf(reference.getCoefficients()));
        EXPECT_EQ(filter.getDesign(), design);
        EXPECT_EQ(filter.getFrequency(), fc);
        EXPECT_EQ(filter.getQ(), q);
        EXPECT_EQ(filter.getBoostCut_dB(), boost);
    };

    EXPECT_TRUE(filter.setDesign(filterDesign::kSecondOrderLowPass));
    expectDesigned(filterDesign::kSecondOrderLowPass, 1000.0, q0, 0.0);
    EXPECT_TRUE(filter.setFrequency(2500.0));
    expectDesigned(filterDesign::kSecondOrderLowPass, 2500.0, q0, 0.0);
    EXPECT_TRUE(filter.setQ(4.0));
    expectDesigned(filterDesign::kSecondOrderLowPass, 2500.0, 4.0, 0.0);
    // The design changes while the boost is still 0 and the boost follows, so the intermediate
    // setting has to be accepted too.
    EXPECT_TRUE(filter.setDesign(filterDesign::kParametricEQ));
    EXPECT_TRUE(filter.setBoostCut_dB(-9.0));
    expectDesigned(filterDesign::kParametricEQ, 2500.0, 4.0, -9.0);
    EXPECT_TRUE(filter.setFilter(filterDesign::kFirstOrderHighShelf, 700.0, 1.5, 4.0));
    expectDesigned(filterDesign::kFirstOrderHighShelf, 700.0, 1.5, 4.0);
}

TEST(AudioFilter, ShelvesAndParametricEqAddTheScaledShapeToTheDryInput)
{
    const double boost_dB = 9.0;
    // For 9 dB this gives about 2.818, so the shape is scaled by 1.818 and added to the untouched
    // input.
    const double m = std::pow(10.0, boost_dB / 20.0);
    for (filterDesign design : {filterDesign::kFirstOrderLowShelf, filterDesign::kFirstOrderHighShelf,
                                filterDesign::kParametricEQ})
    {
        AudioFilter filter = makeFilter(design, 1500.0, 1.5, boost_dB, 48000.0);
        EXPECT_DOUBLE_EQ(filter.getCoefficients()[Biquad::kC0], m - 1.0);
        EXPECT_EQ(filter.getCoefficients()[Biquad::kD0], 1.0);
        // A bare biquad given the same coefficients produces the shape without the mix; c0 and d0
        // are applied by the filter around it.
        Biquad shape;
        shape.setCoefficients(filter.getCoefficients());
        for (double x : noise(200, 8))
            EXPECT_EQ(filter.processAudioSample(x), x + (m - 1.0) * shape.processAudioSample(x));
    }

    // The same 9 dB has to be ignored by a design without a gain: c0 is 1 and d0 is 0, so the
    // output is the biquad's own.
    AudioFilter lowPass = makeFilter(filterDesign::kSecondOrderLowPass, 1500.0, 1.5, boost_dB, 48000.0);
    EXPECT_EQ(lowPass.getCoefficients()[Biquad::kC0], 1.0);
    EXPECT_EQ(lowPass.getCoefficients()[Biquad::kD0], 0.0);
    Biquad shape;
    shape.setCoefficients(lowPass.getCoefficients());
    for (double x : noise(200, 9))
        EXPECT_EQ(lowPass.processAudioSample(x), shape.processAudioSample(x));
}

// ---------------------------------------------------------------------------------------------
// AudioFilter: coefficient values and limits of single designs

TEST(AudioFilterDesigns, OnePoleLowPassCoefficientsAndUnitStep)
{
    AudioFilter filter = makeFilter(filterDesign::kOnePoleLowPass, 1000.0, 0.707, 0.0, 44100.0);
    // At 1000 Hz and 44100 Hz, g is about 1.0101 and p about -0.8674, which makes a0 about 0.1326.
    // Since a0 = 1 + p, the gain at DC is (1 + p) / (1 + p) = 1.
    const double g = 2.0 - std::cos(2.0 * kPi * 1000.0 / 44100.0);
    const double p = std::sqrt(g * g - 1.0) - g;
    const std::vector<double> expected = {1.0 + p, 0.0, 0.0, p, 0.0, 1.0, 0.0};
    EXPECT_EQ(coefficientsOf(filter.getCoefficients()), expected);

    double y = 0.0;
    double previous = -1.0;
    for (int n = 0; n < 2000; ++n)
    {
        y = filter.processAudioSample(1.0);
        ASSERT_GE(y, previous) << "rises monotonically";
        // The extra 1e-15 leaves room for rounding in the last digits as the step settles at 1.
        ASSERT_LE(y, 1.0 + 1e-15);
        previous = y;
    }
    EXPECT_NEAR(y, 1.0, 1e-12);
}

TEST(AudioFilterDesigns, ButterworthLowPassAtAQuarterOfTheSampleRate)
{
    AudioFilter filter = makeFilter(filterDesign::kButterworthLowPass, 12000.0, 1.0, 0.0, 48000.0);
    const double* c = filter.getCoefficients();
    // At a quarter of the rate the tangent of pi * fc / fs is 1. Then a0 = 1 / (2 + sqrt(2)) =
    // 0.29289, b1 vanishes and b2 = (2 - sqrt(2)) * a0 = 0.17157.
    EXPECT_NEAR(c[Biquad::kA0], 0.2928932188134524, 1e-15);
    EXPECT_DOUBLE_EQ(c[Biquad::kA1], 2.0 * c[Biquad::kA0]);
    EXPECT_EQ(c[Biquad::kA2], c[Biquad::kA0]);
    EXPECT_NEAR(c[Biquad::kB1], 0.0, 1e-15);
    EXPECT_NEAR(c[Biquad::kB2], 0.1715728752538099, 1e-15);
}

TEST(AudioFilterDesigns, BandwidthTangentArgumentsStopAtNinetyFivePercentOfTheirPole)
{
    // fc / Q = 30000 Hz at 48 kHz puts pi (fc / Q) / fs, and theta / (2 Q), beyond the limit.
    const double fs = 48000.0, fc = 6000.0, q = 0.2, boost = 6.0;
    const double theta = 2.0 * kPi * fc / fs;
    // Both arguments come to 1.9635, beyond pi / 2, where the tangent turns negative (about
    // -2.414). Asserting this first makes sure the blocks below really reach the limit.
    ASSERT_GT(kPi * (fc / q) / fs, kTanLimit);
    ASSERT_GT(theta / (2.0 * q), kTanLimit);

    {
        const AudioFilter f = makeFilter(filterDesign::kButterworthBandPass, fc, q, boost, fs);
        // With the limited argument the tangent is about 12.706, so C is about 0.0787 and a0 about
        // 0.927.
        const double C = 1.0 / std::tan(kTanLimit);
        const double D = 2.0 * std::cos(theta);
        const double a0 = 1.0 / (1.0 + C);
        const double* c = f.getCoefficients();
        EXPECT_DOUBLE_EQ(c[Biquad::kA0], a0);
        EXPECT_DOUBLE_EQ(c[Biquad::kA2], -a0);
        EXPECT_DOUBLE_EQ(c[Biquad::kB1], -a0 * C * D);
        EXPECT_DOUBLE_EQ(c[Biquad::kB2], a0 * (C - 1.0));
    }
    {
        const AudioFilter f = makeFilter(filterDesign::kButterworthBandStop, fc, q, boost, fs);
        // The band-stop uses the tangent itself and not its reciprocal, so C is about 12.706 and
        // a0 about 0.073.
        const double C = std::tan(kTanLimit);
        const double D = 2.0 * std::cos(theta);
        const double a0 = 1.0 / (1.0 + C);
        const double* c = f.getCoefficients();
        EXPECT_DOUBLE_EQ(c[Biquad::kA0], a0);
        EXPECT_DOUBLE_EQ(c[Biquad::kA1], -a0 * D);
        EXPECT_DOUBLE_EQ(c[Biquad::kA2], a0);
        EXPECT_DOUBLE_EQ(c[Biquad::kB1], -a0 * D);
        EXPECT_DOUBLE_EQ(c[Biquad::kB2], a0 * (1.0 - C));
    }
    {
        const AudioFilter f = makeFilter(filterDesign::kSecondOrderAllPass, fc, q, boost, fs);
        const double T = std::tan(kTanLimit);
        // With T at about 12.706, s is about 0.854. The numerator (-s, v(1 - s), 1) is the
        // denominator (1, v(1 - s), -s) read backwards, which is what keeps the magnitude at 1.
        const double s = (T - 1.0) / (T + 1.0);
        const double v = -std::cos(theta);
        const double* c = f.getCoefficients();
        EXPECT_DOUBLE_EQ(c[Biquad::kA0], -s);
        EXPECT_DOUBLE_EQ(c[Biquad::kA1], v * (1.0 - s));
        EXPECT_DOUBLE_EQ(c[Biquad::kA2], 1.0);
        EXPECT_DOUBLE_EQ(c[Biquad::kB1], v * (1.0 - s));
        EXPECT_DOUBLE_EQ(c[Biquad::kB2], -s);
    }
    {
        const AudioFilter f = makeFilter(filterDesign::kParametricEQ, fc, q, boost, fs);
        const double m = std::pow(10.0, boost / 20.0);
        // The limit applies to the tangent's argument and the gain factor comes afterwards: for 6
        // dB, m is about 1.995 and u about 16.97, which gives beta of about -0.444 and a0 of about
        // 0.944.
        const double u = (4.0 / (1.0 + m)) * std::tan(kTanLimit);
        const double beta = 0.5 * (1.0 - u) / (1.0 + u);
        const double gamma = (0.5 + beta) * std::cos(theta);
        const double* c = f.getCoefficients();
        EXPECT_DOUBLE_EQ(c[Biquad::kA0], 0.5 - beta);
        EXPECT_DOUBLE_EQ(c[Biquad::kA2], -(0.5 - beta));
        EXPECT_DOUBLE_EQ(c[Biquad::kB1], -2.0 * gamma);
        EXPECT_DOUBLE_EQ(c[Biquad::kB2], 2.0 * beta);
    }
    {
        // Below the limit the argument is used as it is.
        const double wideQ = fc / 20000.0;
        const AudioFilter f = makeFilter(filterDesign::kButterworthBandPass, fc, wideQ, boost, fs);
        // A bandwidth of 20000 Hz gives an argument of 1.309, under the limit of 1.4923, so the
        // plain formula has to hold.
        const double C = 1.0 / std::tan(kPi * (fc / wideQ) / fs);
        EXPECT_DOUBLE_EQ(f.getCoefficients()[Biquad::kA0], 1.0 / (1.0 + C));
    }
}

TEST(AudioFilterDesigns, ConstantQParametricEqAtZeroDecibelsPassesEverything)
{
    for (double fc : {100.0, 1000.0, 10000.0})
    {
        for (double q : {0.5, 2.0, 10.0})
        {
            SCOPED_TRACE(fc);
            SCOPED_TRACE(q);
            AudioFilter f = makeFilter(filterDesign::kConstantQParametricEQ, fc, q, 0.0, 48000.0);
            const double* c = f.getCoefficients();
            EXPECT_DOUBLE_EQ(c[Biquad::kA0], 1.0);
            // At 0 dB the numerator equals the denominator, so poles and zeros cancel. The signal
            // checks below still allow a tolerance, because the cancelling terms are rounded
            // separately while filtering.
            EXPECT_EQ(c[Biquad::kA2], c[Biquad::kB2]);
            for (double theta = 0.0; theta <= kPi; theta += kPi / 40.0)
                EXPECT_NEAR(filterMagnitude(f, theta), 1.0, 1e-12);
            for (double x : noise(100, 10))
                EXPECT_NEAR(f.processAudioSample(x), x, 1e-12);
        }
    }
}

TEST(AudioFilterDesigns, ImpulseInvariantSecondOrderHasNoDirectTermAndANegativeA1)
{
    int checked = 0;
    for (double fc = 20.0; fc < 24000.0; fc *= 1.25)
    {
        // 0.501 sits just above the Q of 0.5, which the table of unrealisable settings expects
        // this design to refuse.
        for (double q : {0.501, 0.6, 0.707, 1.0, 3.0, 10.0, 40.0})
        {
            AudioFilter f;
            f.reset(48000.0);
            ASSERT_TRUE(f.setFilter(filterDesign::kImpulseInvariantSecondOrder, fc, q, 0.0));
            EXPECT_EQ(f.getCoefficients()[Biquad::kA0], 0.0);
            EXPECT_LT(f.getCoefficients()[Biquad::kA1], 0.0) << fc << " Hz, Q " << q;
            ++checked;
        }
    }
    // The frequency loop takes 32 steps from 20 Hz to about 20.2 kHz, times 7 values of Q, which
    // makes 224 combinations. The bound catches loops that have shrunk by accident.
    EXPECT_GT(checked, 200);
}

TEST(AudioFilterDesigns, UnknownDesignCodeAnswersFalseAndChangesNothing)
{
    AudioFilter filter = makeFilter(filterDesign::kFirstOrderLowShelf, 400.0, 1.0, 9.0, 48000.0);
    filter.processAudioSample(0.3);
    // Copied after one sample, so the reference has the same delays as well as the same
    // coefficients. Equal output at the end then shows that the refused codes disturbed neither.
    AudioFilter reference = filter;
    const std::vector<double> own = coefficientsOf(filter.getCoefficients());
    const std::vector<double> inBiquad = coefficientsOf(filter.getBiquad().getCoefficients());

    for (uint32_t code : {29u, 30u, 1000u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(code);
        EXPECT_FALSE(filter.setDesign(designCode(code)));
        // Calculating directly is refused as well, since setDesign has left nothing usable to
        // calculate.
        EXPECT_FALSE(filter.calculateFilterCoeffs());
        EXPECT_EQ(coefficientsOf(filter.getBiquad().getCoefficients()), inBiquad);
        EXPECT_EQ(coefficientsOf(filter.getCoefficients()), own);
    }
    for (double x : noise(200, 11))
        EXPECT_EQ(filter.processAudioSample(x), reference.processAudioSample(x));
}

TEST(AudioFilterDesigns, UnrealisableSettingsKeepThePreviousCoefficients)
{
    struct Case
    {
        const char* what;
        filterDesign design;
        double fc;
        double q;
        double boost;
        double fs;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row breaks one condition: a rate that is not positive and finite, a Q that is not
    // positive, a cutoff outside 0 to half the rate, an unusable gain, or a Q of 0.5 or less for
    // the impulse-invariant design. The gain of 1e5 dB fails because 10^5000 is beyond the range
    // of a double, which ends near 1.8e308.
    const Case cases[] = {
        {"sample rate 0", filterDesign::kSecondOrderLowPass, 1000.0, 1.0, 0.0, 0.0},
        {"negative sample rate", filterDesign::kButterworthLowPass, 1000.0, 1.0, 0.0, -48000.0},
        {"infinite sample rate", filterDesign::kButterworthLowPass, 1000.0, 1.0, 0.0, inf},
        {"NaN sample rate", filterDesign::kOnePoleLowPass, 1000.0, 1.0, 0.0, nan},
        {"Q 0", filterDesign::kSecondOrderLowPass, 1000.0, 0.0, 0.0, 48000.0},
        {"negative Q", filterDesign::kButterworthBandPass, 1000.0, -1.0, 0.0, 48000.0},
        {"NaN Q", filterDesign::kParametricEQ, 1000.0, nan, 3.0, 48000.0},
        {"Q 0 resonator", filterDesign::kTwoPoleResonator, 1000.0, 0.0, 0.0, 48000.0},
        {"fc at half the rate", filterDesign::kButterworthLowPass, 24000.0, 1.0, 0.0, 48000.0},
        {"fc above half the rate", filterDesign::kFirstOrderLowPass, 30000.0, 1.0, 0.0, 48000.0},
        {"fc 0", filterDesign::kButterworthLowPass, 0.0, 1.0, 0.0, 48000.0},
        {"negative fc", filterDesign::kOnePoleLowPass, -100.0, 1.0, 0.0, 48000.0},
        {"NaN fc", filterDesign::kLinkwitzRileyLowPass, nan, 1.0, 0.0, 48000.0},
        {"NaN boost", filterDesign::kFirstOrderLowShelf, 1000.0, 1.0, nan, 48000.0},
        {"boost beyond the double range", filterDesign::kFirstOrderHighShelf, 1000.0, 1.0, 1e5, 48000.0},
        {"NaN boost parametric", filterDesign::kParametricEQ, 1000.0, 1.0, nan, 48000.0},
        {"infinite boost constant-Q", filterDesign::kConstantQParametricEQ, 1000.0, 1.0, inf, 48000.0},
        {"infinite cut constant-Q", filterDesign::kConstantQParametricEQ, 1000.0, 1.0, -inf, 48000.0},
        {"critically damped impulse-invariant", filterDesign::kImpulseInvariantSecondOrder, 1000.0, 0.5, 0.0, 48000.0},
        {"overdamped impulse-invariant", filterDesign::kImpulseInvariantSecondOrder, 1000.0, 0.3, 0.0, 48000.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts from a working equaliser with a dry part, so that a partial overwrite of any
        // coefficient, the mixing ones included, would show.
        AudioFilter filter = makeFilter(filterDesign::kParametricEQ, 2000.0, 2.0, 6.0, 48000.0);
        AudioFilter reference = filter;
        const std::vector<double> own = coefficientsOf(filter.getCoefficients());
        const std::vector<double> inBiquad = coefficientsOf(filter.getBiquad().getCoefficients());

        // The bad rate is in place before setFilter, so the calculation sees it. The reference is
        // reset at a valid rate; its output still has to match, because reset clears the delays
        // and leaves the coefficients alone.
        filter.reset(c.fs);
        reference.reset(48000.0);
        EXPECT_FALSE(filter.setFilter(c.design, c.fc, c.q, c.boost));
        EXPECT_EQ(coefficientsOf(filter.getCoefficients()), own);
        EXPECT_EQ(coefficientsOf(filter.getBiquad().getCoefficients()), inBiquad);
        for (double x : noise(100, 12))
        {
            const double y = filter.processAudioSample(x);
            // A NaN or an infinity that got into the delays would stay in the feedback, so each
            // sample is checked.
            ASSERT_TRUE(std::isfinite(y));
            ASSERT_EQ(y, reference.processAudioSample(x));
        }
    }
}

TEST(AudioFilterDesigns, QIsNotCheckedForDesignsThatIgnoreIt)
{
    AudioFilter filter;
    filter.reset(48000.0);
    // Q is validated only where it enters the formula: the band-pass in the table above is refused
    // at a Q of -1, while these two designs accept 0 and -1.
    EXPECT_TRUE(filter.setFilter(filterDesign::kButterworthLowPass, 1000.0, 0.0, 0.0));
    EXPECT_TRUE(filter.setFilter(filterDesign::kFirstOrderLowShelf, 1000.0, -1.0, 3.0));
}

TEST(AudioFilterDesigns, BoostIsNotCheckedForDesignsThatIgnoreIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double boost : {nan, inf, -inf})
    {
        SCOPED_TRACE(boost);
        AudioFilter filter;
        filter.reset(48000.0);
        // A low-pass has no gain, so even NaN is accepted and the coefficients have to equal those
        // for 0 dB exactly.
        EXPECT_TRUE(filter.setFilter(filterDesign::kButterworthLowPass, 1000.0, 1.0, boost));
        const AudioFilter reference = makeFilter(filterDesign::kButterworthLowPass, 1000.0, 1.0, 0.0, 48000.0);
        EXPECT_EQ(coefficientsOf(filter.getCoefficients()), coefficientsOf(reference.getCoefficients()));
    }

    // A full cut of a low shelf leaves the dry input minus its low-passed part: no DC at all.
    AudioFilter fullCut;
    fullCut.reset(48000.0);
    ASSERT_TRUE(fullCut.setFilter(filterDesign::kFirstOrderLowShelf, 1000.0, 1.0, -inf));
    // Ten to the power of minus infinity is 0, so the scale m - 1 becomes exactly -1, a finite
    // value. The shelf therefore accepts this cut, whereas the constant-Q equaliser refuses it.
    EXPECT_EQ(fullCut.getCoefficients()[Biquad::kC0], -1.0);
    EXPECT_NEAR(filterMagnitude(fullCut, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(filterMagnitude(fullCut, 0.999 * kPi), 1.0, 1e-3);
}

TEST(AudioFilterDesigns, AFailedSettingTakesEffectOnceItBecomesValid)
{
    AudioFilter filter = makeFilter(filterDesign::kButterworthHighPass, 15000.0, 1.0, 0.0, 48000.0);
    const std::vector<double> at48k = coefficientsOf(filter.getCoefficients());
    // Half of 22050 Hz is 11025 Hz, below the cutoff of 15 kHz, so nothing can be calculated. The
    // rate is stored all the same and the old coefficients stay in use.
    filter.setSampleRate(22050.0);
    EXPECT_EQ(coefficientsOf(filter.getCoefficients()), at48k) << "15 kHz is above Nyquist at 22.05 kHz";
    EXPECT_EQ(filter.getSampleRate(), 22050.0);
    // The cutoff and the design survived the failed attempt, so a usable rate alone completes the
    // setting; no setter has to be called again.
    filter.setSampleRate(96000.0);
    const AudioFilter at96k = makeFilter(filterDesign::kButterworthHighPass, 15000.0, 1.0, 0.0, 96000.0);
    EXPECT_EQ(coefficientsOf(filter.getCoefficients()), coefficientsOf(at96k.getCoefficients()));
}

// ---------------------------------------------------------------------------------------------
// AudioFilter: every design's response, predicted and measured

namespace
{
// One range check in table form. What a and b mean depends on the kind: value and tolerance, upper
// bound and an unused 0, or lower and upper bound. The helpers below fill them in the right order.
struct Expectation
{
    enum Kind
    {
        kNear,
        kBelow,
        kBetween
    };
    Kind kind;
    double a;
    double b;
};

Expectation near(double value, double tolerance) { return {Expectation::kNear, value, tolerance}; }
Expectation below(double bound) { return {Expectation::kBelow, bound, 0.0}; }
Expectation between(double low, double high) { return {Expectation::kBetween, low, high}; }

// The bounds are strict: a magnitude equal to a limit fails for kBelow and kBetween. The trace
// names the point in the spectrum, because one case makes three of these checks.
void expectMagnitude(const Expectation& e, double magnitude, const char* where)
{
    SCOPED_TRACE(where);
    switch (e.kind)
    {
        case Expectation::kNear:
            EXPECT_NEAR(magnitude, e.a, e.b);
            break;
        case Expectation::kBelow:
            EXPECT_LT(magnitude, e.a);
            break;
        case Expectation::kBetween:
            EXPECT_GT(magnitude, e.a);
            EXPECT_LT(magnitude, e.b);
            break;
    }
}

constexpr double kResponseFs = 48000.0;
constexpr double kResponseFc = 1000.0;
const double kInvSqrtTwo = 1.0 / std::sqrt(2.0);
const double kPlus6 = std::pow(10.0, 6.0 / 20.0);
const double kMinus6 = std::pow(10.0, -6.0 / 20.0);
// Resonant peak of the two-pole low-pass designs at Q 2: Q^2 / sqrt(Q^2 - 1/4).
const double kTwoPolePeak = 4.0 / std::sqrt(3.75);

// One row of the response table. The name becomes part of the test name, so it has to be unique
// and made of letters, digits and underscores. peaksAtFc asks for an extra comparison with the
// neighbouring frequencies.
struct DesignCase
{
    std::string name;
    filterDesign design;
    double q;
    double boost_dB;
    Expectation dc;
    Expectation atFc;
    Expectation nearNyquist;
    bool peaksAtFc;
};

void PrintTo(const DesignCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<DesignCase>& designCases()
{
    using d = filterDesign;
    // A Q of 2 and 6 dB are passed even to designs that ignore them, which shows that they have no
    // effect there. The peak constant is 4 / sqrt(3.75), about 2.066. The scaled two-pole design
    // spreads it evenly, with about 0.696 at DC and 1.437 at the cutoff, a ratio of 2.066 again.
    // Being static, the table is built at the first call and the returned reference stays valid.
    static const std::vector<DesignCase> cases = {
        {"OnePoleLowPass", d::kOnePoleLowPass, 2.0, 6.0, near(1, 1e-9), near(kInvSqrtTwo, 1e-9), below(0.1), false},
        {"FirstOrderLowPass", d::kFirstOrderLowPass, 2.0, 6.0, near(1, 1e-9), near(kInvSqrtTwo, 1e-9), below(1e-3), false},
        {"FirstOrderHighPass", d::kFirstOrderHighPass, 2.0, 6.0, near(0, 1e-9), near(kInvSqrtTwo, 1e-9), near(1, 1e-3), false},
        {"SecondOrderLowPass", d::kSecondOrderLowPass, 2.0, 6.0, near(1, 1e-9), near(2.0, 1e-9), below(1e-3), false},
        {"SecondOrderHighPass", d::kSecondOrderHighPass, 2.0, 6.0, near(0, 1e-9), near(2.0, 1e-9), near(1, 1e-3), false},
        {"SecondOrderBandPass", d::kSecondOrderBandPass, 2.0, 6.0, near(0, 1e-9), near(1, 1e-9), below(1e-3), true},
        {"SecondOrderBandStop", d::kSecondOrderBandStop, 2.0, 6.0, near(1, 1e-9), near(0, 1e-9), near(1, 1e-3), false},
        {"ButterworthLowPass", d::kButterworthLowPass, 2.0, 6.0, near(1, 1e-9), near(kInvSqrtTwo, 1e-9), below(1e-3), false},
        {"ButterworthHighPass", d::kButterworthHighPass, 2.0, 6.0, near(0, 1e-9), near(kInvSqrtTwo, 1e-9), near(1, 1e-3), false},
        {"ButterworthBandPass", d::kButterworthBandPass, 2.0, 6.0, near(0, 1e-9), near(1, 1e-9), below(1e-3), true},
        {"ButterworthBandStop", d::kButterworthBandStop, 2.0, 6.0, near(1, 1e-9), near(0, 1e-4), near(1, 1e-3), false},
        {"TwoPoleLowPassScaled", d::kTwoPoleLowPassScaled, 2.0, 6.0, near(1 / std::sqrt(kTwoPolePeak), 1e-9),
         near(std::sqrt(kTwoPolePeak), 0.02 * std::sqrt(kTwoPolePeak)), below(0.01), false},
        {"TwoPoleLowPass", d::kTwoPoleLowPass, 2.0, 6.0, near(1, 1e-9), near(kTwoPolePeak, 0.02 * kTwoPolePeak), below(0.01), false},
        {"FirstOrderLowShelfBoost", d::kFirstOrderLowShelf, 2.0, 6.0, near(kPlus6, 1e-9), between(1, kPlus6), near(1, 1e-3), false},
        {"FirstOrderLowShelfCut", d::kFirstOrderLowShelf, 2.0, -6.0, near(kMinus6, 1e-9), between(kMinus6, 1), near(1, 1e-3), false},
        {"FirstOrderHighShelfBoost", d::kFirstOrderHighShelf, 2.0, 6.0, near(1, 1e-9), between(1, kPlus6), near(kPlus6, 1e-3), false},
        {"FirstOrderHighShelfCut", d::kFirstOrderHighShelf, 2.0, -6.0, near(1, 1e-9), between(kMinus6, 1), near(kMinus6, 1e-3), false},
        {"ParametricEQBoost", d::kParametricEQ, 2.0, 6.0, near(1, 1e-9), near(kPlus6, 1e-9), near(1, 1e-3), true},
        {"ParametricEQCut", d::kParametricEQ, 2.0, -6.0, near(1, 1e-9), near(kMinus6, 1e-9), near(1, 1e-3), false},
        {"ConstantQParametricEQBoost", d::kConstantQParametricEQ, 2.0, 6.0, near(1, 1e-9), near(kPlus6, 1e-9), near(1, 1e-3), true},
        {"ConstantQParametricEQCut", d::kConstantQParametricEQ, 2.0, -6.0, near(1, 1e-9), near(kMinus6, 1e-9), near(1, 1e-3), false},
        {"LinkwitzRileyLowPass", d::kLinkwitzRileyLowPass, 2.0, 6.0, near(1, 1e-9), near(0.5, 1e-9), below(1e-3), false},
        {"LinkwitzRileyHighPass", d::kLinkwitzRileyHighPass, 2.0, 6.0, near(0, 1e-9), near(0.5, 1e-9), near(1, 1e-3), false},
        {"FirstOrderAllPass", d::kFirstOrderAllPass, 2.0, 6.0, near(1, 1e-12), near(1, 1e-12), near(1, 1e-12), false},
        {"SecondOrderAllPass", d::kSecondOrderAllPass, 2.0, 6.0, near(1, 1e-12), near(1, 1e-12), near(1, 1e-12), false},
        {"TwoPoleResonator", d::kTwoPoleResonator, 2.0, 6.0, below(1), near(1, 1e-9), below(0.01), true},
        {"TwoPoleTwoZeroResonator", d::kTwoPoleTwoZeroResonator, 2.0, 6.0, near(0, 1e-9), near(1, 0.02), below(1e-3), true},
        {"MatchedLowPass", d::kMatchedLowPass, 2.0, 6.0, near(1, 1e-9), near(2.0, 1e-6), below(0.01), false},
        {"MatchedLowPassNyquist", d::kMatchedLowPassNyquist, 2.0, 6.0, near(1, 1e-9), near(2.0, 2e-3), below(0.01), false},
        {"MatchedBandPass", d::kMatchedBandPass, 2.0, 6.0, near(0, 1e-9), near(1, 1e-9), below(0.05), true},
        {"MatchedBandPassNyquist", d::kMatchedBandPassNyquist, 2.0, 6.0, near(0, 1e-6), near(1, 1e-3), below(0.05), true},
        {"ImpulseInvariantFirstOrder", d::kImpulseInvariantFirstOrder, 2.0, 6.0, near(1, 1e-9), near(kInvSqrtTwo, 0.01), below(0.1), false},
        {"ImpulseInvariantSecondOrder", d::kImpulseInvariantSecondOrder, 2.0, 6.0, near(1, 5e-3), near(2.0, 2e-3), below(0.01), false},
    };
    return cases;
}

// Amplitude of a steady sine of the given frequency after the filter, measured by correlating
// a whole number of periods once the start-up transient has died away.
double measuredSineGain(AudioFilter filter, double frequency)
{
    // The filter was passed by value, so the caller's stays in its fresh state and can be measured
    // again at the next frequency. These first 0.1 seconds are processed but not summed.
    const int settle = 4800;
    const int measure = 4800; // 10 Hz bins at 48 kHz: every test frequency is a whole bin
    const double w = 2.0 * kPi * frequency / kResponseFs;
    std::complex<double> sum = 0.0;
    for (int n = 0; n < settle + measure; ++n)
    {
        const double y = filter.processAudioSample(std::sin(w * n));
        if (n >= settle)
            sum += y * std::polar(1.0, -w * n);
    }
    // A sine with amplitude g, correlated over N samples, sums to g * N / 2. A gain of 1 gives
    // 2400 over 4800 samples, and doubling and dividing by N brings back 1. The mirror-image term
    // cancels over whole periods.
    return 2.0 * std::abs(sum) / measure;
}
} // namespace

class DesignResponse : public ::testing::TestWithParam<DesignCase>
{
};

TEST_P(DesignResponse, MagnitudeAtDcCutoffAndNearNyquistFitsTheDesign)
{
    const DesignCase& c = GetParam();
    const AudioFilter filter = makeFilter(c.design, kResponseFc, c.q, c.boost_dB, kResponseFs);
    const double thetaFc = 2.0 * kPi * kResponseFc / kResponseFs;
    expectMagnitude(c.dc, filterMagnitude(filter, 0.0), "DC");
    expectMagnitude(c.atFc, filterMagnitude(filter, thetaFc), "fc");
    // Measured just below half the rate, at 23976 Hz, so designs with a zero at Nyquist are close
    // to 0 there but not exactly 0.
    expectMagnitude(c.nearNyquist, filterMagnitude(filter, 0.999 * kPi), "near Nyquist");
    if (c.peaksAtFc)
    {
        // The neighbours lie at 800 Hz and 1250 Hz. A gain of 1 at the cutoff would also fit a
        // flat response; being larger than both sides shows a peak.
        EXPECT_GT(filterMagnitude(filter, thetaFc), filterMagnitude(filter, 0.8 * thetaFc));
        EXPECT_GT(filterMagnitude(filter, thetaFc), filterMagnitude(filter, 1.25 * thetaFc));
    }
}

TEST_P(DesignResponse, FilteringASineGivesThePredictedGain)
{
    const DesignCase& c = GetParam();
    const AudioFilter filter = makeFilter(c.design, kResponseFc, c.q, c.boost_dB, kResponseFs);
    // Covers both sides of the cutoff, the cutoff itself and the top of the band. Each frequency
    // is a multiple of 10 Hz, which the correlation needs to cover whole periods.
    for (double frequency : {250.0, 1000.0, 4000.0, 19200.0})
    {
        SCOPED_TRACE(frequency);
        const double predicted = filterMagnitude(filter, 2.0 * kPi * frequency / kResponseFs);
        // The closed-form magnitude loses about sqrt(eps / D) to cancellation at a deep notch.
        EXPECT_NEAR(measuredSineGain(filter, frequency), predicted, 1e-5 + 1e-6 * predicted);
    }
}

// The row's name is used as the suffix, so a single design can be picked with a test filter.
// GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(AllDesigns, DesignResponse, ::testing::ValuesIn(designCases()),
                         [](const ::testing::TestParamInfo<DesignCase>& info) { return info.param.name; });

TEST(DesignResponseTable, CoversEveryDesignCode)
{
    // One flag for each design code. Adding a design without a row in the table leaves its flag
    // unset and fails here with the missing code.
    std::vector<bool> covered(kNumFilterDesigns, false);
    for (const DesignCase& c : designCases())
        covered[static_cast<uint32_t>(c.design)] = true;
    for (uint32_t code = 0; code < kNumFilterDesigns; ++code)
        EXPECT_TRUE(covered[code]) << code;
}

// ---------------------------------------------------------------------------------------------
// LFO

TEST(SignalGenData, StartsAtZero)
{
    const SignalGenData data;
    EXPECT_EQ(data.normalOutput, 0.0);
    EXPECT_EQ(data.invertedOutput, 0.0);
    EXPECT_EQ(data.quadratureOutput, 0.0);
    EXPECT_EQ(data.invertedQuadratureOutput, 0.0);
}

TEST(LFO, DefaultIsAOneHertzSine)
{
    LFO lfo;
    EXPECT_EQ(lfo.getWaveform(), lfoWaveform::kSineWave);
    EXPECT_EQ(lfo.getFrequency(), 1.0);
    EXPECT_EQ(lfo.getSampleRate(), 44100.0);
    const SignalGenData first = lfo.renderAudioOutput();
    EXPECT_NEAR(first.normalOutput, 0.0, 1e-12);
    // The quadrature output runs a quarter period ahead, so it starts at the top of the sine.
    EXPECT_EQ(first.quadratureOutput, 1.0);
    // A quarter period later the sine is at its top.
    SignalGenData data;
    // The call above rendered phase 0, so the last of these 11025 calls renders phase 11025 /
    // 44100 = 0.25.
    for (int n = 0; n < 44100 / 4; ++n)
        data = lfo.renderAudioOutput();
    EXPECT_NEAR(data.normalOutput, 1.0, 1e-6);
}

TEST(LFO, SawStartsAtMinusOneAndCrossesZeroHalfAPeriodLater)
{
    LfoProbe lfo;
    lfo.setWaveform(lfoWaveform::kSawWave);
    lfo.setFrequency(1.0);
    ASSERT_TRUE(lfo.reset(48000.0));
    const SignalGenData first = lfo.renderAudioOutput();
    EXPECT_EQ(first.normalOutput, -1.0);
    // The saw is 2 * phase - 1, and the quadrature phase starts at 0.25, which gives -0.5.
    EXPECT_EQ(first.quadratureOutput, -0.5);
    EXPECT_EQ(first.invertedOutput, 1.0);
    EXPECT_EQ(first.invertedQuadratureOutput, 0.5);
    // Starting at 1 counts the call already made: 24000 calls of 1 / 48000 each bring the phase to
    // 0.5. The tolerance below covers the rounding added up on the way.
    for (int n = 1; n < 24000; ++n)
        lfo.renderAudioOutput();
    EXPECT_NEAR(lfo.phase(), 0.5, 1e-9);
    const SignalGenData half = lfo.renderAudioOutput();
    EXPECT_NEAR(half.normalOutput, 0.0, 1e-9);
    EXPECT_NEAR(half.quadratureOutput, 0.5, 1e-9);
}

TEST(LFO, TriangleStartsAtOneWithQuadratureAtZero)
{
    LFO lfo;
    lfo.setWaveform(lfoWaveform::kTriangleWave);
    lfo.reset(48000.0);
    const SignalGenData first = lfo.renderAudioOutput();
    // The triangle falls from 1 at phase 0 through 0 at a quarter to -1 at half a period, so it
    // starts at its top while the quadrature output starts at 0.
    EXPECT_EQ(first.normalOutput, 1.0);
    EXPECT_EQ(first.quadratureOutput, 0.0);
    EXPECT_EQ(first.invertedOutput, -1.0);
    for (int n = 1; n < 24000; ++n)
        lfo.renderAudioOutput();
    EXPECT_NEAR(lfo.renderAudioOutput().normalOutput, -1.0, 1e-9);
}

TEST(LFO, PhaseWrapsAtTheStartOfTheCallAfterItPassesOne)
{
    LfoProbe lfo;
    lfo.setWaveform(lfoWaveform::kSawWave);
    lfo.setFrequency(0.3);
    // At a rate of 1 Hz the phase step equals the frequency, 0.3. After 0.9 the counter holds 1.2,
    // and the fifth call takes off 1 before rendering 0.2.
    lfo.reset(1.0);
    const double expectedPhases[] = {0.0, 0.3, 0.6, 0.9, 0.2, 0.5};
    for (double phase : expectedPhases)
        EXPECT_NEAR(lfo.renderAudioOutput().normalOutput, unipolarToBipolar(phase), 1e-12) << phase;

    lfo.reset(1.0);
    for (int n = 0; n < 4; ++n)
        lfo.renderAudioOutput();
    // Four steps of 0.3 have been added and none taken off.
    EXPECT_NEAR(lfo.phase(), 1.2, 1e-12) << "not wrapped until the next call";
}

TEST(LFO, NegativeFrequencyRunsDownAndWrapsFromZero)
{
    LFO lfo;
    lfo.setWaveform(lfoWaveform::kSawWave);
    lfo.reset(1.0);
    lfo.setFrequency(-0.25);
    // The counter starts at 0, which counts as the end of the period when running downwards, so
    // the first call already wraps to 1. Four steps of -0.25 reach 0 again and the cycle repeats.
    const double expectedPhases[] = {1.0, 0.75, 0.5, 0.25, 1.0, 0.75};
    for (double phase : expectedPhases)
        EXPECT_NEAR(lfo.renderAudioOutput().normalOutput, unipolarToBipolar(phase), 1e-12) << phase;
}

TEST(LFO, WrapOperations)
{
    struct Case
    {
        double counter;
        double increment;
        bool wraps;
        double after;
    };
    // The direction of the increment decides which end is checked, and the end itself counts: 1.0
    // wraps going up, 0.0 going down. At most one period is removed, so 2.5 becomes 1.5. A counter
    // beyond the other end, or with an increment of 0, is left alone.
    const Case cases[] = {
        {2.5, 0.1, true, 1.5},   {1.0, 0.1, true, 0.0},    {0.99, 0.1, false, 0.99},
        {-0.5, -0.1, true, 0.5}, {0.0, -0.1, true, 1.0},   {0.01, -0.1, false, 0.01},
        {1.5, 0.0, false, 1.5},  {-0.5, 0.0, false, -0.5}, {1.5, -0.1, false, 1.5},
        {-0.5, 0.1, false, -0.5},
    };
    for (const Case& c : cases)
    {
        double counter = c.counter;
        EXPECT_EQ(LFO::checkAndWrapModulo(counter, c.increment), c.wraps) << c.counter << " " << c.increment;
        EXPECT_DOUBLE_EQ(counter, c.after);
    }

    double counter = 0.9;
    // The step is added before the check: 0.9 + 0.25 = 1.15, which wraps to 0.15.
    EXPECT_TRUE(LFO::advanceAndCheckWrapModulo(counter, 0.25));
    EXPECT_NEAR(counter, 0.15, 1e-15);
    counter = 0.5;
    EXPECT_FALSE(LFO::advanceAndCheckWrapModulo(counter, 0.25));
    EXPECT_EQ(counter, 0.75);
    counter = 0.9;
    // This variant only adds, so 1.15 stays beyond 1 until something wraps it.
    LFO::advanceModulo(counter, 0.25);
    EXPECT_EQ(counter, 1.15);
}

TEST(LFO, ParabolicSineIsWithin0_00092OfSineFromMinusPiToPi)
{
    // Stated accuracy of the polynomial: largest error 0.000919 (near +-0.853 rad).
    constexpr double kMaxError = 0.00092;
    LFO lfo;
    double maxError = 0.0;
    // Gives a grid of about 0.00003 rad, fine enough to come close to the largest error.
    const int steps = 200000;
    for (int i = 0; i <= steps; ++i)
    {
        const double angle = -kPi + 2.0 * kPi * i / steps;
        maxError = std::max(maxError, std::fabs(lfo.parabolicSine(angle) - std::sin(angle)));
        ASSERT_LE(std::fabs(lfo.parabolicSine(angle)), 1.0);
        // The curve has to be odd to the last bit, not just within tolerance.
        ASSERT_EQ(lfo.parabolicSine(-angle), -lfo.parabolicSine(angle));
    }
    EXPECT_LT(maxError, kMaxError);
    // The error must also exceed 0.000828, so a more accurate curve fails here and calls for a new
    // stated bound.
    EXPECT_GT(maxError, 0.9 * kMaxError) << "the stated bound is tight";
    EXPECT_EQ(lfo.parabolicSine(0.0), 0.0);
    EXPECT_EQ(lfo.parabolicSine(kPi / 2.0), 1.0);
    // Next to the peaks rounding must not carry the curve beyond +-1.
    double angle = kPi / 2.0;
    for (int step = 0; step < 4096; ++step)
    {
        // Steps through neighbouring doubles above pi / 2, where the curve is flat and a rounding
        // error in the last digit could lift it over 1. The grid above is too coarse to meet these
        // values.
        angle = std::nextafter(angle, 4.0);
        ASSERT_LE(lfo.parabolicSine(angle), 1.0) << step;
        ASSERT_GE(lfo.parabolicSine(-angle), -1.0) << step;
    }
    EXPECT_EQ(lfo.parabolicSine(std::nextafter(kPi / 2.0, 4.0)), 1.0);
    EXPECT_NEAR(lfo.parabolicSine(kPi), 0.0, 1e-15);
}

TEST(LFO, SineAndQuadratureFollowSineAndCosineOfThePhase)
{
    LFO lfo;
    lfo.setWaveform(lfoWaveform::kSineWave);
    lfo.setFrequency(1.0);
    lfo.reset(1000.0);
    for (int n = 0; n < 2000; ++n)
    {
        // Rebuilds the phase from the sample index, so errors that add up in the running counter
        // would show. 2000 samples cover two periods and one wrap.
        const double phase = std::fmod(n / 1000.0, 1.0);
        const SignalGenData data = lfo.renderAudioOutput();
        ASSERT_NEAR(data.normalOutput, std::sin(2.0 * kPi * phase), 0.00092) << n;
        ASSERT_NEAR(data.quadratureOutput, std::cos(2.0 * kPi * phase), 0.00092) << n;
        ASSERT_EQ(data.invertedOutput, -data.normalOutput);
        ASSERT_EQ(data.invertedQuadratureOutput, -data.quadratureOutput);
    }
}

TEST(LFO, DefaultSineNeverLeavesPlusMinusOne)
{
    LFO lfo;
    // Two full periods at the default 1 Hz and 44100 Hz, so each peak is passed twice, the second
    // time after a wrap.
    for (int n = 0; n < 2 * 44100; ++n)
    {
        const SignalGenData data = lfo.renderAudioOutput();
        ASSERT_LE(std::fabs(data.normalOutput), 1.0) << n;
        ASSERT_LE(std::fabs(data.quadratureOutput), 1.0) << n;
    }
}

TEST(LFO, EveryWaveformStaysWithinPlusMinusOne)
{
    for (lfoWaveform waveform : {lfoWaveform::kTriangleWave, lfoWaveform::kSineWave, lfoWaveform::kSawWave})
    {
        // Up to the sample rate itself (a phase step of a whole period) in either direction.
        for (double frequency : {3.7, -2.3, 999.7, -999.7, 1000.0, -1000.0})
        {
            LFO lfo;
            lfo.setWaveform(waveform);
            lfo.setFrequency(frequency);
            lfo.reset(1000.0);
            // A step of one whole period is the most that the single wrap per call can undo. 1000
            // Hz and -1000 Hz at this rate are exactly that edge.
            for (int n = 0; n < 5000; ++n)
            {
                const SignalGenData data = lfo.renderAudioOutput();
                ASSERT_LE(std::fabs(data.normalOutput), 1.0);
                ASSERT_LE(std::fabs(data.quadratureOutput), 1.0);
            }
        }
    }
}

TEST(LFO, FrequencyChangeKeepsThePhaseAndChangesTheIncrement)
{
    LfoProbe lfo;
    lfo.setWaveform(lfoWaveform::kSawWave);
    lfo.reset(1000.0);
    for (int n = 0; n < 250; ++n)
        lfo.renderAudioOutput();
    lfo.setFrequency(2.0);
    // 250 steps of 0.001 were taken. The new frequency must not make the phase jump; it shows only
    // in the next step, 0.002, which leads to 0.252.
    EXPECT_NEAR(lfo.phase(), 0.25, 1e-12);
    EXPECT_NEAR(lfo.renderAudioOutput().normalOutput, unipolarToBipolar(0.25), 1e-12);
    EXPECT_NEAR(lfo.renderAudioOutput().normalOutput, unipolarToBipolar(0.252), 1e-12);
}

TEST(LFO, ResetRestartsBothPhases)
{
    LfoProbe lfo;
    lfo.setWaveform(lfoWaveform::kSawWave);
    lfo.reset(1000.0);
    for (int n = 0; n < 333; ++n)
        lfo.renderAudioOutput();
    // Leaves a phase of about 0.333 behind and changes the rate as well, so the restart and the
    // new step of 1 / 2000 are both seen.
    EXPECT_TRUE(lfo.reset(2000.0));
    EXPECT_EQ(lfo.phase(), 0.0);
    EXPECT_EQ(lfo.quadraturePhase(), 0.25);
    EXPECT_EQ(lfo.getSampleRate(), 2000.0);
    EXPECT_EQ(lfo.renderAudioOutput().normalOutput, -1.0);
    EXPECT_NEAR(lfo.renderAudioOutput().normalOutput, unipolarToBipolar(0.0005), 1e-12);
}

TEST(LFO, UnknownWaveformCodeIsSilent)
{
    LFO lfo;
    lfo.setWaveform(static_cast<lfoWaveform>(3));
    lfo.reset(48000.0);
    for (int n = 0; n < 10; ++n)
    {
        const SignalGenData data = lfo.renderAudioOutput();
        EXPECT_EQ(data.normalOutput, 0.0);
        EXPECT_EQ(data.invertedOutput, 0.0);
        EXPECT_EQ(data.quadratureOutput, 0.0);
        EXPECT_EQ(data.invertedQuadratureOutput, 0.0);
    }
}

TEST(LFO, SampleRateOfZeroHoldsThePhaseInsteadOfRunningToInfinity)
{
    LFO lfo;
    lfo.setWaveform(lfoWaveform::kSineWave);
    // Dividing the frequency by a rate of 0 would give an infinite step. The phase has to stay at
    // 0 instead, so the sine keeps its starting values of 0 and 1.
    lfo.reset(0.0);
    for (int n = 0; n < 10; ++n)
    {
        const SignalGenData data = lfo.renderAudioOutput();
        EXPECT_NEAR(data.normalOutput, 0.0, 1e-12);
        EXPECT_EQ(data.quadratureOutput, 1.0);
    }
}

TEST(LFO, WorksThroughTheGeneratorInterface)
{
    LFO lfo;
    IAudioSignalGenerator& generator = lfo;
    lfo.setWaveform(lfoWaveform::kSawWave);
    EXPECT_TRUE(generator.reset(8.0));
    EXPECT_EQ(generator.renderAudioOutput().normalOutput, -1.0);
    // At 8 samples a second the step is 1 / 8, so the second saw value is -0.75.
    EXPECT_EQ(generator.renderAudioOutput().normalOutput, unipolarToBipolar(1.0 / 8.0));
}

// ---------------------------------------------------------------------------------------------
// AudioDetector

namespace
{
// The constant is -ln(0.368), so raising the coefficient to the number of samples in the time
// gives 0.368. Milliseconds times rate times 0.001 is that number: 10 ms at 44100 Hz is 441. The
// tests compare exactly, so the order of the multiplications matters for rounding.
double expectedCoefficient(double time_ms, double fs)
{
    return std::exp(-0.9996723408132061 / (time_ms * fs * 0.001));
}
} // namespace

TEST(AudioDetector, Defaults)
{
    AudioDetector detector;
    EXPECT_EQ(detector.getAttackTime(), 10.0);
    EXPECT_EQ(detector.getReleaseTime(), 500.0);
    EXPECT_EQ(detector.getSampleRate(), 44100.0);
    EXPECT_EQ(detector.getDetectMode(), AudioDetector::kDetectModeRMS);
    EXPECT_EQ(detector.getAttackCoefficient(), expectedCoefficient(10.0, 44100.0));
    EXPECT_EQ(detector.getReleaseCoefficient(), expectedCoefficient(500.0, 44100.0));
    EXPECT_EQ(detector.getEnvelope(), 0.0);
    EXPECT_FALSE(detector.canProcessAudioFrame());
}

TEST(AudioDetector, TenMillisecondsAt44100HertzIs441Samples)
{
    AudioDetector detector;
    detector.reset(44100.0);
    // The attack time already is 10 by default and an unchanged time is not recomputed without
    // force. Going through 20 makes the second call calculate. The release starts at 500 and needs
    // no such detour.
    detector.setAttackTime(20.0, false);
    detector.setAttackTime(10.0, false);
    EXPECT_DOUBLE_EQ(detector.getAttackCoefficient(), 0.9977357366156703);
    detector.setReleaseTime(10.0, false);
    EXPECT_DOUBLE_EQ(detector.getReleaseCoefficient(), 0.9977357366156703);
    EXPECT_NEAR(std::pow(detector.getAttackCoefficient(), 441.0), 0.368, 1e-12);
}

TEST(AudioDetector, AnUnchangedTimeIsComputedOnlyWhenForced)
{
    DetectorProbe detector;
    detector.reset(44100.0);
    detector.setAttackTime(10.0, true);
    detector.setReleaseTime(300.0, true);
    const double attackAt44k = detector.getAttackCoefficient();
    const double releaseAt44k = detector.getReleaseCoefficient();

    // Change the rate behind the detector's back: only a recalculation can show it.
    detector.overwriteSampleRate(48000.0);
    // Neither value changes and nothing is forced, so the coefficients must still be those for
    // 44100 Hz.
    detector.setAttackTime(10.0, false);
    detector.setReleaseTime(300.0, false);
    EXPECT_EQ(detector.getAttackCoefficient(), attackAt44k);
    EXPECT_EQ(detector.getReleaseCoefficient(), releaseAt44k);

    detector.setAttackTime(10.0, true);
    detector.setReleaseTime(300.0, true);
    EXPECT_EQ(detector.getAttackCoefficient(), expectedCoefficient(10.0, 48000.0));
    EXPECT_EQ(detector.getReleaseCoefficient(), expectedCoefficient(300.0, 48000.0));

    // A new value is enough to recompute without force, and it uses the rate now stored.
    detector.setAttackTime(12.0, false);
    detector.setReleaseTime(250.0, false);
    EXPECT_EQ(detector.getAttackTime(), 12.0);
    EXPECT_EQ(detector.getReleaseTime(), 250.0);
    EXPECT_EQ(detector.getAttackCoefficient(), expectedCoefficient(12.0, 48000.0));
    EXPECT_EQ(detector.getReleaseCoefficient(), expectedCoefficient(250.0, 48000.0));
}

TEST(AudioDetector, SampleRateChangeRecomputesBothCoefficientsAndKeepsTheEnvelope)
{
    AudioDetector detector;
    detector.reset(44100.0);
    detector.setAttackTime(5.0);
    detector.setReleaseTime(200.0);
    detector.processAudioSample(0.7);
    const double envelope = detector.getEnvelope();
    ASSERT_GT(envelope, 0.0);

    // Changing the rate keeps the envelope, so the level does not drop in the middle of a signal.
    // The reset further down also recomputes but starts again from 0.
    detector.setSampleRate(96000.0);
    EXPECT_EQ(detector.getSampleRate(), 96000.0);
    EXPECT_EQ(detector.getAttackCoefficient(), expectedCoefficient(5.0, 96000.0));
    EXPECT_EQ(detector.getReleaseCoefficient(), expectedCoefficient(200.0, 96000.0));
    EXPECT_EQ(detector.getEnvelope(), envelope);

    EXPECT_TRUE(detector.reset(48000.0));
    EXPECT_EQ(detector.getEnvelope(), 0.0);
    EXPECT_EQ(detector.getAttackCoefficient(), expectedCoefficient(5.0, 48000.0));
    EXPECT_EQ(detector.getReleaseCoefficient(), expectedCoefficient(200.0, 48000.0));
}

TEST(AudioDetector, PeakEnvelopeCoversSixtyThreePercentInTheAttackAndReleaseTimes)
{
    AudioDetector detector;
    detector.setDetectMode(AudioDetector::kDetectModePeak);
    detector.reset(48000.0);
    detector.setAttackTime(10.0);   // 480 samples
    detector.setReleaseTime(100.0); // 4800 samples
    double level = 0.0;
    for (int n = 0; n < 480; ++n)
        level = detector.processAudioSample(n % 2 == 0 ? 1.0 : -1.0);
    EXPECT_NEAR(level, 1.0 - 0.368, 1e-9);

    // This lasts 100 attack times, so the envelope is practically at 1 and the release below
    // starts from a known level.
    for (int n = 0; n < 48000; ++n)
        detector.processAudioSample(-1.0);
    EXPECT_NEAR(detector.getEnvelope(), 1.0, 1e-12);
    for (int n = 0; n < 4800; ++n)
        level = detector.processAudioSample(0.0);
    EXPECT_NEAR(level, 0.368, 1e-9);
}

TEST(AudioDetector, ModesTellPeakMeanSquareAndRmsOfASineApart)
{
    struct Case
    {
        uint32_t mode;
        double attack_ms;
        double release_ms;
        double expected;
        double tolerance;
    };
    const double amplitude = 0.8;
    // For a sine of amplitude 0.8 the averages are 0.509 rectified, 0.32 squared and 0.566 as a
    // root mean square, far enough apart to tell the modes from each other. Equal attack and
    // release times make even the peak mode average, hence 0.509 and not 0.8.
    const Case cases[] = {
        // Equal times average the rectified or squared signal.
        {AudioDetector::kDetectModePeak, 200.0, 200.0, 2.0 * amplitude / kPi, 2e-3},
        {AudioDetector::kDetectModeMeanSquare, 200.0, 200.0, amplitude * amplitude / 2.0, 2e-3},
        {AudioDetector::kDetectModeRMS, 200.0, 200.0, amplitude / std::sqrt(2.0), 2e-3},
        // A fast attack and a slow release hold the peaks.
        {AudioDetector::kDetectModePeak, 0.05, 1000.0, amplitude, 0.01 * amplitude},
        {AudioDetector::kDetectModeRMS, 0.05, 1000.0, amplitude, 0.01 * amplitude},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        AudioDetector detector;
        detector.setDetectMode(c.mode);
        detector.reset(48000.0);
        detector.setAttackTime(c.attack_ms);
        detector.setReleaseTime(c.release_ms);
        double sum = 0.0;
        const int total = 5 * 48000;
        const int lastPeriod = 48; // 1 kHz
        for (int n = 0; n < total; ++n)
        {
            const double level = detector.processAudioSample(amplitude * std::sin(2.0 * kPi * n / 48.0));
            // The level still ripples with the signal, so the last 48 samples, one period of the
            // sine, are averaged after the detector has settled.
            if (n >= total - lastPeriod)
                sum += level;
        }
        EXPECT_NEAR(sum / lastPeriod, c.expected, c.tolerance);
    }
}

TEST(AudioDetector, UnknownModeFollowsThePeak)
{
    AudioDetector peak;
    AudioDetector unknown;
    peak.setDetectMode(AudioDetector::kDetectModePeak);
    unknown.setDetectMode(7);
    peak.reset(48000.0);
    unknown.reset(48000.0);
    // Both detectors get the same samples and have to agree exactly, so a code without a mode
    // takes the same path as the peak mode.
    for (double x : noise(1000, 13))
        EXPECT_EQ(unknown.processAudioSample(x), peak.processAudioSample(x));
}

TEST(AudioDetector, ZeroAndNegativeTimesFollowTheInputAtOnce)
{
    AudioDetector detector;
    detector.setDetectMode(AudioDetector::kDetectModePeak);
    detector.reset(48000.0);
    detector.setAttackTime(0.0);
    detector.setReleaseTime(-5.0);
    // With a coefficient of 0 nothing of the old level remains, so the output is the rectified
    // input itself: -0.1 gives 0.1 straight away.
    EXPECT_EQ(detector.getAttackCoefficient(), 0.0);
    EXPECT_EQ(detector.getReleaseCoefficient(), 0.0);
    EXPECT_EQ(detector.processAudioSample(0.5), 0.5);
    EXPECT_EQ(detector.processAudioSample(-0.1), 0.1);
    EXPECT_EQ(detector.processAudioSample(0.0), 0.0);

    detector.setAttackTime(10.0);
    // The attack time is valid here but the rate makes its length 0 samples, which would mean
    // dividing by 0. The coefficient falls back to 0 as it does for a time of 0.
    detector.reset(0.0);
    EXPECT_EQ(detector.getAttackCoefficient(), 0.0) << "no rate, no smoothing, no NaN";
    EXPECT_EQ(detector.processAudioSample(0.25), 0.25);
}

TEST(AudioDetector, ReleaseEndsInAnExactZero)
{
    AudioDetector detector;
    detector.setDetectMode(AudioDetector::kDetectModeMeanSquare);
    detector.reset(48000.0);
    // An attack of 0 lifts the level to 1 with a single sample, so the release starts from the
    // top.
    detector.setAttackTime(0.0);
    detector.setReleaseTime(1.0);
    detector.processAudioSample(1.0);
    double level = 1.0;
    int samples = 0;
    // A release of 1 ms is 48 samples, so the level falls below the bound after about 4200
    // samples. The limit keeps a decay that never ends from hanging the test.
    while (level != 0.0 && samples < 100000)
    {
        level = detector.processAudioSample(0.0);
        ASSERT_TRUE(level == 0.0 || level >= 1.175494351e-38);
        ++samples;
    }
    EXPECT_EQ(level, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Real-time safety

TEST(RealTimeSafety, ProcessingAndParameterChangesAllocateNothing)
{
    // The processors and the noise are created before the counter, because building vectors
    // allocates and must not be counted.
    std::vector<AudioFilter> filters(kNumFilterDesigns);
    std::vector<Biquad> biquads(5);
    LFO lfo;
    AudioDetector detector;
    const std::vector<double> input = noise(256, 14);
    double sink = 0.0;

    TestSupport::AllocationCounter counter;
    for (uint32_t code = 0; code < kNumFilterDesigns; ++code)
    {
        filters[code].reset(48000.0);
        filters[code].setFilter(designCode(code), 1000.0, 2.0, 6.0);
        // A second rate makes the coefficients be computed again inside the counted section, as
        // happens when a host changes its rate.
        filters[code].setSampleRate(44100.0);
        for (double x : input)
            sink += filters[code].processAudioSample(x);
    }
    for (std::size_t s = 0; s < biquads.size(); ++s)
    {
        BiquadParameters params;
        // The fifth biquad gets the code 4, which has no structure, so the pass-through path is
        // counted as well.
        params.structure = static_cast<biquadStructure>(s);
        biquads[s].setParameters(params);
        // Uses the coefficients left by the loop above, so that loop has to run first.
        biquads[s].setCoefficients(filters[3].getCoefficients());
        for (double x : input)
            sink += biquads[s].processAudioSample(x);
        sink += biquads[s].getS_value();
    }
    for (lfoWaveform waveform : {lfoWaveform::kTriangleWave, lfoWaveform::kSineWave, lfoWaveform::kSawWave})
    {
        lfo.setWaveform(waveform);
        lfo.setFrequency(3.0);
        for (int n = 0; n < 256; ++n)
            sink += lfo.renderAudioOutput().quadratureOutput;
    }
    for (uint32_t mode : {AudioDetector::kDetectModePeak, AudioDetector::kDetectModeMeanSquare,
                          AudioDetector::kDetectModeRMS})
    {
        detector.setDetectMode(mode);
        // Adding the mode gives each pass its own time. The value changes, so the coefficient is
        // recomputed instead of being skipped as unchanged.
        detector.setAttackTime(1.0 + mode);
        detector.setReleaseTime(100.0 + mode);
        for (double x : input)
            sink += detector.processAudioSample(x);
    }

    EXPECT_EQ(counter.count(), 0);
    // Adding up the outputs keeps the processing from being dropped as unused, and shows that no
    // step produced a NaN or an infinity.
    EXPECT_TRUE(std::isfinite(sink));
}

/*
 * Feeds a CMeterDetector one value at a time and checks the envelope it keeps and the level it
 * returns. A step computes coefficient x (envelope - input) + input, with the attack coefficient
 * for an input above the envelope and the release coefficient otherwise. A coefficient is exp (TC
 * / steps), where steps is time x rate / 1000, and a time of 0 gives 0. init clears the envelope,
 * so a test that needs a starting level calls setEnvelope after it.
 */
#include "meterdetector.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace VSTGUI;

namespace {

// ln 0.367 is about -1.0024 and ln 0.01 about -4.6052. Both are negative, which keeps the
// coefficients below 1.
TEST (CMeterDetector, ConstantsAreTheLogarithmsOfTheRemainingFraction)
{
	EXPECT_NEAR (kAnalogMeterTC, std::log (0.367), 1e-6);
	EXPECT_NEAR (kDigitalMeterTC, std::log (0.01), 1e-6);
}

// With both coefficients 0 the old envelope drops out of the step, so the level falls from 0.4 to
// 0.1 in one call.
TEST (CMeterDetector, DefaultsShowTheInputUnchanged)
{
	CMeterDetector detector;
	EXPECT_EQ (detector.getRate (), 44100.f);
	EXPECT_EQ (detector.getAttackCoefficient (), 0.f);
	EXPECT_EQ (detector.getReleaseCoefficient (), 0.f);
	EXPECT_EQ (detector.getDetectMode (), kDetectModePeak);
	EXPECT_FALSE (detector.getTCModeAnalog ());
	EXPECT_FALSE (detector.getLogMeter ());
	EXPECT_FLOAT_EQ (detector.detect (-0.4f), 0.4f);
	EXPECT_FLOAT_EQ (detector.detect (0.1f), 0.1f);
}

// After the set time's worth of steps (time x rate / 1000) the distance to a constant input
// has shrunk to 36.7 % (analog) or 1 % (digital), for attack and release alike.
struct BallisticsCase
{
	bool analogTC;
	float rate;
	float time_ms;
	bool attack;
	float remaining;
};

class Ballistics : public ::testing::TestWithParam<BallisticsCase>
{
};

TEST_P (Ballistics, DistanceShrinksToTheTimeConstantsFractionAfterTheSetTime)
{
	const auto& c = GetParam ();
	CMeterDetector detector;
	detector.init (c.rate, c.time_ms, c.time_ms, c.analogTC, kDetectModePeak, false);
	const float start = c.attack ? 0.f : 1.f;
	const float target = c.attack ? 1.f : 0.f;
	detector.setEnvelope (start);
	// 300 ms at rate 20 gives 6 steps, 20 ms at rate 1000 gives 20. Rounding keeps a product just
	// under a whole number from losing a step.
	const int steps = static_cast<int> (std::lround (c.time_ms * c.rate / 1000.f));
	float out = start;
	for (int i = 0; i < steps; ++i)
		out = detector.detect (target);
	EXPECT_NEAR (std::fabs (out - target), c.remaining, 2e-4);
}

INSTANTIATE_TEST_SUITE_P (CMeterDetector, Ballistics,
                          ::testing::Values (BallisticsCase {true, 20.f, 300.f, false, 0.367f},
                                             BallisticsCase {true, 20.f, 300.f, true, 0.367f},
                                             BallisticsCase {true, 20.f, 50.f, true, 0.367f},
                                             BallisticsCase {false, 20.f, 500.f, false, 0.01f},
                                             BallisticsCase {false, 1000.f, 20.f, true, 0.01f}));

// exp (-1.0024 / 6) is about 0.8462, and six such factors multiply to 0.367.
TEST (CMeterDetector, AnalogReleaseOf300MsAtRate20FallsTo0367InSixSteps)
{
	CMeterDetector detector;
	detector.init (20.f, 0.f, 300.f, true, kDetectModePeak, false);
	EXPECT_NEAR (detector.getReleaseCoefficient (), 0.8462f, 1e-4);
	detector.setEnvelope (1.f);
	std::vector<float> levels;
	for (int i = 0; i < 6; ++i)
		levels.push_back (detector.detect (0.f));
	for (size_t i = 1; i < levels.size (); ++i)
		EXPECT_LT (levels[i], levels[i - 1]);
	EXPECT_NEAR (levels.back (), 0.367f, 1e-4);
	// Attack time 0: the envelope jumps up to the input.
	EXPECT_EQ (detector.getAttackCoefficient (), 0.f);
	EXPECT_FLOAT_EQ (detector.detect (0.8f), 0.8f);
}

TEST (CMeterDetector, AttackAppliesAboveTheEnvelopeAndReleaseAtOrBelowIt)
{
	CMeterDetector detector;
	// Fast attack (one step), slow release.
	detector.init (20.f, 50.f, 1000.f, true, kDetectModePeak, false);
	// 50 ms is one step, so a is 0.367; 1000 ms is 20 steps, so r is about 0.951. From 0.5 the
	// attack gives 0.367 x -0.4 + 0.9 = 0.7532, and the release towards 0 then gives about 0.716.
	const float a = detector.getAttackCoefficient ();
	const float r = detector.getReleaseCoefficient ();
	ASSERT_LT (a, r);
	detector.setEnvelope (0.5f);
	EXPECT_FLOAT_EQ (detector.detect (0.9f), a * (0.5f - 0.9f) + 0.9f);
	const float e = detector.getEnvelope ();
	EXPECT_FLOAT_EQ (detector.detect (e), e);
	EXPECT_FLOAT_EQ (detector.detect (0.f), r * e);
}

// At rate 20 a step lasts 50 ms, so the divisors 2, 6, 8 and 1 are the step counts of 100, 300,
// 400 and 50 ms. Changing the mode has to refresh both coefficients.
TEST (CMeterDetector, SettersRecomputeWithTheCurrentRateAndMode)
{
	CMeterDetector detector;
	detector.init (20.f, 100.f, 300.f, false, kDetectModePeak, false);
	EXPECT_NEAR (detector.getAttackCoefficient (), std::exp (kDigitalMeterTC / 2.f), 1e-6);
	detector.setTCModeAnalog (true);
	EXPECT_NEAR (detector.getAttackCoefficient (), std::exp (kAnalogMeterTC / 2.f), 1e-6);
	EXPECT_NEAR (detector.getReleaseCoefficient (), std::exp (kAnalogMeterTC / 6.f), 1e-6);
	detector.setAttackTime (400.f);
	EXPECT_FLOAT_EQ (detector.getAttackTime (), 400.f);
	EXPECT_NEAR (detector.getAttackCoefficient (), std::exp (kAnalogMeterTC / 8.f), 1e-6);
	detector.setReleaseTime (50.f);
	EXPECT_NEAR (detector.getReleaseCoefficient (), std::exp (kAnalogMeterTC / 1.f), 1e-6);
}

TEST (CMeterDetector, InitAndPrepareForPlayEmptyTheEnvelope)
{
	CMeterDetector detector;
	// A level other than 0 shows that init itself clears the envelope.
	detector.setEnvelope (0.7f);
	detector.init (20.f, 10.f, 10.f, true, kDetectModeRMS, true);
	EXPECT_EQ (detector.getEnvelope (), 0.f);
	EXPECT_EQ (detector.getDetectMode (), kDetectModeRMS);
	EXPECT_TRUE (detector.getLogMeter ());
	EXPECT_TRUE (detector.getTCModeAnalog ());
	detector.setEnvelope (0.7f);
	detector.prepareForPlay ();
	EXPECT_EQ (detector.getEnvelope (), 0.f);
}

// Default coefficients (0): each step shows the input through the mode and the scale.
struct OutputCase
{
	uint32 mode;
	bool logMeter;
	float input;
	// The level before the root and the log scale are applied: RMS of 0.5 keeps 0.25 and shows
	// 0.5.
	float envelope;
	float output;
};

class Output : public ::testing::TestWithParam<OutputCase>
{
};

// The log scale maps -60..0 dB to 0..1: 0.1 is -20 dB and shows 40 / 60, while 0.001 is -60 dB and
// shows 0, as do the lower inputs. The unknown mode 7 behaves as peak.
TEST_P (Output, FollowsTheModeAndTheScale)
{
	const auto& c = GetParam ();
	CMeterDetector detector;
	detector.init (20.f, 0.f, 0.f, true, c.mode, c.logMeter);
	const float out = detector.detect (c.input);
	EXPECT_NEAR (detector.getEnvelope (), c.envelope, 1e-6);
	EXPECT_NEAR (out, c.output, 1e-4);
}

INSTANTIATE_TEST_SUITE_P (
    CMeterDetector, Output,
    ::testing::Values (OutputCase {kDetectModePeak, false, -0.3f, 0.3f, 0.3f},
                       OutputCase {kDetectModeMeanSquare, false, 0.5f, 0.25f, 0.25f},
                       OutputCase {kDetectModeRMS, false, 0.5f, 0.25f, 0.5f},
                       OutputCase {kDetectModeRMS, true, 0.5f, 0.25f, (60.f - 6.0206f) / 60.f},
                       OutputCase {7, false, -0.3f, 0.3f, 0.3f},
                       OutputCase {kDetectModePeak, true, 0.1f, 0.1f, 2.f / 3.f},
                       OutputCase {kDetectModePeak, true, 1.f, 1.f, 1.f},
                       OutputCase {kDetectModePeak, true, 0.001f, 0.001f, 0.f},
                       OutputCase {kDetectModePeak, true, 0.0001f, 0.0001f, 0.f},
                       OutputCase {kDetectModePeak, true, 0.f, 0.f, 0.f},
                       // The envelope stays within 0..1.
                       OutputCase {kDetectModePeak, false, 3.f, 1.f, 1.f},
                       OutputCase {kDetectModeMeanSquare, false, -2.f, 1.f, 1.f}));

// The attack coefficient is about 0.606 (100 ms is two steps), so after 200 steps the distance to
// 0.25 is far below the tolerance.
TEST (CMeterDetector, RmsOfASteadyHalfSettlesAtAQuarterAndShowsAHalf)
{
	CMeterDetector detector;
	detector.init (20.f, 100.f, 300.f, true, kDetectModeRMS, false);
	float out = 0.f;
	for (int i = 0; i < 200; ++i)
		out = detector.detect (0.5f);
	EXPECT_NEAR (detector.getEnvelope (), 0.25f, 1e-6);
	EXPECT_NEAR (out, 0.5f, 1e-6);
}

// 1e-39 is below the smallest normal float, about 1.18e-38, and would otherwise go on shrinking
// through denormal values, which can be slow to compute. 1e-30 is still normal and decays as
// usual.
TEST (CMeterDetector, TinyEnvelopeBecomesExactlyZero)
{
	CMeterDetector detector;
	detector.init (20.f, 0.f, 300.f, true, kDetectModePeak, false);
	detector.setEnvelope (1e-39f);
	EXPECT_EQ (detector.detect (0.f), 0.f);
	EXPECT_EQ (detector.getEnvelope (), 0.f);
	detector.setEnvelope (1e-30f);
	EXPECT_GT (detector.detect (0.f), 0.f);
}

TEST (CMeterDetector, NaNInputCountsAsSilenceAndTheEnvelopeRecovers)
{
	CMeterDetector detector;
	detector.init (20.f, 50.f, 300.f, true, kDetectModeRMS, true);
	detector.detect (0.5f);
	// An ordinary silent step would keep 0.8462 of the envelope; a NaN input empties it at once.
	EXPECT_EQ (detector.detect (std::numeric_limits<float>::quiet_NaN ()), 0.f);
	EXPECT_EQ (detector.getEnvelope (), 0.f);
	// A NaN in the envelope would carry through the arithmetic of later steps. The next call
	// returns 0 instead, and the one after follows its input again.
	detector.setEnvelope (std::numeric_limits<float>::quiet_NaN ());
	EXPECT_EQ (detector.detect (0.2f), 0.f);
	EXPECT_GT (detector.detect (0.9f), 0.f);
}

} // namespace

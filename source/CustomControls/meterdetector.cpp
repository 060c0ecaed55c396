/*
 * Smooths a meter's input step by step: the settings are turned into two coefficients in advance,
 * and detect uses one of them to move the envelope, its only memory between steps, towards the
 * input. The setters recompute coefficients and leave the envelope alone, so a new time takes
 * effect from the present level; init also empties it.
 */
#include "meterdetector.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {

void CMeterDetector::init (float newRate, float attack_ms, float release_ms, bool analog,
                           uint32 mode, bool log)
{
	envelope = 0.f;
	rate = newRate;
	attackTime_ms = attack_ms;
	releaseTime_ms = release_ms;
	analogTC = analog;
	detectMode = mode;
	logMeter = log;
	// Needs the rate and time constant stored above, since coefficientFor reads both.
	attackCoefficient = coefficientFor (attackTime_ms);
	releaseCoefficient = coefficientFor (releaseTime_ms);
}

void CMeterDetector::setAttackTime (float attack_ms)
{
	attackTime_ms = attack_ms;
	attackCoefficient = coefficientFor (attackTime_ms);
}

void CMeterDetector::setReleaseTime (float release_ms)
{
	releaseTime_ms = release_ms;
	releaseCoefficient = coefficientFor (releaseTime_ms);
}

void CMeterDetector::setTCModeAnalog (bool analog)
{
	analogTC = analog;
	attackCoefficient = coefficientFor (attackTime_ms);
	releaseCoefficient = coefficientFor (releaseTime_ms);
}

float CMeterDetector::coefficientFor (float time_ms) const
{
	const float steps = time_ms * rate * 0.001f;
	// No time at all: the envelope follows the input at once (the limit of the exponential).
	if (steps == 0.f)
		return 0.f;
	// At rate 20 a digital time of 100 ms is 2 steps: exp (-4.605 / 2) = 0.1 per step, so 0.01 is
	// left after both.
	return std::exp ((analogTC ? kAnalogMeterTC : kDigitalMeterTC) / steps);
}

float CMeterDetector::detect (float x)
{
	const bool squared = detectMode == kDetectModeMeanSquare || detectMode == kDetectModeRMS;
	const float input = squared ? x * x : std::fabs (x);
	const float coefficient = input > envelope ? attackCoefficient : releaseCoefficient;
	// With coefficient 0.1, envelope 0 and input 1 this gives 0.1 * (0 - 1) + 1 = 0.9.
	float e = coefficient * (envelope - input) + input;

	constexpr double kSmallestNormal = 1.175494351e-38;
	const double d = e;
	if ((d > 0. && d < kSmallestNormal) || (d < 0. && d > -kSmallestNormal))
		e = 0.f;
	// A NaN (a broken input) counts as silence, so it cannot stay in the envelope for good.
	if (!(e >= 0.f))
		e = 0.f;
	else if (e > 1.f)
		e = 1.f;
	// Stored before the root and the dB scale, which shape only the answer; the next step must
	// compare like with like.
	envelope = e;

	if (detectMode == kDetectModeRMS)
		e = std::sqrt (e);
	if (!logMeter)
		return e;
	if (e <= 0.f)
		return 0.f;
	// An e of 0.1 is -20 dB and gives 40 / 60 = 0.67.
	return (60.f + std::max (20.f * std::log10 (e), -60.f)) / 60.f;
}

} // VSTGUI

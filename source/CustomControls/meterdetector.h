// CMeterDetector: the envelope follower inside each meter, giving the display its own attack
// and release ballistics. One `detect` call is one step; the meters step once per draw.
//
// Coefficients: exp (K / (t x rate x 0.001)) for a time t in milliseconds, with K = ln 0.367
// (analog time constant: after t milliseconds' worth of steps 36.7 % of a step is left) or
// K = ln 0.01 (digital: 1 % is left). A time of 0 gives coefficient 0: the envelope jumps.
//
// Detector modes (meterDetectorMode of guiconstants.h): kDetectModePeak follows |x|,
// kDetectModeMeanSquare follows x^2, kDetectModeRMS follows x^2 and shows its square root;
// any other mode follows |x|.
//
// Thread contract: UI thread only (a member of a meter view).
#pragma once

#include "guiconstants.h"
#include "vstgui_lite/lib/vstguibase.h"

namespace VSTGUI {

// ln 0.367: the time constant of an analog meter.
constexpr float kAnalogMeterTC = -1.0023935f;
// ln 0.01: a digital meter's time, after which 1 % of a step is left.
constexpr float kDigitalMeterTC = -4.6051702f;

class CMeterDetector
{
public:
	// Coefficients and times 0, rate 44100 steps per second, envelope 0, digital time
	// constant, linear output, kDetectModePeak.
	CMeterDetector () = default;

	// Envelope 0; stores the six settings and computes both coefficients.
	void init (float rate, float attackTime_ms, float releaseTime_ms, bool analogTC,
	           uint32 detectMode, bool logMeter);
	// Store the time and compute its coefficient with the current rate and time constant.
	void setAttackTime (float attackTime_ms);
	void setReleaseTime (float releaseTime_ms);
	// Stores the time-constant mode and recomputes both coefficients.
	void setTCModeAnalog (bool analogTC);
	// Envelope 0.
	void prepareForPlay () { envelope = 0.f; }

	// One step with the input `x`; answers the display level 0..1: the envelope (its square
	// root in RMS mode), on a -60..0 dB scale for a log meter (-60 dB and below give 0). The
	// envelope is kept within 0..1; subnormal results and a NaN count as 0.
	float detect (float x);
	void setEnvelope (float value) { envelope = value; }

	float getEnvelope () const noexcept { return envelope; }
	float getAttackCoefficient () const noexcept { return attackCoefficient; }
	float getReleaseCoefficient () const noexcept { return releaseCoefficient; }
	float getAttackTime () const noexcept { return attackTime_ms; }
	float getReleaseTime () const noexcept { return releaseTime_ms; }
	float getRate () const noexcept { return rate; }
	bool getTCModeAnalog () const noexcept { return analogTC; }
	bool getLogMeter () const noexcept { return logMeter; }
	uint32 getDetectMode () const noexcept { return detectMode; }

private:
	float coefficientFor (float time_ms) const;

	float attackCoefficient {0.f};
	float releaseCoefficient {0.f};
	float attackTime_ms {0.f};
	float releaseTime_ms {0.f};
	float rate {44100.f};
	float envelope {0.f};
	bool analogTC {false};
	bool logMeter {false};
	uint32 detectMode {kDetectModePeak};
};

} // VSTGUI

// VST 3 parameter objects of the edit controller that the SDK's RangeParameter and
// StringListParameter do not cover: the read-only meter object and the three tapered ranges
// (LogParameter, AntiLogParameter, VoltOctaveParameter on their common TaperedParameter).
//
// The log and anti-log curves carry correction constants that make them pass exactly through 0
// and 1; the kernel's own taper functions use the same 5/12 slope without them. Both exist side
// by side: these curves decide the actual value of every edit that reaches the plug-in through
// the edit controller.
//
// Thread contract: the objects live in the edit controller's parameter container and are used on
// the host's main (UI) thread; nothing here runs on the audio thread.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {
namespace Morvel {

// Correction constants, computed once when the module is loaded (each from the ones before it).
extern const double kCTCorrFactorZero;          // 10^-2.4
extern const double kCTCorrFactorAnitZero;      // 1 / (1 - kCTCorrFactorZero)
extern const double kCTCorrFactorUnity;         // 1 / (1 + k log10(1 + kCTCorrFactorZero))
extern const double kCTCorrFactorAntiUnity;     // 1 / (1 - 10^-2.4)
extern const double kCTCorrFactorAntiLog;       // k log10(1 + kCTCorrFactorZero)
extern const double kCTCorrFactorAntiLogScale;  // 1 / (-k log10(kCTCorrFactorZero) + kCTCorrFactorAntiLog)

// The read-only object of a meter or of a parameter bound to no variable. Its actual value is its
// normalized value; it shows it with three decimals and refuses text input.
class PeakParameter final : public Parameter
{
public:
    // Default normalized value 0.5, step count 0, unit 0; the current value starts at 1.0.
    PeakParameter(int32 flags, int32 id, const TChar* title);
    ~PeakParameter() override;

    // "0.500" for 0.5; "-" followed by U+221E (minus infinity) for values of 0.0001 and below.
    void toString(ParamValue normValue, String128 string) const override;
    // Always false: a meter takes no text input.
    bool fromString(const TChar* string, ParamValue& normValue) const override;

    OBJ_METHODS(PeakParameter, Parameter)
};

// The base of the three tapered classes: the range between a minimum and a maximum, and the
// text of actual values. Title, units and step count as for the SDK's parameters, the short
// title empty. toString prints the actual value with the parameter's precision as the number of
// decimals (no units); fromString parses a number and takes its normalized value under the
// class's curve (malformed UTF-16 is no number). Values beyond the float range are taken as the
// nearer infinity by every curve, so a host's or a stream's huge number maps to an end.
class TaperedParameter : public Parameter
{
public:
    ~TaperedParameter() override;

    void toString(ParamValue normValue, String128 string) const override;
    bool fromString(const TChar* string, ParamValue& normValue) const override;

    virtual ParamValue getMin() const { return minPlain; }
    virtual void setMin(ParamValue value) { minPlain = value; }
    virtual ParamValue getMax() const { return maxPlain; }
    virtual void setMax(ParamValue value) { maxPlain = value; }

    OBJ_METHODS(TaperedParameter, Parameter)

protected:
    TaperedParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                     ParamValue maxPlain, int32 stepCount, int32 flags, UnitID unitID);

    // The default (an actual value) under the class's own curve becomes the default normalized
    // value and the current value; each class calls it once its toNormalized can answer.
    void setDefaultPlain(ParamValue defaultValuePlain);
    // fraction · (maximum − minimum) + minimum.
    ParamValue plainAt(float fraction) const;
    // (plain − minimum) / (maximum − minimum).
    double fractionOf(ParamValue plainValue) const;

private:
    ParamValue minPlain;
    ParamValue maxPlain;
};

// Normalized 0..1 onto minimum..maximum through a log curve (fine resolution near the maximum).
class LogParameter final : public TaperedParameter
{
public:
    LogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                 ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                 UnitID unitID);
    ~LogParameter() override;

    // Exactly the minimum at 0 and the maximum at 1; arguments outside 0..1 give the ends.
    ParamValue toPlain(ParamValue normValue) const override;
    // 0 at and below the minimum, 1 at and above the maximum.
    ParamValue toNormalized(ParamValue plainValue) const override;

    // Normalized value to curve fraction, and back (0 and 1 at and beyond the ends).
    static float calcLogPluginValue(float normalizedValue);
    static float calcLogParameter(float curveFraction);

    OBJ_METHODS(LogParameter, TaperedParameter)
};

// Normalized 0..1 onto minimum..maximum through an anti-log curve (fine resolution near the
// minimum).
class AntiLogParameter final : public TaperedParameter
{
public:
    AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                     ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                     UnitID unitID);
    ~AntiLogParameter() override;

    ParamValue toPlain(ParamValue normValue) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

    static float calcAntiLogPluginValue(float normalizedValue);
    static float calcAntiLogParameter(float curveFraction);

    OBJ_METHODS(AntiLogParameter, TaperedParameter)
};

// Normalized 0..1 onto minimum..maximum in equal steps per octave (minimum · 2^(n · octaves)).
// Needs 0 < minimum < maximum. toPlain extrapolates beyond 0..1; toNormalized clamps to 0..1.
class VoltOctaveParameter final : public TaperedParameter
{
public:
    VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                        ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount,
                        int32 flags, UnitID unitID);
    ~VoltOctaveParameter() override;

    ParamValue toPlain(ParamValue normValue) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

    // Normalized value to the fraction of the range, and actual value to normalized (unclamped).
    float calcVoltOctavePluginValue(float normalizedValue) const;
    float calcVoltOctaveParameter(float plainValue) const;

    OBJ_METHODS(VoltOctaveParameter, TaperedParameter)
};

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

/*
 * Implements parameters whose normalized value (0 to 1) follows a curve to the plain value, plus a
 * peak display parameter. TaperedParameter holds the shared part: toString goes through toPlain,
 * fromString parses the text and goes through toNormalized, and the three derived classes supply
 * that pair. The curves work on fractions of the range, which plainAt and fractionOf translate to
 * and from plain values; VoltOctaveParameter works from the plain value itself on the way back.
 * Values pass through float on the way, so results carry float precision.
 */
#include "customparameters.h"

#include "unicodetext.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/base/ustring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

// The slope of the log curves: 5/12 decades per unit.
constexpr double kLogSlope = 5.0 / 12.0;

} // namespace

// The later constants are computed from this one, and initialization within a file follows the
// order of definition, so it must stay first. It is about 0.00398, chosen to match the slope: 5/12
// * log10 of it is -1, which makes the log curve start at exactly 0 in theory.
const double kCTCorrFactorZero = std::pow(10.0, -2.4);
const double kCTCorrFactorAnitZero = 1.0 / (1.0 - kCTCorrFactorZero);
// About 0.99928; brings the top of the log curve, 1.00072 at x = 1, back to 1.
const double kCTCorrFactorUnity = 1.0 / (1.0 + kLogSlope * std::log10(1.0 + kCTCorrFactorZero));
const double kCTCorrFactorAntiUnity = 1.0 / (1.0 + (-std::pow(10.0, -2.4)));
const double kCTCorrFactorAntiLog = kLogSlope * std::log10(1.0 + kCTCorrFactorZero);
// The first term of the divisor is 1, so this is about 1 / 1.00072.
const double kCTCorrFactorAntiLogScale =
    1.0 / (-kLogSlope * std::log10(kCTCorrFactorZero) + kCTCorrFactorAntiLog);

namespace {

// A null source leaves the destination as it was; the buffer size limits the copy.
void copyText(String128 destination, const TChar* source)
{
    if (source)
        UString(destination, str16BufferSize(String128)).assign(source);
}

// "%.*lf" into a buffer of 128 UTF-16 units. Formatted through a bounded local buffer: a long
// result (a huge value or precision) is cut, never written past the host's buffer.
void printActualValue(double value, int32 precision, String128 string)
{
    char text[128];
    const int length = std::snprintf(text, sizeof(text), "%.*lf", precision, value);
    // snprintf answers the length the full text would have had, so a cut result still counts as
    // success; only an error or an empty result lands here.
    if (length <= 0)
    {
        string[0] = 0;
        return;
    }
    UnicodeText::utf8ToUtf16(text, sizeof(text), string, 128);
}

// A number as "%lf" reads it (leading blanks skipped, trailing text ignored). Malformed UTF-16
// is no number: it is refused instead of raising an exception into the host.
bool parseActualValue(const TChar* string, double& value)
{
    if (!string)
        return false;
    const size_t length = static_cast<size_t>(tstrlen(string));
    // One UTF-16 unit needs at most 3 bytes of UTF-8 (a surrogate pair takes 4 for its two units),
    // so the conversion is never cut short and its answer covers the whole string.
    std::string text(length * 3 + 1, '\0');
    if (!UnicodeText::utf16ToUtf8(string, length, &text[0], text.size()))
        return false;
    // "3.5 dB" gives 3.5. Text that does not start with a number returns false and leaves value
    // unchanged.
    return std::sscanf(text.c_str(), "%lf", &value) == 1;
}

// A double as a float; beyond the float range the nearer infinity, where a plain conversion would
// be undefined (a host's or a stream's huge value).
float toFloat(double value)
{
    // Not-a-number fails both comparisons and passes through as it is, so callers have to deal
    // with it.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

//------------------------------------------------------------------------------------------------
// PeakParameter

PeakParameter::PeakParameter(int32 flags, int32 id, const TChar* title)
{
    copyText(info.title, title);
    info.flags = flags;
    info.id = static_cast<ParamID>(id);
    info.stepCount = 0;
    info.defaultNormalizedValue = 0.5;
    info.unitId = kRootUnitId;
    setNormalized(1.0);
}

PeakParameter::~PeakParameter() = default;

void PeakParameter::toString(ParamValue normValue, String128 string) const
{
    char text[64];
    // 0.5 shows as "0.500". Values up to 0.0001, and not-a-number, which fails the comparison,
    // take the other branch.
    if (normValue > 0.0001)
        std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(toFloat(normValue)));
    else
        std::strcpy(text, "-\xE2\x88\x9E"); // minus, infinity sign
    UnicodeText::utf8ToUtf16(text, sizeof(text), string, 128);
}

// Typed text is refused and normValue stays untouched.
bool PeakParameter::fromString(const TChar* /*string*/, ParamValue& /*normValue*/) const
{
    return false;
}

//------------------------------------------------------------------------------------------------
// TaperedParameter

TaperedParameter::TaperedParameter(const TChar* title, ParamID tag, const TChar* units,
                                   ParamValue minPlain, ParamValue maxPlain, int32 stepCount,
                                   int32 flags, UnitID unitID)
: minPlain(minPlain), maxPlain(maxPlain)
{
    copyText(info.title, title);
    copyText(info.units, units);
    info.stepCount = stepCount;
    info.flags = flags;
    info.id = tag;
    info.unitId = unitID;
}

TaperedParameter::~TaperedParameter() = default;

void TaperedParameter::setDefaultPlain(ParamValue defaultValuePlain)
{
    // Sets the default and the current value together, so a new parameter starts at its default.
    // The value is written directly, without going through setNormalized.
    info.defaultNormalizedValue = valueNormalized = toNormalized(defaultValuePlain);
}

ParamValue TaperedParameter::plainAt(float fraction) const
{
    // With limits 20 and 20000, fraction 0.5 gives 0.5 * 19980 + 20 = 10010.
    return static_cast<double>(fraction) * (getMax() - getMin()) + getMin();
}

double TaperedParameter::fractionOf(ParamValue plainValue) const
{
    // Not bounded: 200 in a range of 0 to 100 gives 2, and the curve functions then limit it. The
    // limits should differ; when they are equal the division yields no finite number, which the
    // curves' end tests turn into 0 or 1.
    return (plainValue - getMin()) / (getMax() - getMin());
}

void TaperedParameter::toString(ParamValue normValue, String128 string) const
{
    // Prints the number alone, without the units.
    printActualValue(toPlain(normValue), precision, string);
}

bool TaperedParameter::fromString(const TChar* string, ParamValue& normValue) const
{
    double plainValue = 0.0;
    if (!parseActualValue(string, plainValue))
        return false;
    // Numbers outside the range end at the nearer limit, because the toNormalized of the curves in
    // this file bounds its result.
    normValue = toNormalized(plainValue);
    return true;
}

//------------------------------------------------------------------------------------------------
// LogParameter

LogParameter::LogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                           ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount,
                           int32 flags, UnitID unitID)
: TaperedParameter(title, tag, units, minPlain, maxPlain, stepCount, flags, unitID)
{
    setDefaultPlain(defaultValuePlain);
}

LogParameter::~LogParameter() = default;

float LogParameter::calcLogPluginValue(float normalizedValue)
{
    // Written as a negated comparison so that not-a-number also ends here and gives 0. The early
    // returns make both ends exact, free of rounding.
    if (!(normalizedValue > 0.0f))
        return 0.0f;
    if (!(normalizedValue < 1.0f))
        return 1.0f;
    const double x = normalizedValue;
    // 0.5 gives 0.99928 * (1 + 5/12 * log10(0.50398)) = about 0.8754, so half the travel already
    // covers 87.5 percent of the range.
    return static_cast<float>(kCTCorrFactorUnity * (1.0 + kLogSlope * std::log10(x + kCTCorrFactorZero)));
}

float LogParameter::calcLogParameter(float curveFraction)
{
    if (!(curveFraction > 0.0f))
        return 0.0f;
    if (!(curveFraction < 1.0f))
        return 1.0f;
    const float exponent = curveFraction - 1.0f;
    // Inverts the curve of calcLogPluginValue and rescales the ends to 0 and 1 with a correction
    // of its own, so a round trip is close but not bit-exact: 0.5 becomes 0.8754 and returns as
    // about 0.5002.
    return static_cast<float>(kCTCorrFactorAnitZero *
                              (std::pow(10.0, exponent / kLogSlope) - kCTCorrFactorZero));
}

ParamValue LogParameter::toPlain(ParamValue normValue) const
{
    // toFloat comes first because a host may pass a double that a float cannot hold.
    return plainAt(calcLogPluginValue(toFloat(normValue)));
}

ParamValue LogParameter::toNormalized(ParamValue plainValue) const
{
    return static_cast<double>(calcLogParameter(toFloat(fractionOf(plainValue))));
}

//------------------------------------------------------------------------------------------------
// AntiLogParameter

AntiLogParameter::AntiLogParameter(const TChar* title, ParamID tag, const TChar* units,
                                   ParamValue minPlain, ParamValue maxPlain,
                                   ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                                   UnitID unitID)
: TaperedParameter(title, tag, units, minPlain, maxPlain, stepCount, flags, unitID)
{
    setDefaultPlain(defaultValuePlain);
}

AntiLogParameter::~AntiLogParameter() = default;

float AntiLogParameter::calcAntiLogPluginValue(float normalizedValue)
{
    if (!(normalizedValue > 0.0f))
        return 0.0f;
    if (!(normalizedValue < 1.0f))
        return 1.0f;
    const double x = normalizedValue;
    const float value = static_cast<float>(
        kCTCorrFactorAntiLog +
        (-kLogSlope * kCTCorrFactorAntiLogScale) * std::log10(1.0 - x + kCTCorrFactorZero));
    // The formula by itself tends to about 1.0000005 as x nears 1; the limit keeps the result a
    // fraction.
    return value >= 1.0f ? 1.0f : value;
}

float AntiLogParameter::calcAntiLogParameter(float curveFraction)
{
    if (!(curveFraction > 0.0f))
        return 0.0f;
    if (!(curveFraction < 1.0f))
        return 1.0f;
    const float negated = -curveFraction;
    // At 1 the power is 10^-2.4, and kCTCorrFactorAntiUnity scales the remaining 0.99602 to 1.
    // 0.1246 returns as about 0.4998.
    return static_cast<float>(kCTCorrFactorAntiUnity * (1.0 - std::pow(10.0, negated / kLogSlope)));
}

ParamValue AntiLogParameter::toPlain(ParamValue normValue) const
{
    return plainAt(calcAntiLogPluginValue(toFloat(normValue)));
}

ParamValue AntiLogParameter::toNormalized(ParamValue plainValue) const
{
    return static_cast<double>(calcAntiLogParameter(toFloat(fractionOf(plainValue))));
}

//------------------------------------------------------------------------------------------------
// VoltOctaveParameter

VoltOctaveParameter::VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units,
                                         ParamValue minPlain, ParamValue maxPlain,
                                         ParamValue defaultValuePlain, int32 stepCount,
                                         int32 flags, UnitID unitID)
: TaperedParameter(title, tag, units, minPlain, maxPlain, stepCount, flags, unitID)
{
    setDefaultPlain(defaultValuePlain);
}

VoltOctaveParameter::~VoltOctaveParameter() = default;

// Equal steps of the normalized value multiply the plain value by equal factors. Needs limits that
// differ and are both above 0, as their ratio goes into a logarithm. With 20 and 20480 (10
// octaves), 0.5 gives 20 * 2^5 = 640.
float VoltOctaveParameter::calcVoltOctavePluginValue(float normalizedValue) const
{
    const double octaves = std::log2(getMax() / getMin());
    const float plain = toFloat(getMin() * std::pow(2.0, static_cast<double>(normalizedValue) * octaves));
    const float range = toFloat(getMax() - getMin());
    // Returned as a fraction because toPlain passes it on to plainAt: 620 / 20460 = 0.0303, which
    // plainAt turns back into 640.
    return toFloat((plain - getMin()) / range);
}

// Takes the plain value, not a fraction as the other two inverse curves do: with limits 20 and
// 20480, 640 gives log2(32) / 10 = 0.5. The result is not bounded here.
float VoltOctaveParameter::calcVoltOctaveParameter(float plainValue) const
{
    const double octaves = std::log2(getMax() / getMin());
    return toFloat(std::log2(plainValue / getMin()) / octaves);
}

ParamValue VoltOctaveParameter::toPlain(ParamValue normValue) const
{
    return plainAt(calcVoltOctavePluginValue(toFloat(normValue)));
}

ParamValue VoltOctaveParameter::toNormalized(ParamValue plainValue) const
{
    const float value = calcVoltOctaveParameter(toFloat(plainValue));
    // Not-a-number fails the comparison and gives 0.
    const float atLeastZero = value > 0.0f ? value : 0.0f;
    // Plain 0 arrives as minus infinity and gives 0; a value above the maximum gives more than 1
    // and is cut to 1.
    return static_cast<double>(std::min(1.0f, atLeastZero));
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

// The adapter's own parameter classes: the six correction constants, the three curves on a
// 20 to 20000 range, display text and parsing, and the read-only meter object.

#include "customparameters.h"

#include "hosttext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Morvel;
using Vst3Harness::fieldText;
using Vst3Harness::toUtf16;

TEST (CorrectionConstants, HaveTheirFormulaValues)
{
    EXPECT_DOUBLE_EQ(kCTCorrFactorZero, 0.003981071705534973);
    EXPECT_DOUBLE_EQ(kCTCorrFactorAnitZero, 1.0039969839853866);
    EXPECT_DOUBLE_EQ(kCTCorrFactorUnity, 0.9992815477827042);
    EXPECT_DOUBLE_EQ(kCTCorrFactorAntiUnity, 1.0039969839853866);
    EXPECT_DOUBLE_EQ(kCTCorrFactorAntiLog, 0.0007189687619970018);
    EXPECT_DOUBLE_EQ(kCTCorrFactorAntiLogScale, 0.9992815477827042);
    // Exact equality on purpose: EXPECT_DOUBLE_EQ above would let the two differ in their last
    // bits.
    EXPECT_EQ(kCTCorrFactorAntiUnity, kCTCorrFactorAnitZero);
}

using ParameterFactory = std::function<std::unique_ptr<Parameter>()>;

// Returns a function that builds the parameter, not the parameter itself. Test cases have to be
// copyable, which a unique_ptr isn't, and each test gets a fresh object this way. The bounds are
// captured by value because they must outlive this call.
template <class TaperedParameter>
ParameterFactory tapered(double minimum = 20.0, double maximum = 20000.0, double defaultValue = 1000.0)
{
    return [=] {
        return std::make_unique<TaperedParameter>(STR16("Frequency"), 12, STR16("Hz"), minimum,
                                                  maximum, defaultValue, 0, ParameterInfo::kCanAutomate,
                                                  0);
    };
}

// The expected numbers for one curve, so that the same test bodies can run for all three.
struct CurveCase
{
    std::string name;
    ParameterFactory make;
    double plainAtQuarter;
    double plainAtHalf;
    double plainAtThreeQuarters;
    double normalizedOf1000;
    // The result of toNormalized(toPlain(0.5)). It isn't 0.5 for the log and anti-log curves,
    // whose two directions are only nearly inverse.
    double halfThereAndBack;
    bool exactEnds; // toPlain (0) and (1) are exactly the bounds
};

class TaperedCurves : public ::testing::TestWithParam<CurveCase>
{
};

TEST_P (TaperedCurves, MatchTheExampleTable)
{
    const CurveCase& c = GetParam();
    const auto parameter = c.make();
    // The tolerance is half a unit in the second decimal, in line with the rounding of the table.
    EXPECT_NEAR(parameter->toPlain(0.25), c.plainAtQuarter, 0.005);
    EXPECT_NEAR(parameter->toPlain(0.5), c.plainAtHalf, 0.005);
    EXPECT_NEAR(parameter->toPlain(0.75), c.plainAtThreeQuarters, 0.005);
    EXPECT_NEAR(parameter->toNormalized(1000.0), c.normalizedOf1000, 5e-7);
    // Tight enough to tell 0.500242 from 0.5, so an exact inverse would fail for the log curve.
    EXPECT_NEAR(parameter->toNormalized(parameter->toPlain(0.5)), c.halfThereAndBack, 5e-7);
}

TEST_P (TaperedCurves, ReachTheirBoundsAtTheEnds)
{
    const CurveCase& c = GetParam();
    const auto parameter = c.make();
    // The exact curves also clamp: positions outside 0 to 1 and plain values outside the range
    // land on the bounds.
    if (c.exactEnds)
    {
        EXPECT_EQ(parameter->toPlain(0.0), 20.0);
        EXPECT_EQ(parameter->toPlain(1.0), 20000.0);
        EXPECT_EQ(parameter->toPlain(-0.5), 20.0);
        EXPECT_EQ(parameter->toPlain(1.5), 20000.0);
        EXPECT_EQ(parameter->toNormalized(5.0), 0.0) << "below the minimum";
        EXPECT_EQ(parameter->toNormalized(30000.0), 1.0) << "above the maximum";
    }
    else
    {
        // A relative tolerance of one millionth: 0.00002 at the lower end, 0.02 at the upper.
        EXPECT_NEAR(parameter->toPlain(0.0), 20.0, 20.0 * 1e-6);
        EXPECT_NEAR(parameter->toPlain(1.0), 20000.0, 20000.0 * 1e-6);
    }
    // Towards normalized, all three curves hit 0 and 1 exactly.
    EXPECT_EQ(parameter->toNormalized(20.0), 0.0);
    EXPECT_EQ(parameter->toNormalized(20000.0), 1.0);
}

TEST_P (TaperedCurves, StartAtTheDefaultsNormalizedValue)
{
    const CurveCase& c = GetParam();
    const auto parameter = c.make();
    // The plain default has to go through the curve. A linear mapping would give 980 / 19980,
    // about 0.049, where the log curve gives 0.0012444.
    EXPECT_DOUBLE_EQ(parameter->getNormalized(), parameter->toNormalized(1000.0));
    EXPECT_DOUBLE_EQ(parameter->getInfo().defaultNormalizedValue, parameter->toNormalized(1000.0));
    EXPECT_EQ(fieldText(parameter->getInfo().title), "Frequency");
    EXPECT_EQ(fieldText(parameter->getInfo().units), "Hz");
    EXPECT_EQ(fieldText(parameter->getInfo().shortTitle), "");
    EXPECT_EQ(parameter->getInfo().id, 12u);
    EXPECT_EQ(parameter->getInfo().stepCount, 0);
    EXPECT_EQ(parameter->getInfo().flags, ParameterInfo::kCanAutomate);
    EXPECT_EQ(parameter->getInfo().unitId, 0);
}

// A host's or a stream's number may lie far beyond the float range the curves work in: it maps
// to the nearer end instead of being narrowed to a float (undefined).
TEST_P (TaperedCurves, TakeNumbersBeyondTheFloatRangeAtTheNearerEnd)
{
    const auto parameter = GetParam().make();
    const double infinity = std::numeric_limits<double>::infinity();
    for (double above : {1e39, 1e300, infinity})
        EXPECT_EQ(parameter->toNormalized(above), 1.0) << above;
    for (double below : {-1e39, -1e300, -infinity})
        EXPECT_EQ(parameter->toNormalized(below), 0.0) << below;

    for (const std::string& typed : {std::string("1e300"), std::string("-1e300"), std::string(400, '9')})
    {
        ParamValue normalized = -1.0;
        const std::u16string text = toUtf16(typed);
        ASSERT_TRUE(parameter->fromString(reinterpret_cast<const TChar*>(text.c_str()), normalized));
        EXPECT_EQ(normalized, typed[0] == '-' ? 0.0 : 1.0) << typed.substr(0, 8);
    }
}

TEST_P (TaperedCurves, ShowAndParseActualValues)
{
    const CurveCase& c = GetParam();
    const auto parameter = c.make();
    parameter->setPrecision(2);
    String128 text {};
    parameter->toString(parameter->toNormalized(1000.0), text);
    const double shown = std::stod(fieldText(text));
    // Compared with the value after the round trip, not with 1000, because the curve may not
    // return exactly there. The tolerance is the rounding to two decimals.
    EXPECT_NEAR(shown, parameter->toPlain(parameter->toNormalized(1000.0)), 0.005);
    EXPECT_EQ(fieldText(text).find("Hz"), std::string::npos) << "no units appended";

    // No valid normalized value is -1, so it shows whether fromString wrote a result.
    ParamValue normalized = -1.0;
    const std::u16string thousand = toUtf16("1000");
    EXPECT_TRUE(parameter->fromString(reinterpret_cast<const TChar*>(thousand.c_str()), normalized));
    EXPECT_DOUBLE_EQ(normalized, parameter->toNormalized(1000.0));

    normalized = -1.0;
    const std::u16string word = toUtf16("loud");
    EXPECT_FALSE(parameter->fromString(reinterpret_cast<const TChar*>(word.c_str()), normalized));
    // Refused text must leave the caller's value alone.
    EXPECT_EQ(normalized, -1.0);
    // A lone surrogate is malformed UTF-16: refused, not thrown into the host.
    const char16 broken[] = {0xD800, u'1', 0};
    EXPECT_FALSE(parameter->fromString(broken, normalized));
}

// The numbers are for 20 to 20000. For VoltOctave, half is the geometric mean, the root of 20
// times 20000, or 632.455, and 1000 lies at log(50) / log(1000) = 0.566323. The lambda names each
// test after its curve.
INSTANTIATE_TEST_SUITE_P(
    CustomParameters, TaperedCurves,
    ::testing::Values(
        CurveCase {"Log", tapered<LogParameter>(), 15034.18, 17510.02, 18965.40, 0.0012444, 0.500242, true},
        CurveCase {"AntiLog", tapered<AntiLogParameter>(), 1054.61, 2509.99, 4985.83, 0.238374, 0.499760, true},
        CurveCase {"VoltOctave", tapered<VoltOctaveParameter>(), 112.468, 632.455, 3556.56, 0.566323, 0.5, false}),
    [] (const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

TEST (LogParameter, ShowsTheActualValueWithItsPrecision)
{
    LogParameter parameter(STR16("Frequency"), 12, STR16("Hz"), 20.0, 20000.0, 1000.0, 0, 1, 0);
    parameter.setPrecision(2);
    // Asserted first because the texts below are only right for this value: 17510.02 with two
    // decimals, 17510 with none.
    ASSERT_NEAR(parameter.toPlain(0.5), 17510.024, 0.0005);
    String128 text {};
    parameter.toString(0.5, text);
    EXPECT_EQ(fieldText(text), "17510.02");
    parameter.setPrecision(0);
    // Reuses the buffer with a shorter text, so the old ".02" would show if no new terminator were
    // written.
    parameter.toString(0.5, text);
    EXPECT_EQ(fieldText(text), "17510");
}

TEST (LogParameter, StartsAtTheLogNormalizedDefault)
{
    LogParameter parameter(STR16("Frequency"), 12, nullptr, 20.0, 20000.0, 1000.0, 0, 1, 0);
    EXPECT_NEAR(parameter.getNormalized(), 0.0012444, 5e-8);
    // Null units are accepted and give an empty field.
    EXPECT_EQ(fieldText(parameter.getInfo().units), "");
}

TEST (TaperedParameters, ChangeTheirBoundsWithoutTouchingTheValue)
{
    VoltOctaveParameter parameter(STR16("Cutoff"), 3, nullptr, 20.0, 20000.0, 1000.0, 0, 1, 0);
    const double before = parameter.getNormalized();
    parameter.setMin(40.0);
    parameter.setMax(10000.0);
    EXPECT_EQ(parameter.getMin(), 40.0);
    EXPECT_EQ(parameter.getMax(), 10000.0);
    // The normalized value is what is stored, so new bounds leave it alone and change only the
    // plain value it stands for.
    EXPECT_EQ(parameter.getNormalized(), before);
    EXPECT_NEAR(parameter.toPlain(1.0), 10000.0, 0.01);
}

TEST (CurveFunctions, AnswerTheEndsOutsideTheOpenInterval)
{
    const float nan = std::nanf("");
    // Both directions of both curves share one rule for the ends. They are called without a
    // parameter object.
    const std::vector<std::function<float(float)>> curves = {
        LogParameter::calcLogPluginValue, LogParameter::calcLogParameter,
        AntiLogParameter::calcAntiLogPluginValue, AntiLogParameter::calcAntiLogParameter};
    for (const auto& curve : curves)
    {
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(-3.0f), 0.0f);
        // Each comparison with NaN is false, so the curve needs a test that sends NaN to the 0
        // branch.
        EXPECT_EQ(curve(nan), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
        EXPECT_EQ(curve(7.0f), 1.0f);
        const float inside = curve(0.5f);
        EXPECT_GT(inside, 0.0f);
        EXPECT_LT(inside, 1.0f);
    }
    // Next to the ends the anti-log formula comes close to 0 and 1 without passing them.
    EXPECT_NEAR(AntiLogParameter::calcAntiLogPluginValue(1e-7f), 0.0f, 1e-6f);
    // This is the largest float below 1, where rounding could most easily push the result past 1.
    EXPECT_NEAR(AntiLogParameter::calcAntiLogPluginValue(0.99999994f), 1.0f, 5e-6f);
    EXPECT_LE(AntiLogParameter::calcAntiLogPluginValue(0.99999994f), 1.0f);
}

TEST (VoltOctaveParameter, ExtrapolatesToPlainButClampsToNormalized)
{
    VoltOctaveParameter parameter(STR16("Cutoff"), 3, nullptr, 20.0, 20000.0, 1000.0, 0, 1, 0);
    // toPlain follows the exponential beyond the ends: 1.1 gives about 39900, and -0.1 about 10.
    EXPECT_GT(parameter.toPlain(1.1), 20000.0);
    EXPECT_LT(parameter.toPlain(-0.1), 20.0);
    EXPECT_EQ(parameter.toNormalized(40000.0), 1.0);
    EXPECT_EQ(parameter.toNormalized(10.0), 0.0);
    // The logarithm of a negative ratio is not a number, so clamping has to cover that as well as
    // large and small results.
    EXPECT_EQ(parameter.toNormalized(-5.0), 0.0) << "not a number gives 0";
    // The bare curve function isn't limited: log(2000) / log(1000) is 1.1003433. The clamp to 1
    // above therefore belongs to toNormalized.
    EXPECT_NEAR(parameter.calcVoltOctaveParameter(40000.0f), 1.1003433, 1e-6);
}

TEST (TaperedParameters, KeepLongTextsInsideTheHostsBuffer)
{
    // A huge precision: cut to the buffer, never past it.
    VoltOctaveParameter parameter(STR16("Cutoff"), 3, nullptr, 20.0, 20000.0, 1000.0, 0, 1, 0);
    parameter.setPrecision(300);
    // Left uninitialized, so toString itself has to write the terminator.
    String128 text;
    parameter.toString(0.5, text);
    // A String128 has room for 127 characters and the terminator, and 300 decimals would need more
    // than twice that.
    EXPECT_EQ(fieldText(text).size(), 127u);
    // The exact geometric mean begins 632.4555; the expected digits include the curve's own
    // rounding.
    EXPECT_EQ(fieldText(text).substr(0, 8), "632.4554");
}

//--- PeakParameter -------------------------------------------------------------------------------

TEST (PeakParameter, ReportsDefaultHalfButStartsAtOne)
{
    PeakParameter meter(ParameterInfo::kIsReadOnly, 20, STR16("Level"));
    // The default told to the host and the current value are separate: 0.5 in the info, 1.0 in the
    // object.
    EXPECT_EQ(meter.getInfo().defaultNormalizedValue, 0.5);
    EXPECT_EQ(meter.getNormalized(), 1.0);
    EXPECT_EQ(meter.getInfo().flags, ParameterInfo::kIsReadOnly);
    EXPECT_EQ(meter.getInfo().id, 20u);
    EXPECT_EQ(meter.getInfo().stepCount, 0);
    EXPECT_EQ(meter.getInfo().unitId, 0);
    EXPECT_EQ(fieldText(meter.getInfo().title), "Level");
    EXPECT_EQ(fieldText(meter.getInfo().units), "");
    // The meter has no range of its own, so plain and normalized values are the same.
    EXPECT_EQ(meter.toPlain(0.3), 0.3);
    EXPECT_EQ(meter.toNormalized(0.3), 0.3);
}

TEST (PeakParameter, ShowsThreeDecimalsOrMinusInfinity)
{
    PeakParameter meter(ParameterInfo::kIsReadOnly, 20, STR16("Level"));
    // The limit belongs to the infinity side: 0.0001 shows minus infinity, while 0.00011 is above
    // it and merely rounds to 0.000. The three escaped bytes are the infinity sign in UTF-8.
    const struct
    {
        double value;
        std::string text;
    } cases[] = {{0.5, "0.500"}, {1.0, "1.000"}, {0.0002, "0.000"}, {0.00011, "0.000"},
                 {0.0001, "-\xE2\x88\x9E"}, {0.0, "-\xE2\x88\x9E"}, {-1.0, "-\xE2\x88\x9E"}};
    for (const auto& c : cases)
    {
        String128 text {};
        meter.toString(c.value, text);
        EXPECT_EQ(fieldText(text), c.text) << c.value;
    }
    String128 text {};
    meter.toString(0.0001, text);
    // Checks the UTF-16 units themselves: minus, infinity sign, terminator.
    EXPECT_EQ(text[0], u'-');
    EXPECT_EQ(text[1], 0x221E);
    EXPECT_EQ(text[2], 0);
}

TEST (PeakParameter, RefusesTextInput)
{
    PeakParameter meter(ParameterInfo::kIsReadOnly, 20, STR16("Level"));
    ParamValue value = 0.25;
    EXPECT_FALSE(meter.fromString(STR16("0.5"), value));
    // A refusal must leave the passed value as it was.
    EXPECT_EQ(value, 0.25);
}

TEST (PeakParameter, CutsALongTitleToTheField)
{
    const std::u16string longTitle(300, u'x');
    PeakParameter meter(ParameterInfo::kIsReadOnly, 20, reinterpret_cast<const TChar*>(longTitle.c_str()));
    // The 300 characters are cut to 127, which leaves the title field room for its terminator.
    EXPECT_EQ(fieldText(meter.getInfo().title).size(), 127u);
}

} // namespace

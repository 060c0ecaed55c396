/*
 * Checks PluginParameter and its ParamSmoother through their public calls, using GoogleTest. A
 * typical test builds a parameter, writes a value at once or as a smoothing target, and then reads
 * it back as a number, a normalized position, display text or the content of a bound variable. The
 * expected numbers record exact behaviour, odd edges included, so a change in rounding, clamping
 * or smoothing arithmetic shows up as a failure. Tables of cases feed the parameterized tests, and
 * the PrintTo overloads make a failing row readable. Tests build their own parameters; the one
 * piece of process-wide state touched is the C locale, which a guard object restores.
 */
#include "pluginparameter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fixes what most tests don't care about: ID 1, two display decimals and kind kContinuousA, which
// can be smoothed. The range isn't enforced on later writes, so callers may store values outside
// it.
PluginParameter continuous(double minimum, double maximum, double defaultValue, taper curve = kLinearTaper)
{
    return PluginParameter(1, "Param", "Units", kContinuousA, minimum, maximum, defaultValue, curve, 2);
}

// --- value -------------------------------------------------------------------------------------

TEST(ParameterValue, IsHeldAsFloat)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setControlValue(0.1, false);
    // The literal is 0.1 rounded to a 32-bit float and widened again. Comparing with 0.1 itself
    // would fail, because the double passed in loses its lower bits when stored.
    EXPECT_EQ(parameter.getControlValue(), 0.10000000149011612);
    EXPECT_EQ(parameter.getAtomicControlValueFloat(), 0.1f);
    parameter.setAtomicControlValueDouble(0.3);
    EXPECT_EQ(parameter.getAtomicControlValueDouble(), static_cast<double>(0.3f));
}

TEST(ParameterValue, IsNotClampedToTheRange)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setControlValue(7.0, false);
    // The range serves conversion to and from normalized values; a direct write of 7.0 into a 0 to
    // 1 parameter stays 7.0. Callers that need a bounded value have to limit it before writing.
    EXPECT_EQ(parameter.getControlValue(), 7.0);
}

TEST(ParameterValue, SmoothedContinuousParameterTakesValuesAsTarget)
{
    PluginParameter parameter = continuous(0.0, 10.0, 2.0);
    parameter.setParameterSmoothing(true);
    // With smoothing on, false as second argument moves just the target. The current value keeps
    // the default of 2.0 until smoothing steps carry it over.
    parameter.setControlValue(5.0, false);
    EXPECT_EQ(parameter.getControlValue(), 2.0);
    EXPECT_EQ(parameter.getSmoothedTargetValue(), 5.0);

    // Passing true bypasses smoothing and writes the current value, yet leaves the target at 5.0.
    // Value and target can therefore differ after an immediate write.
    parameter.setControlValue(6.0, true);
    EXPECT_EQ(parameter.getControlValue(), 6.0);
    EXPECT_EQ(parameter.getSmoothedTargetValue(), 5.0);
}

// Smoothing applies to continuous kinds. For the four kinds listed here the flag may be set, but a
// write still lands in the current value, with no target to wait for.
TEST(ParameterValue, NonContinuousKindsAlwaysWriteAtOnce)
{
    for (controlVariableType kind : {kInt, kStringList, kMeter, kNonVariableBound})
    {
        PluginParameter parameter(3, "P", "u", kind, 0.0, 10.0, 0.0, kLinearTaper, 2);
        parameter.setParameterSmoothing(true);
        parameter.setControlValue(4.0, false);
        EXPECT_EQ(parameter.getControlValue(), 4.0) << kind;
    }
}

// --- tapers ------------------------------------------------------------------------------------

struct TaperCase
{
    taper curve;
    double minimum;
    double maximum;
    double normalized;
    double actual;
    // Allowed error of the forward conversion. The log and antilog rows over 20 to 20000 use a
    // wider one, as their expected values are irrational numbers scaled by 19980.
    double tolerance;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as TaperCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const TaperCase& c, std::ostream* os)
{
    *os << "taper " << c.curve << " from " << c.minimum << " to " << c.maximum << " at " << c.normalized;
}

class TaperConversionTest : public ::testing::TestWithParam<TaperCase>
{
};

// Runs a row both ways: normalized to actual with the taper applied, then the result is written at
// once and normalized again. Both directions must use the same curve for the second check to hold.
TEST_P(TaperConversionTest, NormalizedToActualAndBack)
{
    const TaperCase& c = GetParam();
    PluginParameter parameter = continuous(c.minimum, c.maximum, c.minimum, c.curve);
    const double actual = parameter.getControlValueWithNormalizedValue(c.normalized, true);
    EXPECT_NEAR(actual, c.actual, c.tolerance);

    // Stored as float: the way back is as exact as float allows.
    parameter.setControlValue(actual, true);
    EXPECT_NEAR(parameter.getControlValueNormalized(), c.normalized, 1e-6);
}

// With x as normalized position, the log curve covers the fraction 1 + 5/12 * log10(x) of the
// range: x = 0.1 gives 1 - 5/12, so 58.33 of 100. The antilog curve mirrors it with -5/12 *
// log10(1 - x): x = 0.9 gives 41.67. Volt/octave multiplies the minimum by powers of two: 20 to
// 20480 spans ten octaves, so 0.5 is five octaves up, 20 * 32 = 640.
INSTANTIATE_TEST_SUITE_P(
    FourCurves, TaperConversionTest,
    ::testing::Values(TaperCase{kLinearTaper, 20.0, 20000.0, 0.5, 10010.0, 1e-9},
                      TaperCase{kLogTaper, 20.0, 20000.0, 0.5, 17493.925286097357, 1e-6},
                      TaperCase{kAntiLogTaper, 20.0, 20000.0, 0.5, 2526.0747139026435, 1e-6},
                      TaperCase{kVoltOctaveTaper, 20.0, 20480.0, 0.5, 640.0, 1e-9},
                      TaperCase{kLinearTaper, -60.0, 12.0, 0.25, -42.0, 1e-9},
                      TaperCase{kLogTaper, 0.0, 100.0, 0.1, 58.333333333333336, 1e-9},
                      TaperCase{kAntiLogTaper, 0.0, 100.0, 0.9, 41.666666666666664, 1e-9},
                      TaperCase{kVoltOctaveTaper, 20.0, 20480.0, 0.1, 40.0, 1e-9}));

TEST(Taper, WithoutTaperTheRangeIsLinear)
{
    PluginParameter parameter = continuous(0.0, 100.0, 0.0, kLogTaper);
    // The second argument switches the taper, the third writes past smoothing. Without the taper,
    // 0.25 of 0 to 100 is 25 even though the parameter has a log curve, and the call returns the
    // value it set.
    EXPECT_EQ(parameter.setControlValueNormalized(0.25, false, true), 25.0);
    EXPECT_EQ(parameter.getControlValue(), 25.0);
    parameter.setControlValueNormalized(0.25, true, true);
    // With the taper the same 0.25 gives 1 + 5/12 * log10(0.25) = 0.749 of the range. The
    // tolerance is 1e-5 because the value read back went through a float.
    EXPECT_NEAR(parameter.getControlValue(), 74.91416702800157, 1e-5);
}

// The log curve doesn't meet the minimum at normalized 0. It crosses it at 10^-2.4, about 0.004,
// which is also what the minimum normalizes to. Below that point results fall under the range,
// down to minus infinity at 0, since log10(0) is minus infinity and nothing clamps it.
TEST(Taper, LogCurveEnds)
{
    PluginParameter parameter = continuous(0.0, 100.0, 0.0, kLogTaper);
    EXPECT_NEAR(parameter.getControlValueNormalized(), 0.003981071705534973, 1e-12);
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(0.0, true), -kInf);
    EXPECT_NEAR(parameter.getControlValueWithNormalizedValue(std::pow(10.0, -2.4), true), 0.0, 1e-9);
    parameter.setControlValue(100.0, true);
    EXPECT_DOUBLE_EQ(parameter.getControlValueNormalized(), 1.0);
}

// The antilog curve would overshoot near the top: at 0.999 the formula gives 5/12 * 3 = 1.25 of
// the range, so the result is held at the maximum. The cap also covers 1.0 and 1.5, where the
// logarithm is infinite or undefined. Going back, the maximum normalizes to 1 - 10^-2.4, about
// 0.996, and not to 1.
TEST(Taper, AntiLogCurveEnds)
{
    PluginParameter parameter = continuous(0.0, 100.0, 0.0, kAntiLogTaper);
    EXPECT_EQ(parameter.getControlValueNormalized(), 0.0);
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(0.999, true), 100.0);
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(1.0, true), 100.0);
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(1.5, true), 100.0);
    parameter.setControlValue(100.0, true);
    EXPECT_NEAR(parameter.getControlValueNormalized(), 0.996018928294465, 1e-12);
}

// An octave ratio needs a minimum above zero to divide by. With a minimum of 0 the way back
// returns the stored value unchanged, so a "normalized" result can be far above 1, here 42.
TEST(Taper, VoltOctaveWithZeroMinimumAnswersTheValueItself)
{
    PluginParameter parameter = continuous(0.0, 100.0, 0.0, kVoltOctaveTaper);
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(0.0, true), 0.0);
    parameter.setControlValue(42.0, true);
    EXPECT_EQ(parameter.getControlValueNormalized(), 42.0);
}

// A code outside the enumeration yields 0 in both directions, even where 0 lies below the minimum
// of 10. Skipping the taper still works: 10 + 0.5 * 90 = 55.
TEST(Taper, UnknownTaperCodeGivesZero)
{
    PluginParameter parameter = continuous(10.0, 100.0, 50.0, static_cast<taper>(9));
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(0.5, true), 0.0);
    EXPECT_EQ(parameter.getControlValueNormalized(), 0.0);
    EXPECT_EQ(parameter.getControlValueWithNormalizedValue(0.5, false), 55.0);
}

TEST(Taper, DefaultValueIsNormalizedThroughTheTaper)
{
    const PluginParameter parameter = continuous(20.0, 20480.0, 640.0, kVoltOctaveTaper);
    // The first getter follows the parameter's own curve: 640 is five of ten octaves above 20,
    // hence 0.5.
    EXPECT_NEAR(parameter.getDefaultValueNormalized(), 0.5, 1e-12);
    EXPECT_NEAR(parameter.getNormalizedVoltOctaveDefaultValue(), 0.5, 1e-12);
    // This getter ignores the curve and measures linearly: 620 of 20460 is about 0.03, against 0.5
    // by octaves. The two are interchangeable only for a linear taper.
    EXPECT_NEAR(parameter.getNormalizedDefaultValue(), 620.0 / 20460.0, 1e-12);
}

// --- constructors ------------------------------------------------------------------------------

TEST(ParameterConstruction, DefaultConstructor)
{
    const PluginParameter parameter;
    // A default-constructed parameter carries ID -1 and placeholder texts, and its kind is
    // kContinuousB, not the kContinuousA the other tests use.
    EXPECT_EQ(parameter.getControlID(), -1);
    EXPECT_STREQ(parameter.getControlName(), "ControlName");
    EXPECT_STREQ(parameter.getControlUnits(), "Units");
    EXPECT_EQ(parameter.getControlVariableType(), kContinuousB);
    EXPECT_EQ(parameter.getMinValue(), 0.0);
    EXPECT_EQ(parameter.getMaxValue(), 1.0);
    EXPECT_EQ(parameter.getDisplayPrecision(), 2u);
    EXPECT_FALSE(parameter.getIsWritable());
    EXPECT_FALSE(parameter.getParameterSmoothing());
    EXPECT_TRUE(parameter.getEnableVSTSampleAccurateAutomation());
    EXPECT_EQ(parameter.getParameterUpdateQueue(), nullptr);
    EXPECT_EQ(parameter.getGUIMin(), 0.0);
}

TEST(ParameterConstruction, MainConstructorStoresTheDefault)
{
    const PluginParameter parameter(9, "Cutoff", "Hz", kContinuousA, 20.0, 20000.0, 1000.0, kLogTaper, 1);
    EXPECT_EQ(parameter.getControlID(), 9);
    EXPECT_STREQ(parameter.getControlName(), "Cutoff");
    EXPECT_STREQ(parameter.getControlUnits(), "Hz");
    EXPECT_EQ(parameter.getControlValue(), 1000.0);
    // The target starts at the default too, so turning smoothing on later doesn't set off a ramp
    // from zero.
    EXPECT_EQ(parameter.getSmoothedTargetValue(), 1000.0);
    EXPECT_TRUE(parameter.isLogTaper());
    EXPECT_EQ(parameter.getDisplayPrecision(), 1u);
}

TEST(ParameterConstruction, KindOnlyConstructor)
{
    const PluginParameter parameter(4, "Flag", kInt);
    EXPECT_TRUE(parameter.isIntParam());
    EXPECT_STREQ(parameter.getControlUnits(), "Units");
    EXPECT_EQ(parameter.getControlValue(), 0.0);
    EXPECT_FALSE(parameter.getIsWritable());
}

// Null names, units and list texts are read as empty strings, so the getters return a usable
// pointer.
TEST(ParameterConstruction, NullTextsAreEmpty)
{
    const PluginParameter parameter(4, nullptr, nullptr, kInt, 0.0, 1.0, 0.0, kLinearTaper, 0);
    EXPECT_STREQ(parameter.getControlName(), "");
    EXPECT_STREQ(parameter.getControlUnits(), "");
    // The cast gives the null a text pointer type and so selects the constructor taking
    // comma-separated text. An empty text still splits into one empty entry, hence a count of 1
    // and not 0.
    const PluginParameter list(5, "List", static_cast<const char*>(nullptr), "x");
    EXPECT_EQ(list.getStringCount(), 1u);
}

TEST(ParameterConstruction, MeterConstructor)
{
    const PluginParameter meter(7, "Level", 20.0, 300.0, kDetectModePeak, kLinearMeterCal);
    EXPECT_TRUE(meter.isMeterParam());
    // Meters come out writable, unlike the default, kind-only and string list constructors, which
    // leave the flag off.
    EXPECT_TRUE(meter.getIsWritable());
    EXPECT_FALSE(meter.getLogMeter());
    EXPECT_EQ(meter.getMeterAttack_ms(), 20.0);
    EXPECT_EQ(meter.getMeterRelease_ms(), 300.0);
    EXPECT_EQ(meter.getDetectorMode(), static_cast<uint32_t>(kDetectModePeak));
    EXPECT_EQ(meter.getControlValue(), 0.0);

    // Attack, release and detector mode must travel with a copy; otherwise a copied meter would
    // fall back to 10 ms, 500 ms and RMS.
    const PluginParameter copy(meter);
    EXPECT_EQ(copy.getMeterAttack_ms(), 20.0);
    EXPECT_EQ(copy.getMeterRelease_ms(), 300.0);
    EXPECT_EQ(copy.getDetectorMode(), static_cast<uint32_t>(kDetectModePeak));

    // A calibration code of 7 reads as a log meter, whereas kLinearMeterCal above doesn't.
    EXPECT_TRUE(PluginParameter(7, "L", 1.0, 1.0, kDetectModeRMS, static_cast<meterCal>(7)).getLogMeter());
}

// One parameter from each non-meter constructor goes into the vector. The vector copies its
// elements from the initializer list, so the copy constructor is under test here as well.
TEST(ParameterConstruction, OtherConstructorsCarryDefaultMeterSettings)
{
    const std::vector<PluginParameter> parameters = {
        PluginParameter(),
        PluginParameter(1, "a", kInt),
        PluginParameter(1, "a", "u", kContinuousA, 0.0, 1.0, 0.0, kLinearTaper, 2),
        PluginParameter(1, "a", "x,y", "y"),
        PluginParameter(1, "a", std::vector<std::string>{"x", "y"}, "y"),
    };
    for (const PluginParameter& parameter : parameters)
    {
        EXPECT_EQ(parameter.getMeterAttack_ms(), 10.0);
        EXPECT_EQ(parameter.getMeterRelease_ms(), 500.0);
        EXPECT_EQ(parameter.getDetectorMode(), static_cast<uint32_t>(kDetectModeRMS));
    }
}

// --- string lists ------------------------------------------------------------------------------

struct SplitCase
{
    const char* text;
    std::vector<std::string> entries;
    // Text expected when the entries are joined again; it can differ from the input.
    const char* rebuilt;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "text '" << c.text << "'"; }

class StringListSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

// The third constructor argument is the comma-separated text, the fourth the default entry. "none"
// isn't in any row's list, so the default index plays no part in these cases.
TEST_P(StringListSplitTest, CommaSeparatedTextBecomesTheList)
{
    const SplitCase& c = GetParam();
    const PluginParameter parameter(2, "List", c.text, "none");
    // Stops the test on a wrong count, as the loop below would otherwise compare entries that
    // don't exist.
    ASSERT_EQ(parameter.getStringCount(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i)
        EXPECT_EQ(parameter.getStringByIndex(static_cast<unsigned>(i)), c.entries[i]) << i;
    // List values are indices from 0, so the maximum is count - 1: three entries give 2, and the
    // single empty entry of an empty text gives 0.
    EXPECT_EQ(parameter.getMaxValue(), static_cast<double>(c.entries.size()) - 1.0);
    EXPECT_EQ(parameter.getCommaSeparatedStringList(), c.rebuilt);
}

// Empty entries between or after commas count, and blanks stay part of their entry. Joining loses
// a leading empty entry: {"", "b"} comes back as "b", which would split into one entry instead of
// two. Inner and trailing empty entries survive the round trip.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringListSplitTest,
    ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}, "a,b,c"},
                      SplitCase{"a,,b", {"a", "", "b"}, "a,,b"},
                      SplitCase{"a,b,", {"a", "b", ""}, "a,b,"},
                      SplitCase{"", {""}, ""},
                      SplitCase{",b", {"", "b"}, "b"},
                      SplitCase{"a, b", {"a", " b"}, "a, b"}));

TEST(StringList, ConstructorFromListTakesTheDefaultIndex)
{
    const PluginParameter parameter(131077, "Scale GUI",
                                    std::vector<std::string>{"tiny", "small", "medium", "normal", "large", "giant"},
                                    "normal");
    EXPECT_TRUE(parameter.isStringListParam());
    EXPECT_EQ(parameter.getMinValue(), 0.0);
    EXPECT_EQ(parameter.getMaxValue(), 5.0);
    // The default text is looked up once and stored as its index: "normal" is the fourth entry, so
    // 3.
    EXPECT_EQ(parameter.getDefaultValue(), 3.0);
    EXPECT_EQ(parameter.getControlValue(), 3.0);
    // Unlike the main constructor, the list constructor leaves the smoothing target at 0 while the
    // value is already 3.
    EXPECT_EQ(parameter.getSmoothedTargetValue(), 0.0);
    EXPECT_EQ(parameter.getCommaSeparatedStringList(), "tiny,small,medium,normal,large,giant");
    EXPECT_FALSE(parameter.getIsWritable());
}

// The lookup of "Normal" fails because of the capital N. The constructor reports nothing and the
// parameter starts at index 0, here "tiny".
TEST(StringList, MissingDefaultTextKeepsIndexZero)
{
    const PluginParameter parameter(1, "L", "tiny,small,medium,normal,large,giant", "Normal");
    EXPECT_EQ(parameter.getDefaultValue(), 0.0);
    EXPECT_EQ(parameter.getControlValue(), 0.0);
}

// A failed search answers -1. Blanks aren't trimmed, so the entry after "a," is found only as "
// b".
TEST(StringList, SearchIsExactAndCaseSensitive)
{
    const PluginParameter parameter(1, "L", "tiny,small,medium,normal,large,giant", "normal");
    EXPECT_EQ(parameter.findStringIndex("Normal"), -1);
    EXPECT_EQ(parameter.findStringIndex("normal"), 3);
    const PluginParameter blanks(1, "L", "a, b", "a");
    EXPECT_EQ(blanks.findStringIndex("b"), -1);
    EXPECT_EQ(blanks.findStringIndex(" b"), 1);
}

// An index equal to the count is already outside and yields an empty string. Kinds without a list
// have a count of 0.
TEST(StringList, LookupsOutsideTheList)
{
    const PluginParameter parameter(1, "L", "x,y", "x");
    EXPECT_EQ(parameter.getStringByIndex(2), "");
    EXPECT_EQ(PluginParameter(1, "c", "u", kContinuousA, 0, 1, 0, kLinearTaper, 2).getStringCount(), 0u);
}

// --- display text ------------------------------------------------------------------------------

struct DisplayCase
{
    controlVariableType kind;
    double value;
    unsigned precision;
    const char* units;
    const char* text;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " value " << c.value << " precision " << c.precision;
}

class DisplayTextTest : public ::testing::TestWithParam<DisplayCase>
{
};

// The value is written at once, so smoothing can't interfere, and the infinities reach the
// formatter unclamped despite the range of -100 to 100.
TEST_P(DisplayTextTest, FormatsTheValue)
{
    const DisplayCase& c = GetParam();
    PluginParameter parameter(1, "P", c.units, c.kind, -100.0, 100.0, 0.0, kLinearTaper, c.precision);
    parameter.setControlValue(c.value, true);
    EXPECT_EQ(parameter.getControlValueAsString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayTextTest,
    ::testing::Values(DisplayCase{kContinuousA, 1.23456789, 2, "dB", "1.23 dB"},
                      DisplayCase{kContinuousA, 1.23456789, 0, "dB", "1. dB"},
                      DisplayCase{kContinuousA, 1.23456789, 8, "dB", "1.23456800 dB"},
                      DisplayCase{kContinuousA, 0.999, 2, "%", "0.99 %"},
                      DisplayCase{kContinuousA, 0.9999996, 2, "%", "1.00 %"},
                      DisplayCase{kContinuousA, -0.004, 2, "dB", "0.00 dB"},
                      DisplayCase{kContinuousA, -12.3456, 1, "dB", "-12.3 dB"},
                      DisplayCase{kContinuousA, 440.0, 2, "Hz", "440.00 Hz"},
                      DisplayCase{kContinuousA, 0.7, 0, "ms", "0. ms"},
                      DisplayCase{kContinuousB, 3.7, 0, "Hz", "3. Hz"},
                      DisplayCase{kInt, -2.5, 2, "steps", "-2 steps"},
                      DisplayCase{kInt, 2.9, 0, "", "2 "},
                      DisplayCase{kInt, -0.5, 2, "x", "-0 x"},
                      DisplayCase{kInt, -0.5, 0, "x", "0 x"},
                      DisplayCase{kMeter, -kInf, 2, "dB", "-inf"},
                      DisplayCase{kContinuousA, kInf, 2, "dB", "inf"},
                      DisplayCase{kContinuousA, kNaN, 2, "dB", "nan"},
                      DisplayCase{kContinuousA, 1.5, 40, "u",
                                  "1.50000000000000000000000000000000000000 u"}));

#ifdef TAVELMOOR_COMMA_LOCALE_DIR
// Puts a locale with a comma as decimal separator in force for C formatting, as a host process
// may, and restores the classic locale afterwards.
class CommaLocale
{
public:
    CommaLocale()
    {
        // LOCPATH tells the C library where to look for locale data, so it has to be set before
        // setlocale searches for the name. The result of setlocale isn't checked here; the test
        // does that by formatting a number.
        setenv("LOCPATH", TAVELMOOR_COMMA_LOCALE_DIR, 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    // Runs on an early return from a failed ASSERT as well. The locale belongs to the whole
    // process, so leaving the comma in force would change the number formatting of later tests.
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

TEST(DisplayText, KeepsItsDecimalPointWhateverTheProcessLocale)
{
    const CommaLocale commaLocale;
    char formatted[16];
    std::snprintf(formatted, sizeof(formatted), "%.1f", 1.5);
    // Proves that the locale took effect. If the locale data weren't found, the checks below would
    // pass without testing anything.
    ASSERT_STREQ(formatted, "1,5");

    const struct
    {
        controlVariableType kind;
        double value;
        unsigned precision;
        const char* text;
    } rows[] = {{kContinuousA, 1.23456789, 2, "1.23 dB"},
                {kContinuousA, -12.3456, 1, "-12.3 dB"},
                {kContinuousA, 0.7, 0, "0. dB"},
                {kInt, -2.5, 2, "-2 dB"}};
    for (const auto& row : rows)
    {
        PluginParameter parameter(1, "P", "dB", row.kind, -100.0, 100.0, 0.0, kLinearTaper, row.precision);
        parameter.setControlValue(row.value, true);
        EXPECT_EQ(parameter.getControlValueAsString(), row.text) << row.value;
    }
}
#endif

// The value is truncated to an index, so 1.9 shows entry 1. Indices before or after the list show
// empty text, while NaN falls back to entry 0.
TEST(DisplayText, StringListShowsTheEntry)
{
    PluginParameter parameter(1, "Scale", "tiny,small,medium,normal,large,giant", "tiny");
    const struct
    {
        double value;
        const char* text;
    } rows[] = {{3.0, "normal"}, {6.0, ""}, {1.9, "small"}, {-1.0, ""}, {kNaN, "tiny"}};
    for (const auto& row : rows)
    {
        parameter.setControlValue(row.value, true);
        EXPECT_EQ(parameter.getControlValueAsString(), row.text) << row.value;
    }
}

// --- smoothing ---------------------------------------------------------------------------------

TEST(Smoothing, OnePoleStepCountsAt44100With100ms)
{
    // One-pole step: new = a * old + (1 - a) * target, with a = exp(-2 * pi / samples) and 100 ms
    // at 44100 Hz making 4410 samples. From 0 toward 1 the first output is 1 - a, about 0.00142.
    ParamSmoother<double> smoother;
    smoother.initParamSmoother(100.0, 44100.0, 0.0, 0.0, 1.0, kOnePoleSmoothing);
    double output = 0.0;
    ASSERT_TRUE(smoother.smoothParameter(1.0, output));
    EXPECT_NEAR(output, 0.0014237440864175, 1e-16);

    int calls = 1;
    int passed99 = 0;
    double last = output;
    // The smoother answers true while it is still moving. The call that answers false also writes
    // the exact target into output, which is why the last moving value is saved separately.
    while (smoother.smoothParameter(1.0, output))
    {
        ++calls;
        last = output;
        if (passed99 == 0 && output >= 0.99)
            passed99 = calls;
    }
    ++calls;  // the call that answered false
    // Within 1 percent of the target after ln(0.01) / ln(a), about 3232.3, so on call 3233.
    // Covering the rest takes until call 21590, so the time constant is far shorter than the full
    // settling time.
    EXPECT_EQ(passed99, 3233);
    EXPECT_EQ(calls, 21590);
    EXPECT_EQ(last, 0.999999999999961);
    EXPECT_EQ(output, 1.0);
    EXPECT_FALSE(smoother.smoothParameter(1.0, output));
}

struct LinearCase
{
    double target;
    // Number of calls answering true before the first false.
    int callsToReach;
};

void PrintTo(const LinearCase& c, std::ostream* os) { *os << "toward " << c.target; }

class LinearSmoothingTest : public ::testing::TestWithParam<LinearCase>
{
};

// The step size comes from the full range and not from the distance to go: 4410 steps for 0 to 1,
// so half the distance takes half the calls, 2205. The output must equal the target exactly, with
// no remainder from adding up steps.
TEST_P(LinearSmoothingTest, ReachesTheTargetExactly)
{
    ParamSmoother<double> smoother;
    smoother.initParamSmoother(100.0, 44100.0, 0.0, 0.0, 1.0, kLinearSmoothing);
    double output = 0.0;
    int calls = 0;
    while (smoother.smoothParameter(GetParam().target, output))
        ++calls;
    EXPECT_EQ(calls, GetParam().callsToReach);
    EXPECT_EQ(output, GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Targets, LinearSmoothingTest,
                         ::testing::Values(LinearCase{1.0, 4410}, LinearCase{0.5, 2205}));

TEST(Smoothing, ParameterFollowsItsTargetAndStopsAtFloatOne)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setParameterSmoothing(true);
    // The smoother needs the sample rate before it can step; a parameter that skips this call
    // never moves.
    parameter.initParamSmoother(44100.0);
    parameter.setControlValue(1.0, false);

    ASSERT_TRUE(parameter.smoothParameterValue());
    EXPECT_EQ(parameter.getAtomicControlValueFloat(), static_cast<float>(0.0014237440864175444));
    int calls = 1;
    while (parameter.smoothParameterValue())
        ++calls;
    // Equals the 21589 moving calls of the bare smoother: one before the loop and the rest in it.
    // The position is thus kept in double between steps; the float copy reaches 1.0 much sooner.
    EXPECT_EQ(calls, 21589);
    EXPECT_EQ(parameter.getControlValue(), 1.0);
}

// 10 ms at 44100 Hz are 441 steps across the range. Method and time are set before the smoother is
// initialised, and the count shows that both took effect.
TEST(Smoothing, LinearParameterRampsWithItsOwnMethod)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setSmoothingType(kLinearSmoothing);
    parameter.setSmoothingTimeMsec(10.0);
    parameter.setParameterSmoothing(true);
    parameter.initParamSmoother(44100.0);
    parameter.setControlValue(1.0, false);
    int calls = 0;
    while (parameter.smoothParameterValue())
        ++calls;
    EXPECT_EQ(calls, 441);
    EXPECT_EQ(parameter.getControlValue(), 1.0);
}

// A state load switches smoothing off, writes the value and switches smoothing back on. The next
// smoothed change must ramp from the loaded value, not from where the smoother stood before.
TEST(Smoothing, ValueWrittenAtOnceBecomesTheSmoothersStartingPoint)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setParameterSmoothing(true);
    parameter.initParamSmoother(44100.0);

    parameter.setParameterSmoothing(false);
    parameter.setControlValue(1.0, false);
    parameter.setParameterSmoothing(true);
    // A write made while smoothing is off carries the target along. An immediate write with
    // smoothing on doesn't, as the value tests show.
    EXPECT_EQ(parameter.getSmoothedTargetValue(), 1.0);
    // Value, target and smoother position agree at 1.0, so there is nothing to ramp. A smoother
    // still standing at 0 would answer true and pull the value down.
    EXPECT_FALSE(parameter.smoothParameterValue());
    EXPECT_EQ(parameter.getControlValue(), 1.0);

    parameter.setControlValue(0.5, false);
    ASSERT_TRUE(parameter.smoothParameterValue());
    const double a = 0.9985762559135825;
    // One step from 1.0 toward 0.5: a * 1.0 + (1 - a) * 0.5, about 0.9993. Starting from the old
    // position 0 would give about 0.0007 instead.
    EXPECT_FLOAT_EQ(parameter.getAtomicControlValueFloat(), static_cast<float>(a + 0.5 * (1.0 - a)));
}

// Setting a target has no effect on the value while smoothing is off, even with an initialised
// smoother.
TEST(Smoothing, DisabledSmoothingLeavesTheValueAlone)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.5);
    parameter.initParamSmoother(44100.0);
    parameter.setSmoothedTargetValue(1.0);
    EXPECT_FALSE(parameter.smoothParameterValue());
    EXPECT_EQ(parameter.getControlValue(), 0.5);
}

// Turning smoothing on isn't enough. Without initParamSmoother the written 1.0 waits as target,
// the step call answers false and the value remains 0, so false doesn't prove that the target was
// reached.
TEST(Smoothing, UninitialisedSmootherNeverMovesTheValue)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setParameterSmoothing(true);
    parameter.setControlValue(1.0, false);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(parameter.smoothParameterValue());
    EXPECT_EQ(parameter.getControlValue(), 0.0);
}

TEST(Smoothing, RateChangeKeepsThePositionAndChangesTheSpeed)
{
    ParamSmoother<double> smoother;
    smoother.initParamSmoother(100.0, 44100.0, 0.0, 0.0, 1.0, kLinearSmoothing);
    double output = 0.0;
    for (int i = 0; i < 100; ++i)
        smoother.smoothParameter(1.0, output);
    const double position = output;
    // Doubling the rate halves the step, from 1/4410 to 1/8820, so the ramp lasts as long in time.
    // The position reached so far must survive, or the output would jump at a rate change.
    smoother.setSampleRate(88200.0);
    ASSERT_TRUE(smoother.smoothParameter(1.0, output));
    EXPECT_NEAR(output - position, 1.0 / 8820.0, 1e-15);
}

// --- bound variables ---------------------------------------------------------------------------

struct IntBindingCase
{
    double value;
    int32_t expected;
};

void PrintTo(const IntBindingCase& c, std::ostream* os) { *os << "value " << c.value; }

class IntBindingTest : public ::testing::TestWithParam<IntBindingCase>
{
};

TEST_P(IntBindingTest, TruncatesAndSaturates)
{
    PluginParameter parameter = continuous(-1e12, 1e12, 0.0);
    parameter.setControlValue(GetParam().value, true);
    // An arbitrary start value that no row expects, so a binding that fails to write is noticed.
    // Binding itself copies the current value into the variable; no update call is needed.
    int32_t variable = 12345;
    parameter.setBoundVariable(&variable, kBoundInt);
    EXPECT_EQ(variable, GetParam().expected);
}

// Fractions are cut toward zero, values outside the range stick to its ends, and NaN becomes 0.
// The range check is needed because converting an out-of-range floating value to an integer is
// undefined in C++. 2147483647.0 can't be held in a float; it is stored as 2147483648 and so
// saturates.
INSTANTIATE_TEST_SUITE_P(
    Values, IntBindingTest,
    ::testing::Values(IntBindingCase{2.7, 2}, IntBindingCase{-2.7, -2}, IntBindingCase{0.0, 0},
                      IntBindingCase{3e9, std::numeric_limits<int32_t>::max()},
                      IntBindingCase{2147483647.0, std::numeric_limits<int32_t>::max()},
                      IntBindingCase{-3e9, std::numeric_limits<int32_t>::min()},
                      IntBindingCase{kInf, std::numeric_limits<int32_t>::max()},
                      IntBindingCase{-kInf, std::numeric_limits<int32_t>::min()},
                      IntBindingCase{kNaN, 0}));

// The edges of the signed range as a parameter value (a 32-bit float) can hold them.
INSTANTIATE_TEST_SUITE_P(RangeEdges, IntBindingTest,
                         ::testing::Values(IntBindingCase{-2147483648.0, std::numeric_limits<int32_t>::min()},
                                           IntBindingCase{-2147483904.0, std::numeric_limits<int32_t>::min()},
                                           IntBindingCase{2147483520.0, 2147483520},
                                           IntBindingCase{2147483648.0, std::numeric_limits<int32_t>::max()},
                                           IntBindingCase{-0.9, 0}));

struct UIntBindingCase
{
    double value;
    uint32_t expected;
};

void PrintTo(const UIntBindingCase& c, std::ostream* os) { *os << "value " << c.value; }

class UIntBindingTest : public ::testing::TestWithParam<UIntBindingCase>
{
};

TEST_P(UIntBindingTest, TruncatesAndSaturates)
{
    PluginParameter parameter = continuous(-1e12, 1e12, 0.0);
    parameter.setControlValue(GetParam().value, true);
    uint32_t variable = 12345;
    parameter.setBoundVariable(&variable, kBoundUInt);
    EXPECT_EQ(variable, GetParam().expected);
}

// Unsigned variables don't clamp small negatives to 0: -2.7 is cut to -2 and wraps modulo 2^32 to
// 4294967294. Values too low for a signed 32-bit integer, such as -3e9, do give 0, as does NaN.
// Too large ones stick to 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Values, UIntBindingTest,
    ::testing::Values(UIntBindingCase{2.7, 2u}, UIntBindingCase{-1.0, 4294967295u},
                      UIntBindingCase{-2.7, 4294967294u}, UIntBindingCase{3e9, 3000000000u},
                      UIntBindingCase{5e9, 4294967295u}, UIntBindingCase{kInf, 4294967295u},
                      UIntBindingCase{-3e9, 0u}, UIntBindingCase{-kInf, 0u}, UIntBindingCase{kNaN, 0u}));

// Joins two edge cases: the log curve gives minus infinity at normalized 0, and the integer
// binding must turn that into the lowest int32_t.
TEST(BoundVariable, LogTaperAtNormalizedZeroSaturatesTheIntVariable)
{
    PluginParameter parameter = continuous(0.0, 100.0, 50.0, kLogTaper);
    int32_t variable = 0;
    parameter.setBoundVariable(&variable, kBoundInt);
    EXPECT_EQ(variable, 50);
    parameter.setControlValueNormalized(0.0, true, true);
    EXPECT_TRUE(parameter.updateInBoundVariable());
    EXPECT_EQ(variable, std::numeric_limits<int32_t>::min());
}

TEST(BoundVariable, FloatAndDoubleTakeTheValue)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.1);
    float floatVariable = 0.0f;
    parameter.setBoundVariable(&floatVariable, kBoundFloat);
    EXPECT_EQ(floatVariable, 0.1f);

    PluginParameter other = continuous(0.0, 1.0, 0.1);
    double doubleVariable = 0.0;
    other.setBoundVariable(&doubleVariable, kBoundDouble);
    // The double receives the stored float widened, not 0.1 in full double precision.
    EXPECT_EQ(doubleVariable, static_cast<double>(0.1f));
}

// A parameter has a slot per variable type but serves one variable at a time, in fixed order:
// unsigned before float, float before double. Binding the double later leaves it untouched because
// the float slot is still occupied.
TEST(BoundVariable, SlotOrderDecidesNotTheLastBinding)
{
    PluginParameter parameter = continuous(0.0, 10.0, 3.0);
    float floatVariable = 0.0f;
    double doubleVariable = 0.0;
    parameter.setBoundVariable(&floatVariable, kBoundFloat);
    parameter.setBoundVariable(&doubleVariable, kBoundDouble);
    EXPECT_EQ(doubleVariable, 0.0);

    parameter.setControlValue(4.0, true);
    EXPECT_TRUE(parameter.updateInBoundVariable());
    EXPECT_EQ(floatVariable, 4.0f);
    EXPECT_EQ(doubleVariable, 0.0);

    uint32_t unsignedVariable = 0;
    parameter.setBoundVariable(&unsignedVariable, kBoundUInt);
    // Reset so that a write to the float would be seen. The unsigned slot now takes precedence and
    // the float is no longer served.
    floatVariable = 0.0f;
    parameter.updateInBoundVariable();
    EXPECT_EQ(unsignedVariable, 4u);
    EXPECT_EQ(floatVariable, 0.0f);
    EXPECT_EQ(parameter.getBoundVariableType(), kBoundUInt);
}

TEST(BoundVariable, ClearingASlotServesTheNextBoundOne)
{
    PluginParameter parameter = continuous(0.0, 10.0, 3.0);
    uint32_t unsignedVariable = 0;
    float floatVariable = 0.0f;
    parameter.setBoundVariable(&unsignedVariable, kBoundUInt);
    parameter.setBoundVariable(&floatVariable, kBoundFloat);
    // A null pointer empties the slot of the given type and leaves the others, so the float takes
    // over. The variable formerly bound keeps the 3 it received when it was bound.
    parameter.setBoundVariable(nullptr, kBoundUInt);
    parameter.setControlValue(6.0, true);
    EXPECT_TRUE(parameter.updateInBoundVariable());
    EXPECT_EQ(floatVariable, 6.0f);
    EXPECT_EQ(unsignedVariable, 3u) << "no longer served";

    parameter.setBoundVariable(nullptr, kBoundFloat);
    // With the slots empty, both directions answer false and transfer nothing.
    EXPECT_FALSE(parameter.updateInBoundVariable());
    EXPECT_FALSE(parameter.updateOutBoundVariable());
}

// Assignment copies the value 8 but neither replaces nor clears the target's own slots. Taking
// over the source's pointers would make two parameters write to one variable.
TEST(BoundVariable, AnAssignedParameterKeepsItsOwnBinding)
{
    PluginParameter target = continuous(0.0, 10.0, 1.0);
    int32_t targetVariable = 0;
    target.setBoundVariable(&targetVariable, kBoundInt);
    PluginParameter source = continuous(0.0, 10.0, 8.0);
    double sourceVariable = 0.0;
    source.setBoundVariable(&sourceVariable, kBoundDouble);

    target = source;
    EXPECT_TRUE(target.updateInBoundVariable());
    EXPECT_EQ(targetVariable, 8);
    EXPECT_EQ(sourceVariable, 8.0);
}

TEST(BoundVariable, UnknownKindBindsNothing)
{
    PluginParameter parameter = continuous(0.0, 10.0, 3.0);
    float variable = 0.0f;
    // A type code without a slot is ignored: the pointer isn't kept, and the variable doesn't get
    // the first copy that binding normally makes.
    parameter.setBoundVariable(&variable, static_cast<boundVariableType>(8));
    EXPECT_FALSE(parameter.updateInBoundVariable());
    EXPECT_EQ(variable, 0.0f);
}

TEST(BoundVariable, MeterTakesItsVariableBack)
{
    PluginParameter meter(1, "Meter", 10.0, 500.0, kDetectModeRMS, kLinearMeterCal);
    // The outward direction reads the variable into the parameter; with nothing bound there is
    // nothing to read.
    EXPECT_FALSE(meter.updateOutBoundVariable());
    float level = 0.0f;
    meter.setBoundVariable(&level, kBoundFloat);
    // Has to follow the binding, which overwrites the variable with the meter's current 0.
    level = 0.25f;
    EXPECT_TRUE(meter.updateOutBoundVariable());
    EXPECT_EQ(meter.getControlValue(), 0.25);

    uint32_t steps = 4000000000u;
    PluginParameter counter(2, "Count", 10.0, 500.0, kDetectModeRMS, kLinearMeterCal);
    counter.setBoundVariable(&steps, kBoundUInt);
    // Set again because the binding has just written 0 into it. The value lies above the signed
    // 32-bit range, so reading it as signed would give a negative number; as a float it is exact.
    steps = 4000000000u;
    counter.updateOutBoundVariable();
    EXPECT_EQ(counter.getControlValue(), 4e9);
}

// Reading the variable back follows the same rule as a smoothed write: 0.75 becomes the target and
// the value waits for smoothing steps.
TEST(BoundVariable, SmoothedContinuousParameterTakesItsVariableAsTarget)
{
    PluginParameter parameter = continuous(0.0, 1.0, 0.0);
    parameter.setParameterSmoothing(true);
    double variable = 0.0;
    parameter.setBoundVariable(&variable, kBoundDouble);
    variable = 0.75;
    EXPECT_TRUE(parameter.updateOutBoundVariable());
    EXPECT_EQ(parameter.getControlValue(), 0.0);
    EXPECT_EQ(parameter.getSmoothedTargetValue(), 0.75);
}

// --- auxiliary attributes ----------------------------------------------------------------------

TEST(AuxAttributes, FirstAttributeOfAnIdStays)
{
    PluginParameter parameter;
    AuxParameterAttribute first;
    first.reset(6);
    first.setUintAttribute(1);
    AuxParameterAttribute second;
    second.reset(6);
    second.setUintAttribute(2);

    // The call returns the number of stored attributes. Adding an ID twice leaves the count at 1
    // and the first content in place; it doesn't overwrite.
    EXPECT_EQ(parameter.setAuxAttribute(6, first), 1u);
    EXPECT_EQ(parameter.setAuxAttribute(6, second), 1u);
    // An ID that isn't stored yields null, so the pointer is checked before it is used.
    ASSERT_NE(parameter.getAuxAttribute(6), nullptr);
    EXPECT_EQ(parameter.getAuxAttribute(6)->getUintAttribute(), 1u);
    EXPECT_EQ(parameter.getAuxAttribute(7), nullptr);
    // The object was reset with ID 6, yet the count grows to 2: the ID passed in decides whether
    // an entry counts as new.
    EXPECT_EQ(parameter.setAuxAttribute(7, second), 2u);
}

// --- copying -----------------------------------------------------------------------------------

class NullQueue : public IParameterUpdateQueue
{
public:
    // Stub that never delivers a point; the copy test just needs an address other than null to
    // hand over.
    uint32_t getParameterIndex() override { return 0; }
    bool getValueAtOffset(long, double, double&) override { return false; }
    bool getNextValue(double&) override { return false; }
};

TEST(ParameterCopy, CarriesSettingsButNoBindings)
{
    PluginParameter source(5, "Drive", "dB", kContinuousA, -10.0, 10.0, 1.0, kAntiLogTaper, 3);
    source.setParameterSmoothing(true);
    source.setSmoothingType(kLinearSmoothing);
    source.setSmoothingTimeMsec(20.0);
    source.setIsWritable(true);
    source.setIsDiscreteSwitch(true);
    // Order matters: first the value is written at once, then a target that differs from it. A
    // copy can then show which of the two it took over.
    source.setControlValue(2.5, true);
    source.setControlValue(7.0, false);  // target only
    double variable = 0.0;
    source.setBoundVariable(&variable, kBoundDouble);
    NullQueue queue;
    source.setParameterUpdateQueue(&queue);
    AuxParameterAttribute attribute;
    attribute.reset(6);
    source.setAuxAttribute(6, attribute);

    PluginParameter copy(source);
    EXPECT_EQ(copy.getControlID(), 5);
    EXPECT_STREQ(copy.getControlName(), "Drive");
    EXPECT_STREQ(copy.getControlUnits(), "dB");
    EXPECT_EQ(copy.getControlVariableType(), kContinuousA);
    EXPECT_EQ(copy.getMinValue(), -10.0);
    EXPECT_EQ(copy.getMaxValue(), 10.0);
    EXPECT_EQ(copy.getDefaultValue(), 1.0);
    EXPECT_TRUE(copy.isAntiLogTaper());
    EXPECT_EQ(copy.getDisplayPrecision(), 3u);
    EXPECT_EQ(copy.getControlValue(), 2.5);
    EXPECT_TRUE(copy.getParameterSmoothing());
    EXPECT_EQ(copy.getSmoothingType(), kLinearSmoothing);
    EXPECT_EQ(copy.getSmoothingTimeMsec(), 20.0);
    EXPECT_TRUE(copy.getIsWritable());
    EXPECT_TRUE(copy.getIsDiscreteSwitch());

    // The pending target stays behind, so a copy doesn't continue the source's ramp.
    EXPECT_NE(copy.getSmoothedTargetValue(), 7.0);
    // Links to outside objects stay behind as well: the bound variable, the update queue and the
    // auxiliary attributes. Whoever copies a parameter has to set them up again.
    EXPECT_FALSE(copy.updateInBoundVariable());
    EXPECT_EQ(copy.getParameterUpdateQueue(), nullptr);
    EXPECT_EQ(copy.getAuxAttribute(6), nullptr);
    EXPECT_TRUE(copy.getEnableVSTSampleAccurateAutomation());
}

// The target starts as a continuous parameter with no list. Showing "normal" needs the kind, the
// entries and the index 3 to be copied together.
TEST(ParameterCopy, AssignmentCopiesTheStringList)
{
    const PluginParameter source(131077, "Scale GUI", "tiny,small,medium,normal,large,giant", "normal");
    PluginParameter target;
    target = source;
    EXPECT_EQ(target.getStringCount(), 6u);
    EXPECT_EQ(target.getControlValueAsString(), "normal");
    EXPECT_EQ(target.getCommaSeparatedStringList(), "tiny,small,medium,normal,large,giant");
}

TEST(ParameterCopy, SelfAssignmentChangesNothing)
{
    PluginParameter parameter(1, "Name", "kHz", kContinuousA, 1.0, 2.0, 1.5, kLogTaper, 4);
    parameter.setControlValue(1.75, true);
    // Assigning through a reference reaches the same object without the self-assignment warning
    // that some compilers give for the direct form. An assignment that cleared its texts before
    // copying would lose them here.
    PluginParameter& alias = parameter;
    parameter = alias;
    EXPECT_EQ(parameter.getControlValue(), 1.75);
    EXPECT_STREQ(parameter.getControlName(), "Name");
    EXPECT_STREQ(parameter.getControlUnits(), "kHz");
    EXPECT_EQ(parameter.getDisplayPrecision(), 4u);
}
}  // namespace

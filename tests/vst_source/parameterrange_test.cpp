// Loaded plain values made fit for a kernel parameter: what is no number is refused, what is beyond
// the range lands at the nearer end (whole steps for integer and list parameters), the rest is
// left exactly as it is.

#include "parameterrange.h"

#include "pluginparameter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

using Steinberg::Vst::Morvel::limitToParameterRange;

// The bits of a double, so negative zero and exactness are checked too.
uint64_t bitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST (ParameterRange, RefusesWhatIsNoFiniteNumber)
{
    const PluginParameter linear(1, "Linear", "dB", kContinuousA, -60.0, 12.0, 0.0, kLinearTaper, 1);
    for (double loaded : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()})
    {
        double value = loaded;
        EXPECT_FALSE(limitToParameterRange(linear, value)) << loaded;
    }
}

TEST (ParameterRange, MovesValuesBeyondTheRangeToTheNearerEndAndLeavesTheRestAlone)
{
    const PluginParameter linear(1, "Linear", "dB", kContinuousA, -60.0, 12.0, 0.0, kLinearTaper, 1);
    const PluginParameter log(2, "Log", "Hz", kContinuousB, 20.0, 20000.0, 1000.0, kLogTaper, 1);
    const PluginParameter integer(3, "Int", "", kInt, 0.5, 10.5, 5.0, kLinearTaper, 0);
    const PluginParameter list(4, "List", "tiny,small,medium,normal,large,giant", "normal");
    const PluginParameter meter(5, "Meter", 10.0, 500.0, 0, kLinearMeterCal);
    const PluginParameter wide(6, "Wide", "", kContinuousA, -1e300, 1e300, 0.0, kLinearTaper, 1);
    const PluginParameter noWholeStep(7, "Narrow", "", kInt, 0.25, 0.75, 0.5, kLinearTaper, 0);

    const float kFloatMax = std::numeric_limits<float>::max();
    const struct
    {
        const PluginParameter& parameter;
        double loaded;
        double expected;
    } cases[] = {
        {linear, 13.0, 12.0},
        {linear, -1e300, -60.0},
        {linear, -59.999, -59.999},
        {linear, -0.0, -0.0},
        {log, 1.0, 20.0},
        {log, 1e39, 20000.0},
        {log, 19999.5, 19999.5},
        // Integers: the nearest whole step inside the range; within the range untouched.
        {integer, 100.0, 10.0},
        {integer, -3.0, 1.0},
        {integer, 2.5, 2.5},
        {noWholeStep, 1.0, 0.75},
        {noWholeStep, 0.0, 0.25},
        // List indexes: the first and last entry.
        {list, 6.0, 5.0},
        {list, 1e300, 5.0},
        {list, -0.5, 0.0},
        {list, 1.9, 1.9},
        {meter, 2.0, 1.0},
        {meter, -0.25, 0.0},
        // A range beyond what the kernel's float can hold ends at the float range.
        {wide, 1e300, kFloatMax},
        {wide, -1e300, -kFloatMax},
        {wide, 1e38, 1e38},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.parameter.getControlName()) + " " + std::to_string(c.loaded));
        double value = c.loaded;
        ASSERT_TRUE(limitToParameterRange(c.parameter, value));
        EXPECT_EQ(bitsOf(value), bitsOf(c.expected)) << value;
    }
}

} // namespace

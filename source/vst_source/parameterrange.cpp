#include "parameterrange.h"

#include "pluginparameter.h"

#include <cmath>
#include <limits>

namespace Steinberg {
namespace Vst {
namespace Morvel {

namespace {

// The lowest and highest whole step of a range; the end itself when no whole number lies inside.
double lowestWholeStep(double minimum, double maximum)
{
    const double step = std::ceil(minimum);
    return step <= maximum ? step : minimum;
}

double highestWholeStep(double minimum, double maximum)
{
    const double step = std::floor(maximum);
    return step >= minimum ? step : maximum;
}

} // namespace

bool limitToParameterRange(const PluginParameter& parameter, double& value)
{
    if (!std::isfinite(value))
        return false;
    const double minimum = parameter.getMinValue();
    const double maximum = parameter.getMaxValue();
    const bool wholeSteps = parameter.isIntParam() || parameter.isStringListParam();
    if (value < minimum)
        value = wholeSteps ? lowestWholeStep(minimum, maximum) : minimum;
    else if (value > maximum)
        value = wholeSteps ? highestWholeStep(minimum, maximum) : maximum;

    // Narrowing a double beyond the float range would be undefined.
    constexpr double kFloatLimit = std::numeric_limits<float>::max();
    if (value > kFloatLimit)
        value = kFloatLimit;
    else if (value < -kFloatLimit)
        value = -kFloatLimit;
    return true;
}

} // namespace Morvel
} // namespace Vst
} // namespace Steinberg

/*
 * Builds plug-in parameters of several kinds and turns their values into normalized positions,
 * display text and bound-variable contents. Constructors and copies prepare the description first,
 * and value writes then go through setControlValue, which picks between the live value and the
 * smoothing target by kind and smoothing switch. The normalizing methods share a linear or octave
 * step and bend the linear result through the log or anti-log curve. Smoothing needs
 * initParamSmoother before its coefficients exist, and a bound variable is exchanged with the live
 * value through a slot chosen when it is bound.
 */
#include "pluginparameter.h"

#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// Slope of the log and anti-log curves: 5/12 decades per unit.
constexpr double kTaperDecades = 5.0 / 12.0;

// A null pointer becomes an empty string here because constructing std::string from null is
// undefined.
std::string textOrEmpty(const char* text)
{
    return text ? std::string(text) : std::string();
}

// Fixed notation with six decimals in the classic locale: the decimal separator stays a point
// whatever locale the host process has set for C or C++ formatting.
std::string formatWithSixDecimals(double value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(6) << value;
    return stream.str();
}

std::vector<std::string> splitCommaSeparated(const char* text)
{
    // Every comma ends an entry, a trailing comma leaves an empty last entry and an empty text
    // gives one empty entry; blanks stay in the entries.
    std::vector<std::string> entries;
    std::string entry;
    for (const char* c = text ? text : ""; *c != '\0'; ++c)
    {
        if (*c == ',')
        {
            entries.push_back(entry);
            entry.clear();
        }
        else
        {
            entry.push_back(*c);
        }
    }
    // The last entry has no comma behind it, so it is added after the loop. The count is therefore
    // the number of commas plus one: "a,b," gives "a", "b" and "".
    entries.push_back(entry);
    return entries;
}
}  // namespace

// --- construction ------------------------------------------------------------------------------

PluginParameter::PluginParameter(int id, const char* name, const char* units,
                                 controlVariableType type, double minimum, double maximum,
                                 double defaultVal, taper curve, unsigned int precision)
    : controlID(id),
      controlName(textOrEmpty(name)),
      controlUnits(textOrEmpty(units)),
      controlType(type),
      minValue(minimum),
      maxValue(maximum),
      defaultValue(defaultVal),
      controlTaper(curve),
      displayPrecision(precision)
{
    // Smoothing is still off from the member initializer, so the default lands in the live value
    // at once and not only in the target.
    storeValue(defaultVal);
    setParameterSmoothing(false);
}

PluginParameter::PluginParameter(int id, const char* name, std::vector<std::string> strings,
                                 std::string defaultString)
    : controlID(id), controlName(textOrEmpty(name)), stringList(std::move(strings))
{
    storeValue(0.0);
    controlType = kStringList;
    // Values are list indexes, so three entries give a maximum of 2.
    maxValue = static_cast<double>(stringList.size()) - 1.0;
    const int defaultIndex = findStringIndex(defaultString);
    // A default text that is not in the list leaves both value and default at 0, the index of the
    // first entry.
    if (defaultIndex >= 0)
    {
        defaultValue = defaultIndex;
        // The kind is already kStringList here, so this writes the index directly and bypasses
        // smoothing.
        setControlValue(defaultIndex, false);
    }
    setCommaSeparatedStringList();
    setParameterSmoothing(false);
}

// The split yields one entry even for a null or empty text, so a parameter built this way has a
// maximum of at least 0.
PluginParameter::PluginParameter(int id, const char* name, const char* commaSeparatedList,
                                 std::string defaultString)
    : PluginParameter(id, name, splitCommaSeparated(commaSeparatedList), std::move(defaultString))
{
}

PluginParameter::PluginParameter(int id, const char* name, double attack_ms, double release_ms,
                                 unsigned int detector, meterCal meterCalibration)
    : controlID(id),
      controlName(textOrEmpty(name)),
      meterAttack_ms(attack_ms),
      meterRelease_ms(release_ms),
      detectorMode(detector),
      logMeter(meterCalibration != kLinearMeterCal)
{
    storeValue(0.0);
    controlType = kMeter;
    isWritable = true;
    setParameterSmoothing(false);
}

PluginParameter::PluginParameter(int id, const char* name, controlVariableType type)
    : controlID(id), controlName(textOrEmpty(name)), controlType(type)
{
    storeValue(0.0);
    setParameterSmoothing(false);
}

PluginParameter::PluginParameter()
{
    storeValue(0.0);
    setParameterSmoothing(false);
}

PluginParameter::PluginParameter(const PluginParameter& other)
{
    copySettingsFrom(other);
    // Nothing reads a copy's target before writing it; start it at the copied value.
    smoothedTargetValue.store(other.getAtomicControlValueFloat());
}

PluginParameter& PluginParameter::operator=(const PluginParameter& other)
{
    // Assignment leaves this object's own bound variables, update queue and auxiliary attributes
    // in place, since copySettingsFrom touches none of them.
    if (this != &other)
        copySettingsFrom(other);
    return *this;
}

PluginParameter::~PluginParameter() = default;

void PluginParameter::copySettingsFrom(const PluginParameter& other)
{
    controlID = other.controlID;
    controlName = other.controlName;
    controlUnits = other.controlUnits;
    commaSeparatedStringList = other.commaSeparatedStringList;
    controlType = other.controlType;
    minValue = other.minValue;
    maxValue = other.maxValue;
    defaultValue = other.defaultValue;
    // The value goes straight into the atomic instead of through setControlValue, which could
    // divert it to the smoothing target depending on this object's kind and switch.
    controlValue.store(other.getAtomicControlValueFloat(), std::memory_order_seq_cst);
    controlTaper = other.controlTaper;
    displayPrecision = other.displayPrecision;
    stringList = other.stringList;
    setParameterSmoothing(other.getParameterSmoothing());
    smoothingType = other.smoothingType;
    smoothingTimeMsec = other.smoothingTimeMsec;
    meterAttack_ms = other.meterAttack_ms;
    meterRelease_ms = other.meterRelease_ms;
    detectorMode = other.detectorMode;
    logMeter = other.logMeter;
    isWritable = other.isWritable;
    isDiscreteSwitch = other.isDiscreteSwitch;
}

// Sets live value and smoothing target together. setControlValue skips the target for kinds that
// are not continuous, hence the second call. The constructors rely on smoothing being off,
// otherwise a continuous value would reach only the target.
void PluginParameter::storeValue(double value)
{
    setControlValue(value, false);
    setSmoothedTargetValue(value);
}

// --- value -------------------------------------------------------------------------------------




double PluginParameter::getControlValueNormalized() const
{
    return normalize(getControlValue());
}

double PluginParameter::getDefaultValueNormalized() const
{
    return normalize(defaultValue);
}

// Reverses getControlValueWithNormalizedValue with the taper applied. Example for a log taper from
// 0 to 100: the value 50 is 0.5 linearly, and logNormToNorm turns that into 10^-1.2, about 0.063.
double PluginParameter::normalize(double actualValue) const
{
    switch (controlTaper)
    {
        case kLinearTaper: return linearNormalized(actualValue);
        case kLogTaper: return logNormToNorm(linearNormalized(actualValue));
        case kAntiLogTaper: return antiLogNormToNorm(linearNormalized(actualValue));
        case kVoltOctaveTaper: return voltOctaveNormalized(actualValue);
        default: return 0.0;
    }
}

double PluginParameter::linearNormalized(double actualValue) const
{
    // Needs a maximum different from the minimum, as the range is the divisor. The result is not
    // clamped: a value outside the range gives a position outside 0 to 1.
    return (actualValue - minValue) / (maxValue - minValue);
}

double PluginParameter::voltOctaveNormalized(double actualValue) const
{
    if (minValue == 0.0)
        return actualValue;
    // Position counted in octaves above the minimum. From 20 to 20480 there are 10 octaves, and
    // 640 lies 5 octaves up, so it gives 0.5.
    return std::log2(actualValue / minValue) / std::log2(maxValue / minValue);
}

// --- conversion steps --------------------------------------------------------------------------


double PluginParameter::getVoltOctaveControlValueFromNormValue(double normalizedValue) const
{
    if (normalizedValue == 0.0)
        return minValue;
    // With a range of 20 to 20480, 0.5 means 5 of 10 octaves: 20 * 2^5 = 640.
    return minValue * std::pow(2.0, normalizedValue * std::log2(maxValue / minValue));
}

double PluginParameter::normToLogNorm(double normalizedValue)
{
    // An input of 1 stays 1, and each factor of ten below it takes off 5/12, so 0.1 gives about
    // 0.583.
    return 1.0 + kTaperDecades * std::log10(normalizedValue);
}

double PluginParameter::normToAntiLogNorm(double normalizedValue)
{
    // Answers the end point directly, which keeps the logarithm below from being taken of zero.
    if (normalizedValue == 1.0)
        return 1.0;
    // Example: 0.5 gives 5/12 * 0.301, about 0.125.
    const double value = -kTaperDecades * std::log10(1.0 - normalizedValue);
    // An input above 1 makes the logarithm's argument negative and its result not a number; it is
    // treated as the top of the range.
    if (std::isnan(value))
        return 1.0;
    // The curve passes 1 slightly before the input does, at about 0.996 (1 - 10^-2.4), so the rest
    // is held at 1.
    return value < 1.0 ? value : 1.0;
}

double PluginParameter::logNormToNorm(double normalizedValue)
{
    // Solves normToLogNorm for its input: 0.583 gives 10^-1, which is 0.1. The curve does not
    // reach 0, as an input of 0 gives 10^-2.4, about 0.004.
    return std::pow(10.0, (normalizedValue - 1.0) / kTaperDecades);
}

double PluginParameter::antiLogNormToNorm(double normalizedValue)
{
    // Undoes normToAntiLogNorm below its cap. An input of 1 gives about 0.996, the point where the
    // cap begins, not 1.
    return 1.0 - std::pow(10.0, -normalizedValue / kTaperDecades);
}

double PluginParameter::getNormalizedControlValue() const
{
    // Linear whatever the parameter's taper is, unlike getControlValueNormalized. The log,
    // anti-log and octave variants below likewise apply their own curve without looking at
    // controlTaper.
    return linearNormalized(getControlValue());
}

double PluginParameter::getNormalizedLogControlValue() const
{
    return logNormToNorm(getNormalizedControlValue());
}

double PluginParameter::getNormalizedAntiLogControlValue() const
{
    return antiLogNormToNorm(getNormalizedControlValue());
}

double PluginParameter::getNormalizedVoltOctaveControlValue() const
{
    return voltOctaveNormalized(getControlValue());
}

double PluginParameter::getNormalizedDefaultValue() const
{
    return linearNormalized(defaultValue);
}

double PluginParameter::getNormalizedLogDefaultValue() const
{
    return logNormToNorm(getNormalizedDefaultValue());
}

double PluginParameter::getNormalizedAntiLogDefaultValue() const
{
    return antiLogNormToNorm(getNormalizedDefaultValue());
}

double PluginParameter::getNormalizedVoltOctaveDefaultValue() const
{
    return voltOctaveNormalized(defaultValue);
}

// --- string list and display text --------------------------------------------------------------

std::string PluginParameter::getStringByIndex(unsigned int index) const
{
    // An index past the end gives an empty string instead of reading outside the list.
    return index < stringList.size() ? stringList[index] : std::string();
}

// Exact, case-sensitive match. Duplicates resolve to the first one, and -1 means not found.
int PluginParameter::findStringIndex(const std::string& text) const
{
    for (size_t i = 0; i < stringList.size(); ++i)
    {
        if (stringList[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

void PluginParameter::setCommaSeparatedStringList()
{
    // Starting from an empty text lets a repeated call rebuild the list instead of appending to
    // it.
    commaSeparatedStringList.clear();
    for (const std::string& entry : stringList)
    {
        if (!commaSeparatedStringList.empty())
            commaSeparatedStringList += ",";
        commaSeparatedStringList += entry;
    }
}

std::string PluginParameter::getControlValueAsString() const
{
    // The value is truncated to an index, so 1.9 shows entry 1. A value of -1 converts to
    // 4294967295, which lies past the list and shows as an empty text.
    if (controlType == kStringList)
        return getStringByIndex(toBoundUInt(getControlValue()));

    float value = getAtomicControlValueFloat();
    if (std::isnan(value))
        return "nan";
    // Anything smaller than one display step becomes plain zero. At precision 2, -0.004 shows as
    // "0.00"; cutting its digits would leave "-0.00".
    if (std::pow(10.0, -static_cast<double>(displayPrecision)) > std::fabs(value))
        value = 0.0f;

    // Six decimals first, then cut: the shown digits are truncated, not rounded.
    std::string text = formatWithSixDecimals(static_cast<double>(value));
    // Infinities have no decimal point to cut at, so they leave before the search for one.
    if (text == "-inf" || text == "inf")
        return text;

    size_t point = text.find('.');
    if (point == std::string::npos)
    {
        text += ".00000000";
        point = text.find('.');
    }
    // Padding gives the cut enough digits when the display precision exceeds the six formatted
    // decimals: 1.5 at precision 8 shows as "1.50000000".
    text += "00000000000000000000000000000000";

    // For 3.14159 the text starts "3.141590" with the point at index 1. Precision 2 keeps four
    // characters, "3.14", while kInt stops before the point and keeps "3".
    std::string result = controlType == kInt ? text.substr(0, point)
                                             : text.substr(0, point + 1 + displayPrecision);
    if (appendUnits)
    {
        result += " ";
        result += controlUnits;
    }
    return result;
}

// --- smoothing ---------------------------------------------------------------------------------

void PluginParameter::initParamSmoother(double sampleRate)
{
    // Time, method and range are copied into the smoother here, so changing them on the parameter
    // later has no effect until the next call. 100 ms at 44100 Hz gives 4410 samples, the length
    // of a linear ramp over the full range.
    paramSmoother.initParamSmoother(smoothingTimeMsec, sampleRate, getControlValue(), minValue,
                                    maxValue, smoothingType);
}

void PluginParameter::updateSampleRate(double sampleRate)
{
    paramSmoother.setSampleRate(sampleRate);
}

// --- bound variable ----------------------------------------------------------------------------

void PluginParameter::setBoundVariable(void* boundVariable, boundVariableType dataType)
{
    // The pointer is kept, not owned, and dataType must match the variable's real type because the
    // cast from void* cannot check it. Only the slot of that type changes; pointers bound earlier
    // under other types remain.
    boundVariableDataType = dataType;
    switch (dataType)
    {
        case kBoundFloat: boundVariableFloat = static_cast<float*>(boundVariable); break;
        case kBoundDouble: boundVariableDouble = static_cast<double*>(boundVariable); break;
        case kBoundInt: boundVariableInt32 = static_cast<int32_t*>(boundVariable); break;
        case kBoundUInt: boundVariableUInt32 = static_cast<uint32_t*>(boundVariable); break;
        default: break;
    }
    // With several slots filled the first in this order is served. Binding null clears one slot,
    // and the next filled one takes over.
    if (boundVariableUInt32)
        servedBoundSlot = BoundSlot::kUInt;
    else if (boundVariableInt32)
        servedBoundSlot = BoundSlot::kInt;
    else if (boundVariableFloat)
        servedBoundSlot = BoundSlot::kFloat;
    else if (boundVariableDouble)
        servedBoundSlot = BoundSlot::kDouble;
    else
        servedBoundSlot = BoundSlot::kNone;
    // Raised after the slot is chosen, so that a pass that sees the new number and rebuilds its
    // list finds the new slot.
    boundVariablesVersion.fetch_add(1, std::memory_order_acq_rel);
    // Writes the present value into the variable at once, so it does not wait for the next update
    // pass.
    updateInBoundVariable();
}

bool PluginParameter::updateOutBoundVariable()
{
    double value = 0.0;
    // Tests the slots in the same order as setBoundVariable, so reading and writing use the same
    // variable.
    if (boundVariableUInt32)
        value = *boundVariableUInt32;
    else if (boundVariableInt32)
        value = *boundVariableInt32;
    else if (boundVariableFloat)
        value = *boundVariableFloat;
    else if (boundVariableDouble)
        value = *boundVariableDouble;
    else
        return false;
    // Smoothing is not bypassed: for a continuous parameter with smoothing on, the variable's
    // value becomes the target. The live value is a 32-bit float, so large integers may round, as
    // 16777217 does to 16777216.
    setControlValue(value, false);
    return true;
}

// --- auxiliary attributes ----------------------------------------------------------------------

uint32_t PluginParameter::setAuxAttribute(uint32_t attributeID, const AuxParameterAttribute& attribute)
{
    // The map owns a heap copy of the attribute, so pointers handed out by getAuxAttribute stay
    // valid while further attributes are added.
    if (auxAttributeMap.find(attributeID) == auxAttributeMap.end())
        auxAttributeMap.emplace(attributeID, std::make_unique<AuxParameterAttribute>(attribute));
    return static_cast<uint32_t>(auxAttributeMap.size());
}

AuxParameterAttribute* PluginParameter::getAuxAttribute(uint32_t attributeID)
{
    const auto found = auxAttributeMap.find(attributeID);
    // Null means nothing is stored under the ID. The parameter keeps ownership, so callers must
    // not delete the result or use it after the parameter is gone.
    return found != auxAttributeMap.end() ? found->second.get() : nullptr;
}

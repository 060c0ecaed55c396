// One plug-in parameter: description, live value, taper conversions, string list, display text,
// smoothing, bound variable, meter settings and auxiliary attributes.
//
// Thread contract: a parameter is built and configured on the main thread before processing
// starts; afterwards only the value, the smoothing target and the smoothing switch are shared
// between threads (all three atomic). The smoother state, the bound variables and the update
// queue pointer belong to the audio thread.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pluginstructures.h"

// Truncation toward zero into a signed 32-bit integer; out-of-range values saturate and a value
// that is not a number gives 0.
inline int32_t toBoundInt(double value)
{
    // Inside the range (which a value that is not a number is not) the truncation is the answer;
    // the comparisons give the answers of truncating first, without a call per conversion.
    if (value > -2147483649.0 && value < 2147483648.0)
        return static_cast<int32_t>(value);
    if (value != value)
        return 0;
    return value > 0.0 ? 2147483647 : -2147483647 - 1;
}

// Truncation toward zero into an unsigned 32-bit integer. Within the range of a 32-bit integer
// (signed or unsigned) the low 32 bits of the truncated value are taken, so -1 gives 4294967295;
// values of 2^32 and more give 4294967295, values below -2^31 give 0, a value that is not a
// number gives 0.
inline uint32_t toBoundUInt(double value)
{
    if (value != value)
        return 0;
    if (value >= 4294967296.0)
        return 4294967295u;
    // Truncated below -2^31 exactly when the value is -2^31 - 1 or less.
    if (value <= -2147483649.0)
        return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}

// Smooths a parameter value toward a target with a one-pole low-pass or a linear ramp.
// [audio thread] smoothParameter; [main thread, processing stopped] the rest.
template <class T>
class ParamSmoother
{
public:
    ParamSmoother() = default;

    // Stores the range, rate, time and method; computes the coefficients; starts at initialValue.
    void initParamSmoother(T smoothingTimeInMs, T sampleRate, T initialValue, T minimum, T maximum,
                           smoothingMethod method)
    {
        minValue = minimum;
        maxValue = maximum;
        this->sampleRate = sampleRate;
        smoothingTime_mSec = smoothingTimeInMs;
        smootherType = method;
        setSampleRate(sampleRate);
        state = initialValue;
        previousOutput = initialValue;
    }

    // Recomputes the coefficients for a new rate; a smoothing in progress keeps its position.
    void setSampleRate(T newSampleRate)
    {
        sampleRate = newSampleRate;
        const T samples = static_cast<T>(0.001) * smoothingTime_mSec * sampleRate;
        a = std::exp(static_cast<T>(-6.283185307179586) / samples);
        b = static_cast<T>(1.0) - a;
        step = (maxValue - minValue) / samples;
    }

    // Moves the smoothed position to value at once, so the next step starts from there.
    // Without coefficients yet (never initialised) the smoother stays inert.
    void restartAt(T value)
    {
        if (b == static_cast<T>(0.0))
            return;
        state = value;
        previousOutput = value;
    }

    // One smoothing step toward target; true when output is a new value.
    bool smoothParameter(T target, T& output)
    {
        if (smootherType == kOnePoleSmoothing)
        {
            state = target * b + state * a;
            if (state == previousOutput)
            {
                output = target;
                return false;
            }
            previousOutput = state;
            output = state;
            return true;
        }

        if (target == state)
        {
            output = target;
            return false;
        }
        if (target > state)
        {
            state += step;
            if (state > target)
                state = target;
        }
        else
        {
            state -= step;
            if (state < target)
                state = target;
        }
        output = state;
        return true;
    }

private:
    T a = 0.0;
    T b = 0.0;
    T state = 0.0;
    T previousOutput = 0.0;
    T step = 0.0;
    T minValue = 0.0;
    T maxValue = 1.0;
    T sampleRate = 44100.0;
    T smoothingTime_mSec = 100.0;
    smoothingMethod smootherType = kOnePoleSmoothing;
};

class PluginParameter
{
public:
    // Main constructor.
    PluginParameter(int controlID, const char* controlName, const char* controlUnits,
                    controlVariableType controlType, double minValue, double maxValue,
                    double defaultValue, taper controlTaper = kLinearTaper,
                    unsigned int displayPrecision = 2);

    // String-list parameter from a list; the default text selects the default index.
    PluginParameter(int controlID, const char* controlName, std::vector<std::string> stringList,
                    std::string defaultString);

    // String-list parameter from a comma-separated text (entries are not trimmed).
    PluginParameter(int controlID, const char* controlName, const char* commaSeparatedList,
                    std::string defaultString);

    // Meter; any meterCal other than kLinearMeterCal selects the log scale.
    PluginParameter(int controlID, const char* controlName, double meterAttack_ms,
                    double meterRelease_ms, unsigned int detectorMode, meterCal meterCalibration);

    // Kind only.
    PluginParameter(int controlID, const char* controlName, controlVariableType controlType);

    PluginParameter();

    // A copy carries the description, value and smoothing and meter settings, but no bound
    // variables, no update queue and no auxiliary attributes.
    PluginParameter(const PluginParameter& other);
    PluginParameter& operator=(const PluginParameter& other);

    virtual ~PluginParameter();

    // --- description
    int getControlID() const { return controlID; }
    const char* getControlName() const { return controlName.c_str(); }
    const char* getControlUnits() const { return controlUnits.c_str(); }
    controlVariableType getControlVariableType() const { return controlType; }
    void setControlVariableType(controlVariableType type) { controlType = type; }
    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    void setMaxValue(double value) { maxValue = value; }
    double getDefaultValue() const { return defaultValue; }
    void setDefaultValue(double value) { defaultValue = value; }
    unsigned int getDisplayPrecision() const { return displayPrecision; }
    bool getIsWritable() const { return isWritable; }
    void setIsWritable(bool writable) { isWritable = writable; }
    bool getIsDiscreteSwitch() const { return isDiscreteSwitch; }
    void setIsDiscreteSwitch(bool discreteSwitch) { isDiscreteSwitch = discreteSwitch; }
    double getGUIMin() const { return 0.0; }

    bool isIntParam() const { return controlType == kInt; }
    bool isStringListParam() const { return controlType == kStringList; }
    bool isMeterParam() const { return controlType == kMeter; }
    bool isNonVariableBoundParam() const { return controlType == kNonVariableBound; }
    bool isContinuousParam() const { return controlType == kContinuousA || controlType == kContinuousB; }
    bool isLogTaper() const { return controlTaper == kLogTaper; }
    bool isAntiLogTaper() const { return controlTaper == kAntiLogTaper; }
    bool isVoltOctaveTaper() const { return controlTaper == kVoltOctaveTaper; }
    bool isProtoolsGRMeter() const { return isProtoolsGRMeterFlag; }

    // --- value, held as an atomic 32-bit float and not clamped to the range.
    // [any thread] The value operations below.
    double getControlValue() const { return getAtomicControlValueDouble(); }
    float getAtomicControlValueFloat() const { return controlValue.load(std::memory_order_relaxed); }
    double getAtomicControlValueDouble() const { return getAtomicControlValueFloat(); }
    void setAtomicControlValueDouble(double value)
    {
        controlValue.store(static_cast<float>(value), std::memory_order_relaxed);
    }

    // A smoothed continuous parameter takes value as its smoothing target unless ignoreSmoothing
    // is set; every other case writes the value at once. A continuous value written while
    // smoothing is off also becomes the smoothing target and the smoother's position, so once
    // smoothing is back on (after a state load, say) the next change ramps from that value
    // instead of jumping back to where the smoother stood before.
    void setControlValue(double value, bool ignoreSmoothing);

    // Normalized value to actual value, through the taper when applyTaper is set.
    double getControlValueWithNormalizedValue(double normalizedValue, bool applyTaper) const;

    // Stores the actual value for normalizedValue by the rule of setControlValue; returns it.
    double setControlValueNormalized(double normalizedValue, bool applyTaper, bool ignoreSmoothing);

    // The current value (or the default) normalized through the taper.
    double getControlValueNormalized() const;
    double getDefaultValueNormalized() const;

    // --- conversion steps, normalized to actual
    double getControlValueFromNormalizedValue(double normalizedValue) const;
    double getVoltOctaveControlValueFromNormValue(double normalizedValue) const;
    static double normToLogNorm(double normalizedValue);
    static double normToAntiLogNorm(double normalizedValue);

    // --- conversion steps, actual to normalized
    double getNormalizedControlValue() const;
    double getNormalizedLogControlValue() const;
    double getNormalizedAntiLogControlValue() const;
    double getNormalizedVoltOctaveControlValue() const;
    double getNormalizedDefaultValue() const;
    double getNormalizedLogDefaultValue() const;
    double getNormalizedAntiLogDefaultValue() const;
    double getNormalizedVoltOctaveDefaultValue() const;
    static double logNormToNorm(double normalizedValue);
    static double antiLogNormToNorm(double normalizedValue);

    // --- string list and display text [main thread]
    uint32_t getStringCount() const { return static_cast<uint32_t>(stringList.size()); }
    std::string getStringByIndex(unsigned int index) const;
    int findStringIndex(const std::string& text) const;
    void setCommaSeparatedStringList();
    const std::string& getCommaSeparatedStringList() const { return commaSeparatedStringList; }
    // A list entry for a string list; otherwise the value cut (not rounded) to the display
    // precision, followed by a blank and the units. Infinities show as "inf" or "-inf" and a
    // value that is not a number as "nan", without units. The decimal separator is always a
    // point, whatever locale the host process has set.
    std::string getControlValueAsString() const;

    // --- smoothing
    // [any thread] The switch; state loading turns it off and on while audio may run.
    // Release/acquire: the audio thread that sees smoothing switched back on also sees the value
    // and the smoother restart written before the switch (a state load).
    void setParameterSmoothing(bool enable) { smoothingEnabled.store(enable, std::memory_order_release); }
    bool getParameterSmoothing() const { return smoothingEnabled.load(std::memory_order_acquire); }
    // [main thread, before the parameter is added to a core] Time and method of the smoother.
    void setSmoothingTimeMsec(double timeInMs) { smoothingTimeMsec = timeInMs; }
    double getSmoothingTimeMsec() const { return smoothingTimeMsec; }
    void setSmoothingType(smoothingMethod method) { smoothingType = method; }
    smoothingMethod getSmoothingType() const { return smoothingType; }
    // [main thread, processing stopped] Starts the smoother at the current value for a rate.
    void initParamSmoother(double sampleRate);
    // [main thread, processing stopped] New rate; a smoothing in progress keeps its position.
    void updateSampleRate(double sampleRate);
    // [any thread]
    void setSmoothedTargetValue(double value) { smoothedTargetValue.store(static_cast<float>(value)); }
    double getSmoothedTargetValue() const { return smoothedTargetValue.load(); }
    // [audio thread] One smoothing step; true when the value moved.
    bool smoothParameterValue();

    // --- bound variable. [main thread before processing] setBoundVariable;
    // [audio thread] the two update operations.
    void setBoundVariable(void* boundVariable, boundVariableType dataType);
    boundVariableType getBoundVariableType() const { return boundVariableDataType; }
    bool hasBoundVariable() const { return servedBoundSlot != BoundSlot::kNone; }
    bool updateInBoundVariable();
    // Whether the bound variable was last written (by updateInBoundVariable) from the value the
    // parameter has now; only meaningful where nothing else writes the variable.
    bool boundVariableHoldsValue() const { return valueBits() == boundValueBits; }
    bool updateOutBoundVariable();
    // [any thread] A number that changes whenever a bound variable of any parameter is set, so
    // that a pass over the bound parameters may keep its list of them until it changes.
    static uint32_t getBoundVariablesVersion() { return boundVariablesVersion.load(std::memory_order_acquire); }

    // --- meter settings
    double getMeterAttack_ms() const { return meterAttack_ms; }
    double getMeterRelease_ms() const { return meterRelease_ms; }
    uint32_t getDetectorMode() const { return detectorMode; }
    bool getLogMeter() const { return logMeter; }
    void setLogMeter(bool enable) { logMeter = enable; }

    // --- auxiliary attributes [main thread]. The first attribute stored under an ID stays;
    // answers the number of stored attributes.
    uint32_t setAuxAttribute(uint32_t attributeID, const AuxParameterAttribute& attribute);
    AuxParameterAttribute* getAuxAttribute(uint32_t attributeID);

    // --- sample-accurate update queue [audio thread]; the queue is not owned.
    void setParameterUpdateQueue(IParameterUpdateQueue* queue) { parameterUpdateQueue = queue; }
    IParameterUpdateQueue* getParameterUpdateQueue() const { return parameterUpdateQueue; }
    bool getEnableVSTSampleAccurateAutomation() const { return enableVSTSampleAccurateAutomation; }

private:
    void storeValue(double value);
    void copySettingsFrom(const PluginParameter& other);
    double normalize(double actualValue) const;
    double linearNormalized(double actualValue) const;
    // The actual value itself when the minimum is 0.
    double voltOctaveNormalized(double actualValue) const;

    int controlID = -1;
    std::string controlName = "ControlName";
    std::string controlUnits = "Units";
    controlVariableType controlType = kContinuousB;
    double minValue = 0.0;
    double maxValue = 1.0;
    double defaultValue = 0.0;
    std::atomic<float> controlValue{0.0f};
    std::atomic<float> smoothedTargetValue{0.0f};
    taper controlTaper = kLinearTaper;
    unsigned int displayPrecision = 2;
    std::vector<std::string> stringList;
    std::string commaSeparatedStringList;
    bool appendUnits = true;
    bool isWritable = false;
    bool isDiscreteSwitch = false;
    double meterAttack_ms = 10.0;
    double meterRelease_ms = 500.0;
    uint32_t detectorMode = kDetectModeRMS;
    bool logMeter = false;
    bool isProtoolsGRMeterFlag = false;
    std::atomic<bool> smoothingEnabled{false};
    // Set by a write while smoothing is off; the audio thread then restarts the smoother there.
    std::atomic<bool> smootherRestartPending{false};
    smoothingMethod smoothingType = kOnePoleSmoothing;
    double smoothingTimeMsec = 100.0;
    ParamSmoother<double> paramSmoother;
    boundVariableType boundVariableDataType = kBoundFloat;
    IParameterUpdateQueue* parameterUpdateQueue = nullptr;
    bool enableVSTSampleAccurateAutomation = true;
    uint32_t* boundVariableUInt32 = nullptr;
    int32_t* boundVariableInt32 = nullptr;
    float* boundVariableFloat = nullptr;
    double* boundVariableDouble = nullptr;
    // The slot the two update operations serve: the first bound one in the order unsigned,
    // signed, float, double; kept by setBoundVariable, so a block's pass tests one field.
    enum class BoundSlot : uint8_t
    {
        kNone,
        kUInt,
        kInt,
        kFloat,
        kDouble
    };
    BoundSlot servedBoundSlot = BoundSlot::kNone;
    // The bits of the value last written into the bound variable.
    uint32_t boundValueBits = 0;
    static inline std::atomic<uint32_t> boundVariablesVersion{0};
    uint32_t valueBits() const
    {
        const float value = getAtomicControlValueFloat();
        uint32_t bits = 0;
        __builtin_memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
    std::map<uint32_t, std::unique_ptr<AuxParameterAttribute>> auxAttributeMap;

    static_assert(std::atomic<float>::is_always_lock_free, "parameter values must be lock-free");
    static_assert(std::atomic<bool>::is_always_lock_free, "the smoothing switch must be lock-free");
};

// Per-frame operations, inline so that the processing frame's parameter pass stays cheap.

inline bool PluginParameter::smoothParameterValue()
{
    if (!getParameterSmoothing())
        return false;
    if (smootherRestartPending.load(std::memory_order_relaxed) &&
        smootherRestartPending.exchange(false, std::memory_order_acquire))
        paramSmoother.restartAt(getControlValue());
    double output = 0.0;
    const bool moved = paramSmoother.smoothParameter(getSmoothedTargetValue(), output);
    if (moved)
        setAtomicControlValueDouble(output);
    return moved;
}

inline bool PluginParameter::updateInBoundVariable()
{
    if (servedBoundSlot == BoundSlot::kNone)
        return false;
    const float stored = getAtomicControlValueFloat();
    __builtin_memcpy(&boundValueBits, &stored, sizeof(boundValueBits));
    const double value = stored;
    if (servedBoundSlot == BoundSlot::kInt)
        *boundVariableInt32 = toBoundInt(value);
    else if (servedBoundSlot == BoundSlot::kUInt)
        *boundVariableUInt32 = toBoundUInt(value);
    else if (servedBoundSlot == BoundSlot::kFloat)
        *boundVariableFloat = static_cast<float>(value);
    else
        *boundVariableDouble = value;
    return true;
}

// Value writes, inline: a block's parameter changes and the state readers go through them.

inline void PluginParameter::setControlValue(double value, bool ignoreSmoothing)
{
    if (!isContinuousParam())
    {
        setAtomicControlValueDouble(value);
        return;
    }
    if (getParameterSmoothing() && !ignoreSmoothing)
    {
        setSmoothedTargetValue(value);
        return;
    }
    setAtomicControlValueDouble(value);
    if (!getParameterSmoothing())
    {
        setSmoothedTargetValue(value);
        smootherRestartPending.store(true, std::memory_order_release);
    }
}

inline double PluginParameter::getControlValueWithNormalizedValue(double normalizedValue, bool applyTaper) const
{
    if (!applyTaper)
        return getControlValueFromNormalizedValue(normalizedValue);

    switch (controlTaper)
    {
        case kLinearTaper: return getControlValueFromNormalizedValue(normalizedValue);
        case kLogTaper: return getControlValueFromNormalizedValue(normToLogNorm(normalizedValue));
        case kAntiLogTaper: return getControlValueFromNormalizedValue(normToAntiLogNorm(normalizedValue));
        case kVoltOctaveTaper: return getVoltOctaveControlValueFromNormValue(normalizedValue);
        default: return 0.0;
    }
}

inline double PluginParameter::setControlValueNormalized(double normalizedValue, bool applyTaper, bool ignoreSmoothing)
{
    const double actualValue = getControlValueWithNormalizedValue(normalizedValue, applyTaper);
    setControlValue(actualValue, ignoreSmoothing);
    return actualValue;
}

inline double PluginParameter::getControlValueFromNormalizedValue(double normalizedValue) const
{
    return minValue + (maxValue - minValue) * normalizedValue;
}

// DSP building blocks for plug-in cores: a second-order section in four structures, an audio
// filter with 29 designs, a low-frequency oscillator and an envelope detector.
//
// Thread contract: an object is used by one thread at a time. A core typically builds and
// configures its objects on the main thread and then drives them only from the audio thread;
// set-up and processing must not overlap. Every operation marked [audio thread] below is
// real-time safe: it allocates nothing, takes no lock and makes no system call. The
// per-sample operations (processAudioSample, renderAudioOutput) also avoid transcendental
// functions; coefficient calculations may use them and belong at parameter-change time.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// sqrt(2), computed when the program loads.
extern const double kSqrtTwo;

// Flushes values too small for a normal 32-bit float to 0 so that they cannot turn into
// denormals when the result is stored or converted to float. Answers true when it flushed.
// [audio thread]
inline bool checkFloatUnderflow(double& value)
{
    constexpr double kSmallestNormalFloatBound = 1.175494351e-38;
    if ((value > 0.0 && value < kSmallestNormalFloatBound) ||
        (value < 0.0 && value > -kSmallestNormalFloatBound))
    {
        value = 0.0;
        return true;
    }
    return false;
}

// Magnitude of (a0 + a1 z^-1 + a2 z^-2) / (1 + b1 z^-1 + b2 z^-2) at z = e^(j theta), theta in
// radians per sample (pi is the Nyquist frequency). [any thread]
double getMagResponse(double theta, double a0, double a1, double a2, double b1, double b2);

// Maps 0..1 onto -1..1. [audio thread]
inline double unipolarToBipolar(double value)
{
    return 2.0 * value - 1.0;
}

// One signal processor, one sample per call.
class IAudioSignalProcessor
{
public:
    // Prepares for processing at the given rate and clears the signal history.
    virtual bool reset(double sampleRate) = 0;
    // [audio thread]
    virtual double processAudioSample(double xn) = 0;
    virtual bool canProcessAudioFrame() = 0;
    virtual void setSampleRate(double /*sampleRate*/) {}
    virtual void enableAuxInput(bool /*enable*/) {}
    // [audio thread]
    virtual double processAuxInputAudioSample(double xn) { return xn; }
    // [audio thread]
    virtual bool processAudioFrame(const float* /*inputFrame*/, float* /*outputFrame*/,
                                   uint32_t /*inputChannels*/, uint32_t /*outputChannels*/)
    {
        return false;
    }

protected:
    // The interface has no virtual destructor, so deleting through it is ruled out at compile
    // time; owners delete the concrete object.
    ~IAudioSignalProcessor() = default;
};

// How a Biquad arranges its arithmetic. Codes outside 0..3 pass the input through.
enum class biquadStructure : uint32_t
{
    kDirectFormI = 0,
    kDirectFormII = 1,
    kTransposedDirectFormI = 2,
    kTransposedDirectFormII = 3,
};

struct BiquadParameters
{
    BiquadParameters() = default;
    BiquadParameters(const BiquadParameters&) = default;
    BiquadParameters& operator=(const BiquadParameters& other);

    biquadStructure structure = biquadStructure::kTransposedDirectFormII;
};

// Second-order section y = (a0 + a1 z^-1 + a2 z^-2) / (1 + b1 z^-1 + b2 z^-2) x in double
// precision. A default Biquad passes its input through unchanged (a0 = 1) in transposed direct
// form II.
class Biquad : public IAudioSignalProcessor
{
public:
    // Indexes of the coefficient array; c0 and d0 travel with it for AudioFilter's wet/dry mix.
    enum coefficientIndex : std::size_t
    {
        kA0,
        kA1,
        kA2,
        kB1,
        kB2,
        kC0,
        kD0,
        kNumCoefficients
    };
    static constexpr std::size_t kNumStates = 4;

    Biquad();

    // Clears the state; coefficients, structure and storage component stay. Always true.
    bool reset(double sampleRate) override;
    // [audio thread]
    double processAudioSample(double xn) override;
    bool canProcessAudioFrame() override { return false; }

    // Copies kNumCoefficients values. [audio thread]
    void setCoefficients(const double* coeffs);
    const double* getCoefficients() const { return coeffArray; }

    BiquadParameters getParameters() const { return parameters; }
    // [audio thread]
    void setParameters(const BiquadParameters& params) { parameters = params; }

    // The part of the next output that does not depend on the next input (the next output is
    // a0 times the next input plus this value) in direct form I and transposed direct form II;
    // 0 in the other structures. [audio thread]
    double getS_value();

protected:
    double coeffArray[kNumCoefficients];
    double stateArray[kNumStates];
    BiquadParameters parameters;
    double storageComponent = 0.0;
};

// Filter designs of AudioFilter.
enum class filterDesign : uint32_t
{
    kOnePoleLowPass = 0,
    kFirstOrderLowPass = 1,
    kFirstOrderHighPass = 2,
    kSecondOrderLowPass = 3,
    kSecondOrderHighPass = 4,
    kSecondOrderBandPass = 5,
    kSecondOrderBandStop = 6,
    kButterworthLowPass = 7,
    kButterworthHighPass = 8,
    kButterworthBandPass = 9,
    kButterworthBandStop = 10,
    kTwoPoleLowPassScaled = 11,
    kTwoPoleLowPass = 12,
    kFirstOrderLowShelf = 13,
    kFirstOrderHighShelf = 14,
    kParametricEQ = 15,
    kConstantQParametricEQ = 16,
    kLinkwitzRileyLowPass = 17,
    kLinkwitzRileyHighPass = 18,
    kFirstOrderAllPass = 19,
    kSecondOrderAllPass = 20,
    kTwoPoleResonator = 21,
    kTwoPoleTwoZeroResonator = 22,
    kMatchedLowPass = 23,
    kMatchedLowPassNyquist = 24,
    kMatchedBandPass = 25,
    kMatchedBandPassNyquist = 26,
    kImpulseInvariantFirstOrder = 27,
    kImpulseInvariantSecondOrder = 28,
};

constexpr uint32_t kNumFilterDesigns = 29;

// A Biquad driven by one of the filter designs, with the shelving and EQ designs mixed as
// dry + (gain - 1) * shape through the c0 (wet) and d0 (dry) coefficients.
//
// A new filter passes audio unchanged until it is configured: its coefficients stay at the
// pass-through values until calculateFilterCoeffs runs (directly, through setSampleRate or a
// setter). Its settings start as a first-order low-pass at 1000 Hz, Q 0.7071, 0 dB, 44100 Hz.
//
// Settings that the designs cannot realise (a sample rate that is not positive, a frequency
// not strictly between 0 and half the sample rate, a Q that is not positive for a design that
// uses Q, or any combination that would give a non-finite coefficient) leave the previous
// coefficients in place and make the calculation answer false. The settings themselves are
// stored as given, so a later valid change (for example a higher sample rate) takes effect.
class AudioFilter : public IAudioSignalProcessor
{
public:
    AudioFilter();

    // Selects transposed direct form II, stores the rate and clears the biquad's state. The
    // coefficients are not recomputed: call setSampleRate or calculateFilterCoeffs next.
    bool reset(double sampleRate) override;
    // Stores the rate and recomputes the coefficients.
    void setSampleRate(double sampleRate) override;
    // [audio thread]
    double processAudioSample(double xn) override;
    bool canProcessAudioFrame() override { return false; }

    // Computes the coefficients of the current design and settings and hands them to the
    // biquad. False (and nothing changes) for a design code above 28 or an unrealisable
    // setting. [audio thread]
    bool calculateFilterCoeffs();

    // Each setter stores its value and answers calculateFilterCoeffs(). [audio thread]
    bool setDesign(filterDesign design);
    bool setFrequency(double fc_Hz);
    bool setQ(double q);
    bool setBoostCut_dB(double boostCut_dB);
    // Changes all four settings with one coefficient calculation. [audio thread]
    bool setFilter(filterDesign design, double fc_Hz, double q, double boostCut_dB);

    filterDesign getDesign() const { return design; }
    double getFrequency() const { return fc; }
    double getQ() const { return Q; }
    double getBoostCut_dB() const { return boostCut_dB; }
    double getSampleRate() const { return sampleRate; }
    // The filter's seven coefficients, indexed by Biquad::coefficientIndex.
    const double* getCoefficients() const { return coeffArray; }
    const Biquad& getBiquad() const { return biquad; }

protected:
    Biquad biquad;
    double coeffArray[Biquad::kNumCoefficients];
    filterDesign design = filterDesign::kFirstOrderLowPass;
    double fc = 1000.0;
    double Q = 0.7071067811865476;
    double boostCut_dB = 0.0;
    double sampleRate = 44100.0;
};

// The four outputs of a signal generator for one sample.
struct SignalGenData
{
    SignalGenData() = default;

    double normalOutput = 0.0;
    double invertedOutput = 0.0;
    double quadratureOutput = 0.0;
    double invertedQuadratureOutput = 0.0;
};

class IAudioSignalGenerator
{
public:
    virtual bool reset(double sampleRate) = 0;
    // [audio thread]
    virtual SignalGenData renderAudioOutput() = 0;

protected:
    ~IAudioSignalGenerator() = default;
};

enum class lfoWaveform : uint32_t
{
    kTriangleWave = 0,
    kSineWave = 1,
    kSawWave = 2,
};

// Low-frequency oscillator with a quadrature output a quarter period ahead. Starts as a 1 Hz
// sine at 44100 Hz. Outputs stay within -1..1 while the frequency is at most the sample rate
// in magnitude: each call wraps the phase by one period at most, so a faster setting lets the
// phase run away.
class LFO : public IAudioSignalGenerator
{
public:
    LFO();
    virtual ~LFO() = default;

    // Stores the rate, derives the phase increment and restarts both phases. Always true.
    bool reset(double sampleRate) override;
    // One output record, then the phase advances. [audio thread]
    SignalGenData renderAudioOutput() override;

    // [audio thread]
    void setWaveform(lfoWaveform waveform) { this->waveform = waveform; }
    lfoWaveform getWaveform() const { return waveform; }
    // Keeps the phase, so the frequency can be modulated smoothly. [audio thread]
    void setFrequency(double frequency_Hz);
    double getFrequency() const { return frequency; }
    double getSampleRate() const { return sampleRate; }

    // Polynomial sine for angles from -pi to pi; largest error below 0.00092. [audio thread]
    double parabolicSine(double angle) const;

    // Wraps the counter back into 0..1 by at most one period in the direction of the
    // increment; answers whether it wrapped. An increment of 0 never wraps. [audio thread]
    static bool checkAndWrapModulo(double& counter, double increment);
    static bool advanceAndCheckWrapModulo(double& counter, double increment);
    static void advanceModulo(double& counter, double increment) { counter += increment; }

protected:
    void updatePhaseIncrement();

    lfoWaveform waveform = lfoWaveform::kSineWave;
    double frequency = 1.0;
    double sampleRate = 44100.0;
    double phaseCounter = 0.0;
    double phaseIncrement = 0.0;
    double quadraturePhaseCounter = 0.25;
    double B;
    double C;
    double P;
};

// Envelope follower with separate attack and release times, in one of three modes: peak
// (follows |x|), mean square (follows x^2) and RMS (follows x^2, reports its square root).
// Any other mode code follows |x| like peak. The output is linear. Starts in RMS mode with
// 10 ms attack and 500 ms release at 44100 Hz.
//
// A time of n samples gives a coefficient whose n-th power is 0.368: after a step the envelope
// covers 63.2 % of the distance in the attack (rising) or release (falling) time. A time of 0
// (or below) follows the input at once.
class AudioDetector : public IAudioSignalProcessor
{
public:
    // Detector modes; the same codes as the meter detector modes of the plug-in kernel.
    static constexpr uint32_t kDetectModePeak = 0;
    static constexpr uint32_t kDetectModeMeanSquare = 1;
    static constexpr uint32_t kDetectModeRMS = 2;

    AudioDetector();

    // Stores the rate, recomputes both coefficients and clears the envelope. Always true.
    bool reset(double sampleRate) override;
    // Stores the rate and recomputes both coefficients; the envelope stays.
    void setSampleRate(double sampleRate) override;
    // One detector step; answers the detected level. [audio thread]
    double processAudioSample(double xn) override;
    bool canProcessAudioFrame() override { return false; }

    // Recomputes the coefficient only when the time differs from the stored one or forceCalc
    // is true. [audio thread]
    void setAttackTime(double attack_ms, bool forceCalc = false);
    void setReleaseTime(double release_ms, bool forceCalc = false);
    // [audio thread]
    void setDetectMode(uint32_t detectMode) { this->detectMode = detectMode; }

    double getAttackTime() const { return attackTime_ms; }
    double getReleaseTime() const { return releaseTime_ms; }
    double getAttackCoefficient() const { return attackCoeff; }
    double getReleaseCoefficient() const { return releaseCoeff; }
    double getSampleRate() const { return sampleRate; }
    uint32_t getDetectMode() const { return detectMode; }
    // The raw envelope (a square in the mean-square and RMS modes).
    double getEnvelope() const { return envelope; }

protected:
    double attackTime_ms = 10.0;
    double releaseTime_ms = 500.0;
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
    double sampleRate = 44100.0;
    uint32_t detectMode = kDetectModeRMS;
    double envelope = 0.0;
};

// Per-sample bodies are inline so that a core calling them on a concrete object gets them
// without a call.

inline double Biquad::processAudioSample(double xn)
{
    const double* c = coeffArray;
    double* z = stateArray;
    switch (parameters.structure)
    {
        case biquadStructure::kDirectFormI:
        {
            double yn = c[kA0] * xn + c[kA1] * z[0] + c[kA2] * z[1] - c[kB1] * z[2] - c[kB2] * z[3];
            checkFloatUnderflow(yn);
            z[1] = z[0];
            z[0] = xn;
            z[3] = z[2];
            z[2] = yn;
            return yn;
        }
        case biquadStructure::kDirectFormII:
        {
            const double w = xn - c[kB1] * z[0] - c[kB2] * z[1];
            double yn = c[kA0] * w + c[kA1] * z[0] + c[kA2] * z[1];
            checkFloatUnderflow(yn);
            z[1] = z[0];
            z[0] = w;
            return yn;
        }
        case biquadStructure::kTransposedDirectFormI:
        {
            const double w = xn + z[2];
            double yn = c[kA0] * w + z[0];
            checkFloatUnderflow(yn);
            z[2] = z[3] - c[kB1] * w;
            z[3] = -c[kB2] * w;
            z[0] = z[1] + c[kA1] * w;
            z[1] = c[kA2] * w;
            return yn;
        }
        case biquadStructure::kTransposedDirectFormII:
        {
            double yn = c[kA0] * xn + z[0];
            checkFloatUnderflow(yn);
            z[0] = c[kA1] * xn - c[kB1] * yn + z[1];
            z[1] = c[kA2] * xn - c[kB2] * yn;
            return yn;
        }
    }
    double yn = xn;
    checkFloatUnderflow(yn);
    return yn;
}

inline double AudioFilter::processAudioSample(double xn)
{
    double yn = coeffArray[Biquad::kD0] * xn +
                coeffArray[Biquad::kC0] * biquad.processAudioSample(xn);
    checkFloatUnderflow(yn);
    return yn;
}

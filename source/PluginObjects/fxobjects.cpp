/*
 * Calculates digital filter coefficients, follows the level of a signal and generates
 * low-frequency control waves. AudioFilter checks its stored settings, lets computeDesign() fill a
 * local coefficient set and hands that set to its Biquad only if every value is finite, so a
 * refused setting leaves the last good filter running. LFO and AudioDetector are independent of
 * the filters: one keeps a phase between 0 and 1, the other an envelope, and both turn times or
 * rates into per-sample steps. Those steps and the coefficients depend on the sample rate, so they
 * must be recalculated whenever it changes.
 */
#include "fxobjects.h"

#include <algorithm>
#include <iterator>

// Middle coefficient of the second-order Butterworth polynomial s^2 + sqrt(2)s + 1.
const double kSqrtTwo = std::pow(2.0, 0.5);

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Keeps tan() arguments of the bandwidth-based designs away from its pole at pi / 2.
constexpr double kTanArgumentLimit = 0.95 * kPi / 2.0;

// ln(0.368): a detector coefficient raised to the number of samples in its time gives 0.368.
constexpr double kDetectorTimeConstantLog = -0.9996723408132061;

// Only the upper side is limited, because fc, Q and the sample rate are positive by the time a
// design runs. A low Q makes the bandwidth fc / Q huge: 10 kHz at Q 0.1 and 48 kHz gives an
// argument of about 6.5, far past the pole, where tan() would return values of either sign.
double limitTanArgument(double x)
{
    return x >= kTanArgumentLimit ? kTanArgumentLimit : x;
}

// Must name each design whose branch in computeDesign() reads Q. A design missing here skips the Q
// check, and a negative Q can give finite but unstable coefficients that the later finiteness test
// does not catch.
bool designUsesQ(filterDesign design)
{
    switch (design)
    {
        case filterDesign::kSecondOrderLowPass:
        case filterDesign::kSecondOrderHighPass:
        case filterDesign::kSecondOrderBandPass:
        case filterDesign::kSecondOrderBandStop:
        case filterDesign::kButterworthBandPass:
        case filterDesign::kButterworthBandStop:
        case filterDesign::kTwoPoleLowPassScaled:
        case filterDesign::kTwoPoleLowPass:
        case filterDesign::kParametricEQ:
        case filterDesign::kConstantQParametricEQ:
        case filterDesign::kSecondOrderAllPass:
        case filterDesign::kTwoPoleResonator:
        case filterDesign::kTwoPoleTwoZeroResonator:
        case filterDesign::kMatchedLowPass:
        case filterDesign::kMatchedLowPassNyquist:
        case filterDesign::kMatchedBandPass:
        case filterDesign::kMatchedBandPassNyquist:
        case filterDesign::kImpulseInvariantSecondOrder:
            return true;
        default:
            return false;
    }
}

// Poles of the matched designs: the analog prototype's poles mapped by z = e^(sT).
void matchedPoles(double theta, double q, double& b1, double& b2)
{
    // h is the damping ratio, and b2 is the product of the two poles. Above Q = 0.5 the poles are
    // a complex pair and the cosine applies; below it they are real and the same formula continues
    // with cosh. At Q = 0.5 both forms give -2e^(-theta).
    const double h = 1.0 / (2.0 * q);
    b2 = std::exp(-2.0 * h * theta);
    if (h <= 1.0)
        b1 = -2.0 * std::exp(-h * theta) * std::cos(theta * std::sqrt(1.0 - h * h));
    else
        b1 = -2.0 * std::exp(-h * theta) * std::cosh(theta * std::sqrt(h * h - 1.0));
}

// Writes the design's coefficients into c (which holds the pass-through values on entry).
// False for an unknown design code.
bool computeDesign(filterDesign design, double fc, double Q, double G, double fs, double* c)
{
    // Short names for the coefficient indices, so the formulas below read like the filter
    // equations.
    constexpr std::size_t a0 = Biquad::kA0, a1 = Biquad::kA1, a2 = Biquad::kA2,
                          b1 = Biquad::kB1, b2 = Biquad::kB2, c0 = Biquad::kC0, d0 = Biquad::kD0;
    // theta is the angle per sample at fc and K the prewarped frequency of the bilinear transform.
    // With fc between 0 and half the sample rate, theta lies between 0 and pi and K is positive.
    // At a quarter of the sample rate theta is pi / 2 and K is 1, a handy point for checking any
    // branch by hand.
    const double theta = kTwoPi * fc / fs;
    const double K = std::tan(kPi * fc / fs);

    switch (design)
    {
        case filterDesign::kOnePoleLowPass:
        {
            const double g = 2.0 - std::cos(theta);
            // g is above 1 for valid frequencies, so the root is real and p lies between -1 and 0,
            // which keeps the pole stable. At theta = pi / 2, g is 2, p is -0.268 and a0 is 0.732,
            // a gain of exactly 1 at 0 Hz.
            const double p = std::sqrt(g * g - 1.0) - g;
            c[a0] = 1.0 + p;
            c[b1] = p;
            return true;
        }
        case filterDesign::kFirstOrderLowPass:
        {
            const double r = std::cos(theta) / (1.0 + std::sin(theta));
            // Equal a0 and a1 put a zero at half the sample rate. The high pass below has the same
            // pole but opposite signs, which moves the zero to 0 Hz.
            c[a0] = (1.0 - r) / 2.0;
            c[a1] = c[a0];
            c[b1] = -r;
            return true;
        }
        case filterDesign::kFirstOrderHighPass:
        {
            const double r = std::cos(theta) / (1.0 + std::sin(theta));
            c[a0] = (1.0 + r) / 2.0;
            c[a1] = -(1.0 + r) / 2.0;
            c[b1] = -r;
            return true;
        }
        case filterDesign::kSecondOrderLowPass:
        case filterDesign::kSecondOrderHighPass:
        {
            const double d = (1.0 / Q) / 2.0;
            const double beta =
                0.5 * (1.0 - d * std::sin(theta)) / (1.0 + d * std::sin(theta));
            // beta and gamma fix the poles, which low pass and high pass share; only the sign of
            // gamma in a0 and the sign of a1 differ. At theta = pi / 2 and Q = 0.5 both are 0, so
            // the low pass becomes 0.25, 0.5, 0.25 without feedback.
            const double gamma = (0.5 + beta) * std::cos(theta);
            if (design == filterDesign::kSecondOrderLowPass)
            {
                c[a0] = (0.5 + beta - gamma) / 2.0;
                c[a1] = 2.0 * c[a0];
            }
            else
            {
                c[a0] = (0.5 + beta + gamma) / 2.0;
                c[a1] = -2.0 * c[a0];
            }
            c[a2] = c[a0];
            c[b1] = -2.0 * gamma;
            c[b2] = 2.0 * beta;
            return true;
        }
        case filterDesign::kSecondOrderBandPass:
        {
            // The band stop uses the same denominator, and the numerators of the two add up to it,
            // so band pass plus band stop gives back the input.
            const double e = K * K * Q + K + Q;
            c[a0] = K / e;
            c[a1] = 0.0;
            c[a2] = -K / e;
            c[b1] = 2.0 * Q * (K * K - 1.0) / e;
            c[b2] = (K * K * Q - K + Q) / e;
            return true;
        }
        case filterDesign::kSecondOrderBandStop:
        {
            const double e = K * K * Q + K + Q;
            c[a0] = Q * (1.0 + K * K) / e;
            c[a1] = 2.0 * Q * (K * K - 1.0) / e;
            c[a2] = c[a0];
            c[b1] = c[a1];
            c[b2] = (K * K * Q - K + Q) / e;
            return true;
        }
        case filterDesign::kButterworthLowPass:
        {
            const double C = 1.0 / K;
            // At a quarter of the sample rate C is 1, so a0 = 0.293, a1 = 0.586, b1 = 0 and b2 =
            // 0.172. The numerator and denominator then both sum to 1.172 at 0 Hz, a gain of 1.
            c[a0] = 1.0 / (1.0 + kSqrtTwo * C + C * C);
            c[a1] = 2.0 * c[a0];
            c[a2] = c[a0];
            c[b1] = 2.0 * c[a0] * (1.0 - C * C);
            c[b2] = c[a0] * (1.0 - kSqrtTwo * C + C * C);
            return true;
        }
        case filterDesign::kButterworthHighPass:
        {
            const double C = K;
            c[a0] = 1.0 / (1.0 + kSqrtTwo * C + C * C);
            c[a1] = -2.0 * c[a0];
            c[a2] = c[a0];
            c[b1] = 2.0 * c[a0] * (C * C - 1.0);
            c[b2] = c[a0] * (1.0 - kSqrtTwo * C + C * C);
            return true;
        }
        case filterDesign::kButterworthBandPass:
        {
            // C sets the bandwidth fc / Q and D the centre frequency, independently of each other.
            // C is the reciprocal of the tangent here but the tangent itself in the band stop.
            const double C = 1.0 / std::tan(limitTanArgument(kPi * (fc / Q) / fs));
            const double D = 2.0 * std::cos(theta);
            c[a0] = 1.0 / (1.0 + C);
            c[a1] = 0.0;
            c[a2] = -c[a0];
            c[b1] = -c[a0] * C * D;
            c[b2] = c[a0] * (C - 1.0);
            return true;
        }
        case filterDesign::kButterworthBandStop:
        {
            const double C = std::tan(limitTanArgument(kPi * (fc / Q) / fs));
            const double D = 2.0 * std::cos(theta);
            c[a0] = 1.0 / (1.0 + C);
            c[a1] = -c[a0] * D;
            c[a2] = c[a0];
            c[b1] = -c[a0] * D;
            c[b2] = c[a0] * (1.0 - C);
            return true;
        }
        case filterDesign::kTwoPoleLowPassScaled:
        case filterDesign::kTwoPoleLowPass:
        {
            // Height of the resonance peak in dB. A second-order low pass has no peak up to Q =
            // 0.707, so 0 dB is used there, which also keeps the square root below from going
            // negative. Q = 2 gives about 6.3 dB.
            const double peak_dB =
                Q > 0.707 ? 20.0 * std::log10(Q * Q / std::sqrt(Q * Q - 0.25)) : 0.0;
            const double r =
                (std::cos(theta) + std::sin(theta) * std::sqrt(std::pow(10.0, peak_dB / 10.0) - 1.0)) /
                (std::pow(10.0, peak_dB / 20.0) * std::sin(theta) + 1.0);
            // The scaled design lowers the whole response by half the peak height in dB, so Q = 2
            // costs about 3.15 dB. The plain design keeps a gain of 1 at 0 Hz.
            const double g = design == filterDesign::kTwoPoleLowPassScaled
                                 ? std::pow(10.0, -peak_dB / 40.0)
                                 : 1.0;
            c[b1] = -2.0 * r * std::cos(theta);
            c[b2] = r * r;
            c[a0] = g * (1.0 + c[b1] + c[b2]);
            c[a1] = 0.0;
            c[a2] = 0.0;
            return true;
        }
        case filterDesign::kFirstOrderLowShelf:
        {
            const double m = std::pow(10.0, G / 20.0);
            const double t = (4.0 / (1.0 + m)) * std::tan(theta / 2.0);
            const double r = (1.0 - t) / (1.0 + t);
            c[a0] = (1.0 - r) / 2.0;
            c[a1] = c[a0];
            c[b1] = -r;
            // The low pass has a gain of 1 at 0 Hz, so wet gain m - 1 plus dry gain 1 gives m
            // there, while high frequencies pass at 1. For +6 dB, m is about 2 and the wet gain
            // about 1; for a cut the wet gain is negative. The high shelf does the same with a
            // high pass.
            c[c0] = m - 1.0;
            c[d0] = 1.0;
            return true;
        }
        case filterDesign::kFirstOrderHighShelf:
        {
            const double m = std::pow(10.0, G / 20.0);
            const double t = ((1.0 + m) / 4.0) * std::tan(theta / 2.0);
            const double r = (1.0 - t) / (1.0 + t);
            c[a0] = (1.0 + r) / 2.0;
            c[a1] = -c[a0];
            c[b1] = -r;
            c[c0] = m - 1.0;
            c[d0] = 1.0;
            return true;
        }
        case filterDesign::kParametricEQ:
        {
            const double m = std::pow(10.0, G / 20.0);
            // The band pass has a peak gain of 1, so the mix below gives exactly m at the centre.
            // The factor 4 / (1 + m) makes the width depend on the gain; it is 2 at 0 dB.
            const double u = (4.0 / (1.0 + m)) * std::tan(limitTanArgument(theta / (2.0 * Q)));
            const double beta = 0.5 * (1.0 - u) / (1.0 + u);
            const double gamma = (0.5 + beta) * std::cos(theta);
            c[a0] = 0.5 - beta;
            c[a1] = 0.0;
            c[a2] = -(0.5 - beta);
            c[b1] = -2.0 * gamma;
            c[b2] = 2.0 * beta;
            c[c0] = m - 1.0;
            c[d0] = 1.0;
            return true;
        }
        case filterDesign::kConstantQParametricEQ:
        {
            const double V = std::pow(10.0, G / 20.0);
            const double E = 1.0 + K / Q + K * K;
            const double F = 1.0 + K / (V * Q) + K * K;
            // Boost scales the zeros by V and cut divides in the poles, so a cut is the exact
            // inverse of the equally large boost. At 0 dB, V is 1, numerator and denominator match
            // and the filter is flat. The gain sits in the coefficients themselves, so the wet/dry
            // gains keep their pass-through values.
            if (G >= 0.0)
            {
                c[a0] = (1.0 + V * K / Q + K * K) / E;
                c[a1] = 2.0 * (K * K - 1.0) / E;
                c[a2] = (1.0 - V * K / Q + K * K) / E;
                c[b1] = c[a1];
                c[b2] = (1.0 - K / Q + K * K) / E;
            }
            else
            {
                c[a0] = E / F;
                c[a1] = 2.0 * (K * K - 1.0) / F;
                c[a2] = (1.0 - K / Q + K * K) / F;
                c[b1] = c[a1];
                c[b2] = (1.0 - K / (V * Q) + K * K) / F;
            }
            return true;
        }
        case filterDesign::kLinkwitzRileyLowPass:
        case filterDesign::kLinkwitzRileyHighPass:
        {
            const double w = kPi * fc;
            const double k = w / std::tan(w / fs);
            // This is (k + w) squared, a double real pole. At fc both outputs are at half
            // amplitude and opposite in phase, so a flat sum of low and high pass needs one of
            // them inverted.
            const double e = k * k + w * w + 2.0 * k * w;
            if (design == filterDesign::kLinkwitzRileyLowPass)
            {
                c[a0] = w * w / e;
                c[a1] = 2.0 * w * w / e;
            }
            else
            {
                c[a0] = k * k / e;
                c[a1] = -2.0 * k * k / e;
            }
            c[a2] = c[a0];
            c[b1] = (-2.0 * k * k + 2.0 * w * w) / e;
            c[b2] = (-2.0 * k * w + k * k + w * w) / e;
            return true;
        }
        case filterDesign::kFirstOrderAllPass:
        {
            const double s = (K - 1.0) / (K + 1.0);
            // The numerator is the denominator in reverse order, which makes the gain 1 at all
            // frequencies; only the phase moves, by 90 degrees at fc. Changing one coefficient
            // alone breaks this. The second-order version follows the same rule.
            c[a0] = s;
            c[a1] = 1.0;
            c[b1] = s;
            return true;
        }
        case filterDesign::kSecondOrderAllPass:
        {
            const double T = std::tan(limitTanArgument(kPi * (fc / Q) / fs));
            const double s = (T - 1.0) / (T + 1.0);
            const double v = -std::cos(theta);
            c[a0] = -s;
            c[a1] = v * (1.0 - s);
            c[a2] = 1.0;
            c[b1] = c[a1];
            c[b2] = c[a0];
            return true;
        }
        case filterDesign::kTwoPoleResonator:
        case filterDesign::kTwoPoleTwoZeroResonator:
        {
            // b2 is the squared pole radius: the narrower the bandwidth fc / Q, the closer it
            // comes to 1 and the longer the filter rings.
            c[b2] = std::exp(-kTwoPi * (fc / Q) / fs);
            c[b1] = (-4.0 * c[b2] / (1.0 + c[b2])) * std::cos(theta);
            if (design == filterDesign::kTwoPoleResonator)
            {
                // The root stays real because b1^2 / (4 b2) equals 4 b2 cos^2(theta) / (1 + b2)^2,
                // which cannot exceed 1.
                c[a0] = (1.0 - c[b2]) * std::sqrt(1.0 - c[b1] * c[b1] / (4.0 * c[b2]));
                c[a1] = 0.0;
                c[a2] = 0.0;
            }
            else
            {
                c[a0] = 1.0 - std::sqrt(c[b2]);
                c[a1] = 0.0;
                // Opposite outer coefficients place zeros at 0 Hz and at half the sample rate.
                c[a2] = -c[a0];
            }
            return true;
        }
        case filterDesign::kMatchedLowPass:
        case filterDesign::kMatchedBandPass:
        {
            matchedPoles(theta, Q, c[b1], c[b2]);
            const double sinHalfTheta = std::sin(theta / 2.0);
            // With s = sin^2(theta / 2), the squared magnitude of the denominator at fc is A0 f0 +
            // A1 f1 + A2 f2. The numerator is then fitted to that value instead of being derived
            // from the prototype's zeros.
            const double s = sinHalfTheta * sinHalfTheta;
            const double f0 = 1.0 - s;
            const double f1 = s;
            const double f2 = 4.0 * f0 * f1;
            const double dcPole = 1.0 + c[b1] + c[b2];
            const double nyquistPole = 1.0 - c[b1] + c[b2];
            const double A0 = dcPole * dcPole;
            const double A1 = nyquistPole * nyquistPole;
            const double A2 = -4.0 * c[b2];
            if (design == filterDesign::kMatchedLowPass)
            {
                // R asks for a gain of Q at fc, while B0 = A0 asks for a gain of 1 at 0 Hz. B1 is
                // what remains to meet R; it can come out negative, so it is clamped before the
                // square root.
                const double R = (A0 * f0 + A1 * f1 + A2 * f2) * Q * Q;
                const double B0 = std::max(A0, 0.0);
                const double B1 = std::max((R - A0 * f0) / f1, 0.0);
                c[a0] = 0.5 * (std::sqrt(B0) + std::sqrt(B1));
                c[a1] = std::sqrt(B0) - c[a0];
                c[a2] = 0.0;
            }
            else
            {
                // R1 is the squared denominator at fc and R2 its slope over s. A numerator with
                // the same value and slope gives a gain of 1 at fc with the peak exactly there. a2
                // then makes the sum zero, which blocks 0 Hz.
                const double R1 = A0 * f0 + A1 * f1 + A2 * f2;
                const double R2 = -A0 + A1 + 4.0 * (f0 - f1) * A2;
                const double B2 = (R1 - R2 * f1) / (4.0 * f1 * f1);
                const double B1 = R2 + 4.0 * (f1 - f0) * B2;
                c[a1] = -0.5 * std::sqrt(B1);
                c[a0] = 0.5 * (std::sqrt(B2 + c[a1] * c[a1]) - c[a1]);
                c[a2] = -c[a0] - c[a1];
            }
            return true;
        }
        case filterDesign::kMatchedLowPassNyquist:
        case filterDesign::kMatchedBandPassNyquist:
        {
            matchedPoles(theta, Q, c[b1], c[b2]);
            // fc as a fraction of half the sample rate, so between 0 and 1. f * f / shape is the
            // analog low pass's gain at half the sample rate: for f = 0.5 and Q = 1 it is 0.25 /
            // 0.901, or 0.277.
            const double f = theta / kPi;
            const double shape = std::sqrt((1.0 - f * f) * (1.0 - f * f) + f * f / (Q * Q));
            if (design == filterDesign::kMatchedLowPassNyquist)
            {
                const double r0 = 1.0 + c[b1] + c[b2];
                const double r1 = (1.0 - c[b1] + c[b2]) * f * f / shape;
                // Solves a0 + a1 = r0 and a0 - a1 = r1, which fixes the gain at 0 Hz to 1 and at
                // half the sample rate to the analog value.
                c[a0] = (r0 + r1) / 2.0;
                c[a1] = r0 - c[a0];
                c[a2] = 0.0;
            }
            else
            {
                // r0 matches the analog slope at 0 Hz, where the gain itself is zero, and r1 the
                // analog gain at half the sample rate.
                const double r0 = (1.0 + c[b1] + c[b2]) / (kPi * f * Q);
                const double r1 = -((1.0 - c[b1] + c[b2]) * (f / Q) / shape) / 2.0;
                c[a0] = (r0 - r1) / 2.0;
                c[a1] = r1;
                c[a2] = -c[a0] - c[a1];
            }
            return true;
        }
        case filterDesign::kImpulseInvariantFirstOrder:
        {
            const double e = std::exp(-theta);
            c[a0] = 1.0 - e;
            c[b1] = -e;
            return true;
        }
        case filterDesign::kImpulseInvariantSecondOrder:
        {
            const double h = 1.0 / (2.0 * Q);
            // Needs complex poles, so Q must be above 0.5. Below that the root is NaN, and at
            // exactly 0.5 s is 0 and a1 becomes NaN; calculateFilterCoeffs() then refuses the
            // design.
            const double s = std::sqrt(1.0 - h * h);
            const double wd = theta * s;
            const double d = theta / (2.0 * s);
            const double e = std::exp(-theta / (2.0 * Q));
            c[a0] = 0.0;
            c[a1] = -2.0 * d * std::sin(wd) * e;
            c[a2] = 0.0;
            c[b1] = -2.0 * e * std::cos(wd);
            c[b2] = e * e;
            return true;
        }
    }
    return false;
}

double detectorCoefficient(double time_ms, double sampleRate)
{
    // 10 ms at 48 kHz is 480 samples and gives a coefficient of about 0.99792. A NaN time also
    // ends up in the zero branch because of the negated test.
    const double samples = time_ms * sampleRate * 0.001;
    // A negative time would give a coefficient above 1 and an envelope that grows without
    // bound; zero and below follow the input at once, the limit of ever shorter times.
    if (!(samples > 0.0))
        return 0.0;
    return std::exp(kDetectorTimeConstantLog / samples);
}
} // namespace

// Magnitude at theta radians per sample, from the squared magnitudes of numerator and denominator
// written in cos(theta) alone. The wet/dry gains are not part of it, so for shelves and the
// parametric EQ this describes only the filtered branch. Rounding near a zero can push the ratio
// slightly below 0, hence the clamp before the root.
double getMagResponse(double theta, double a0, double a1, double a2, double b1, double b2)
{
    const double c = std::cos(theta);
    const double numerator =
        a1 * a1 + (a0 - a2) * (a0 - a2) + 2.0 * a1 * (a0 + a2) * c + 4.0 * a0 * a2 * c * c;
    const double denominator =
        b1 * b1 + (1.0 - b2) * (1.0 - b2) + 2.0 * b1 * (1.0 + b2) * c + 4.0 * b2 * c * c;
    double ratio = numerator / denominator;
    if (ratio < 0.0)
        ratio = 0.0;
    return std::sqrt(ratio);
}

BiquadParameters& BiquadParameters::operator=(const BiquadParameters& other)
{
    if (this == &other)
        return *this;
    // Fields are copied by hand, so a new field in BiquadParameters has to be added here as well.
    structure = other.structure;
    return *this;
}

Biquad::Biquad()
{
    std::fill(std::begin(coeffArray), std::end(coeffArray), 0.0);
    // Unity a0 and wet gain with everything else 0 pass the input through unchanged until a design
    // is set.
    coeffArray[kA0] = 1.0;
    coeffArray[kC0] = 1.0;
    std::fill(std::begin(stateArray), std::end(stateArray), 0.0);
}

// Clears the delay memory only; the coefficients survive, so the filter keeps its shape.
bool Biquad::reset(double /*sampleRate*/)
{
    std::fill(std::begin(stateArray), std::end(stateArray), 0.0);
    return true;
}

// coeffs must hold kNumCoefficients values in the order of the index constants. The delay memory
// is left alone, so a running filter can change shape without restarting.
void Biquad::setCoefficients(const double* coeffs)
{
    std::copy(coeffs, coeffs + kNumCoefficients, coeffArray);
}

// Returns the part of the next output that does not depend on the next input, so that the output
// is a0 * x plus this value. Feedback loops without a delay can be solved with it. Structures
// other than the two handled here return 0.
double Biquad::getS_value()
{
    storageComponent = 0.0;
    const double* c = coeffArray;
    const double* z = stateArray;
    if (parameters.structure == biquadStructure::kDirectFormI)
        storageComponent = c[kA1] * z[0] + c[kA2] * z[1] - c[kB1] * z[2] - c[kB2] * z[3];
    else if (parameters.structure == biquadStructure::kTransposedDirectFormII)
        storageComponent = z[0];
    return storageComponent;
}

AudioFilter::AudioFilter()
{
    // Starts from the Biquad's pass-through set, so both copies agree even if the first
    // calculation is refused.
    std::copy(biquad.getCoefficients(), biquad.getCoefficients() + Biquad::kNumCoefficients,
              coeffArray);
}

bool AudioFilter::reset(double sampleRate)
{
    BiquadParameters params = biquad.getParameters();
    params.structure = biquadStructure::kTransposedDirectFormII;
    // The structure is set before the state is cleared because the meaning of the delay slots
    // depends on it. The coefficients are not recalculated here; setSampleRate() and the design
    // setters do that.
    biquad.setParameters(params);
    this->sampleRate = sampleRate;
    return biquad.reset(sampleRate);
}

void AudioFilter::setSampleRate(double sampleRate)
{
    this->sampleRate = sampleRate;
    calculateFilterCoeffs();
}

bool AudioFilter::calculateFilterCoeffs()
{
    // Works on a local pass-through set, because a design writes only the coefficients it needs
    // and may still fail afterwards.
    double coeffs[Biquad::kNumCoefficients] = {};
    coeffs[Biquad::kA0] = 1.0;
    coeffs[Biquad::kC0] = 1.0;

    // Written so that NaN settings fail every test.
    if (!(sampleRate > 0.0 && std::isfinite(sampleRate)))
        return false;
    // At half the sample rate tan(pi * fc / fs) reaches its pole, so the limit itself is excluded:
    // at 48 kHz, 24000 Hz is refused.
    if (!(fc > 0.0 && fc < 0.5 * sampleRate))
        return false;
    if (designUsesQ(design) && !(Q > 0.0 && std::isfinite(Q)))
        return false;
    // The boost or cut is checked through the coefficients it gives: only the shelves and the
    // EQs use it, and a full cut (-inf dB) still gives a finite shelf or band-cut.

    if (!computeDesign(design, fc, Q, boostCut_dB, sampleRate, coeffs))
        return false;
    for (double value : coeffs)
    {
        if (!std::isfinite(value))
            return false;
    }

    // The wet/dry gains and the biquad change together, so a failed calculation never pairs
    // one design's mix with another design's shape.
    std::copy(std::begin(coeffs), std::end(coeffs), coeffArray);
    biquad.setCoefficients(coeffArray);
    return true;
}

bool AudioFilter::setDesign(filterDesign design)
{
    // As in the other setters, the value stays stored even when the calculation fails. After a
    // refused setFrequency(30000) at 48 kHz, a later setQ(1.0) fails too, until the frequency or
    // the sample rate fits again.
    this->design = design;
    return calculateFilterCoeffs();
}

bool AudioFilter::setFrequency(double fc_Hz)
{
    fc = fc_Hz;
    return calculateFilterCoeffs();
}

bool AudioFilter::setQ(double q)
{
    Q = q;
    return calculateFilterCoeffs();
}

bool AudioFilter::setBoostCut_dB(double boostCut_dB)
{
    this->boostCut_dB = boostCut_dB;
    return calculateFilterCoeffs();
}

// Stores all four settings before the one calculation, so no mixture of old and new settings is
// tested or heard on the way.
bool AudioFilter::setFilter(filterDesign design, double fc_Hz, double q, double boostCut_dB)
{
    this->design = design;
    fc = fc_Hz;
    Q = q;
    this->boostCut_dB = boostCut_dB;
    return calculateFilterCoeffs();
}

LFO::LFO()
    // Parabola through (0, 0), (pi / 2, 1) and (pi, 0), refined by a second parabola whose
    // weight P minimises the largest error over -pi..pi while keeping the peak at exactly 1.
    : B(4.0 / kPi), C(-4.0 / (kPi * kPi)), P(0.224008)
{
    updatePhaseIncrement();
}

// Restarts the wave but keeps the frequency. The quadrature phase leads by a quarter cycle.
bool LFO::reset(double sampleRate)
{
    this->sampleRate = sampleRate;
    updatePhaseIncrement();
    phaseCounter = 0.0;
    quadraturePhaseCounter = 0.25;
    return true;
}

void LFO::setFrequency(double frequency_Hz)
{
    frequency = frequency_Hz;
    // The phase is not touched, so the wave continues from where it is without a jump.
    updatePhaseIncrement();
}

// The increment is in cycles per sample, 1 / 48000 for 1 Hz at 48 kHz, and must follow each change
// of rate or frequency. A negative frequency gives a negative increment and runs the wave
// backwards.
void LFO::updatePhaseIncrement()
{
    // A rate that is not positive leaves the oscillator standing instead of running to inf.
    phaseIncrement = sampleRate > 0.0 ? frequency / sampleRate : 0.0;
}

// Valid for angles from -pi to pi only; outside, the parabola runs away instead of repeating. At
// pi / 4, y is 0.75 and the refinement brings it to 0.7080, against a true sine of 0.7071.
double LFO::parabolicSine(double angle) const
{
    const double y = B * angle + C * angle * std::fabs(angle);
    const double sine = P * (y * std::fabs(y) - y) + y;
    // The curve peaks at exactly +-1, but rounding at angles next to +-pi / 2 can land one step
    // beyond it; callers may rely on |sin| <= 1 (sqrt(1 - s * s), asin).
    if (sine > 1.0)
        return 1.0;
    if (sine < -1.0)
        return -1.0;
    return sine;
}

// Returns true when a cycle has ended. Subtracting 1 instead of setting 0 keeps the overshoot, so
// 1.003 becomes 0.003 and the pitch does not drift. One step is corrected per call, so increments
// must stay within one cycle per sample. A zero increment never wraps.
bool LFO::checkAndWrapModulo(double& counter, double increment)
{
    if (increment > 0.0 && counter >= 1.0)
    {
        counter -= 1.0;
        return true;
    }
    if (increment < 0.0 && counter <= 0.0)
    {
        counter += 1.0;
        return true;
    }
    return false;
}

bool LFO::advanceAndCheckWrapModulo(double& counter, double increment)
{
    counter += increment;
    return checkAndWrapModulo(counter, increment);
}

SignalGenData LFO::renderAudioOutput()
{
    // Wrapping comes first because the advance at the end may have left the phase past the end.
    // Advancing last makes the first sample after reset() use phase 0.
    checkAndWrapModulo(phaseCounter, phaseIncrement);
    quadraturePhaseCounter = phaseCounter;
    // The step is +0.25 whichever way the oscillator runs, so a phase of 0.9 gives 1.15 and wraps
    // to 0.15.
    advanceAndCheckWrapModulo(quadraturePhaseCounter, 0.25);

    SignalGenData output;
    const double c = phaseCounter;
    const double q = quadraturePhaseCounter;
    switch (waveform)
    {
        case lfoWaveform::kSineWave:
            // The angle runs from pi down to -pi, inside the range of parabolicSine(), and sin(pi
            // - x) equals sin(x), so the output starts at 0 and rises. A phase of 0.25 gives pi /
            // 2 and the peak of 1.
            output.normalOutput = parabolicSine(-(2.0 * c * kPi - kPi));
            output.quadratureOutput = parabolicSine(-(2.0 * q * kPi - kPi));
            break;
        case lfoWaveform::kTriangleWave:
            output.normalOutput = 2.0 * std::fabs(unipolarToBipolar(c)) - 1.0;
            output.quadratureOutput = 2.0 * std::fabs(unipolarToBipolar(q)) - 1.0;
            break;
        case lfoWaveform::kSawWave:
            output.normalOutput = unipolarToBipolar(c);
            output.quadratureOutput = unipolarToBipolar(q);
            break;
    }
    output.invertedQuadratureOutput = -output.quadratureOutput;
    output.invertedOutput = -output.normalOutput;

    advanceModulo(phaseCounter, phaseIncrement);
    return output;
}

AudioDetector::AudioDetector()
{
    // The times passed are the ones already stored, so without the forced calculation the early
    // return would leave the coefficients unset.
    setAttackTime(attackTime_ms, true);
    setReleaseTime(releaseTime_ms, true);
}

bool AudioDetector::reset(double sampleRate)
{
    setSampleRate(sampleRate);
    envelope = 0.0;
    return true;
}

// Forced for the same reason: the times are unchanged but their length in samples is not. The
// envelope is kept; reset() is what clears it.
void AudioDetector::setSampleRate(double sampleRate)
{
    this->sampleRate = sampleRate;
    setAttackTime(attackTime_ms, true);
    setReleaseTime(releaseTime_ms, true);
}

void AudioDetector::setAttackTime(double attack_ms, bool forceCalc)
{
    // Skips the exponential when the time has not changed, which makes repeated calls from a
    // parameter update cheap.
    if (!forceCalc && attack_ms == attackTime_ms)
        return;
    attackTime_ms = attack_ms;
    attackCoeff = detectorCoefficient(attack_ms, sampleRate);
}

void AudioDetector::setReleaseTime(double release_ms, bool forceCalc)
{
    if (!forceCalc && release_ms == releaseTime_ms)
        return;
    releaseTime_ms = release_ms;
    releaseCoeff = detectorCoefficient(release_ms, sampleRate);
}

double AudioDetector::processAudioSample(double xn)
{
    const bool squared = detectMode == kDetectModeMeanSquare || detectMode == kDetectModeRMS;
    // Both squared modes keep the envelope in squared units, and the root is taken only for the
    // returned RMS value, never for the stored one.
    const double input = squared ? xn * xn : std::fabs(xn);
    const double coeff = input > envelope ? attackCoeff : releaseCoeff;
    // The gap to the input shrinks by coeff each sample. From 0 with input 1 and coeff 0.998 the
    // envelope becomes 0.002. With coefficients from 0 to 1 it stays between its old value and the
    // input, so it cannot overshoot or go negative, which the square root relies on.
    envelope = coeff * (envelope - input) + input;
    checkFloatUnderflow(envelope);
    return detectMode == kDetectModeRMS ? std::sqrt(envelope) : envelope;
}

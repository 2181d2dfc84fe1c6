#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/*  Peaking biquad designed by Orfanidis' second-order method for digital parametric
    equalisers with a prescribed gain at the Nyquist frequency: gain 1 at DC, G at w0,
    the bandwidth gain GB = G^(1/sqrt 2) at two edges exactly Dw apart, and at Nyquist the
    gain G1 that the matching analogue peak has there. Run in transposed direct form II.

    Owned and used by one thread: the engine derives every setting on the thread that
    processes, so the coefficients are plain doubles.
*/
class OrfanidisBiquad
{
public:
    OrfanidisBiquad();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset (double value = 0.0);
    void design();
    double tick (int channel, double input) noexcept;
    void process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept;

    /*  One channel of the filter copied into local variables, for block loops. The recursion
        is latency bound, so keeping coefficients and states out of memory and running
        several lanes side by side (left and right, or a cascade) in one loop is what makes
        it fast. The arithmetic is tick()'s, in the same order, so the results are identical.
        Value is double, or a vector of doubles whose arithmetic is element-wise.
    */
    template <typename Value>
    struct LaneOf
    {
        Value b0, b1, b2, minusA1, minusA2;
        Value s1, s2;
        Value lastOutput;

        Value tick (Value x) noexcept
        {
            const auto y = b0 * x + s1;
            s1 = b1 * x + s2 + minusA1 * y;
            s2 = minusA2 * y + b2 * x;
            lastOutput = y;
            return y;
        }
    };

    using Lane = LaneOf<double>;

    Lane getLane (int channel) const noexcept;

    // Stores the lane's states back, flushing negligible ones, as process() does after a block.
    void storeLane (int channel, const Lane& lane) noexcept;

    /*  Once per block, so that a decaying tail ends in exact zeros rather than denormals,
        on threads without flush-to-zero too. The two states of a second-order section are
        cleared together, and only when both are negligible: clearing one alone is a step
        into the recursion, which a section with poles close to z = 1 (a 5 Hz high-pass, an
        8 Hz peak) amplifies a thousandfold. Snapping each state below 1e-8 on its own, as
        juce::dsp::IIR::Filter does, ended quiet tails with a slow thump of about -100 dBFS
        or not, depending on the last bits of the signal. Shared by the transposed direct
        form II sections of this plug-in.
    */
    static void flushNegligibleStates (double& z1, double& z2) noexcept;
    static constexpr double negligibleState = 1.0e-20;

    // Design inputs, written by the owning section before design().
    double frequency = 20.0;
    double q = 0.5;      // bandwidth factor: the owner stores 1 / Q here
    double gain = 0.0;   // linear

    double getMinimumFrequency() const noexcept { return minimumFrequency; }
    double getMaximumFrequency() const noexcept { return maximumFrequency; }
    double getSampleRate() const noexcept { return sampleRate; }
    double getBandwidthGain() const noexcept { return GB; }
    double getNyquistGain() const noexcept { return G1; }
    double getLastOutput() const noexcept { return lastOutput; }
    size_t getNumChannels() const noexcept { return s1.size(); }

    // Running coefficients, normalised by a0.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, minusA1 = 0.0, minusA2 = 0.0;

private:
    void flushTinyStates (size_t channel) noexcept;

    static constexpr double referenceGain = 1.0; // G0: the gain far from the peak (DC)

    double sampleRate = 44100.0;
    double minimumFrequency = 20.0, maximumFrequency = 20000.0;
    double radiansPerHz = 0.0; // 2 pi / sample rate

    // Per-channel states of the transposed direct form II.
    std::vector<double> s1, s2;

    // Design inputs and the last design's intermediate values.
    double G0 = referenceGain, G = 0.0, GB = 0.0, w0 = 0.0, Dw = 0.0;
    double G1 = 0.0, G0W2 = 0.0, A = 0.0, B = 0.0, C = 0.0, D = 0.0;
    double G1SquaredNumerator = 0.0, G1SquaredDenominator = 0.0, denominator = 1.0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0, designB0 = 1.0, designB1 = 0.0, designB2 = 0.0;

    double lastOutput = 0.0;
};

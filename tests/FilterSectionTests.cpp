/*
 * Tests the Orfanidis biquad on its own and then FilterSection, which wraps two channels of
 * filters with limits, ramps and an optional second stage. Accuracy is judged on impulse
 * responses: the magnitude at the centre, at zero and at Nyquist is compared with the design
 * values. Where exact equality is demanded, noise runs through the code and through a simpler
 * reference that performs the same arithmetic in the same order. Such comparisons also depend on
 * block boundaries, because negligible filter states are cleared once at the end of a block. Most
 * tests switch ramps off so that settings apply at once; the ramp tests leave them on.
 */
#include "processing/FilterSection.h"

#include "ReferenceFormulas.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace testing_helpers;

namespace
{
    constexpr double pi = juce::MathConstants<double>::pi;
    constexpr int responseLength = 16384;

    // Takes the channel count before the block size, the reverse of the order in ProcessSpec, so
    // the two must be swapped here.
    juce::dsp::ProcessSpec spec (double sampleRate, int channels = 2, int blockSize = responseLength)
    {
        return { sampleRate, (juce::uint32) blockSize, (juce::uint32) channels };
    }

    // One block, so no per-block state flushing shortens the measured tail.
    juce::AudioBuffer<double> impulseResponse (FilterSection& section, int channels = 2, int length = responseLength)
    {
        auto buffer = impulse (channels, length);
        section.process (buffer);
        return buffer;
    }

    // The AudioBlock refers to the buffer's own memory, so the result is written in place and the
    // buffer can be returned.
    juce::AudioBuffer<double> impulseResponse (OrfanidisBiquad& biquad)
    {
        auto buffer = impulse (1, responseLength);
        juce::dsp::AudioBlock<double> block (buffer);
        biquad.process (juce::dsp::ProcessContextReplacing<double> (block));
        return buffer;
    }

    double gainAt (const juce::AudioBuffer<double>& response, int channel, double frequency, double sampleRate)
    {
        return magnitudeAt (response.getReadPointer (channel), response.getNumSamples(), frequency, sampleRate);
    }


    // The frequency between lo and hi where the response crosses `level` (one crossing).
    double crossing (const juce::AudioBuffer<double>& response, double level, double lo, double hi, double sampleRate)
    {
        // Remembers on which side of the level the lower end lies, so the same search works for
        // boosts and for cuts.
        const auto below = gainAt (response, 0, lo, sampleRate) < level;
        // Sixty halvings shrink even a 24000 Hz interval to below the resolution of a double.
        for (int i = 0; i < 60; ++i)
        {
            // The middle replaces whichever end lies on its own side of the level, so the crossing
            // stays between lo and hi. If there is no crossing, the search runs to the upper end.
            const auto mid = 0.5 * (lo + hi);
            ((gainAt (response, 0, mid, sampleRate) < level) == below ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }

    // Distance in radians between the two frequencies around f where the response is at GB.
    double measuredBandwidth (const juce::AudioBuffer<double>& response, double f, double G, double sampleRate)
    {
        // The band edges are defined at 1 / sqrt(2) of the peak gain in dB. For a gain of 2, or
        // 6.02 dB, that is 4.26 dB, a factor of 1.633.
        const auto GB = std::pow (G, 1.0 / std::sqrt (2.0));
        // The response goes from about 1 near zero frequency to G at the centre, and GB lies
        // between the two, so each side is searched on its own.
        const auto lower = crossing (response, GB, 1.0e-3, f, sampleRate);
        const auto upper = crossing (response, GB, f, 0.5 * sampleRate, sampleRate);
        // Converted to radians per sample, so it compares directly with w0 / Q: 1000 Hz at 44.1
        // kHz with Q 1 gives 0.1425.
        return 2.0 * pi * (upper - lower) / sampleRate;
    }
}

//==============================================================================
TEST (OrfanidisBiquad, MeetsItsPrescribedGainsAndBandwidth)
{
    // The flag says whether the response comes back through the band-edge gain before Nyquist.
    // Where it does not, there is no upper crossing to find and the bandwidth cannot be measured.
    struct Case { double frequency, Q, gain, sampleRate; bool upperEdgeBelowNyquist; };
    const Case cases[] {
        { 1000.0,  1.0, 2.0,   44100.0, true },
        { 10000.0, 1.5, 0.3,   44100.0, true },
        { 300.0,   1.0, 0.01,  48000.0, true },
        { 5000.0,  4.0, 5.0,   96000.0, true },
        { 150.0,   5.0, 3.2,   48000.0, true },
        { 18500.0, 1.6, 3.0,   44100.0, false }, // boosted up to Nyquist
        { 20000.0, 1.0, 0.5,   48000.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.frequency) + " Hz, Q " + juce::String (c.Q) + ", gain " + juce::String (c.gain) + ", " + juce::String (c.sampleRate));

        OrfanidisBiquad biquad;
        biquad.prepare (spec (c.sampleRate, 1));
        biquad.frequency = c.frequency;
        // The biquad expects the reciprocal of Q: a Q of 4 is stored as 0.25.
        biquad.q = 1.0 / c.Q;
        biquad.gain = c.gain;
        // Called once frequency, q and gain are all set, since the coefficients depend on the
        // three together.
        biquad.design();

        const auto response = impulseResponse (biquad);
        const auto w0 = 2.0 * pi * c.frequency / c.sampleRate;

        EXPECT_NEAR (gainAt (response, 0, c.frequency, c.sampleRate) / c.gain, 1.0, 1.0e-9);
        EXPECT_NEAR (gainAt (response, 0, 0.0, c.sampleRate), 1.0, 1.0e-9);
        // A bilinear peak always returns to unity at Nyquist. This design has a gain prescribed
        // there, which depends on the bandwidth w0 / Q.
        EXPECT_NEAR (gainAt (response, 0, 0.5 * c.sampleRate, c.sampleRate), reference::prescribedNyquistGain (c.gain, w0, w0 / c.Q), 1.0e-9);

        if (c.upperEdgeBelowNyquist)
        {
            EXPECT_NEAR (measuredBandwidth (response, c.frequency, c.gain, c.sampleRate), w0 / c.Q, 1.0e-7);
        }
    }
}

TEST (OrfanidisBiquad, UnityGainIsAnExactPassThrough)
{
    OrfanidisBiquad biquad;
    biquad.prepare (spec (48000.0, 2));
    biquad.frequency = 3000.0;
    biquad.q = 1.0 / 2.5;
    // Unity gain must give back the very same bits, not just a close value. A switched-off EQ band
    // depends on this.
    biquad.gain = 1.0;
    biquad.design();

    const auto input = noise (2, 1024, 4);
    auto output = input;
    juce::dsp::AudioBlock<double> block (output);
    biquad.process (juce::dsp::ProcessContextReplacing<double> (block));

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i));
}

TEST (OrfanidisBiquad, BlockProcessingMatchesTickSampleBySample)
{
    // Inside this test the name reference means a biquad and hides the namespace of the same name.
    OrfanidisBiquad block, reference;
    for (auto* biquad : { &block, &reference })
    {
        biquad->prepare (spec (44100.0, 2));
        biquad->frequency = 2500.0;
        biquad->q = 1.0 / 1.7;
        biquad->gain = 3.5;
        biquad->design();
    }

    // Loud noise keeps the states far from the once-per-block flush, which tick() lacks.
    auto output = noise (2, 3000, 8);
    const auto input = output;
    // Blocks of 700 do not divide 3000, so states must carry over four boundaries into a shorter
    // last block.
    processInBlocks (output, 700, [&] (juce::AudioBuffer<double>& b)
    {
        juce::dsp::AudioBlock<double> audioBlock (b);
        block.process (juce::dsp::ProcessContextReplacing<double> (audioBlock));
    });

    // The reference finishes one channel before starting the next, which gives the same result
    // only if the channels share no state.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ (output.getSample (ch, i), reference.tick (ch, input.getSample (ch, i))) << ch << " " << i;

    // The final tick above was the right channel's last sample, and block processing has to leave
    // the same last output behind.
    EXPECT_EQ (block.getLastOutput(), reference.getLastOutput());
}

TEST (OrfanidisBiquad, LimitsFollowTheSampleRate)
{
    OrfanidisBiquad biquad;
    biquad.prepare (spec (44100.0, 2));
    // About 1.79 Hz here. The upper limit checked next equals 44100 / 2.125.
    EXPECT_DOUBLE_EQ (biquad.getMinimumFrequency(), 44100.0 / 24576.0);
    EXPECT_NEAR (biquad.getMaximumFrequency(), 20752.94, 0.01);
}

//==============================================================================
TEST (FilterSection, RightSettingsNotAboveZeroFollowTheLeft)
{
    FilterSection section (FilterSection::peak);
    // With ramps on, the getters would still report the old values straight after a setter call.
    section.rampEnabled = false;
    section.prepare (spec (44100.0));

    struct Case { float left, right, expectedLeft, expectedRight; };

    // A left frequency not above zero becomes 5 Hz, and a right one not above zero takes the left
    // value after that replacement. So -3 and 0 give 5 and 5, while 0 and 2000 give 5 and 2000.
    const Case frequencies[] { { 1000.0f, -1.0f, 1000.0f, 1000.0f }, { 0.0f, 2000.0f, 5.0f, 2000.0f },
                               { -3.0f, 0.0f, 5.0f, 5.0f }, { 300.0f, 700.0f, 300.0f, 700.0f } };
    for (const auto& c : frequencies)
    {
        section.setFrequency (c.left, c.right);
        EXPECT_EQ (section.getFrequency (0), c.expectedLeft) << c.left << ", " << c.right;
        EXPECT_EQ (section.getFrequency (1), c.expectedRight) << c.left << ", " << c.right;
    }

    // Zero counts as "follow the left" just as a negative value does.
    section.setQ (0.5f, 0.0f);
    EXPECT_EQ (section.getQ (1), 0.5f);
    section.setGain (2.0f, -1.0f);
    EXPECT_EQ (section.getGain (1), 2.0f);
    section.setGain (2.0f, 3.0f);
    EXPECT_EQ (section.getGain (1), 3.0f);
}

TEST (FilterSection, FiltersLeftAndRightWithTheirOwnSettings)
{
    for (const auto kind : { FilterSection::peak, FilterSection::orfanidisPeak })
    {
        SCOPED_TRACE (kind);
        FilterSection section (kind);
        section.rampEnabled = false;
        section.prepare (spec (48000.0));
        section.setFrequency (1000.0f, 4000.0f);
        section.setQ (2.0f, 3.0f);
        section.setGain (2.0f, 0.5f);

        // Both channels get the same impulse, so any difference between them comes from their
        // settings.
        const auto response = impulseResponse (section);
        EXPECT_NEAR (gainAt (response, 0, 1000.0, 48000.0), 2.0, 1.0e-6);
        EXPECT_NEAR (gainAt (response, 1, 4000.0, 48000.0), 0.5, 1.0e-6);
        // Each channel is near unity at the other's centre: the settings do not leak across.
        EXPECT_NEAR (gainAt (response, 0, 4000.0, 48000.0), 1.0, 0.1);
        EXPECT_NEAR (gainAt (response, 1, 1000.0, 48000.0), 1.0, 0.1);
    }
}

TEST (FilterSection, JuceKindsHitTheirSettingsAtTheCorner)
{
    // A bilinear second-order low- or high-pass has magnitude Q at its corner; a peak has
    // its gain factor at the centre.
    struct Case { int kind; float frequency, Q, gain; double sampleRate; double expectedFrequency, expectedGain; };
    // At 44.1 kHz the upper hold is 0.476 * 44100 = 20991.6 Hz, so the 22000 Hz rows are measured
    // there and not at the frequency they ask for.
    const Case cases[] {
        { FilterSection::lowPass,  2000.0f,  0.728f, 1.0f, 44100.0, 2000.0,           0.728 },
        { FilterSection::highPass, 60.0f,    0.707f, 1.0f, 48000.0, 60.0,             0.707 },
        { FilterSection::peak,     23.4f,    0.9f,   2.0f, 44100.0, 23.4,             2.0 },
        // At or above 0.476 x fs the frequency is held at 0.476 x fs.
        { FilterSection::lowPass,  22000.0f, 2.0f,   1.0f, 44100.0, 0.476 * 44100.0,  2.0 },
        { FilterSection::peak,     22000.0f, 1.0f,   3.0f, 44100.0, 0.476 * 44100.0,  3.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " at " + juce::String (c.frequency));
        FilterSection section (c.kind);
        section.rampEnabled = false;
        section.prepare (spec (c.sampleRate));
        // The -1 makes the right channel follow the left, which lets one expected value serve both
        // channels.
        section.setQ (c.Q, -1.0f);
        section.setGain (c.gain, -1.0f);
        section.setFrequency (c.frequency, -1.0f);

        // Reads the right channel, so it confirms both the hold and the following.
        EXPECT_NEAR (section.getFrequency (1), c.expectedFrequency, 1.0e-3);
        const auto response = impulseResponse (section);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (gainAt (response, ch, c.expectedFrequency, c.sampleRate), c.expectedGain, 1.0e-4 * c.expectedGain);
    }
}

TEST (FilterSection, OrfanidisKindLimitsItsDesignInputs)
{
    struct Case { float frequency, Q, gain; double designFrequency, designQ, designGain; };
    // Each row pushes at most one input past its limit. Gain is held to 0.01 to 5, Q to 1 to 5,
    // and frequency to 20752.94 Hz at the top and 1.79 Hz at the bottom. The 1 Hz request is above
    // zero, so it is raised to 1.79 Hz and not replaced by 5 Hz.
    const Case cases[] {
        { 1000.0f,  2.0f,  10.0f,   1000.0,              2.0, 5.0 },  // +14 dB at most
        { 1000.0f,  2.0f,  0.001f,  1000.0,              2.0, 0.01 }, // -40 dB at least
        { 2000.0f,  0.5f,  2.0f,    2000.0,              1.0, 2.0 },
        { 2000.0f,  10.0f, 2.0f,    2000.0,              5.0, 2.0 },
        { 22000.0f, 1.0f,  2.0f,    44100.0 / 2.125,     1.0, 2.0 },
        { 1.0f,     1.0f,  2.0f,    44100.0 / 24576.0,   1.0, 2.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.frequency) + " Hz, Q " + juce::String (c.Q) + ", gain " + juce::String (c.gain));
        FilterSection section (FilterSection::orfanidisPeak);
        section.rampEnabled = false;
        section.prepare (spec (44100.0));
        section.setQ (c.Q, -1.0f);
        section.setGain (c.gain, -1.0f);
        section.setFrequency (c.frequency, -1.0f);

        // The lowest frequency rings for several seconds.
        const auto response = impulseResponse (section, 2, c.designFrequency < 10.0 ? 1 << 19 : responseLength);
        // Uses the limited frequency, because the expected Nyquist gain must describe the filter
        // actually designed.
        const auto w0 = 2.0 * pi * c.designFrequency / 44100.0;
        EXPECT_NEAR (gainAt (response, 0, c.designFrequency, 44100.0) / c.designGain, 1.0, 1.0e-6);
        // The centre gain does not depend on Q, so the Q limits show only here. Reading the right
        // channel covers the following as well.
        EXPECT_NEAR (gainAt (response, 1, 22050.0, 44100.0), reference::prescribedNyquistGain (c.designGain, w0, w0 / c.designQ), 1.0e-6);
    }
}

TEST (FilterSection, OrfanidisKindAtUnityGainPassesExactlyEvenCascaded)
{
    FilterSection section (FilterSection::orfanidisPeak);
    // Ramps stay on in this test, so frequency and Q glide during the first blocks. The output can
    // match from the first sample only if the gain is exactly 1 all the way through the glide.
    section.prepare (spec (44100.0, 2, 256));
    section.cascade = true;
    section.setFrequency (5000.0f, 9000.0f);
    section.setQ (3.0f, -1.0f);
    section.setGain (1.0f, -1.0f);

    const auto input = noise (2, 4096, 8);
    auto output = input;
    // Sixteen blocks of 256 outlast the ramp, so the settled state is covered too.
    processInBlocks (output, 256, [&] (auto& block) { section.process (block); });

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i));
}

TEST (FilterSection, RampsReachTheirTargetsInAboutElevenBlocksWhateverTheBlockSize)
{
    struct Case { double sampleRate; int blockSize, blocksToArrive; };
    // The arrival time is counted in blocks, not samples: at 44.1 kHz, blocks of 64 and of 480
    // both need 11.
    const Case cases[] { { 44100.0, 64, 11 }, { 44100.0, 480, 11 }, { 48000.0, 256, 12 }, { 88200.0, 128, 11 }, { 96000.0, 32, 11 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz in blocks of " + juce::String (c.blockSize));
        FilterSection section (FilterSection::peak);
        // Prepared for far larger blocks than those processed below, because the final impulse
        // response uses the full length.
        section.prepare (spec (c.sampleRate, 2, responseLength));

        const auto length = (float) section.getRampLength();
        // A block advances the ramp by this many steps however many samples it holds, so a ramp
        // ends after length / steps blocks, rounded up.
        const auto steps = (float) section.getRampStepsPerBlock();

        section.setFrequency (1000.0f, -1.0f);
        section.setGain (4.0f, -1.0f);
        EXPECT_EQ (section.getFrequency (0), 100.0f); // the coefficients move with the blocks, not with the call

        juce::AudioBuffer<double> silence (2, c.blockSize);
        for (int block = 1; block <= c.blocksToArrive; ++block)
        {
            silence.clear();
            section.process (silence);

            if (block == 1)
            {
                // The glide is linear from 100 to 1000 Hz, so the first block covers steps /
                // length of the 900 Hz between them.
                EXPECT_NEAR (section.getFrequency (0), 100.0f + steps * 900.0f / length, 1.0e-3f);
            }
            if (block < c.blocksToArrive)
            {
                // Together with the exact checks after the loop this fixes the block of arrival:
                // one block earlier the gain must still be short of 4.
                ASSERT_LT (section.getGain (1), 4.0f) << "block " << block;
            }
        }

        // Equality without a tolerance requires the ramp to land on the target itself, with no
        // rounding left over from adding up steps.
        EXPECT_EQ (section.getFrequency (0), 1000.0f);
        EXPECT_EQ (section.getFrequency (1), 1000.0f);
        EXPECT_EQ (section.getGain (0), 4.0f);

        const auto response = impulseResponse (section);
        EXPECT_NEAR (gainAt (response, 1, 1000.0, c.sampleRate), 4.0, 1.0e-4);
    }
}

TEST (FilterSection, WithoutRampsOrWithFinishedRampsChangesApplyAtOnce)
{
    {
        FilterSection section (FilterSection::lowPass);
        section.prepare (spec (96000.0));
        section.setQ (0.728f, -1.0f);
        // Just below the hold at 0.476 * 96000 = 45696 Hz, so the value must come back unaltered.
        section.setFrequency (44874.35f, -1.0f);
        // Ramps are on here, so without this call the section would still be at its starting
        // frequency.
        section.finishRamps();
        EXPECT_EQ (section.getFrequency (0), 44874.35f);

        const auto response = impulseResponse (section);
        EXPECT_NEAR (gainAt (response, 1, 44874.35, 96000.0), 0.728, 1.0e-4);
    }

    FilterSection section (FilterSection::orfanidisPeak);
    section.rampEnabled = false;
    section.prepare (spec (44100.0));
    section.setFrequency (3000.0f, -1.0f);
    section.setQ (2.0f, -1.0f);
    section.setGain (0.25f, -1.0f);

    const auto response = impulseResponse (section);
    EXPECT_NEAR (gainAt (response, 0, 3000.0, 44100.0), 0.25, 1.0e-6);
}

TEST (FilterSection, LeavesAThirdChannelUntouched)
{
    for (const auto kind : { FilterSection::lowPass, FilterSection::highPass, FilterSection::peak, FilterSection::orfanidisPeak })
    {
        SCOPED_TRACE (kind);
        FilterSection section (kind);
        section.rampEnabled = false;
        // Prepared for three channels, although the section filters only the first two.
        section.prepare (spec (44100.0, 3, 512));
        section.setFrequency (800.0f, -1.0f);
        section.setQ (1.5f, -1.0f);
        section.setGain (3.0f, -1.0f);

        const auto input = noise (3, 512, 21);
        auto output = input;
        section.process (output);

        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (output.getSample (2, i), input.getSample (2, i));

        // Guards against an empty success: if the section did nothing at all, the third channel
        // would also be unchanged. One sample where both left and right differ is enough.
        auto changed = false;
        for (int i = 0; i < 512 && ! changed; ++i)
            changed = output.getSample (0, i) != input.getSample (0, i) && output.getSample (1, i) != input.getSample (1, i);
        EXPECT_TRUE (changed);
    }
}

// The section runs both channels, and a cascade's two stages, in one loop, and
// processInSeries runs two sections in that loop; kinds 0-2 use their own copy of JUCE's
// recursion (flushed as the Orfanidis biquads are, not state by state as JUCE's filter). Each must give exactly what running the filters one channel and one stage at a
// time gives, across odd block sizes and into a decaying tail where the per-block state
// flush acts.
TEST (FilterSection, JointLoopsMatchFiltersRunOneAtATime)
{
    using Kind = FilterSection::Kind;
    // A seriesKind of 0 or more adds a second section of that kind, run in the same loop.
    struct Case { Kind kind; int channels; bool cascade; int seriesKind; };  // -1: one section
    const Case cases[] = {
        { FilterSection::lowPass, 2, false, -1 }, { FilterSection::highPass, 2, false, -1 },
        { FilterSection::peak, 2, false, -1 },    { FilterSection::peak, 1, false, -1 },
        { FilterSection::orfanidisPeak, 2, false, -1 }, { FilterSection::orfanidisPeak, 2, true, -1 },
        { FilterSection::orfanidisPeak, 1, true, -1 },
        { FilterSection::peak, 2, false, FilterSection::peak },
        { FilterSection::peak, 1, false, FilterSection::lowPass },
        { FilterSection::orfanidisPeak, 2, true, FilterSection::orfanidisPeak },
        { FilterSection::orfanidisPeak, 2, false, FilterSection::orfanidisPeak },
        { FilterSection::orfanidisPeak, 1, true, FilterSection::orfanidisPeak },
        { FilterSection::highPass, 2, false, FilterSection::orfanidisPeak },
    };

    constexpr double fs = 48000.0;
    constexpr int length = 24000;
    using Array = juce::dsp::IIR::ArrayCoefficients<double>;

    // juce::dsp::IIR::Filter's recursion, in its arithmetic order, with the section's
    // flush once per block: both states together, once both are negligible.
    struct JuceRecursion
    {
        // The five coefficients are supplied in this order when a filter is created, while the two
        // states start at zero.
        double b0, b1, b2, a1, a2, lv1 = 0.0, lv2 = 0.0;

        void process (juce::dsp::ProcessContextReplacing<double>& context)
        {
            auto* samples = context.getOutputBlock().getChannelPointer (0);
            for (size_t i = 0; i < context.getOutputBlock().getNumSamples(); ++i)
            {
                const auto input = samples[i];
                const auto output = (input * b0) + lv1;
                // Must run before the line below, as it needs the old lv2. Regrouping the terms
                // could change the rounding and break the exact comparison.
                lv1 = (input * b1) - (output * a1) + lv2;
                lv2 = (input * b2) - (output * a2);
                samples[i] = output;
            }

            // Clearing waits until both states are negligible, since one state alone near zero may
            // simply be passing through it.
            if (std::abs (lv1) <= OrfanidisBiquad::negligibleState && std::abs (lv2) <= OrfanidisBiquad::negligibleState)
                lv1 = lv2 = 0.0;
        }
    };

    // A section with its own settings per channel, and its filters run one at a time.
    struct Tested
    {
        // The scale gives a second section settings of its own. With 1.6 the left frequency is
        // 1120 Hz instead of 700 and the left gain 1.5625 instead of 2.5, so mixing up the two
        // sections would show.
        Tested (Kind kind, int channels, bool cascade, float scale) : section (kind)
        {
            const float frequency[] = { 700.0f * scale, 3100.0f * scale }, q[] = { 1.3f, 2.2f }, gain[] = { 2.5f, 0.3f };
            section.rampEnabled = false;
            section.cascade = cascade;
            section.prepare (spec (fs, channels, 1024));
            section.setFrequency (frequency[0], frequency[1]);
            section.setQ (q[0] * scale, q[1] * scale);
            section.setGain (gain[0] / scale, gain[1] * scale);

            for (int ch = 0; ch < channels; ++ch)
            {
                // Read back from the section and not taken from the arrays, so the reference sees
                // the values the section really uses.
                const auto f = (double) section.getFrequency (ch), Q = (double) section.getQ (ch);
                auto coefficients = kind == FilterSection::lowPass  ? Array::makeLowPass (fs, f, Q)
                                  : kind == FilterSection::highPass ? Array::makeHighPass (fs, f, Q)
                                                                    : Array::makePeakFilter (fs, f, Q, (double) section.getGain (ch));
                // The array holds six values including a0. This constructor divides by a0 and
                // drops it, leaving b0, b1, b2, a1 and a2.
                const juce::dsp::IIR::Coefficients<double> normalised (coefficients);
                const auto* c = normalised.getRawCoefficients();
                juceFilters.push_back ({ c[0], c[1], c[2], c[3], c[4] });
                // The section keeps its first stages at indices 0 and 1 and its second stages at 2
                // and 3. The vector stores copies, taken before any audio has run, with both
                // stages of a channel side by side.
                biquads.push_back (section.getBiquad (ch));
                biquads.push_back (section.getBiquad (ch + 2));
            }
        }

        void processReference (juce::dsp::ProcessContextReplacing<double>& context, int channel)
        {
            if (section.getKind() != FilterSection::orfanidisPeak)
            {
                juceFilters[(size_t) channel].process (context);
                return;
            }

            // Channel 1 therefore uses entries 2 and 3, the second of them only in a cascade.
            biquads[(size_t) channel * 2].process (context);
            if (section.cascade)
                biquads[(size_t) channel * 2 + 1].process (context);
        }

        FilterSection section;
        std::vector<JuceRecursion> juceFilters;
        std::vector<OrfanidisBiquad> biquads;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", channels " << c.channels
                                         << ", cascade " << c.cascade << ", in series with " << c.seriesKind);

        std::vector<std::unique_ptr<Tested>> tested;
        tested.push_back (std::make_unique<Tested> (c.kind, c.channels, c.cascade, 1.0f));
        if (c.seriesKind >= 0)
            tested.push_back (std::make_unique<Tested> ((Kind) c.seriesKind, c.channels, c.cascade, 1.6f));

        auto output = noise (c.channels, length, 30 + c.kind);
        // The second half starts with 50 very quiet samples and is silent from sample 12050 on.
        // That leaves the filters nearly 12000 samples to decay to the point where the states are
        // cleared.
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = length / 2; i < length; ++i)
                output.setSample (ch, i, i < length / 2 + 50 ? 1.0e-4 * output.getSample (ch, i) : 0.0);
        auto expected = output;

        // A fixed seed makes the block sizes, and so any failure, repeatable.
        juce::Random blockSizes (5);
        for (int start = 0; start < length;)
        {
            // Sizes run from 0 to 899, so an empty block can occur; it leaves start where it is
            // and must do no harm. The sizes stay within the 1024 samples prepared for.
            const auto n = juce::jmin (length - start, blockSizes.nextInt (900));
            // Refers to the samples in output without copying them, so processing the piece
            // changes output directly.
            juce::AudioBuffer<double> block (output.getArrayOfWritePointers(), c.channels, start, n);

            if (tested.size() == 1)
                tested[0]->section.process (block);
            else
                FilterSection::processInSeries (tested[0]->section, tested[1]->section, block);

            // The reference runs the same n samples as the joint loop, so its states are cleared
            // at the same points. Different block sizes would break the equality in the tail.
            for (auto& t : tested)
            {
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    juce::dsp::AudioBlock<double> channelBlock (expected.getArrayOfWritePointers() + ch, 1, (size_t) start, (size_t) n);
                    juce::dsp::ProcessContextReplacing<double> context (channelBlock);
                    t->processReference (context, ch);
                }
            }

            start += n;
        }

        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (output.getSample (ch, i), expected.getSample (ch, i)) << ch << " " << i;

        // The tail really reached the flush: the last samples are exact zeros.
        EXPECT_EQ (output.getSample (0, length - 1), 0.0);
    }
}

// A decaying tail must not be disturbed by the per-block flush of the filter states. The
// sections with poles closest to z = 1 are the most sensitive: the engine's subsonic
// high-pass and its tremor peak. Clearing one state of such a section while the other is
// still about 1e-8 (as snapping each state on its own did) turned the quiet end of an
// impulse response into a slow thump a hundredth of the impulse high, for some amplitudes
// and not for others. Run in host-sized blocks, every tail must equal the same section's
// tail computed in one block, in which nothing is flushed.
TEST (FilterSection, QuietTailsAreNotDisturbedByTheStateFlush)
{
    struct Case { int kind; float frequency, q, gain; };
    const Case cases[] = {
        { FilterSection::highPass, 4.92f, 0.707f, 1.0f },         // the subsonic high-pass
        { FilterSection::peak, 7.83f, 0.9f, 1.05f },              // the tremor section
        { FilterSection::orfanidisPeak, 40.0f, 1.0f, 2.0f },
    };

    constexpr double fs = 48000.0;
    // These 1.5 seconds make about 140 blocks, so there are many block ends at which clearing
    // could interfere with the slow decay.
    constexpr int length = 72000, blockSize = 512;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << " at " << c.frequency << " Hz");

        // Whether a state is small enough to be cleared depends on the signal level, so many
        // levels are tried. Ten steps make a factor of ten: step 20 gives 0.001.
        for (int step = 0; step < 40; ++step)
        {
            const auto amplitude = 1.0e-5 * std::pow (10.0, step / 10.0);   // -100 to -24 dBFS
            double worst = 0.0;

            // Two sections with the same settings; only the way the signal is divided into blocks
            // differs.
            FilterSection blocks (c.kind), whole (c.kind);
            for (auto* section : { &blocks, &whole })
            {
                section->rampEnabled = false;
                section->prepare (spec (fs, 2, length));
                section->setFrequency (c.frequency, -1.0f);
                section->setQ (c.q, -1.0f);
                section->setGain (c.gain, -1.0f);
            }

            auto expected = impulse (2, length);
            expected.applyGain (amplitude);
            auto output = expected;

            // Filters the whole length in one call, so the states can be cleared only after its
            // last sample.
            whole.process (expected);
            processInBlocks (output, blockSize, [&] (juce::AudioBuffer<double>& block) { blocks.process (block); });

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - expected.getSample (ch, i)));

            // The limit scales with the impulse, so quiet runs are judged as strictly as loud
            // ones: 1e-14 for the quietest. It is not zero because clearing a negligible state may
            // still leave a minute difference.
            ASSERT_LE (worst, 1.0e-9 * amplitude) << "impulse of " << amplitude;
        }
    }
}

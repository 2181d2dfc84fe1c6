/*
 * Checks the filter through its public calls, in two ways: against worked-out numbers (response
 * gains, ramp length, drift range) and against a second, identically set instance. In the second
 * kind both instances get copies of the same noise, one along the path under test and one along a
 * plainer path, and the outputs must be equal to the last bit. Ramp progress is part of what is
 * compared, so the order and number of processed samples matter as much as their values.
 */
#include "processing/Velk9100.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double rate = 48000.0;

    // The shape fields are set before prepare() and the gain goes in after it. Callers set
    // smoothing or driftPercent afterwards, so the filter is prepared without them.
    void prepareFilter (Velk9100<double>& filter, int type, double frequency, double q, double gain, double sampleRate = rate)
    {
        filter.type = type;
        filter.frequency = frequency;
        filter.q = q;
        filter.prepare ({ sampleRate, 512, 2 });
        filter.setGain (gain);
    }
}

TEST (Velk9100, ResponsesMatchTheirDefinitions)
{
    // Gains read from the unit-sample response at DC, at the centre frequency and at
    // Nyquist. The bilinear transform keeps the analogue values there exactly: low-pass
    // 1 and high-pass 0 at DC, the reverse at Nyquist, band-pass Q at the centre.
    const double nyquist = rate / 2.0, f0 = 1000.0;
    struct Case { const char* name; int type; double q, gain, at, expected; };
    // The expected shelf gain at its own end is 1 + 2 * gain: -0.5 gives 0, 0.5 gives 2 and 1
    // gives 3. The bell is asymmetric: 1 + gain for a boost (1.377 gives 2.377) but 1 + gain / 3
    // for a cut, so -1 gives 2/3 and -0.6 gives 0.8. The band-pass row is Q * gain, 0.575 * 2 =
    // 1.15.
    const Case cases[] {
        { "low-pass at DC",              0, 0.707, 0.8,   0.0,     0.8 },
        { "high-pass at DC",             1, 0.575, 1.0,   0.0,     0.0 },
        { "high-pass at Nyquist",        1, 0.575, 1.0,   nyquist, 1.0 },
        { "low shelf -0.5 at DC",        2, 0.5,  -0.5,   0.0,     0.0 },
        { "low shelf 1 at DC",           2, 0.5,   1.0,   0.0,     3.0 },
        { "low shelf 1 at Nyquist",      2, 0.5,   1.0,   nyquist, 1.0 },
        { "high shelf -0.5 at Nyquist",  3, 0.5,  -0.5,   nyquist, 0.0 },
        { "high shelf 0.5 at Nyquist",   3, 0.5,   0.5,   nyquist, 2.0 },
        { "high shelf 1 at DC",          3, 0.5,   1.0,   0.0,     1.0 },
        { "band-pass at centre",         4, 0.575, 2.0,   f0,      1.15 },
        { "bell -1 at centre",           5, 1.41, -1.0,   f0,      1.0 - 1.0 / 3.0 },
        { "bell 1.377 at centre",        5, 1.41,  1.377, f0,      2.377 },
        { "bell 1.377 at DC",            5, 1.41,  1.377, 0.0,     1.0 },
        { "type 9 is a bell",            9, 1.41, -0.6,   f0,      0.8 },
    };

    for (const auto& c : cases)
    {
        Velk9100<double> filter ("test");
        prepareFilter (filter, c.type, f0, c.q, c.gain);

        // 32768 samples are about 0.68 s at 48 kHz. The tail of these 1 kHz filters has died away
        // long before that, so cutting it off does not show within the 1e-6 tolerance.
        auto response = testing_helpers::impulse (1, 1 << 15);
        filter.process (response);
        EXPECT_NEAR (testing_helpers::magnitudeAt (response.getReadPointer (0), response.getNumSamples(), c.at, rate), c.expected, 1e-6) << c.name;
    }
}

TEST (Velk9100, SmoothedGainSettlesOnTheGainAfterItsRamp)
{
    // With no drift the ramp ends exactly on the gain after 11025 steps, counted once per
    // channel per sample, two at a time from 200 kHz on.
    struct Case { double sampleRate; int stereoSamplesToSettle; };
    // A stereo sample takes two steps, or four from 200 kHz on: 11025 / 2 = 5512.5 and 11025 / 4 =
    // 2756.25, both rounded up.
    const Case cases[] { { 44100.0, 5513 }, { 192000.0, 5513 }, { 200000.0, 2757 } };

    for (const auto& c : cases)
    {
        Velk9100<double> smoothed ("smoothed"), immediate ("immediate");
        prepareFilter (smoothed, 3, 3000.0, 0.5, 0.7, c.sampleRate);
        prepareFilter (immediate, 3, 3000.0, 0.5, 0.7, c.sampleRate);
        smoothed.smoothing = true;

        EXPECT_EQ (smoothed.getDriftedGain(), 0.7);
        EXPECT_EQ (smoothed.getSmoothedGainTarget(), 0.7);

        auto a = testing_helpers::noise (2, c.stereoSamplesToSettle + 1000, 9);
        auto b = a;
        // This refers to a's own memory, so the filter works in place and the later pieces
        // continue in the same buffer. Stopping one stereo sample early leaves the ramp at 11024
        // of its 11025 steps at every rate listed, hence a gain just under 0.7.
        juce::AudioBuffer<double> first (a.getArrayOfWritePointers(), 2, 0, c.stereoSamplesToSettle - 1);
        smoothed.process (first);
        EXPECT_LT (smoothed.getSmoothedGain(), 0.7) << c.sampleRate;
        EXPECT_GT (smoothed.getSmoothedGain(), 0.69) << c.sampleRate;

        juce::AudioBuffer<double> last (a.getArrayOfWritePointers(), 2, c.stereoSamplesToSettle - 1, 1);
        smoothed.process (last);
        EXPECT_EQ (smoothed.getSmoothedGain(), 0.7) << c.sampleRate;

        // From then on the output is the unsmoothed filter's, bit for bit.
        immediate.process (b);
        // The two filters had different gains throughout the ramp, yet must agree from the very
        // next sample. That holds only if the state carried between samples does not depend on the
        // gain.
        juce::AudioBuffer<double> rest (a.getArrayOfWritePointers(), 2, c.stereoSamplesToSettle, 1000);
        smoothed.process (rest);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = c.stereoSamplesToSettle; i < a.getNumSamples(); ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << c.sampleRate << " " << ch << " " << i;
    }
}

TEST (Velk9100, BlockProcessingMatchesSampleBySampleWhileTheGainRamps)
{
    // process() runs the channels side by side; the ramp must still move through all of
    // channel 0's samples before channel 1's, as processSample() channel by channel does.
    for (int type : { 0, 1, 2, 3, 4, 5 })
        for (int numChannels : { 1, 2 })
        {
            Velk9100<double> block ("block"), perSample ("per sample");
            for (auto* filter : { &block, &perSample })
            {
                prepareFilter (*filter, type, 2000.0, 0.7, 0.4);
                filter->smoothing = true;
            }

            // 3000 samples are at most 6000 steps in stereo, short of 11025, so the gain is still
            // moving at the last sample compared.
            auto a = testing_helpers::noise (numChannels, 3000, 21);
            auto b = a;
            testing_helpers::processInBlocks (a, 700, [&] (juce::AudioBuffer<double>& piece) { block.process (piece); });
            testing_helpers::processInBlocks (b, 700, [&] (juce::AudioBuffer<double>& piece)
            {
                // The channel loop has to be the outer one, and both runs need the same block
                // size, because each block's channels take their steps in turn. With 700 samples
                // in stereo, channel 0 of the first block takes steps 1 to 700, channel 1 takes
                // 701 to 1400, and the next block goes on from there.
                for (int ch = 0; ch < numChannels; ++ch)
                    for (int i = 0; i < piece.getNumSamples(); ++i)
                        piece.getWritePointer (ch)[i] = perSample.processSample (ch, piece.getSample (ch, i));
            });
            EXPECT_EQ (block.getSmoothedGain(), perSample.getSmoothedGain());

            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < a.getNumSamples(); ++i)
                    ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "type " << type << ", channels " << numChannels << ", channel " << ch << ", sample " << i;
        }
}

TEST (Velk9100, DriftTimerOnlyFlagsATickThatProcessApplies)
{
    Velk9100<double> filter ("drifting");
    prepareFilter (filter, 5, 18.0, 1.41, 0.8);
    filter.driftPercent = 50.0;

    const auto drifted = filter.getDriftedGain(), target = filter.getSmoothedGainTarget();
    // Ticks are delivered by hand through the base class, so the test waits for no real timer.
    // Timer 2 must leave the flag alone; timer 1 sets it, but the gains stay put until process()
    // runs.
    juce::MultiTimer& timer = filter;

    timer.timerCallback (2);
    EXPECT_FALSE (filter.isDriftTickPending());

    timer.timerCallback (1);
    EXPECT_TRUE (filter.isDriftTickPending());
    EXPECT_EQ (filter.getDriftedGain(), drifted);
    EXPECT_EQ (filter.getSmoothedGainTarget(), target);

    // Silence is enough, since a pending tick is applied whatever the signal.
    juce::AudioBuffer<double> block (2, 64);
    block.clear();
    filter.process (block);

    EXPECT_FALSE (filter.isDriftTickPending());
    // Each draw lies in [gain, 1.5 gain); both draws repeating their values is a 1e-8 chance.
    EXPECT_TRUE (filter.getDriftedGain() != drifted || filter.getSmoothedGainTarget() != target);
    for (auto g : { filter.getDriftedGain(), filter.getSmoothedGainTarget() })
    {
        EXPECT_GE (g, 0.8);
        EXPECT_LT (g, 1.2);
    }
}

// Two filters in one loop give what one after the other gives, ramps and all.
TEST (Velk9100, InSeriesMatchesOneAfterTheOther)
{
    for (int numChannels : { 1, 2 })
        for (auto types : { std::pair<int, int> { 5, 1 }, std::pair<int, int> { 2, 3 } })
        {
            Velk9100<double> first ("first"), second ("second"), firstAlone ("first alone"), secondAlone ("second alone");
            for (auto* filter : { &first, &firstAlone })
                prepareFilter (*filter, types.first, 23.0, 1.41, 1.377);
            for (auto* filter : { &second, &secondAlone })
                prepareFilter (*filter, types.second, 2000.0, 0.575, 0.6);
            for (auto* filter : { &first, &second, &firstAlone, &secondAlone })
                filter->smoothing = true;

            auto a = testing_helpers::noise (numChannels, 6000, 22);
            auto b = a;
            int blocks = 0;
            // Runs before each block and acts once, ahead of the fourth. That is 2100 samples in,
            // or 4200 steps in stereo, so the new gains arrive while the first ramps are still
            // under way.
            const auto change = [&] (Velk9100<double>& one, Velk9100<double>& two)
            {
                if (blocks == 3)
                {
                    one.setGain (-0.4);
                    two.setGain (0.9);
                }
            };

            testing_helpers::processInBlocks (a, 700, [&] (juce::AudioBuffer<double>& piece)
            {
                change (first, second);
                Velk9100<double>::processInSeries (first, second, piece);
                ++blocks;
            });
            // Without this reset the count would go on from the first run, already past 3, and the
            // second pair would never get its gain change.
            blocks = 0;
            testing_helpers::processInBlocks (b, 700, [&] (juce::AudioBuffer<double>& piece)
            {
                change (firstAlone, secondAlone);
                firstAlone.process (piece);
                secondAlone.process (piece);
                ++blocks;
            });

            EXPECT_EQ (first.getSmoothedGain(), firstAlone.getSmoothedGain());
            EXPECT_EQ (second.getSmoothedGain(), secondAlone.getSmoothedGain());
            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < a.getNumSamples(); ++i)
                    ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "channels " << numChannels << ", channel " << ch << ", sample " << i;
        }
}

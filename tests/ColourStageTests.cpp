/*
 * Checks the colour stages in two ways: by reading back the amounts, trims and gains that their
 * setters produce, and by running audio through them. The gain test builds a stage, feeds it a
 * tiny sine and compares the steady-state gain with a product of cell formulas written out here,
 * so the formulas and the stages must agree on order, amounts and trims. All stages take their
 * sample rate context from the fixture and are prepared before their parameters are set. Two
 * further checks compare samples directly, one for a bit-exact pass-through and one for
 * independence from the prepared block length.
 */
#include "processing/ColourStages.h"
#include "ReferenceFormulas.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>

namespace
{
    constexpr double rate = 48000.0;
    const juce::dsp::ProcessSpec spec { rate, 512, 2 };
    using Complex = std::complex<double>;

    // Amplitude decibels, so -4 dB is a factor of about 0.631 and a cubic cell at amount 1 has
    // gain 3.375 * 0.631 = 2.13.
    double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

    // Small-signal gains of single cells, from the shapers' definitions.
    // Cubic: three passes of 1.5 t - 0.5 t^3 have slope 1.5^3 at 0, then -4 dB.
    Complex cubicCell (double amount) { return 1.0 + amount * (3.375 * dbToGain (-4.0) - 1.0); }

    // Sine: the slope of the three folds at 0, then the one-pole DC blocker
    // (1 - (1 - p) / (1 - p e^-jw), p = exp(-2 pi fc / fs)), then +4 dB.
    Complex sineCell (double amount, double cutoff, double frequency)
    {
        // A central difference, so any constant offset of the folds at 0 cancels out and just the
        // slope remains.
        const auto slope = (reference::sineFolds (1e-5) - reference::sineFolds (-1e-5)) / 2e-5;
        const auto p = std::exp (-2.0 * juce::MathConstants<double>::pi * cutoff / rate);
        const auto w = 2.0 * juce::MathConstants<double>::pi * frequency / rate;
        // At frequency 0 this is 0. With a 25 Hz cut-off it is about 0.97 in magnitude at 100 Hz,
        // with a phase shift. The value stays complex because chains are later subtracted and
        // added, where phase changes the result.
        const auto blocker = 1.0 - (1.0 - p) / (1.0 - p * std::polar (1.0, -w));
        // The dry share bypasses the folds, the blocker and the +4 dB, so amount 0 gives exactly
        // 1.
        return (1.0 - amount) + amount * slope * dbToGain (4.0) * blocker;
    }

    // Gain at `frequency` of `process` on a small stereo sine, once the amount ramps and
    // DC blockers have settled.
    double measuredGain (const std::function<void (DoubleBlock)>& process, double frequency, double amplitude)
    {
        // Half a second to settle, then 0.1 s to measure. The window holds ten whole periods of
        // the 100 Hz test tone, so no partial period skews the magnitude.
        const int settle = 24000, window = 4800;
        auto signal = testing_helpers::sine (2, settle + window, frequency, rate, amplitude);
        // The blocks are processed in place, so the input has to be copied first.
        const auto input = signal;
        testing_helpers::processInBlocks (signal, 512, [&] (juce::AudioBuffer<double>& block) { process (DoubleBlock (block)); });

        double ratio[2];
        for (int ch = 0; ch < 2; ++ch)
            ratio[ch] = testing_helpers::magnitudeAt (signal.getReadPointer (ch, settle), window, frequency, rate)
                      / testing_helpers::magnitudeAt (input.getReadPointer (ch, settle), window, frequency, rate);

        // Both channels carry the same sine and must come out alike, which is why returning the
        // left ratio is enough.
        EXPECT_NEAR (ratio[0], ratio[1], 1e-12);
        return ratio[0];
    }

    struct StageFixture : ::testing::Test
    {
        SampleRateContext context;
        // Must match the rate in spec and in the formulas above, or the expected blocker gains
        // would belong to another rate.
        void SetUp() override { context.setSampleRate (rate); }
    };
}

TEST_F (StageFixture, ShaperDriveSetsAmountsAndTrim)
{
    struct Case { bool mode; float drive; float a, b, trim; };
    // From drive -100 to 0 the values move linearly: at -50 in mode 1, b is (0.01 + 0.19) / 2 =
    // 0.1 and the trim (-0.1 - 1.7) / 2 = -0.9 dB. Above 0 they hold their drive 0 values.
    const Case cases[] {
        { true,  -100.0f, 0.0f,    0.01f,  -0.1f },
        { true,   -50.0f, 0.0075f, 0.1f,   -0.9f },
        { true,     0.0f, 0.015f,  0.19f,  -1.7f },
        { true,     0.5f, 0.015f,  0.19f,  -1.7f },
        { true,   100.0f, 0.015f,  0.19f,  -1.7f },
        { false, -100.0f, 0.0f,    0.2f,   -1.8f },
        { false,  -50.0f, 0.0225f, 0.385f, -3.0f },
        { false,    0.0f, 0.045f,  0.57f,  -4.2f },
        { false,   40.0f, 0.045f,  0.57f,  -4.2f },
    };

    for (const auto& c : cases)
    {
        // A new shaper for each row, so no amount carries over from the row before.
        ColourShaper shaper (context);
        shaper.prepare (spec, -100.0f);
        shaper.setMode (c.mode);
        shaper.setDrive (c.drive);

        EXPECT_NEAR (shaper.getCellA().getAmount(), c.a, 1e-6) << "mode " << c.mode << ", drive " << c.drive;
        EXPECT_NEAR (shaper.getCellB().getAmount(), c.b, 1e-6) << "mode " << c.mode << ", drive " << c.drive;
        EXPECT_NEAR (shaper.getTrim(), c.trim, 1e-5) << "mode " << c.mode << ", drive " << c.drive;
    }
}

TEST_F (StageFixture, PairSpillsAmountsAboveOneIntoItsSecondCell)
{
    struct Case { float amount, a, b; };
    // The first cell fills up to 1 and the second takes the rest, also up to 1, so 2.5 loses 0.5.
    // A tiny amount such as 0.00005 counts as exactly 0, while the gain test below expects 0.0005
    // to be audible in the result.
    const Case cases[] { { 1.5f, 1.0f, 0.5f }, { 0.5f, 0.5f, 0.0f }, { 2.5f, 1.0f, 1.0f }, { 0.00005f, 0.0f, 0.0f } };

    for (const auto& c : cases)
    {
        SaturatorPair pair (context);
        pair.prepare (spec);
        pair.setAmounts (c.amount);
        EXPECT_EQ (pair.getCellA().getAmount(), c.a) << c.amount;
        EXPECT_EQ (pair.getCellB().getAmount(), c.b) << c.amount;
    }
}

TEST_F (StageFixture, PushPullDrivesOneChainHarderAndTrimsByTheAmount)
{
    PushPullSaturator pushPull (context);
    pushPull.prepare (spec);
    pushPull.setParameters (0.5f, 0.57f, 0.045f);

    // Amount 0.5 trims by 1.25 dB and raises the harder chain by 0.11 over its bases: 0.57 becomes
    // 0.68 in cell 2 and 0.045 becomes 0.155 in cell 4. Cells 1 and 3 stay at the bases.
    EXPECT_NEAR (pushPull.getOutputGain(), dbToGain (-1.25), 1e-7);
    EXPECT_EQ (pushPull.getCell (1).getAmount(), 0.57f);
    EXPECT_NEAR (pushPull.getCell (2).getAmount(), 0.68f, 1e-6);
    EXPECT_EQ (pushPull.getCell (3).getAmount(), 0.045f);
    EXPECT_NEAR (pushPull.getCell (4).getAmount(), 0.155f, 1e-6);

    // Amount 0 with equal bases: both chains are the same, their difference vanishes and
    // the input passes bit for bit, also while the amounts ramp.
    pushPull.setParameters (0.0f, 0.3f, 0.3f);
    // Exactly 1, not nearly: any other factor would spoil the bit-for-bit comparison below.
    EXPECT_EQ (pushPull.getOutputGain(), 1.0f);

    auto signal = testing_helpers::noise (2, 5000, 3, 1.5);
    const auto input = signal;
    // Runs straight after the parameter change, with no settling, so the ramps from the earlier
    // amounts are part of the check.
    testing_helpers::processInBlocks (signal, 512, [&] (juce::AudioBuffer<double>& block) { pushPull.process (DoubleBlock (block)); });

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (signal.getSample (ch, i), input.getSample (ch, i)) << ch << " " << i;
}

TEST_F (StageFixture, SmallSignalGainsFollowTheCellChains)
{
    // At 1e-3 the cubic term bends the signal by only a few parts in a million, below the 1e-5
    // tolerance, so the slopes at 0 describe the cells well enough.
    const double f = 100.0, amplitude = 1e-3;

    struct Case
    {
        const char* name;
        // Creates the stage when its case runs and returns its process call. The returned lambda
        // holds a shared_ptr, which keeps the stage alive while it is measured and can be copied,
        // as std::function requires.
        std::function<std::function<void (DoubleBlock)>()> build;
        Complex expected;
    };

    const auto shaperPostBand = cubicCell (0.57) * sineCell (0.045, 25.0, f) * dbToGain (-4.2);
    // Harder chain minus softer chain plus the input, then the trim for amount 0.5. With equal
    // chains just the trimmed input would be left.
    const auto pushPullGain = (sineCell (0.155, 25.0, f) * cubicCell (0.68) - sineCell (0.045, 25.0, f) * cubicCell (0.57) + 1.0) * dbToGain (-1.25);

    const Case cases[] {
        { "shaper, mode 0, drive 0, preparation cut-off",
          [&] {
              auto shaper = std::make_shared<ColourShaper> (context);
              shaper->prepare (spec, -100.0f);
              shaper->setMode (false);
              // No cut-off is set in this case, so the expected value uses 15 Hz instead of the 25
              // Hz set in the cases below.
              shaper->setDrive (0.0f);
              return [shaper] (DoubleBlock b) { shaper->process (b); };
          },
          cubicCell (0.57) * sineCell (0.045, 15.0, f) * dbToGain (-4.2) },

        { "shaper, mode 1, drive -50",
          [&] {
              auto shaper = std::make_shared<ColourShaper> (context);
              shaper->prepare (spec, -100.0f);
              shaper->setMode (true);
              shaper->setCutoff (25.0f);
              shaper->setDrive (-50.0f);
              return [shaper] (DoubleBlock b) { shaper->process (b); };
          },
          cubicCell (0.1) * sineCell (0.0075, 25.0, f) * dbToGain (-0.9) },

        { "pair, amount 1.5",
          [&] {
              auto pair = std::make_shared<SaturatorPair> (context);
              pair->prepare (spec);
              pair->setAmounts (1.5f);
              return [pair] (DoubleBlock b) { pair->process (b); };
          },
          cubicCell (1.0) * cubicCell (0.5) },

        { "push-pull, amount 0.5",
          [&] {
              auto pushPull = std::make_shared<PushPullSaturator> (context);
              pushPull->prepare (spec);
              pushPull->setCutoff (25.0f);
              pushPull->setParameters (0.5f, 0.57f, 0.045f);
              return [pushPull] (DoubleBlock b) { pushPull->process (b); };
          },
          pushPullGain },

        { "input colour stage, drive -100",
          [&] {
              auto stage = std::make_shared<ColourStage> (context);
              stage->shaper.prepare (spec, -100.0f);
              stage->shaper.setMode (true);
              stage->pair.prepare (spec);
              stage->pair.setAmounts (0.0005f);
              stage->shaper.setCutoff (25.0f);
              stage->pair.setCutoff (25.0f);
              // At drive -100 in mode 1 the sine cell's amount is 0, so the expected product has
              // no sine factor, just the cubic cell at 0.01, its -0.1 dB trim and the pair.
              stage->shaper.setDrive (-100.0f);
              return [stage] (DoubleBlock b) { stage->process (b); };
          },
          cubicCell (0.01) * dbToGain (-0.1) * cubicCell (0.0005) },

        { "post-band stage, Voicing 0",
          [&] {
              auto stage = std::make_shared<ParallelColourStage> (context);
              stage->prepare (spec);
              stage->shaper.prepare (spec, -100.0f);
              stage->shaper.setMode (false);
              stage->pair.prepare (spec);
              stage->pushPull.prepare (spec);
              // Amount 0 makes the pair a plain pass-through, so it has no factor in the expected
              // gain. The coloured path is added to the untouched input at -65 dB, a factor of
              // about 5.6e-4, which still stands clear of the 1e-5 tolerance.
              stage->pair.setAmounts (0.0f);
              stage->shaper.setCutoff (25.0f);
              stage->pushPull.setCutoff (25.0f);
              stage->pair.setCutoff (25.0f);
              stage->shaper.setDrive (0.0f);
              stage->pushPull.setParameters (0.5f, 0.57f, 0.045f);
              return [stage] (DoubleBlock b) { stage->process (b); };
          },
          1.0 + dbToGain (-65.0) * shaperPostBand * pushPullGain },

        { "output saturator",
          [&] {
              // The constructor's -0.1 and 20 reappear in the expected gain as the trim in dB and
              // the blocker cut-off in Hz.
              auto output = std::make_shared<OutputSaturator> (context, -0.1f, 20.0f);
              output->prepare (spec);
              output->setAmounts (0.023f, 0.023f);
              return [output] (DoubleBlock b) { output->process (b); };
          },
          sineCell (0.023, 20.0, f) * cubicCell (0.023) * dbToGain (-0.1) },
    };

    // The measurement yields a magnitude, so the absolute value is taken last, after the complex
    // parts are combined. The tolerance is relative to it.
    for (const auto& c : cases)
        EXPECT_NEAR (measuredGain (c.build(), f, amplitude), std::abs (c.expected), 1e-5 * std::abs (c.expected)) << c.name;
}

TEST_F (StageFixture, PostBandStageKeepsSilenceAndHandlesBlocksBeyondItsCopy)
{
    auto makeStage = [this] (juce::uint32 maximumBlock)
    {
        auto stage = std::make_unique<ParallelColourStage> (context);
        const juce::dsp::ProcessSpec s { rate, maximumBlock, 2 };
        stage->prepare (s);
        stage->shaper.prepare (s, -100.0f);
        stage->pair.prepare (s);
        stage->pushPull.prepare (s);
        stage->shaper.setCutoff (25.0f);
        stage->pushPull.setCutoff (25.0f);
        stage->pair.setCutoff (25.0f);
        stage->shaper.setDrive (0.0f);
        stage->pushPull.setParameters (0.75f, 0.57f, 0.045f);
        return stage;
    };

    // Silence: the sine cells' blockers start settled, so nothing is added.
    {
        auto stage = makeStage (512);
        juce::AudioBuffer<double> silence (2, 512);
        for (int block = 0; block < 20; ++block)
        {
            // Processing overwrites the buffer, so it is cleared again to keep residue from
            // feeding into the next block. Checking starts at block 0, which includes any start-up
            // transient.
            silence.clear();
            stage->process (DoubleBlock (silence));
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_LT (silence.getMagnitude (ch, 0, 512), 1e-12) << "block " << block;
        }
    }

    // A block longer than the prepared copy gives what one long enough copy gives.
    auto small = makeStage (64);
    auto large = makeStage (2048);
    // 2000 samples fit the large stage's 2048 but far exceed the small one's 64, and are no
    // multiple of it (31 * 64 = 1984), so a short remainder is covered too.
    auto a = testing_helpers::noise (2, 2000, 5, 0.7);
    auto b = a;
    small->process (DoubleBlock (a));
    large->process (DoubleBlock (b));

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << " " << i;
}

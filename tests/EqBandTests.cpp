/*
 * Checks EqBand by sending a unit impulse through it and comparing the magnitude of the response
 * at chosen frequencies with values worked out independently. A band is configured first and
 * prepared last, so its settings are already in force when a test gets it. Fields written
 * afterwards take effect through update(), or through a drift tick inside process(). Filter state
 * stays in a band between calls, which is why some tests build a second, fresh band before
 * measuring the whole. The last test compares two ways of running four bands, sample for sample.
 */
#include "processing/EqBand.h"

#include "ReferenceFormulas.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

using namespace testing_helpers;

namespace
{
    constexpr double pi = juce::MathConstants<double>::pi;
    // Places and scales the counter peak: for a band at 100 Hz it sits at 100 / 1.618 = 61.8 Hz.
    constexpr double phi = 1.618033988749895;
    // Also the block size given to prepare(), so a whole response passes in one process() call. It
    // must be long enough for the tail to die away, since a cut-off tail would falsify the
    // measured magnitude.
    constexpr int responseLength = 16384;

    double fromDb (double dB) { return std::pow (10.0, dB / 20.0); }

    // A band as the response engine runs it: settings applied at once, no drift ticks, the
    // cascade flags set with the type as the engine does.
    std::unique_ptr<EqBand> makeBand (int kind, int type, float frequency, float gainDb, double sampleRate)
    {
        auto band = std::make_unique<EqBand> (kind, "band");
        // With a ramp running, the impulse would meet a filter that is still moving, and its
        // response would not be that of one fixed setting.
        band->mainSection.rampEnabled = false;
        band->counterSection.rampEnabled = false;
        band->driftEnabled = false;
        band->toleranceLeft = band->toleranceRight = 0.0f;
        band->type = type;
        band->frequency = frequency;
        band->gain = gainDb;
        // The flag makes no difference to the peak kind: its punch shapes are expected to show one
        // peak per section, while the Orfanidis kind runs two biquads.
        band->mainSection.cascade = band->counterSection.cascade = type != EqBand::peakOnly;
        // Comes after the fields are filled in, so callers that change nothing else need no
        // update() call.
        band->prepare ({ sampleRate, (juce::uint32) responseLength, 2 });
        return band;
    }

    template <typename Processor>
    juce::AudioBuffer<double> impulseResponse (Processor& processor)
    {
        // The buffer is filtered in place, and the processor keeps whatever state the end of the
        // tail leaves in it.
        auto buffer = impulse (2, responseLength);
        processor.process (buffer);
        return buffer;
    }

    double gainAt (const juce::AudioBuffer<double>& response, int channel, double frequency, double sampleRate)
    {
        return magnitudeAt (response.getReadPointer (channel), response.getNumSamples(), frequency, sampleRate);
    }

    // Magnitude of the bilinear (cookbook) peaking filter with centre f0, Q and linear gain
    // factor at its centre, evaluated at f.
    double cookbookPeakGain (double f, double f0, double Q, double gainFactor, double sampleRate)
    {
        // At f = f0 the terms without alpha cancel, leaving alpha * A over alpha / A, which is A
        // squared. The square root therefore makes the centre gain exactly gainFactor.
        const auto A = std::sqrt (gainFactor);
        const auto w0 = 2.0 * pi * f0 / sampleRate;
        const auto alpha = std::sin (w0) / (2.0 * Q);
        const auto c = -2.0 * std::cos (w0);
        // This is the unit delay at frequency f, z to the power -1 in the usual notation, hence
        // the negative angle.
        const auto z = std::polar (1.0, -2.0 * pi * f / sampleRate);
        const auto numerator = (1.0 + alpha * A) + c * z + (1.0 - alpha * A) * z * z;
        const auto denominator = (1.0 + alpha / A) + c * z + (1.0 - alpha / A) * z * z;
        return std::abs (numerator / denominator);
    }

}

//==============================================================================
TEST (EqBand, PeakKindBandsMatchTheirMainAndCounterPeaks)
{
    // Expected settings worked out from the band rules: Q from the gain, the type's gain
    // factor, and a counter peak of -(1.2 x main dB) / phi at f / phi.
    struct Case { const char* what; int type; float frequency, gainDb; double Q, mainDb, counterDb; };
    // Punchx1 multiplies the band gain by 1.6 and Punchx2 by 2.3, so +6 dB becomes 9.6 dB and -6
    // dB becomes -13.8 dB. The counter peak for 9.6 dB is then -9.6 * 1.2 / 1.618 = -7.12 dB. Peak
    // has no counter peak, which is written as 0 dB.
    const Case cases[] {
        { "LB +6 dB Peak",     EqBand::peakOnly, 100.0f,  6.0f,  0.4735, 6.0,   0.0 },
        { "LB +6 dB Punchx1",  EqBand::punchx1,  100.0f,  6.0f,  0.4735, 9.6,   -9.6 * 1.2 / phi },
        { "LMB -6 dB Punchx2", EqBand::punchx2,  800.0f,  -6.0f, 0.6875, -13.8, 13.8 * 1.2 / phi },
        { "LMB -12 dB Peak",   EqBand::peakOnly, 2000.0f, -12.0f, 1.095, -12.0, 0.0 },
        { "LB +12 dB Punchx1", EqBand::punchx1,  60.0f,   12.0f, 0.667,  19.2,  -19.2 * 1.2 / phi },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const double fs = 48000.0;
        auto band = makeBand (FilterSection::peak, c.type, c.frequency, c.gainDb, fs);
        const auto response = impulseResponse (*band);

        const auto f = (double) c.frequency;
        // Both centres are probed, and points well away from them, so that a wrong Q shows up as
        // well as a wrong gain. The highest probe is 5 * 2000 = 10000 Hz, below the 24000 Hz
        // Nyquist limit.
        for (const auto at : { f, f / phi, 2.0 * f, f / 4.0, 5.0 * f })
        {
            auto expected = cookbookPeakGain (at, f, c.Q, fromDb (c.mainDb), fs);
            if (c.type != EqBand::peakOnly)
                expected *= cookbookPeakGain (at, f / phi, c.Q, fromDb (c.counterDb), fs);

            // Dividing by the expected value makes the allowed error relative, equally strict for
            // a deep cut and a high boost.
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_NEAR (gainAt (response, ch, at, fs) / expected, 1.0, 1.0e-5) << at << " Hz, channel " << ch;
        }
    }
}

TEST (EqBand, OrfanidisKindPunchShapesCascadeTwoBiquadsPerSection)
{
    struct Case { int type; double mainDbPerBiquad, counterDbPerBiquad; };
    // Two equal biquads in series double the figure in dB: at +6 dB, Punchx2 gives 2 * 7.2 = 14.4
    // dB and Punchx1 gives 2 * 4.8 = 9.6 dB.
    const Case cases[] { { EqBand::punchx2, 7.2, -7.2 * 1.2 / phi }, { EqBand::punchx1, 4.8, -4.8 * 1.2 / phi } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        const double fs = 44100.0, f = 3000.0;
        auto band = makeBand (FilterSection::orfanidisPeak, c.type, (float) f, 6.0f, fs);

        // The sections are run separately, each with its own impulse, so each centre gain is read
        // without the skirt of the other peak.
        const auto main = impulseResponse (band->mainSection);
        const auto counter = impulseResponse (band->counterSection);
        EXPECT_NEAR (gainAt (main, 0, f, fs) / fromDb (2.0 * c.mainDbPerBiquad), 1.0, 1.0e-5);
        EXPECT_NEAR (gainAt (counter, 1, f / phi, fs) / fromDb (2.0 * c.counterDbPerBiquad), 1.0, 1.0e-5);

        // The band runs both sections: its response is their product.
        auto fresh = makeBand (FilterSection::orfanidisPeak, c.type, (float) f, 6.0f, fs);
        // A new band is needed because the first one's sections have already been run and may
        // still hold the remains of their tails.
        const auto whole = impulseResponse (*fresh);
        for (const auto at : { f, f / phi, 8000.0 })
            EXPECT_NEAR (gainAt (whole, 0, at, fs) / (gainAt (main, 0, at, fs) * gainAt (counter, 0, at, fs)), 1.0, 1.0e-9);
    }
}

TEST (EqBand, HighBandQRisesTowardsNyquistAtBaseRatesOnly)
{
    struct Case { float frequency; double sampleRate, Q; };
    // Above 15 kHz, Q climbs from 1 in proportion to the way covered towards Nyquist: at 48 kHz,
    // 3500 of 9000 Hz gives 1.467. The 96 kHz row stays at 1 although its frequency is the same,
    // and 12 kHz lies below the start of the rise.
    const Case cases[] {
        { 18500.0f, 44100.0, 1.0 + 1.2 * 3500.0 / 7050.0 }, // about 1.596
        { 18500.0f, 48000.0, 1.0 + 1.2 * 3500.0 / 9000.0 },
        { 18500.0f, 96000.0, 1.0 },
        { 12000.0f, 44100.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.frequency) + " Hz at " + juce::String (c.sampleRate));
        auto band = makeBand (FilterSection::orfanidisPeak, EqBand::peakOnly, c.frequency, 6.0f, c.sampleRate);
        const auto response = impulseResponse (*band);

        const auto G = fromDb (6.0);
        const auto w0 = 2.0 * pi * c.frequency / c.sampleRate;
        // The centre gain is 6 dB whatever the Q, so this line proves only frequency and gain.
        EXPECT_NEAR (gainAt (response, 0, c.frequency, c.sampleRate) / G, 1.0, 1.0e-5);
        // The bandwidth w0 / Q sets the prescribed Nyquist gain, so it shows the Q.
        EXPECT_NEAR (gainAt (response, 0, 0.5 * c.sampleRate, c.sampleRate), reference::prescribedNyquistGain (G, w0, w0 / c.Q), 1.0e-5);
    }
}

TEST (EqBand, TolerancesScaleTheGainsAndDualMonoSeparatesTheChannels)
{
    // Punch shapes weight the main peak's tolerance by a half; the counter peak takes it whole.
    const double fs = 48000.0, f = 400.0;
    // As factors these are about 3.02 (9.6 dB) and 0.441 (-7.12 dB).
    const auto mainG = fromDb (6.0 * 1.6), counterG = fromDb (-6.0 * 1.6 * 1.2 / phi);

    for (const bool dual : { true, false })
    {
        SCOPED_TRACE (dual ? "dual" : "linked");
        auto band = makeBand (FilterSection::peak, EqBand::punchx1, (float) f, 6.0f, fs);
        band->toleranceLeft = 0.002f;
        band->toleranceRight = 0.003f;
        band->dual = dual;
        // The tolerances and the dual flag were written after prepare(), so they need this call to
        // reach the sections.
        band->update();

        const auto main = impulseResponse (band->mainSection);
        const auto counter = impulseResponse (band->counterSection);
        // When the channels are linked, the right tolerance is ignored and the left one serves
        // both.
        const auto right = dual ? 0.003 : 0.002;

        // The main peak is expected at 1.001 times its nominal gain on the left and, in dual mode,
        // 1.0015 on the right. The limit of 1e-6 is far finer than that difference.
        EXPECT_NEAR (gainAt (main, 0, f, fs) / ((1.0 + 0.5 * 0.002) * mainG), 1.0, 1.0e-6);
        EXPECT_NEAR (gainAt (main, 1, f, fs) / ((1.0 + 0.5 * right) * mainG), 1.0, 1.0e-6);
        EXPECT_NEAR (gainAt (counter, 0, f / phi, fs) / ((1.0 + 0.002) * counterG), 1.0, 1.0e-6);
        EXPECT_NEAR (gainAt (counter, 1, f / phi, fs) / ((1.0 + right) * counterG), 1.0, 1.0e-6);

        // Linked channels must agree bit for bit, not just closely, so both need identical
        // coefficients as well as identical input.
        if (! dual)
        {
            auto fresh = makeBand (FilterSection::peak, EqBand::punchx1, (float) f, 6.0f, fs);
            fresh->toleranceLeft = 0.002f;
            fresh->toleranceRight = 0.003f;
            fresh->dual = false;
            fresh->update();
            const auto whole = impulseResponse (*fresh);
            for (int i = 0; i < responseLength; ++i)
                ASSERT_EQ (whole.getSample (0, i), whole.getSample (1, i));
        }
    }
}

TEST (EqBand, SwitchedOffBandKeepsOnlyTheTolerances)
{
    {
        SCOPED_TRACE ("Orfanidis kind without tolerances: exact pass-through");
        // A strong setting is chosen on purpose: any part of the 9 dB punch that survived the
        // switch would break the exact comparison.
        auto band = makeBand (FilterSection::orfanidisPeak, EqBand::punchx2, 5000.0f, 9.0f, 44100.0);
        band->off = true;
        band->update();

        const auto input = noise (2, 2048, 17);
        auto output = input;
        // Exactness is possible because an Orfanidis biquad designed for unity gain returns its
        // input unchanged.
        band->process (output);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 2048; ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i));
    }

    {
        SCOPED_TRACE ("peak kind with tolerances");
        const double fs = 44100.0, f = 250.0;
        auto band = makeBand (FilterSection::peak, EqBand::punchx1, (float) f, -9.0f, fs);
        band->off = true;
        band->toleranceLeft = 0.004f;
        band->toleranceRight = 0.001f;
        band->update();

        const auto main = impulseResponse (band->mainSection);
        const auto counter = impulseResponse (band->counterSection);
        // Switched off, both sections have a nominal gain of 1 and take half the tolerance: 1.002
        // on the left and 1.0005 on the right. This differs from a running punch shape, whose
        // counter peak takes the tolerance whole.
        EXPECT_NEAR (gainAt (main, 0, f, fs), 1.0 + 0.5 * 0.004, 1.0e-6);
        EXPECT_NEAR (gainAt (main, 1, f, fs), 1.0 + 0.5 * 0.001, 1.0e-6);
        EXPECT_NEAR (gainAt (counter, 0, f / phi, fs), 1.0 + 0.5 * 0.004, 1.0e-6);
        EXPECT_NEAR (gainAt (counter, 1, f / phi, fs), 1.0 + 0.5 * 0.001, 1.0e-6);
    }
}

TEST (EqBand, DriftTicksApplyNewTolerancesOnlyWhileEnabled)
{
    const double fs = 48000.0, f = 1000.0;
    auto band = makeBand (FilterSection::peak, EqBand::peakOnly, (float) f, 3.0f, fs);
    // No update() follows, so the sections still hold the coefficients made with zero tolerance.
    band->toleranceLeft = band->toleranceRight = 0.01f;

    // Drift off: fields written by the engine wait for the next update.
    auto unchanged = impulseResponse (*band);
    EXPECT_NEAR (gainAt (unchanged, 0, f, fs), fromDb (3.0), 1.0e-6);

    // Drift on with its period elapsed (a zero period always has): the block applies them.
    band->driftEnabled = true;
    band->driftPeriod = 0.0f;
    // Silence lets a block trigger the drift tick without exciting the filters, so the next
    // measurement starts from quiet states.
    auto silence = juce::AudioBuffer<double> (2, 64);
    silence.clear();
    band->process (silence);

    // Turned off again so that no further tick can happen during the measurement.
    band->driftEnabled = false;
    const auto drifted = impulseResponse (*band);
    // A Peak band applies its tolerance in full, so 0.01 gives the factor 1.01, not the 1.005 a
    // punch shape's main peak would have.
    EXPECT_NEAR (gainAt (drifted, 1, f, fs), 1.01 * fromDb (3.0), 1.0e-6);
}

// All four bands in shared loops give what one band after the other gives, while their
// section ramps glide to new settings.
TEST (EqBand, InSeriesMatchesOneAfterTheOther)
{
    // The bands are prepared for two channels in both passes, so a mono buffer on a stereo band is
    // covered too.
    for (int channels : { 1, 2 })
    {
        const auto makeBands = [] (double rate)
        {
            std::vector<std::unique_ptr<EqBand>> bands;
            bands.push_back (makeBand (2, EqBand::punchx1, 120.0f, 6.0f, rate));
            bands.push_back (makeBand (2, EqBand::peakOnly, 700.0f, -4.0f, rate));
            bands.push_back (makeBand (3, EqBand::punchx2, 3000.0f, 5.0f, rate));
            bands.push_back (makeBand (3, EqBand::punchx1, 9000.0f, -7.0f, rate));
            // Ramps are enabled only after makeBand() has prepared the band, so the starting
            // settings are already in place and only the later gain change glides.
            for (auto& band : bands)
                band->mainSection.rampEnabled = band->counterSection.rampEnabled = true;
            return bands;
        };

        auto together = makeBands (48000.0), alone = makeBands (48000.0);
        auto a = noise (channels, 5000, 31), b = a;
        int blocks = 0;

        const auto run = [&] (std::vector<std::unique_ptr<EqBand>>& bands, juce::AudioBuffer<double>& buffer, bool inSeries)
        {
            // Reset for each run, so both sets of bands change their settings at the same block.
            blocks = 0;
            processInBlocks (buffer, 512, [&] (juce::AudioBuffer<double>& piece)
            {
                // True on the third block, after 1024 samples. The filters then hold signal, and
                // the glide spans several of the following blocks.
                if (blocks++ == 2)
                    for (auto& band : bands)
                    {
                        band->gain += 3.0f;
                        band->update();
                    }

                if (inSeries)
                {
                    // The vector keeps ownership. The order of the pointers is the order of
                    // processing and must match the loop in the other branch.
                    EqBand* pointers[] { bands[0].get(), bands[1].get(), bands[2].get(), bands[3].get() };
                    EqBand::processInSeries (pointers, 4, piece);
                }
                else
                {
                    for (auto& band : bands)
                        band->process (piece);
                }
            });
        };

        // Each run needs its own set of bands, because processing advances both the filter states
        // and the ramps.
        run (together, a, true);
        run (alone, b, false);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "channels " << channels << ", channel " << ch << ", sample " << i;
    }
}

/*
 * Drives an IOMeter without a running clock and checks its clamped readings, its RMS hold, and the
 * text, colour and painting of its numbers. The providers return four fixture values, so a test
 * sets a level, polls to make the meter take it in, and then reads the result. Calling a side's
 * hold timer releases its hold, and further polls then walk it down to the reading. The last test
 * puts a real processor behind the providers.
 */
#include "editor/IOMeter.h"
#include "processing/PluginProcessor.h"

#include <gtest/gtest.h>

// The timers are driven by calling the callback directly: one poll stands for 50 ms, a call
// of a hold timer for its 1000 ms running out.
class IOMeterTest : public ::testing::Test
{
protected:
    // Makes the meter take in the provider values count times; poll (19) stands for 950 ms, just
    // short of the hold time.
    void poll (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            meter.timerCallback (IOMeter::pollTimer);
    }

    void holdRunsOut (IOMeter::Side side)
    {
        meter.timerCallback (side == IOMeter::input ? IOMeter::inputHoldTimer : IOMeter::outputHoldTimer);
    }

    // Declared ahead of the meter, because members are built in this order and the providers read
    // these through this. The start value lies below the meter's floor, so an untouched side reads
    // -60.
    float inputRms = -100.0f, inputPeak = -100.0f, outputRms = -100.0f, outputPeak = -100.0f;

    IOMeter meter { [this] { return inputRms; },  [this] { return inputPeak; },
                    [this] { return outputRms; }, [this] { return outputPeak; } };
};

struct ReadingCase
{
    float rmsProvider, peakProvider;
    float rmsReading, peakReading;
};

// GoogleTest finds this function by its name and uses it to describe a failing case instead of
// dumping the struct's bytes.
void PrintTo (const ReadingCase& c, std::ostream* os) { *os << "rms " << c.rmsProvider << ", peak " << c.peakProvider; }

class IOMeterReadings : public IOMeterTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P (IOMeterReadings, RmsGetsThreeDecibelsAndBothAreClamped)
{
    const auto& c = GetParam();
    inputRms = outputRms = c.rmsProvider;
    inputPeak = outputPeak = c.peakProvider;
    poll();

    for (const auto side : { IOMeter::input, IOMeter::output })
    {
        EXPECT_FLOAT_EQ (meter.getRmsReading (side), c.rmsReading);
        EXPECT_FLOAT_EQ (meter.getPeakReading (side), c.peakReading);
    }
}

// The rows sit around the limits -60 and 12. An RMS of -62.5 plus 3 dB is -59.5, just inside,
// while -63 lands exactly on -60. At the top, 9 lands exactly on 12 and 10 gives 13, which is cut
// to 12. The peak gets no addition, so -14 stays -14.
INSTANTIATE_TEST_SUITE_P (Levels, IOMeterReadings, ::testing::Values (
    ReadingCase { -100.0f, -100.0f, -60.0f, -60.0f },   // the processor's silence
    ReadingCase { -63.0f,  -60.5f,  -60.0f, -60.0f },
    ReadingCase { -62.5f,  -59.5f,  -59.5f, -59.5f },
    ReadingCase { -20.0f,  -14.0f,  -17.0f, -14.0f },
    ReadingCase { 0.0f,    0.0f,    3.0f,   0.0f },
    ReadingCase { 9.0f,    12.0f,   12.0f,  12.0f },
    ReadingCase { 10.0f,   20.0f,   12.0f,  12.0f }
));

TEST_F (IOMeterTest, RmsHoldKeepsTheMaximumForASecondThenFalls)
{
    meter.setMode (IOMeter::rmsMode);

    inputRms = -10.0f;
    poll();
    EXPECT_FLOAT_EQ (meter.getRmsHold (IOMeter::input), -7.0f) << "a new maximum shows at once";
    EXPECT_TRUE (meter.isTimerRunning (IOMeter::inputHoldTimer));
    EXPECT_EQ (meter.getTimerInterval (IOMeter::inputHoldTimer), 1000);
    EXPECT_EQ (meter.getText (IOMeter::input), "-7.0");

    inputRms = -30.0f;
    poll (19);
    EXPECT_FLOAT_EQ (meter.getRmsHold (IOMeter::input), -7.0f) << "held until the hold time runs out";
    EXPECT_FLOAT_EQ (meter.getRmsReading (IOMeter::input), -27.0f);

    holdRunsOut (IOMeter::input);
    EXPECT_FALSE (meter.isTimerRunning (IOMeter::inputHoldTimer));
    EXPECT_TRUE (meter.isHoldReleased (IOMeter::input));

    // 20 of the ramp's 220 steps per poll: 11 polls from -7 to -27.
    for (int k = 1; k <= 10; ++k)
    {
        poll();
        // The fall of 20 dB takes 11 equal steps of about 1.82 dB, so the first poll gives about
        // -8.82. The tolerance absorbs the rounding that adds up over the steps.
        EXPECT_NEAR (meter.getRmsHold (IOMeter::input), -7.0f - 20.0f * (float) k / 11.0f, 1.0e-4f) << "poll " << k;
    }

    poll();
    EXPECT_FLOAT_EQ (meter.getRmsHold (IOMeter::input), -27.0f);
    EXPECT_EQ (meter.getText (IOMeter::input), "-27.0");

    // Having reached the reading, the next poll counts it as a maximum again: held, with
    // the timer restarted.
    poll();
    EXPECT_FALSE (meter.isHoldReleased (IOMeter::input));
    EXPECT_TRUE (meter.isTimerRunning (IOMeter::inputHoldTimer));
}

TEST_F (IOMeterTest, NewMaximumDuringTheFallJumpsAtOnce)
{
    inputRms = -10.0f;
    poll();
    inputRms = -40.0f;
    poll();
    holdRunsOut (IOMeter::input);
    // Three of the ramp's 11 polls from -7 towards -37 bring the hold to about -15.2. The
    // assertion below makes sure a fall is in progress, as otherwise the jump would prove nothing.
    poll (3);
    ASSERT_LT (meter.getRmsHold (IOMeter::input), -7.0f);

    // This reads as -9, above the falling hold but below the first maximum of -7, so the
    // comparison has to be with where the hold stands now.
    inputRms = -12.0f;
    poll();
    EXPECT_FLOAT_EQ (meter.getRmsHold (IOMeter::input), -9.0f);
    EXPECT_FALSE (meter.isHoldReleased (IOMeter::input));

    inputRms = -40.0f;
    // The jump also ended the release, so lower readings leave the new maximum standing.
    poll (5);
    EXPECT_FLOAT_EQ (meter.getRmsHold (IOMeter::input), -9.0f);
}

TEST_F (IOMeterTest, SidesHoldIndependently)
{
    inputRms = -10.0f;
    outputRms = -20.0f;
    poll();
    inputRms = outputRms = -40.0f;
    poll();

    holdRunsOut (IOMeter::output);
    // This poll reaches both sides, so an input hold that shared the output's release would move
    // off -7 here.
    poll();
    EXPECT_FLOAT_EQ (meter.getRmsHold (IOMeter::input), -7.0f);
    EXPECT_LT (meter.getRmsHold (IOMeter::output), -17.0f);
}

TEST_F (IOMeterTest, ModeChoosesTheNumberShown)
{
    // The four levels differ, so a mix-up of sides or of RMS and peak shows in the text. -12.34
    // checks the rounding to one decimal, and the RMS numbers carry their 3 dB: -17.0 and -3.0.
    inputRms = -20.0f;   inputPeak = -12.34f;
    outputRms = -6.0f;   outputPeak = 1.0f;
    poll();

    EXPECT_EQ (meter.getMode(), IOMeter::peakMode) << "Peak until the panel says otherwise";
    EXPECT_EQ (meter.getText (IOMeter::input), "-12.3");
    EXPECT_EQ (meter.getText (IOMeter::output), "1.0");

    meter.setMode (IOMeter::rmsMode);
    EXPECT_EQ (meter.getText (IOMeter::input), "-17.0");
    EXPECT_EQ (meter.getText (IOMeter::output), "-3.0");
}

struct ColourCase
{
    int mode;
    float peak;
    bool red;
};

void PrintTo (const ColourCase& c, std::ostream* os) { *os << (c.mode == IOMeter::rmsMode ? "RMS" : "Peak") << " mode, peak " << c.peak; }

class IOMeterColours : public IOMeterTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P (IOMeterColours, RedFromZeroDecibelsByThePeakInEitherMode)
{
    const auto& c = GetParam();
    meter.setMode (c.mode);
    inputPeak = outputPeak = c.peak;
    // The RMS stays far below 0 dB in every row, so red in RMS mode can come from the peak alone.
    inputRms = outputRms = -30.0f;
    poll();

    const auto expected = c.red ? juce::Colours::red : juce::Colours::white;
    EXPECT_EQ (meter.getTextColour (IOMeter::input), expected);
    EXPECT_EQ (meter.getTextColour (IOMeter::output), expected);
}

// 0.0 is already red and -0.1 still white, which makes the limit inclusive. 20.0 is clamped to 12
// and stays red.
INSTANTIATE_TEST_SUITE_P (Peaks, IOMeterColours, ::testing::Values (
    ColourCase { IOMeter::peakMode, 0.0f,  true },
    ColourCase { IOMeter::peakMode, -0.1f, false },
    ColourCase { IOMeter::peakMode, 20.0f, true },
    ColourCase { IOMeter::rmsMode,  0.0f,  true },
    ColourCase { IOMeter::rmsMode,  -0.1f, false }
));

TEST_F (IOMeterTest, PaintsEachNumberInItsOwnHalfAndColour)
{
    inputPeak = -20.0f;
    outputPeak = 0.0f;
    poll();
    meter.setSize (170, 48);

    // The image starts fully transparent, so a pixel with any alpha was painted by the meter. The
    // inner block ends the Graphics before the pixels are read.
    juce::Image image (juce::Image::ARGB, 170, 48, true);
    {
        juce::Graphics g (image);
        meter.paintEntireComponent (g, false);
    }

    const auto countPixels = [&image] (int x0, int x1, auto&& predicate)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = x0; x < x1; ++x)
                if (predicate (image.getPixelAt (x, y)))
                    ++n;
        return n;
    };

    // Glyph edges are blended, so both tests take strongly covered pixels and leave a margin in
    // the colour values.
    const auto isRed = [] (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() > 200 && c.getGreen() < 60; };
    const auto isWhite = [] (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };

    EXPECT_GT (countPixels (93, 170, isRed), 20) << "the output number, red at 0 dB";
    EXPECT_EQ (countPixels (93, 170, isWhite), 0);
    EXPECT_GT (countPixels (0, 76, isWhite), 20) << "the input number, white";
    EXPECT_EQ (countPixels (0, 76, isRed), 0);
    EXPECT_EQ (countPixels (76, 93, [] (juce::Colour c) { return c.getAlpha() > 0; }), 0) << "nothing between the numbers";
}

// The meter with the providers the main panel gives it: the processor's fast and hold readings.
TEST (IOMeterWithProcessor, ZeroSampleBlockShowsTheFloor)
{
    PluginProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    IOMeter meter ([&processor] { return processor.getFastMeterLevel (0); },
                   [&processor] { return processor.getHoldMeterLevel (0); },
                   [&processor] { return processor.getFastMeterLevel (1); },
                   [&processor] { return processor.getHoldMeterLevel (1); });

    juce::MidiBuffer midi;
    // A constant 0.5 is about -6.02 dB, so the peak passes -7, and so does the RMS hold with its 3
    // dB added. The assertions make sure the meter is up before the empty block brings it down.
    juce::AudioBuffer<double> loud (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (loud.getWritePointer (ch), 0.5, 512);
    processor.processBlock (loud, midi);
    meter.timerCallback (IOMeter::pollTimer);
    ASSERT_GT (meter.getPeakReading (IOMeter::input), -7.0f);
    ASSERT_GT (meter.getRmsHold (IOMeter::input), -7.0f);

    juce::AudioBuffer<double> empty (2, 0);
    processor.processBlock (empty, midi);
    meter.timerCallback (IOMeter::pollTimer);

    EXPECT_EQ (meter.getText (IOMeter::input), "-60.0");
    EXPECT_EQ (meter.getText (IOMeter::output), "-60.0");

    // The empty block leaves the processor's levels at -60 rather than -100, so the RMS reading is
    // -60 + 3 = -57, above the meter's floor. The RMS hold still stands near -3, so both hold
    // timers are fired and 11 polls take it down the whole ramp.
    meter.setMode (IOMeter::rmsMode);
    meter.timerCallback (IOMeter::inputHoldTimer);
    meter.timerCallback (IOMeter::outputHoldTimer);
    for (int i = 0; i < 11; ++i)
        meter.timerCallback (IOMeter::pollTimer);

    EXPECT_EQ (meter.getText (IOMeter::input), "-57.0");
    EXPECT_EQ (meter.getText (IOMeter::output), "-57.0");
}

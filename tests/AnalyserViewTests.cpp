#include "EditorTestHelpers.h"
#include "LookTestHelpers.h"

#include "editor/AnalyserView.h"
#include "editor/IRGraph.h"
#include "processing/AudioBlockFifo.h"

#include <cmath>

namespace
{
    std::vector<float> sine (int length, double frequency, double rate, float amplitude)
    {
        std::vector<float> samples ((size_t) length);
        for (int i = 0; i < length; ++i)
            samples[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate);
        return samples;
    }

    // Plays a tone into the processor as the host's audio thread would (both channels).
    void playTone (PluginProcessor& processor, double frequency, int length)
    {
        const auto rate = processor.preparedSampleRate.load();
        const auto block = processor.preparedBlockSize.load();
        const auto tone = sine (length, frequency, rate, 1.0f);
        juce::MidiBuffer midi;

        for (int start = 0; start < length; start += block)
        {
            const auto n = juce::jmin (block, length - start);
            juce::AudioBuffer<double> buffer (2, n);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (ch, i, tone[(size_t) (start + i)]);
            processor.processBlock (buffer, midi);
        }
    }

    // The path vertex highest on screen (the smallest y).
    juce::Point<float> peakOf (const juce::Path& path)
    {
        juce::Point<float> peak { 0.0f, std::numeric_limits<float>::max() };
        for (juce::Path::Iterator i (path); i.next();)
            if (i.elementType == juce::Path::Iterator::lineTo && i.y1 < peak.y)
                peak = { i.x1, i.y1 };
        return peak;
    }

    std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
    {
        std::vector<juce::Point<float>> points;
        for (juce::Path::Iterator i (path); i.next();)
            if (i.elementType == juce::Path::Iterator::startNewSubPath || i.elementType == juce::Path::Iterator::lineTo)
                points.push_back ({ i.x1, i.y1 });
        return points;
    }

    // Where bin k lies on the plot's logarithmic axis from 10 Hz to half the rate.
    float axisX (int k, double rate, int fftSize, float width)
    {
        const auto t = juce::jlimit (0.0, 1.0, (std::log10 (k * rate / fftSize) - 1.0) / (std::log10 (rate / 2.0) - 1.0));
        return (float) std::floor (width * t);
    }

    // The x of each vertical line drawn along the middle row of an image, as the centre of
    // its coverage, with its strength (the sum of its alpha: a line of thickness 1 at half
    // opacity sums to about 128, one of thickness 0.5 to about 64).
    std::vector<std::pair<float, float>> verticalLines (const juce::Image& image)
    {
        std::vector<std::pair<float, float>> lines;
        const int y = image.getHeight() / 2;
        float sum = 0.0f, moment = 0.0f;
        for (int x = 0; x <= image.getWidth(); ++x)
        {
            const auto a = x < image.getWidth() ? (float) image.getPixelAt (x, y).getAlpha() : 0.0f;
            if (a > 0.0f)
            {
                sum += a;
                moment += a * ((float) x + 0.5f);
            }
            else if (sum > 0.0f)
            {
                lines.push_back ({ moment / sum, sum });
                sum = moment = 0.0f;
            }
        }
        return lines;
    }

    // Level on the spectrum's vertical scale: -3 dB at the top, -90 dB 10 pixels below the bottom.
    float levelAt (float y, float height)
    {
        return -90.0f + ((height + 10.0f) - y) * 87.0f / (height + 10.0f);
    }

    class SpectrumViewTest : public testing_helpers::EditorFixture
    {
    protected:
        SpectAnalyserComponent& makeView()
        {
            view = std::make_unique<SpectAnalyserComponent> (*processor);
            view->setSize (600, 400);
            return *view;
        }

        void TearDown() override
        {
            view.reset();
            EditorFixture::TearDown();
        }

        std::unique_ptr<SpectAnalyserComponent> view;
    };
}

//==============================================================================
TEST_F (SpectrumViewTest, FullScaleSinePeaksAtItsFrequencyWithinOneBin)
{
    constexpr double rate = 48000.0;
    processor->prepareToPlay (rate, 4096);
    ASSERT_EQ (processor->spectrumOrder.load(), 12);

    for (const auto frequency : { 200.0, 1000.0, 5000.0, 15000.0 })
    {
        SCOPED_TRACE (frequency);
        playTone (*processor, frequency, 8192);

        auto& spectrum = makeView();
        spectrum.timerCallback();
        ASSERT_EQ (spectrum.inputAnalyser.order, 12);

        const auto peak = peakOf (spectrum.inputAnalyser.latestPath);
        const auto k = (int) std::lround (frequency * 4096 / rate);
        EXPECT_GE (peak.x, axisX (k - 1, rate, 4096, 600.0f));
        EXPECT_LE (peak.x, axisX (k + 1, rate, 4096, 600.0f));

        // 0 dB for a full-scale sine, tilted by 0.7 dB per octave about 5 kHz; the window
        // and the smoothing across frequency cost it at most a dB or two.
        const auto expected = -0.7f * std::log2 ((float) frequency / 5000.0f);
        EXPECT_NEAR (levelAt (peak.y, 400.0f), expected, 2.5f);
    }
}

TEST_F (SpectrumViewTest, TonesPeakOnTheGridLinesOfTheirFrequencies)
{
    constexpr double rate = 48000.0;
    processor->prepareToPlay (rate, 4096);

    for (const auto& [frequency, line] : { std::pair (1000.0, 2), std::pair (10000.0, 1) })
    {
        SCOPED_TRACE (frequency);
        IRGraph graph (*processor, [] { return std::vector<double> (4096, 1.0); });
        graph.sampleRate = (float) rate;
        graph.setSize (720, 689);
        const auto plot = graph.plotArea;
        ASSERT_EQ (graph.spectrumView.getBounds(), plot);

        // The grid as the view draws it, with the plot's top-left corner at the origin; at
        // 48 kHz its labelled lines are 10 Hz, 100 Hz, 1 kHz and 10 kHz (the one at 10 Hz
        // half outside the plot).
        juce::Image grid (juce::Image::ARGB, plot.getWidth(), plot.getHeight(), true);
        {
            juce::Graphics g (grid);
            graph.drawFrequencyGrid (g);
        }
        std::vector<float> labelled;
        for (const auto& [x, strength] : verticalLines (grid))
            if (strength > 96.0f)
                labelled.push_back (x);
        ASSERT_GE (labelled.size(), 3u);
        const auto x1k = labelled[labelled.size() - 2], x10k = labelled.back();
        const auto lineX = labelled[labelled.size() - (size_t) line];

        playTone (*processor, frequency, 8192);
        graph.spectrumView.timerCallback();

        // Within one bin of its line, and the pixel the outline's x is rounded down to.
        const auto binWidth = rate / 4096;
        const auto tolerance = (x10k - x1k) * (float) std::log10 ((frequency + binWidth) / frequency) + 1.0f;
        EXPECT_NEAR (peakOf (graph.spectrumView.inputAnalyser.latestPath).x, lineX, tolerance);
    }
}

TEST (SpectrumAnalyser, TiltRaisesLowTonesAndLowersHighOnesAboutFiveKilohertz)
{
    // Bins of exactly 10 Hz, so that each tone lies on a bin.
    constexpr double rate = 40960.0;
    AudioBlockFifo source;
    SpectrumAnalyser analyser (source);
    analyser.setOrder (12);

    const struct { double frequency; float expectedDb; } cases[] {
        { 2500.0,  -6.0206f + 0.7f },
        { 5000.0,  -6.0206f },
        { 10000.0, -6.0206f - 0.7f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frequency);
        const auto tone = sine (4096, c.frequency, rate, 0.5f);
        analyser.appendSamples (tone.data(), (int) tone.size());
        analyser.analyseFrame (-90.0f, (float) rate);
        EXPECT_NEAR (analyser.analysisData[(size_t) (c.frequency / 10.0)], c.expectedDb, 0.02f);
    }
}

TEST (SpectrumAnalyser, PeaksRiseAtOnceAndFallLinearlyWithinAboutHalfASecondAtEveryRate)
{
    AudioBlockFifo source;
    SpectrumAnalyser analyser (source);
    const int fftSize = analyser.getFftSize();
    const juce::Rectangle<float> area (0.0f, 0.0f, 600.0f, 400.0f);
    constexpr size_t bin = 100;

    for (const auto rate : { 32000.0f, 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        std::vector<float> levels ((size_t) fftSize / 2, -90.0f);
        levels[bin] = -20.0f;
        analyser.buildPath (levels, area, fftSize, rate / (float) fftSize, -90.0f, rate);

        // Shown at once (after the smoothing across frequency: 0.25 x -90 + 0.75 x -20).
        std::vector<float> shown { levels[bin] };
        EXPECT_FLOAT_EQ (shown.back(), -37.5f);

        for (int frame = 0; frame < 400 && shown.back() > -90.0f; ++frame)
        {
            std::fill (levels.begin(), levels.end(), -90.0f);
            analyser.buildPath (levels, area, fftSize, rate / (float) fftSize, -90.0f, rate);
            shown.push_back (levels[bin]);
        }

        // About 0.6 s of 33 ms ticks; before the whole-number ratio was kept at 1 or more,
        // a peak at 32 kHz took some 6400 frames.
        const auto frames = (int) shown.size() - 1;
        EXPECT_GE (frames, 12);
        EXPECT_LE (frames, 21);
        EXPECT_EQ (shown.back(), -90.0f);

        // A straight line in dB from the third frame on.
        for (size_t i = 3; i + 1 < shown.size(); ++i)
            EXPECT_NEAR (shown[i - 1] - shown[i], shown[2] - shown[3], 1.0e-3f) << "frame " << i;
    }
}

TEST_F (SpectrumViewTest, AnOrderChangeResetsBothSpectraToSilence)
{
    processor->prepareToPlay (48000.0, 4096);
    playTone (*processor, 1000.0, 8192);

    auto& spectrum = makeView();
    spectrum.hideInput = spectrum.hideOutput = false;
    spectrum.timerCallback();
    ASSERT_LT (peakOf (spectrum.inputAnalyser.latestPath).y, 400.0f);
    ASSERT_LT (peakOf (spectrum.outputAnalyser.latestPath).y, 400.0f);
    ASSERT_FALSE (look_helpers::isClear (look_helpers::paint (spectrum)));

    processor->prepareToPlay (48000.0, 512);
    spectrum.timerCallback();
    for (auto* analyser : { &spectrum.inputAnalyser, &spectrum.outputAnalyser })
    {
        EXPECT_EQ (analyser->order, 9);
        EXPECT_EQ (analyser->getFftSize(), 512);
        EXPECT_EQ (analyser->windowBuffer.getNumSamples(), 512);
        EXPECT_EQ (analyser->windowBuffer.getMagnitude (0, 0, 512), 0.0f);
        EXPECT_TRUE (analyser->latestPath.isEmpty());
    }
    EXPECT_TRUE (look_helpers::isClear (look_helpers::paint (spectrum)));

    // Silence draws below the bottom edge. (Only the input is silent: the engine's output
    // still carries the tail of the tone.)
    juce::AudioBuffer<double> silence (2, 512);
    silence.clear();
    juce::MidiBuffer midi;
    processor->processBlock (silence, midi);
    spectrum.timerCallback();
    const auto points = pointsOf (spectrum.inputAnalyser.latestPath);
    ASSERT_EQ (points.size(), 256u);
    for (const auto& p : points)
        ASSERT_GT (p.y, 400.0f);

    spectrum.hideOutput = true;
    EXPECT_TRUE (look_helpers::isClear (look_helpers::paint (spectrum)));
}

TEST_F (SpectrumViewTest, BothSpectraTakeTheSameBlocksWhenATickFallsBetweenAnInputAndItsOutput)
{
    processor->prepareToPlay (48000.0, 512);
    auto& spectrum = makeView();
    spectrum.timerCallback(); // takes the silence that preparation leaves

    // The audio thread has pushed a block's input copy but not yet its output copy.
    playTone (*processor, 1000.0, 1024);
    juce::AudioBuffer<float> early (1, 256);
    early.clear();
    processor->inputFifo.push (early);
    ASSERT_EQ (processor->inputFifo.getFifo().getNumReady(), processor->outputFifo.getFifo().getNumReady() + 1);

    spectrum.timerCallback();
    EXPECT_EQ (processor->outputFifo.getFifo().getNumReady(), 0);
    EXPECT_EQ (processor->inputFifo.getFifo().getNumReady(), 1); // waits for its output copy
}

TEST_F (SpectrumViewTest, HideFlagsHideTheirFills)
{
    auto& spectrum = makeView();
    spectrum.inputAnalyser.latestPath.startNewSubPath (0.0f, 80.0f);
    spectrum.inputAnalyser.latestPath.lineTo (600.0f, 80.0f);
    spectrum.outputAnalyser.latestPath.startNewSubPath (0.0f, 240.0f);
    spectrum.outputAnalyser.latestPath.lineTo (600.0f, 240.0f);

    const juce::Colour none, yellow { 0xA6FFFF00 }, blue { 0xA604C5ED };
    const auto both = yellow.overlaidWith (blue);

    const struct { bool hideInput, hideOutput; juce::Colour upper, lower; } cases[] {
        { false, false, yellow, both },
        { true,  false, none,   blue },
        { false, true,  yellow, yellow },
        { true,  true,  none,   none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.hideInput) + juce::String ((int) c.hideOutput));
        spectrum.hideInput = c.hideInput;
        spectrum.hideOutput = c.hideOutput;
        const auto image = look_helpers::paint (spectrum);

        EXPECT_TRUE (look_helpers::samePixel (image.getPixelAt (300, 160), c.upper, 4)) << look_helpers::describe (image.getPixelAt (300, 160));
        EXPECT_TRUE (look_helpers::samePixel (image.getPixelAt (300, 320), c.lower, 4)) << look_helpers::describe (image.getPixelAt (300, 320));
        EXPECT_EQ (image.getPixelAt (300, 40).getAlpha(), 0);
    }

    // Presses go through to the response view underneath.
    bool self = true, children = false;
    spectrum.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
}

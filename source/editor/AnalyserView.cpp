/*
 * Turns the audio in the input and output FIFOs into two filled spectrum curves. On a timer tick
 * each analyser slides the waiting samples into its window, transforms them once, and passes the
 * levels through one queue and the finished path through another, until the newest path rests in
 * latestPath for paint to fill. Peaks rise at once and fall gradually, so buildPath keeps a state
 * per bin between frames. A change of transform order is applied at the end of a tick, when both
 * analysers have emptied their queues.
 */
#include "AnalyserView.h"

#include "AnalyserColours.h"

#include "processing/AudioBlockFifo.h"
#include "processing/PluginProcessor.h"

#include <cmath>
#include <cstring>

namespace
{
    // Levels are tilted around 5 kHz: a bin at 10 kHz is lowered by 0.7 dB and one at 2.5 kHz
    // raised by 0.7 dB.
    constexpr float tiltDbPerOctave = 0.7f;
    constexpr float tiltNeutralFrequency = 5000.0f;
    constexpr float releaseSeconds = 0.2f;
    constexpr int releaseStepsPerFrame = 500;

    const juce::Colour inputFill = analyserColours::input.withAlpha (analyserColours::fillAlpha);
    const juce::Colour outputFill = analyserColours::output.withAlpha (analyserColours::fillAlpha);

    // Reads a waiting entry of a one-entry queue; false when there is none.
    template <typename Slot, typename Use>
    bool readOne (juce::AbstractFifo& fifo, std::vector<Slot>& slots, Use&& use)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (1, start1, size1, start2, size2);
        if (size1 + size2 == 0)
            return false;

        // The callback gets the slot itself and may modify it or swap its contents out. The slot
        // is released only afterwards, so a writer cannot refill it in the meantime.
        use (slots[(size_t) (size1 > 0 ? start1 : start2)]);
        fifo.finishedRead (size1 + size2);
        return true;
    }

    // Writes one entry; a full queue drops it.
    template <typename Slot, typename Fill>
    void writeOne (juce::AbstractFifo& fifo, std::vector<Slot>& slots, Fill&& fill)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToWrite (1, start1, size1, start2, size2);
        if (size1 + size2 == 0)
            return;

        fill (slots[(size_t) (size1 > 0 ? start1 : start2)]);
        fifo.finishedWrite (size1 + size2);
    }
}

//==============================================================================
SpectrumAnalyser::SpectrumAnalyser (AudioBlockFifo& source)
    : spectrumSlots ((size_t) spectrumFifo.getTotalSize()),
      fifoSource (&source),
      pathSlots ((size_t) pathFifo.getTotalSize())
{
    // The slot vectors need their final count before this call, because setOrder sizes the slots
    // that exist and adds none.
    setOrder (order);
}

// Rebuilds all buffers whose length follows the transform size. The bin states are left alone
// here; prepareBinStates renews them when the next path has a different number of bins.
void SpectrumAnalyser::setOrder (int newOrder)
{
    order = newOrder;
    const int n = getFftSize();

    fft = std::make_unique<juce::dsp::FFT> (order);

    window.resize ((size_t) n);
    const auto denominator = (double) juce::jmax (1, n - 1);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const auto phase = juce::MathConstants<double>::twoPi * i / denominator;
        // A four-term Blackman-Harris window: the terms add up to 1 in the middle and to 0.00006
        // at both ends. Its mean is close to 0.35875, so the scale below comes to about 2.79.
        const auto w = 0.35875 - 0.48829 * std::cos (phase) + 0.14128 * std::cos (2.0 * phase) - 0.01168 * std::cos (3.0 * phase);
        window[(size_t) i] = (float) w;
        sum += w;
    }

    // Mean 1, so that a full-scale sine reads 0 dB whatever the order.
    const auto scale = sum > 0.0 ? (float) (n / sum) : 1.0f;
    for (auto& w : window)
        w *= scale;

    // The frequency-only transform works in place and needs room for 2n floats, although its input
    // is n samples.
    analysisData.assign ((size_t) (2 * n), 0.0f);
    for (auto& slot : spectrumSlots)
        slot.assign ((size_t) (2 * n), 0.0f);

    windowBuffer.setSize (1, n);
    windowBuffer.clear();

    // What was shown belonged to the old signal and resolution.
    spectrumFifo.reset();
    pathFifo.reset();
    latestPath.clear();
}

// Keeps the latest n samples in time order, oldest first. With n = 4096 and 1600 new samples, 2496
// old ones move to the front and the new ones follow from index 2496.
void SpectrumAnalyser::appendSamples (const float* samples, int numSamples)
{
    if (numSamples <= 0)
        return;

    const int n = windowBuffer.getNumSamples();
    auto* data = windowBuffer.getWritePointer (0);

    // A block that fills the whole window replaces it, and just its last n samples count.
    if (numSamples >= n)
    {
        juce::FloatVectorOperations::copy (data, samples + (numSamples - n), n);
        return;
    }

    // Source and destination overlap whenever fewer than half the samples are replaced, which
    // memmove allows and memcpy does not.
    std::memmove (data, data + numSamples, sizeof (float) * (size_t) (n - numSamples));
    juce::FloatVectorOperations::copy (data + (n - numSamples), samples, numSamples);
}

void SpectrumAnalyser::analyseFrame (float floorDb, float rate)
{
    sampleRate = rate;
    const int n = getFftSize();
    const int numBins = n / 2;

    std::fill (analysisData.begin(), analysisData.end(), 0.0f);
    juce::FloatVectorOperations::multiply (analysisData.data(), windowBuffer.getReadPointer (0), window.data(), n);
    fft->performFrequencyOnlyForwardTransform (analysisData.data(), true);

    for (int k = 0; k < numBins; ++k)
    {
        // With a window of mean 1, a full-scale sine centred on a bin reaches a magnitude of n /
        // 2, so this division brings it to 1, or 0 dB.
        auto magnitude = analysisData[(size_t) k] / ((float) n / 2.0f);
        if (! std::isfinite (magnitude))
            magnitude = 0.0f;

        auto level = magnitude > 0.0f ? juce::jmax (floorDb, 20.0f * std::log10 (magnitude)) : floorDb;

        const auto frequency = (float) k * rate / (float) n;
        // Bin 0 is left out because its logarithm is undefined, and bins at the floor are left out
        // so that silence stays flat. The tilt comes after the floor, so a treble bin just above
        // the floor can end slightly below it.
        if (k >= 1 && frequency > 0.0f && level > floorDb)
            level -= tiltDbPerOctave * std::log2 (frequency / tiltNeutralFrequency);

        analysisData[(size_t) k] = level;
    }
}

void SpectrumAnalyser::prepareBinStates (size_t numBins, int rate)
{
    // The states must survive from frame to frame, or no fall would ever progress; only a new bin
    // count or rate starts them afresh.
    if (binStates.size() == numBins && binStatesSampleRate == rate)
        return;

    BinState fresh;
    fresh.releaseLength = (int) (releaseSeconds * (float) rate);
    binStates.assign (numBins, fresh);
    binStatesSampleRate = rate;
}

juce::Path SpectrumAnalyser::buildPath (std::vector<float>& levels, juce::Rectangle<float> area, int fftSize,
                                        float binWidth, float floorDb, float rate)
{
    juce::Path path;
    const auto numBins = (size_t) juce::jmin ((int) levels.size(), fftSize / 2);

    // No frequency axis without a rate above the axis' left end.
    if (numBins == 0 || ! (rate / 2.0f > minimumFrequency))
        return path;

    // Smooths from left to right in place, so each bin takes in its already smoothed neighbour:
    // -80, 0, -80 becomes -80, -20, -65.
    for (size_t k = 1; k < numBins; ++k)
        levels[k] = 0.25f * levels[k - 1] + 0.75f * levels[k];

    prepareBinStates (numBins, (int) rate);

    // Below 44.1 kHz the whole-number ratio is 0, which would leave a peak standing for
    // minutes; one step per frame keeps the fall near its 0.2 s at every rate.
    const int stepsPerFrame = releaseStepsPerFrame * juce::jmax (1, (int) rate / 44100);

    for (size_t k = 0; k < numBins; ++k)
    {
        auto& bin = binStates[k];
        const auto level = levels[k];

        // A louder level takes over at once and cancels a fall in progress. A steady level drops
        // by a single small step in one frame and is lifted back here in the next.
        if (level > bin.current)
        {
            bin.current = bin.target = level;
            bin.countdown = 0;
        }
        else
        {
            // A fall is counted in steps. At 48 kHz it starts at 9600 and the frame that starts it
            // uses one; the next takes 500 here and one more below, leaving 9098. When no more
            // than a frame's share is left, the bin lands on its target.
            if (bin.countdown > stepsPerFrame)
            {
                bin.countdown -= stepsPerFrame;
                bin.current += (float) stepsPerFrame * bin.step;
            }
            else
            {
                bin.current = bin.target;
                bin.countdown = 0;
            }

            // A target other than the floor means that the bin still holds a peak, so the fall
            // starts now. During a fall the target is the floor already, which keeps the countdown
            // from restarting.
            if (bin.target != floorDb)
            {
                bin.target = floorDb;
                if (bin.releaseLength >= 1)
                {
                    bin.countdown = bin.releaseLength;
                    bin.step = (floorDb - bin.current) / (float) bin.releaseLength;
                }
                else
                {
                    bin.current = floorDb;
                }
            }
        }

        float shown = bin.target;
        if (bin.countdown >= 1)
        {
            --bin.countdown;
            shown = bin.countdown >= 1 ? bin.current + bin.step : bin.target;
            bin.current = shown;
        }

        levels[k] = shown;
    }

    const auto width = area.getWidth(), height = area.getHeight();
    // The floor lies 10 pixels below the bottom edge, which hides the line of silent bins, and 87
    // dB above the floor is the top. At height 551 these are y = 561 and y = 0.
    const auto yFor = [height, floorDb] (float v) { return (height + 10.0f) - (v - floorDb) * (height + 10.0f) / 87.0f; };

    const auto logMinimum = std::log10 (minimumFrequency);
    // Positive, because the early return above demands that half the rate exceeds the minimum
    // frequency.
    const auto logRange = std::log10 (rate / 2.0f) - logMinimum;

    auto y0 = yFor (levels[0]);
    if (! std::isfinite (y0))
        y0 = height;
    // Bin 0 has no place on a logarithmic axis, so it starts the curve at the left edge.
    path.startNewSubPath (0.0f, y0);

    for (size_t k = 1; k < numBins; ++k)
    {
        const auto y = yFor (levels[k]);
        if (! std::isfinite (y))
            continue;

        // The plot's own logarithmic axis, the one its grid and response curve are drawn
        // on: a tone shows at its frequency's grid line.
        const auto t = juce::jlimit (0.0f, 1.0f, (std::log10 ((float) k * binWidth) - logMinimum) / logRange);
        // Whole pixels, so neighbouring treble bins can share a column and draw a vertical stroke
        // there.
        const auto x = (float) (int) std::floor (width * t);
        path.lineTo (x, y);
    }

    return path;
}

//==============================================================================
SpectAnalyserComponent::SpectAnalyserComponent (PluginProcessor& p)
    : processor (&p), inputAnalyser (p.inputFifo), outputAnalyser (p.outputFifo)
{
    // Clicks pass through to whatever lies beneath, while child components still receive theirs.
    setInterceptsMouseClicks (false, true);
    startTimer (tickMilliseconds);
}

SpectAnalyserComponent::~SpectAnalyserComponent()
{
    // Stopped before the members are destroyed, so that no tick can reach a dead analyser.
    stopTimer();
}

int SpectAnalyserComponent::drainAndAnalyse (SpectrumAnalyser& analyser, juce::Rectangle<float> area, float rate, int maximumBlocks)
{
    bool samplesArrived = false;
    const auto blocksRead = processor->readSpectrumBlocks (*analyser.fifoSource, [&] (const float* samples, int numSamples)
    {
        if (numSamples > 0)
        {
            analyser.appendSamples (samples, numSamples);
            samplesArrived = true;
        }
    }, maximumBlocks);

    // All the blocks read make one frame. Without new samples nothing is analysed, and the last
    // path stays as it is, even in the middle of a fall.
    if (samplesArrived)
    {
        analyser.analyseFrame (floorDb, rate);
        const auto numBins = (size_t) (analyser.getFftSize() / 2);
        writeOne (analyser.spectrumFifo, analyser.spectrumSlots, [&] (std::vector<float>& slot)
        {
            std::copy (analyser.analysisData.begin(), analyser.analysisData.begin() + (std::ptrdiff_t) numBins, slot.begin());
        });
    }

    const int n = analyser.getFftSize();
    while (readOne (analyser.spectrumFifo, analyser.spectrumSlots, [&] (std::vector<float>& levels)
    {
        auto path = analyser.buildPath (levels, area, n, rate / (float) n, floorDb, rate);
        writeOne (analyser.pathFifo, analyser.pathSlots, [&] (juce::Path& slot) { slot.swapWithPath (path); });
    }))
    {
    }

    // Empties the queue so that the newest path wins; swapping exchanges the contents instead of
    // copying the points.
    while (readOne (analyser.pathFifo, analyser.pathSlots, [&] (juce::Path& path) { analyser.latestPath.swapWithPath (path); }))
    {
    }

    return blocksRead;
}

void SpectAnalyserComponent::timerCallback()
{
    const auto rate = (float) processor->preparedSampleRate.load();
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight());

    // The audio thread may push while this tick reads: the output first, then exactly as
    // many input blocks, so that both spectra show the same audio.
    const auto outputBlocks = drainAndAnalyse (outputAnalyser, area, rate, -1);
    drainAndAnalyse (inputAnalyser, area, rate, outputBlocks);

    const auto wanted = processor->spectrumOrder.load();
    // Checked after both analysers are drained, so no levels of the old size meet the new one.
    // Both are rebuilt together to keep the same resolution, and their curves stay empty until
    // audio arrives.
    if (wanted != inputAnalyser.order || wanted != outputAnalyser.order)
    {
        inputAnalyser.setOrder (wanted);
        outputAnalyser.setOrder (wanted);
    }
}

void SpectAnalyserComponent::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth(), height = (float) getHeight();
    const auto offset = juce::AffineTransform::translation ((float) (int) (0.005f * width), (float) (int) (0.005f * height));

    const auto fill = [&] (const juce::Path& latest, juce::Colour colour)
    {
        if (latest.isEmpty() || g.getClipBounds().isEmpty())
            return;

        // Works on a copy, since latestPath may be painted again before the next tick replaces it.
        auto area = latest;
        area.applyTransform (offset);
        // The outline closes at twice the height, well below the visible area, so its bottom edge
        // never shows.
        area.lineTo (width, 2.0f * height);
        area.lineTo (0.0f, 2.0f * height);
        area.closeSubPath();
        g.setColour (colour);
        g.fillPath (area);
    };

    // The input is filled first, so the translucent output lies over it where the two overlap.
    if (! hideInput)
        fill (inputAnalyser.latestPath, inputFill);
    if (! hideOutput)
        fill (outputAnalyser.latestPath, outputFill);
}

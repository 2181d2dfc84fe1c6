/*
 * Prepares a plug-in, pushes a whole buffer through it in blocks and analyses the result.
 * `activate` has to succeed before `process`, and both need the same settings, since the precision
 * and block size agreed in the first are used in the second. `process` overwrites its buffer with
 * the output, so a caller that wants to compare against the input keeps a copy. The measuring
 * functions read finished buffers and need no plug-in. Nothing is kept between calls: the results
 * go back through return values and reference or pointer arguments.
 */
#include "OfflineRenderer.h"

#include "AllocationCounter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <complex>
#include <ctime>

namespace
{
    // The thread's own CPU clock leaves out time spent waiting and work done on other threads.
    // Where that clock is missing or fails, elapsed time stands in for it. Callers use differences
    // between two readings, so the starting point does not matter.
    double threadCpuSeconds()
    {
       #if defined (CLOCK_THREAD_CPUTIME_ID)
        timespec now {};
        if (clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now) == 0)
            return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
       #endif
        return juce::Time::getMillisecondCounterHiRes() * 0.001;
    }

    void count (OfflineRenderer::AllocationCounts& counts, const ScopedAllocationCounter& counter)
    {
        const auto allocations = (juce::int64) counter.getAllocations(), frees = (juce::int64) counter.getDeallocations();
        // The test sees the count from before the increment, so it holds for the first block
        // alone. Blocks with 3, 0 and 2 allocations and no frees give 3 for the first block, then
        // 1 later block that allocated and 2 later allocations.
        if (counts.blocks++ == 0)
        {
            counts.firstBlockAllocations = allocations;
            counts.firstBlockFrees = frees;
            return;
        }
        counts.laterBlocksThatAllocated += (allocations + frees) > 0 ? 1 : 0;
        counts.laterAllocations += allocations;
        counts.laterFrees += frees;
    }

    template <typename Sample>
    double processInBlocks (juce::AudioPluginInstance& instance, juce::AudioBuffer<Sample>& audio, int blockSize,
                            OfflineRenderer::AllocationCounts* allocations)
    {
        juce::MidiBuffer midi;
        double cpu = 0.0;
        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            // The last block may be shorter: 1000 samples in blocks of 512 are processed as 512
            // and 488.
            const auto length = std::min (blockSize, audio.getNumSamples() - start);
            // Refers to the memory of `audio` from `start` on without copying, which is what makes
            // the processing in place.
            juce::AudioBuffer<Sample> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
            midi.clear();
            const auto before = threadCpuSeconds();
            if (allocations != nullptr)
            {
                // The counter lives for this one call, and its numbers are read before it goes out
                // of scope.
                ScopedAllocationCounter counter;
                instance.processBlock (block, midi);
                count (*allocations, counter);
            }
            else
            {
                instance.processBlock (block, midi);
            }
            cpu += threadCpuSeconds() - before;
        }
        return cpu;
    }
}

bool OfflineRenderer::activate (juce::AudioPluginInstance& instance, const Settings& settings, juce::String& error)
{
    auto layout = instance.getBusesLayout();
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
    {
        error = "the plug-in has no main input and output bus";
        return false;
    }
    // The first input and output bus get the same channel set; further buses keep the layout the
    // plug-in reported.
    const auto set = juce::AudioChannelSet::canonicalChannelSet (settings.channels);
    layout.inputBuses.getReference (0) = set;
    layout.outputBuses.getReference (0) = set;
    if (! instance.setBusesLayout (layout))
    {
        error = "the plug-in refuses " + set.getDescription() + " in and out";
        return false;
    }

    if (settings.doublePrecision && ! instance.supportsDoublePrecisionProcessing())
    {
        error = "the plug-in does not support 64-bit processing";
        return false;
    }
    // Precision, offline mode, rate and block size are set before prepareToPlay, so that the
    // plug-in can rely on them while it prepares.
    instance.setProcessingPrecision (settings.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                              : juce::AudioProcessor::singlePrecision);
    instance.setNonRealtime (settings.offline);
    instance.setRateAndBufferSizeDetails (settings.sampleRate, settings.blockSize);
    instance.prepareToPlay (settings.sampleRate, settings.blockSize);
    return true;
}

double OfflineRenderer::process (juce::AudioPluginInstance& instance, const Settings& settings, juce::AudioBuffer<float>& audio,
                                 AllocationCounts* allocations)
{
    if (allocations != nullptr)
        allocations->available = ScopedAllocationCounter::isAvailable();

    if (! settings.doublePrecision)
        return processInBlocks (instance, audio, settings.blockSize, allocations);

    // The caller's buffer stays 32-bit, so a 64-bit render works on a widened copy and narrows the
    // result back. Both conversions lie outside the measured CPU time.
    juce::AudioBuffer<double> wide;
    wide.makeCopyOf (audio);
    const auto cpu = processInBlocks (instance, wide, settings.blockSize, allocations);
    audio.makeCopyOf (wide);
    return cpu;
}

OfflineRenderer::Levels OfflineRenderer::measureLevels (const juce::AudioBuffer<float>& audio)
{
    Levels levels;
    double sumOfSquares = 0.0;
    juce::int64 finite = 0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int n = 0; n < audio.getNumSamples(); ++n)
        {
            const auto x = audio.getSample (ch, n);
            // One NaN or infinity would spoil the sum, so such samples are counted and kept out of
            // both peak and RMS.
            if (! std::isfinite (x))
            {
                ++levels.nonFiniteSamples;
                continue;
            }
            // Channels are scanned one after the other, so an equal peak in a later channel may
            // lie earlier in time. If channel 0 reaches 0.5 at sample 100 and channel 1 at sample
            // 40, the index becomes 40. The test against zero keeps -1 for silence.
            if (std::abs (x) > levels.peak || (std::abs (x) == levels.peak && x != 0.0f && n < levels.peakIndex))
            {
                levels.peak = std::abs (x);
                levels.peakIndex = n;
            }
            sumOfSquares += (double) x * x;
            ++finite;
        }
    levels.rms = finite > 0 ? std::sqrt (sumOfSquares / (double) finite) : 0.0;
    return levels;
}

double OfflineRenderer::levelDbAt (const juce::AudioBuffer<float>& audio, int channel, double frequency, double sampleRate)
{
    const auto start = audio.getNumSamples() / 2;
    const auto length = audio.getNumSamples() - start;
    // A single sample would make the window's divisor, length - 1, zero.
    if (length < 2)
        return -400.0;

    const auto* x = audio.getReadPointer (channel, start);
    // Radians per sample: 1000 Hz at 48000 Hz gives about 0.1309, one turn in 48 samples.
    const auto w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / (length - 1));
        re += window * x[n] * std::cos (w * n);
        im -= window * x[n] * std::sin (w * n);
        windowSum += window;
    }
    // A sine of amplitude A gives A/2 times the window's sum.
    const auto amplitude = 2.0 * std::sqrt (re * re + im * im) / windowSum;
    return juce::Decibels::gainToDecibels (amplitude, -400.0);
}

namespace
{
    // The DFT of one channel at one frequency; the rotating phasor is set afresh every
    // 4096 samples so that its rounding cannot build up over long renders.
    std::complex<double> spectrumAt (const juce::AudioBuffer<float>& audio, int channel, double frequency, double sampleRate)
    {
        const auto* x = audio.getReadPointer (channel);
        const auto w = -juce::MathConstants<double>::twoPi * frequency / sampleRate;
        const auto step = std::polar (1.0, w);
        std::complex<double> sum, phasor;

        for (int n = 0; n < audio.getNumSamples(); ++n)
        {
            // This also holds at n = 0, which gives the phasor its first value; it starts as zero
            // and multiplying would leave it there.
            if (n % 4096 == 0)
                phasor = std::polar (1.0, w * n);
            sum += (double) x[n] * phasor;
            phasor *= step;
        }
        return sum;
    }
}

double OfflineRenderer::responseDbAt (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                                      int channel, double frequency, double sampleRate)
{
    const auto in = std::abs (spectrumAt (input, channel, frequency, sampleRate));
    const auto out = std::abs (spectrumAt (output, channel, frequency, sampleRate));
    // Keeps the division below from running on an input without energy at this frequency.
    if (in <= 0.0)
        return -400.0;
    return juce::Decibels::gainToDecibels (out / in, -400.0);
}

bool OfflineRenderer::writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error)
{
    if (! file.getParentDirectory().createDirectory())
    {
        error = "could not create the folder of " + file.getFullPathName();
        return false;
    }

    // Write next to the target and move into place, so that a failed run leaves no
    // truncated file behind under the requested name.
    juce::TemporaryFile temporary (file);
    {
        // The inner scope closes the writer, and with it the file, before the temporary file is
        // moved.
        std::unique_ptr<juce::OutputStream> stream (temporary.getFile().createOutputStream());
        if (stream == nullptr)
        {
            error = "could not write " + file.getFullPathName();
            return false;
        }

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                              (unsigned int) audio.getNumChannels(),
                                                                              32, {}, 0));
        if (writer == nullptr)
        {
            error = "the WAV writer refused " + juce::String (audio.getNumChannels()) + " channels at " + juce::String (sampleRate);
            return false;
        }
        // The writer takes the stream over only if it was created. Releasing it before the null
        // check would leak the stream on failure, and not releasing it would delete it twice.
        stream.release();   // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        {
            error = "could not write the samples to " + file.getFullPathName();
            return false;
        }
    }

    // On the earlier error returns this is not reached, and an existing target keeps its old
    // content.
    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "could not move the output into " + file.getFullPathName();
        return false;
    }
    return true;
}

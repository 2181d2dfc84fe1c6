/*
 * Provides what the audio tests share: test signals, an exact gain measurement, processing in
 * blocks and a message loop that runs for a set time. A typical filter test makes an impulse,
 * sends it through the code under test with processInBlocks and reads the gain from the result
 * with magnitudeDbAt. The functions keep no state between calls, and equal arguments to the signal
 * makers give equal buffers.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <vector>

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); // JUCE's own message pump
}

namespace testing_helpers
{
    // Runs the message loop on the calling (message) thread for a while, so that timers fire.
    inline void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        // Passing true makes the dispatch return at once when nothing is waiting; the
        // one-millisecond sleep then keeps the loop from spinning.
        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    // Magnitude of the DFT of an impulse response at one frequency (exact, no windowing):
    // the filter's gain there when the response has decayed within the signal.
    inline double magnitudeAt (const double* response, int length, double frequency, double sampleRate)
    {
        std::complex<double> sum;
        // Phase step per sample: 12000 Hz at 48000 Hz gives minus a quarter turn. A lone 1 at
        // sample 0 sums to magnitude 1 at every frequency.
        const auto w = -2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
        for (int n = 0; n < length; ++n)
            sum += response[n] * std::polar (1.0, w * n);
        return std::abs (sum);
    }

    // A magnitude of 0.5 gives about -6.02 dB, and zero gives minus infinity.
    inline double magnitudeDbAt (const double* response, int length, double frequency, double sampleRate)
    {
        return 20.0 * std::log10 (magnitudeAt (response, length, frequency, sampleRate));
    }

    inline juce::AudioBuffer<double> impulse (int channels, int length)
    {
        juce::AudioBuffer<double> buffer (channels, length);
        // A new AudioBuffer's samples are not initialised, so they must be cleared before the
        // single 1 is set. The length must be at least 1.
        buffer.clear();
        for (int ch = 0; ch < channels; ++ch)
            buffer.setSample (ch, 0, 1.0);
        return buffer;
    }

    inline juce::AudioBuffer<double> sine (int channels, int length, double frequency, double sampleRate, double amplitude = 1.0)
    {
        juce::AudioBuffer<double> buffer (channels, length);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate));
        return buffer;
    }

    inline juce::AudioBuffer<double> noise (int channels, int length, int seed, double amplitude = 1.0)
    {
        // One generator runs on through the channels, so they carry different noise. Samples lie
        // from -amplitude up to, but not including, +amplitude.
        juce::Random random (seed);
        juce::AudioBuffer<double> buffer (channels, length);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, amplitude * (2.0 * random.nextDouble() - 1.0));
        return buffer;
    }

    // Runs `process` over `buffer` in blocks of at most `blockSize` samples.
    template <typename Process>
    void processInBlocks (juce::AudioBuffer<double>& buffer, int blockSize, Process&& process)
    {
        // The block size must be positive or the loop never ends. 1000 samples in blocks of 512
        // are handed over as 512 and 488.
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const auto n = juce::jmin (blockSize, buffer.getNumSamples() - start);
            // Refers to the samples of the original buffer without copying, so what the callback
            // writes lands there.
            juce::AudioBuffer<double> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
            process (block);
        }
    }

    // Returns true for an empty buffer.
    inline bool allFinite (const juce::AudioBuffer<double>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;
        return true;
    }
}

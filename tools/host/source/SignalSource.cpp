/*
 * Builds the audio buffer a render starts from, in two steps. prepare comes first: it reads a file
 * into memory, or for a generated signal records the description and a starting rate and leaves
 * the buffer empty. finish then takes the final rate and channel count from the caller, and either
 * remixes the file between mono and stereo or sizes the buffer and fills it through generate.
 * Failures are reported as text in error; prepare gives no other sign of one, so the caller has to
 * look there before going on to finish.
 */
#include "SignalSource.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
    // Everything is rendered in memory (input, output and, at 64 bits, a wide copy), so the
    // length is capped well below what would exhaust memory or overflow a sample index.
    constexpr juce::int64 maximumLength = 200'000'000;

    void generate (juce::AudioBuffer<float>& audio, const HostOptions& options, double rate)
    {
        using Kind = HostOptions::SignalKind;
        // The level sets the peak: -20 dB gives 0.1, and -400 dB or less gives exactly 0.
        const auto amplitude = (float) juce::Decibels::decibelsToGain (options.levelDb, -400.0);
        const auto length = audio.getNumSamples();
        const auto twoPi = juce::MathConstants<double>::twoPi;
        audio.clear();

        switch (options.signal)
        {
            case Kind::noise:
            {
                // Independent channels, so that a stereo plug-in is not fed a mono signal.
                juce::Random random (options.seed);
                // One random sequence runs through the whole of channel 0 and then on through
                // channel 1, so the same seed, length and channel count repeat the same samples.
                // Swapping the loops would change what a seed gives in stereo.
                for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                    for (int n = 0; n < length; ++n)
                        audio.setSample (ch, n, amplitude * (2.0f * random.nextFloat() - 1.0f));
                break;
            }
            case Kind::sine:
                for (int n = 0; n < length; ++n)
                    audio.setSample (0, n, amplitude * (float) std::sin (twoPi * options.frequency * n / rate));
                break;
            case Kind::sweep:
            {
                // Exponential sweep, 20 Hz up to 20 kHz or 0.45 of the rate, whichever is lower.
                const auto f0 = 20.0, f1 = std::min (20000.0, 0.45 * rate);
                const auto seconds = length / rate;
                const auto k = std::log (f1 / f0);
                for (int n = 0; n < length; ++n)
                {
                    const auto t = n / rate;
                    // The integral of the frequency f0 * exp (k * t / seconds), so the phase runs
                    // on without jumps. At 48 kHz f1 is 20000 and k is ln 1000, about 6.91;
                    // halfway through, the frequency is 20 * sqrt (1000), about 632 Hz.
                    const auto phase = twoPi * f0 * seconds / k * (std::exp (k * t / seconds) - 1.0);
                    audio.setSample (0, n, amplitude * (float) std::sin (phase));
                }
                break;
            }
            case Kind::impulse:
                if (length > 0)
                    audio.setSample (0, 0, amplitude);
                break;
            case Kind::silence:
            case Kind::file:
            case Kind::none:
                break;
        }

        // The other kinds wrote channel 0 at most; noise has filled each channel already and would
        // lose its independence here.
        if (options.signal != Kind::noise)
            for (int ch = 1; ch < audio.getNumChannels(); ++ch)
                audio.copyFrom (ch, 0, audio, 0, 0, length);
    }

    juce::String describe (const HostOptions& options)
    {
        using Kind = HostOptions::SignalKind;
        switch (options.signal)
        {
            case Kind::file:    return "file=\"" + options.inputPath + "\"";
            case Kind::noise:   return "signal=noise level_db=" + juce::String (options.levelDb, 2) + " seed=" + juce::String (options.seed);
            case Kind::sine:    return "signal=sine frequency=" + juce::String (options.frequency, 3) + " level_db=" + juce::String (options.levelDb, 2);
            case Kind::sweep:   return "signal=sweep level_db=" + juce::String (options.levelDb, 2);
            case Kind::impulse: return "signal=impulse level_db=" + juce::String (options.levelDb, 2);
            case Kind::silence: return "signal=silence";
            case Kind::none:    break;
        }
        return {};
    }
}

SignalSource SignalSource::prepare (const HostOptions& options)
{
    SignalSource source;
    source.description = describe (options);
    source.sampleRate = options.sampleRate.value_or (48000.0);

    if (options.signal != HostOptions::SignalKind::file)
        return source;

    const juce::File file (options.inputPath);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (file.existsAsFile() ? formats.createReaderFor (file) : nullptr);
    if (reader == nullptr)
    {
        source.error = "could not read audio from " + file.getFullPathName();
        return source;
    }
    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        source.error = "only mono and stereo files are processed; " + file.getFileName()
                       + " has " + juce::String (reader->numChannels) + " channels";
        return source;
    }
    // Checked before the casts to int and the allocation below: 200 million lies well under the
    // int limit of about 2147 million.
    if (reader->lengthInSamples > maximumLength)
    {
        source.error = file.getFileName() + " is longer than this host renders";
        return source;
    }

    source.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&source.audio, 0, (int) reader->lengthInSamples, 0, true, true))
    {
        source.error = "could not read the samples of " + file.getFullPathName();
        return source;
    }

    if (options.sampleRate && std::abs (*options.sampleRate - reader->sampleRate) > 1.0e-6)
    {
        source.error = "this host does not resample: " + file.getFileName() + " is at "
                       + juce::String (reader->sampleRate) + " Hz, --sample-rate asks for "
                       + juce::String (*options.sampleRate);
        return source;
    }
    source.sampleRate = reader->sampleRate;
    return source;
}

bool SignalSource::finish (const HostOptions& options, double rate, int channels)
{
    if (options.signal == HostOptions::SignalKind::file)
    {
        const auto fileChannels = audio.getNumChannels();
        if (fileChannels == 1 && channels == 2)
        {
            // The last argument keeps the existing samples while the buffer grows; the copy then
            // reads them from channel 0.
            audio.setSize (2, audio.getNumSamples(), true);
            audio.copyFrom (1, 0, audio, 0, 0, audio.getNumSamples());
        }
        else if (fileChannels == 2 && channels == 1)
        {
            // Sum first, then halve: 0.8 and 0.4 become 1.2 and then 0.6. The second channel is
            // dropped last, because the sum reads it.
            audio.addFrom (0, 0, audio, 1, 0, audio.getNumSamples());
            audio.applyGain (0, 0, audio.getNumSamples(), 0.5f);
            audio.setSize (1, audio.getNumSamples(), true);
        }
        return true;
    }

    // At exactly half the rate each sample would fall on a zero crossing of the sine, so 24000 Hz
    // is refused at 48000.
    if (options.signal == HostOptions::SignalKind::sine && options.frequency >= rate / 2.0)
    {
        error = "--frequency must lie below half the sample rate";
        return false;
    }

    // Rounded to the nearest sample: at 48000 Hz, 0.00001 s is 0.48 samples, becomes 0 and is
    // refused, while 5000 s gives 240 million and exceeds the cap.
    const auto length = std::llround (options.durationSeconds * rate);
    if (length < 1 || length > maximumLength)
    {
        error = length < 1 ? "--duration gives no samples at this rate"
                           : "--duration is longer than this host renders at this rate";
        return false;
    }
    audio.setSize (channels, (int) length);
    generate (audio, options, rate);
    return true;
}

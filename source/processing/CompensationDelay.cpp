#include "CompensationDelay.h"

CompensationDelay::CompensationDelay (int maximumDelay)
    : capacity (juce::jmax (4, maximumDelay + 1))
{
    // Usable before prepare(): two channels at the constructed capacity.
    delayBuffer.setSize (2, capacity);
    delayBuffer.clear();
    writePositions.assign (2, 0);
    readPositions.assign (2, 0);
}

void CompensationDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    capacity = juce::jmax (1, (int) spec.sampleRate);

    delayBuffer.setSize ((int) spec.numChannels, capacity);
    delayBuffer.clear();
    writePositions.assign (spec.numChannels, 0);
    readPositions.assign (spec.numChannels, 0);

    // Keep the stored delays valid for the new capacity.
    for (auto& d : delays)
        d = juce::jlimit (0.0, (double) (capacity - 1), d);
}

void CompensationDelay::setDelay (double newDelay, int channel)
{
    const auto d = juce::jlimit (0.0, (double) (capacity - 1), newDelay);

    if (channel == -1 || channel == 0)
        delays[0] = d;

    if (channel == -1 || channel == 1)
        delays[1] = d;
}

double CompensationDelay::getDelay (int channel) const
{
    return delays[juce::jlimit (0, 1, channel)];
}

int CompensationDelay::numDelayChannels() const noexcept
{
    return juce::jmin (2, delayBuffer.getNumChannels(), (int) writePositions.size());
}

void CompensationDelay::push (int channel, double sample) noexcept
{
    auto& write = writePositions[(size_t) channel];
    delayBuffer.setSample (channel, write, sample);
    write = (write - 1 + capacity) % capacity;
}

double CompensationDelay::pop (int channel) noexcept
{
    auto& read = readPositions[(size_t) channel];
    const auto d = (int) delays[channel];
    const auto y = delayBuffer.getSample (channel, (read + d) % capacity);
    read = (read - 1 + capacity) % capacity;
    return y;
}

void CompensationDelay::process (juce::AudioBuffer<double>& buffer) noexcept
{
    // A buffer with more channels than were prepared keeps the extra ones untouched.
    const auto channels = juce::jmin (buffer.getNumChannels(), numDelayChannels());
    const auto n = buffer.getNumSamples();

    for (int ch = 0; ch < channels; ++ch)
    {
        auto* data = buffer.getWritePointer (ch);
        auto* stored = delayBuffer.getWritePointer (ch);
        const auto d = (int) delays[ch];
        auto write = writePositions[(size_t) ch];
        auto read = readPositions[(size_t) ch];

        // Sample i is written at write - i and read from read + d - i (modulo the capacity).
        // When no read of the block meets a slot that a later sample of the block writes,
        // all writes may come first and all reads after, each a run of plain copies.
        const auto ahead = (read + d - write + 2 * capacity) % capacity;

        if (ahead == 0 ? n <= capacity : n <= capacity - ahead)
        {
            for (int i = 0, position = write; i < n;)
            {
                const auto run = juce::jmin (n - i, position + 1);
                for (int k = 0; k < run; ++k)
                    stored[position - k] = data[i + k];
                i += run;
                position = capacity - 1;
            }

            for (int i = 0, position = (read + d) % capacity; i < n;)
            {
                const auto run = juce::jmin (n - i, position + 1);
                for (int k = 0; k < run; ++k)
                    data[i + k] = stored[position - k];
                i += run;
                position = capacity - 1;
            }

            writePositions[(size_t) ch] = ((write - n) % capacity + capacity) % capacity;
            readPositions[(size_t) ch] = ((read - n) % capacity + capacity) % capacity;
            continue;
        }

        // push() then pop() per sample, with the positions in local variables and the modulo
        // of each step replaced by a wrap: positions stay within [0, capacity) and the delay
        // within [0, capacity - 1], so one subtraction brings every index back into range.
        for (int i = 0; i < n; ++i)
        {
            stored[write] = data[i];
            write = (write == 0 ? capacity : write) - 1;

            const auto index = read + d;
            data[i] = stored[index >= capacity ? index - capacity : index];
            read = (read == 0 ? capacity : read) - 1;
        }

        writePositions[(size_t) ch] = write;
        readPositions[(size_t) ch] = read;
    }
}

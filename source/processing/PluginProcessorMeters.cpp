#include "PluginProcessor.h"

/*  Meters and spectrum feed. The update functions run on the audio thread, the ramps are
    moved by timer 4 and the hold flags by timers 5 and 6 on the message thread. The meter
    values are plain fields: a torn read only shows as a momentary glitch on screen.

    A new maximum must restart its channel's 1000 ms hold, but MultiTimer::startTimer takes
    a lock and may allocate, so the audio thread only raises holdRestartPending[c]; timer 4
    (and the hold timer itself, should it come first) turns that into the restart on the
    message thread.
*/

namespace
{
    double toDecibels (double level)
    {
        return juce::Decibels::gainToDecibels (level, -100.0);
    }

    double rmsDb (const juce::AudioBuffer<double>& buffer, int channel)
    {
        if (channel >= buffer.getNumChannels() || buffer.getNumSamples() == 0 || buffer.hasBeenCleared())
            return -100.0;

        return toDecibels (buffer.getRMSLevel (channel, 0, buffer.getNumSamples()));
    }

    double peakDb (const juce::AudioBuffer<double>& buffer, int channel)
    {
        if (channel >= buffer.getNumChannels() || buffer.getNumSamples() == 0 || buffer.hasBeenCleared())
            return -100.0;

        const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (channel), buffer.getNumSamples());
        return toDecibels (juce::jmax (std::abs (range.getStart()), std::abs (range.getEnd())));
    }
}

//==============================================================================
void PluginProcessor::resetMeters()
{
    const auto rate = preparedSampleRate.load();
    const auto rmsHoldSteps = (int) (2.0 * rate);
    const auto peakHoldSteps = (int) (4.0 * rate);
    const auto fastSteps = (int) (rate * (double) 0.4f);

    for (int c = 0; c < 2; ++c)
    {
        inputRms[c].reset (rmsHoldSteps);
        outputRms[c].reset (rmsHoldSteps);
        inputPeak[c].reset (peakHoldSteps);
        outputPeak[c].reset (peakHoldSteps);
        inputFast[c].reset (fastSteps);
        outputFast[c].reset (fastSteps);
    }

    setMetersToFloor();
}

void PluginProcessor::setMetersToFloor()
{
    for (auto* meters : { inputRms, outputRms, inputPeak, outputPeak, inputFast, outputFast })
        for (int c = 0; c < 2; ++c)
            meters[c].setCurrentAndTargetValue ((double) meterFloorDb);
}

void PluginProcessor::updateHoldMeter (MeterValue& meter, int channel, double levelDb)
{
    const auto v = (double) (float) (channel < getMainBusNumInputChannels() ? levelDb : (double) meterFloorDb);

    if (v > meter.getCurrentValue())
    {
        meter.setCurrentAndTargetValue (v);
        holdReleased[channel] = 0;
        holdRestartPending[channel].store (true);
    }
    else if (holdReleased[channel] == 1)
    {
        meter.setTargetValue ((double) meterFloorDb);
    }
}

// `rmsLevelDb`: the channel's RMS level over the block (each is computed once per block).
void PluginProcessor::updateFastMeter (MeterValue& meter, int channel, double rmsLevelDb)
{
    const auto v = (double) (float) (channel < getTotalNumInputChannels() ? rmsLevelDb : -100.0);

    if (meter.getCurrentValue() <= v)
        meter.setCurrentAndTargetValue (v);
    else
        meter.setTargetValue (v);
}

void PluginProcessor::updateInputMeters (const juce::AudioBuffer<double>& buffer)
{
    const auto rms0 = rmsDb (buffer, 0);
    updateHoldMeter (inputRms[0], 0, rms0);
    updateHoldMeter (inputPeak[0], 0, peakDb (buffer, 0));
    updateFastMeter (inputFast[0], 0, rms0);

    const auto busChannels = getMainBusNumInputChannels();
    if (busChannels >= 2)
    {
        const auto rms1 = rmsDb (buffer, 1);
        updateHoldMeter (inputRms[1], 1, rms1);
        updateHoldMeter (inputPeak[1], 1, peakDb (buffer, 1));

        if (busChannels == 2)
            updateFastMeter (inputFast[1], 1, rms1);
    }
}

void PluginProcessor::updateOutputMeters (const juce::AudioBuffer<double>& buffer)
{
    const auto busChannels = getMainBusNumInputChannels();
    const auto rms0 = rmsDb (buffer, 0);
    const auto rms1 = busChannels >= 2 ? rmsDb (buffer, 1) : -100.0;

    updateFastMeter (outputFast[0], 0, rms0);
    if (busChannels == 2)
        updateFastMeter (outputFast[1], 1, rms1);

    updateHoldMeter (outputRms[0], 0, rms0);
    if (busChannels >= 2)
        updateHoldMeter (outputRms[1], 1, rms1);

    updateHoldMeter (outputPeak[0], 0, peakDb (buffer, 0));
    if (busChannels >= 2)
        updateHoldMeter (outputPeak[1], 1, peakDb (buffer, 1));
}

void PluginProcessor::advanceMeters (int numSamples)
{
    for (auto* meters : { inputRms, outputRms, inputPeak, outputPeak, inputFast, outputFast })
        for (int c = 0; c < 2; ++c)
            meters[c].skip (numSamples);
}

float PluginProcessor::getFastMeterLevel (int which) const
{
    if (which != 0 && which != 1)
        return -100.0f;

    const auto* meters = which == 0 ? inputFast : outputFast;

    // The editor calls these on the message thread while a host may change the layout on its
    // own: the count of the last preparation is read, not the buses. The processor has only
    // the main bus, so its total input channels are the bus's.
    if (preparedChannels.load() > 1)
        return (float) ((meters[0].getCurrentValue() + meters[1].getCurrentValue()) * 0.5);

    return (float) meters[0].getCurrentValue();
}

float PluginProcessor::getHoldMeterLevel (int which) const
{
    if (which != 0 && which != 1)
        return meterFloorDb;

    const auto* meters = which == 0 ? inputPeak : outputPeak;

    if (preparedChannels.load() > 1)
        return (float) ((meters[0].getCurrentValue() + meters[1].getCurrentValue()) * 0.5);

    return (float) meters[0].getCurrentValue();
}

//==============================================================================
void PluginProcessor::pushSpectrumBlock (const juce::AudioBuffer<double>& buffer, AudioBlockFifo& fifo)
{
    const auto numSamples = buffer.getNumSamples();

    // Blocks never exceed the prepared size here, so this keeps the prepared allocation.
    if (monoBuffer.getNumChannels() != 1 || monoBuffer.getNumSamples() != numSamples)
        monoBuffer.setSize (1, numSamples, false, false, true);

    if (buffer.getNumChannels() > 0)
    {
        auto* mono = monoBuffer.getWritePointer (0);
        const auto* left = buffer.getReadPointer (0);

        if (buffer.getNumChannels() < 2)
        {
            for (int i = 0; i < numSamples; ++i)
                mono[i] = (float) left[i];
        }
        else
        {
            const auto* right = buffer.getReadPointer (1);
            for (int i = 0; i < numSamples; ++i)
                mono[i] = (float) ((left[i] + right[i]) * 0.5);
        }
    }
    else
    {
        monoBuffer.clear();
    }

    if (mainEngine.params.bypassCopy.load() != 0.0f)
        monoBuffer.clear();

    fifo.push (monoBuffer);
}

void PluginProcessor::updateSpectrumOrder()
{
    spectrumOrder.store (spectrumOrderForBlockSize (preparedBlockSize));

    inputFifo.reset();
    outputFifo.reset();

    juce::AudioBuffer<float> silence (1, preparedBlockSize.load());
    silence.clear();
    inputFifo.push (silence);
    outputFifo.push (silence);
}

int PluginProcessor::spectrumOrderForBlockSize (int blockSize)
{
    if (blockSize <= 512)  return 9;
    if (blockSize <= 1024) return 10;
    if (blockSize <= 2048) return 11;
    if (blockSize <= 4096) return 12;
    return 13;
}

/*
 * Feeds a unit impulse through a callback, block by block, and turns channel 0 of the result into
 * a magnitude spectrum. prepare() must size the buffers first; computeResponse() then fills the
 * spectrum that getMagnitudes() reads.
 */
#include "IRProcessor.h"

IRProcessor::IRProcessor() = default;
IRProcessor::~IRProcessor() = default;

void IRProcessor::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    unitSampleBuffer.setSize ((int) spec.numChannels, fftSize);
    fftInput.resize ((size_t) fftSize);
    fftOutput.resize ((size_t) fftSize);

    // A zero block size must keep this false: computeResponse() would otherwise step by 0 and
    // never end.
    ready.store (spec.numChannels != 0 && spec.sampleRate != 0.0 && spec.maximumBlockSize != 0
                 && unitSampleBuffer.getNumChannels() != 0 && unitSampleBuffer.getNumSamples() != 0);
}

bool IRProcessor::isReady() const
{
    return ready.load();
}

void IRProcessor::computeResponse()
{
    if (! isReady())
        return;

    // The last run left its output in this buffer, so the impulse is rebuilt each time.
    for (int ch = 0; ch < unitSampleBuffer.getNumChannels(); ++ch)
    {
        unitSampleBuffer.clear (ch, 0, unitSampleBuffer.getNumSamples());
        unitSampleBuffer.setSample (ch, 0, 1.0);
    }

    // The engine takes at most its prepared block size per call; its filters carry their
    // state from one piece to the next, so the pieces add up to one unbroken run.
    if (processCallback)
    {
        const auto total = unitSampleBuffer.getNumSamples();
        const auto pieceLength = (int) juce::jmin ((juce::uint32) total, spec.maximumBlockSize);

        for (int start = 0; start < total; start += pieceLength)
        {
            // Refers to unitSampleBuffer's samples without copying, so the callback's in-place
            // output lands there. With blocks of 3000, the pieces are 3000, 3000 and 2192.
            juce::AudioBuffer<double> piece (unitSampleBuffer.getArrayOfWritePointers(), unitSampleBuffer.getNumChannels(),
                                             start, juce::jmin (pieceLength, total - start));
            processCallback (piece);
        }
    }

    const auto* response = unitSampleBuffer.getReadPointer (0);
    for (size_t i = 0; i < fftInput.size(); ++i)
        fftInput[i] = { (float) response[i], 0.0f };

    realTransform.perform (fftInput.data(), fftOutput.data());
}

std::vector<double> IRProcessor::getMagnitudes() const
{
    // Keeps bins 0 to 4095 of 8192, leaving out Nyquist; empty before prepare().
    std::vector<double> magnitudes (fftOutput.size() / 2);

    for (size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = (double) std::hypot (fftOutput[k].real(), fftOutput[k].imag());

    return magnitudes;
}

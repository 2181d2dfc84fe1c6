#pragma once

#include "TestHelpers.h"

#include "processing/PluginProcessor.h"

namespace testing_helpers
{
    // Sets a host parameter by its plain value, as the host or an attachment would.
    inline void setPlain (PluginProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* p = processor.getParameters().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    inline float plainValue (PluginProcessor& processor, const juce::String& id)
    {
        return processor.getParameters().getRawParameterValue (id)->load();
    }

    // Runs the processor over `buffer` in host blocks of at most `blockSize` samples.
    inline void run (PluginProcessor& processor, juce::AudioBuffer<double>& buffer, int blockSize)
    {
        juce::MidiBuffer midi;
        processInBlocks (buffer, blockSize, [&] (juce::AudioBuffer<double>& block) { processor.processBlock (block, midi); });
    }
}

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE needs its message manager for timers, parameter listeners and the processor.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = RUN_ALL_TESTS();
    return result;
}

#include "HelpTexts.h"

// Stand-in until the help texts are written: the bar names the control under the mouse.
juce::String composeHelpText (PluginProcessor&, const juce::String& componentName)
{
    return componentName;
}

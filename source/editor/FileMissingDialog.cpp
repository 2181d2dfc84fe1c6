/*
 * Builds the options for a small message window and sends them to one of three places. show fills
 * the options, gives them to the presenter if one is set, otherwise logs the text when no display
 * exists, and otherwise launches the window.
 */
#include "FileMissingDialog.h"

namespace fileMissingDialog
{
    namespace
    {
        const juce::String title { "WARNING" };
        const juce::String message { "File does not exist!" };

        Presenter& currentPresenter()
        {
            static Presenter presenter;
            return presenter;
        }

        bool hasDisplay()
        {
            return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
        }
    }

    void fillOptions (juce::DialogWindow::LaunchOptions& options)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), message);
        label->setSize (300, 200);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colour (textColour));

        options.dialogTitle = title;
        options.dialogBackgroundColour = juce::Colour (backgroundColour);
        // The options own the label from here on, so it is freed with them when no window takes it
        // over.
        options.content.setOwned (label.release());
        options.componentToCentreAround = nullptr; // the screen
        options.useNativeTitleBar = true;
        options.resizable = true;
        options.escapeKeyTriggersCloseButton = true;
    }

    juce::DialogWindow* show()
    {
        JUCE_ASSERT_MESSAGE_THREAD

        juce::DialogWindow::LaunchOptions options;
        fillOptions (options);

        // Asked before the display check, so a presenter gets the options on a machine without a
        // screen too.
        if (auto& presenter = currentPresenter())
        {
            presenter (options);
            return nullptr;
        }

        if (! hasDisplay())
        {
            juce::Logger::writeToLog (title + ": " + message);
            return nullptr;
        }

        return options.launchAsync();
    }

    Presenter setPresenter (Presenter presenter)
    {
        return std::exchange (currentPresenter(), std::move (presenter));
    }
}

/*
 * Routes each notice through show, on the message thread: to the presenter if one is set,
 * otherwise to the toolkit's alert window, or to the log when there is no display. The presenter
 * is state shared by all callers, which setPresenter swaps in place.
 */
#include "Notices.h"

namespace notices
{
    namespace
    {
        // Returned by reference so that setPresenter can exchange the stored function itself.
        Presenter& currentPresenter()
        {
            static Presenter presenter;
            return presenter;
        }

        bool hasDisplay()
        {
            return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
        }

        void showAlertWindow (const juce::MessageBoxOptions& options, Callback onClosed)
        {
            if (! hasDisplay())
            {
                // No box closes on this path, so onClosed is not called.
                juce::Logger::writeToLog (options.getTitle() + ": " + options.getMessage());
                return;
            }

            juce::AlertWindow::showAsync (options, [onClosed = std::move (onClosed)] (int result)
            {
                // showWarning passes no callback, and calling an empty std::function would throw.
                if (onClosed)
                    onClosed (result);
            });
        }
    }

    void show (const juce::MessageBoxOptions& options, Callback onClosed)
    {
        JUCE_ASSERT_MESSAGE_THREAD

        if (auto& presenter = currentPresenter())
            presenter (options, std::move (onClosed));
        else
            showAlertWindow (options, std::move (onClosed));
    }

    juce::MessageBoxOptions makeWarningOptions (const juce::String& title, const juce::String& message)
    {
        return juce::MessageBoxOptions()
                   .withIconType (juce::MessageBoxIconType::WarningIcon)
                   .withTitle (title)
                   .withMessage (message)
                   .withButton ("OK");
    }

    void showWarning (const juce::String& title, const juce::String& message)
    {
        show (makeWarningOptions (title, message));
    }

    Presenter setPresenter (Presenter presenter)
    {
        return std::exchange (currentPresenter(), std::move (presenter));
    }
}

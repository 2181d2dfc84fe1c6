#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/*  The window that tells the user a document the options menu asked for (a user guide) is
    not there: a small dialog titled "WARNING" with one line of text, launched without
    waiting for it, centred on the screen and closed by its close button or Escape.
*/
namespace fileMissingDialog
{
    inline constexpr juce::uint32 backgroundColour = 0xFF555555;
    inline constexpr juce::uint32 textColour = 0xFFF5F5F5;

    // Sets up the dialog as it is launched, its 300 x 200 label as the content it owns.
    void fillOptions (juce::DialogWindow::LaunchOptions& options);

    // Launches the dialog and returns its window, which deletes itself when it is closed.
    // Without a display (a host run without a screen) nothing can be shown: the notice goes
    // to the log and the result is null, as it is when a presenter took the dialog.
    juce::DialogWindow* show();

    // Receives the dialog instead of the screen while it is set (tests look at it). An
    // empty presenter puts the screen back. Returns the one it replaces.
    using Presenter = std::function<void (juce::DialogWindow::LaunchOptions&)>;
    Presenter setPresenter (Presenter presenter);
}

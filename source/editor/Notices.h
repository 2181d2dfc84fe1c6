#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Every warning and question the editor and the preset browser put to the user goes through
// here: the toolkit's asynchronous alert window, which never blocks the host. The presenter
// can be replaced (tests record the notices instead of showing them).
namespace notices
{
    // Receives the index of the button that closed the box (the toolkit's numbering: with
    // one button, 0; with several, 1 for the first ... and 0 for the last).
    using Callback = std::function<void (int result)>;
    using Presenter = std::function<void (const juce::MessageBoxOptions&, Callback)>;

    // Shows the box and returns at once. Without a display (a host run without a screen)
    // there is nothing to show the box on: the notice goes to the log instead.
    void show (const juce::MessageBoxOptions& options, Callback onClosed = {});

    // A warning with one "OK" button and nothing to do when it closes.
    juce::MessageBoxOptions makeWarningOptions (const juce::String& title, const juce::String& message);
    void showWarning (const juce::String& title, const juce::String& message);

    // An empty presenter puts the alert window back. Returns the one it replaces.
    Presenter setPresenter (Presenter presenter);
}

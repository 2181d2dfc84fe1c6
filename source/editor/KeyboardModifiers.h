#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/*  The modifier keys and mouse buttons held right now. Every editor gesture that depends on
    Shift, Ctrl or Alt polls them here rather than following key events: a key released
    while the pointer is outside the plug-in's window never reaches it, and the gesture
    would then stay stuck in its modified state.

    Tests replace the keyboard with a ScopedOverride. Message thread only.
*/
struct KeyboardModifiers
{
    static juce::ModifierKeys getCurrent();

    // The pointer's position relative to `component` while the pointer is over it (or over
    // one of its children) or a drag began there; nothing while it is elsewhere. On X11 the
    // server is asked which window the pointer is in, and where: JUCE converts the one
    // pointer position of the process as if it lay over every window of the plug-in, so with
    // several instances' editors open each would otherwise find its own control under a
    // pointer that is over another editor.
    static std::optional<juce::Point<int>> pointerWithin (const juce::Component& component);

    class ScopedOverride
    {
    public:
        explicit ScopedOverride (juce::ModifierKeys modifiers);
        ~ScopedOverride();

        void set (juce::ModifierKeys modifiers);

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

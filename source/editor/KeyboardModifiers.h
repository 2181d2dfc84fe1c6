#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  The modifier keys and mouse buttons held right now. Every editor gesture that depends on
    Shift, Ctrl or Alt polls them here rather than following key events: a key released
    while the pointer is outside the plug-in's window never reaches it, and the gesture
    would then stay stuck in its modified state.

    Tests replace the keyboard with a ScopedOverride. Message thread only.
*/
struct KeyboardModifiers
{
    static juce::ModifierKeys getCurrent();

    class ScopedOverride
    {
    public:
        explicit ScopedOverride (juce::ModifierKeys modifiers);
        ~ScopedOverride();

        void set (juce::ModifierKeys modifiers);

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

#include "KeyboardModifiers.h"

#include <optional>

#if JUCE_LINUX || JUCE_BSD
 // After the JUCE headers: Xlib's macros (KeyPress, None, Bool ...) would clash with them.
 #include <X11/Xlib.h>
#endif

namespace
{
    std::optional<juce::ModifierKeys> overriddenModifiers;

   #if JUCE_LINUX || JUCE_BSD
    /*  JUCE's realtime query on X11 refreshes only the mouse buttons; its Shift, Ctrl and Alt
        change only with key events that reach one of our windows. The X server knows the
        keyboard's real state, so ask it on a connection of our own (used on the message
        thread only, closed when the library unloads).
    */
    class XKeyboardState
    {
    public:
        XKeyboardState() : display (XOpenDisplay (nullptr)) {}
        ~XKeyboardState() { if (display != nullptr) XCloseDisplay (display); }

        bool isAvailable() const noexcept { return display != nullptr; }

        std::optional<int> keyFlags() const
        {
            ::Window root {}, child {};
            int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
            unsigned int mask = 0;

            if (display == nullptr
                || XQueryPointer (display, DefaultRootWindow (display), &root, &child,
                                  &rootX, &rootY, &windowX, &windowY, &mask) == False)
                return std::nullopt;

            int flags = 0;
            if ((mask & ShiftMask) != 0)   flags |= juce::ModifierKeys::shiftModifier;
            if ((mask & ControlMask) != 0) flags |= juce::ModifierKeys::ctrlModifier;
            if ((mask & Mod1Mask) != 0)    flags |= juce::ModifierKeys::altModifier;
            return flags;
        }

    private:
        ::Display* display;
    };

    juce::ModifierKeys realtimeModifiers()
    {
        static XKeyboardState keyboard;

        // Without a display there is no keyboard to poll (and JUCE's own query would need one).
        if (! keyboard.isAvailable())
            return juce::ModifierKeys::currentModifiers;

        const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
        const auto keys = keyboard.keyFlags();

        if (! keys.has_value())
            return mods;

        return mods.withoutFlags (juce::ModifierKeys::allKeyboardModifiers).withFlags (*keys);
    }
   #else
    juce::ModifierKeys realtimeModifiers()
    {
        return juce::ModifierKeys::getCurrentModifiersRealtime();
    }
   #endif
}

juce::ModifierKeys KeyboardModifiers::getCurrent()
{
    if (overriddenModifiers.has_value())
        return *overriddenModifiers;

    return realtimeModifiers();
}

std::optional<juce::Point<int>> KeyboardModifiers::pointerWithin (const juce::Component& component)
{
    if (! component.isMouseOverOrDragging (true))
        return std::nullopt;

    return component.getMouseXYRelative();
}

KeyboardModifiers::ScopedOverride::ScopedOverride (juce::ModifierKeys modifiers)
{
    overriddenModifiers = modifiers;
}

KeyboardModifiers::ScopedOverride::~ScopedOverride()
{
    overriddenModifiers.reset();
}

void KeyboardModifiers::ScopedOverride::set (juce::ModifierKeys modifiers)
{
    overriddenModifiers = modifiers;
}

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
        thread only, closed when the library unloads). It also knows which window the
        pointer is in, and where in it, which JUCE 7.0.5 gets wrong for a plug-in's windows
        embedded in a host's: they all share one parent position, so each converts the
        pointer as if it lay over itself, and a move over one window can even be taken as a
        move over another instance's.
    */
    class XKeyboardState
    {
    public:
        XKeyboardState() : display (XOpenDisplay (nullptr)) {}
        ~XKeyboardState() { if (display != nullptr) XCloseDisplay (display); }

        bool isAvailable() const noexcept { return display != nullptr; }

        // The pointer's position in `window`'s own pixels while the pointer lies in that
        // window (or in a window inside it); nothing while it is elsewhere.
        std::optional<juce::Point<int>> pointerIn (::Window window) const
        {
            if (display == nullptr || window == 0)
                return std::nullopt;

            // Down from the root through the windows that hold the pointer.
            ::Window current = DefaultRootWindow (display);
            for (;;)
            {
                ::Window root {}, child {};
                int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
                unsigned int mask = 0;
                if (XQueryPointer (display, current, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask) == False)
                    return std::nullopt;

                if (current == window)
                    return juce::Point<int> (windowX, windowY);

                if (child == 0)
                    return std::nullopt;

                current = child;
            }
        }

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

    XKeyboardState& xServer()
    {
        static XKeyboardState keyboard;
        return keyboard;
    }

    juce::ModifierKeys realtimeModifiers()
    {
        auto& keyboard = xServer();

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
    // A drag that began here belongs here wherever the pointer has gone.
    const auto draggedFromHere = [&component]
    {
        for (auto& source : juce::Desktop::getInstance().getMouseSources())
            if (auto* under = source.getComponentUnderMouse(); under != nullptr && source.isDragging())
                if (under == &component || component.isParentOf (under))
                    return true;
        return false;
    };

   #if JUCE_LINUX || JUCE_BSD
    auto* peer = component.getPeer();
    if (peer != nullptr && xServer().isAvailable())
    {
        const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
        if (const auto physical = xServer().pointerIn (window))
        {
            const auto inPeer = physical->toFloat() / (float) peer->getPlatformScaleFactor();
            return component.getLocalPoint (&peer->getComponent(), inPeer).roundToInt();
        }

        if (draggedFromHere())
            return component.getMouseXYRelative();

        return std::nullopt;
    }
   #endif

    if (! component.isMouseOverOrDragging (true) && ! draggedFromHere())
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

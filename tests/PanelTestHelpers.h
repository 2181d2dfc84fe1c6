#pragma once

#include "EditorTestHelpers.h"

#include "editor/PluginGUI.h"

namespace testing_helpers
{
    /*  The main panel on its own over the test's presets folder, at a size of the test's
        choosing. Events are made up as the toolkit delivers them, so no window is needed.
    */
    class PanelFixture : public EditorFixture
    {
    protected:
        void TearDown() override
        {
            panel.reset();
            EditorFixture::TearDown();
        }

        PluginGUI& openPanel (int width = 744, int height = 1378)
        {
            panel = std::make_unique<PluginGUI> (*processor);
            panel->setSize (width, height);
            return *panel;
        }

        // A mouse event on `component` at `position` (its own coordinates), as a listener of
        // it receives it.
        static juce::MouseEvent eventOn (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods)
        {
            const auto now = juce::Time::getCurrentTime();
            return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                     juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                     juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false };
        }

        static juce::MouseEvent eventAtCentre (juce::Component& component, juce::ModifierKeys mods)
        {
            return eventOn (component, component.getLocalBounds().getCentre().toFloat(), mods);
        }

        std::unique_ptr<PluginGUI> panel;
    };

    inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
    inline const juce::ModifierKeys shiftKey { juce::ModifierKeys::shiftModifier };
    inline const juce::ModifierKeys altKey { juce::ModifierKeys::altModifier };
    inline const juce::ModifierKeys ctrlKey { juce::ModifierKeys::ctrlModifier };
    inline const juce::ModifierKeys ctrlAlt { juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier };
}

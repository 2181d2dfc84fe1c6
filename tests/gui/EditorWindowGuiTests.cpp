#include "OnScreen.h"

#include "editor/HelpTexts.h"
#include "editor/KeyboardModifiers.h"

using namespace testing_helpers;

/*  The editor as a top-level window on the X display, with the pointer moved by the server
    (XWarpPointer through juce::Desktop): what only a real window shows.
*/
class EditorOnScreenTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        setExtra (ids::plotterOpen, 1);
        showOnScreen (openEditor());
    }

    // Moves the pointer to the centre of the component and waits for the help bar's timer.
    bool pointAt (juce::Component& component, const juce::String& expectedHelp)
    {
        juce::Desktop::setMousePosition (component.getScreenBounds().getCentre());
        return pumpUntil ([&] { return editor->helpText == expectedHelp; }, 2000);
    }
};

TEST_F (EditorOnScreenTest, HelpBarExplainsTheControlUnderThePointerAndKeepsItElsewhere)
{
    auto& window = *editor;
    ASSERT_EQ (window.getWidth(), 372);

    const auto hpfHelp = composeHelpText (*processor, ids::hpfPosition);
    EXPECT_TRUE (pointAt (window.hpfPosButton, hpfHelp)) << window.helpText;

    const auto visualiserHelp = composeHelpText (*processor, ids::plotterOpen);
    EXPECT_TRUE (pointAt (window.visualiserButton, visualiserHelp)) << window.helpText;

    // Over unnamed areas (the panel's background, left of the level readout) and outside
    // the window the text stays.
    juce::Desktop::setMousePosition (window.getScreenPosition() + juce::Point<int> (5, 300));
    pumpMessages (150);
    EXPECT_EQ (window.helpText, visualiserHelp);

    juce::Desktop::setMousePosition (window.getScreenBounds().getBottomRight() + juce::Point<int> (100, 100));
    pumpMessages (150);
    EXPECT_EQ (window.helpText, visualiserHelp);
}

TEST_F (EditorOnScreenTest, AWindowBelowTheOneUnderThePointerLeavesItsHelpBarAndSectionsAlone)
{
    // A second instance's window right under the first: it converts the pointer to the
    // same spot of its own panel, as every window of a plug-in does on X11 whatever screen
    // position it has. Only the window the pointer is over may follow it.
    PluginProcessor otherProcessor;
    PluginEditor other (otherProcessor);
    showOnScreen (other);

    // Shown again, the first window lies on top (without a window manager nothing else
    // raises it).
    auto& window = *editor;
    window.removeFromDesktop();
    showOnScreen (window);
    const auto otherHelp = other.helpText;

    EXPECT_TRUE (pointAt (window.gui.lb.gain, composeHelpText (*processor, ids::lbGain))) << window.helpText;
    pumpMessages (150);
    EXPECT_EQ (other.helpText, otherHelp);

    // Ctrl+Alt over the Mix knob switches the mix stage of the instance under the pointer only.
    juce::Desktop::setMousePosition (window.gui.mixSlider.getScreenBounds().getCentre());
    KeyboardModifiers::ScopedOverride keys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    EXPECT_TRUE (pumpUntil ([&] { return ! processor->getStageFlag (ids::mix); }, 2000));
    pumpMessages (250);
    EXPECT_TRUE (otherProcessor.getStageFlag (ids::mix));
    EXPECT_TRUE (other.gui.mixSlider.isEnabled());

    keys.set ({});
    EXPECT_TRUE (pumpUntil ([&] { return processor->getStageFlag (ids::mix); }, 2000));
}

TEST_F (EditorOnScreenTest, WindowOnScreenKeepsItsProportionsWhenDraggedToAnySize)
{
    auto& window = *editor;
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    EXPECT_EQ (peer->getConstrainer(), window.getConstrainer());

    // As the resize corner does while it is dragged.
    for (const auto& request : { juce::Rectangle<int> (0, 0, 744, 1000), juce::Rectangle<int> (0, 0, 500, 1378),
                                 juce::Rectangle<int> (0, 0, 100, 100), juce::Rectangle<int> (0, 0, 5000, 5000) })
    {
        SCOPED_TRACE (request.toString());
        window.setBoundsConstrained (request);
        pumpMessages (50);

        EXPECT_NEAR ((double) window.getHeight(), window.getWidth() * 689.0 / 372.0, 1.0);
        EXPECT_GE (window.getWidth(), 372);
        EXPECT_LE (window.getHeight(), (int) (0.9 * juce::Desktop::getInstance().getDisplays().getTotalBounds (true).getHeight()));
        EXPECT_EQ (window.gui.getBounds(), window.getLocalBounds());
    }
}

TEST_F (EditorOnScreenTest, VisualiserToggleGrowsTheWindowOnScreenBehindTheFade)
{
    auto& window = *editor;
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_EQ (peer->getBounds().getWidth(), 372);

    window.visualiserButton.triggerClick();
    const auto fadeRunning = [&]
    {
        return window.transition.isTimerRunning (TransitionComponent::fadeInTimer)
            || window.transition.isTimerRunning (TransitionComponent::coveredTimer)
            || window.transition.isTimerRunning (TransitionComponent::fadeOutTimer);
    };
    ASSERT_TRUE (pumpUntil ([&] { return window.getWidth() == 1092 && ! fadeRunning(); }, 10000));
    pumpMessages (100);

    EXPECT_EQ (peer->getBounds().getWidth(), 1092);
    EXPECT_EQ (peer->getBounds().getHeight(), 689);
    EXPECT_EQ (peer->getConstrainer()->getMinimumWidth(), 1092);
    EXPECT_TRUE (window.graph.isShowing());
    EXPECT_EQ (window.graph.getBounds(), juce::Rectangle<int> (372, 0, 720, 689));
}

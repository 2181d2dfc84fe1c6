/*
 * Builds, lays out and paints two overlay panels from one set of helpers, so that both share their
 * button proportions, frame and symbols. Areas are fractions of the panel's size, and resized
 * brings the button bounds and the looks' geometry up to date together. Clicks and editor keys end
 * in callbacks that the owner may leave empty: an empty cancel callback hides the panel, an empty
 * confirm or save callback does nothing. Both panels start hidden.
 */
#include "InlinePanels.h"

namespace
{
    const juce::String checkMark = juce::String::charToString ((juce::juce_wchar) 0x2714);
    const juce::String ballotX = juce::String::charToString ((juce::juce_wchar) 0x2718);

    // The button refers to the look without owning it, which is why both destructors detach it
    // again.
    void setUpPanelButton (juce::Component& panel, juce::ToggleButton& button, LAFs::ButtonLAF& look,
                           const juce::String& text, const juce::String& tooltip)
    {
        panel.addAndMakeVisible (button);
        button.setLookAndFeel (&look);
        button.setButtonText (text);
        button.setTooltip (tooltip);
    }

    // Where both kinds of panel put their buttons: cancel on the left, confirm on the right.
    // The two tops differ as the single and double precision products of 0.7 do.
    juce::Rectangle<int> cancelButtonArea (int w, int h)
    {
        // A panel of 400 by 200 gives x 120, y 140 and a size of 80 by 50. The button ends at 200,
        // where a confirm button placed at 0.5 begins.
        const auto W = (float) w, H = (float) h;
        return { (int) (0.3f * W), (int) (0.7f * H), (int) (0.2f * W), (int) (0.25f * H) };
    }

    juce::Rectangle<int> confirmButtonArea (int w, int h, float xProportion)
    {
        const auto W = (float) w, H = (float) h;
        return { (int) (xProportion * W), (int) (0.7 * (double) h), (int) (0.2f * W), (int) (0.25f * H) };
    }

    void placeButton (juce::Button& button, LAFs::ButtonLAF& look, juce::Rectangle<int> area)
    {
        // Bounds come first: the look is given the size the button has ended up with.
        button.setBounds (area);
        look.updateGeometry ((float) button.getWidth(), (float) button.getHeight());
    }

    void paintPanelFrame (juce::Graphics& g, juce::Rectangle<float> bounds)
    {
        // The opaque black hides the list behind the panel; the grey at alpha 76 then lifts it to
        // about 25 of 255 per channel.
        g.fillAll (juce::Colours::black);
        g.fillAll (juce::Colour (0xFF555555).withAlpha ((juce::uint8) 76));
        g.setColour (juce::Colours::black);
        g.drawRect (bounds, 1.0f);
    }
}

namespace inlinePanels
{
//==============================================================================
WarningInlinePanel::WarningInlinePanel()
{
    setUpPanelButton (*this, confirmButton, confirmLookAndFeel, checkMark, "Save");
    setUpPanelButton (*this, cancelButton, cancelLookAndFeel, ballotX, "Cancel");

    confirmButton.onClick = [this]
    {
        // Looked up at click time, so the owner can install the action after construction. Hiding
        // the panel is left to that action.
        if (onConfirm)
            onConfirm();
    };

    cancelButton.onClick = [this]
    {
        if (onCancel)
            onCancel();
        else
            setVisible (false);
    };

    setVisible (false);
}

WarningInlinePanel::~WarningInlinePanel()
{
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void WarningInlinePanel::setSingleButtonMode (bool single)
{
    singleButtonMode = single;
    // Called directly, because the mode changes the layout while the panel's size stays the same.
    resized();
    repaint();
}

void WarningInlinePanel::setMessageAndShow (const juce::String& text)
{
    setVisible (true);
    message = text;
    repaint();
}

void WarningInlinePanel::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (singleButtonMode)
    {
        cancelButton.setVisible (false);
        // Starting at 0.4 with a width of 0.2 centres the lone button: 160 to 240 in a panel 400
        // wide.
        placeButton (confirmButton, confirmLookAndFeel, confirmButtonArea (w, h, 0.4f));
        return;
    }

    cancelButton.setVisible (true);
    placeButton (cancelButton, cancelLookAndFeel, cancelButtonArea (w, h));
    placeButton (confirmButton, confirmLookAndFeel, confirmButtonArea (w, h, 0.5f));
}

void WarningInlinePanel::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    const auto bounds = getLocalBounds().toFloat();

    // The font survives the frame painting below, which changes just the colour.
    g.setFont (juce::Font (0.18f * (float) H, juce::Font::plain));
    paintPanelFrame (g, bounds);

    // A carriage return in the message starts the second line.
    g.setColour (juce::Colours::white);
    g.drawFittedText (message, juce::Rectangle<int> (0, (int) (0.3f * (float) H), W, (int) (0.2f * (float) H)),
                      juce::Justification::centred, 2, 0.0f);

    g.setColour (juce::Colour (0xFFD3D3D3));
    g.drawRect (bounds, 1.0f);
}

//==============================================================================
SaveAsInlinePanel::SaveAsInlinePanel()
{
    addAndMakeVisible (editor);
    setUpPanelButton (*this, confirmButton, confirmLookAndFeel, checkMark, "Save");
    setUpPanelButton (*this, cancelButton, cancelLookAndFeel, ballotX, "Cancel");

    editor.setSelectAllWhenFocused (true);
    editor.setTextToShowWhenEmpty ("Preset name", juce::Colour (0xFF808080));
    editor.onReturnKey = [this] { save(); };
    confirmButton.onClick = [this] { save(); };
    editor.onEscapeKey = [this] { cancel(); };
    cancelButton.onClick = [this] { cancel(); };

    setVisible (false);
}

SaveAsInlinePanel::~SaveAsInlinePanel()
{
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void SaveAsInlinePanel::save()
{
    // The text goes out as typed, even when empty; checking it is up to the callback.
    if (onSave)
        onSave (editor.getText());
}

void SaveAsInlinePanel::cancel()
{
    if (onCancel)
        onCancel();
    else
        setVisible (false);
}

void SaveAsInlinePanel::showWithText (const juce::String& text)
{
    // The false keeps listeners from hearing about this text change.
    editor.setText (text, false);
    editor.selectAll();
    setVisible (true);
    // Focus can only go to a component that is showing, so this has to follow setVisible.
    grabKeyboardFocus();
    editor.grabKeyboardFocus();
}

void SaveAsInlinePanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();

    editor.applyFontToAllText (juce::Font (0.15f * H, juce::Font::plain));
    editor.setBounds ((int) (0.2f * W), (int) (0.2 * (double) getHeight()), (int) (0.6f * W), (int) (0.2f * H));

    placeButton (cancelButton, cancelLookAndFeel, cancelButtonArea (getWidth(), getHeight()));
    placeButton (confirmButton, confirmLookAndFeel, confirmButtonArea (getWidth(), getHeight(), 0.5f));
}

void SaveAsInlinePanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    paintPanelFrame (g, bounds);
    g.setColour (juce::Colour (0xFFD3D3D3));
    g.drawRect (bounds, 1.0f);
}
}

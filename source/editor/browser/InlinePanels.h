#pragma once

#include "editor/ButtonLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The small panels the preset browser draws over its list instead of separate windows: a
// question (or a refusal) and a name entry. The browser places them and installs their
// actions; both are plain components on the message thread.
namespace inlinePanels
{
    // A message with a confirm button and a cancel button, or the confirm button alone.
    class WarningInlinePanel : public juce::Component
    {
    public:
        WarningInlinePanel();
        ~WarningInlinePanel() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        void setSingleButtonMode (bool single);
        void setMessageAndShow (const juce::String& text);

        LAFs::ButtonLAF confirmLookAndFeel { 33 };
        LAFs::ButtonLAF cancelLookAndFeel { 33 };
        juce::ToggleButton confirmButton;
        juce::ToggleButton cancelButton;
        std::function<void()> onConfirm;
        std::function<void()> onCancel;       // unset: the cancel button hides the panel
        juce::String message;
        bool singleButtonMode = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WarningInlinePanel)
    };

    // A one-line name entry with a confirm button (and Return) and a cancel button (and
    // Escape).
    class SaveAsInlinePanel : public juce::Component,
                              public juce::TextEditor::Listener
    {
    public:
        SaveAsInlinePanel();
        ~SaveAsInlinePanel() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        // Shows the panel with the text, all of it selected, and the focus in the editor.
        void showWithText (const juce::String& text);

        juce::TextEditor editor;
        LAFs::ButtonLAF confirmLookAndFeel { 33 };
        LAFs::ButtonLAF cancelLookAndFeel { 33 };
        juce::ToggleButton confirmButton;
        juce::ToggleButton cancelButton;
        std::function<void (juce::String)> onSave;
        std::function<void()> onCancel;       // unset: cancelling hides the panel

    private:
        void save();
        void cancel();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveAsInlinePanel)
    };
}

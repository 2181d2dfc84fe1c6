/*
 * Gives menu tests an editor whose dialogs and launched commands end up in lists instead of on the
 * desktop. SetUp swaps the presenter and the launcher for recording ones and keeps the previous
 * ones, and TearDown puts those back. A test acts on the editor and then inspects dialogs,
 * launches or shownNotices.
 */
#pragma once

#include "EditorTestHelpers.h"
#include "NoticeRecorder.h"

#include "editor/FileMissingDialog.h"
#include "editor/UserGuides.h"

#include <optional>
#include <vector>

namespace testing_helpers
{
    // What a launched dialog would have shown.
    struct ShownDialog
    {
        // Plain values only, so a record stays valid after the launch options and their content
        // component are gone. The text fields keep their defaults unless the content is a label.
        juce::String title;
        juce::Colour background;
        bool nativeTitleBar = false, resizable = false, closedByEscape = false, centredOnScreen = false;
        juce::String text;
        juce::Colour textColour;
        juce::Justification justification { 0 };
        juce::Rectangle<int> contentBounds;
    };

    inline ShownDialog describeDialog (juce::DialogWindow::LaunchOptions& options)
    {
        ShownDialog d;
        d.title = options.dialogTitle;
        d.background = options.dialogBackgroundColour;
        d.nativeTitleBar = options.useNativeTitleBar;
        d.resizable = options.resizable;
        d.closedByEscape = options.escapeKeyTriggersCloseButton;
        // With no component to centre around, JUCE centres the dialog on the screen.
        d.centredOnScreen = options.componentToCentreAround == nullptr;
        if (auto* content = options.content.get())
            d.contentBounds = content->getBounds();
        if (auto* label = dynamic_cast<juce::Label*> (options.content.get()))
        {
            d.text = label->getText();
            d.textColour = label->findColour (juce::Label::textColourId);
            d.justification = label->getJustificationType();
        }
        return d;
    }

    /*  An editor whose notices, dialogs and desktop launches are recorded instead of shown
        or started, over the fixture's own presets folder.
    */
    class MenuFixture : public EditorFixture
    {
    protected:
        void SetUp() override
        {
            // The base fixture comes first, then the recorders. Both replacements capture this, so
            // they must not outlive the fixture.
            EditorFixture::SetUp();
            notices.emplace();
            previousDialogPresenter = fileMissingDialog::setPresenter ([this] (juce::DialogWindow::LaunchOptions& options)
                                                                     { dialogs.push_back (describeDialog (options)); });
            previousLauncher = userGuides::setLauncher ([this] (const juce::StringArray& command)
                                                        { launches.push_back (command); return true; });
        }

        void TearDown() override
        {
            // The base fixture is torn down while the recorders are still in place, so a notice,
            // dialog or launch during that step is still caught.
            EditorFixture::TearDown();
            notices.reset();
            fileMissingDialog::setPresenter (previousDialogPresenter);
            dialogs.clear();
            userGuides::setLauncher (previousLauncher);
            launches.clear();
        }

        // Valid between SetUp and TearDown only, as notices is empty outside them.
        const std::vector<NoticeRecorder::Notice>& shownNotices() const { return notices->recorded; }

        std::optional<NoticeRecorder> notices;
        std::vector<ShownDialog> dialogs;
        std::vector<juce::StringArray> launches;

    private:
        userGuides::Launcher previousLauncher;
        fileMissingDialog::Presenter previousDialogPresenter;
    };
}

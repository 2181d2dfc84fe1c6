#pragma once

#include "EditorTestHelpers.h"

#include "editor/Notices.h"
#include "editor/UserGuides.h"

#include <vector>

namespace testing_helpers
{
    /*  An editor whose notices and desktop launches are recorded instead of shown or
        started, over the fixture's own presets folder.
    */
    class MenuFixture : public EditorFixture
    {
    protected:
        struct RecordedNotice
        {
            juce::String title, message;
        };

        void SetUp() override
        {
            EditorFixture::SetUp();
            previousPresenter = notices::setPresenter ([this] (const juce::MessageBoxOptions& options, notices::Callback)
                                                       { shownNotices.push_back ({ options.getTitle(), options.getMessage() }); });
            previousLauncher = userGuides::setLauncher ([this] (const juce::StringArray& command)
                                                        { launches.push_back (command); return true; });
        }

        void TearDown() override
        {
            EditorFixture::TearDown();
            notices::setPresenter (previousPresenter);
            userGuides::setLauncher (previousLauncher);
            shownNotices.clear();
            launches.clear();
        }

        std::vector<RecordedNotice> shownNotices;
        std::vector<juce::StringArray> launches;

    private:
        notices::Presenter previousPresenter;
        userGuides::Launcher previousLauncher;
    };
}

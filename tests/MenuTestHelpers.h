#pragma once

#include "EditorTestHelpers.h"
#include "NoticeRecorder.h"

#include "editor/UserGuides.h"

#include <optional>
#include <vector>

namespace testing_helpers
{
    /*  An editor whose notices and desktop launches are recorded instead of shown or
        started, over the fixture's own presets folder.
    */
    class MenuFixture : public EditorFixture
    {
    protected:
        void SetUp() override
        {
            EditorFixture::SetUp();
            notices.emplace();
            previousLauncher = userGuides::setLauncher ([this] (const juce::StringArray& command)
                                                        { launches.push_back (command); return true; });
        }

        void TearDown() override
        {
            EditorFixture::TearDown();
            notices.reset();
            userGuides::setLauncher (previousLauncher);
            launches.clear();
        }

        const std::vector<NoticeRecorder::Notice>& shownNotices() const { return notices->recorded; }

        std::optional<NoticeRecorder> notices;
        std::vector<juce::StringArray> launches;

    private:
        userGuides::Launcher previousLauncher;
    };
}

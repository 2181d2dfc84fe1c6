#pragma once

#include "editor/Notices.h"

#include <vector>

namespace testing_helpers
{
    // Records every notice instead of showing it, while it lives.
    class NoticeRecorder
    {
    public:
        struct Notice
        {
            juce::MessageBoxIconType icon;
            juce::String title, message;
            juce::StringArray buttons;
            juce::Component* associated = nullptr;   // the box is placed over this one
        };

        NoticeRecorder()
        {
            previous = notices::setPresenter ([this] (const juce::MessageBoxOptions& options, notices::Callback)
            {
                Notice notice { options.getIconType(), options.getTitle(), options.getMessage(), {}, options.getAssociatedComponent() };
                for (int i = 0; i < options.getNumButtons(); ++i)
                    notice.buttons.add (options.getButtonText (i));
                recorded.push_back (notice);
            });
        }

        ~NoticeRecorder() { notices::setPresenter (std::move (previous)); }

        juce::StringArray messages() const
        {
            juce::StringArray result;
            for (const auto& notice : recorded)
                result.add (notice.message);
            return result;
        }

        std::vector<Notice> recorded;

    private:
        notices::Presenter previous;
    };
}

#include "EditorTypeface.h"

#include "ArtworkImages.h"

namespace EditorTypeface
{
    void install (juce::LookAndFeel& lookAndFeel)
    {
        const auto resource = artwork::typeface();
        if (! resource.isValid())
            return;

        if (auto face = juce::Typeface::createSystemTypefaceFor (resource.data, (size_t) resource.size))
            lookAndFeel.setDefaultSansSerifTypeface (face);
    }
}

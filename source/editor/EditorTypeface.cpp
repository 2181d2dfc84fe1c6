#include "EditorTypeface.h"

#include "ArtworkRegistry.h"

namespace EditorTypeface
{
    namespace
    {
        // The process's default look-and-feel while an editor exists: the stock one, but
        // fonts of the editor's face resolve to the embedded face in every style.
        class FaceResolvingLookAndFeel final : public juce::LookAndFeel_V4
        {
        public:
            FaceResolvingLookAndFeel() { setDefaultSansSerifTypeface (get()); }

            juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
            {
                if (auto face = faceFor (font))
                    return face;
                return juce::LookAndFeel_V4::getTypefaceForFont (font);
            }
        };

        FaceResolvingLookAndFeel& faceResolvingLookAndFeel()
        {
            // Lives until the library unloads: the toolkit only keeps a weak reference to
            // its default look-and-feel and falls back to its own when this one is gone.
            static FaceResolvingLookAndFeel instance;
            return instance;
        }
    }

    juce::Typeface::Ptr get()
    {
        static const juce::Typeface::Ptr face = []
        {
            const auto resource = artwork::typeface();
            return resource.isValid() ? juce::Typeface::createSystemTypefaceFor (resource.data, (size_t) resource.size)
                                      : juce::Typeface::Ptr();
        }();
        return face;
    }

    juce::Typeface::Ptr faceFor (const juce::Font& font)
    {
        auto face = get();
        if (face == nullptr)
            return nullptr;

        const auto name = font.getTypefaceName();
        if (name.isEmpty() || name == juce::Font::getDefaultSansSerifFontName() || name == face->getName())
            return face;
        return nullptr;
    }

    void installAsDefault()
    {
        JUCE_ASSERT_MESSAGE_THREAD

        auto& resolver = faceResolvingLookAndFeel();
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &resolver)
            return;

        juce::LookAndFeel::setDefaultLookAndFeel (&resolver);
        // The cache still holds what the previous default look-and-feel resolved.
        juce::Typeface::clearTypefaceCache();
    }

    void install (juce::LookAndFeel& lookAndFeel)
    {
        installAsDefault();
        // Always the same pointer, so a look-and-feel that has it already keeps the cache.
        lookAndFeel.setDefaultSansSerifTypeface (get());
    }
}

#include <gtest/gtest.h>

#include "LookTestHelpers.h"
#include "../resources/ArtworkImages.h"
#include "editor/ButtonLAF.h"
#include "editor/EditorTypeface.h"
#include "editor/SliderLAF.h"

#include <memory>
#include <vector>

// This machine has a system "DejaVu Sans" too, so a family name alone would not tell the
// embedded face from a system fallback: the tests compare the typeface objects themselves.

TEST (EditorTypeface, FontsOfEveryLookResolveToTheEmbeddedFace)
{
    // Made before anything is installed, as a member of an early component would be.
    const juce::Font early ("", 15.0f, juce::Font::bold);

    LAFs::ButtonLAF buttonLook (2);
    LAFs::SliderLAF sliderLook (9);
    juce::LookAndFeel_V4 menuLook; // any other look-and-feel of the editor, a popup menu's say
    EditorTypeface::install (menuLook);
    auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();

    const auto face = EditorTypeface::get();
    ASSERT_NE (face, nullptr);
    const auto family = face->getName();
    EXPECT_EQ (family, "DejaVu Sans");

    // The slider look's value label.
    juce::Component panel;
    panel.setSize (744, 1378);
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&sliderLook);
    panel.addAndMakeVisible (slider);
    slider.setBounds (67, 435, 100, 125);
    sliderLook.updateGeometry (100, 125);
    look_helpers::paint (slider);
    ASSERT_NE (sliderLook.getValueLabel(), nullptr);

    juce::TextButton textButton;
    juce::ComboBox box;
    juce::Label label;

    struct Case { const char* what; juce::Font font; };
    const Case cases[] = {
        { "button look, text button", buttonLook.getTextButtonFont (textButton, 24) },
        { "button look, alert title (bold)", buttonLook.getAlertWindowTitleFont() },
        { "slider look, drag popup (bold)", sliderLook.getSliderPopupFont (slider) },
        { "slider look, value label", sliderLook.getValueLabel()->getFont() },
        { "default look, popup menu", defaultLook.getPopupMenuFont() },
        { "default look, popup menu header (bold)", defaultLook.getPopupMenuFont().boldened() },
        { "other look, combo box", menuLook.getComboBoxFont (box) },
        { "other look, label", menuLook.getLabelFont (label) },
        { "no face named, plain", juce::Font ("", 15.0f, juce::Font::plain) },
        { "no face named, bold", juce::Font ("", 15.0f, juce::Font::bold) },
        { "no face named, italic", juce::Font ("", 15.0f, juce::Font::italic) },
        { "default sans-serif, bold italic", juce::Font (15.0f, juce::Font::bold | juce::Font::italic) },
        { "default sans-serif, style by name", juce::Font (juce::Font::getDefaultSansSerifFontName(), "Bold", 15.0f) },
        { "the face's own family, bold", juce::Font (family, 15.0f, juce::Font::bold) },
        { "made before the install", early },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto resolved = c.font.getTypefacePtr();
        EXPECT_EQ (resolved.get(), face.get());
        EXPECT_EQ (resolved->getName(), family);
    }

    slider.setLookAndFeel (nullptr);
}

// One face object for the whole process: making looks and installing again do not clear
// the toolkit's typeface cache, which a second copy of the face would.
TEST (EditorTypeface, InstallingAgainKeepsTheTypefaceCache)
{
    juce::LookAndFeel_V4 menuLook;
    EditorTypeface::install (menuLook);
    EditorTypeface::install (juce::LookAndFeel::getDefaultLookAndFeel());

    // A font outside the editor's face: each cache miss makes a new system typeface object,
    // so an unchanged pointer means the cache kept its entry.
    const auto resolveProbe = [] { return juce::Font (juce::Font::getDefaultSerifFontName(), 12.0f, juce::Font::plain).getTypefacePtr(); };
    const auto before = resolveProbe();
    ASSERT_EQ (resolveProbe(), before);

    std::vector<std::unique_ptr<juce::LookAndFeel>> looks;
    for (int i = 0; i < 8; ++i)
    {
        looks.push_back (std::make_unique<LAFs::ButtonLAF> (2 + i));
        looks.push_back (std::make_unique<LAFs::SliderLAF> (1 + i));
        EditorTypeface::install (menuLook);
        EditorTypeface::install (juce::LookAndFeel::getDefaultLookAndFeel());
        EditorTypeface::installAsDefault();
    }
    EXPECT_EQ (EditorTypeface::get().get(), EditorTypeface::get().get());
    EXPECT_EQ (resolveProbe(), before);

    // The check can fail: a new face pointer given to a look-and-feel does clear it.
    const auto r = artwork::typeface();
    juce::LookAndFeel_V4 other;
    other.setDefaultSansSerifTypeface (juce::Typeface::createSystemTypefaceFor (r.data, (size_t) r.size));
    EXPECT_NE (resolveProbe(), before);
}

// The symbols the preset browser and the notices draw come from the embedded face, in
// plain and bold text alike.
TEST (EditorTypeface, SymbolsRenderFromTheEmbeddedFace)
{
    LAFs::ButtonLAF look (2); // installs the face
    const auto face = EditorTypeface::get();
    ASSERT_NE (face, nullptr);

    const auto render = [] (const juce::Font& font, juce::juce_wchar c)
    {
        juce::Image image (juce::Image::ARGB, 48, 48, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (juce::String::charToString (c), image.getBounds(), juce::Justification::centred, false);
        return image;
    };

    for (juce::juce_wchar c : { (juce::juce_wchar) 0x2714, (juce::juce_wchar) 0x2718, (juce::juce_wchar) 0x2605, (juce::juce_wchar) 0x2606 })
    {
        SCOPED_TRACE ((int) c);
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        EXPECT_NE (glyphs[0], 0); // not the missing-glyph box

        const auto fromFace = render (juce::Font (face).withHeight (30.0f), c);
        EXPECT_GT (look_helpers::countInked (fromFace), 20);

        for (int style : { juce::Font::plain, juce::Font::bold })
        {
            const auto image = render (juce::Font ("", 30.0f, style), c);
            EXPECT_GT (look_helpers::countInked (image), 20);
            bool same = true;
            for (int y = 0; y < 48 && same; ++y)
                for (int x = 0; x < 48 && same; ++x)
                    same = image.getPixelAt (x, y) == fromFace.getPixelAt (x, y);
            EXPECT_TRUE (same) << "style " << style << " is not drawn with the embedded face";
        }
    }
}

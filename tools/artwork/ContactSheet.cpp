/*
 * Composes the panel picture by walking layout::controls() once over a copy of the panel
 * background. Each control is matched to its catalogue entry, the origin and clip are moved to its
 * rectangle, and controlArt draws a single state or frame straight into the sheet. A control
 * without an entry is skipped. The cover for the HPF position switch and then the translucent band
 * overlay go on after the loop, because both must lie over finished controls.
 */
#include "ContactSheet.h"

#include "ArtworkCatalogue.h"
#include "ControlArt.h"
#include "PanelArt.h"
#include "PanelLayout.h"

namespace contactSheet
{
    namespace
    {
        // Returns the first entry that matches all three values, or null when there is none, so
        // callers must test the result before using its size or count.
        const artwork::CatalogueEntry* entryFor (artwork::Kind kind, int style, int variant)
        {
            for (const auto& e : artwork::catalogue)
                if (e.kind == kind && e.style == style && e.variant == variant)
                    return &e;
            return nullptr;
        }

        constexpr int switchedOffBand = 1; // LMB
    }

    juce::Image render()
    {
        auto sheet = panelArt::background().convertedToFormat (juce::Image::ARGB);
        juce::Graphics g (sheet);

        const auto overlay = panelArt::bandOverlay (switchedOffBand);

        int index = 0;
        bool hammerIn = false;
        for (const auto& control : layout::controls())
        {
            // The index advances before any continue below, so a skipped control still takes its
            // turn and the parity follows the table order alone.
            const bool moved = (index++ % 2) == 1;
            const float state = moved ? control.moved : control.resting;
            const auto& r = control.rect;
            if (control.style == 15 && ! control.isSlider)
                hammerIn = state > 0.5f;

            juce::Graphics::ScopedSaveState save (g);
            if (control.isSlider)
            {
                const bool sectionOff = control.band == switchedOffBand;
                // Variant 0 is the dimmed picture of a two-image style. Styles with a single image
                // are looked up under variant 0 whatever the band does.
                const int variant = artwork::sliderHasTwoImages (control.style) && sectionOff ? 0 : 1;
                const auto* entry = entryFor (artwork::Kind::slider, control.style,
                                              artwork::sliderHasTwoImages (control.style) ? variant : 0);
                if (entry == nullptr)
                    continue;

                // Drawn from a rendered frame, picked as the slider look picks it.
                const float frameHeight = (float) (entry->height / entry->count);
                const auto origin = layout::frameOrigin (control.style, r, frameHeight);
                // Rounding to a whole frame keeps the sheet to positions a film strip can show:
                // with 5 frames and a state of 0.6, 4 * 0.6 = 2.4 gives frame 2 and p = 0.5.
                const int frame = juce::roundToInt ((float) (entry->count - 1) * state);
                const float p = entry->count > 1 ? (float) frame / (float) (entry->count - 1) : 0.0f;
                g.setOrigin (juce::Point<float> (origin.x, origin.y).toInt());
                g.reduceClipRegion (0, 0, entry->width, (int) frameHeight);
                controlArt::drawSliderFrame (g, control.style, entry->variant, p, (float) entry->width, frameHeight);
            }
            else
            {
                const auto* entry = entryFor (artwork::Kind::button, control.style, 0);
                if (entry == nullptr)
                    continue;
                const float stateHeight = (float) (entry->height / entry->count);
                // The two IN styles of the switched-off band are forced dark even when their turn
                // in the table would show them moved.
                const bool on = state > 0.5f && ! (control.band == switchedOffBand && control.style >= 13 && control.style <= 14);
                g.setOrigin (r.getPosition().toInt());
                g.reduceClipRegion (0, 0, (int) r.getWidth(), (int) r.getHeight());
                // Added after the clip, so the clip stays in panel units while the drawing below
                // works in the entry's own pixel units.
                g.addTransform (juce::AffineTransform::scale (r.getWidth() / (float) entry->width, r.getHeight() / stateHeight));
                controlArt::drawButtonState (g, control.style, on ? 1 : 0, (float) entry->width, stateHeight);
            }
        }

        // The "HPF Pos" switch is covered while the Hammer stage is out.
        if (! hammerIn)
            if (const auto* entry = entryFor (artwork::Kind::buttonOverlay, 26, 0))
                g.drawImage (controlArt::buttonOverlay (*entry), layout::hpfPosButton);

        // The panel fades a switched-off band's overlay in with its gain: 0 dB gives 0.7.
        g.setOpacity (0.7f);
        g.drawImageAt (overlay, 0, 0);
        return sheet;
    }
}

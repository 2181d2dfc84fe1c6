/*
 * Draws button states and slider frames from style numbers, using the painter primitives for the
 * shapes and layout for the geometry. The strip builders cut their image into equal slices, clip
 * and shift the origin to each slice, and hand over to drawButtonState or drawSliderFrame. Those
 * two draw relative to the origin and keep nothing between calls, so the same code serves both the
 * strips and pictures composed elsewhere. Text drawn through the painter needs its typeface to
 * have been set first.
 */
#include "ControlArt.h"

#include "Painter.h"
#include "PanelLayout.h"
#include "editor/AnalyserColours.h"

namespace controlArt
{
    namespace
    {
        using namespace painter;
        using juce::Rectangle;
        using Pt = juce::Point<float>;

        // Accents for sliders that belong to no band; the band sliders take theirs from the layout
        // table through bandAccent.
        const juce::Colour shelfLow  { 0xffc08be6 };
        const juce::Colour shelfHigh { 0xff86cfe0 };
        const juce::Colour filterTone { 0xffe9dcc0 };
        const juce::Colour tremorTone { 0xffb79cf0 };
        const juce::Colour outputTone { 0xffff7d4d };

        // The index counts from 0 and is not checked here; the callers subtract their first style
        // number, so styles 1 to 4 and 5 to 8 both map to bands 0 to 3.
        juce::Colour bandAccent (int band) { return layout::bands()[(size_t) band].accent; }

        // The usual key: a small margin around it for its shadow.
        Rectangle<float> keyArea (float w, float h) { return { 2.0f, 2.0f, w - 4.0f, h - 5.0f }; }

        // The triangle is sized by the shorter side, so it keeps its shape on wide keys. For a 30
        // by 20 area s is 5.6: the tip lies 5.04 from the centre and the base 3.36 on the other
        // side, which balances the triangle's weight by eye around the middle.
        void arrow (juce::Graphics& g, Rectangle<float> area, bool pointsRight, juce::Colour colour)
        {
            const float s = juce::jmin (area.getWidth(), area.getHeight()) * 0.28f;
            const auto c = area.getCentre();
            juce::Path p;
            if (pointsRight)
                p.addTriangle (c.x - s * 0.6f, c.y - s, c.x - s * 0.6f, c.y + s, c.x + s * 0.9f, c.y);
            else
                p.addTriangle (c.x + s * 0.6f, c.y - s, c.x + s * 0.6f, c.y + s, c.x - s * 0.9f, c.y);
            g.setColour (colour);
            g.fillPath (p);
        }

        // The lit legend and the lever must agree: POST stands at the top and PRE at the bottom,
        // and the lever leans to the amber one.
        void hpfPositionPlate (juce::Graphics& g, float w, float h, bool post)
        {
            const Rectangle<float> plate (2.0f, 2.0f, w - 4.0f, h - 4.0f);
            g.setColour (colours::keyEdge);
            g.fillRoundedRectangle (plate, 4.0f);
            g.setColour (colours::inset);
            g.fillRoundedRectangle (plate.reduced (1.5f), 3.0f);

            text (g, "POST", { w * 0.5f, 11.0f }, 8.5f, post ? colours::amber : colours::legendDim, 0.3f);
            text (g, "PRE", { w * 0.5f, h - 11.0f }, 8.5f, post ? colours::legendDim : colours::amber, 0.3f);

            // A bat-handle toggle: a nut in the middle, the lever towards the chosen side.
            const Pt c { w * 0.5f, h * 0.5f };
            // The y axis grows downwards, so -1 sends the lever up to POST and 1 sends it down to
            // PRE.
            const float dir = post ? -1.0f : 1.0f;
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.fillEllipse (c.x - 11.0f, c.y - 10.0f, 22.0f, 22.0f);
            juce::ColourGradient nut (colours::metalLight, c.x - 8, c.y - 8, colours::metalDark, c.x + 8, c.y + 8, false);
            g.setGradientFill (nut);
            g.fillEllipse (c.x - 10.0f, c.y - 10.0f, 20.0f, 20.0f);
            g.setColour (colours::keyEdge);
            g.drawEllipse (c.x - 10.0f, c.y - 10.0f, 20.0f, 20.0f, 1.0f);

            juce::Path lever;
            lever.startNewSubPath (c.x - 4.0f, c.y);
            // The lever widens from 8 units at the pivot to 11 at the tip, and its length of 22
            // carries it well past the nut's radius of 10.
            lever.lineTo (c.x - 5.5f, c.y + dir * 22.0f);
            lever.lineTo (c.x + 5.5f, c.y + dir * 22.0f);
            lever.lineTo (c.x + 4.0f, c.y);
            lever.closeSubPath();
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            // The shadow is the same path shifted down and right, and has to be filled before the
            // lever so that only its rim shows.
            g.fillPath (lever, juce::AffineTransform::translation (1.5f, 1.5f));
            juce::ColourGradient chrome (colours::metalLight, c.x - 5, c.y, colours::metalDark, c.x + 6, c.y, false);
            g.setGradientFill (chrome);
            g.fillPath (lever);
            g.setColour (colours::pointer);
            g.fillEllipse (c.x - 5.5f, c.y + dir * 22.0f - 3.0f, 11.0f, 6.0f);
            g.setColour (colours::keyEdge);
            g.strokePath (lever, juce::PathStrokeType (0.8f));
        }

        // The meter-mode halves only have a lamp strip above the meter window; the rest of
        // their rectangle lies over the window and stays clear.
        void meterModeHalf (juce::Graphics& g, float w, const juce::String& legend, bool lit)
        {
            // The height is fixed at 17 and does not follow the state's height, which is why the
            // function takes only a width.
            const Rectangle<float> strip (3.0f, 1.0f, w - 6.0f, 17.0f);
            g.setColour (colours::keyEdge);
            g.fillRoundedRectangle (strip, 3.0f);
            g.setColour (colours::inset);
            g.fillRoundedRectangle (strip.reduced (1.0f), 2.5f);
            lamp (g, { strip.getX() + 9.0f, strip.getCentreY() }, 3.5f, lit, colours::amber);
            text (g, legend, { strip.getCentreX() + 5.0f, strip.getCentreY() }, 9.0f, lit ? colours::legend : colours::legendDim, 0.3f);
        }

        // Built from concentric discs, largest first. The radius stops 4 units short of the
        // shorter half side, which leaves room for the shadow that hangs 1.5 lower.
        void polarityKey (juce::Graphics& g, float w, float h, bool lit)
        {
            const Pt c { w * 0.5f, h * 0.5f };
            const float r = juce::jmin (w, h) * 0.5f - 4.0f;
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.fillEllipse (c.x - r, c.y - r + 1.5f, 2 * r, 2 * r);
            g.setColour (colours::keyEdge);
            g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
            if (lit)
            {
                // The lit ring runs from r - 2.5 to r - 0.5, between the dark edge at r and the
                // face that starts at r - 4, so the face drawn next does not cover it.
                g.setColour (colours::amber.withAlpha (0.85f));
                g.drawEllipse (c.x - r + 1.5f, c.y - r + 1.5f, 2 * r - 3, 2 * r - 3, 2.0f);
            }
            const float f = r - 4.0f;
            g.setColour (lit ? colours::keyFace.brighter (0.08f) : colours::keyFace);
            g.fillEllipse (c.x - f, c.y - f, 2 * f, 2 * f);
            g.setColour (juce::Colours::white.withAlpha (0.08f));
            // A faint flattened highlight on the upper part of the face; it goes on before the
            // symbol so that the symbol keeps its full colour.
            g.fillEllipse (c.x - f * 0.8f, c.y - f * 0.95f, 1.6f * f, f);
            text (g, juce::String::fromUTF8 ("\xc3\x98"), c, 20.0f, lit ? colours::amber : colours::legendDim, 0.4f);
        }

        void optionsKey (juce::Graphics& g, float w, float h, bool lit)
        {
            // Drawn with an empty legend and no lamp, so the bars below are the part that shows
            // the state by colour.
            key (g, keyArea (w, h), lit, colours::amber, {}, 0.0f, Lamp::none);
            g.setColour (lit ? colours::amber : colours::legend);
            // The bars sit 6.5 units apart and are 2.6 high, which leaves gaps of 3.9 between
            // them.
            for (int i = -1; i <= 1; ++i)
                g.fillRoundedRectangle (w * 0.5f - 9.0f, h * 0.5f - 2.0f + (float) i * 6.5f - 1.0f, 18.0f, 2.6f, 1.2f);
        }

        // Either slot is a normal choice, so the key face itself is drawn unlit in both states,
        // and one of the two lamps and one of the two letters marks the current slot.
        void abKey (juce::Graphics& g, float w, float h, bool slotB)
        {
            auto area = keyArea (w, h);
            key (g, area, false, colours::amber, {}, 0.0f, Lamp::none);
            g.setColour (colours::keyEdge);
            // The divider stops 4 units short of the key's top and bottom, clear of its rounded
            // edge.
            g.fillRect (area.getCentreX() - 0.75f, area.getY() + 4.0f, 1.5f, area.getHeight() - 8.0f);
            const float y = area.getCentreY();
            lamp (g, { area.getX() + 9.0f, y }, 3.5f, ! slotB, colours::amber);
            lamp (g, { area.getRight() - 9.0f, y }, 3.5f, slotB, colours::amber);
            text (g, "A", { area.getX() + area.getWidth() * 0.3f + 2.0f, y }, 13.0f, slotB ? colours::legendDim : colours::legend, 0.4f);
            text (g, "B", { area.getX() + area.getWidth() * 0.7f - 2.0f, y }, 13.0f, slotB ? colours::legend : colours::legendDim, 0.4f);
        }
    }

    // Draws in a space of w by h with its origin at the top left. Callers set the origin and the
    // clip, because some shapes are not limited to the given size by anything here.
    void drawButtonState (juce::Graphics& g, int style, int state, float w, float h)
    {
        // Odd states are the lit ones. A button with four states therefore alternates unlit and
        // lit, and state / 2 tells which pair it is in.
        const bool on = (state % 2) == 1;
        const auto area = keyArea (w, h);
        switch (style)
        {
            case 2:  key (g, area, on, colours::red, "BYPASS", 8.5f); break;
            case 3:  polarityKey (g, w, h, on); break;
            case 4:  key (g, area, on, colours::amber, "OS", 10.0f); break;
            case 5:  key (g, area, on, colours::amber, "DUAL\nMONO", 8.0f); break;
            case 8:  key (g, area, on, colours::amber, "LPF", 11.0f, Lamp::left); break;
            case 9:  key (g, area, on, colours::amber, "HPF", 11.0f, Lamp::left); break;
            case 10: key (g, area, on, colours::amber, "LOW SHELF", 11.0f, Lamp::left); break;
            case 11: key (g, area, on, colours::amber, "HIGH SHELF", 11.0f, Lamp::left); break;
            case 12: key (g, area, on, colours::amber, "STEP", 9.0f); break;
            // The band switches keep their face inside the clickable part of their rectangle.
            case 13: key (g, { 13.0f, 12.5f, 82.0f, 29.0f }, on, colours::amber, "IN", 11.0f, Lamp::left); break;
            case 14: key (g, { 13.0f, 12.5f, 82.0f, 29.0f }, on, colours::amber, "IN", 11.0f, Lamp::right); break;
            case 15: key (g, area, on, colours::amber, "HAMMER", 8.5f); break;
            case 16: abKey (g, w, h, on); break;
            // The first pair of states shows one copy direction and the second pair the other:
            // state 1 is the lit A to B key, state 2 the unlit B to A key.
            case 17: key (g, area, on, colours::amber, state < 2 ? juce::String::fromUTF8 ("A \xe2\x86\x92 B") : juce::String::fromUTF8 ("B \xe2\x86\x92 A"), 9.5f, Lamp::none); break;
            case 18: optionsKey (g, w, h, on); break;
            case 21: case 22:
                key (g, area, on, colours::amber, {}, 0.0f, Lamp::none);
                // The arrow stands in for a legend, so it takes over the lamp colour when lit, as
                // a legend on a lampless key would.
                arrow (g, area, style == 22, on ? colours::amber : colours::legend);
                break;
            // This half and the next read the same state in opposite senses: in state 0 RMS is lit
            // and PEAK dark, in state 1 the reverse.
            case 24: meterModeHalf (g, w, "RMS", ! on); break;
            case 25: meterModeHalf (g, w, "PEAK", on); break;
            case 26: hpfPositionPlate (g, w, h, on); break;
            case 27:
                key (g, area, on, colours::amber, {}, 0.0f, Lamp::none);
                // Here the state turns the arrow as well as lighting it: right when off, left when
                // on.
                arrow (g, area, ! on, on ? colours::amber : colours::legend);
                break;
            // The spectrum switches light in the colour of the spectrum each one shows.
            case 29: key (g, area, on, analyserColours::input, "IN", 11.0f, Lamp::left); break;
            case 30: key (g, area, on, analyserColours::output, "OUT", 11.0f, Lamp::left); break;
            case 31: key (g, area, on, colours::amber, juce::String::fromUTF8 ("ZOOM \xe2\x88\x92"), 11.0f, Lamp::none); break;
            case 32: key (g, area, on, colours::amber, "ZOOM +", 11.0f, Lamp::none); break;
            default: key (g, area, on, colours::amber, {}, 0.0f, Lamp::none); break; // spare styles: plain keys
        }
    }

    juce::Image button (const artwork::CatalogueEntry& entry)
    {
        // The last argument clears the image to transparent, so margins and untouched parts of a
        // state stay see-through.
        juce::Image image (juce::Image::ARGB, entry.width, entry.height, true);
        juce::Graphics g (image);
        // Whole division: a height that is no multiple of the count would leave clear rows at the
        // bottom, for example one row for 100 pixels and 3 states.
        const int stateHeight = entry.height / entry.count;
        for (int state = 0; state < entry.count; ++state)
        {
            juce::Graphics::ScopedSaveState save (g);
            // The clip is given in strip coordinates, so it must come before the origin moves. It
            // keeps glows and shadows from running into the neighbouring state.
            g.reduceClipRegion (0, state * stateHeight, entry.width, stateHeight);
            g.setOrigin (0, state * stateHeight);
            drawButtonState (g, entry.style, state, (float) entry.width, (float) stateHeight);
        }
        return image;
    }

    juce::Image buttonOverlay (const artwork::CatalogueEntry& entry)
    {
        // Lies over the "HPF Pos" plate while the Hammer stage is out: the plate shows
        // through darkened, as the switch then has no effect.
        juce::Image image (juce::Image::ARGB, entry.width, entry.height, true);
        juce::Graphics g (image);
        const float w = (float) entry.width, h = (float) entry.height;
        g.setColour (juce::Colours::black.withAlpha (0.62f));
        // The same rectangle and corner radius as the plate in hpfPositionPlate; the two must
        // change together, or the darkening will not line up with the plate.
        g.fillRoundedRectangle (2.0f, 2.0f, w - 4.0f, h - 4.0f, 4.0f);
        return image;
    }

    //==============================================================================
    void drawSliderFrame (juce::Graphics& g, int style, int variant, float p, float w, float fh)
    {
        // Styles with one image count as lit whatever variant they are given; only variant 0 of a
        // two-image style is drawn dimmed.
        const bool lit = ! artwork::sliderHasTwoImages (style) || variant != 0;

        switch (style)
        {
            case 1: case 2: case 3: case 4:
                knob (g, { w * 0.5f, fh * 0.5f }, layout::knobRadius (style), layout::pointerAngle (p), bandAccent (style - 1));
                return;
            case 9:  knob (g, { w * 0.5f, fh * 0.5f }, layout::knobRadius (style), layout::pointerAngle (p), filterTone); return;
            case 13: knob (g, { w * 0.5f, fh * 0.5f }, layout::knobRadius (style), layout::pointerAngle (p), outputTone); return;
            case 15: knob (g, { w * 0.5f, fh * 0.5f }, layout::knobRadius (style), layout::pointerAngle (p), shelfLow); return;
            case 17: knob (g, { w * 0.5f, fh * 0.5f }, layout::knobRadius (style), layout::pointerAngle (p), shelfHigh); return;
            case 19: knob (g, { w * 0.5f, fh * 0.5f }, layout::knobRadius (style), layout::pointerAngle (p), outputTone); return;

            case 5: case 6: case 7: case 8: case 10: case 11: case 12:
            {
                // Selects the track shape: 2 for style 12, 0 for styles 10 and 11, and 1 for the
                // band faders 5 to 8.
                const int kind = style == 12 ? 2 : (style >= 10 ? 0 : 1);
                // Frames of the curved faders fill their slider, except the Tremor arch's,
                // which sits in a taller slider.
                const float sliderHeight = style == 12 ? layout::tremorSlider.getHeight() : fh;
                const layout::Curve curve (kind, w, sliderHeight);
                // The curve is laid out in slider coordinates, while drawing starts at the frame's
                // top. With a frame that begins 30 down the slider, a curve point at y = 50 must
                // be drawn at y = 20.
                const float offsetY = layout::frameOrigin (style, { 0, 0, w, sliderHeight }, fh).y;
                // The same fraction feeds the position and the tangent below, so the cap is turned
                // to suit the very spot it sits on.
                const float f = layout::curveFraction (kind, p);
                const auto at = curve.pointAt (f) - juce::Point<float> (0.0f, offsetY);
                const juce::Colour accent = style <= 8 ? bandAccent (style - 5) : (style == 12 ? tremorTone : filterTone);
                faderCap (g, at, curve.tangentAngle (f), style == 12 ? 30.0f : 36.0f, 17.0f, accent, lit);
                return;
            }

            case 16: case 18:
            {
                const float top = layout::shelfTrackTop, bottom = layout::shelfTrackBottom;
                // y grows downwards, so p = 0 puts the cap at the track's bottom and p = 1 at its
                // top. The quarter turn lays the cap's length across the vertical track.
                faderCap (g, { w * 0.5f, bottom - p * (bottom - top) }, juce::MathConstants<float>::halfPi, 40.0f, 18.0f,
                          style == 16 ? shelfLow : shelfHigh, lit);
                return;
            }

            case 14:
            {
                // Three keys, one per 40-unit zone; the chosen one is lit.
                const int chosen = juce::roundToInt (p * 2.0f);
                for (int zone = 0; zone < 3; ++zone)
                    key (g, { 40.0f * (float) zone + 3.0f, 2.0f, 34.0f, 22.0f }, zone == chosen, colours::amber, {}, 0.0f, Lamp::top);
                return;
            }

            default:
                return; // the spare style stays clear
        }
    }

    // Builds the strip as button() does, but each slice is a position along the travel, with the
    // variant choosing between the lit and the dimmed picture.
    juce::Image slider (const artwork::CatalogueEntry& entry)
    {
        juce::Image image (juce::Image::ARGB, entry.width, entry.height, true);
        juce::Graphics g (image);
        const int frameHeight = entry.height / entry.count;
        for (int frame = 0; frame < entry.count; ++frame)
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (0, frame * frameHeight, entry.width, frameHeight);
            g.setOrigin (0, frame * frameHeight);
            // The first frame is p = 0 and the last exactly p = 1; of 5 frames, frame 1 is 0.25. A
            // single frame takes p = 0, which avoids dividing by zero. The contact sheet works out
            // p the same way and must stay in step.
            const float p = entry.count > 1 ? (float) frame / (float) (entry.count - 1) : 0.0f;
            drawSliderFrame (g, entry.style, entry.variant, p, (float) entry.width, (float) frameHeight);
        }
        return image;
    }
}

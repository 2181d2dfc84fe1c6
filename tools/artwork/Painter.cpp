/*
 * Provides the vector primitives that the artwork is built from: text, knobs, lamps, keys, fader
 * caps and grooves. Each shape is layered from back to front, shadow and edge first and highlights
 * last, so the order of the fills is part of the result. Text uses one process-wide typeface,
 * which setTypeface must supply before any font is asked for. The functions leave their last
 * colour set on the graphics context, so callers choose their own before drawing on.
 */
#include "Painter.h"

namespace painter
{
    namespace
    {
        // Holding the typeface in a function-local static creates it on first use, with no
        // dependence on the order in which globals are initialised. It keeps its reference until
        // setTypeface replaces it, so pass null to let the face go before shutdown.
        juce::Typeface::Ptr& typefaceSlot()
        {
            static juce::Typeface::Ptr face;
            return face;
        }

        // DejaVu Sans capitals stand about 0.73 of the font height above the baseline.
        constexpr float capHeight = 0.73f;
    }

    void setTypeface (juce::Typeface::Ptr face) { typefaceSlot() = std::move (face); }

    juce::Font font (float height, float horizontalScale)
    {
        // Checked in debug builds only.
        jassert (typefaceSlot() != nullptr);
        juce::Font f (typefaceSlot());
        f.setHeight (height);
        f.setHorizontalScale (horizontalScale);
        return f;
    }

    // Measures with the same font that text() lays out, so alignment and the shrinking of key
    // legends agree with what is drawn.
    float textWidth (const juce::String& s, float height, float horizontalScale)
    {
        return font (height, horizontalScale).getStringWidthFloat (s);
    }

    // Draws the string as filled outlines. The anchor's y is the middle of the capitals, not the
    // baseline, so callers can pass the centre of a shape directly.
    void text (juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float height, juce::Colour colour,
               float weight, float horizontalScale, Align align)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font (height, horizontalScale), s, 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);

        const float width = textWidth (s, height, horizontalScale);
        float x = anchor.x - width * 0.5f;
        if (align == Align::left)  x = anchor.x;
        if (align == Align::right) x = anchor.x - width;
        // Lowers the baseline by half the capital height: at a height of 10 it lies 3.65 below the
        // anchor.
        outline.applyTransform (juce::AffineTransform::translation (x, anchor.y + capHeight * height * 0.5f));

        g.setColour (colour);
        g.fillPath (outline);
        // The stroke is centred on the outline, so a weight of 0.4 thickens each edge by 0.2.
        if (weight > 0.0f)
            g.strokePath (outline, juce::PathStrokeType (weight, juce::PathStrokeType::curved));
    }

    // An amount of 0 returns the colour unchanged and 1 returns the key face colour.
    juce::Colour dimmed (juce::Colour c, float amount)
    {
        return c.interpolatedWith (colours::keyFace, amount);
    }

    void knob (juce::Graphics& g, juce::Point<float> c, float r, float angle, juce::Colour accent)
    {
        // Few, concentric edges: every frame of a strip repeats the static ones, and edges
        // are what costs bytes once the strip is compressed.
        using namespace colours;
        const auto circle = [c] (float radius) { return juce::Rectangle<float> (c.x - radius, c.y - radius, 2 * radius, 2 * radius); };
        // Angle 0 points straight up and grows clockwise: sine drives x, and cosine is subtracted
        // because y grows downwards. A quarter turn therefore points right.
        const auto along = [c, angle] (float distance) { return juce::Point<float> (c.x + distance * std::sin (angle), c.y - distance * std::cos (angle)); };

        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillEllipse (circle (r + 1.5f));

        // Metal skirt lit from the top left: a lit crescent over the body.
        g.setColour (metalDark);
        g.fillEllipse (circle (r));
        {
            juce::Graphics::ScopedSaveState save (g);
            juce::Path skirt;
            skirt.addEllipse (circle (r));
            // Without this clip the shifted light disc would spill past the skirt at the top left.
            // Inside it, the dark body stays visible as a crescent at the lower right.
            g.reduceClipRegion (skirt);
            g.setColour (metalLight);
            g.fillEllipse (circle (r).translated (-0.18f * r, -0.24f * r));
        }

        // Black cap on a thin ring of the accent colour, and the bright pointer.
        const float capRadius = 0.7f * r;
        g.setColour (accent);
        // The ring grows with the knob but never gets thinner than 1.2: a radius of 20 would give
        // 0.9 and is raised to 1.2, while 40 gives 1.8.
        g.fillEllipse (circle (capRadius + juce::jmax (1.2f, 0.045f * r)));
        g.setColour (knobCap);
        g.fillEllipse (circle (capRadius));

        const float lineWidth = juce::jmax (1.6f, 0.075f * r);
        g.setColour (pointer);
        juce::Path p;
        // The pointer starts just off the centre and ends at 0.95 of the radius, crossing the
        // cap's edge at 0.7 to reach over the skirt.
        p.startNewSubPath (along (0.16f * r));
        p.lineTo (along (0.95f * r));
        g.strokePath (p, juce::PathStrokeType (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // A lit lamp's glow reaches 1.9 times the radius from the centre, so callers need to leave
    // more room than the body itself takes.
    void lamp (juce::Graphics& g, juce::Point<float> c, float radius, bool lit, juce::Colour colour)
    {
        const juce::Rectangle<float> body (c.x - radius, c.y - radius, 2 * radius, 2 * radius);
        if (lit)
        {
            g.setColour (colour.withAlpha (0.25f));
            g.fillEllipse (body.expanded (radius * 0.9f));
            g.setColour (colour);
            g.fillEllipse (body);
            g.setColour (colour.brighter (0.8f));
            g.fillEllipse (body.reduced (radius * 0.45f).translated (-radius * 0.15f, -radius * 0.15f));
        }
        else
        {
            // An unlit lamp keeps a trace of its colour, which lets its meaning be read while it
            // is dark.
            g.setColour (colour.interpolatedWith (juce::Colours::black, 0.78f));
            g.fillEllipse (body);
        }
        g.setColour (colours::keyEdge);
        g.drawEllipse (body, 0.8f);
    }

    // Draws the key body, then its lamp, then the legend in the space the lamp leaves. The shadow
    // falls 1.5 below the area, so the area must stop short of the picture's bottom edge.
    void key (juce::Graphics& g, juce::Rectangle<float> area, bool lit, juce::Colour lampColour,
              const juce::String& legend, float legendHeight, Lamp lampPlace)
    {
        using namespace colours;
        // Low keys get smaller corners: a height of 17 gives 3.06, and from about 22.2 upwards the
        // limit of 4 applies.
        const float corner = juce::jmin (4.0f, area.getHeight() * 0.18f);

        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (area.translated (0.0f, 1.5f), corner);
        g.setColour (keyEdge);
        g.fillRoundedRectangle (area, corner);

        auto face = area.reduced (1.5f);
        g.setColour (lit ? keyFace.brighter (0.08f) : keyFace);
        g.fillRoundedRectangle (face, corner - 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (face.getX() + corner, face.getY() + 0.5f, face.getWidth() - 2 * corner, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRect (face.getX() + corner, face.getBottom() - 1.5f, face.getWidth() - 2 * corner, 1.0f);

        auto legendArea = face;
        if (lampPlace == Lamp::top)
        {
            const float h = juce::jmax (3.0f, face.getHeight() * 0.1f);
            juce::Rectangle<float> bar (face.getCentreX() - face.getWidth() * 0.25f, face.getY() + 3.0f, face.getWidth() * 0.5f, h);
            if (lit)
            {
                g.setColour (lampColour.withAlpha (0.3f));
                g.fillRoundedRectangle (bar.expanded (1.5f), h);
            }
            g.setColour (lit ? lampColour : lampColour.interpolatedWith (juce::Colours::black, 0.75f));
            g.fillRoundedRectangle (bar, h * 0.5f);
            // The legend is centred in what remains under the bar, not in the whole face.
            legendArea = face.withTrimmedTop (bar.getBottom() - face.getY());
        }
        else if (lampPlace == Lamp::left || lampPlace == Lamp::right)
        {
            const float radius = juce::jmin (face.getHeight() * 0.2f, 5.0f);
            // The lamp is set in from the face's edge by 4 plus 1.6 radii. With a face 20 high the
            // radius is 4, the centre lies 10.4 in, and the legend area begins 16.8 in.
            const float x = lampPlace == Lamp::left ? face.getX() + 4.0f + radius * 1.6f : face.getRight() - 4.0f - radius * 1.6f;
            lamp (g, { x, face.getCentreY() }, radius, lit, lampColour);
            legendArea = lampPlace == Lamp::left ? face.withTrimmedLeft (x + radius * 1.6f - face.getX())
                                                 : face.withTrimmedRight (face.getRight() - (x - radius * 1.6f));
        }

        if (legend.isNotEmpty())
        {
            // Keys without a lamp light their legend instead.
            const auto colour = lit ? (lampPlace == Lamp::none ? lampColour : colours::legend) : colours::legendDim;
            auto lines = juce::StringArray::fromLines (legend);
            const float step = legendHeight * 1.1f;
            // Centres the block of lines: two lines of height 8 are 8.8 apart, so the first sits
            // 4.4 above the middle and the second 4.4 below.
            const float top = legendArea.getCentreY() - step * 0.5f * (float) (lines.size() - 1);
            for (int i = 0; i < lines.size(); ++i)
            {
                const float maxWidth = legendArea.getWidth() - 4.0f;
                const float natural = textWidth (lines[i], legendHeight);
                // Legends are only ever squeezed, never stretched: a natural width of 50 in a
                // space of 40 gives 0.8. An empty line has no width to exceed the limit and keeps
                // 1, so there is no division by zero.
                const float scale = natural > maxWidth ? maxWidth / natural : 1.0f;
                text (g, lines[i], { legendArea.getCentreX(), top + step * (float) i }, legendHeight, colour, 0.25f, scale);
            }
        }
    }

    // Draws a cap centred on c, with its length and index line across the direction of travel
    // given by travelAngle in radians.
    void faderCap (juce::Graphics& g, juce::Point<float> c, float travelAngle, float length, float thickness,
                   juce::Colour accent, bool lit)
    {
        using namespace colours;
        // Built lying along the x axis (across = y), then turned with the track.
        const auto turn = juce::AffineTransform::rotation (travelAngle).translated (c);
        // Centred on the origin because the transform rotates first and moves to c afterwards; a
        // body off the origin would swing away from its track.
        const juce::Rectangle<float> body (-thickness * 0.5f, -length * 0.5f, thickness, length);

        juce::Path shadow;
        shadow.addRoundedRectangle (body.translated (1.0f, 1.8f), 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillPath (shadow, turn);

        juce::Path outer;
        outer.addRoundedRectangle (body, 3.0f);
        g.setColour (keyEdge);
        g.fillPath (outer, turn);

        juce::Path face;
        face.addRoundedRectangle (body.reduced (1.2f), 2.2f);
        g.setColour (lit ? juce::Colour (0xff45464a) : juce::Colour (0xff343538));
        g.fillPath (face, turn);

        // Grip ridges either side of the index line.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // The ridges lie 0.3 of the thickness from the middle, 5.1 units for a cap 17 thick, which
        // leaves the index line between them free.
        for (float offset : { -0.3f, 0.3f })
        {
            juce::Path ridge;
            ridge.addRectangle (offset * thickness - 0.5f, -length * 0.5f + 3.0f, 1.0f, length - 6.0f);
            g.fillPath (ridge, turn);
        }

        juce::Path index;
        index.addRectangle (-1.1f, -length * 0.5f + 2.0f, 2.2f, length - 4.0f);
        // Switched off, the index keeps a trace of its section's colour, so that each
        // fader's off picture is its own.
        g.setColour (lit ? accent : accent.interpolatedWith (juce::Colour (0xff8a8780), 0.65f));
        g.fillPath (index, turn);
    }

    // Strokes the track three times, widest first. For a width of 6 the strokes are 8, 6 and 2.1
    // wide.
    void groove (juce::Graphics& g, const juce::Path& track, float width)
    {
        g.setColour (colours::bevelLight);
        // Two units wider and moved one down, so along a level track the light shows only beneath
        // the groove, like a lower lip catching light.
        g.strokePath (track, juce::PathStrokeType (width + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (colours::groove);
        g.strokePath (track, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (juce::Colours::black);
        g.strokePath (track, juce::PathStrokeType (width * 0.35f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

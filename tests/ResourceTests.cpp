/*
 * Compares the embedded pictures with a hand-kept table of their geometry, then reads decoded
 * pixels to check what the drawing relies on: transparency, lamp colours, dimmed variants, pointer
 * angles and handle positions. Pictures with several states or frames stack them vertically at
 * equal height, so the tests reach frame f at row f times the frame height. The last test looks
 * characters up in the typeface's own tables and checks that they have outlines. The tests share
 * constant data and stateless helpers, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include "../resources/ArtworkImages.h"
#include "editor/AnalyserColours.h"
#include "processing/ParameterRanges.h"

#include <cmath>
#include <cstring>

namespace
{
    // The order matters: describe() uses the value as an index into its list of names.
    enum class What { button, overlay, slider, panel };

    struct Expected
    {
        What what;
        int style;   // or the panel picture
        // Passed on for sliders alone; resourceFor() ignores it for the other kinds, whose rows
        // hold 0.
        int variant;
        // The height is that of the whole strip, not of one frame: slider 1 has 161 frames in
        // 28658 rows, which makes 178 rows each.
        int width, height, count;
    };

    // The pictures the looks cut, with the geometry they cut them by; kept apart from the
    // catalogue on purpose, so that a slip in either shows up here.
    const Expected expectedImages[] = {
        { What::button,  2, 0,  45,  76, 2 }, { What::button,  3, 0,  56, 112, 2 }, { What::button,  4, 0,  45,  76, 2 },
        { What::button,  5, 0,  45,  76, 2 }, { What::button,  8, 0,  65,  76, 2 }, { What::button,  9, 0,  65,  76, 2 },
        { What::button, 10, 0, 160,  76, 2 }, { What::button, 11, 0, 160,  76, 2 }, { What::button, 12, 0,  45,  90, 2 },
        { What::button, 13, 0, 120, 108, 2 }, { What::button, 14, 0, 120, 108, 2 }, { What::button, 15, 0,  45,  76, 2 },
        { What::button, 16, 0,  80,  76, 2 }, { What::button, 17, 0,  56, 152, 4 }, { What::button, 18, 0,  46,  76, 2 },
        { What::button, 21, 0,  22,  76, 2 }, { What::button, 22, 0,  22,  76, 2 }, { What::button, 23, 0,  50,  48, 2 },
        { What::button, 24, 0,  69, 106, 2 }, { What::button, 25, 0,  69, 106, 2 }, { What::button, 26, 0,  56, 168, 2 },
        { What::button, 27, 0,  26, 164, 2 }, { What::button, 28, 0,  28,  50, 2 }, { What::button, 29, 0,  65,  76, 2 },
        { What::button, 30, 0,  65,  76, 2 }, { What::button, 31, 0, 126,  76, 2 }, { What::button, 32, 0, 126,  76, 2 },
        { What::button, 34, 0,  40,  76, 2 },
        { What::overlay, 26, 0, 56, 84, 1 },

        { What::slider,  1, 1, 177, 28658, 161 }, { What::slider,  2, 1, 155, 25116, 161 },
        { What::slider,  3, 1, 143, 22862, 161 }, { What::slider,  4, 1, 129, 20769, 161 },
        { What::slider,  5, 0, 124, 21712,  92 }, { What::slider,  5, 1, 124, 21712,  92 },
        { What::slider,  6, 0, 119, 17548,  82 }, { What::slider,  6, 1, 119, 17548,  82 },
        { What::slider,  7, 0, 121, 14616,  72 }, { What::slider,  7, 1, 121, 14616,  72 },
        { What::slider,  8, 0, 119, 13968,  72 }, { What::slider,  8, 1, 119, 13968,  72 },
        { What::slider,  9, 1, 100,  8954, 121 },
        { What::slider, 10, 0, 124, 21712,  92 }, { What::slider, 10, 1, 124, 21712,  92 },
        { What::slider, 11, 0, 119, 13968,  72 }, { What::slider, 11, 1, 119, 13968,  72 },
        { What::slider, 12, 0, 214,  9919,  91 }, { What::slider, 12, 1, 214,  9919,  91 },
        { What::slider, 13, 1, 100,  8954, 121 }, { What::slider, 14, 1, 120,   126,   3 },
        { What::slider, 15, 1, 105, 13755, 131 },
        { What::slider, 16, 0, 109,  8694,  54 }, { What::slider, 16, 1, 109,  8694,  54 },
        { What::slider, 17, 1, 104, 13755, 131 },
        { What::slider, 18, 0, 109,  8694,  54 }, { What::slider, 18, 1, 109,  8694,  54 },
        { What::slider, 19, 1,  70,  4760, 140 }, { What::slider, 20, 1,  33,  1258,   1 },

        { What::panel, (int) artwork::Panel::background, 0, 744, 1378, 1 },
        { What::panel, (int) artwork::Panel::lbOverlay,  0, 744, 1378, 1 },
        { What::panel, (int) artwork::Panel::lmbOverlay, 0, 744, 1378, 1 },
        { What::panel, (int) artwork::Panel::hmbOverlay, 0, 744, 1378, 1 },
        { What::panel, (int) artwork::Panel::hbOverlay,  0, 744, 1378, 1 },
        { What::panel, (int) artwork::Panel::logo,       0, 512,  512, 1 },
    };

    // Turns a table row into the catalogue call for its kind. For panels the style field carries
    // the Panel value, hence the cast back.
    artwork::Resource resourceFor (const Expected& e)
    {
        switch (e.what)
        {
            case What::button:  return artwork::button (e.style);
            case What::overlay: return artwork::buttonOverlay (e.style);
            case What::slider:  return artwork::slider (e.style, e.variant);
            case What::panel:   return artwork::panel ((artwork::Panel) e.style);
        }
        return {};
    }

    juce::Image decode (const artwork::Resource& r) { return artwork::loadImage (r); }

    // Names a row in failure messages, for example "slider 5/0" for style 5, variant 0.
    juce::String describe (const Expected& e)
    {
        const char* names[] = { "button", "overlay", "slider", "panel" };
        return juce::String (names[(int) e.what]) + " " + juce::String (e.style) + "/" + juce::String (e.variant);
    }

    // JUCE reads a position outside the image as transparent, so this gives 0 there too. A test
    // that expects clear pixels needs coordinates inside the picture to mean anything.
    int alphaAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha(); }

    // True when every pixel of the rectangle is fully transparent.
    bool clearIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        // The right and bottom edges are exclusive: an area at x 96 with width 24 covers columns
        // 96 to 119.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (alphaAt (image, x, y) != 0)
                    return false;
        return true;
    }

    // The largest channel, from 0 to 255, so a saturated colour counts as much as white: pure red
    // gives 255. Alpha is left out, and callers that care about it multiply it in.
    float brightness (juce::Colour c) { return (float) juce::jmax (c.getRed(), c.getGreen(), c.getBlue()); }
}

// Walks the table and holds the catalogue's frame count and the decoded size against each row. An
// invalid resource or picture ends the test there, so later rows are not reached in that run.
TEST (ResourceImages, EveryPictureDecodesAtItsGeometry)
{
    for (const auto& e : expectedImages)
    {
        SCOPED_TRACE (describe (e).toStdString());
        const auto r = resourceFor (e);
        ASSERT_TRUE (r.isValid());
        EXPECT_EQ (r.count, e.count);

        const auto image = decode (r);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), e.width);
        EXPECT_EQ (image.getHeight(), e.height);
        // The looks need whole frames: slider 12 has 9919 rows for 91 frames, exactly 109 each. A
        // remainder would shift later frames further and further off.
        EXPECT_EQ (image.getHeight() % e.count, 0);
    }
}

// Compares each pair of rows once, as j starts after i. It is the embedded bytes that are
// compared, without decoding.
TEST (ResourceImages, EveryStyleHasArtworkOfItsOwn)
{
    // Styles of the same geometry draw different pictures, the two pictures of a style too.
    for (size_t i = 0; i < std::size (expectedImages); ++i)
        for (size_t j = i + 1; j < std::size (expectedImages); ++j)
        {
            const auto a = resourceFor (expectedImages[i]), b = resourceFor (expectedImages[j]);
            // The sizes are compared first, so memcmp runs only when both blocks hold a.size
            // bytes.
            const auto same = a.size == b.size && std::memcmp (a.data, b.data, (size_t) a.size) == 0;
            EXPECT_FALSE (same) << describe (expectedImages[i]) << " and " << describe (expectedImages[j]) << " are the same picture";
        }
}

TEST (ResourceImages, SpectrumSwitchesLightInTheColourOfTheirSpectrum)
{
    // Pixels of the lit lamp's body, and none of the other spectrum's colour.
    const auto count = [] (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Only fully opaque pixels count, and each channel may be off by up to 16, which
                // allows some shading in the lamp but leaves out its blended edges.
                if (c.getAlpha() == 255 && std::abs (c.getRed() - colour.getRed()) <= 16
                    && std::abs (c.getGreen() - colour.getGreen()) <= 16 && std::abs (c.getBlue() - colour.getBlue()) <= 16)
                    ++n;
            }
        return n;
    };

    // The two switches are tested with the colours swapped, so mixing up their pictures fails both
    // the own and the other count.
    struct Case { int style; juce::Colour own, other; };
    for (const auto& c : { Case { 29, analyserColours::input, analyserColours::output },
                           Case { 30, analyserColours::output, analyserColours::input } })
    {
        SCOPED_TRACE (c.style);
        const auto image = decode (artwork::button (c.style));
        // The pictures are 65 x 76 with two states, so each state has 38 rows and the switched-on
        // one starts at row 38.
        const juce::Rectangle<int> onState (0, 38, 65, 38);
        EXPECT_GE (count (image, onState, c.own), 12);
        EXPECT_EQ (count (image, onState, c.other), 0);
        // Moving the same rectangle to row 0 selects the switched-off state.
        EXPECT_EQ (count (image, onState.withY (0), c.own), 0) << "the lamp is dark while the switch is off";
    }
}

// A style number without a picture must give an invalid resource and not a neighbour's picture.
// The numbers here are absent from the table above; button style 2 is in it, but has no overlay.
TEST (ResourceImages, StylesWithoutArtworkGiveNothing)
{
    for (int style : { 0, 1, 6, 7, 19, 20, 33, 35 })
        EXPECT_FALSE (artwork::button (style).isValid()) << "button style " << style;
    for (int style : { 0, 21 })
        EXPECT_FALSE (artwork::slider (style).isValid()) << "slider style " << style;
    EXPECT_FALSE (artwork::buttonOverlay (2).isValid());
}

TEST (ResourceImages, TwoPictureStylesShowTheSwitchedOffSectionDimmer)
{
    // These are the slider styles that the table lists with both variant 0 and variant 1; the
    // others have variant 1 alone. A style that gains a second picture belongs in both places.
    for (int style : { 5, 6, 7, 8, 10, 11, 12, 16, 18 })
    {
        SCOPED_TRACE (style);
        const auto off = decode (artwork::slider (style, 0));
        const auto lit = decode (artwork::slider (style, 1));
        ASSERT_TRUE (off.isValid() && lit.isValid());
        // Different data pointers show that the catalogue did not hand out one picture for both
        // variants, in which case the sums below would be equal.
        ASSERT_NE (artwork::slider (style, 0).data, artwork::slider (style, 1).data);

        double offSum = 0, litSum = 0;
        // Every third row is enough for a comparison of sums and saves time on strips thousands of
        // rows high. Both pictures are read at the same positions, which relies on their having
        // equal size.
        for (int y = 0; y < off.getHeight(); y += 3)
            for (int x = 0; x < off.getWidth(); ++x)
            {
                // Weighting by alpha keeps the colour stored in transparent pixels out of the sum.
                offSum += brightness (off.getPixelAt (x, y)) * off.getPixelAt (x, y).getFloatAlpha();
                litSum += brightness (lit.getPixelAt (x, y)) * lit.getPixelAt (x, y).getFloatAlpha();
            }
        EXPECT_LT (offSum, litSum);
    }
}

// Where the looks draw over other things, the pictures must let those things show.
TEST (ResourceImages, AlphaWhereTheDrawingReliesOnIt)
{
    // Button states are clear outside their face: their corners are transparent.
    for (const auto& e : expectedImages)
    {
        if (e.what != What::button)
            continue;
        SCOPED_TRACE (describe (e).toStdString());
        const auto image = decode (resourceFor (e));
        // Height of one state, for example 152 / 4 = 38 rows for button 17.
        const int h = e.height / e.count;
        for (int state = 0; state < e.count; ++state)
        {
            // Two opposite corners stand for the four: top left, and bottom right in the state's
            // last row.
            EXPECT_EQ (alphaAt (image, 0, state * h), 0);
            EXPECT_EQ (alphaAt (image, e.width - 1, state * h + h - 1), 0);
        }
    }

    // Band switch faces lie inside the clickable part of the LB and HB switches,
    // (0.1, 0.2, 0.7, 0.6) of 120 x 54: x from 12 to 96, y from 10.8 to 43.2.
    for (int style : { 13, 14 })
    {
        SCOPED_TRACE (style);
        const auto image = decode (artwork::button (style));
        for (int state = 0; state < 2; ++state)
        {
            const int top = state * 54;
            // The four margins around the clickable part must be clear. Vertically its limits of
            // 10.8 and 43.2 are widened to whole pixels, so the face may use rows 10 to 43 of the
            // 54.
            EXPECT_TRUE (clearIn (image, { 0, top, 12, 54 }));
            EXPECT_TRUE (clearIn (image, { 96, top, 24, 54 }));
            EXPECT_TRUE (clearIn (image, { 0, top, 120, 10 }));
            EXPECT_TRUE (clearIn (image, { 0, top + 44, 120, 10 }));
            // The middle of the clickable part, (12 + 96) / 2 = 54 across and 27 down, must be
            // solid, so an empty picture cannot pass on its clear margins alone.
            EXPECT_EQ (alphaAt (image, 54, top + 27), 255);
        }
    }

    // The meter-mode halves (design y 700 to 753) cover the meter window from y 720 on.
    for (int style : { 24, 25 })
    {
        SCOPED_TRACE (style);
        const auto image = decode (artwork::button (style));
        for (int state = 0; state < 2; ++state)
        {
            // Each state has 106 / 2 = 53 rows, and row 0 is design y 700. So y 720 is row 20, and
            // the 33 rows from there to the end must leave the meter window visible.
            EXPECT_TRUE (clearIn (image, { 0, state * 53 + 20, 69, 33 }));
            EXPECT_GT (alphaAt (image, 34, state * 53 + 9), 0);
        }
    }

    // The "HPF Pos" overlay darkens the plate under it but lets it show through.
    const auto overlay = decode (artwork::buttonOverlay (26));
    // A point on the middle column of the 56 pixel wide overlay. Its alpha must lie strictly
    // between 0 and 255: 0 would darken nothing and 255 would hide the plate.
    const int centre = alphaAt (overlay, 28, 20);
    EXPECT_GT (centre, 0);
    EXPECT_LT (centre, 255);
    EXPECT_EQ (alphaAt (overlay, 0, 0), 0);

    // The background is opaque; a band overlay covers its own band only, translucently.
    const auto background = decode (artwork::panel (artwork::Panel::background));
    // Two points near opposite corners of the 744 x 1378 picture are sampled for opacity.
    EXPECT_EQ (alphaAt (background, 3, 3), 255);
    EXPECT_EQ (alphaAt (background, 740, 1370), 255);

    // One point inside each band, in panel coordinates. Each overlay is read at all four points:
    // translucent at its own, fully clear at the other three.
    struct BandProbe { artwork::Panel overlay; juce::Point<int> inside; };
    const BandProbe probes[] = {
        { artwork::Panel::lbOverlay,  { 371, 960 } },  // LB frequency knob
        { artwork::Panel::lmbOverlay, { 371, 700 } },
        { artwork::Panel::hmbOverlay, { 371, 469 } },
        { artwork::Panel::hbOverlay,  { 371, 251 } },
    };
    for (const auto& probe : probes)
    {
        const auto image = decode (artwork::panel (probe.overlay));
        for (const auto& other : probes)
        {
            const int a = alphaAt (image, other.inside.x, other.inside.y);
            // Comparing addresses works because both loops take references into the same array;
            // with copies no probe would match itself.
            if (&other == &probe)
            {
                EXPECT_GT (a, 0);
                EXPECT_LT (a, 255);
            }
            else
            {
                EXPECT_EQ (a, 0);
            }
        }
        EXPECT_TRUE (clearIn (image, { 20, 400, 250, 4 })); // the left column is never darkened
    }
}

// The strip is 120 x 126: three frames of 42 rows, each split into three zones 40 pixels wide.
// Frame 0 must light the left zone, frame 1 the middle and frame 2 the right.
TEST (ResourceImages, BandTypeSelectorLightsTheChosenZone)
{
    const auto strip = decode (artwork::slider (14));
    ASSERT_TRUE (strip.isValid());
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE (frame);
        // Must start at zero for each frame, or the lamps counted in one frame would show up as
        // light in the next.
        float zoneLight[3] {};
        for (int zone = 0; zone < 3; ++zone)
            for (int y = 0; y < 42; ++y)
                for (int x = zone * 40; x < zone * 40 + 40; ++x)
                {
                    const auto c = strip.getPixelAt (x, frame * 42 + y);
                    // Warm, bright pixels: a lit lamp.
                    if (c.getAlpha() > 128 && c.getRed() > 200 && c.getRed() > c.getBlue() + 80)
                        zoneLight[zone] += 1.0f;
                }
        for (int zone = 0; zone < 3; ++zone)
        {
            // The lit zone needs more than 20 warm pixels, while a single one in another zone
            // fails. Comparing floats exactly is fine here, as they hold small whole counts.
            if (zone == frame)
                EXPECT_GT (zoneLight[zone], 20.0f);
            else
                EXPECT_EQ (zoneLight[zone], 0.0f);
        }
    }
}

//==============================================================================
namespace
{
    // The opaque body of one knob frame: its centre and radius in frame pixels.
    struct KnobBody
    {
        juce::Point<float> centre;
        // Stays 0 when the frame has no visible pixel, which callers can test for.
        float radius = 0;
    };

    // The knob's outline is round and the pointer lies inside it, so the alpha-weighted
    // centroid is the centre whatever the pointer's angle.
    KnobBody measureBody (const juce::Image& strip, int frameTop, int frameWidth, int frameHeight)
    {
        double sx = 0, sy = 0, total = 0;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
            {
                const double a = alphaAt (strip, x, frameTop + y) / 255.0;
                // Half a pixel is added because a pixel's centre lies there; without it the centre
                // would come out half a pixel too far up and left.
                sx += a * (x + 0.5);
                sy += a * (y + 0.5);
                total += a;
            }
        // A fully transparent frame would divide by zero below, so it gives a body of radius 0.
        if (total <= 0)
            return {};
        // The summed alpha is the body's area in pixels, and area = pi * r * r gives the radius:
        // an area of about 7854 means a radius of 50. Partly covered edge pixels count in
        // proportion.
        return { { (float) (sx / total), (float) (sy / total) }, (float) std::sqrt (total / juce::MathConstants<double>::pi) };
    }

    // Clockwise from twelve o'clock, in degrees.
    float clockAngle (juce::Point<float> v) { return juce::radiansToDegrees (std::atan2 (v.x, -v.y)); }

    // The pointer is the only bright thing on the black cap.
    float pointerAngle (const juce::Image& strip, int frameTop, const KnobBody& body)
    {
        juce::Point<float> sum;
        // Rows run up to the strip's width, which takes the frames to be square. That holds for
        // the knob strip measured here: 129 wide and 20769 / 161 = 129 high.
        for (int y = 0; y < strip.getWidth(); ++y)
            for (int x = 0; x < strip.getWidth(); ++x)
            {
                const juce::Point<float> v ((float) x + 0.5f - body.centre.x, (float) y + 0.5f - body.centre.y);
                // Only the inner part of the cap is searched, so bright pixels nearer the rim
                // cannot pull the angle.
                if (v.getDistanceFromOrigin() > 0.55f * body.radius)
                    continue;
                const auto c = strip.getPixelAt (x, frameTop + y);
                // Requiring the smallest channel to exceed 200 accepts near-white pixels and
                // rejects bright but coloured ones.
                if (c.getAlpha() > 200 && juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 200)
                    sum += v;
            }
        // The summed offsets from the centre point along the pointer, and pixels further out weigh
        // more. Adding vectors also avoids averaging angles across the jump between 180 and -180
        // degrees.
        return clockAngle (sum);
    }

    // The brightness-weighted angle of the scale tick nearest to an expected angle, read
    // from a ring just outside the knob; NaN when there is no tick near it.
    float tickAngleNear (const juce::Image& background, juce::Point<float> centre, float innerRadius, float outerRadius,
                         float expectedDegrees, float window)
    {
        double weighted = 0, total = 0;
        // Sweeps the window in steps of 0.1 degrees and, at each angle, crosses the ring in
        // half-pixel steps. This is finer than the pixel grid, so a thin tick is not stepped over.
        for (float a = expectedDegrees - window; a <= expectedDegrees + window; a += 0.1f)
        {
            const float rad = juce::degreesToRadians (a);
            for (float r = innerRadius; r <= outerRadius; r += 0.5f)
            {
                // Image y grows downwards, hence the minus sign: 0 degrees gives (0, -r), straight
                // up, and 90 degrees gives (r, 0), to the right.
                const auto p = centre + juce::Point<float> (r * std::sin (rad), -r * std::cos (rad));
                const float b = brightness (background.getPixelAt ((int) p.x, (int) p.y));
                // Darker pixels are taken as plate and ignored; otherwise their many small weights
                // would pull the result towards the middle of the window.
                if (b > 140.0f)
                {
                    weighted += (double) a * b;
                    total += b;
                }
            }
        }
        return total > 0 ? (float) (weighted / total) : std::numeric_limits<float>::quiet_NaN();
    }
}

// The HB frequency knob: the frames that show the first, a middle and the last nominal
// step point exactly where the background prints those legends.
TEST (ResourceImages, KnobFramesPointAtTheirScaleLegends)
{
    const auto strip = decode (artwork::slider (4));
    const auto background = decode (artwork::panel (artwork::Panel::background));
    ASSERT_TRUE (strip.isValid() && background.isValid());

    const int frames = 161, frameWidth = strip.getWidth(), frameHeight = strip.getHeight() / frames;

    // The slider sits at design (307, 187, 129, 160); its look stretches frames to the
    // slider's width and centres them vertically on 0.8 of the slider's half height.
    const juce::Point<float> frameOrigin (307.0f, 187.0f + 0.8f * 80.0f - (float) frameHeight * 0.5f);

    // The frame is worked out from the parameter's own range, so changing that range without
    // redrawing the knob or its scale can make this test fail.
    const auto range = parameterRanges::hbFrequency();
    for (float legend : { 2500.0f, 7000.0f, 18000.0f })
    {
        SCOPED_TRACE (legend);
        // Maps the normalised value 0 to 1 onto frames 0 to 160, rounded to the nearest: 0.5 would
        // give frame 80.
        const int frame = juce::roundToInt ((float) (frames - 1) * range.convertTo0to1 (legend));
        const auto body = measureBody (strip, frame * frameHeight, frameWidth, frameHeight);
        // Guards the measurements that follow: a blank frame has radius 0, and neither the pointer
        // nor the ring around the knob would then mean anything.
        ASSERT_GT (body.radius, 20.0f);

        const float pointer = pointerAngle (strip, frame * frameHeight, body);
        // Adding the frame's origin turns the knob's centre into background coordinates. The ring
        // lies 5 to 10 pixels outside the body, and marks are sought within 3 degrees of the
        // pointer, of which the check below accepts 1.
        const float tick = tickAngleNear (background, frameOrigin + body.centre, body.radius + 5.0f, body.radius + 10.0f, pointer, 3.0f);
        ASSERT_FALSE (std::isnan (tick)) << "no scale mark near the pointer at " << pointer << " degrees";
        EXPECT_NEAR (tick, pointer, 1.0f);
    }

    // The arc is the same for every frame: the lowest and highest frames span it evenly.
    const auto first = measureBody (strip, 0, frameWidth, frameHeight);
    const auto last = measureBody (strip, (frames - 1) * frameHeight, frameWidth, frameHeight);
    // Angles count from twelve o'clock, so an even arc has end angles of opposite sign: -140 at
    // the start would need about 140 at the end.
    EXPECT_NEAR (pointerAngle (strip, 0, first), -pointerAngle (strip, (frames - 1) * frameHeight, last), 1.0f);
}

// Where a curved fader's handle is drawn is where the slider's hit shape lets it be
// grabbed: on the stroked Bezier of its curve kind, in the slider's own rectangle.
TEST (ResourceImages, FaderHandlesRideTheirHitCurves)
{
    struct Case { int style; float sliderWidth, sliderHeight, frameOffsetY; int kind; };
    // The first four numbers are the style, the slider's size and the vertical shift from frame to
    // slider. For style 12 the shift is 0.8 * 67.5 = 54, minus half of the 109 row frame, 54.5,
    // which gives -0.5.
    const Case cases[] = {
        { 5, 124, 236, 0.0f, 1 },   // LB Gain
        { 10, 124, 236, 0.0f, 0 },  // HP Freq
        { 12, 214, 135, -0.5f, 2 }, // Tremor Gain: frame centred on 0.8 of the half height
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        const auto w = c.sliderWidth, h = c.sliderHeight;
        juce::Path curve;
        // The points are fractions of the slider's size. For LB Gain, kind 1 at 124 x 236, the
        // curve starts at (24.8, 11.8). They repeat the hit shape's numbers here, so a change to
        // that shape has to be made here as well.
        if (c.kind == 0)      { curve.startNewSubPath (0.8f * w, 0.05f * h); curve.cubicTo (0.3f * w, 0.2f * h, 0.3f * w, 0.6f * h, 0.7f * w, 0.85f * h); }
        else if (c.kind == 1) { curve.startNewSubPath (0.2f * w, 0.05f * h); curve.cubicTo (0.7f * w, 0.2f * h, 0.7f * w, 0.6f * h, 0.3f * w, 0.85f * h); }
        else                  { curve.startNewSubPath (0.1f * w, 0.15f * h); curve.cubicTo (0.3f * w, 0.55f * h, 0.7f * w, 0.55f * h, 0.93f * w, 0.2f * h); }
        juce::Path grabbable;
        // A stroke 20 wide reaches 10 pixels to either side of the curve, and the butt ends add
        // nothing beyond its end points.
        juce::PathStrokeType (20.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (grabbable, curve, {}, 1.0f);

        for (int variant : { 0, 1 })
        {
            const auto strip = decode (artwork::slider (c.style, variant));
            const int frames = artwork::slider (c.style, variant).count;
            const int frameHeight = strip.getHeight() / frames;
            juce::Point<float> previous;
            // First, middle and last frame: the two ends of the travel and a point where the curve
            // bends away from a straight line.
            for (int frame : { 0, frames / 2, frames - 1 })
            {
                // The handle's position is the mean centre of its nearly opaque pixels; a soft
                // shadow with alpha of 200 or less does not shift it.
                juce::Point<float> sum;
                float n = 0;
                for (int y = 0; y < frameHeight; ++y)
                    for (int x = 0; x < strip.getWidth(); ++x)
                        if (alphaAt (strip, x, frame * frameHeight + y) > 200)
                        {
                            sum += { (float) x + 0.5f, (float) y + 0.5f };
                            n += 1.0f;
                        }
                // Also protects the division by n below when a frame has no solid pixels.
                ASSERT_GT (n, 50.0f);
                const auto handle = sum / n + juce::Point<float> (0.0f, c.frameOffsetY);
                EXPECT_TRUE (grabbable.contains (handle, 1.0f)) << "frame " << frame << " handle at " << handle.toString();
                // The first frame has no earlier handle to compare with. Later ones must have
                // moved more than 20 pixels, so a strip that repeats one frame fails.
                if (frame > 0)
                {
                    EXPECT_GT (handle.getDistanceFrom (previous), 20.0f) << "the handle must travel";
                }
                previous = handle;
            }
        }
    }
}

//==============================================================================
namespace
{
    // The glyph a TrueType face maps a character to through its Unicode 'cmap' table
    // (format 4 or 12), 0 when the face has none. Read from the file itself because a
    // renderer quietly substitutes a placeholder or a fallback face for a missing glyph.
    uint32_t glyphIndexFor (const uint8_t* font, size_t size, uint32_t character)
    {
        // Font files store numbers with the high byte first. A read past the end gives 0 instead
        // of touching memory outside the data, so a truncated table ends in "no glyph".
        const auto u16 = [&] (size_t at) -> uint32_t { return at + 2 <= size ? (uint32_t) (font[at] << 8 | font[at + 1]) : 0; };
        const auto u32 = [&] (size_t at) -> uint32_t { return at + 4 <= size ? (u16 (at) << 16 | u16 (at + 2)) : 0; };

        size_t cmap = 0;
        // The table directory starts at byte 12 with 16 bytes per entry: the tag comes first and
        // the table's offset 8 bytes in. Offset 0 is the file header, so it can stand for "not
        // found".
        for (uint32_t i = 0, n = u16 (4); i < n; ++i)
            if (u32 (12 + 16 * i) == 0x636d6170) // 'cmap'
                cmap = u32 (12 + 16 * i + 8);
        if (cmap == 0)
            return 0;

        size_t format4 = 0, format12 = 0;
        for (uint32_t i = 0, n = u16 (cmap + 2); i < n; ++i)
        {
            const size_t record = cmap + 4 + 8 * i;
            // Subtable offsets count from the start of the cmap table, not from the start of the
            // file.
            const size_t table = cmap + u32 (record + 4);
            // Platform 3 with encoding 10 covers the whole of Unicode, while encoding 1 covers the
            // 16-bit range. The format is checked too, because the two layouts are read
            // differently below.
            if (u16 (record) == 3 && u16 (record + 2) == 10 && u16 (table) == 12) format12 = table;
            if (u16 (record) == 3 && u16 (record + 2) == 1 && u16 (table) == 4)   format4 = table;
        }

        // The wider table wins when both exist, and a miss in it is final: format 4 is not tried
        // afterwards.
        if (format12 != 0)
        {
            for (uint32_t g = 0, n = u32 (format12 + 12); g < n; ++g)
            {
                const size_t group = format12 + 16 + 12 * g;
                // A group is a first character, a last character and the first one's glyph, and
                // the glyphs run on from there. With a group 65 to 90 starting at glyph 36,
                // character 67 gives 36 + 2 = 38.
                if (character >= u32 (group) && character <= u32 (group + 4))
                    return u32 (group + 8) + (character - u32 (group));
            }
            return 0;
        }

        if (format4 == 0 || character > 0xffff)
            return 0;
        // The field holds twice the number of segments.
        const uint32_t segments = u16 (format4 + 6) / 2;
        // Four parallel arrays of 16-bit values follow one another: ends, starts, deltas and range
        // offsets. The extra 2 skips a padding word that sits between the ends and the starts.
        const size_t ends = format4 + 14, starts = ends + 2 * segments + 2;
        const size_t deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
        for (uint32_t s = 0; s < segments; ++s)
        {
            if (character > u16 (ends + 2 * s) || character < u16 (starts + 2 * s))
                continue;
            const uint32_t rangeOffset = u16 (rangeOffsets + 2 * s);
            // Without a range offset the glyph is character plus delta, modulo 65536, which lets a
            // delta act as negative: 65 + 65507 = 65572, and the mask leaves 36.
            if (rangeOffset == 0)
                return (character + u16 (deltas + 2 * s)) & 0xffff;
            // The range offset counts in bytes from its own place in the array, which is why that
            // place is part of the sum; the character's position in the segment then selects a
            // 16-bit entry.
            const uint32_t glyph = u16 (rangeOffsets + 2 * s + rangeOffset + 2 * (character - u16 (starts + 2 * s)));
            // An entry of 0 means no glyph and must stay 0; adding the delta would turn it into
            // some other glyph's number.
            return glyph == 0 ? 0 : (glyph + u16 (deltas + 2 * s)) & 0xffff;
        }
        return 0;
    }
}

// Checks each needed character twice: the file itself must map it to a glyph, and the face JUCE
// builds from the same bytes must give an outline that is not empty.
TEST (ResourceTypeface, EmbeddedFaceHasTheEditorsGlyphs)
{
    const auto r = artwork::typeface();
    ASSERT_TRUE (r.isValid());
    const auto* bytes = static_cast<const uint8_t*> (r.data);

    const auto face = juce::Typeface::createSystemTypefaceFor (r.data, (size_t) r.size);
    ASSERT_NE (face, nullptr);

    const auto outlineOf = [&face] (juce::juce_wchar c)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        juce::Path p;
        // Anything other than exactly one glyph for the character leaves the path empty, which the
        // outline check below reports as a failure.
        if (glyphs.size() == 1)
            face->getOutlineForGlyph (glyphs[0], p);
        return p;
    };

    // Sanity of the reader: a CJK ideograph is not in this face.
    EXPECT_EQ (glyphIndexFor (bytes, (size_t) r.size, 0x4e2d), 0u);

    // A new symbol drawn in the editor with this face belongs in this list, so that a typeface
    // without it is noticed here.
    const juce::juce_wchar needed[] = { 0x2714, 0x2718, 0x2605, 0x2606, // heavy check mark, heavy ballot x, black and white star
                                  'A', 'z', '0', '%', 0xd8 /* the polarity sign */, 0x2192 /* arrow */, 0x2212 /* minus */ };
    for (auto c : needed)
    {
        SCOPED_TRACE ((int) c);
        EXPECT_NE (glyphIndexFor (bytes, (size_t) r.size, (uint32_t) c), 0u);
        EXPECT_FALSE (outlineOf (c).isEmpty());
    }
}

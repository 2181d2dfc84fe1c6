/*
 * Paints the whole-panel pictures in memory: the opaque faceplate, a transparent darkening layer
 * per band, and a square logo. render() picks the picture for a catalogue entry and hands it back
 * as a juce::Image. For the faceplate, the metal and the sections go down first, then each group
 * of controls prints its tracks, ticks and legends over them. One LabelPlacer is passed through
 * the steps that print scales and remembers the space already used, so the order of calls decides
 * which legend wins a crowded spot. Scale marks are proportions of a control's travel, turned into
 * angles round a knob or points along a fader.
 */
#include "PanelArt.h"

#include "Identifiers.h"
#include "Painter.h"
#include "PanelLayout.h"
#include "ParameterRanges.h"

#include <iostream>

namespace panelArt
{
    namespace
    {
        using namespace painter;
        using layout::Point;
        using layout::Rect;

        constexpr float tickGap = 4.0f, tickLength = 7.0f;
        constexpr float scaleTextHeight = 10.5f;

        // Legends already printed, so that crowded scales push or drop a label rather
        // than print over another one.
        struct LabelPlacer
        {
            // Holds legends printed through place() and areas given to reserve(). Names drawn
            // directly with text() are not recorded, so scales do not steer round them.
            std::vector<Rect> taken;

            // Rectangles that merely share an edge do not intersect, so boxes may stand flush; the
            // one-unit margin added in place() is what keeps the letters apart.
            bool fits (Rect r) const
            {
                for (const auto& t : taken)
                    if (t.intersects (r))
                        return false;
                return true;
            }

            // Prints s centred at the first of the candidate points where it fits.
            bool place (juce::Graphics& g, const juce::String& s, std::initializer_list<Point> candidates, float height,
                        juce::Colour colour, float horizontalScale = 0.9f)
            {
                // Measured with the same height and horizontal scale that text() gets below, or
                // the reserved box would not match the letters.
                const float w = textWidth (s, height, horizontalScale);
                // Three quarters of the font height stands for the letters themselves: at 10.5
                // units h is 7.875, and the box with its margins is 9.875 tall.
                const float h = height * 0.75f;
                for (auto c : candidates)
                {
                    const Rect box (c.x - w * 0.5f - 1.0f, c.y - h * 0.5f - 1.0f, w + 2.0f, h + 2.0f);
                    if (fits (box))
                    {
                        taken.push_back (box);
                        text (g, s, c, height, colour, 0.3f, horizontalScale);
                        return true;
                    }
                }
                // Running out of candidates is not fatal: the legend is left off and drawing
                // carries on, since the callers ignore the result. The mark's tick, drawn earlier,
                // stays.
                std::cerr << "CorvelArtwork: no room for the legend \"" << s << "\"" << std::endl;
                return false;
            }

            // Blocks an area without testing it, so reservations may overlap. It affects only
            // legends placed afterwards.
            void reserve (Rect r) { taken.push_back (r); }
        };

        juce::String frequencyText (float hz)
        {
            if (hz >= 1000.0f)
            {
                const float k = hz / 1000.0f;
                // The tolerance absorbs float error, so that a whole number of kilohertz counts as
                // whole; other values keep one decimal, as 1500 gives "1.5K".
                const bool whole = std::abs (k - std::round (k)) < 0.001f;
                return juce::String (k, whole ? 0 : 1) + "K";
            }
            return juce::String (juce::roundToInt (hz));
        }

        juce::String signedText (float v)
        {
            // The sign is chosen after rounding, so 0.3 prints as "0" rather than "+0", while 6
            // gives "+6" and -6 gives "-6".
            const int i = juce::roundToInt (v);
            return i > 0 ? "+" + juce::String (i) : juce::String (i);
        }

        //==============================================================================
        void plate (juce::Graphics& g)
        {
            // Charcoal with a fine horizontal grain: one tone per row, which costs almost
            // nothing once compressed.
            juce::Random grain (731);
            // The fixed seed repeats the same grain on every run. The rows must cover the full
            // image, because background() starts from uncleared pixels.
            for (int y = 0; y < (int) layout::panelHeight; ++y)
            {
                // nextInt (5) yields 0 to 4, so delta runs from -2 to 2 and the brightness factor
                // from 0.976 to 1.024.
                const int delta = grain.nextInt (5) - 2;
                g.setColour (colours::plate.withMultipliedBrightness (1.0f + 0.012f * (float) delta));
                g.fillRect (0, y, (int) layout::panelWidth, 1);
            }

            // Screws in the corners.
            for (auto c : { Point { 10, 62 }, Point { 734, 62 }, Point { 10, 1288 }, Point { 734, 1288 } })
            {
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                g.fillEllipse (c.x - 5.0f, c.y - 4.0f, 10.0f, 10.0f);
                juce::ColourGradient head (colours::metalLight, c.x - 3, c.y - 3, colours::metalDark, c.x + 3, c.y + 3, false);
                g.setGradientFill (head);
                g.fillEllipse (c.x - 4.5f, c.y - 4.5f, 9.0f, 9.0f);
                g.setColour (colours::keyEdge);
                g.drawLine (c.x - 3.0f, c.y + 1.5f, c.x + 3.0f, c.y - 1.5f, 1.2f);
            }
        }

        // Builds a sunken panel from three stacked fills, each hiding most of the one before: a
        // dark line stays visible at the top and a light one at the bottom, so the order of the
        // fills matters. The default accent is transparent and draws no colour bar.
        void section (juce::Graphics& g, Rect r, juce::Colour accent = {})
        {
            g.setColour (colours::bevelDark);
            g.fillRoundedRectangle (r, 7.0f);
            g.setColour (colours::bevelLight);
            g.fillRoundedRectangle (r.translated (0.0f, 1.0f).withTrimmedTop (1.0f), 7.0f);
            g.setColour (colours::inset);
            g.fillRoundedRectangle (r.reduced (1.0f).translated (0.0f, 0.5f), 6.0f);

            if (! accent.isTransparent())
            {
                g.setColour (accent);
                // The bar stops 8 units short of both ends, clear of the rounded corners: a region
                // 210 high gets a bar 194 high.
                g.fillRoundedRectangle (r.getX() + 4.0f, r.getY() + 8.0f, 3.0f, r.getHeight() - 16.0f, 1.5f);
            }
        }

        // The pale shape goes down first, one unit larger and one lower, so it shows at the sides
        // and two units below the dark fill but not above it.
        void recess (juce::Graphics& g, Rect r, float corner)
        {
            g.setColour (colours::bevelLight);
            g.fillRoundedRectangle (r.expanded (1.0f).translated (0.0f, 1.0f), corner + 1.0f);
            g.setColour (juce::Colour (0xff0a0b0c));
            g.fillRoundedRectangle (r, corner);
        }

        //==============================================================================
        // A knob's scale: a tick at each legend's pointer angle, the legend beyond it.
        struct Mark
        {
            // Position along the control's travel from 0 to 1, with any skew of the range already
            // applied; not a parameter value.
            float proportion;
            juce::String label; // empty: tick only
        };

        void knobScale (juce::Graphics& g, LabelPlacer& labels, Point c, float radius, const std::vector<Mark>& marks,
                        float textHeight = scaleTextHeight, juce::Colour tickColour = colours::legend)
        {
            // Ticks are drawn in a pass of their own and do not depend on whether the legend finds
            // room. Unlabelled ones are thinner and dimmer but just as long.
            for (const auto& m : marks)
            {
                const float a = layout::pointerAngle (m.proportion);
                g.setColour (m.label.isEmpty() ? colours::legendDim : tickColour);
                g.drawLine ({ layout::polar (c, radius + tickGap, a), layout::polar (c, radius + tickGap + tickLength, a) },
                            m.label.isEmpty() ? 1.2f : 1.8f);
            }
            for (const auto& m : marks)
            {
                if (m.label.isEmpty())
                    continue;
                const float a = layout::pointerAngle (m.proportion);
                const float w = textWidth (m.label, textHeight, 0.9f), h = textHeight * 0.75f;
                // Half the label's extent along the pointer direction, which keeps the gap to the
                // tick about equal all round the dial. A label 20 wide and 7.875 high gives 3.94
                // where a is 0 and 10 a quarter turn on.
                const float reach = 0.5f * (std::abs (std::sin (a)) * w + std::abs (std::cos (a)) * h);
                // With a radius of 27 the tick ends at 38 units from the centre and the legend
                // begins at about 41.
                const float d = radius + tickGap + tickLength + 3.0f + reach;
                // The fallbacks move outward along the same ray, so a displaced legend still lines
                // up with its tick.
                labels.place (g, m.label, { layout::polar (c, d, a), layout::polar (c, d + 8.0f, a), layout::polar (c, d + 16.0f, a) },
                              textHeight, colours::legend);
            }
        }

        // Positions come from the range's own mapping, so the spacing follows the knob's travel.
        // steps must not be empty, because its last element is read below.
        std::vector<Mark> frequencyMarks (const juce::NormalisableRange<float>& range, const std::vector<float>& steps)
        {
            std::vector<Mark> marks;
            for (auto f : steps)
                marks.push_back ({ range.convertTo0to1 (f), frequencyText (f) });
            // If the last step lies more than half a hertz from the range's end, a bare tick at 1
            // marks where the travel stops.
            if (std::abs (steps.back() - range.end) > 0.5f)
                marks.push_back ({ 1.0f, {} }); // the end of the travel
            return marks;
        }

        // A fader's scale along its track, on the track's scale side.
        void faderScale (juce::Graphics& g, LabelPlacer& labels, Point origin, const layout::Curve& curve, int kind,
                         float halfCap, const std::vector<Mark>& marks)
        {
            // Going through curveFraction(), as curvedTrack() does, keeps the ticks in line with
            // the slot. With a halfCap of 18, a labelled tick runs from 20 to 27 units off the
            // track's centre line and a bare one from 20 to 24.
            for (const auto& m : marks)
            {
                const float f = layout::curveFraction (kind, m.proportion);
                const auto at = origin + curve.pointAt (f);
                const auto n = curve.scaleNormal (f);
                g.setColour (m.label.isEmpty() ? colours::legendDim : colours::legend);
                g.drawLine ({ at + n * (halfCap + 2.0f), at + n * (halfCap + 2.0f + (m.label.isEmpty() ? 4.0f : tickLength)) },
                            m.label.isEmpty() ? 1.0f : 1.6f);
            }
            for (const auto& m : marks)
            {
                if (m.label.isEmpty())
                    continue;
                const float f = layout::curveFraction (kind, m.proportion);
                const auto at = origin + curve.pointAt (f);
                auto n = curve.scaleNormal (f);
                // Only the legend turns sideways; its tick keeps the upward direction. On the
                // Tremor scale "0" has f = 0.06 and goes left, "1" has 0.94 and goes right, and
                // "0.5" stays above the track.
                if (kind == 2 && std::abs (f - 0.5f) > 0.3f)
                    n = { f < 0.5f ? -1.0f : 1.0f, 0.0f }; // the arch's end legends stand beside its ends
                const float w = textWidth (m.label, scaleTextHeight, 0.9f), h = scaleTextHeight * 0.75f;
                const float reach = 0.5f * (std::abs (n.x) * w + std::abs (n.y) * h);
                // These sideways legends have no tick in their way, so they sit closer to the
                // handle. Kinds 0 and 1 also point sideways but do have ticks there, hence the
                // test on kind.
                const bool beside = std::abs (n.y) < 0.5f && kind == 2;
                const float d = (beside ? halfCap + 4.0f : halfCap + 2.0f + tickLength + 3.0f) + reach;
                labels.place (g, m.label, { at + n * d, at + n * (d + 6.0f) }, scaleTextHeight, colours::legend);
            }
        }

        // Cuts the slot only along the stretch the handle travels, not the full curve: 65 points
        // run between the two ends that curveFraction() allows. Curve points are relative to the
        // slider, so its top-left corner is added as origin.
        void curvedTrack (juce::Graphics& g, Point origin, const layout::Curve& curve, int kind)
        {
            juce::Path track;
            const int steps = 64;
            for (int i = 0; i <= steps; ++i)
            {
                const float f = layout::curveFraction (kind, (float) i / steps);
                const auto p = origin + curve.pointAt (f);
                if (i == 0)
                    track.startNewSubPath (p);
                else
                    track.lineTo (p);
            }
            groove (g, track, 7.0f);
        }

        std::vector<Mark> gainMarks (const juce::NormalisableRange<float>& range)
        {
            std::vector<Mark> marks;
            // Text appears at multiples of 6 and bare ticks at -9, -3, 3 and 9. The remainder of a
            // negative multiple is also 0, so the test works below zero.
            for (int db = -12; db <= 12; db += 3)
                marks.push_back ({ range.convertTo0to1 ((float) db), db % 6 == 0 ? signedText ((float) db) : juce::String() });
            return marks;
        }

        // Spreads the labels evenly from 0 to 1: five would land at 0, 0.25, 0.5, 0.75 and 1.
        // count must be at least 2, since count - 1 is the divisor, and labels must point to that
        // many strings.
        std::vector<Mark> stepMarks (const juce::String* labels, int count)
        {
            std::vector<Mark> marks;
            for (int i = 0; i < count; ++i)
                marks.push_back ({ (float) i / (float) (count - 1), labels[i] });
            return marks;
        }

        //==============================================================================
        void brand (juce::Graphics& g)
        {
            text (g, "K731 Corvel", { 24.0f, 90.0f }, 30.0f, colours::legend, 0.9f, 1.0f, Align::left);
            text (g, "Tarvik Labs", { 720.0f, 92.0f }, 15.0f, colours::legendDim, 0.35f, 1.0f, Align::right);

            // One short stripe per band colour under the name.
            float x = 26.0f;
            // bands() lists the lowest band first, so counting down puts the highest at the left.
            // The stripes start at x = 26, 74, 122 and 170.
            for (int b = 3; b >= 0; --b)
            {
                g.setColour (layout::bands()[(size_t) b].accent);
                g.fillRoundedRectangle (x, 108.0f, 44.0f, 3.0f, 1.5f);
                x += 48.0f;
            }
        }

        void bandArt (juce::Graphics& g, LabelPlacer& labels, const layout::Band& band)
        {
            // The band's name, right of its switch.
            text (g, band.name, { band.bandSwitch.getX() + 102.0f, band.bandSwitch.getCentreY() }, 21.0f, band.accent, 0.8f, 1.0f, Align::left);
            // Must come before the scales below, since place() avoids only what is already
            // recorded.
            labels.reserve ({ band.bandSwitch.getX() + 12.0f, band.bandSwitch.getY() + 11.0f, 84.0f, 32.0f }); // the face only

            // Frequency knob: legends at the nominal steps.
            const auto knob = layout::knobFor (band.freqStyle, band.freqSlider);
            // The scale turns about the knob's centre, which lies above the middle of the slider's
            // rectangle.
            const auto c = knob.centre();
            knobScale (g, labels, c, knob.radius, frequencyMarks (band.frequencyRange, band.nominalFrequencies));

            // Gain fader: its track, and gain marks through the skewed range.
            const layout::Curve curve (1, band.gainSlider.getWidth(), band.gainSlider.getHeight());
            const auto origin = band.gainSlider.getPosition();
            curvedTrack (g, origin, curve, 1);
            faderScale (g, labels, origin, curve, 1, 18.0f, gainMarks (parameterRanges::bandGain()));

            // Type selector zones.
            const char* types[] = { "Punchx1", "Punchx2", "Peak" };
            const auto& t = band.typeSlider;
            recess (g, { t.getX() + 1.0f, t.getY() + 1.0f, t.getWidth() - 2.0f, 26.0f }, 4.0f);
            // Zones are 40 units wide, so the names centre at 20, 60 and 100 from the slider's
            // left edge. A name wider than 37 units is squeezed to fit; a narrower one is not
            // stretched.
            for (int zone = 0; zone < 3; ++zone)
            {
                const float x = t.getX() + 20.0f + 40.0f * (float) zone;
                const float natural = textWidth (types[zone], 9.0f);
                text (g, types[zone], { x, t.getY() + 34.0f }, 9.0f, colours::legend, 0.25f, juce::jmin (1.0f, 37.0f / natural));
            }
            // Comes after this band's own scales, so it holds off only legends placed later, by
            // the following bands and the bottom row.
            labels.reserve (t);
        }

        void filterArt (juce::Graphics& g, LabelPlacer& labels, Rect slider, int kind, const juce::String* stepLabels, int count)
        {
            const layout::Curve curve (kind, slider.getWidth(), slider.getHeight());
            curvedTrack (g, slider.getPosition(), curve, kind);
            faderScale (g, labels, slider.getPosition(), curve, kind, 18.0f, stepMarks (stepLabels, count));
        }

        // style selects the knob's centre and radius, while slider is the control's full
        // rectangle. The name is printed nameOffset units above the centre without asking the
        // placer; an empty name prints nothing.
        void singleKnob (juce::Graphics& g, LabelPlacer& labels, int style, Rect slider, const std::vector<Mark>& marks,
                         const juce::String& name, float nameOffset)
        {
            const auto knob = layout::knobFor (style, slider);
            const auto c = knob.centre();
            knobScale (g, labels, c, knob.radius, marks, style == 19 ? 8.5f : scaleTextHeight);
            if (name.isNotEmpty())
                text (g, name, { c.x, c.y - nameOffset }, 13.0f, colours::legend, 0.5f);
        }

        // The slider rectangles here repeat entries of layout::controls(), so moving a control
        // means editing both places. The Voicing knob's centre comes out at (117, 485), which puts
        // its name at y = 424.
        void leftColumn (juce::Graphics& g, LabelPlacer& labels)
        {
            // Low-pass section.
            text (g, "LOW PASS", { 30.0f, 140.0f }, 11.0f, colours::legendDim, 0.3f, 1.0f, Align::left);
            filterArt (g, labels, { 141, 164, 119, 194 }, 0, tables::lpfLabels.data(), (int) tables::lpfLabels.size());

            // Colour section: Polarity, Voicing and Mix.
            singleKnob (g, labels, 9, { 67, 435, 100, 125 },
                        { { 0.0f, "-100" }, { 0.25f, {} }, { 0.5f, "0" }, { 0.75f, {} }, { 1.0f, "+100" } }, "Voicing", 61.0f);
            singleKnob (g, labels, 9, { 163, 435, 100, 125 },
                        { { 0.0f, "0" }, { 0.25f, {} }, { 0.5f, "50" }, { 0.75f, {} }, { 1.0f, "100" } }, "Mix", 61.0f);

            // Output section: Main Out, Trim Out and the meter.
            const auto out = parameterRanges::outputGain();
            // Converted through the output range, with text only at -12, 0 and +12. The trim
            // knob's three marks below are fixed proportions instead and do not follow a range.
            std::vector<Mark> outMarks;
            for (int db = -12; db <= 12; db += 3)
                outMarks.push_back ({ out.convertTo0to1 ((float) db), db % 12 == 0 ? signedText ((float) db) : juce::String() });
            singleKnob (g, labels, 13, { 67, 574, 100, 125 }, outMarks, "Main Out", 61.0f);
            singleKnob (g, labels, 19, { 161, 595, 70, 70 },
                        { { 0.0f, "-12" }, { 0.5f, {} }, { 1.0f, "+12" } }, {}, 0.0f);
            text (g, "Trim Out", { 196.0f, 578.0f }, 13.0f, colours::legend, 0.5f);
            recess (g, layout::meterWindow, 4.0f);

            // High-pass section.
            text (g, "HIGH PASS", { 30.0f, 798.0f }, 11.0f, colours::legendDim, 0.3f, 1.0f, Align::left);
            filterArt (g, labels, { 59, 838, 124, 236 }, 0, tables::hpfLabels.data(), (int) tables::hpfLabels.size());
        }

        void bottomRow (juce::Graphics& g, LabelPlacer& labels)
        {
            // Shelves: frequency knobs and straight gain faders.
            const auto lsRange = parameterRanges::lsFrequency();
            std::vector<Mark> lsMarks;
            for (float f : { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f })
                lsMarks.push_back ({ lsRange.convertTo0to1 (f), frequencyText (f) });
            singleKnob (g, labels, 15, { 148, 1149, 105, 140 }, lsMarks, {}, 0.0f);

            const auto hsRange = parameterRanges::hsFrequency();
            // The first mark is pinned to the start of the travel with its text written out, so a
            // change to the range's lower end needs this label edited by hand.
            std::vector<Mark> hsMarks { { 0.0f, "60" } };
            for (float f : { 3000.0f, 6000.0f, 9000.0f, 12000.0f, 15000.0f, 18000.0f })
                hsMarks.push_back ({ hsRange.convertTo0to1 (f), frequencyText (f) });
            singleKnob (g, labels, 17, { 491, 1149, 104, 140 }, hsMarks, {}, 0.0f);

            text (g, "LS", { 44.0f, 1121.0f }, 15.0f, colours::legend, 0.6f);
            text (g, "HS", { 700.0f, 1122.0f }, 15.0f, colours::legend, 0.6f);

            // The two shelf faders mirror each other: x is the middle of a 109-unit slider, and
            // side sends the scale outwards, left for LS at 93.5 and right for HS at 650.5.
            const auto shelf = parameterRanges::shelfGain();
            for (auto [x, side] : { std::pair<float, float> { 39.0f + 54.5f, -1.0f }, std::pair<float, float> { 596.0f + 54.5f, 1.0f } })
            {
                const float top = 1130.0f + layout::shelfTrackTop, bottom = 1130.0f + layout::shelfTrackBottom;
                juce::Path track;
                track.startNewSubPath (x, top);
                track.lineTo (x, bottom);
                groove (g, track, 7.0f);
                for (float v : { -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
                {
                    // Screen y grows downward, so the proportion is subtracted from the bottom and
                    // higher values stand higher.
                    const float y = bottom - shelf.convertTo0to1 (v) * (bottom - top);
                    // True for -0.5, 0, 0.5 and 1, printed as -50, 0, +50 and +100; the quarter
                    // steps get a short, dim tick.
                    const bool major = std::abs (std::fmod (v, 0.5f)) < 0.001f;
                    const float x0 = x + side * 22.0f;
                    g.setColour (major ? colours::legend : colours::legendDim);
                    g.drawLine (x0, y, x0 + side * (major ? tickLength : 4.0f), y, major ? 1.6f : 1.0f);
                    if (major)
                    {
                        // Half the text width is added so that the legend's near edge, not its
                        // middle, stands 4 units past the tick. There is only one candidate, so a
                        // taken spot drops the legend.
                        const auto s = signedText (v * 100.0f);
                        labels.place (g, v == 0.0f ? juce::String ("0") : s,
                                      { { x0 + side * (tickLength + 4.0f + textWidth (s, scaleTextHeight, 0.9f) * 0.5f), y } },
                                      scaleTextHeight, colours::legend);
                    }
                }
            }

            // Tremor: its arch and the gain marks inside it.
            const auto& tremor = layout::tremorSlider;
            const layout::Curve arch (2, tremor.getWidth(), tremor.getHeight());
            curvedTrack (g, tremor.getPosition(), arch, 2);
            std::vector<Mark> tremorMarks;
            for (int i = 0; i <= 10; ++i)
                tremorMarks.push_back ({ (float) i / 10.0f, i == 0 ? "0" : i == 5 ? "0.5" : i == 10 ? "1" : juce::String() });
            faderScale (g, labels, tremor.getPosition(), arch, 2, 15.0f, tremorMarks);
            text (g, "Tremor", { tremor.getCentreX(), 1098.0f }, 13.0f, colours::legend, 0.5f);

            // A vent grille fills the middle of the row below the Tremor's value label.
            for (int i = 0; i < 5; ++i)
            {
                // The slots are 10 units apart and centred on x = 367. The pale copy goes first,
                // one unit lower, leaving a lit lower lip.
                const Rect slot { 312.0f, 1230.0f + 10.0f * (float) i, 110.0f, 4.0f };
                g.setColour (colours::bevelLight);
                g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 2.0f);
                g.setColour (juce::Colour (0xff17181a));
                g.fillRoundedRectangle (slot, 2.0f);
            }
        }
    }

    //==============================================================================
    juce::Image background()
    {
        // Created without clearing, so nothing may be drawn before plate() has painted every row.
        juce::Image image (juce::Image::RGB, (int) layout::panelWidth, (int) layout::panelHeight, false);
        juce::Graphics g (image);
        // Switches have to be recorded before any scale is printed. Style numbers repeat between
        // sliders and switches (13 is both the Main Out knob and a band switch), so the filter
        // needs isSlider as well as the style.
        LabelPlacer labels;

        // Legends keep clear of every switch (the band switches only of their face).
        for (const auto& control : layout::controls())
            if (! control.isSlider && control.style != 13 && control.style != 14)
                labels.reserve (control.rect);

        plate (g);

        // The preset browser's bar stays plain: the browser draws its own controls on it.
        g.setColour (colours::plateDark);
        g.fillRect (layout::presetBar);
        g.setColour (colours::bevelDark);
        g.fillRect (layout::presetBar.getX(), layout::presetBar.getBottom(), layout::presetBar.getWidth(), 1.0f);
        g.setColour (colours::bevelLight);
        g.fillRect (layout::presetBar.getX(), layout::presetBar.getBottom() + 1.0f, layout::presetBar.getWidth(), 1.0f);

        // All insets first, so that no section covers another one's legends.
        for (auto r : { Rect { 16, 124, 268, 206 }, Rect { 16, 334, 268, 214 }, Rect { 16, 552, 268, 224 },
                        Rect { 16, 782, 268, 294 }, Rect { 16, 1080, 712, 210 } })
            section (g, r);
        for (const auto& band : layout::bands())
            section (g, band.region, band.accent);

        brand (g);
        // Earlier calls get the preferred spots: the left column, then the bands from LB to HB,
        // then the bottom row.
        leftColumn (g, labels);
        for (const auto& band : layout::bands())
            bandArt (g, labels, band);
        bottomRow (g, labels);

        // The visualiser tab sits in a slot at the panel's right edge.
        recess (g, layout::visualiserButton.expanded (2.0f), 4.0f);
        return image;
    }

    // band indexes layout::bands() unchecked, so it must be 0 to 3. The image matches the
    // faceplate's size and can be laid over it without an offset; clearing it first keeps
    // everything outside the band's region transparent.
    juce::Image bandOverlay (int band)
    {
        juce::Image image (juce::Image::ARGB, (int) layout::panelWidth, (int) layout::panelHeight, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (layout::bands()[(size_t) band].region, 7.0f);
        return image;
    }

    // Painted back to front, each disc smaller than the last, so only the rim the next one leaves
    // uncovered remains: the metal ring shows 244 - 222 = 22 units wide.
    juce::Image logo()
    {
        constexpr float size = 512.0f;
        juce::Image image (juce::Image::ARGB, (int) size, (int) size, true);
        juce::Graphics g (image);
        const Point c { size * 0.5f, size * 0.5f };

        const auto disc = [c] (float r) { return Rect (c.x - r, c.y - r, 2 * r, 2 * r); };
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (disc (246.0f).translated (0.0f, 4.0f));
        juce::ColourGradient ring (colours::metalLight, c.x - 150, c.y - 200, colours::metalDark, c.x + 150, c.y + 220, false);
        g.setGradientFill (ring);
        g.fillEllipse (disc (244.0f));
        g.setColour (colours::keyEdge);
        g.fillEllipse (disc (222.0f));
        g.setColour (colours::plate);
        g.fillEllipse (disc (216.0f));

        // Four band arcs round the face, low band at the lower left rising clockwise.
        for (int b = 0; b < 4; ++b)
        {
            // Each band gets a quarter of the sweep, shortened by 0.04 radians at both ends. At
            // radius 192 the gap between arcs is about 15.4 units; the rounded stroke ends fill 14
            // of them, leaving about 1.4 open.
            const float from = layout::arcStart + (float) b * (layout::arcEnd - layout::arcStart) / 4.0f + 0.04f;
            const float to = from + (layout::arcEnd - layout::arcStart) / 4.0f - 0.08f;
            juce::Path arc;
            arc.addCentredArc (c.x, c.y, 192.0f, 192.0f, 0.0f, from, to, true);
            g.setColour (layout::bands()[(size_t) b].accent);
            g.strokePath (arc, juce::PathStrokeType (14.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        text (g, "K731", { c.x, c.y - 28.0f }, 104.0f, colours::legend, 3.0f);
        text (g, "Corvel", { c.x, c.y + 62.0f }, 52.0f, colours::amber, 1.2f);
        text (g, "Tarvik Labs", { c.x, c.y + 196.0f }, 24.0f, colours::legendDim, 0.6f);
        return image;
    }

    // The overlay numbers must follow the order of layout::bands(). A value that matches no case
    // falls through to a null image.
    juce::Image render (artwork::Panel which)
    {
        switch (which)
        {
            case artwork::Panel::background: return background();
            case artwork::Panel::lbOverlay:  return bandOverlay (0);
            case artwork::Panel::lmbOverlay: return bandOverlay (1);
            case artwork::Panel::hmbOverlay: return bandOverlay (2);
            case artwork::Panel::hbOverlay:  return bandOverlay (3);
            case artwork::Panel::logo:       return logo();
        }
        return {};
    }
}

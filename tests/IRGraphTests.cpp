/*
 * Checks how IRGraph turns response magnitudes into a path, answers the mouse and keeps its zoom
 * and spectrum switches. GraphTest runs a graph on its own: a test changes the magnitudes, calls
 * updateResponsePath to fetch them again, and then inspects the path or a painted image.
 * GraphStateTest mostly works on the graph inside an opened editor and compares it with two
 * stores, the processor's live state and the Default preset file. The tests read and set the
 * graph's inner fields directly, so renaming or retyping one of those touches this code too.
 */
#include "EditorTestHelpers.h"
#include "LookTestHelpers.h"

#include "editor/IRGraph.h"

#include <cmath>
#include <limits>
#include <set>

using testing_helpers::EditorFixture;

namespace
{
    // The path's points in order (start and line ends).
    std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
    {
        // Other element types, such as a closing one, are skipped. A path with one point per
        // magnitude therefore gives exactly as many points as there were values, which the size
        // checks below rely on.
        std::vector<juce::Point<float>> points;
        for (juce::Path::Iterator i (path); i.next();)
            if (i.elementType == juce::Path::Iterator::startNewSubPath || i.elementType == juce::Path::Iterator::lineTo)
                points.push_back ({ i.x1, i.y1 });
        return points;
    }

    // Pixels that only the view's white texts (the waiting text, the readout) paint: every
    // grid line and label is drawn at half opacity.
    int countWhite (const juce::Image& image, juce::Rectangle<int> area)
    {
        int n = 0;
        // Clipped so that an area reaching past the image counts real pixels only.
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getRed() > 245 && c.getGreen() > 245 && c.getBlue() > 245)
                    ++n;
            }
        return n;
    }

    // An inactive look draws the off artwork in both states.
    bool looksInactive (juce::ToggleButton& button)
    {
        // The toggle state is changed without notification, so no listener stores anything or
        // switches a spectrum, and it is put back before the comparison, so both returns leave the
        // button as it was. The tolerance of 0 lets no visible difference pass as the same
        // artwork.
        const auto wasOn = button.getToggleState();
        button.setToggleState (true, juce::dontSendNotification);
        const auto on = look_helpers::paint (button);
        button.setToggleState (false, juce::dontSendNotification);
        const auto off = look_helpers::paint (button);
        button.setToggleState (wasOn, juce::dontSendNotification);

        for (int y = 0; y < on.getHeight(); ++y)
            for (int x = 0; x < on.getWidth(); ++x)
                if (! look_helpers::samePixel (on.getPixelAt (x, y), off.getPixelAt (x, y), 0))
                    return false;
        return true;
    }

    // triggerClick only posts the click, so the message loop has to run before its effect can be
    // checked. The condition never comes true, which leaves the limit of 20 to end the wait.
    void click (juce::Button& button)
    {
        button.triggerClick();
        testing_helpers::pumpUntil ([] { return false; }, 20);
    }

    class GraphTest : public EditorFixture
    {
    protected:
        // A graph of the visualiser's size on its own, fed by `magnitudes`.
        IRGraph& makeGraph (std::vector<double> values = std::vector<double> (4096, 1.0))
        {
            // The provider reads the member through this and returns a copy, so a test may assign
            // new magnitudes at any time; they reach the path with the next updateResponsePath.
            magnitudes = std::move (values);
            graph = std::make_unique<IRGraph> (*processor, [this] { return magnitudes; });
            graph->setSize (720, 689);
            return *graph;
        }

        void TearDown() override
        {
            // The graph was built over the fixture's processor, so it has to go before the base
            // class tears its own things down.
            graph.reset();
            EditorFixture::TearDown();
        }

        std::vector<double> magnitudes;
        std::unique_ptr<IRGraph> graph;
    };

    // The switches and the zoom in an editor, against the state and the preset files.
    class GraphStateTest : public EditorFixture {};
}

//==============================================================================
TEST_F (GraphTest, ResponseMagnitudesMapOntoThePlotAtEveryRange)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    auto& view = makeGraph();
    const auto plot = view.plotArea.toFloat();

    for (const auto range : { 2.0f, 10.0f, 26.0f })
    {
        // The range is symmetric, so 0 dB lies in the middle whatever its size. The second row is
        // 1.5 times the magnitude at the top, about 3.5 dB over it: at range 2 that is about 5.5
        // dB, which must be cut to the top edge. A magnitude of 0 has no finite level in decibels
        // and must still land on the bottom edge.
        struct Case { const char* what; double magnitude; float expectedY; };
        const Case cases[] {
            { "unity is 0 dB, the middle",          1.0,                                               plot.getCentreY() },
            { "above the top of the range",         1.5 * std::pow (10.0, range / 20.0),               plot.getY() },
            { "not a number counts as unity",       nan,                                               plot.getCentreY() },
            { "silence lies at the bottom",         0.0,                                               plot.getBottom() },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at range " + juce::String (range));
            magnitudes.assign (4096, c.magnitude);
            view.setDecibelRange (-range, range);
            view.updateResponsePath();

            const auto points = pointsOf (view.responsePath);
            ASSERT_EQ (points.size(), 4096u);
            // ASSERT rather than EXPECT, so one wrong mapping stops at its first point instead of
            // reporting up to 4096 failures.
            for (const auto& p : points)
                ASSERT_NEAR (p.y, c.expectedY, 1.0e-3f);

            // 10 Hz to half the rate across the whole plot.
            EXPECT_FLOAT_EQ (points.front().x, plot.getX());
            // The last of 4096 values lies 1/4096 below half the rate, so its x falls a small
            // fraction of a pixel short of the right edge. The first value lies at 0 Hz, where a
            // logarithm has no value, and is expected exactly on the left edge.
            EXPECT_NEAR (points.back().x, plot.getRight(), 0.1f);
        }
    }
}

TEST_F (GraphTest, PathFollowsTheProvidersOwnNumberOfValues)
{
    auto& view = makeGraph();
    view.sampleRate = 48000.0f;

    // Three values: 0, 8 kHz and 16 kHz (value i lies at i x rate / (2 x count)).
    magnitudes = { 1.0, 1.0, 1.0 };
    view.updateResponsePath();
    const auto points = pointsOf (view.responsePath);
    ASSERT_EQ (points.size(), 3u);
    const auto plot = view.plotArea.toFloat();
    // The expected x computed independently: the share of the logarithmic distance from 10 Hz (log
    // 1) to half the rate, 24 kHz. For 8 kHz that is 2.903 / 3.380, about 0.859 of the plot's
    // width, and for 16 kHz about 0.948.
    const auto xOf = [&] (double f) { return plot.getX() + plot.getWidth() * (float) ((std::log10 (f) - 1.0) / (std::log10 (24000.0) - 1.0)); };
    EXPECT_NEAR (points[1].x, xOf (8000.0), 0.01f);
    EXPECT_NEAR (points[2].x, xOf (16000.0), 0.01f);

    // No values must give an empty path, not a path with a stray start point.
    magnitudes.clear();
    view.updateResponsePath();
    EXPECT_TRUE (view.responsePath.isEmpty());
}

TEST_F (GraphTest, WithoutResponseDataTheViewWaitsAndShowsNoReadout)
{
    auto& view = makeGraph ({});
    view.updateResponsePath();

    // The two areas in which white text is looked for: the waiting text in the middle of the view
    // and the readout at its top. They do not overlap, so each text is counted by itself.
    const auto centre = view.getLocalBounds().withSizeKeepingCentre (300, 40);
    const auto readoutArea = juce::Rectangle<int> (180, 0, 360, 69);

    const auto waiting = look_helpers::paint (view);
    EXPECT_GT (countWhite (waiting, centre), 20);

    // A press on the plot starts the readout, but there is no curve to read.
    view.mouseDown (look_helpers::mouseEvent (view, view.plotArea.getCentre().toFloat(), {}));
    // Asserted because the missing readout below would prove nothing if the press had not
    // registered.
    ASSERT_TRUE (view.dragging);
    EXPECT_EQ (countWhite (look_helpers::paint (view), readoutArea), 0);

    // With a curve the waiting text goes and the readout appears while pressed.
    magnitudes.assign (4096, 1.0);
    // The press from above is still held here, so the readout has to appear from the new curve
    // alone, without another mouse event.
    view.updateResponsePath();
    const auto pressed = look_helpers::paint (view);
    EXPECT_EQ (countWhite (pressed, centre), 0);
    EXPECT_GT (countWhite (pressed, readoutArea), 20);

    view.mouseUp (look_helpers::mouseEvent (view, view.plotArea.getCentre().toFloat(), {}));
    EXPECT_EQ (countWhite (look_helpers::paint (view), readoutArea), 0);
}

TEST_F (GraphTest, OnlyPressesInsideThePlotStartTheReadout)
{
    auto& view = makeGraph();
    const auto plot = view.plotArea;

    struct Case { const char* what; juce::Point<int> at; bool starts; };
    // The plot's left and top edges belong to it, its right and bottom edges do not, as with a
    // JUCE rectangle's contains. The corner and the point one pixel to its left therefore fall on
    // different sides of the limit.
    const Case cases[] {
        { "plot centre",          plot.getCentre(),                                true },
        { "top-left corner",      plot.getPosition(),                              true },
        { "just left of it",      plot.getPosition() - juce::Point<int> (1, 0),    false },
        { "right edge",           { plot.getRight(), plot.getCentreY() },          false },
        { "the bottom edge",      { plot.getCentreX(), plot.getBottom() },         false },
        { "above it",             { plot.getCentreX(), 5 },                        false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view.mouseDown (look_helpers::mouseEvent (view, c.at.toFloat(), {}));
        EXPECT_EQ (view.dragging, c.starts);
        if (c.starts)
        {
            // Once started, a drag is followed outside the plot as well: y = 4 lies above it,
            // since the last row shows that a press at y = 5 does not start the readout.
            view.mouseDrag (look_helpers::mouseEvent (view, { 3.0f, 4.0f }, {}));
            EXPECT_EQ (view.lastMouseX, 3);
            EXPECT_EQ (view.lastMouseY, 4);
        }
        view.mouseUp (look_helpers::mouseEvent (view, c.at.toFloat(), {}));
        EXPECT_FALSE (view.dragging);
    }
}

TEST_F (GraphTest, ReadoutNamesFrequencyAndLevel)
{
    auto& view = makeGraph();
    view.sampleRate = 44100.0f;
    view.setDecibelRange (-26.0f, 26.0f);

    // Both arguments are shares of the plot, counted from the left and from the top. 1000 Hz lies
    // at 2 / 3.343, about 0.598 of the width. For -3.5 dB the way down from 26 is 29.5 of 52 dB,
    // about 0.567 of the height.
    const auto x = (float) ((3.0 - 1.0) / (std::log10 (22050.0) - 1.0));
    const auto y = (26.0f + 3.5f) / 52.0f;
    EXPECT_EQ (view.getReadoutText (x, y), "Freq: 1000.0Hz | Amp: -3.5dB");

    view.setDecibelRange (-10.0f, 10.0f);
    EXPECT_EQ (view.getReadoutText (0.0f, 0.0f), "Freq: 10.0Hz | Amp: 10.0dB");
    EXPECT_EQ (view.getReadoutText (1.0f, 1.0f), "Freq: 22050.0Hz | Amp: -10.0dB");
}

TEST_F (GraphTest, DecibelRangeRefusesATopNotAboveTheBottom)
{
    auto& view = makeGraph();
    view.setDecibelRange (-12.0f, 12.0f);

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // -0.0f compares equal to 0.0f, and comparisons of order with NaN are false, so a condition
    // that accepts only top > bottom turns all five away. The reverse test, refusing top <=
    // bottom, would let the two NaN rows through.
    const struct { float bottom, top; } refused[] { { 0.0f, 0.0f }, { -0.0f, 0.0f }, { 5.0f, -5.0f }, { nan, 4.0f }, { -4.0f, nan } };

    for (const auto& c : refused)
    {
        view.setDecibelRange (c.bottom, c.top);
        EXPECT_EQ (view.bottomLevel, -12.0f);
        EXPECT_EQ (view.topLevel, 12.0f);
    }

    // The path stays finite.
    view.updateResponsePath();
    EXPECT_TRUE (view.responsePath.getBounds().isFinite());
}

//==============================================================================
TEST (FrequencyGrid, LinesAtEachRateLieOnThePlot)
{
    struct Case { float rate; std::set<float> labelled; float highestUnlabelled; };
    // At 16 kHz the line at 8 kHz lies exactly on half the rate and still counts. At 96 kHz the
    // unlabelled lines end at 9 kHz although half the rate is 48 kHz, while at 192 kHz they go on
    // to 90 kHz; a line at 100 kHz would lie past the 96 kHz limit.
    const Case cases[] {
        { 16000.0f,  { 10.0f, 100.0f, 1000.0f },           8000.0f },
        { 44100.0f,  { 10.0f, 100.0f, 1000.0f, 10000.0f }, 9000.0f },
        { 48000.0f,  { 10.0f, 100.0f, 1000.0f, 10000.0f }, 9000.0f },
        { 96000.0f,  { 10.0f, 100.0f, 1000.0f, 10000.0f }, 9000.0f },
        { 192000.0f, { 10.0f, 100.0f, 1000.0f, 10000.0f }, 90000.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        // A set drops order and repeats, so the check is about which frequencies carry a label,
        // not how often or in what order they come.
        std::set<float> labelled;
        float highest = 0.0f;
        for (const auto& line : IRGraph::frequencyGridLines (c.rate))
        {
            EXPECT_LE (line.frequency, c.rate / 2.0f) << line.frequency;
            if (line.labelled)
                labelled.insert (line.frequency);
            else
                highest = juce::jmax (highest, line.frequency);
        }

        EXPECT_EQ (labelled, c.labelled);
        EXPECT_EQ (highest, c.highestUnlabelled);
    }

    EXPECT_EQ (IRGraph::frequencyLabel (10.0f), "10Hz");
    EXPECT_EQ (IRGraph::frequencyLabel (1000.0f), "1kHz");
    EXPECT_EQ (IRGraph::frequencyLabel (10000.0f), "10kHz");
}

//==============================================================================
TEST_F (GraphStateTest, ZoomStepsThroughThirteenRangesAndStoresEach)
{
    auto& opened = openEditor();
    auto& view = opened.graph;
    opened.gui.stopTimer (0); // its relay would consume the pending flag while the test looks
    ASSERT_EQ (view.topLevel, 26.0f);
    EXPECT_TRUE (looksInactive (view.zoomInButton));
    EXPECT_FALSE (looksInactive (view.zoomOutButton));

    std::vector<float> seen { view.topLevel };
    // From 26 to 2 in steps of 2 takes 12 clicks. The thirteenth meets the limit: the range stays
    // at 2, so nothing is added to the list, yet the click must still set the pending flag and
    // leave both stores in agreement.
    for (int i = 0; i < 13; ++i)
    {
        processor->extraChangePending.store (false);
        click (view.zoomOutButton);
        EXPECT_TRUE (processor->extraChangePending.load());
        EXPECT_EQ (view.bottomLevel, -view.topLevel);
        EXPECT_EQ (extra (ids::iirRange).getFloatValue(), view.topLevel);
        EXPECT_EQ (defaultPresetEntry (ids::iirRange).getFloatValue(), view.topLevel);
        if (seen.back() != view.topLevel)
            seen.push_back (view.topLevel);
    }

    EXPECT_EQ (seen, (std::vector<float> { 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2 }));
    EXPECT_EQ (view.topLevel, 2.0f);
    EXPECT_FALSE (looksInactive (view.zoomInButton));
    EXPECT_TRUE (looksInactive (view.zoomOutButton));

    click (view.zoomInButton);
    EXPECT_EQ (view.topLevel, 4.0f);
    EXPECT_FALSE (looksInactive (view.zoomInButton));
    EXPECT_FALSE (looksInactive (view.zoomOutButton));

    // Eleven clicks lead from 4 back to 26; the other two check that the upper limit holds.
    for (int i = 0; i < 13; ++i)
        click (view.zoomInButton);
    EXPECT_EQ (view.topLevel, 26.0f);
    EXPECT_TRUE (looksInactive (view.zoomInButton));
}

TEST_F (GraphStateTest, MissingOrUnusableRangeStartsAtTheWidestAndIsWrittenBack)
{
    struct Case { const char* what; std::optional<juce::var> stored; float expected; bool writtenBack; };
    // The missing row has to stay first: its branch asserts that neither store holds a range, and
    // from then on both do, through the write-back or through the values stored for the later
    // rows. "abc" converts to 0 and so falls below 2 as well.
    const Case cases[] {
        { "missing",       {},                  26.0f, true },
        { "below 2",       juce::var (1.5),     26.0f, true },
        { "not a number",  juce::var ("abc"),   26.0f, true },
        { "kept",          juce::var (10.0),    10.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The fresh Default preset and state hold no range at all.
        if (c.stored)
        {
            processor->setDefaultPresetValue (*c.stored, ids::iirRange, ids::extraType);
            setExtra (ids::iirRange, *c.stored);
        }
        else
        {
            ASSERT_EQ (defaultPresetEntry (ids::iirRange), "InvalidTree");
            ASSERT_EQ (extra (ids::iirRange), "-1");
        }

        // Building the graph is what reads the stored range and writes back the replacement, so
        // the provider can return nothing.
        IRGraph view (*processor, [] { return std::vector<double>(); });
        EXPECT_EQ (view.topLevel, c.expected);
        EXPECT_EQ (view.bottomLevel, -c.expected);
        if (c.writtenBack)
        {
            EXPECT_EQ (extra (ids::iirRange).getFloatValue(), 26.0f);
            EXPECT_EQ (defaultPresetEntry (ids::iirRange).getFloatValue(), 26.0f);
        }
    }
}

TEST_F (GraphStateTest, ZoomCarriesOnFromTheLiveStateWithoutAUsableDefaultPreset)
{
    auto& view = openEditor().graph;
    // This click leaves the view at 24, so the 10 stored below differs from what is shown.
    click (view.zoomOutButton);
    ASSERT_EQ (view.topLevel, 24.0f);

    for (const auto* damage : { "missing", "unreadable" })
    {
        SCOPED_TRACE (damage);
        setExtra (ids::iirRange, 10.0);
        defaultPreset.deleteFile();
        if (juce::String (damage) == "unreadable")
            defaultPreset.replaceWithText ("not a state block");

        // The result of 8 is 10 - 2, taken from the live state. Stepping from the range on show
        // would give 22 in the first round and 6 in the second, where the view already stands at
        // 8.
        click (view.zoomOutButton);
        EXPECT_EQ (view.topLevel, 8.0f);
        EXPECT_EQ (extra (ids::iirRange).getFloatValue(), 8.0f);
    }

    // Neither holds a range: the zoom carries on from what is shown.
    defaultPreset.deleteFile();
    auto state = processor->getParameters().copyState();
    // Counts down because removing a child shifts the ones after it.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).getProperty ("id").toString() == ids::iirRange)
            state.removeChild (i, nullptr);
    processor->getParameters().replaceState (state);

    // The view still shows 8, so one step in gives 10.
    click (view.zoomInButton);
    EXPECT_EQ (view.topLevel, 10.0f);
}

TEST_F (GraphStateTest, SpectrumSwitchesAreStoredAndRestoredByANewEditor)
{
    {
        auto& opened = openEditor();
        auto& view = opened.graph;
        opened.gui.stopTimer (0); // its relay would consume the pending flag while the test looks
        EXPECT_TRUE (view.inputButton.getToggleState());
        EXPECT_TRUE (view.outputButton.getToggleState());
        EXPECT_FALSE (view.spectrumView.hideInput);
        EXPECT_FALSE (view.spectrumView.hideOutput);

        processor->extraChangePending.store (false);
        click (view.inputButton);
        EXPECT_FALSE (view.inputButton.getToggleState());
        EXPECT_TRUE (view.spectrumView.hideInput);
        EXPECT_FALSE (view.spectrumView.hideOutput);
        EXPECT_TRUE (processor->extraChangePending.load());
        // What is stored is whether the spectrum is hidden: "1" for hidden and, as the clicks at
        // the end show, "2" for visible. The button's toggle state has the opposite sense, on
        // meaning visible.
        EXPECT_EQ (extra (ids::inputPlot), "1");
        EXPECT_EQ (defaultPresetEntry (ids::inputPlot), "1");
        editor.reset();
    }

    auto& view = openEditor().graph;
    EXPECT_FALSE (view.inputButton.getToggleState());
    EXPECT_TRUE (view.spectrumView.hideInput);
    EXPECT_TRUE (view.outputButton.getToggleState());

    click (view.inputButton);
    click (view.outputButton);
    EXPECT_EQ (extra (ids::inputPlot), "2");
    EXPECT_EQ (extra (ids::outputPlot), "1");
    EXPECT_FALSE (view.spectrumView.hideInput);
    EXPECT_TRUE (view.spectrumView.hideOutput);
}

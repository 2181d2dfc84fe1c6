#include "processing/FilterSection.h"
#include "processing/RampedGain.h"
#include "processing/StaggeredSeries.h"
#include "processing/TptFilter.h"
#include "processing/Velk9100.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double rate = 48000.0;
    using Tpt = TptFilter;

    // One filter of each kind the engine's staggered loops take, with settings that are
    // still moving while the blocks run: the shelf's smoothed gain, the section's ramps,
    // the drive's target.
    struct Filters
    {
        explicit Filters (int channels)
        {
            const juce::dsp::ProcessSpec spec { rate, 512, (juce::uint32) channels };

            shelf.type = 2;
            shelf.frequency = 120.0;
            shelf.prepare (spec);
            shelf.smoothing = true;
            shelf.setGain (0.7);

            bell.type = 5;
            bell.frequency = 2500.0;
            bell.q = 1.41;
            bell.prepare (spec);
            bell.setGain (-0.8); // a cut: the other branch of the bell's output

            lowPass.setType (Tpt::Type::lowpass);
            lowPass.prepare (spec);
            lowPass.setCutoffFrequency (9000.0);
            lowPass.setResonance (1.3);

            highPass.setType (Tpt::Type::highpass);
            highPass.prepare (spec);
            highPass.setCutoffFrequency (60.0);

            section.prepare (spec);
            section.setFrequency (30.0f, 45.0f);
            section.finishRamps();
            section.setFrequency (200.0f, 180.0f); // ramps from here on

            drive.setCurrentAndTarget (1.0);
        }

        void nextBlock (int block)
        {
            drive.setTarget (1.0 + 0.25 * block);
        }

        Velk9100<double> shelf { "shelf" }, bell { "bell" };
        Tpt lowPass { false }, highPass { false };
        FilterSection section { FilterSection::highPass };
        RampedGain drive;
        double gain = 0.71;
    };

    // The stages named by `mask` (bit k: stage k of the list below), each by its own process().
    void runOneByOne (Filters& f, unsigned mask, juce::AudioBuffer<double>& block)
    {
        if (mask & 1u)  f.shelf.process (block);
        if (mask & 2u)  f.lowPass.process (juce::dsp::AudioBlock<double> (block));
        if (mask & 4u)  f.section.process (block);
        if (mask & 8u)  f.drive.process (block);
        if (mask & 16u) block.applyGain (f.gain);
        if (mask & 32u) f.bell.process (block);
        if (mask & 64u) f.highPass.process (juce::dsp::AudioBlock<double> (block));
    }

    template <unsigned mask>
    void runStaggered (Filters& f, juce::AudioBuffer<double>& block)
    {
        const auto channels = block.getNumChannels(), n = block.getNumSamples();
        const auto on = [] (unsigned bit) { return (mask & bit) != 0; };

        Velk9100<double>::SeriesStage<2> shelf (on (1u) ? &f.shelf : nullptr, channels, n);
        Tpt::SeriesStage<Tpt::Type::lowpass> lowPass (on (2u) ? &f.lowPass : nullptr, channels);
        FilterSection::SeriesStage section (on (4u) ? &f.section : nullptr, channels);
        RampedGain::SeriesStage drive (on (8u) ? &f.drive : nullptr, n);
        const staggered::GainStage gain { f.gain };
        Velk9100<double>::SeriesStage<5> bell (on (32u) ? &f.bell : nullptr, channels, n);
        Tpt::SeriesStage<Tpt::Type::highpass> highPass (on (64u) ? &f.highPass : nullptr, channels);

        auto* right = channels > 1 ? block.getWritePointer (1) : nullptr;
        if (right != nullptr)
            staggered::runInPlace<true, mask> (block.getWritePointer (0), right, n, shelf, lowPass, section, drive, gain, bell, highPass);
        else
            staggered::runInPlace<false, mask> (block.getWritePointer (0), nullptr, n, shelf, lowPass, section, drive, gain, bell, highPass);
    }

    template <unsigned mask>
    void expectSameBitsAsOneByOne (int channels)
    {
        SCOPED_TRACE (juce::String (channels) + " channel(s), stages " + juce::String::toHexString ((int) mask));
        Filters reference (channels), staggeredFilters (channels);
        auto expected = testing_helpers::noise (channels, 2000, 5, 0.8);
        auto actual = expected;

        // Blocks shorter than the loop's lead-in and tail too.
        int start = 0, block = 0;
        for (int n : { 512, 3, 1, 37, 900, 547 })
        {
            reference.nextBlock (block);
            staggeredFilters.nextBlock (block++);

            juce::AudioBuffer<double> e (expected.getArrayOfWritePointers(), channels, start, n);
            juce::AudioBuffer<double> a (actual.getArrayOfWritePointers(), channels, start, n);
            runOneByOne (reference, mask, e);
            runStaggered<mask> (staggeredFilters, a);
            start += n;
        }

        ASSERT_EQ (start, expected.getNumSamples());
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < start; ++i)
                ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;

        // The states and moving settings left for the next block are the same too.
        EXPECT_EQ (staggeredFilters.shelf.getSmoothedGain(), reference.shelf.getSmoothedGain());
        EXPECT_EQ (staggeredFilters.drive.getCurrent(), reference.drive.getCurrent());
        EXPECT_EQ (staggeredFilters.section.getFrequency (1), reference.section.getFrequency (1));
    }
}

// The staggered loop gives each stage the samples its own loop would, in the same order:
// the results are bit for bit those of the stages run one after the other, for one and
// two channels, all stages or some of them.
TEST (StaggeredSeries, GivesTheBitsOfTheStagesRunOneByOne)
{
    for (int channels : { 1, 2 })
    {
        expectSameBitsAsOneByOne<0x7fu> (channels);
        expectSameBitsAsOneByOne<0x55u> (channels);
        expectSameBitsAsOneByOne<0x04u> (channels);
    }
}

TEST (StaggeredSeries, MaskChoiceTakesOnlyTheListedCombinations)
{
    using Choice = staggered::MaskChoice<16u, 1u + 2u, 4u>;
    const struct { unsigned mask; bool taken; } cases[] {
        { 16u, true }, { 16u + 3u, true }, { 16u + 4u, true }, { 16u + 7u, true },
        { 16u + 1u, false },  // half of a group
        { 3u, false },        // without the base
        { 16u + 8u, false },  // a bit of no group
    };

    for (const auto& c : cases)
    {
        unsigned seen = 0;
        EXPECT_EQ (Choice::call (c.mask, [&] (auto m) { seen = decltype (m)::value; }), c.taken) << c.mask;
        EXPECT_EQ (seen, c.taken ? c.mask : 0u) << c.mask;
    }
}

// The bands of one channel share one staggered loop when the JUCE-kind sections come before
// the Orfanidis ones: the same bits as each section's own process(), with ramps moving and
// an Orfanidis cascade among them; other orders take the chains by family.
TEST (StaggeredSeries, OneChannelBandsInOneLoopGiveTheBitsOfEachSection)
{
    struct Case { const char* name; std::vector<int> kinds; };
    const Case cases[] {
        { "peak, peak, Orfanidis, Orfanidis", { FilterSection::peak, FilterSection::peak, FilterSection::orfanidisPeak, FilterSection::orfanidisPeak } },
        { "four peaks, a cascade",            { FilterSection::peak, FilterSection::peak, FilterSection::peak, FilterSection::peak, -FilterSection::orfanidisPeak } },
        { "Orfanidis first",                  { FilterSection::orfanidisPeak, FilterSection::peak } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<std::unique_ptr<FilterSection>> reference, shared;
        for (auto* set : { &reference, &shared })
            for (size_t s = 0; s < c.kinds.size(); ++s)
            {
                auto section = std::make_unique<FilterSection> (std::abs (c.kinds[s]));
                section->cascade = c.kinds[s] < 0;
                section->prepare ({ rate, 512, 1 });
                section->setFrequency (200.0f * (float) (s + 1), -1.0f);
                section->setQ (0.9f, -1.0f);
                section->setGain (2.0f, -1.0f);
                section->finishRamps();
                section->setGain (0.5f, -1.0f); // ramps from here on
                set->push_back (std::move (section));
            }

        std::vector<FilterSection*> pointers;
        for (auto& s : shared)
            pointers.push_back (s.get());

        auto expected = testing_helpers::noise (1, 1500, 21, 0.7);
        auto actual = expected;
        int start = 0;
        for (int n : { 512, 2, 1, 485, 500 })
        {
            juce::AudioBuffer<double> e (expected.getArrayOfWritePointers(), 1, start, n);
            juce::AudioBuffer<double> a (actual.getArrayOfWritePointers(), 1, start, n);
            for (auto& s : reference)
                s->process (e);
            FilterSection::processInSeries (pointers.data(), (int) pointers.size(), a);
            start += n;
        }

        ASSERT_EQ (start, expected.getNumSamples());
        for (int i = 0; i < start; ++i)
            ASSERT_EQ (actual.getSample (0, i), expected.getSample (0, i)) << "sample " << i;
    }
}

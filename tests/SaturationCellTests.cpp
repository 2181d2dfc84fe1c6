#include "processing/SaturationCell.h"
#include "ReferenceFormulas.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int cubic = 0, sine = 1;

    // The cubic shaper from its definition: clip to [-1, 1], three passes of
    // 1.5 t - 0.5 t^3, then -4 dB.
    double cubicFormula (double u)
    {
        auto t = juce::jlimit (-1.0, 1.0, u);
        for (int pass = 0; pass < 3; ++pass)
            t = 1.5 * t - 0.5 * t * t * t;
        return t * std::pow (10.0, -0.2);
    }


    struct CellFixture : ::testing::Test
    {
        SampleRateContext context;

        void SetUp() override { context.setSampleRate (rate); }

        // A prepared cell whose amount ramp has already run to `amount`.
        std::unique_ptr<K_604> settledCell (int mode, float amount, float cutoff = 25.0f)
        {
            auto cell = K_604::create (context);
            cell->prepare ({ rate, 512, 2 });
            cell->setShaperMode (mode);
            cell->setCutoff (cutoff);
            cell->setAmount (amount);

            for (int i = 0; i < cell->getRampLength(); ++i)
                for (int ch = 0; ch < 2; ++ch)
                {
                    double silence = 0.0;
                    cell->processSample (silence, ch);
                }
            return cell;
        }
    };
}

TEST_F (CellFixture, CubicOutputFollowsTheBlendOfDryAndShapedSignal)
{
    struct Case { float amount; float appliedAmount; };
    const Case cases[] {
        { 0.0f,     0.0f },
        { 0.00005f, 0.0f },  // at or below 0.0001 counts as off
        { 0.5f,     0.5f },
        { 1.0f,     1.0f },
        { 2.0f,     1.0f },  // limited to 1: the shaper output alone
    };

    for (const auto& c : cases)
    {
        auto cell = settledCell (cubic, c.amount);
        EXPECT_EQ (cell->getAmount(), c.appliedAmount) << c.amount;

        for (double x : { 1.0, 0.5, -0.3, 3.0, -7.0 })
        {
            auto y = x;
            cell->processSample (y, 0);
            const double a = c.appliedAmount;

            if (a == 0.0)
                EXPECT_EQ (y, x) << "amount " << c.amount;
            else
                EXPECT_NEAR (y, (1.0 - a) * x + cubicFormula (a * x), 1e-6) << "amount " << c.amount << ", input " << x;
        }
    }

    // Full amount, input at the clip point: the passes keep t = 1, leaving -4 dB.
    auto cell = settledCell (cubic, 1.0f);
    double x = 1.0;
    cell->processSample (x, 1);
    EXPECT_EQ (x, (double) 0.63095737f);
}

TEST_F (CellFixture, AmountRampsLinearlyOverFiftyMilliseconds)
{
    auto cell = K_604::create (context);
    cell->prepare ({ rate, 512, 2 });
    cell->setShaperMode (cubic);
    ASSERT_EQ (cell->getRampLength(), 2400);
    cell->setAmount (1.0f);

    // With input 1 the output is 1 - a + cubic(a): it tells the applied amount.
    for (int n = 1; n <= 2401; ++n)
    {
        double x = 1.0;
        cell->processSample (x, 0);
        const auto a = juce::jmin (1.0, n / 2400.0);

        if (n == 1 || n == 1200 || n == 2399 || n == 2400 || n == 2401)
        {
            EXPECT_NEAR (x, 1.0 - a + cubicFormula (a), 1e-6) << "sample " << n;
        }
    }

    // Channel 1 has its own ramp, still at its start.
    double x = 1.0;
    cell->processSample (x, 1);
    EXPECT_NEAR (x, 1.0 - 1.0 / 2400.0 + cubicFormula (1.0 / 2400.0), 1e-6);
}

TEST_F (CellFixture, SineChainIsDcBlockedFromItsSilentOutput)
{
    // The DC blockers start at the chain's output for silence.
    EXPECT_NEAR (K_604::silentSineOutput(), reference::sineFolds (0.0), 2e-7);
    EXPECT_NEAR (K_604::silentSineOutput(), -0.25904, 1e-5);

    // Amount 0: the shaped part is that constant minus the blocker's state, so the input
    // passes with no step.
    {
        auto cell = settledCell (sine, 0.0f);
        EXPECT_EQ (cell->getDcBlockerState (0), (double) K_604::silentSineOutput());
        auto signal = testing_helpers::sine (2, 4800, 440.0, rate, 0.8);
        const auto input = signal;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
            {
                cell->processSample (signal.getWritePointer (ch)[i], ch);
                ASSERT_NEAR (signal.getSample (ch, i), input.getSample (ch, i), 1e-7);
            }
    }

    // Full amount on a constant input u: the chain gives a constant T, which the blocker
    // (a = exp(-2 pi fc / fs)) removes exponentially from its start at the silent output:
    // y[n] = (T - z0) a^n 10^0.2. An unprepared cell applies its amount at once.
    const double fc = 11.0, u = 0.5;
    auto cell = K_604::create (context);
    cell->setShaperMode (sine);
    cell->setCutoff ((float) fc);
    cell->setAmount (2.0f);

    const auto a = std::exp (-2.0 * juce::MathConstants<double>::pi * fc / rate);
    EXPECT_DOUBLE_EQ (cell->getDcBlockerCoefficient (0), a);
    const auto stepSize = (reference::sineFolds (u) - reference::sineFolds (0.0)) * std::pow (10.0, 0.2);

    for (int n = 1; n <= 4000; ++n)
    {
        double x = u;
        cell->processSample (x, 0);
        if (n == 1 || n == 100 || n == 4000)
        {
            EXPECT_NEAR (x, stepSize * std::pow (a, n), 2e-6 * std::abs (stepSize)) << "sample " << n;
        }
    }
}

TEST_F (CellFixture, LeavesUnsetCellsAndFurtherChannelsUntouched)
{
    auto unset = K_604::create (context);
    unset->prepare ({ rate, 512, 3 });
    unset->setShaperMode (sine);

    auto set = settledCell (sine, 1.0f);

    auto signal = testing_helpers::noise (3, 300, 7, 0.9);
    const auto input = signal;

    for (int ch = 0; ch < 3; ++ch)
    {
        unset->processBlock (signal.getWritePointer (ch), 150, ch);
        for (int i = 150; i < 300; ++i)
            unset->processSample (signal.getWritePointer (ch)[i], ch);
    }
    set->processBlock (signal.getWritePointer (2), 150, 2);
    for (int i = 150; i < 300; ++i)
        set->processSample (signal.getWritePointer (2)[i], 2);

    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ (signal.getSample (ch, i), input.getSample (ch, i)) << ch << " " << i;
}

TEST_F (CellFixture, BlockFormMatchesSampleBySample)
{
    for (int mode : { cubic, sine })
    {
        auto perSample = K_604::create (context);
        auto perBlock = K_604::create (context);

        for (auto* cell : { perSample.get(), perBlock.get() })
        {
            cell->prepare ({ rate, 512, 2 });
            cell->setShaperMode (mode);
            cell->setCutoff (20.0f);
            cell->setAmount (0.3f);
        }

        auto a = testing_helpers::noise (2, 6000, 11, 2.5);
        auto b = a;

        // Odd block sizes cross the cells' internal pass boundaries; the amount changes
        // again while its first ramp is still running.
        int start = 0;
        for (int blockSize : { 37, 1000, 1, 263, 1700, 3000 })
        {
            const auto n = juce::jmin (blockSize, a.getNumSamples() - start);
            if (start > 1000 && perBlock->getAmount() != 0.9f)
            {
                perSample->setAmount (0.9f);
                perBlock->setAmount (0.9f);
            }

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int i = start; i < start + n; ++i)
                    perSample->processSample (a.getWritePointer (ch)[i], ch);
                perBlock->processBlock (b.getWritePointer (ch) + start, n, ch);
            }
            start += n;
        }

        ASSERT_EQ (start, a.getNumSamples());
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                ASSERT_NEAR (b.getSample (ch, i), a.getSample (ch, i), 1e-6) << "mode " << mode << ", channel " << ch << ", sample " << i;
    }
}

TEST_F (CellFixture, PreparationTakesTheLastCutoffSetOnAnyCell)
{
    auto first = K_604::create (context);
    first->setCutoff (7.5f);
    EXPECT_EQ (K_604::getLastCutoff(), 7.5f);

    auto second = K_604::create (context);
    second->prepare ({ 96000.0, 256, 2 });

    // The coefficient uses the shared context's rate, not the rate the cell is prepared with.
    const auto expected = std::exp (-2.0 * juce::MathConstants<double>::pi * 7.5 / rate);
    EXPECT_DOUBLE_EQ (second->getDcBlockerCoefficient (0), expected);
    EXPECT_DOUBLE_EQ (second->getDcBlockerCoefficient (1), expected);
    EXPECT_EQ (second->getRampLength(), 4800);
}

TEST (SampleRateContext, KeepsItsRateUnlessGivenAPositiveNewOne)
{
    SampleRateContext context;
    EXPECT_EQ (context.getSampleRate(), 44100.0);

    for (double ignored : { 0.0, -48000.0 })
    {
        context.setSampleRate (ignored);
        EXPECT_EQ (context.getSampleRate(), 44100.0);
    }

    context.setSampleRate (96000.0);
    EXPECT_EQ (context.getSampleRate(), 96000.0);

    context.setRateDivisor (4);
    EXPECT_EQ (context.getRateDivisor(), 1);
}

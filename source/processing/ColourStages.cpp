/*
 * Builds several colouring stages from K_604 cells that process blocks of doubles in place, with
 * fixed or drive-dependent gains around them. ColourShaper, SaturatorPair and PushPullSaturator
 * each own a few cells and translate their parameters into cell amounts. ColourStage runs the
 * first two in series between two opposite gains; ParallelColourStage runs all three on a quiet
 * copy and adds the result to the untouched signal. OutputSaturator stands alone with its own
 * trim. Preparing a cell sets its amount to 0, so amounts have to be set after prepare.
 */
#include "ColourStages.h"

#include <cmath>

namespace
{
    // Gains below -100 dB are silence.
    float gainFromDb (float db) noexcept { return juce::Decibels::decibelsToGain (db, -100.0f); }

    // The common start for each cell: the mode and cutoff its owner chose, and an amount of 0
    // until the owner's setter is called.
    void prepareCell (K_604& cell, const juce::dsp::ProcessSpec& spec, int shaperMode, float cutoff)
    {
        cell.prepare (spec);
        cell.setShaperMode (shaperMode);
        cell.setCutoff (cutoff);
        cell.setAmount (0.0f);
    }

    // Cells only touch channels 0 and 1; both run in one pass.
    void runCell (K_604& cell, double* const* channels, size_t numChannels, int numSamples) noexcept
    {
        // With one channel only channel 0 is run, and with none nothing happens. Channels from the
        // third on are left alone.
        if (numChannels >= 2)
            cell.processStereo (channels[0], channels[1], numSamples);
        else if (numChannels == 1)
            cell.processBlock (channels[0], numSamples, 0);
    }

    void runCell (K_604& cell, DoubleBlock block) noexcept { cell.process (block); }

    constexpr int sineMode = 1, cubicMode = 0;

    // The parallel copy runs 23 dB down, is brought back up, then added 65 dB down.
    const double parallelDown = std::pow (10.0, -1.15), parallelUp = std::pow (10.0, 1.15), parallelBlend = std::pow (10.0, -3.25);
}

//==============================================================================
ColourShaper::ColourShaper (SampleRateContext& c) : cellA (K_604::create (c)), cellB (K_604::create (c)) {}

// Call setDrive afterwards: the amounts are 0 now, and the drive scale may have a new lower end.
void ColourShaper::prepare (const juce::dsp::ProcessSpec& spec, float newDriveMinimum)
{
    prepareCell (*cellA, spec, sineMode, cutoff);
    prepareCell (*cellB, spec, cubicMode, cutoff);
    driveMinimum = newDriveMinimum;
}

void ColourShaper::setCutoff (float fc)
{
    // Kept as well as passed on, because prepare hands the stored value to the cells again.
    cutoff = fc;
    cellA->setCutoff (fc);
    cellB->setCutoff (fc);
}

// Amounts and trim rise linearly from the drive minimum to 0 and stay there for positive
// drives; the trim roughly compensates the level the cells add.
void ColourShaper::setDrive (float v)
{
    drive = v;
    // Position of the drive between the minimum (0) and 0 dB (1): with a minimum of -24, a drive
    // of -12 gives 0.5. The minimum must not be 0, which would divide by zero, and p is not
    // clamped, so a drive below the minimum makes it negative.
    const auto p = (v - driveMinimum) / (0.0f - driveMinimum);
    float a, b;

    if (mode)
    {
        // Both branches meet at a drive of 0, where p is 1 and the trim -1.7 dB, so nothing jumps
        // there. Halfway up, the trim is -(0.1 + 0.8) = -0.9 dB. cellB starts at 0.01 rather than
        // 0.
        if (v > 0.0f) { a = inputAmountA; b = inputAmountB; trim = -1.7f; }
        else          { a = inputAmountA * p; b = 0.01f + (inputAmountB - 0.01f) * p; trim = -(0.1f + 1.6f * p); }
    }
    else
    {
        // The same shape with other end points: the trim runs from -1.8 dB at the minimum to -4.2
        // dB at 0, passing -3.0 dB halfway.
        if (v > 0.0f) { a = postBandAmountA; b = postBandAmountB; trim = -4.2f; }
        else          { a = postBandAmountA * p; b = 0.2f + (postBandAmountB - 0.2f) * p; trim = -(1.8f + (4.2f - 1.8f) * p); }
    }

    cellA->setAmount (a);
    cellB->setAmount (b);
}

// Only stored. Amounts and trim follow at the next setDrive, so set the mode before the drive.
void ColourShaper::setMode (bool m) { mode = m; }

void ColourShaper::finishRamps() noexcept
{
    cellA->finishRamps();
    cellB->finishRamps();
}

void ColourShaper::process (DoubleBlock block)
{
    // The cubic cell runs before the sine cell, and the trim comes last so that it does not change
    // the level either cell receives.
    runCell (*cellB, block);
    runCell (*cellA, block);
    block.multiplyBy ((double) gainFromDb (trim));
}

//==============================================================================
SaturatorPair::SaturatorPair (SampleRateContext& c) : cellA (K_604::create (c)), cellB (K_604::create (c)) {}

void SaturatorPair::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareCell (*cellA, spec, cubicMode, cutoff);
    prepareCell (*cellB, spec, cubicMode, cutoff);
}

void SaturatorPair::setCutoff (float fc)
{
    cutoff = fc;
    cellA->setCutoff (fc);
    cellB->setCutoff (fc);
}

void SaturatorPair::setAmounts (float x)
{
    cellA->setAmount (juce::jmin (1.0f, x));
    cellB->setAmount (x > 1.0f ? x - 1.0f : 0.0f);
}

void SaturatorPair::finishRamps() noexcept
{
    cellA->finishRamps();
    cellB->finishRamps();
}

void SaturatorPair::process (DoubleBlock block)
{
    runCell (*cellA, block);
    runCell (*cellB, block);
}

//==============================================================================
PushPullSaturator::PushPullSaturator (SampleRateContext& c)
    : cells { { K_604::create (c), K_604::create (c), K_604::create (c), K_604::create (c) } }
{
}

void PushPullSaturator::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Cells 0 and 1 are cubic, 2 and 3 sine. The odd ones form the pushed chain and the even ones
    // the pulled chain, so each chain has one of both kinds.
    prepareCell (*cells[0], spec, cubicMode, cutoff);
    prepareCell (*cells[1], spec, cubicMode, cutoff);
    prepareCell (*cells[2], spec, sineMode, cutoff);
    prepareCell (*cells[3], spec, sineMode, cutoff);
}

void PushPullSaturator::setCutoff (float fc)
{
    cutoff = fc;
    for (auto& cell : cells)
        cell->setCutoff (fc);
}

// m is the difference between the chains: the pushed cells get 0.22 * m more than the pulled ones,
// and the output drops by 2.5 dB per unit to make up for it. At m = 0 the amounts are equal and
// the gain is 1, so chains in the same state cancel and leave the input.
void PushPullSaturator::setParameters (float m, float cubicBase, float sineBase)
{
    outputGain = gainFromDb (-2.5f * m);
    cells[0]->setAmount (cubicBase);
    cells[2]->setAmount (sineBase);
    cells[1]->setAmount (cubicBase + 0.22f * m);
    cells[3]->setAmount (sineBase + 0.22f * m);
}

void PushPullSaturator::finishRamps() noexcept
{
    for (auto& cell : cells)
        cell->finishRamps();
}

void PushPullSaturator::process (DoubleBlock block)
{
    // The work buffers are on the stack, so their size is fixed and longer blocks are cut up: 600
    // samples run as 256, 256 and 88. The cells carry their state from piece to piece.
    constexpr int pieceSize = 256;
    double pushed[2][pieceSize], pulled[2][pieceSize];
    double* pushedChannels[] { pushed[0], pushed[1] };
    double* pulledChannels[] { pulled[0], pulled[1] };
    const auto gain = (double) outputGain;
    const auto numChannels = block.getNumChannels();
    const auto cellChannels = juce::jmin ((size_t) 2, numChannels);
    const auto total = (int) block.getNumSamples();

    for (int start = 0; start < total; start += pieceSize)
    {
        const auto n = juce::jmin (pieceSize, total - start);

        // Both chains work on copies, because the final sum still needs the unprocessed x.
        for (size_t ch = 0; ch < cellChannels; ++ch)
        {
            const auto* x = block.getChannelPointer (ch) + start;
            std::copy (x, x + n, pushed[ch]);
            std::copy (x, x + n, pulled[ch]);
        }

        runCell (*cells[1], pushedChannels, cellChannels, n);
        runCell (*cells[3], pushedChannels, cellChannels, n);
        runCell (*cells[0], pulledChannels, cellChannels, n);
        runCell (*cells[2], pulledChannels, cellChannels, n);

        // Runs over all channels, not just the cells' two, so that the others get the same output
        // gain.
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            auto* x = block.getChannelPointer (ch) + start;
            // Channels beyond the cells' two see identical chains: both outputs are x.
            const auto* y1 = ch < cellChannels ? pushed[ch] : x;
            const auto* y2 = ch < cellChannels ? pulled[ch] : x;

            for (int i = 0; i < n; ++i)
                x[i] = (y1[i] - y2[i] + x[i]) * gain;
        }
    }
}

//==============================================================================
ColourStage::ColourStage (SampleRateContext& c) : shaper (c), pair (c) {}

void ColourStage::finishRamps() noexcept
{
    shaper.finishRamps();
    pair.finishRamps();
}

// The second gain undoes the first, so drive changes how hard the cells are hit rather than the
// overall level. A drive of 6 gives -12 dB before and +12 dB after.
void ColourStage::process (DoubleBlock block)
{
    block.multiplyBy ((double) gainFromDb (drive - 18.0f));
    shaper.process (block);
    pair.process (block);
    block.multiplyBy ((double) gainFromDb (18.0f - drive));
}

//==============================================================================
ParallelColourStage::ParallelColourStage (SampleRateContext& c) : shaper (c), pair (c), pushPull (c) {}

// Sizes the copy only; the cells of shaper, pair and pushPull are not prepared here. At least one
// channel and one sample are kept, because process advances by the copy's length and would never
// finish with a length of 0.
void ParallelColourStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    temporary.setSize ((int) juce::jmax (1u, spec.numChannels), (int) juce::jmax (1u, spec.maximumBlockSize));
    temporary.clear();
}

void ParallelColourStage::finishRamps() noexcept
{
    shaper.finishRamps();
    pair.finishRamps();
    pushPull.finishRamps();
}

// Every step works sample by sample with per-channel state, so a block longer than the
// prepared copy is handled piece by piece with the same result and without allocating.
void ParallelColourStage::process (DoubleBlock block)
{
    const auto capacity = (size_t) temporary.getNumSamples();

    // With a copy of 512 samples, a block of 1200 is handled as 512, 512 and 176.
    for (size_t start = 0; start < block.getNumSamples(); start += capacity)
        processPiece (block.getSubBlock (start, juce::jmin (capacity, block.getNumSamples() - start)));
}

void ParallelColourStage::processPiece (DoubleBlock piece)
{
    jassert (piece.getNumChannels() <= (size_t) temporary.getNumChannels());
    // Without assertions, channels the copy has no room for pass through unchanged instead of
    // writing outside it.
    const auto numChannels = juce::jmin (piece.getNumChannels(), (size_t) temporary.getNumChannels());
    auto target = piece.getSubsetChannelBlock (0, numChannels);
    // Both are views without samples of their own: writing to target changes the caller's block,
    // writing to copy changes temporary. The copy is cut to the piece's length so that old samples
    // behind it are not processed.
    auto copy = DoubleBlock (temporary).getSubsetChannelBlock (0, numChannels).getSubBlock (0, piece.getNumSamples());

    for (size_t ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::copyWithMultiply (copy.getChannelPointer (ch), target.getChannelPointer (ch),
                                                       parallelDown, (int) copy.getNumSamples());

    // Only the copy goes through the cells; target keeps the dry signal until the sum below.
    shaper.process (copy);
    pushPull.process (copy);
    pair.process (copy);

    // Up, then down to the blend level, then added: one pass, the same three roundings.
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* x = target.getChannelPointer (ch);
        const auto* t = copy.getChannelPointer (ch);
        for (size_t i = 0; i < copy.getNumSamples(); ++i)
            x[i] = x[i] + (t[i] * parallelUp) * parallelBlend;
    }
}

//==============================================================================
OutputSaturator::OutputSaturator (SampleRateContext& c, float trimDb, float cutoffHz)
    : cellA (K_604::create (c)), cellB (K_604::create (c)), trim (trimDb), cutoff (cutoffHz)
{
}

// Uses the cutoff from the constructor unless setCutoff has replaced it since.
void OutputSaturator::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareCell (*cellA, spec, sineMode, cutoff);
    prepareCell (*cellB, spec, cubicMode, cutoff);
}

void OutputSaturator::setCutoff (float fc)
{
    cutoff = fc;
    cellA->setCutoff (fc);
    cellB->setCutoff (fc);
}

// Passed on as they are, without the clamping or splitting that SaturatorPair does.
void OutputSaturator::setAmounts (float amountA, float amountB)
{
    cellA->setAmount (amountA);
    cellB->setAmount (amountB);
}

// Only the cells have ramps to finish; the trim is a plain factor applied to each block as a
// whole.
void OutputSaturator::finishRamps() noexcept
{
    cellA->finishRamps();
    cellB->finishRamps();
}

void OutputSaturator::process (DoubleBlock block)
{
    runCell (*cellB, block);
    runCell (*cellA, block);
    block.multiplyBy ((double) gainFromDb (trim));
}

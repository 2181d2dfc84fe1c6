#pragma once

#include "SaturationCell.h"

// Colour stages built from K_604 cells. Each processes a block in place; finishRamps()
// puts every cell's amount at its target at once.
//
// Every cell keeps its own amount ramp and DC blocker per channel and is otherwise
// memoryless, so a chain of cells gives the same result whether it is run sample by
// sample or channel by channel over a whole block; the stages use the block form.
using DoubleBlock = juce::dsp::AudioBlock<double>;

// A sine cell and a cubic cell with an output trim, both set from one drive value.
// Mode 1 is the input stage's character, mode 0 the post-band stage's.
class ColourShaper
{
public:
    explicit ColourShaper (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec, float driveMinimum);
    void setCutoff (float cutoffHz);
    void setDrive (float drive);
    void setMode (bool mode);
    void finishRamps() noexcept;
    void process (DoubleBlock block);

    K_604& getCellA() noexcept { return *cellA; }
    K_604& getCellB() noexcept { return *cellB; }
    float getTrim() const noexcept { return trim; }
    float getDrive() const noexcept { return drive; }
    bool getMode() const noexcept { return mode; }

    static constexpr float inputAmountA = 0.015f, inputAmountB = 0.19f;
    static constexpr float postBandAmountA = 0.045f, postBandAmountB = 0.57f;

private:
    std::unique_ptr<K_604> cellA, cellB;
    float trim = 0.0f;
    float cutoff = 15.0f;
    float drive = 0.0f;
    float driveMinimum = -100.0f;
    bool mode = false;
};

// Two cubic cells in series; amounts above 1 spill into the second cell.
class SaturatorPair
{
public:
    explicit SaturatorPair (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec);
    void setCutoff (float cutoffHz);
    void setAmounts (float amount);
    void finishRamps() noexcept;
    void process (DoubleBlock block);

    K_604& getCellA() noexcept { return *cellA; }
    K_604& getCellB() noexcept { return *cellB; }

private:
    float cutoff = 15.0f;
    std::unique_ptr<K_604> cellA, cellB;
};

// Two cubic-then-sine chains, one driven harder than the other; their difference (the
// even, asymmetric part of the harder drive) is added to the input.
class PushPullSaturator
{
public:
    explicit PushPullSaturator (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec);
    void setCutoff (float cutoffHz);
    void setParameters (float amount, float cubicBase, float sineBase);
    void finishRamps() noexcept;
    void process (DoubleBlock block);

    K_604& getCell (int number) noexcept { return *cells[(size_t) (number - 1)]; } // c1..c4
    float getOutputGain() const noexcept { return outputGain; }

private:
    float cutoff = 20.0f;
    std::array<std::unique_ptr<K_604>, 4> cells; // c1, c2 cubic; c3, c4 sine
    float outputGain = 1.0f;
};

// Input colour stage: works 18 dB below the signal and restores the level after.
class ColourStage
{
public:
    explicit ColourStage (SampleRateContext& context);
    void finishRamps() noexcept;
    void process (DoubleBlock block);

    ColourShaper shaper;
    SaturatorPair pair;
    float drive = 0.0f;
};

// Post-band stage: adds a faint saturated copy of the signal back to it.
class ParallelColourStage
{
public:
    explicit ParallelColourStage (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec); // sizes the temporary copy
    void finishRamps() noexcept;
    void process (DoubleBlock block);

    ColourShaper shaper;
    SaturatorPair pair;
    PushPullSaturator pushPull;

private:
    void processPiece (DoubleBlock piece);

    juce::AudioBuffer<double> temporary;
};

// The Hammer stage's output saturation: a cubic and a sine cell, then a small trim.
class OutputSaturator
{
public:
    OutputSaturator (SampleRateContext& context, float trimDb, float cutoffHz);
    void prepare (const juce::dsp::ProcessSpec& spec);
    void setCutoff (float cutoffHz);
    void setAmounts (float amountA, float amountB);
    void finishRamps() noexcept;
    void process (DoubleBlock block);

    K_604& getCellA() noexcept { return *cellA; }
    K_604& getCellB() noexcept { return *cellB; }
    float getTrim() const noexcept { return trim; }

private:
    std::unique_ptr<K_604> cellA, cellB;
    float trim, cutoff;
};

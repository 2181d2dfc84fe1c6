#pragma once

#include "SaturationCell.h"

// Colour stages built from K_604 cells. Each processes a block in place.
using DoubleBlock = juce::dsp::AudioBlock<double>;

class ColourShaper
{
public:
    explicit ColourShaper (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec, float driveMinimum);
    void setCutoff (float cutoffHz);
    void setDrive (float drive);
    void setMode (bool mode);
    void process (DoubleBlock block);

    K_604& getCellA() noexcept { return *cellA; }
    K_604& getCellB() noexcept { return *cellB; }
    float getTrim() const noexcept { return trim; }

private:
    std::unique_ptr<K_604> cellA, cellB;
    float trim = 0.0f;
    float driveMinimum = -100.0f;
    bool mode = false;
};

class SaturatorPair
{
public:
    explicit SaturatorPair (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec);
    void setCutoff (float cutoffHz);
    void setAmounts (float amount);
    void process (DoubleBlock block);

    K_604& getCellA() noexcept { return *cellA; }
    K_604& getCellB() noexcept { return *cellB; }

private:
    std::unique_ptr<K_604> cellA, cellB;
};

class PushPullSaturator
{
public:
    explicit PushPullSaturator (SampleRateContext& context);
    void prepare (const juce::dsp::ProcessSpec& spec);
    void setCutoff (float cutoffHz);
    void setParameters (float amount, float cubicBase, float sineBase);
    void process (DoubleBlock block);

private:
    std::unique_ptr<K_604> c1, c2, c3, c4;
    float outputGain = 1.0f;
};

// Input colour stage: works 18 dB below the signal and restores the level after.
class ColourStage
{
public:
    explicit ColourStage (SampleRateContext& context);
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
    void process (DoubleBlock block);

    ColourShaper shaper;
    SaturatorPair pair;
    PushPullSaturator pushPull;

private:
    juce::AudioBuffer<double> temporary;
};

class OutputSaturator
{
public:
    OutputSaturator (SampleRateContext& context, float trimDb, float cutoffHz);
    void prepare (const juce::dsp::ProcessSpec& spec);
    void setCutoff (float cutoffHz);
    void setAmounts (float amountA, float amountB);
    void process (DoubleBlock block);

    K_604& getCellA() noexcept { return *cellA; }
    K_604& getCellB() noexcept { return *cellB; }

private:
    std::unique_ptr<K_604> cellA, cellB;
    float trim, cutoff;
};

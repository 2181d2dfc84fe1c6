#include "ColourStages.h"

ColourShaper::ColourShaper (SampleRateContext& c) : cellA (K_604::create (c)), cellB (K_604::create (c)) {}
void ColourShaper::prepare (const juce::dsp::ProcessSpec&, float dm) { driveMinimum = dm; }
void ColourShaper::setCutoff (float) {}
void ColourShaper::setDrive (float) {}
void ColourShaper::setMode (bool m) { mode = m; }
void ColourShaper::process (DoubleBlock) {}

SaturatorPair::SaturatorPair (SampleRateContext& c) : cellA (K_604::create (c)), cellB (K_604::create (c)) {}
void SaturatorPair::prepare (const juce::dsp::ProcessSpec&) {}
void SaturatorPair::setCutoff (float) {}
void SaturatorPair::setAmounts (float) {}
void SaturatorPair::process (DoubleBlock) {}

PushPullSaturator::PushPullSaturator (SampleRateContext& c) : c1 (K_604::create (c)), c2 (K_604::create (c)), c3 (K_604::create (c)), c4 (K_604::create (c)) {}
void PushPullSaturator::prepare (const juce::dsp::ProcessSpec&) {}
void PushPullSaturator::setCutoff (float) {}
void PushPullSaturator::setParameters (float, float, float) {}
void PushPullSaturator::process (DoubleBlock) {}

ColourStage::ColourStage (SampleRateContext& c) : shaper (c), pair (c) {}
void ColourStage::process (DoubleBlock) {}

ParallelColourStage::ParallelColourStage (SampleRateContext& c) : shaper (c), pair (c), pushPull (c) {}
void ParallelColourStage::prepare (const juce::dsp::ProcessSpec& spec) { temporary.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize); }
void ParallelColourStage::process (DoubleBlock) {}

OutputSaturator::OutputSaturator (SampleRateContext& c, float t, float fc) : cellA (K_604::create (c)), cellB (K_604::create (c)), trim (t), cutoff (fc) {}
void OutputSaturator::prepare (const juce::dsp::ProcessSpec&) {}
void OutputSaturator::setCutoff (float fc) { cutoff = fc; }
void OutputSaturator::setAmounts (float, float) {}
void OutputSaturator::process (DoubleBlock) {}

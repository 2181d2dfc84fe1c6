#include "SaturationCell.h"

void SampleRateContext::setSampleRate (double r) noexcept { if (r > 0 && r != sampleRate) sampleRate = r; }
void SampleRateContext::setRateDivisor (int) noexcept { rateDivisor = 1; }

std::unique_ptr<K_604> K_604::create (SampleRateContext& c) { return std::unique_ptr<K_604> (new K_604 (c)); }
K_604::K_604 (SampleRateContext& c) : context (c) {}
void K_604::prepare (const juce::dsp::ProcessSpec&) {}
void K_604::setAmount (float y) { amount = y <= 0.0001f ? 0.0f : juce::jmin (1.0f, y); }
void K_604::setShaperMode (int m) { shaperMode = m; }
void K_604::setCutoff (float) {}
void K_604::processSample (double&, int) noexcept {}

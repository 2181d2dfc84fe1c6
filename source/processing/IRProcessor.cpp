#include "IRProcessor.h"

IRProcessor::IRProcessor() {}
IRProcessor::~IRProcessor() {}
void IRProcessor::prepare (const juce::dsp::ProcessSpec& s) { spec = s; }
bool IRProcessor::isReady() const { return false; }
void IRProcessor::computeResponse() {}
std::vector<double> IRProcessor::getMagnitudes() const { return {}; }

/*
 * Raises one or two channels to a higher rate through a chain of half-band stages, each doubling
 * the rate, and brings them back down through the same chain in reverse. The block
 * processSamplesUp() returns lies in the last stage's buffer, and processSamplesDown() reads that
 * buffer again, so the caller must change the returned block in place between the two calls. An
 * empty stage list means that JUCE's oversampler, which is built in either case, does the work.
 * The channel count and initProcessing() must come before processing.
 */
#include "StereoOversampler.h"

namespace
{
    using Design = juce::dsp::FilterDesign<double>;
    using Library = juce::dsp::Oversampling<double>;

    // JUCE's polyphase structure as its stage keeps it: the first-order coefficient of every
    // direct-path section, then of every delayed-path section after the first (a pure
    // delay), split in two at half the count, the direct path taking the odd one.
    void takeCoefficients (const Design::IIRPolyphaseAllpassStructure& structure, std::vector<double>& coefficients,
                           int& numDirect, int& numDelayed)
    {
        coefficients.clear();

        for (int i = 0; i < structure.directPath.size(); ++i)
            coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);

        for (int i = 1; i < structure.delayedPath.size(); ++i)
            coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

        // With five coefficients the delayed path gets 5 / 2 = 2 and the direct path the other 3.
        // Both paths share one array, so these two counts are all that tells the kernels where one
        // ends and the next begins.
        const auto numStages = (int) coefficients.size();
        numDelayed = numStages / 2;
        numDirect = numStages - numDelayed;
    }
}

vectorkernels::HalfBandStage StereoOversampler::Path::view() noexcept
{
    // The view holds raw pointers into this Path, including its inline `delayed` array. It is made
    // anew for each block because a Path moves with its Stage when the vector grows, which would
    // leave an older view dangling.
    return { coefficients.data(), numDirect, numDelayed, states.data(), delayed };
}

StereoOversampler::StereoOversampler (size_t factorIndex, bool useLibraryStages)
    : library (std::make_unique<Library> (2, factorIndex, Library::filterHalfBandPolyphaseIIR, true, false)),
      factor (library->getOversamplingFactor()),
      latency (library->getLatencyInSamples())
{
    // Without stages the other methods hand over to the library object. Index 0 is 1x and has no
    // half-band stage to build; factor and latency are already read above and hold in either case.
    if (useLibraryStages || factorIndex == 0)
        return;

    // The transition widths and stop-band gains JUCE's constructor gives each stage at
    // maximum quality, computed as it computes them (in single precision).
    for (size_t n = 0; n < factorIndex; ++n)
    {
        // The first stage gets widths 0.05 up and 0.06 down, later ones 0.10 and 0.12. For n = 0,
        // 1, 2 the gains are -90, -80, -70 dB up and -75, -65, -55 dB down. Doing this in double
        // would shift the designs slightly and lose the match with JUCE's output.
        const auto twUp   = 0.10f * (n == 0 ? 0.5f : 1.0f);
        const auto twDown = 0.12f * (n == 0 ? 0.5f : 1.0f);
        const auto dbUp   = -90.0f + 10.0f * (float) n;
        const auto dbDown = -75.0f + 10.0f * (float) n;

        Stage stage;
        takeCoefficients (Design::designIIRLowpassHalfBandPolyphaseAllpassMethod ((double) twUp, (double) dbUp),
                          stage.up.coefficients, stage.up.numDirect, stage.up.numDelayed);
        takeCoefficients (Design::designIIRLowpassHalfBandPolyphaseAllpassMethod ((double) twDown, (double) dbDown),
                          stage.down.coefficients, stage.down.numDirect, stage.down.numDelayed);

        for (auto* path : { &stage.up, &stage.down })
            path->states.assign (2 * path->coefficients.size(), 0.0);

        stage.upKernel = vectorkernels::halfBandKernels (stage.up.numDirect, stage.up.numDelayed).up;
        stage.downKernel = vectorkernels::halfBandKernels (stage.down.numDirect, stage.down.numDelayed).down;

        // One stage without a kernel also drops those already built, because a shorter chain would
        // oversample by less than the factor reported to the caller.
        if (stage.upKernel == nullptr || stage.downKernel == nullptr)
        {
            // A design longer than the kernels' tables: JUCE's stages run it.
            stages.clear();
            return;
        }

        stages.push_back (std::move (stage));
    }
}

StereoOversampler::~StereoOversampler() = default;

void StereoOversampler::setNumChannels (size_t newNumChannels)
{
    numChannels = juce::jlimit ((size_t) 1, (size_t) 2, newNumChannels);
    library->numChannels = numChannels;
}

void StereoOversampler::initProcessing (size_t maximumNumberOfSamplesBeforeOversampling)
{
    if (stages.empty())
    {
        library->initProcessing (maximumNumberOfSamplesBeforeOversampling);
        ready = true;
        return;
    }

    // For 512 input samples at 4x the two buffers hold 1024 and 2048 samples. They have two
    // channels even for mono, since the kernels write both lanes.
    auto samples = maximumNumberOfSamplesBeforeOversampling;
    for (auto& stage : stages)
    {
        samples *= 2;
        stage.buffer.setSize (2, (int) samples, false, false, true);
    }

    discardedRight.assign (juce::jmax ((size_t) 1, maximumNumberOfSamplesBeforeOversampling * factor), 0.0);
    ready = true;
    reset();
}

void StereoOversampler::reset() noexcept
{
    if (stages.empty())
    {
        library->reset();
        return;
    }

    for (auto& stage : stages)
    {
        stage.buffer.clear();
        for (auto* path : { &stage.up, &stage.down })
        {
            std::fill (path->states.begin(), path->states.end(), 0.0);
            path->delayed[0] = path->delayed[1] = 0.0;
        }
    }
}

juce::dsp::AudioBlock<double> StereoOversampler::stageOutput (Stage& stage, size_t numSamples) noexcept
{
    return juce::dsp::AudioBlock<double> (stage.buffer).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
}

// As JUCE does after every stage, states that have decayed below 1e-8 are set to zero
// (in both lanes: the right one of a mono block only carries a copy).
void StereoOversampler::snapStatesToZero (Path& path) noexcept
{
   #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
    for (auto& state : path.states)
        juce::dsp::util::snapToZero (state);
   #else
    juce::ignoreUnused (path);
   #endif
}

juce::dsp::AudioBlock<double> StereoOversampler::processSamplesUp (const juce::dsp::AudioBlock<const double>& inputBlock) noexcept
{
    if (stages.empty())
        return library->processSamplesUp (inputBlock);

    if (! ready || inputBlock.getNumChannels() == 0)
        return {};

    jassert (inputBlock.getNumChannels() <= numChannels);
    auto numSamples = inputBlock.getNumSamples();
    const auto* left = inputBlock.getChannelPointer (0);
    // A mono block feeds both lanes with the same samples, so the kernels need no mono form;
    // stageOutput() then leaves the right lane out of the returned block.
    const auto* right = inputBlock.getNumChannels() > 1 ? inputBlock.getChannelPointer (1) : left;

    for (auto& stage : stages)
    {
        jassert (numSamples * 2 <= (size_t) stage.buffer.getNumSamples());
        auto* outLeft = stage.buffer.getWritePointer (0);
        auto* outRight = stage.buffer.getWritePointer (1);
        auto view = stage.up.view();
        stage.upKernel (view, left, right, outLeft, outRight, (int) numSamples);
        snapStatesToZero (stage.up);

        left = outLeft;
        right = outRight;
        numSamples *= 2;
    }

    return stageOutput (stages.back(), numSamples);
}

void StereoOversampler::processSamplesDown (juce::dsp::AudioBlock<double>& outputBlock) noexcept
{
    if (stages.empty())
    {
        library->processSamplesDown (outputBlock);
        return;
    }

    if (! ready || outputBlock.getNumChannels() == 0)
        return;

    jassert (outputBlock.getNumChannels() <= numChannels);

    for (auto n = stages.size(); n-- > 0;)
    {
        auto& stage = stages[n];
        // For 512 output samples at 4x, stage 1 runs first and writes 1024 samples, then stage 0
        // writes 512.
        const auto numOut = outputBlock.getNumSamples() << n; // this stage's output length
        double* outLeft;
        double* outRight;

        if (n > 0)
        {
            // The result goes over the lower stage's own up-sampled samples, which are no longer
            // needed: only the last stage's buffer carries what the caller changed.
            outLeft = stages[n - 1].buffer.getWritePointer (0);
            outRight = stages[n - 1].buffer.getWritePointer (1);
        }
        else
        {
            outLeft = outputBlock.getChannelPointer (0);
            outRight = outputBlock.getNumChannels() > 1 ? outputBlock.getChannelPointer (1) : discardedRight.data();
        }

        auto view = stage.down.view();
        stage.downKernel (view, stage.buffer.getReadPointer (0), stage.buffer.getReadPointer (1), outLeft, outRight, (int) numOut);
        snapStatesToZero (stage.down);
    }
}

/*
 * Runs one equaliser and saturation engine over blocks of doubles: input colour, four bands,
 * shelves and pass filters, an optional hammer saturation, then the dry mix, trim and polarity.
 * Setters store values in atomics and mark change bits; process() takes the bits at the start of a
 * block and updates the filters there, so parameter threads leave the filter coefficients alone.
 * The engine whose name matches the main one oversamples, mixes in dry signal and varies its
 * components at random, while the other stays closer to nominal. prepare() must run before
 * process(), and the first block after it jumps all ramps to their targets.
 */
#include "SubProcessor.h"

#include "Identifiers.h"
#include "RandomTolerance.h"
#include "StaggeredSeries.h"

#include <utility>

namespace
{
    // Stage-flag identifiers, by flag index.
    const juce::String& stageFlagIdentifier (int index)
    {
        // The order here is the flag index, and the StageFlag values and bandFlagBase() rely on
        // it. The bands stand from high to low, so band 0 starts at 11 and band 3 at 11 - 9 = 2.
        // Moving an entry would make a flag switch another stage.
        static const juce::String* const table[SubProcessor::numStageFlags] {
            &ids::mix, &ids::lpFreq,
            &ids::hbFreq, &ids::hbStepFreq, &ids::hbGain,
            &ids::hmbFreq, &ids::hmbStepFreq, &ids::hmbGain,
            &ids::lmbFreq, &ids::lmbStepFreq, &ids::lmbGain,
            &ids::lbFreq, &ids::lbStepFreq, &ids::lbGain,
            &ids::hpFreq, &ids::lsFreq, &ids::lsGain, &ids::hsFreq, &ids::hsGain,
            &ids::tremorGain, &ids::voicing
        };
        return *table[index];
    }

    enum StageFlag
    {
        mixFlag = 0, lowPassFlag = 1, highPassFlag = 14,
        lowShelfFrequencyFlag = 15, lowShelfGainFlag = 16, highShelfFrequencyFlag = 17, highShelfGainFlag = 18,
        tremorFlag = 19, voicingFlag = 20
    };

    // First of the three flags (frequency, stepped frequency, gain) of band 0..3.
    int bandFlagBase (int band) { return 11 - 3 * band; }

    // One transformer setting: a high-pass and a resonance, each with its drift percentage and the
    // period its drift timer is restarted with. `key` is the value findTxEmulationRow() computes
    // from the stored parameter.
    struct TxEmulationRow
    {
        float key;
        float highPassFrequency, highPassQ, highPassDrift, highPassPeriod;
        float resonanceFrequency, resonanceQ, resonanceGain, resonanceDrift, resonancePeriod;
    };

    constexpr TxEmulationRow txEmulationTable[] {
        { 1.0f,  13.59f, 0.44f,   0.5f, 60.0f, 23.5f, 2.2f,   0.984f, 0.9f,  30.0f },
        { 0.5f,  17.5f,  0.4472f, 0.5f, 60.0f, 23.0f, 1.461f, 1.082f, 1.16f, 30.0f },
        { 0.25f, 22.99f, 0.575f,  0.1f, 60.0f, 18.0f, 1.41f,  1.377f, 1.6f,  30.0f },
    };

    const TxEmulationRow* findTxEmulationRow (float storedValue)
    {
        // The stored value is truncated, then mapped to a key: 0 gives 25 / 100 = 0.25, 1 gives 50
        // / 100 = 0.5 and 2 gives 2^1.58496 = 3, so 100 / 100 = 1. These three are exact in
        // binary, which is why comparing floats with == works. A value of 3 gives 1.68 and finds
        // no row; a negative one gives NaN, which equals no key.
        const auto n = (double) (int) storedValue;
        const auto key = (float) (std::round (std::pow (n, 1.58496) * 25.0 + 25.0) / 100.0);

        for (auto& row : txEmulationTable)
            if (row.key == key)
                return &row;

        return nullptr;
    }

    template <size_t N>
    float nearestEntry (const std::array<float, N>& table, float value)
    {
        // The strict comparison below keeps the earlier entry on a tie: between 60 and 100, a
        // value of 80 gives whichever stands first in the table.
        auto best = table[0];
        auto bestDistance = std::abs (table[0] - value);

        for (size_t i = 1; i < N; ++i)
        {
            const auto distance = std::abs (table[i] - value);
            if (distance < bestDistance)
            {
                best = table[i];
                bestDistance = distance;
            }
        }

        return best;
    }

    template <size_t R, size_t T>
    double bandTolerancePercent (const std::array<float, R>& ranges, const std::array<float, T>& tolerances, float gain)
    {
        // The ranges are stored as flat pairs, so tolerance i belongs to gains from ranges[2i] up
        // to but not including ranges[2i + 1]. The second loop condition keeps the pair inside the
        // array. A gain in no range gets 30 percent.
        for (size_t i = 0; i < T && 2 * i + 1 < R; ++i)
            if (ranges[2 * i] <= gain && gain < ranges[2 * i + 1])
                return tolerances[i];

        return 30.0;
    }

    // At -100 dB and below the result is exactly 0, not a tiny gain; runLinearBeforeSaturation()
    // tests for that case.
    float gainFromDb (float dB) { return juce::Decibels::decibelsToGain (dB, -100.0f); }

    // Keeps a state-variable filter's cut-off inside the range its design is stable for.
    double limitCutoff (double cutoff, double sampleRate) { return juce::jmin (cutoff, 0.476 * sampleRate); }

    constexpr juce::uint32 bandDriftPeriods[SubProcessor::numBands] { 39, 22, 16, 7 };

    // Under the baseline choice the engine runs the library's stages and one stage at a
    // time, as the reference for the faster forms (which give the same results).
    bool baselineChosen() noexcept { return vectorkernels::chosen() == vectorkernels::InstructionSet::baseline; }
}

//==============================================================================
SubProcessor::SubProcessor (SampleRateContext& context, const juce::String& engineName)
    : inputColour (context),
      postBandColour (context),
      lowPass (std::make_unique<TptFilter> (baselineChosen())),
      highPass (std::make_unique<TptFilter> (baselineChosen())),
      driveIn (std::make_unique<RampedGain>()),
      driveOut (std::make_unique<RampedGain>()),
      outputSaturator (context, -0.1f, 20.0f),
      hammerPushPull (context),
      hammerSaturator (K_604::create (context)),
      dryDelay (std::make_unique<CompensationDelay> (500)),
      bypassDelay (std::make_unique<CompensationDelay> (500)),
      dryWet (std::make_unique<DryWetStage>()),
      seriesLoops (! baselineChosen())
{
    bands[0] = std::make_unique<EqBand> (FilterSection::peak, "LB");
    bands[1] = std::make_unique<EqBand> (FilterSection::peak, "LMB");
    bands[2] = std::make_unique<EqBand> (FilterSection::orfanidisPeak, "MHB");
    bands[3] = std::make_unique<EqBand> (FilterSection::orfanidisPeak, "HB");

    const bool libraryStages = baselineChosen();

    // The array index is also the factor index, so the four entries run at 1x, 2x, 4x and 8x.
    // updateLatency() can switch between them by storing an index, with nothing allocated while
    // audio runs.
    for (size_t i = 0; i < 4; ++i)
    {
        for (auto* array : { &hammerOversamplers, &colourOversamplers })
        {
            auto& os = (*array)[i];
            os = std::make_unique<StereoOversampler> (i, libraryStages);
            os->reset();
        }

        // The latency depends only on the factor and filter design, so it can be read
        // from any thread through these copies.
        hammerOversamplerLatency[i] = hammerOversamplers[i]->getLatencyInSamples();
        colourOversamplerLatency[i] = colourOversamplers[i]->getLatencyInSamples();
    }

    for (auto& flag : stageFlags)
        flag.store (1);

    // The effective values are what applyBand() gives the filters. They differ from the parameters
    // in stepped mode and in frequency hunting, so they are seeded here from the parameters'
    // defaults.
    for (int b = 0; b < numBands; ++b)
    {
        effectiveFrequency[(size_t) b].store (params.bandFrequency[b].load());
        effectiveGain[(size_t) b].store (params.bandGain[b].load());
    }

    name = engineName;
    // Settled once by name. This one flag decides whether the engine oversamples, mixes in the dry
    // signal, ramps its sections and draws random component variations.
    isMain = (name == ids::mainEngineName);
}

SubProcessor::~SubProcessor() = default;

//==============================================================================
void SubProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The rate must be stored before the filters are set up, because updateLowPass() and
    // updateHighPass() limit their cut-offs by it. The second copy is the one updateLatency()
    // reads, since that can run on a parameter thread at the same time.
    sampleRate = spec.sampleRate;
    latencySampleRate.store (sampleRate);
    maximumBlockSize = (int) spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    bypassBuffer.setSize (numChannels, maximumBlockSize);
    workBuffer.setSize (numChannels, maximumBlockSize);
    dryBuffer.setSize (numChannels, maximumBlockSize);

    tremorSection.prepare (spec);

    for (auto& band : bands)
        band->prepare (spec);

    ultrasonicLowPass.prepare (spec);
    ultrasonicLowPass.setQ (0.728f, 0.728f);
    {
        // The two common rates have fixed cut-offs and anything above 96 kHz shares one. Other
        // rates above 48 kHz keep the 88.2 kHz ratio of about 0.4734, so 64 kHz gives roughly 30.3
        // kHz. At 48 kHz and below no cut-off is set, and runLinearBeforeSaturation() leaves the
        // section out.
        const auto rate = (int) sampleRate;
        if (rate == 88200)       ultrasonicLowPass.setFrequency (41751.66f, -1.0f);
        else if (rate == 96000)  ultrasonicLowPass.setFrequency (44874.35f, -1.0f);
        else if (rate > 96000)   ultrasonicLowPass.setFrequency (47251.367f, -1.0f);
        else if (rate > 48000)   ultrasonicLowPass.setFrequency ((float) (sampleRate * 41751.66 / 88200.0), -1.0f); // same ratio as at 88.2 kHz
    }

    subsonicHighPass.prepare (spec);
    subsonicHighPass.setQ ((float) subsonicQ, (float) subsonicQ);
    subsonicHighPass.setFrequency ((float) subsonicFrequency, (float) subsonicFrequency);

    inputColour.shaper.prepare (spec, voicingMinimum);
    inputColour.shaper.setMode (true);
    inputColour.pair.prepare (spec);
    inputColour.pair.setAmounts (0.0005f);
    inputColour.shaper.setCutoff (25.0f);
    inputColour.pair.setCutoff (25.0f);

    postBandColour.prepare (spec);
    postBandColour.shaper.prepare (spec, voicingMinimum);
    postBandColour.shaper.setMode (false);
    postBandColour.pair.prepare (spec);
    postBandColour.pushPull.prepare (spec);
    postBandColour.pair.setAmounts (0.0f);
    postBandColour.shaper.setCutoff (25.0f);
    postBandColour.pushPull.setCutoff (25.0f);
    postBandColour.pair.setCutoff (25.0f);

    lowPass->setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    lowPass->prepare (spec);
    lowPass->reset();
    updateLowPass (0.0f);

    highPass->setType (juce::dsp::StateVariableTPTFilterType::highpass);
    highPass->prepare (spec);
    highPass->reset();
    updateHighPass (0.0f);

    txEmulationTypeValue = 0.0f;
    txEmulationValue = 0.0f;
    // seriesLoopsFit() checks these two types, and those of the shelves below, because the
    // staggered loops have them fixed at compile time. With another type here the blocks would go
    // through the one-at-a-time path instead.
    transformerResonance.type = 5;
    transformerHighPass.type = 1;
    transformerResonance.prepare (spec);
    transformerHighPass.prepare (spec);
    setParameter (ids::txEmulationType, txEmulationTypeValue);
    // Value 0 selects the row with key 0.25. This call restarts the drift timers at once and marks
    // the filter settings as pending; they are applied at the end of this method.
    setParameter (ids::txEmulation, txEmulationValue);
    transformerResonance.smoothing = isMain;
    transformerHighPass.smoothing = isMain;

    // The drive takes two seconds to reach a new target: 96000 steps at 48 kHz.
    // advanceHammerDrive() moves it on by a whole block at a time.
    hammerDrive.reset ((int) std::floor (2.0 * sampleRate));
    hammerDrive.setCurrentAndTargetValue (0.0);
    driveIn->setCurrentAndTarget (1.0);
    driveOut->setCurrentAndTarget (1.0);

    outputSaturator.prepare (spec);
    outputSaturator.getCellA().setShaperMode (1);
    outputSaturator.getCellB().setShaperMode (0);
    outputSaturator.setCutoff (20.0f);
    outputSaturator.setAmounts (0.0f, 0.0f);
    outputSaturator.setAmounts (0.023f, 0.023f);
    hammerPushPull.prepare (spec);
    hammerPushPull.setParameters (0.019f, 0.023f, 0.023f);
    hammerSaturator->prepare (spec);
    hammerSaturator->setShaperMode (1);
    hammerSaturator->setCutoff (11.0f);

    lowShelf.type = 2;
    highShelf.type = 3;
    lowShelf.prepare (spec);
    highShelf.prepare (spec);
    lowShelf.smoothing = isMain;
    highShelf.smoothing = isMain;

    dryDelay->prepare (spec);
    bypassDelay->prepare (spec);

    for (auto* array : { &hammerOversamplers, &colourOversamplers })
    {
        for (auto& os : *array)
        {
            // The channel count has to be set before initProcessing(), and the reset follows so
            // that the stages start from zero states. All four factors are prepared, since a
            // parameter change can select another one between blocks.
            os->setNumChannels ((size_t) juce::jlimit (1, 2, numChannels));
            os->initProcessing ((size_t) maximumBlockSize);
            os->reset();
        }
    }

    // The factor depends on the sample rate, so it is worked out again once latencySampleRate
    // holds the new one. The delays take the new latency in applyPendingChanges() below, after
    // they have been prepared.
    updateLatency();

    // The other engine never reaches mixDrySignal(), so its mixer is prepared for a fixed mono
    // block of 8192 samples instead of the real format.
    if (isMain)
        dryWet->prepare (spec);
    else
        dryWet->prepare ({ spec.sampleRate, 1u << 13, 1 });

    // Both engines need these two filters to exist, even though only the other engine runs them:
    // seriesLoopsFit() reads both without a null check. They are created on the first preparation
    // and reused afterwards.
    for (auto& filter : bandLimitLowPasses)
    {
        if (filter == nullptr)
            filter = std::make_unique<TptFilter> (baselineChosen());

        filter->setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        filter->setResonance (0.707);
        filter->prepare (spec);
    }

    if (! isMain)
    {
        tremorSection.rampEnabled = false;
        for (auto& band : bands)
        {
            band->mainSection.rampEnabled = false;
            band->counterSection.rampEnabled = false;
        }
        ultrasonicLowPass.rampEnabled = false;
        subsonicHighPass.rampEnabled = false;
    }

    // Everything is marked as changed so that values set before this preparation reach the freshly
    // prepared filters. The ramps are left for the first process() call to finish, because
    // parameters may still arrive before it.
    markPending (allChanges);
    applyPendingChanges();
    rampsToFinish = true;
}

/*  The first block after a preparation starts every stage on the settings then in force.
    Preparation leaves the ramps at construction or reset values (sections at 100 Hz, cell
    amounts and shelf gains at 0, the hammer drive at 0 dB), the band tolerances are not
    drawn yet (the right one is -1, which halves a "Punch" band's right peak), and the
    parameters reach the engine only after it is prepared. Gliding from there would give
    each fresh instance, and each instance after a host's re-preparation, a first tenth
    of a second unlike the rest, and different on the two channels.
*/
void SubProcessor::finishRamps()
{
    // This runs first because it draws the tolerances and may set new filter targets. Done after
    // the jumps below, it would start new glides in the very block that should begin settled.
    updateComponentDrift();

    for (auto& band : bands)
        band->finishRamps();
    for (auto* section : { &tremorSection, &ultrasonicLowPass, &subsonicHighPass })
        section->finishRamps();
    for (auto* filter : { &transformerResonance, &transformerHighPass, &lowShelf, &highShelf })
        filter->finishRamps();

    inputColour.finishRamps();
    postBandColour.finishRamps();
    outputSaturator.finishRamps();
    hammerPushPull.finishRamps();
    hammerSaturator->finishRamps();

    // The drive jumps first, since the two gains are computed from its current value. They cancel
    // each other: +6 dB gives about 1.995 going in and 0.501 coming out.
    hammerDrive.setCurrentAndTargetValue (hammerDrive.getTargetValue());
    driveIn->setCurrentAndTarget (juce::Decibels::decibelsToGain (hammerDrive.getCurrentValue(), -100.0));
    driveOut->setCurrentAndTarget (juce::Decibels::decibelsToGain (-hammerDrive.getCurrentValue(), -100.0));

    dryWet->finishRamps();
}

//==============================================================================
void SubProcessor::process (juce::AudioBuffer<double>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    jassert (numSamples <= maximumBlockSize && buffer.getNumChannels() <= numChannels);

    // The settings come first so that the jump to the targets, when one is due, lands on the
    // newest values. Both steps stand before the bypass test, so a bypassed engine keeps up with
    // its parameters and its drive ramp keeps moving.
    applyPendingChanges();

    // The exchange clears the request as it reads it, so only the first block after a preparation
    // jumps and later changes glide.
    if (std::exchange (rampsToFinish, false))
        finishRamps();

    advanceHammerDrive (numSamples);

    if (params.bypass.load() != 0.0f)
    {
        // The bypassed signal is still delayed by the engine's latency, which keeps it in time
        // with the processed one when bypass is switched. Trim and polarity are not applied on
        // this path.
        bypassBuffer.makeCopyOf (buffer, true);
        bypassDelay->process (bypassBuffer);
        buffer.makeCopyOf (bypassBuffer, true);
        return;
    }

    // One reading per block, so that a change mid-block cannot run a stage twice or never.
    const auto oversampled = params.oversampling.load() != 0.0f;
    const auto highPassPosition = (int) params.hpfPosition.load();

    // The dry copy is taken before any stage runs. In the main engine it then passes through a
    // delay as long as the oversamplers' latency; without that, mixing it with the processed
    // signal would cause comb filtering.
    workBuffer.makeCopyOf (buffer, true);
    dryBuffer.makeCopyOf (workBuffer, true);

    if (isMain)
        dryDelay->process (dryBuffer);

    updateComponentDrift();

    if (stageFlag (tremorFlag))
        tremorSection.process (workBuffer);

    runInputColourStage (oversampled);
    runBands();
    postBandColour.process (juce::dsp::AudioBlock<double> (workBuffer));

    // The hammer switch is read once, for both sides of its saturation.
    const auto hammer = params.hammer.load() != 0.0f;
    runLinearBeforeSaturation (hammer, highPassPosition);

    if (hammer)
        runHammerCore (oversampled);

    runLinearAfterSaturation (hammer, oversampled, highPassPosition);

    if (isMain)
        mixDrySignal();

    buffer.makeCopyOf (workBuffer, true);

    // Trim and polarity come after the dry mix, so they act on the dry and processed parts alike.
    // Main output gain sits further up, before the hammer saturation, and so changes how hard that
    // stage is driven.
    applyGainDb (buffer, params.trimOut.load());

    if (params.polarity.load() != 0.0f)
        buffer.applyGain (-1.0);
}

void SubProcessor::advanceHammerDrive (int numSamples)
{
    // The decibel ramp moves on by the whole block, and the two gains get the value at the block's
    // end as their target. Input and output use opposite signs, so the drive changes how hard the
    // saturators are hit while the level is brought back afterwards.
    hammerDrive.skip (numSamples);
    driveIn->setTarget (juce::Decibels::decibelsToGain (hammerDrive.getCurrentValue(), -100.0));
    driveOut->setTarget (juce::Decibels::decibelsToGain (-hammerDrive.getCurrentValue(), -100.0));
}

// In "main" with "OS" on, the input colour runs oversampled; the oversampler keeps running
// (and keeps its latency) while the Voicing stage flag is off.
void SubProcessor::runInputColourStage (bool oversampled)
{
    if (oversampled && isMain)
    {
        // The index is read once, so both directions use the same oversampler even if
        // updateLatency() stores another index in between. `upsampled` refers to the oversampler's
        // own buffer, and the colour stage has to change it in place for processSamplesDown() to
        // see the result.
        auto& os = *colourOversamplers[(size_t) oversamplingIndex.load()];
        auto upsampled = os.processSamplesUp (juce::dsp::AudioBlock<double> (workBuffer));
        if (stageFlag (voicingFlag))
            inputColour.process (upsampled);
        juce::dsp::AudioBlock<double> block (workBuffer);
        os.processSamplesDown (block);
    }
    else if (stageFlag (voicingFlag))
    {
        inputColour.process (juce::dsp::AudioBlock<double> (workBuffer));
    }
}

void SubProcessor::runBands()
{
    // A band is left out only when all three of its flags are off; one of frequency, stepped
    // frequency or gain is enough to keep it. The bands are collected in the order LB, LMB, MHB,
    // HB, and that is the order of the series.
    EqBand* running[numBands];
    int count = 0;

    for (int b = 0; b < numBands; ++b)
    {
        const auto base = bandFlagBase (b);
        if (stageFlag (base) || stageFlag (base + 1) || stageFlag (base + 2))
            running[count++] = bands[(size_t) b].get();
    }

    EqBand::processInSeries (running, count, workBuffer);
}

void SubProcessor::runShelves()
{
    // A shelf needs both its frequency and its gain flag, unlike a band, which runs with any one
    // of its flags. runLinearBeforeSaturation() repeats these conditions for its stage mask, so
    // the two places must change together.
    const bool low = params.lsActive.load() != 0.0f && stageFlag (lowShelfFrequencyFlag) && stageFlag (lowShelfGainFlag);
    const bool high = params.hsActive.load() != 0.0f && stageFlag (highShelfFrequencyFlag) && stageFlag (highShelfGainFlag);

    if (low && high)
        Velk9100<double>::processInSeries (lowShelf, highShelf, workBuffer);
    else if (low)
        lowShelf.process (workBuffer);
    else if (high)
        highShelf.process (workBuffer);
}

void SubProcessor::runLowPass()
{
    // The last step of the frequency table stands for "off": with ten entries, step 9 skips the
    // filter and steps 0 to 8 run it.
    const auto offStep = (float) (tables::lpfFrequencies.size() - 1);

    if (params.lpActive.load() != 0.0f && params.lpFreq.load() < offStep && stageFlag (lowPassFlag))
    {
        lowPass->process (juce::dsp::AudioBlock<double> (workBuffer));
    }
}

// The hammer stage's saturation, oversampled in "main" with "OS" on.
void SubProcessor::runHammerCore (bool oversampled)
{
    if (oversampled && isMain)
    {
        // As with the input colour, one read of the index serves both directions, and the
        // saturation works directly in the oversampler's buffer.
        auto& os = *hammerOversamplers[(size_t) oversamplingIndex.load()];
        auto upsampled = os.processSamplesUp (juce::dsp::AudioBlock<double> (workBuffer));
        runHammerSaturation (upsampled);
        juce::dsp::AudioBlock<double> block (workBuffer);
        os.processSamplesDown (block);
    }
    else
    {
        runHammerSaturation (juce::dsp::AudioBlock<double> (workBuffer));
    }
}

// The staggered loops take the stages of one or two channels of a block that is not marked
// clear (a clear block skips the gains), with the filter types prepare() gives.
bool SubProcessor::seriesLoopsFit() const noexcept
{
    using Type = TptFilter::Type;
    // Everything the loops take for granted is tested here, and a single mismatch sends the block
    // through the separate process() calls. Only these channel counts are covered, because
    // runSeriesLoop() passes on at most two channel pointers and would leave a third channel
    // unprocessed.
    const auto channels = workBuffer.getNumChannels();

    return seriesLoops && (channels == 1 || channels == 2) && ! workBuffer.hasBeenCleared()
        && lowShelf.type == 2 && highShelf.type == 3 && transformerResonance.type == 5 && transformerHighPass.type == 1
        && lowPass->runsInline() && highPass->runsInline() && bandLimitLowPasses[0]->runsInline() && bandLimitLowPasses[1]->runsInline()
        && lowPass->getType() == Type::lowpass && highPass->getType() == Type::highpass
        && bandLimitLowPasses[0]->getType() == Type::lowpass && bandLimitLowPasses[1]->getType() == Type::lowpass;
}

namespace
{
    // Runs `stages` in one staggered loop over the block when `mask` is one of Choice's
    // masks; false (and nothing done) otherwise.
    template <typename Choice, typename MakeStages>
    bool runSeriesLoop (juce::AudioBuffer<double>& buffer, unsigned mask, MakeStages&& makeStages)
    {
        const auto channels = buffer.getNumChannels();
        const auto n = buffer.getNumSamples();
        auto* left = buffer.getWritePointer (0);
        auto* right = channels > 1 ? buffer.getWritePointer (1) : nullptr;

        // The stages are built inside the callback, so nothing is constructed for a mask Choice
        // does not know. The caller can then run the separate path on filters this attempt has not
        // touched. Inside, the mask is a compile-time constant, which lets the loop contain only
        // the stages that run.
        return Choice::call (mask, [&] (auto chosen)
        {
            constexpr auto m = decltype (chosen)::value;
            std::apply ([&] (auto&&... stages)
            {
                if (right != nullptr)
                    staggered::runInPlace<true, m> (left, right, n, stages...);
                else
                    staggered::runInPlace<false, m> (left, nullptr, n, stages...);
            }, makeStages (channels, n));
        });
    }
}

// Shelves, low-pass, the high-pass stage in its first position, the ultrasonic low-pass,
// the main output gain and, with the hammer stage, its transformer filters and input drive.
void SubProcessor::runLinearBeforeSaturation (bool hammer, int highPassPosition)
{
    const auto offStep = (float) (tables::lpfFrequencies.size() - 1);
    // These conditions repeat those of runShelves(), runLowPass() and runHighPassStage(), which
    // serve as the fallback below. If one side changes alone, a stage would run or not depending
    // on which path the block takes.
    const bool low = params.lsActive.load() != 0.0f && stageFlag (lowShelfFrequencyFlag) && stageFlag (lowShelfGainFlag);
    const bool high = params.hsActive.load() != 0.0f && stageFlag (highShelfFrequencyFlag) && stageFlag (highShelfGainFlag);
    const bool lowPassOn = params.lpActive.load() != 0.0f && params.lpFreq.load() < offStep && stageFlag (lowPassFlag);
    const bool highPassHere = highPassPosition == 0;
    const bool highPassOn = highPassHere && params.hpActive.load() != 0.0f && params.hpFreq.load() != 0.0f && stageFlag (highPassFlag);
    const bool ultrasonic = sampleRate > 48000.0;
    // Kept in single precision, so 0 dB gives exactly 1 and the gain stage can be left out of the
    // mask.
    const auto outputGain = gainFromDb (params.mainOut.load());
    const bool drive = hammer && stageFlag (voicingFlag);

    if (seriesLoopsFit() && outputGain != 0.0f) // applyGain clears the block for a zero gain
    {
        // Stages 0-9 below; the loops compiled are those of the usual settings: both shelves
        // or none, the high-pass stage in its second position, the transformer filters
        // with the drive.
        const unsigned mask = (low ? 1u : 0u) | (high ? 2u : 0u) | (lowPassOn ? 4u : 0u) | (highPassOn ? 8u : 0u)
                            | (highPassHere ? 16u : 0u) | (ultrasonic ? 32u : 0u) | (outputGain != 1.0f ? 64u : 0u)
                            | (hammer ? 128u + 256u : 0u) | (drive ? 512u : 0u);
        using Choice = staggered::MaskChoice<0u, 1u + 2u, 4u, 32u, 64u, 128u + 256u + 512u>;

        // Built in the order the stages run, which is the order their block starts ran in.
        const auto made = runSeriesLoop<Choice> (workBuffer, mask, [&] (int channels, int n)
        {
            using Velk = Velk9100<double>;
            using Tpt = TptFilter;
            // The tuple always holds all ten stages, and runInPlace() calls finish() on each of
            // them, including those left out of the mask. A stage that is off gets a null pointer
            // in place of its filter. The order in the tuple must match the mask's bits: bit 0 is
            // the low shelf and bit 9 the drive.
            Velk::SeriesStage<2> lowShelfStage (low ? &lowShelf : nullptr, channels, n);
            Velk::SeriesStage<3> highShelfStage (high ? &highShelf : nullptr, channels, n);
            Tpt::SeriesStage<Tpt::Type::lowpass> lowPassStage (lowPassOn ? lowPass.get() : nullptr, channels);
            Tpt::SeriesStage<Tpt::Type::highpass> highPassStage (highPassOn ? highPass.get() : nullptr, channels);
            FilterSection::SeriesStage subsonicStage (highPassHere ? &subsonicHighPass : nullptr, channels);
            FilterSection::SeriesStage ultrasonicStage (ultrasonic ? &ultrasonicLowPass : nullptr, channels);
            const staggered::GainStage gainStage { (double) outputGain };
            Velk::SeriesStage<5> resonanceStage (hammer ? &transformerResonance : nullptr, channels, n);
            Velk::SeriesStage<1> transformerStage (hammer ? &transformerHighPass : nullptr, channels, n);
            RampedGain::SeriesStage driveStage (drive ? driveIn.get() : nullptr, n);

            return std::make_tuple (lowShelfStage, highShelfStage, lowPassStage, highPassStage, subsonicStage,
                                    ultrasonicStage, gainStage, resonanceStage, transformerStage, driveStage);
        });

        // Both shelves at 96 kHz with unity gain, no hammer and the high-pass in its second
        // position give 1 + 2 + 32 = 35, which has a loop. One shelf alone, the high-pass in its
        // first position, or the hammer without its drive have none, and the block goes on to the
        // separate calls.
        if (made)
            return;
    }

    // The same stages in the same order, one after another over the whole block. This path serves
    // the rarer settings and the baseline choice.
    runShelves();
    runLowPass();

    if (highPassHere)
        runHighPassStage();

    if (ultrasonic)
        ultrasonicLowPass.process (workBuffer);

    if (! workBuffer.hasBeenCleared())
        applyGainDb (workBuffer, params.mainOut.load());

    if (hammer)
    {
        Velk9100<double>::processInSeries (transformerResonance, transformerHighPass, workBuffer);

        if (drive)
            driveIn->process (workBuffer);
    }
}

// With the hammer stage, the response engine's band limit (in place of oversampling) and
// the output drive; then the high-pass stage in its second position.
void SubProcessor::runLinearAfterSaturation (bool hammer, bool oversampled, int highPassPosition)
{
    // The response engine does not oversample; it limits the band instead.
    const bool bandLimit = hammer && oversampled && ! isMain;
    const bool drive = hammer && stageFlag (voicingFlag);
    const bool highPassHere = highPassPosition == 1;
    const bool highPassOn = highPassHere && params.hpActive.load() != 0.0f && params.hpFreq.load() != 0.0f && stageFlag (highPassFlag);

    if (bandLimit)
        for (auto& filter : bandLimitLowPasses)
            filter->setCutoffFrequency (sampleRate / 2.1);

    if (seriesLoopsFit())
    {
        // Bit 4 is the base of Choice, so a loop exists only with the high-pass stage in this
        // position. Hammer with drive in the main engine and the high-pass itself off gives 4 + 16
        // = 20. With the high-pass in its first position no mask matches, and the separate calls
        // below run whatever is left.
        const unsigned mask = (bandLimit ? 1u + 2u : 0u) | (drive ? 4u : 0u) | (highPassOn ? 8u : 0u) | (highPassHere ? 16u : 0u);
        using Choice = staggered::MaskChoice<16u, 1u + 2u, 4u, 8u>;

        const auto made = runSeriesLoop<Choice> (workBuffer, mask, [&] (int channels, int n)
        {
            using Tpt = TptFilter;
            Tpt::SeriesStage<Tpt::Type::lowpass> firstLimit (bandLimit ? bandLimitLowPasses[0].get() : nullptr, channels);
            Tpt::SeriesStage<Tpt::Type::lowpass> secondLimit (bandLimit ? bandLimitLowPasses[1].get() : nullptr, channels);
            RampedGain::SeriesStage driveStage (drive ? driveOut.get() : nullptr, n);
            Tpt::SeriesStage<Tpt::Type::highpass> highPassStage (highPassOn ? highPass.get() : nullptr, channels);
            FilterSection::SeriesStage subsonicStage (highPassHere ? &subsonicHighPass : nullptr, channels);

            return std::make_tuple (firstLimit, secondLimit, driveStage, highPassStage, subsonicStage);
        });

        if (made)
            return;
    }

    // Two low-passes at the same cut-off run in series, then the drive's gain is taken back out,
    // then the high-pass stage. This is the order of the tuple above and has to stay the same.
    if (bandLimit)
        TptFilter::processInSeries (*bandLimitLowPasses[0], *bandLimitLowPasses[1], juce::dsp::AudioBlock<double> (workBuffer));

    if (drive)
        driveOut->process (workBuffer);

    if (highPassHere)
        runHighPassStage();
}

void SubProcessor::processBypassDelay (juce::AudioBuffer<double>& buffer)
{
    // Lets a caller delay a buffer by the engine's latency without running the chain. Pending
    // changes are applied first so that the delay length is current. The delay line is the one the
    // bypass in process() uses, so both share its history.
    applyPendingChanges();
    bypassDelay->process (buffer);
}

void SubProcessor::runHighPassStage()
{
    // Step 0 means the high-pass is off. The subsonic filter after it is not tied to the switch
    // and runs whenever this stage does.
    if (params.hpActive.load() != 0.0f && params.hpFreq.load() != 0.0f && stageFlag (highPassFlag))
    {
        highPass->process (juce::dsp::AudioBlock<double> (workBuffer));
    }

    subsonicHighPass.process (workBuffer);
}

void SubProcessor::runHammerSaturation (juce::dsp::AudioBlock<double> block)
{
    // Each of the three works in place on the output of the one before. The block may be at the
    // oversampled rate or at the engine's own rate, depending on runHammerCore().
    hammerSaturator->process (block);

    outputSaturator.process (block);
    hammerPushPull.process (block);
}

// The processed signal W is the mixer's wet signal, mixed in place; without the Mix stage
// flag W is its own dry signal too.
void SubProcessor::mixDrySignal()
{
    dryWet->process (stageFlag (mixFlag) ? dryBuffer : workBuffer, workBuffer);
}

void SubProcessor::applyGainDb (juce::AudioBuffer<double>& buffer, float gainDb)
{
    // A gain of exactly 1 is skipped, which leaves the samples untouched at 0 dB. At -100 dB and
    // below the gain is 0 and JUCE clears the buffer.
    const auto gain = gainFromDb (gainDb);
    if (gain != 1.0f)
        buffer.applyGain ((double) gain);
}

//==============================================================================
void SubProcessor::setParameter (const juce::String& id, float value)
{
    // Host parameters go by their index. An id that is neither one of them nor the transformer
    // emulation is ignored.
    if (const auto index = ids::hostParameterIndex (id); index >= 0)
    {
        setHostParameter (index, value);
        return;
    }

    if (id == ids::txEmulation)
    {
        // The value is stored before its bit is marked. The processing side takes the bits first
        // and reads the values after, so a change that arrives in between is picked up in the next
        // block at the latest.
        params.txEmulation.exchange (value);
        markPending (txEmulationChanged);

        // The drift timers are restarted here, on the calling thread (MultiTimer is
        // thread-safe); the filter settings follow on the processing thread.
        if (auto* row = findTxEmulationRow (value))
        {
            transformerHighPass.restartDriftTimer ((int) row->highPassPeriod);
            transformerResonance.restartDriftTimer ((int) row->resonancePeriod);
        }
    }
}

void SubProcessor::setHostParameter (int index, float value)
{
    auto& p = params;

    // Values that need filter work are marked as pending, and those that move the latency go
    // through updateLatency(). The rest, such as polarity, the gains and the on/off switches of
    // bands and shelves, are read directly in each block and need no mark.
    switch (index)
    {
        case ids::bypassIndex:
            p.bypass.exchange (value);
            p.bypassCopy.exchange (value);
            updateLatency();
            break;

        case ids::polarityIndex:     p.polarity.exchange (value); break;
        case ids::oversamplingIndex: p.oversampling.exchange (value); updateLatency(); break;
        case ids::hammerActiveIndex: p.hammer.exchange (value); updateLatency(); break;
        case ids::voicingIndex:      p.voicing.exchange (value); markPending (voicingChanged); break;

        case ids::lbActiveIndex: case ids::lmbActiveIndex: case ids::hmbActiveIndex: case ids::hbActiveIndex:
            // Subtracting the first index gives the band number, here and in the cases below. That
            // holds only while the four identifiers of each kind stay consecutive, in the order
            // LB, LMB, HMB, HB.
            p.bandActive[index - ids::lbActiveIndex].exchange (value);
            break;

        case ids::lbStepIndex: case ids::lmbStepIndex: case ids::hmbStepIndex: case ids::hbStepIndex:
            p.bandStep[index - ids::lbStepIndex].exchange (value);
            setBandFrequency (index - ids::lbStepIndex);
            break;

        case ids::lbFreqIndex: case ids::lmbFreqIndex: case ids::hmbFreqIndex: case ids::hbFreqIndex:
            p.bandFrequency[index - ids::lbFreqIndex].exchange (value);
            setBandFrequency (index - ids::lbFreqIndex);
            break;

        case ids::lbGainIndex: case ids::lmbGainIndex: case ids::hmbGainIndex: case ids::hbGainIndex:
            p.bandGain[index - ids::lbGainIndex].exchange (value);
            setBandGain (index - ids::lbGainIndex, value);
            break;

        case ids::lbTypeIndex: case ids::lmbTypeIndex: case ids::hmbTypeIndex: case ids::hbTypeIndex:
            p.bandType[index - ids::lbTypeIndex].exchange (value);
            markPending (bandChanged0 << (index - ids::lbTypeIndex));
            break;

        case ids::hpActiveIndex:    p.hpActive.exchange (value); markPending (highPassChanged); break;
        case ids::hpFreqIndex:      p.hpFreq.exchange (value); markPending (highPassChanged); break;
        case ids::lpActiveIndex:    p.lpActive.exchange (value); markPending (lowPassChanged); break;
        case ids::lpFreqIndex:      p.lpFreq.exchange (value); markPending (lowPassChanged); break;
        case ids::tremorGainIndex:  p.tremorGain.exchange (value); break;
        case ids::mainOutIndex:     p.mainOut.exchange (value); break;
        case ids::trimOutIndex:     p.trimOut.exchange (value); break;
        case ids::lsActiveIndex:    p.lsActive.exchange (value); break;
        case ids::lsFreqIndex:      p.lsFreq.exchange (value); markPending (lowShelfFrequencyChanged); break;
        case ids::lsGainIndex:      p.lsGain.exchange (value); markPending (lowShelfGainChanged); break;
        case ids::hsActiveIndex:    p.hsActive.exchange (value); break;
        case ids::hsFreqIndex:      p.hsFreq.exchange (value); markPending (highShelfFrequencyChanged); break;
        case ids::hsGainIndex:      p.hsGain.exchange (value); markPending (highShelfGainChanged); break;
        case ids::mixIndex:         p.mix.exchange (value); markPending (mixChanged); break;
        case ids::dualMonoIndex:    p.dualMono.exchange (value); break;
        case ids::hpfPositionIndex: p.hpfPosition.exchange (value); break;

        default: break; // "Dump Info" does nothing in the engine
    }
}

void SubProcessor::setBandFrequency (int band)
{
    const auto value = params.bandFrequency[band].load();
    auto frequency = value;

    // In stepped mode the fraction is dropped before the search, so 99.7 looks for the entry
    // nearest to 99. The parameter itself keeps the exact value, and switching stepped mode off
    // brings it back, since the step switch calls this method too.
    if (params.bandStep[band].load() != 0.0f)
    {
        const auto truncated = (float) (int) value;
        switch (band)
        {
            case 0:  frequency = nearestEntry (tables::lbActualFrequencies, truncated); break;
            case 1:  frequency = nearestEntry (tables::lmbActualFrequencies, truncated); break;
            case 2:  frequency = nearestEntry (tables::hmbActualFrequencies, truncated); break;
            default: frequency = nearestEntry (tables::hbActualFrequencies, truncated); break;
        }
    }

    effectiveFrequency[(size_t) band].store (frequency);
    markPending (bandChanged0 << band);
}

void SubProcessor::setBandGain (int band, float value)
{
    // Hunting mode 0 forces the band to +12 dB, mode 1 to -12 dB, and mode 2 uses the real gain.
    // Other modes leave the effective gain as it was. The parameter keeps the user's gain in each
    // case, and leaveFrequencyHunting() restores from it.
    switch (huntingMode.load())
    {
        case 0:  effectiveGain[(size_t) band].store (12.0f); break;
        case 1:  effectiveGain[(size_t) band].store (-12.0f); break;
        case 2:  effectiveGain[(size_t) band].store (value); break;
        default: return;
    }

    markPending (bandChanged0 << band);
}

void SubProcessor::setStageFlag (const juce::String& id, int value)
{
    // An identifier that is not in the table changes nothing. The search ends at the first match.
    for (int i = 0; i < numStageFlags; ++i)
    {
        if (id == stageFlagIdentifier (i))
        {
            stageFlags[(size_t) i].store (value);

            // These two decide whether the colour oversampler's latency counts.
            if (i == voicingFlag || i == tremorFlag)
                updateLatency();
            return;
        }
    }
}

bool SubProcessor::getStageFlag (const juce::String& id) const
{
    for (int i = 0; i < numStageFlags; ++i)
        if (id == stageFlagIdentifier (i))
            return stageFlag (i);

    // An unknown identifier counts as on, in line with the flags' starting value of 1.
    return true;
}

void SubProcessor::enterFrequencyHunting (int band, int mode)
{
    // The mode must be stored before the gain is sent again, because setBandGain() looks at the
    // mode to choose between the forced and the real value. Bands count from 1 here: band 3
    // resends the gain at index 2. A number outside the range changes the mode without touching a
    // band.
    huntingBand.store (band);
    huntingMode.store (mode);

    if (band >= 1 && band <= numBands)
        setHostParameter (ids::lbGainIndex + band - 1, params.bandGain[band - 1].load());
}

void SubProcessor::leaveFrequencyHunting()
{
    huntingBand.store (-1);
    // With the mode back at 2, sending all four gains again replaces any forced +12 or -12 dB with
    // the user's values, whichever band was being hunted.
    huntingMode.store (2);

    for (int b = 0; b < numBands; ++b)
        setHostParameter (ids::lbGainIndex + b, params.bandGain[b].load());
}

SubProcessor::LatencyInputs SubProcessor::readLatencyInputs() const noexcept
{
    // A snapshot of the four inputs that decide factor and latency. updateLatency() compares two
    // of them, so anything new that affects the result must be added here, or a change during the
    // computation would go unnoticed.
    return { latencySampleRate.load(), params.oversampling.load() != 0.0f, params.hammer.load() != 0.0f,
             stageFlag (voicingFlag) || stageFlag (tremorFlag) };
}

// Parameter threads and a preparation may run this at the same time. Whoever computed from
// inputs that changed meanwhile computes again, so that the factor and the latency left
// stored always belong to the latest inputs.
void SubProcessor::updateLatency()
{
    for (auto inputs = readLatencyInputs();; )
    {
        // Index 2 is 4x, 1 is 2x and 0 is 1x. With oversampling on, 48 kHz runs at 192 kHz, 96 kHz
        // also at 192 kHz, and rates above 96 kHz stay as they are.
        int index = 0;

        if (inputs.oversampling && inputs.sampleRate < 88200.0)
            index = 2;
        else if (inputs.oversampling && inputs.sampleRate >= 88200.0 && inputs.sampleRate <= 96000.0)
            index = 1;

        int latency = 0;
        if (inputs.oversampling)
        {
            // Each oversampler adds its latency only while its stages count, and each is cut to
            // whole samples on its own: 3.7 and 3.7 would add up to 6. The delays for the dry and
            // bypassed signals are set to this sum.
            if (inputs.hammer)
                latency = (int) hammerOversamplerLatency[(size_t) index];

            if (inputs.colourStages)
                latency += (int) colourOversamplerLatency[(size_t) index];
        }

        oversamplingIndex.store (index);
        latencySamples.store (latency);

        const auto now = readLatencyInputs();
        if (now == inputs)
            break;
        inputs = now;
    }

    // Marked only after the values have settled, so the block that sees the bit finds a matching
    // latency.
    markPending (latencyChanged);
}

//==============================================================================
void SubProcessor::applyPendingChanges()
{
    const auto dualMono = params.dualMono.load() != 0.0f;

    for (int b = 0; b < numBands; ++b)
    {
        // Switch and Dual Mono changes reach the filters at the band's next update.
        bands[(size_t) b]->off = params.bandActive[b].load() == 0.0f;
        bands[(size_t) b]->dual = dualMono;
    }

    // Taking and clearing the bits in one atomic step means a change marked from now on stays for
    // the next block. Reading and clearing separately could lose it.
    const auto changes = pendingChanges.exchange (0);
    if (changes == 0)
        return;

    for (int b = 0; b < numBands; ++b)
        if ((changes & (bandChanged0 << b)) != 0)
            applyBand (b);

    if ((changes & latencyChanged) != 0)
    {
        const auto latency = (double) latencySamples.load();
        dryDelay->setDelay (latency, -1);
        bypassDelay->setDelay (latency, -1);
    }

    // Tolerance 0 puts the resonance back to its nominal value for the new step;
    // updateComponentDrift() adds the variation again at its next interval.
    if ((changes & highPassChanged) != 0)  updateHighPass (0.0f);
    if ((changes & lowPassChanged) != 0)   updateLowPass (0.0f);
    if ((changes & voicingChanged) != 0)   applyVoicing();

    if ((changes & lowShelfFrequencyChanged) != 0)
    {
        // The field is only stored here; the filter follows when its coefficients are updated on
        // the next line. Frequency and gain have separate bits so that moving one control does not
        // recompute the other.
        lowShelf.frequency = params.lsFreq.load();
        lowShelf.updateCoefficients();
    }
    if ((changes & lowShelfGainChanged) != 0)
        lowShelf.setGain (params.lsGain.load());

    if ((changes & highShelfFrequencyChanged) != 0)
    {
        highShelf.frequency = params.hsFreq.load();
        highShelf.updateCoefficients();
    }
    if ((changes & highShelfGainChanged) != 0)
        highShelf.setGain (params.hsGain.load());

    if ((changes & txEmulationChanged) != 0)
        applyTxEmulation (params.txEmulation.load());

    if ((changes & mixChanged) != 0)
    {
        auto& mixer = dryWet->getMixer();
        // The parameter is the dry share in percent: 25 gives a wet proportion of 0.75, and 0 is
        // fully wet. The limits keep out-of-range values from giving a negative share.
        mixer.setWetMixProportion (juce::jlimit (0.0, 1.0, (double) (1.0f - params.mix.load() / 100.0f)));
    }
}

void SubProcessor::applyBand (int b)
{
    auto& band = *bands[(size_t) b];
    // All fields are filled in before the single update() at the end, so the band is computed from
    // one consistent set. Type 2 is the one type for which both sections run without cascading.
    band.frequency = effectiveFrequency[(size_t) b].load();
    band.gain = effectiveGain[(size_t) b].load();
    band.type = (int) params.bandType[b].load();
    band.mainSection.cascade = band.type != 2;
    band.counterSection.cascade = band.type != 2;
    band.update();
}

void SubProcessor::applyVoicing()
{
    const auto v = params.voicing.load();

    inputColour.shaper.setDrive (v);
    // The amount rises in a straight line from 0.0005 at 0 to 0.05 at voicingMaximum, half way
    // being 0.02525. Zero and negative voicing both give the 0.0005 floor.
    inputColour.pair.setAmounts (v > 0.0f ? (v - 0.0f) * 0.0495f / (voicingMaximum - 0.0f) + 0.0005f : 0.0005f);

    // The drive is set first, because the push-pull stage below takes the two cells' resulting
    // amounts as its parameters. Its own first parameter is the voicing scaled to 0..1 over the
    // whole range.
    postBandColour.shaper.setDrive (0.0f);
    postBandColour.pushPull.setParameters ((v - voicingMinimum) / (voicingMaximum - voicingMinimum),
                                           postBandColour.shaper.getCellB().getAmount(),
                                           postBandColour.shaper.getCellA().getAmount());

    // Voicing 0 gives 6 dB of drive and an amount of 6 * 0.075 / 36 + 0.025 = 0.0375. At -6 the
    // drive is 0 dB and the amount its smallest, 0.025; at either limit of 36 dB it is 0.1. The
    // drive glides to its target, while the amount is handed to the cell directly.
    const auto drive = juce::jlimit (-36.0f, 36.0f, v + 6.0f);
    hammerDrive.setTargetValue (drive);
    hammerSaturator->setAmount (std::abs (drive) * 0.075f / 36.0f + 0.025f);
}

void SubProcessor::applyTxEmulation (float value)
{
    txEmulationValue = value;
    const auto* row = findTxEmulationRow (value);
    // A value without a row leaves both filters on their previous settings.
    if (row == nullptr)
        return;

    transformerHighPass.frequency = row->highPassFrequency;
    transformerHighPass.q = row->highPassQ;
    transformerHighPass.updateCoefficients();
    transformerHighPass.driftPercent = row->highPassDrift;
    transformerHighPass.driftTick();
    transformerHighPass.driftPeriod = row->highPassPeriod;
    transformerHighPass.driftTick();

    transformerResonance.frequency = row->resonanceFrequency;
    transformerResonance.q = row->resonanceQ;
    transformerResonance.updateCoefficients();
    transformerResonance.setGain (row->resonanceGain);
    transformerResonance.driftPercent = row->resonanceDrift;
    transformerResonance.driftTick();
    transformerResonance.driftPeriod = row->resonancePeriod;
    transformerResonance.driftTick();
}

void SubProcessor::updateHighPass (float tolerance)
{
    // The step is limited to the table, so a value outside the range uses the nearest end. A
    // tolerance of 0.02 raises the table's Q by 2 percent. At 44.1 kHz a cut-off above about 20.99
    // kHz is lowered to that.
    const auto step = (size_t) juce::jlimit (0, (int) tables::hpfFrequencies.size() - 1, (int) params.hpFreq.load());
    highPass->setCutoffFrequency (limitCutoff (tables::hpfFrequencies[step], sampleRate));
    highPass->setResonance ((tolerance + 1.0f) * tables::hpfQ[step]);
}

void SubProcessor::updateLowPass (float tolerance)
{
    const auto step = (size_t) juce::jlimit (0, (int) tables::lpfFrequencies.size() - 1, (int) params.lpFreq.load());
    lowPass->setCutoffFrequency (limitCutoff (tables::lpfFrequencies[step], sampleRate));
    lowPass->setResonance ((tolerance + 1.0f) * tables::lpfQ[step]);
}

//==============================================================================
void SubProcessor::updateComponentDrift()
{
    // Outside the main engine this is 0, so its tolerances, resonances and the tremor and subsonic
    // settings stay nominal. The band jitter below does not go through it and is random in both
    // engines.
    const auto variation = [this] (double percent) { return isMain ? randomTolerance (percent) : 0.0; };

    for (int b = 0; b < numBands; ++b)
    {
        auto& band = *bands[(size_t) b];
        const auto gain = params.bandGain[b].load();
        double percent = 30.0;

        switch (b)
        {
            case 0:  percent = bandTolerancePercent (tables::lbGainRanges, tables::lbTolerances, gain); break;
            case 1:  percent = bandTolerancePercent (tables::lmbGainRanges, tables::lmbTolerances, gain); break;
            case 2:  percent = bandTolerancePercent (tables::hmbGainRanges, tables::hmbTolerances, gain); break;
            default: percent = bandTolerancePercent (tables::hbGainRanges, tables::hbTolerances, gain); break;
        }

        // Two separate draws give the channels slightly different tolerances. New ones are drawn
        // in each call, but from the parameter's gain, so a gain forced by frequency hunting does
        // not change the range they come from.
        band.toleranceLeft = (float) variation (percent);
        band.toleranceRight = (float) variation (percent);
        band.driftJitter = (float) randomTolerance (0.15);
        band.driftPeriod = (float) bandDriftPeriods[b];
    }

    {
        const auto r0 = variation (0.01);
        const auto now = juce::Time::getMillisecondCounter();

        // The unsigned subtraction stays correct when the millisecond counter wraps: from
        // 4294967290 to 154 is 160 ms. The interval is about 160 ms with a small random spread. It
        // is tested once per call, so long blocks update less often.
        if ((double) (juce::uint32) (now - lastTremorTime) >= (r0 + 1.0) * 160.0)
        {
            const auto r = variation (5.18);
            // One draw scales frequency, gain and Q together. Before that factor, a tremor gain of
            // 0 gives 7.83 Hz, gain 1 and Q 0.9, and a tremor gain of 1 gives 23.4 Hz and gain 2.
            const auto g = (float) (1.0 + r);
            const auto t = params.tremorGain.load();
            tremorSection.setFrequency ((t * 15.57f + 7.83f) * g, -1.0f);
            tremorSection.setGain (g * (t + 1.0f), -1.0f);
            tremorSection.setQ (g * 0.9f, -1.0f);
            lastTremorTime = juce::Time::getMillisecondCounter();
        }
    }

    // The high- and low-pass resonances drift alike, each from its step's tolerance.
    const auto driftResonance = [&] (const auto& tolerances, float stepValue, juce::uint32& lastTime, auto&& update)
    {
        // The tolerance is drawn in each call but used only when about 90 ms have passed, so the
        // resonance moves in steps and not with every block. The step is limited to the tolerance
        // table, since the parameter may lie outside it.
        const auto rq = variation (0.15);
        const auto step = (size_t) juce::jlimit (0, (int) tolerances.size() - 1, (int) stepValue);
        const auto tolerance = variation (tolerances[step]);
        const auto now = juce::Time::getMillisecondCounter();

        if ((double) (juce::uint32) (now - lastTime) >= (rq + 1.0) * 90.0)
        {
            update ((float) tolerance);
            lastTime = juce::Time::getMillisecondCounter();
        }
    };

    // Each filter keeps its own time stamp, so the two drift independently. The updates also set
    // the cut-off again, from the same step, which leaves it where it was.
    driftResonance (tables::hpfTolerances, params.hpFreq.load(), lastHighPassTime, [this] (float t) { updateHighPass (t); });
    driftResonance (tables::lpfTolerances, params.lpFreq.load(), lastLowPassTime, [this] (float t) { updateLowPass (t); });

    {
        const auto rs = variation (0.003);
        const auto now = juce::Time::getMillisecondCounter();

        if ((double) now - lastSubsonicTime >= 30.368)
        {
            // Both arguments get the same drawn frequency, so the subsonic filter drifts around
            // its nominal value without a difference between them. A new one is drawn at most
            // about every 30 ms.
            const auto f = (float) ((rs + 1.0) * subsonicFrequency);
            subsonicHighPass.setFrequency (f, f);
            lastSubsonicTime = (double) juce::Time::getMillisecondCounter();
        }
    }
}

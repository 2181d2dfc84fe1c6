/*
 * Runs peak, low-pass or high-pass filters over one or two channels, with settings per channel
 * that can glide to new values. The setters feed ramps, and update() turns the ramps' current
 * values into coefficients. For each block the ramps advance, coefficients and states are copied
 * into lanes on the stack, the samples run through the lanes, the states are stored back, and the
 * coefficients are redesigned if a setting is not yet at its target. Sections in series share one
 * sample loop where their stages fit, without changing the order in which a sample meets them.
 */
#include "FilterSection.h"
#include "StaggeredSeries.h"

#include <cmath>

namespace
{
    // Two doubles worked on together, the left and the right channel of one filter stage.
    // The arithmetic of this compiler vector type is element-wise IEEE (SSE2 on baseline
    // x86-64), so each channel gets exactly the results of the scalar code.
    using StereoValue = double __attribute__ ((vector_size (16)));

    StereoValue stereo (double left, double right) noexcept { return StereoValue { left, right }; }
}

// The stages of one block, in the order a sample passes them, each as a left and a right
// lane (the right one unused for a mono block).
template <typename Lane>
struct FilterSection::Chain
{
    static constexpr int maximumStages = maximumChainStages;
    std::array<Lane, maximumStages> left, right;
    int size = 0;

    // The check exists in debug builds only, so whoever groups sections must keep the sum of their
    // stages within the arrays.
    void add (const Lane& l, const Lane& r) noexcept
    {
        jassert (size < maximumStages);
        left[(size_t) size] = l;
        right[(size_t) size] = r;
        ++size;
    }

    // Picks a loop whose stage count is a compile-time constant. A size of 0, which unprepared
    // biquads produce, leaves the samples untouched.
    void run (double* leftSamples, double* rightSamples, int n) noexcept
    {
        switch (size)
        {
            case 1:  run<1> (leftSamples, rightSamples, n); break;
            case 2:  run<2> (leftSamples, rightSamples, n); break;
            case 3:  run<3> (leftSamples, rightSamples, n); break;
            case 4:  run<4> (leftSamples, rightSamples, n); break;
            default: break;
        }
    }

private:
    template <size_t stages>
    void run (double* leftSamples, double* rightSamples, int n) noexcept
    {
        if (rightSamples != nullptr)
            runStereo<stages> (leftSamples, rightSamples, n);
        else
            runMono<stages> (leftSamples, n);
    }

    // Each recursion waits on its own previous sample; the lanes of all stages and both
    // channels are independent of each other within one sample step, so ticking them in
    // the same loop lets the processor overlap them.
    template <size_t stages>
    void runStereo (double* leftSamples, double* rightSamples, int n) noexcept
    {
        // The lanes are worked on as local copies. The sample pointers cannot alias them, so the
        // compiler may keep the states in registers for the whole loop instead of writing them to
        // memory at each sample.
        decltype (pack (left[0], right[0])) lanes[stages];
        for (size_t k = 0; k < stages; ++k)
            lanes[k] = pack (left[k], right[k]);

        for (int i = 0; i < n; ++i)
        {
            auto x = stereo (leftSamples[i], rightSamples[i]);
            for (auto& lane : lanes)
                x = lane.tick (x);
            leftSamples[i] = x[0];
            rightSamples[i] = x[1];
        }

        for (size_t k = 0; k < stages; ++k)
            unpack (lanes[k], left[k], right[k]);
    }

    // Reads and writes back the left lanes only. The right ones keep what add() put there, and
    // storeStages() skips them for a mono block.
    template <size_t stages>
    void runMono (double* samples, int n) noexcept
    {
        Lane lanes[stages];
        for (size_t k = 0; k < stages; ++k)
            lanes[k] = left[k];

        for (int i = 0; i < n; ++i)
        {
            auto x = samples[i];
            for (auto& lane : lanes)
                x = lane.tick (x);
            samples[i] = x;
        }

        for (size_t k = 0; k < stages; ++k)
            left[k] = lanes[k];
    }

    // Coefficients and states go in pairs; only the states (and last outputs) come back.
    static JuceLaneOf<StereoValue> pack (const JuceLane& l, const JuceLane& r) noexcept
    {
        // The values are assigned by position, so this order must follow the lane's declaration:
        // coefficients first, then the states.
        return { stereo (l.b0, r.b0), stereo (l.b1, r.b1), stereo (l.b2, r.b2), stereo (l.a1, r.a1),
                 stereo (l.a2, r.a2), stereo (l.lv1, r.lv1), stereo (l.lv2, r.lv2) };
    }

    static void unpack (const JuceLaneOf<StereoValue>& p, JuceLane& l, JuceLane& r) noexcept
    {
        l.lv1 = p.lv1[0]; r.lv1 = p.lv1[1];
        l.lv2 = p.lv2[0]; r.lv2 = p.lv2[1];
    }

    static OrfanidisBiquad::LaneOf<StereoValue> pack (const BiquadLane& l, const BiquadLane& r) noexcept
    {
        return { stereo (l.b0, r.b0), stereo (l.b1, r.b1), stereo (l.b2, r.b2), stereo (l.minusA1, r.minusA1),
                 stereo (l.minusA2, r.minusA2), stereo (l.s1, r.s1), stereo (l.s2, r.s2),
                 stereo (l.lastOutput, r.lastOutput) };
    }

    static void unpack (const OrfanidisBiquad::LaneOf<StereoValue>& p, BiquadLane& l, BiquadLane& r) noexcept
    {
        l.s1 = p.s1[0]; r.s1 = p.s1[1];
        l.s2 = p.s2[0]; r.s2 = p.s2[1];
        l.lastOutput = p.lastOutput[0]; r.lastOutput = p.lastOutput[1];
    }
};

FilterSection::FilterSection (int k) : kind (k)
{
    // With ramps enabled, update() overwrites the settings with the ramps' current values, so the
    // ramps have to start on the default settings.
    resetRamps();
}

void FilterSection::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    maximumBlockSize = (int) spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    for (auto& biquad : biquads)
        biquad.prepare (spec);

    // The ramps are rebuilt for the new sample rate before update() reads them. They restart from
    // the values last applied, so a target not yet reached is given up here; EqBand::prepare()
    // sends its settings again afterwards for that reason to hold.
    resetRamps();
    update();
    // The states of the JUCE kinds live in this class and not in a filter object, so they are
    // zeroed here.
    juceFilterStates = {};
}

// Rounds down as the ramps' own reset() does, so this is the number of steps a full glide takes.
int FilterSection::getRampLength() const noexcept
{
    return (int) std::floor (sampleRate * rampTime);
}

// The length of the audio block does not enter here: a glide ends after a number of blocks, not
// after a fixed stretch of audio. The product is cut to whole steps.
int FilterSection::getRampStepsPerBlock() const noexcept
{
    return (int) (std::pow (2.0, rampAdvanceExponent) * rampAdvance * sampleRate);
}

// Gives the field that belongs to ramps[index], so that loops over the ramps can read and write
// the settings by number.
float& FilterSection::setting (int index) noexcept
{
    switch (index)
    {
        case frequencyL: return frequencyLeft;
        case frequencyR: return frequencyRight;
        case qL:         return qLeft;
        case qR:         return qRight;
        case gainL:      return gainLeft;
        default:         return gainRight;
    }
}

void FilterSection::resetRamps()
{
    for (int i = 0; i < numSettings; ++i)
    {
        auto& ramp = ramps[(size_t) i];
        ramp.reset (sampleRate, rampTime);
        ramp.setCurrentAndTargetValue (setting (i));
    }
}

void FilterSection::applySettingPair (Setting leftIndex, float left, float right)
{
    // Relies on the order of the enumerators, in which each right setting directly follows its
    // left one.
    const auto rightIndex = leftIndex + 1;

    if (rampEnabled)
    {
        // Only the targets move here. While a glide runs, the update() below still sees the
        // current values, and the new ones arrive as later blocks advance the ramps.
        ramps[(size_t) leftIndex].setTargetValue (left);
        ramps[(size_t) rightIndex].setTargetValue (right);
    }
    else
    {
        setting (leftIndex) = left;
        setting (rightIndex) = right;

        // Keep the ramps on the settings: process() then sees nothing to follow, and a ramp
        // switched on later starts from where the filter is.
        ramps[(size_t) leftIndex].setCurrentAndTargetValue (left);
        ramps[(size_t) rightIndex].setCurrentAndTargetValue (right);
    }

    update();
}

// A left value of 0 or below becomes 5 Hz, and a right value of 0 or below copies the resulting
// left one, so (0, -1) sets both channels to 5 Hz.
void FilterSection::setFrequency (float left, float right)
{
    const auto l = left > 0.0f ? left : 5.0f;
    applySettingPair (frequencyL, l, right > 0.0f ? right : l);
}

void FilterSection::setQ (float left, float right)
{
    applySettingPair (qL, left, right > 0.0f ? right : left);
}

// The gain is a linear factor, not dB. The left value is taken as it is; a right value of 0 or
// below copies it.
void FilterSection::setGain (float left, float right)
{
    applySettingPair (gainL, left, right > 0.0f ? right : left);
}

// The gain matters to the peak filter only; low-pass and high-pass are designed from frequency and
// Q alone.
void FilterSection::updateCoefficients (Coefficients& coefficients, float frequency, float q, float gain)
{
    using Array = juce::dsp::IIR::ArrayCoefficients<double>;
    const auto f = (double) frequency, Q = (double) q;

    // Assigning an array into the existing coefficients object normalises it by a0 and
    // rewrites its storage in place (it always has room for eight values), so no allocation
    // happens here.
    switch (kind)
    {
        case lowPass:  coefficients = Array::makeLowPass (sampleRate, f, Q); break;
        case highPass: coefficients = Array::makeHighPass (sampleRate, f, Q); break;
        default:       coefficients = Array::makePeakFilter (sampleRate, f, Q, (double) gain); break;
    }
}

void FilterSection::updateBiquad (OrfanidisBiquad& biquad, float frequency, float q, float gain)
{
    const auto f = juce::jlimit (biquad.getMinimumFrequency(), biquad.getMaximumFrequency(), (double) frequency);
    // The biquad's q field takes a bandwidth, the reciprocal of Q, after Q is held within 1 to 5:
    // 2 gives 0.5, 0.28 counts as 1 and gives 1, and 8 gives 0.2.
    const auto bandwidth = 1.0 / (double) juce::jlimit (1.0f, 5.0f, q);
    // The linear limits correspond to -40 dB and about +14 dB, so a gain of 0 still reaches the
    // design as 0.01.
    const auto g = (double) juce::jlimit (0.01f, 5.0f, gain);

    // An exact comparison is enough, because equal settings clamp to equal numbers. Repeated
    // updates with nothing changed then cost no redesign.
    if (f != biquad.frequency || bandwidth != biquad.q || g != biquad.gain)
    {
        biquad.frequency = f;
        biquad.q = bandwidth;
        biquad.gain = g;
        biquad.design();
    }
}

void FilterSection::update()
{
    if (rampEnabled)
        for (int i = 0; i < numSettings; ++i)
            setting (i) = ramps[(size_t) i].getCurrentValue();

    // Keeps both frequencies below Nyquist, where the designs still work: at 44.1 kHz the limit is
    // about 20992 Hz, at 48 kHz 22848 Hz.
    const auto frequencyLimit = (float) (0.476 * sampleRate);
    frequencyLeft = juce::jmin (frequencyLeft, frequencyLimit);
    frequencyRight = juce::jmin (frequencyRight, frequencyLimit);

    // Biquads 0 and 1 are the left and right channel of the first stage, 2 and 3 those of the
    // cascaded one. The second pair is kept up to date even when the cascade is off. With equal
    // settings in both stages, a cascade doubles the peak's gain in dB.
    if (kind == orfanidisPeak)
    {
        updateBiquad (biquads[0], frequencyLeft, qLeft, gainLeft);
        updateBiquad (biquads[1], frequencyRight, qRight, gainRight);
        updateBiquad (biquads[2], frequencyLeft, qLeft, gainLeft);
        updateBiquad (biquads[3], frequencyRight, qRight, gainRight);
    }
    else
    {
        updateCoefficients (leftCoefficients, frequencyLeft, qLeft, gainLeft);
        updateCoefficients (rightCoefficients, frequencyRight, qRight, gainRight);
    }
}

void FilterSection::finishRamps()
{
    for (auto& ramp : ramps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());

    // Must follow the jump, since update() takes the ramps' current values.
    update();
}

void FilterSection::advanceRamps() noexcept
{
    // A skip that reaches or passes the end of a ramp lands on its target, so a large step count
    // cannot overshoot.
    const auto steps = getRampStepsPerBlock();
    for (auto& ramp : ramps)
        ramp.skip (steps);
}

// Runs after the block has been filtered, so coefficients designed here first act on the next
// block.
void FilterSection::followRamps()
{
    // The coefficients follow the ramps once per block.
    for (int i = 0; i < numSettings; ++i)
    {
        // Compares the applied setting, not the ramp's current value, with the target: a ramp that
        // has just arrived still needs one last update. A single update() covers all settings,
        // hence the early exit.
        if (setting (i) != ramps[(size_t) i].getTargetValue())
        {
            update();
            break;
        }
    }
}

void FilterSection::process (juce::AudioBuffer<double>& buffer)
{
    FilterSection* const sections[] { this };
    processChain (sections, 1, buffer);
}

void FilterSection::processInSeries (FilterSection& first, FilterSection& second, juce::AudioBuffer<double>& buffer)
{
    // The same section given twice would load one state into two lanes, and the second store would
    // overwrite the first.
    jassert (&first != &second);

    // A chain holds lanes of a single type, so a pair from different families runs one after the
    // other.
    if ((first.kind == orfanidisPeak) != (second.kind == orfanidisPeak))
    {
        first.process (buffer);
        second.process (buffer);
        return;
    }

    FilterSection* const sections[] { &first, &second };
    processChain (sections, 2, buffer);
}

int FilterSection::getNumStages() const noexcept
{
    if (kind != orfanidisPeak)
        return 1;

    // Unprepared biquads have no channels and count as no stage at all, in line with
    // appendStages(), which then adds nothing.
    return biquads[0].getNumChannels() == 0 ? 0 : (cascade ? 2 : 1);
}

namespace
{
    // One lane of a chain as a stage of a staggered loop (one channel).
    template <typename Lane>
    struct LaneStage
    {
        // A working copy that ticks during the loop; home is the slot in the chain it came from.
        // Without finish() the chain would store the states from before the block.
        Lane lane;
        Lane* home;

        forcedinline double left (double x) noexcept  { return lane.tick (x); }
        forcedinline double right (double x) noexcept { return x; } // one channel only
        void finish() noexcept { *home = lane; }
    };

    // Expands an array of lanes into a tuple with one stage per index. The stages point into the
    // array, so it has to outlive the tuple.
    template <typename Lanes, size_t... ks>
    auto laneStages (Lanes& lanes, std::index_sequence<ks...>)
    {
        return std::make_tuple (LaneStage<typename Lanes::value_type> { lanes[ks], &lanes[ks] }...);
    }

    template <size_t a, size_t b, typename JuceLanes, typename BiquadLanes>
    void runMixed (JuceLanes& juceLanes, BiquadLanes& biquadLanes, double* samples, int n) noexcept
    {
        // The order of the tuple is the order of the signal path: the JUCE lanes first, then the
        // biquad lanes.
        auto stages = std::tuple_cat (laneStages (juceLanes, std::make_index_sequence<a> {}),
                                      laneStages (biquadLanes, std::make_index_sequence<b> {}));
        // The mask has one bit set for each stage: one JUCE lane and two biquad lanes give (1 <<
        // 3) - 1 = 7.
        std::apply ([&] (auto&... s) { staggered::runInPlace<false, (1u << (a + b)) - 1u> (samples, nullptr, n, s...); }, stages);
    }

    // Turns the run-time count b into a template argument, with a already fixed by the caller.
    // Outside 1 to 4 the samples stay untouched.
    template <size_t a, typename JuceLanes, typename BiquadLanes>
    bool runMixed (int b, JuceLanes& juceLanes, BiquadLanes& biquadLanes, double* samples, int n) noexcept
    {
        switch (b)
        {
            case 1:  runMixed<a, 1> (juceLanes, biquadLanes, samples, n); return true;
            case 2:  runMixed<a, 2> (juceLanes, biquadLanes, samples, n); return true;
            case 3:  runMixed<a, 3> (juceLanes, biquadLanes, samples, n); return true;
            case 4:  runMixed<a, 4> (juceLanes, biquadLanes, samples, n); return true;
            default: return false;
        }
    }
}

// One channel: JUCE-kind sections followed by Orfanidis ones (the bands' usual order) run in
// one staggered loop, as their separate chains would. False, with nothing done, for any
// other sequence.
bool FilterSection::processMixedMono (FilterSection* const* sections, int count, juce::AudioBuffer<double>& buffer)
{
    if (buffer.getNumChannels() != 1)
        return false;

    int split = 0;
    while (split < count && sections[split]->kind != orfanidisPeak)
        ++split;

    // Each JUCE section is one stage, so the index of the first Orfanidis section is also the JUCE
    // stage count. Two punch bands of the JUCE kind and two plain Orfanidis peaks give four and
    // two, or four and four when cascaded.
    int juceStages = split, biquadStages = 0;
    for (int s = split; s < count; ++s)
    {
        if (sections[s]->kind != orfanidisPeak)
            return false;
        biquadStages += sections[s]->getNumStages();
    }

    if (juceStages < 1 || juceStages > maximumChainStages || biquadStages < 1 || biquadStages > maximumChainStages)
        return false;

    // From here on the call must succeed: the ramps have moved, and returning false would let the
    // caller's other path advance them a second time.
    for (int s = 0; s < count; ++s)
        sections[s]->advanceRamps();

    Chain<JuceLane> juceChain;
    Chain<BiquadLane> biquadChain;
    for (int s = 0; s < split; ++s)
        sections[s]->appendStages (juceChain, false);
    for (int s = split; s < count; ++s)
        sections[s]->appendStages (biquadChain, false);

    auto* samples = buffer.getWritePointer (0);
    const auto n = buffer.getNumSamples();
    auto& j = juceChain.left;
    auto& q = biquadChain.left;

    switch (juceStages)
    {
        case 1:  runMixed<1> (biquadStages, j, q, samples, n); break;
        case 2:  runMixed<2> (biquadStages, j, q, samples, n); break;
        case 3:  runMixed<3> (biquadStages, j, q, samples, n); break;
        default: runMixed<4> (biquadStages, j, q, samples, n); break;
    }

    // Each index walks its own chain, and storeStages() raises it by the stages that section
    // added. Sections must therefore be stored in the order they were appended.
    int juceIndex = 0, biquadIndex = 0;
    for (int s = 0; s < split; ++s)
        sections[s]->storeStages (juceChain, juceIndex, false);
    for (int s = split; s < count; ++s)
        sections[s]->storeStages (biquadChain, biquadIndex, false);

    for (int s = 0; s < count; ++s)
        sections[s]->followRamps();

    return true;
}

// Runs of sections of one family share a loop while their stages fit in one chain.
void FilterSection::processInSeries (FilterSection* const* sections, int count, juce::AudioBuffer<double>& buffer)
{
    if (processMixedMono (sections, count, buffer))
        return;

    for (int start = 0; start < count;)
    {
        const bool orfanidis = sections[start]->kind == orfanidisPeak;
        int end = start, stages = 0;

        // Extends the run until the family changes or the next section no longer fits. In stereo,
        // two JUCE sections followed by two Orfanidis ones end up in separate chains, because the
        // lane types differ.
        while (end < count && (sections[end]->kind == orfanidisPeak) == orfanidis
               && stages + sections[end]->getNumStages() <= maximumChainStages)
            stages += sections[end++]->getNumStages();

        // Guarantees progress, as an empty run would leave start where it is and repeat forever.
        if (end == start) // a section alone is always within the limit
            ++end;

        processChain (sections + start, end - start, buffer);
        start = end;
    }
}

// Each section's ramps, filtering and coefficient updates are its own, so advancing all ramps
// first and updating all sections last gives the same results as one section after the other.
void FilterSection::processChain (FilterSection* const* sections, int count, juce::AudioBuffer<double>& buffer)
{
    for (int s = 0; s < count; ++s)
        sections[s]->advanceRamps();

    // Only channels 0 and 1 are filtered.
    const auto channels = juce::jmin (2, buffer.getNumChannels());

    // A buffer without channels skips the filtering but still moves the ramps and coefficients on.
    if (channels > 0)
    {
        auto* const* data = buffer.getArrayOfWritePointers();
        auto* right = channels > 1 ? data[1] : nullptr;

        // The first section speaks for the whole list, so callers must pass sections of one
        // family.
        if (sections[0]->kind == orfanidisPeak)
            runChain<BiquadLane> (sections, count, data[0], right, buffer.getNumSamples());
        else
            runChain<JuceLane> (sections, count, data[0], right, buffer.getNumSamples());
    }

    for (int s = 0; s < count; ++s)
        sections[s]->followRamps();
}

// Between blocks the states belong to the sections, during a block to the chain. A null right
// pointer marks a mono block.
template <typename Lane>
void FilterSection::runChain (FilterSection* const* sections, int count, double* left, double* right, int n) noexcept
{
    const auto stereo = right != nullptr;
    Chain<Lane> chain;

    for (int s = 0; s < count; ++s)
        sections[s]->appendStages (chain, stereo);

    chain.run (left, right, n);

    int index = 0;
    for (int s = 0; s < count; ++s)
        sections[s]->storeStages (chain, index, stereo);
}

void FilterSection::appendStages (Chain<JuceLane>& chain, bool stereo) const noexcept
{
    const auto lane = [this] (const Coefficients& coefficients, int channel)
    {
        // The raw coefficients of a second-order JUCE filter are b0, b1, b2, a1, a2 with a0
        // already divided out, which is the order the lane expects.
        const auto* c = coefficients.getRawCoefficients();
        const auto& state = juceFilterStates[(size_t) channel];
        return JuceLane { c[0], c[1], c[2], c[3], c[4], state.lv1, state.lv2 };
    };

    const auto left = lane (leftCoefficients, 0);
    // For a mono block the left lane merely fills the right slot.
    chain.add (left, stereo ? lane (rightCoefficients, 1) : left);
}

void FilterSection::storeStages (const Chain<JuceLane>& chain, int& index, bool stereo) noexcept
{
    const auto store = [this] (const JuceLane& lane, int channel)
    {
        auto& state = juceFilterStates[(size_t) channel];
        state.lv1 = lane.lv1;
        state.lv2 = lane.lv2;
        OrfanidisBiquad::flushNegligibleStates (state.lv1, state.lv2);
    };

    store (chain.left[(size_t) index], 0);
    // After a mono block the right channel's state stays as the last stereo block left it.
    if (stereo)
        store (chain.right[(size_t) index], 1);

    ++index;
}

// Each biquad filters a single channel, so it keeps that channel's state in its slot 0.
// Unprepared biquads have no states and pass the signal, as their own process() would.
void FilterSection::appendStages (Chain<BiquadLane>& chain, bool stereo) const noexcept
{
    if (biquads[0].getNumChannels() == 0)
        return;

    const auto addStage = [&] (const OrfanidisBiquad& left, const OrfanidisBiquad& right)
    {
        const auto l = left.getLane (0);
        chain.add (l, stereo ? right.getLane (0) : l);
    };

    addStage (biquads[0], biquads[1]);
    if (cascade)
        addStage (biquads[2], biquads[3]);
}

// Mirrors appendStages(): the same conditions and the same order, so index stays in step with the
// chain. The cascade flag must not change between the two calls.
void FilterSection::storeStages (const Chain<BiquadLane>& chain, int& index, bool stereo) noexcept
{
    if (biquads[0].getNumChannels() == 0)
        return;

    const auto storeStage = [&] (OrfanidisBiquad& left, OrfanidisBiquad& right)
    {
        left.storeLane (0, chain.left[(size_t) index]);
        if (stereo)
            right.storeLane (0, chain.right[(size_t) index]);
        ++index;
    };

    storeStage (biquads[0], biquads[1]);
    if (cascade)
        storeStage (biquads[2], biquads[3]);
}

//==============================================================================
FilterSection::SeriesStage::SeriesStage (FilterSection* s, int numChannels) noexcept
    : active (s != nullptr), section (s), stereo (numChannels > 1)
{
    // A null section gives an inactive stage, with no ramp advanced and no lane loaded.
    if (s == nullptr)
        return;

    jassert (s->kind != orfanidisPeak);
    // The constructor does the opening half of a block for its section, advancing the ramps and
    // taking out coefficients and states, so one SeriesStage stands for one block.
    // finishSeriesStage() does the closing half.
    s->advanceRamps();

    Chain<JuceLane> chain;
    s->appendStages (chain, stereo);
    lanes[0] = chain.left[0];
    lanes[1] = chain.right[0];

    const auto& l = lanes[0];
    const auto& r = lanes[1];
    using Pair = decltype (pair.b0);
    // The same values as in the two lanes, with left and right side by side. For a mono block both
    // halves hold the left channel's numbers.
    pair.b0 = Pair { l.b0, r.b0 };
    pair.b1 = Pair { l.b1, r.b1 };
    pair.b2 = Pair { l.b2, r.b2 };
    pair.a1 = Pair { l.a1, r.a1 };
    pair.a2 = Pair { l.a2, r.a2 };
    pair.lv1 = Pair { l.lv1, r.lv1 };
    pair.lv2 = Pair { l.lv2, r.lv2 };
}

// Wraps the two lanes in a chain of one stage to reuse storeStages(), which takes only the states
// from them. followRamps() comes last, as in processChain(); without it a glide would not reach
// the coefficients.
void FilterSection::finishSeriesStage (JuceLaneOf<double> left, JuceLaneOf<double> right, bool stereo)
{
    Chain<JuceLane> chain;
    chain.add (left, right);
    int index = 0;
    storeStages (chain, index, stereo);
    followRamps();
}

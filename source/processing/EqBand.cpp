/*
 * Turns a band's frequency, gain and type into settings for one or two peak filter sections and
 * runs audio through them. update() derives the Q and the gains from the public fields and hands
 * left and right values to the sections. process() repeats update() first when the drift period
 * has passed, so tolerances newly written to the fields reach the filters while audio runs.
 * Several bands can also be flattened into one list of sections and filtered together.
 */
#include "EqBand.h"
#include "VectorKernels.h"

#include <cmath>

namespace
{
    float gainFromDb (float dB) noexcept
    {
        return dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f;
    }
}

EqBand::EqBand (int k, const juce::String& n)
    : mainSection (k), counterSection (k), kind (k), name (n),
      sharedLoops (vectorkernels::chosen() != vectorkernels::InstructionSet::baseline)
{
}

void EqBand::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    maximumBlockSize = (int) spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    mainSection.prepare (spec);
    counterSection.prepare (spec);
    update();
}

float EqBand::computeQ() const noexcept
{
    const auto g = gain;
    const auto f = frequency;

    if (kind == FilterSection::peak)
    {
        // From 1.095 at -12 dB down to 0.28 at 0 dB and up to 0.667 at +12 dB.
        constexpr auto qAtMinus12 = 1.095f, qAtZero = 0.28f;
        // The band's own gain steers the Q, not the scaled one from computeMainGainDb(). At -6 dB
        // this gives 1.095 - 6 x 0.815 / 12 = 0.6875, at +6 dB 0.4735.
        return g > 0.0f ? g * 0.387f / 12.0f + qAtZero
                        : qAtMinus12 - (g + 12.0f) * (qAtMinus12 - qAtZero) / 12.0f;
    }

    // Near the top of a base-rate spectrum the peak is narrowed towards Nyquist.
    if (f > 15000.0f && sampleRate <= 48000.0)
        return (f - 15000.0f) / ((float) sampleRate * 0.5f - 15000.0f) * 1.2f + 1.0f;

    // The formula above also starts from 1 at 15 kHz; at 18 kHz and a 48 kHz rate it has climbed
    // to 1.4.
    return 1.0f;
}

float EqBand::computeMainGainDb() const noexcept
{
    const auto isPeakKind = kind == FilterSection::peak;

    switch (type)
    {
        case punchx1: return gain * (isPeakKind ? 1.6f : 0.8f);
        case punchx2: return gain * (isPeakKind ? 2.3f : 1.2f);
        default:      return gain;
    }
}

void EqBand::update()
{
    const auto q = computeQ();
    const auto dB = computeMainGainDb();
    // A band that is off still runs its sections, at unity gain times the tolerance.
    const auto G = off ? 1.0f : gainFromDb (dB);

    // Tolerances act fully on a plain peak and half on the two-peak shapes.
    const auto w = type == peakOnly ? 1.0f : 0.5f;

    // A right value of 0 or below tells a section to follow the left channel; with Dual
    // Mono off that is what the right channel must do.
    mainSection.setFrequency (frequency, frequency);
    mainSection.setQ (q, q);
    const auto mainLeft = (w * toleranceLeft + 1.0f) * G;
    const auto mainRight = dual ? (w * toleranceRight + 1.0f) * G : mainLeft;
    mainSection.setGain (mainLeft, mainRight);

    const auto counterFrequency = (float) ((double) frequency / goldenRatio);
    counterSection.setFrequency (counterFrequency, counterFrequency);
    counterSection.setQ (q, q);

    float counterLeft, counterRight;

    if (off)
    {
        counterLeft = w * toleranceLeft + 1.0f;
        counterRight = dual ? w * toleranceRight + 1.0f : counterLeft;
    }
    else
    {
        // The counter peak has the opposite sign and about 0.742 of the main peak's size: 8 dB
        // gives about -5.93 dB, a factor of 0.505.
        const auto counterDb = (float) (-((double) dB * 1.2) / goldenRatio);
        const auto Gc = gainFromDb (counterDb);
        counterLeft = (toleranceLeft + 1.0f) * Gc;
        counterRight = dual ? (toleranceRight + 1.0f) * Gc : counterLeft;
    }

    counterSection.setGain (counterLeft, counterRight);
}

void EqBand::finishRamps()
{
    // The ramps need their final targets before the sections can jump to them.
    update();
    mainSection.finishRamps();
    counterSection.finishRamps();
    lastDriftTime = juce::Time::getMillisecondCounter();
}

void EqBand::driftIfDue()
{
    if (driftEnabled)
    {
        const auto now = juce::Time::getMillisecondCounter();

        // The unsigned difference stays right when the millisecond counter wraps. A jitter of 0.2
        // stretches a period of 46.97 ms to about 56.4 ms.
        if ((float) (now - lastDriftTime) >= (driftJitter + 1.0f) * driftPeriod)
        {
            update();
            lastDriftTime = juce::Time::getMillisecondCounter();
        }
    }
}

int EqBand::appendSections (FilterSection** sections) noexcept
{
    sections[0] = &mainSection;
    if (type == punchx1 || type == punchx2)
    {
        sections[1] = &counterSection;
        return 2;
    }
    return 1;
}

void EqBand::process (juce::AudioBuffer<double>& buffer)
{
    driftIfDue();

    if (type == punchx1 || type == punchx2)
        FilterSection::processInSeries (mainSection, counterSection, buffer);
    else
        mainSection.process (buffer);
}

// Each band's drift only re-applies its own settings, so all may come first.
void EqBand::processInSeries (EqBand* const* bands, int count, juce::AudioBuffer<double>& buffer)
{
    constexpr int maximumBands = 4;

    // The section array holds four bands of up to two sections, so longer lists run band by band.
    // The count is tested first, so an empty list never reads bands[0].
    if (count <= 0 || count > maximumBands || ! bands[0]->sharedLoops)
    {
        for (int b = 0; b < count; ++b)
            bands[b]->process (buffer);
        return;
    }

    FilterSection* sections[2 * maximumBands];
    int numSections = 0;

    for (int b = 0; b < count; ++b)
    {
        bands[b]->driftIfDue();
        numSections += bands[b]->appendSections (sections + numSections);
    }

    FilterSection::processInSeries (sections, numSections, buffer);
}

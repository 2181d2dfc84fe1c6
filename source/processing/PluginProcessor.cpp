#include "PluginProcessor.h"

#include "Identifiers.h"
#include "editor/PluginEditor.h"
#include "presets/StateBlock.h"

namespace
{
    enum TimerIds
    {
        changeTrackingTimer = 0,
        meterDecayTimer = 4,
        holdTimerChannel0 = 5,
        holdTimerChannel1 = 6,
        latencyTimer = 7,
        responseCountdownTimer = 8,
        trackingRestartTimer = 9
    };

    // A NaN or infinity from the host would stay in every recursive filter state for good.
    void silenceNonFiniteSamples (juce::AudioBuffer<double>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            auto* samples = buffer.getWritePointer (ch);
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (samples[i]))
                    samples[i] = 0.0;
        }
    }

    bool onMessageThread()
    {
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        return mm != nullptr && mm->isThisTheMessageThread();
    }

    // A non-finite value in a loaded state would reach the parameters unclamped.
    void replaceNonFiniteParameterValues (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& state)
    {
        for (auto child : tree)
        {
            if (! child.hasType ("PARAM"))
                continue;

            const auto value = (double) child.getProperty ("value");
            if (std::isfinite (value))
                continue;

            if (auto* parameter = state.getParameter (child.getProperty ("id").toString()))
                child.setProperty ("value", parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
            else
                child.removeProperty ("value", nullptr);
        }
    }
}

//==============================================================================
PluginProcessor::PluginProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      mainEngine (sampleRateContext, ids::mainEngineName),
      responseEngine (sampleRateContext, ids::responseEngineName),
      presetFolder { getPresetsFolder() },
      parameters (*this, &undoManager, juce::Identifier (ids::stateRootType), createParameterLayout (*this))
{
    bypassParameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (ids::bypass));

    updateWrapperTypeName();

    for (int i = 0; i < ids::numHostParameters; ++i)
    {
        hostParameters[(size_t) i] = parameters.getParameter (parameterIds[i]);
        jassert (hostParameters[(size_t) i]->getParameterIndex() == i);
        hostParameters[(size_t) i]->addListener (this);
    }

    if (! wrapperTypeName.equalsIgnoreCase ("AAX"))
    {
        presetFolder.valueTreeState = &parameters;
        presetFolder.undoManager = &undoManager;
        loadDefaultPreset (presetFolder, *this);
    }

    resetMeters();
    updateSpectrumOrder();

    // The host may construct the processor on a thread of its own: the timers started here
    // must not find it half built.
    const juce::ScopedLock lock (nonRealtimeLock);
    startTimer (latencyTimer, 40);
    reportLatency();
    serviceResponseRequest();

    setProcessingPrecision (doublePrecision);
}

PluginProcessor::~PluginProcessor()
{
    for (int id : { changeTrackingTimer, meterDecayTimer, holdTimerChannel0, holdTimerChannel1, latencyTimer,
                    responseCountdownTimer, trackingRestartTimer })
        stopTimer (id);

    for (auto* parameter : hostParameters)
        parameter->removeListener (this);
}

//==============================================================================
const juce::String PluginProcessor::getName() const { return ids::productName; }

// Hosts and the VST3 validator expect every program to have a name.
const juce::String PluginProcessor::getProgramName (int) { return "Default"; }

juce::AudioProcessorParameter* PluginProcessor::getBypassParameter() const { return bypassParameter; }

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    return new PluginEditor (*this);
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void PluginProcessor::updateWrapperTypeName()
{
    switch ((int) wrapperType)
    {
        case 0:  wrapperTypeName = "Undefined"; break;
        case 1:  wrapperTypeName = "VST"; break;
        case 2:  wrapperTypeName = "VST3"; break;
        case 3:  wrapperTypeName = "AU"; break;
        case 4:  wrapperTypeName = "AUv3"; break;
        case 5:  wrapperTypeName = "AAX"; break;
        case 6:  wrapperTypeName = "Standalone"; break;
        case 7:  wrapperTypeName = "Unity"; break;
        case 8:  wrapperTypeName = "LV2"; break;
        default: wrapperTypeName = {}; break;
    }

    operatingSystemName = juce::SystemStats::getOperatingSystemName();
}

//==============================================================================
// Hosts call this from threads of their own while the message thread runs the timers; the
// lock keeps those off everything that is re-sized here. The latency that the settings give
// is set here, on the host's thread, so that the host finds it when it asks.
void PluginProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const juce::ScopedLock lock (nonRealtimeLock);

    // A rate of 0, below 0 or not a number would make every coefficient NaN, and the colour
    // cells' DC blockers, which keep their state across preparations, would keep the NaN
    // for good: such a rate is refused, and the last valid one (44.1 kHz at first) kept.
    if (! (sampleRate > 0.0 && std::isfinite (sampleRate)))
        sampleRate = preparedSampleRate.load();

    preparedSampleRate = sampleRate;
    preparedBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    preparedChannels = getBus (true, 0) != nullptr ? getBus (true, 0)->getNumberOfChannels() : 0;

    if (sampleRate > 0.0 && sampleRate != sampleRateContext.getSampleRate())
        sampleRateContext.setSampleRate (sampleRate);
    sampleRateContext.setRateDivisor (1);

    resetMeters();
    startTimer (meterDecayTimer, 50);

    const auto maximumBlock = (juce::uint32) preparedBlockSize.load();
    const auto channels = juce::jmax (1, preparedChannels.load());
    mainEngine.prepare ({ sampleRate, maximumBlock, (juce::uint32) channels });

    doubleBuffer.setSize (channels, (int) maximumBlock);
    monoBuffer.setSize (1, (int) maximumBlock);

    responseSource.prepare ({ sampleRate, maximumBlock, 1 });
    responseEngine.prepare ({ sampleRate, maximumBlock, 1 });
    responseSource.processCallback = [this] (juce::AudioBuffer<double>& buffer) { responseEngine.process (buffer); };

    updateSpectrumOrder();

    // Sent by the processor itself, to the engines only: none of these is an edit.
    for (int i = 0; i < ids::numHostParameters; ++i)
        parameterChanged (i, hostParameters[(size_t) i]->convertFrom0to1 (hostParameters[(size_t) i]->getValue()), false);

    reportLatency();
}

// Everything stays prepared: a host may release and play again without preparing.
void PluginProcessor::releaseResources() {}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumSamples() == 0)
    {
        setMetersToFloor();
        return;
    }

    forEachPreparedPiece (buffer, [this] (juce::AudioBuffer<double>& piece) { processChunk (piece); });
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumSamples() == 0)
    {
        setMetersToFloor();
        return;
    }

    forEachPieceAsDouble (buffer, [this] (juce::AudioBuffer<double>& piece) { processChunk (piece); });
}

void PluginProcessor::processChunk (juce::AudioBuffer<double>& buffer)
{
    silenceNonFiniteSamples (buffer);
    updateInputMeters (buffer);

    // A full queue drops a block, and it must drop it from both: the editor reads as many
    // input blocks as it found output blocks, so an output copy taken without its input copy
    // would shift the two spectra for good. The editor only ever makes room, so the room
    // seen here is still there for the output copy after processing.
    const auto feedSpectrum = inputFifo.hasRoomFor (buffer.getNumSamples()) && outputFifo.hasRoomFor (buffer.getNumSamples());
    if (feedSpectrum)
        pushSpectrumBlock (buffer, inputFifo);
    mainEngine.process (buffer);
    if (feedSpectrum)
        pushSpectrumBlock (buffer, outputFifo);
    updateOutputMeters (buffer);
}

// While "OS" is on the host's bypass must still delay by the latency it was told.
void PluginProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumSamples() > 0 && mainEngine.params.oversampling.load() != 0.0f)
        forEachPreparedPiece (buffer, [this] (juce::AudioBuffer<double>& piece) { mainEngine.processBypassDelay (piece); });
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (buffer.getNumSamples() > 0 && mainEngine.params.oversampling.load() != 0.0f)
        forEachPieceAsDouble (buffer, [this] (juce::AudioBuffer<double>& piece) { mainEngine.processBypassDelay (piece); });
}

// Hosts may send more than they announced: such blocks are taken in prepared-size pieces,
// so nothing on the audio thread reallocates or reads past a buffer.
template <typename Process>
void PluginProcessor::forEachPreparedPiece (juce::AudioBuffer<double>& buffer, Process&& process)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = juce::jmin (buffer.getNumChannels(), juce::jmax (1, preparedChannels.load()));
    const auto pieceLength = preparedBlockSize.load();

    if (numSamples <= pieceLength && numChannels == buffer.getNumChannels())
    {
        process (buffer);
        return;
    }

    for (int start = 0; start < numSamples; start += pieceLength)
    {
        const auto n = juce::jmin (pieceLength, numSamples - start);
        juce::AudioBuffer<double> piece (buffer.getArrayOfWritePointers(), numChannels, start, n);
        process (piece);
    }
}

// The 64-bit path for 32-bit host blocks: each piece is copied into doubleBuffer and back.
// The piece is a view of the channels and samples it needs: doubleBuffer itself keeps the
// size it was prepared with, so that a block with fewer channels cannot narrow the ones
// after it.
template <typename Process>
void PluginProcessor::forEachPieceAsDouble (juce::AudioBuffer<float>& buffer, Process&& process)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = juce::jmin (buffer.getNumChannels(), doubleBuffer.getNumChannels());
    const auto pieceLength = preparedBlockSize.load();

    for (int start = 0; start < numSamples; start += pieceLength)
    {
        const auto n = juce::jmin (pieceLength, numSamples - start);
        juce::AudioBuffer<double> piece (doubleBuffer.getArrayOfWritePointers(), numChannels, n);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* dst = piece.getWritePointer (ch);
            const auto* src = buffer.getReadPointer (ch, start);
            for (int i = 0; i < n; ++i)
                dst[i] = (double) src[i];
        }

        process (piece);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* dst = buffer.getWritePointer (ch, start);
            const auto* src = piece.getReadPointer (ch);
            for (int i = 0; i < n; ++i)
                dst[i] = (float) src[i];
        }
    }
}

//==============================================================================
void PluginProcessor::parameterValueChanged (int parameterIndex, float normalisedValue)
{
    if (juce::isPositiveAndBelow (parameterIndex, ids::numHostParameters))
        parameterChanged (parameterIndex, hostParameters[(size_t) parameterIndex]->convertFrom0to1 (normalisedValue), true);
}

// `isEdit`: a change by the user or the host, which the modified marker counts.
void PluginProcessor::parameterChanged (int index, float newValue, bool isEdit)
{
    // The request is served on the message thread (timer 7) once the source is ready.
    responseDirty.store (true);

    if (isEdit && changeTrackingActive.load() && index != ids::bypassIndex && index != ids::infoDumpIndex)
        stateChanged.store (true);

    mainEngine.setHostParameter (index, newValue);
    responseEngine.setHostParameter (index, newValue);

    const auto onMessage = onMessageThread();

    // A latency change goes to the host only through the toolkit (setLatencySamples), which
    // calls the host's component handler on the message thread. On the message thread that
    // happens at once. Any other thread may be the audio thread, where no host call may be
    // made (the toolkit would post a message): timer 7 passes such a change on, once. A
    // preparation or state load on a host thread reports when it is done.
    if (index == ids::bypassIndex || index == ids::oversamplingIndex || index == ids::hammerActiveIndex)
        requestLatencyReport (onMessage);

    responseCountdownRequested.store (true);
    if (onMessage)
    {
        responseCountdown = 20;
        responseCountdownRequested.store (false);
        startTimer (responseCountdownTimer, 50);
    }
}

void PluginProcessor::requestLatencyReport (bool onMessage)
{
    latencyReportPending.store (true);

    if (onMessage)
        serviceLatencyRequest();
}

// Always under nonRealtimeLock, so that the host calls and the message thread never set the
// latency at the same time. The request flag is cleared before the engine is read, so a
// change that comes in meanwhile is reported again.
void PluginProcessor::reportLatency()
{
    latencyReportPending.store (false);
    setLatencySamples (mainEngine.getLatencySamples());
}

// Message thread: reports a pending latency change. The lock is only tried, so the message
// thread never waits for a host call in progress; that call reports when it is done, or
// timer 7 comes back to it.
void PluginProcessor::serviceLatencyRequest()
{
    if (! latencyReportPending.load())
        return;

    const juce::ScopedTryLock lock (nonRealtimeLock);
    if (lock.isLocked())
        reportLatency();
}

// Message thread. While a host call holds the lock the request stays pending for timer 7.
void PluginProcessor::serviceResponseRequest()
{
    if (responseDirty.exchange (false))
    {
        const juce::ScopedTryLock lock (nonRealtimeLock);
        if (lock.isLocked() && responseSource.isReady())
            responseSource.computeResponse();
        else
            responseDirty.store (true);
    }
}

std::vector<double> PluginProcessor::getResponseMagnitudes()
{
    const juce::ScopedLock lock (nonRealtimeLock);
    return responseSource.getMagnitudes();
}

void PluginProcessor::startChangeTracking()
{
    changeTrackingActive.store (true);
    startTimer (changeTrackingTimer, 1000);
}

void PluginProcessor::stopChangeTracking()
{
    stopTimer (trackingRestartTimer);
    stopTimer (changeTrackingTimer);
    changeTrackingActive.store (false);
}

void PluginProcessor::pauseChangeTracking (int milliseconds)
{
    stopChangeTracking();
    startTimer (trackingRestartTimer, juce::jmax (1, milliseconds));
}

void PluginProcessor::timerCallback (int timerID)
{
    switch (timerID)
    {
        case changeTrackingTimer:
        {
            // A host call holding the lock may be saving or replacing the state: next tick.
            const juce::ScopedTryLock lock (nonRealtimeLock);
            if (lock.isLocked() && stateChanged.exchange (false))
            {
                setStateValue (1, ids::redDotState, ids::extraType);
                stateModified.store (true);
            }
            break;
        }

        case meterDecayTimer:
        {
            serviceHoldRestart (0, false);
            serviceHoldRestart (1, false);

            // Not while a preparation resets the meters.
            const juce::ScopedTryLock lock (nonRealtimeLock);
            if (lock.isLocked())
                advanceMeters ((int) (float) (preparedSampleRate.load() * 0.1f));
            break;
        }

        case holdTimerChannel0: serviceHoldRestart (0, true); break;
        case holdTimerChannel1: serviceHoldRestart (1, true); break;

        case latencyTimer:
            serviceLatencyRequest();

            if (responseCountdownRequested.exchange (false))
            {
                responseCountdown = 20;
                startTimer (responseCountdownTimer, 50);
            }

            serviceResponseRequest();
            break;

        case trackingRestartTimer:
            stopTimer (trackingRestartTimer);
            startChangeTracking();
            break;

        case responseCountdownTimer:
        {
            const juce::ScopedTryLock lock (nonRealtimeLock);
            if (! lock.isLocked())
                responseDirty.store (true);   // timer 7 computes it once the host call is done
            else if (responseSource.isReady())
                responseSource.computeResponse();

            if (--responseCountdown <= 0)
                stopTimer (responseCountdownTimer);
            break;
        }

        default:
            break;
    }
}

//==============================================================================
// A raise recorded by the audio thread but not yet served by timer 4 must not be released
// by a hold timer that happens to fire first: it restarts the hold instead. So the hold
// always ends between 1000 and 1050 ms after the last raise.
void PluginProcessor::serviceHoldRestart (int channel, bool releaseWhenIdle)
{
    if (holdRestartPending[channel].exchange (false))
        startTimer (channel == 0 ? holdTimerChannel0 : holdTimerChannel1, 1000);
    else if (releaseWhenIdle)
        holdReleased[channel] = 1;
}

//==============================================================================
// The Voicing and Tremor Gain flags take the colour oversampler's latency in or out: the
// host learns of it as of a change of "OS".
void PluginProcessor::setStageFlag (const juce::String& id, int value)
{
    mainEngine.setStageFlag (id, value);
    responseEngine.setStageFlag (id, value);
    requestLatencyReport (onMessageThread());
}

bool PluginProcessor::getStageFlag (const juce::String& id) const
{
    return mainEngine.getStageFlag (id);
}

void PluginProcessor::enterFrequencyHunting (int band, int mode)
{
    mainEngine.enterFrequencyHunting (band, mode);
    responseEngine.enterFrequencyHunting (band, mode);

    if (responseSource.isReady())
        responseDirty.store (true);
}

//==============================================================================
void PluginProcessor::setStateValue (const juce::var& value, const juce::String& key, const juce::String& type)
{
    const juce::ScopedLock lock (nonRealtimeLock);
    auto state = parameters.state;
    bool matched = false;

    for (auto child : state)
    {
        if (child.getType().toString().equalsIgnoreCase (type)
            && child.getProperty ("id").toString().equalsIgnoreCase (key))
        {
            child.setProperty ("value", value, &undoManager);
            matched = true;
        }
    }

    if (! matched)
    {
        juce::ValueTree entry { juce::Identifier (type) };
        entry.setProperty ("id", key, &undoManager);
        entry.setProperty ("value", value, &undoManager);
        state.appendChild (entry, &undoManager);
    }
}

juce::var PluginProcessor::getStateValue (const juce::String& key, const juce::String& type)
{
    const juce::ScopedLock lock (nonRealtimeLock);
    auto state = parameters.state;

    if (! state.getChildWithName (juce::Identifier (type)).isValid())
        return "-1";

    for (auto child : state)
        if (child.getType().toString().equalsIgnoreCase (type)
            && child.getProperty ("id").toString().equalsIgnoreCase (key))
            return child.getPropertyAsValue ("value", &undoManager).getValue();

    return "-1";
}

bool PluginProcessor::hasExtraTree (juce::AudioProcessorValueTreeState& state)
{
    const auto copy = state.copyState();
    for (auto child : copy)
        if (child.getType().toString() == ids::extraType)
            return true;

    return false;
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    const juce::ScopedLock lock (nonRealtimeLock);
    destination.reset();
    const auto state = parameters.copyState();
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destination);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A block nested deeper than the plug-in ever writes is refused before the parser's
    // recursion could overflow the host thread's stack.
    auto xml = sizeInBytes > 0 ? stateBlock::parseXml (data, (size_t) sizeInBytes) : nullptr;
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (ids::stateRootType))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid())
        return;

    replaceNonFiniteParameterValues (tree, parameters);

    // The restored settings' latency is set here, on the host's thread, before the host asks
    // for it: a restored session never learns it late.
    const juce::ScopedLock lock (nonRealtimeLock);
    parameters.replaceState (tree);
    reportLatency();
}

#pragma once

#include "AudioBlockFifo.h"
#include "IRProcessor.h"
#include "Identifiers.h"
#include "MeterValue.h"
#include "SaturationCell.h"
#include "SubProcessor.h"
#include "presets/PresetFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Identifier and value pairs that the help texts rebuild at each query.
using ParameterSnapshot = std::vector<std::pair<juce::String, float>>;

class PluginProcessor : public juce::AudioProcessor,
                        private juce::AudioProcessorParameter::Listener,
                        public juce::MultiTimer
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // State entries ("EXTRA" children of the live state).
    void setStateValue (const juce::var& value, const juce::String& key, const juce::String& childType);
    juce::var getStateValue (const juce::String& key, const juce::String& childType);
    static bool hasExtraTree (juce::AudioProcessorValueTreeState& state);

    // Entries of the Default preset file and of every preset file.
    void setDefaultPresetValue (const juce::var& value, const juce::String& key, const juce::String& childType);
    // Several entries (key, value) in one write, so that no reader finds some of them changed.
    void setDefaultPresetValues (std::initializer_list<std::pair<juce::String, juce::var>> entries, const juce::String& childType);
    juce::var getDefaultPresetValue (const juce::String& key, const juce::String& childType);
    void setValueInAllPresets (const juce::var& value, const juce::String& key, const juce::String& childType);

    // Stage flags and frequency hunting, for the editor's gestures.
    void setStageFlag (const juce::String& identifier, int value);
    bool getStageFlag (const juce::String& identifier) const;
    void enterFrequencyHunting (int band, int mode);
    void updateWrapperTypeName();

    // Change tracking for the preset browser's modified marker (timer 0).
    void startChangeTracking();
    void stopChangeTracking();

    // Stops change tracking and starts it again after the pause (timer 9), so that the
    // parameter changes a preset load or save brings about are not counted as edits. The
    // restart belongs to the processor: it happens even when the editor closes meanwhile.
    void pauseChangeTracking (int milliseconds = 1000);
    bool isTrackingChanges() const noexcept { return changeTrackingActive.load(); }

    // Meters.
    void resetMeters();
    void setMetersToFloor();
    void updateInputMeters (const juce::AudioBuffer<double>& buffer);
    void updateOutputMeters (const juce::AudioBuffer<double>& buffer);
    void advanceMeters (int numSamples);
    float getFastMeterLevel (int which) const;
    float getHoldMeterLevel (int which) const;

    // Spectrum feed.
    void pushSpectrumBlock (const juce::AudioBuffer<double>& buffer, AudioBlockFifo& fifo);
    void updateSpectrumOrder();
    static int spectrumOrderForBlockSize (int blockSize);

    /*  The editor's readers. prepareToPlay, on whatever thread the host calls it, re-sizes
        the response-curve source and resets the spectrum FIFOs; so the editor reads both
        only through these two calls, which hold the lock that preparation holds. (The
        audio thread, the FIFOs' only writer, never runs during a preparation.)
        readSpectrumBlocks calls reader (const float* samples, int numSamples) for every
        waiting block of `fifo` (inputFifo or outputFifo), oldest first, at most
        maximumBlocks of them when that is not negative, and returns how many there were.
        A block's input copy is pushed before its output copy, so reading the output first
        and then as many input blocks gives both views the same stretch of audio.
    */
    std::vector<double> getResponseMagnitudes();
    template <typename Reader>
    int readSpectrumBlocks (AudioBlockFifo& fifo, Reader&& reader, int maximumBlocks = -1)
    {
        const juce::ScopedLock lock (nonRealtimeLock);
        return fifo.read (std::forward<Reader> (reader), maximumBlocks);
    }

    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    juce::AudioProcessorValueTreeState& getParameters() noexcept { return parameters; }

    void timerCallback (int timerID) override;

private:
    /*  Serialises what the host may call from threads of its own (prepareToPlay, the state
        calls) with the message thread's timers that touch the same objects (the response
        engine and its source, the meters' preparation, the state tree, the latency report)
        and with the editor's readers. Never taken on the audio thread; the timers only try
        it and come back on a later tick, so the message thread never waits for a host call.
        The latency is set under it; the toolkit calls the host back synchronously only on
        the message thread, and a VST3 host handles that on its own UI thread.
    */
    juce::CriticalSection nonRealtimeLock;

public:
    //==============================================================================
    SampleRateContext sampleRateContext;
    SubProcessor mainEngine, responseEngine;

    float baseWidth = 372.0f;
    float voicingMinimum = -100.0f, voicingMaximum = 100.0f;
    float gainMinimum = -12.0f, gainMaximum = 12.0f;
    juce::StringArray parameterIds;
    juce::String wrapperTypeName, operatingSystemName, storedVersion;

    PresetFolder presetFolder;
    std::atomic<bool> stateChanged { false };
    juce::MemoryBlock abMemorySlot1, abMemorySlot0;
    int abSlot = 0;

private:
    juce::UndoManager undoManager;

public:
    juce::AudioProcessorValueTreeState parameters;
    std::atomic<bool> extraChangePending { false };

    // Meters: hold flags per channel, the floor and twelve values in dB.
    std::atomic<int> holdReleased[2] { 0, 0 };
    float meterFloorDb = -60.0f;
    MeterValue inputRms[2], outputRms[2], inputPeak[2], outputPeak[2], inputFast[2], outputFast[2];
    std::atomic<bool> holdRestartPending[2] { false, false };

    // Set by prepareToPlay; read by the audio thread, the meter timer and the editor.
    std::atomic<double> preparedSampleRate { 44100.0 };
    std::atomic<int> preparedBlockSize { 512 };
    std::atomic<int> preparedChannels { 2 };

    IRProcessor responseSource;
    std::atomic<bool> responseDirty { false };
    int responseCountdown = 0;
    std::atomic<bool> responseCountdownRequested { false };

    AudioBlockFifo inputFifo, outputFifo;
    std::atomic<int> spectrumOrder { 11 };
    std::atomic<bool> stateModified { false };

    bool visualiserOpen = false;
    ParameterSnapshot helpSnapshot;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (PluginProcessor& processor);

private:
    // Parameter changes arrive by host-order index, so that automation on the audio thread
    // compares no identifier strings.
    void parameterValueChanged (int parameterIndex, float normalisedValue) override;
    void parameterGestureChanged (int, bool) override {}
    void parameterChanged (int hostIndex, float plainValue, bool isEdit);
    void reportLatency();
    void requestLatencyReport (bool onMessageThread);
    void serviceLatencyRequest();
    void serviceResponseRequest();
    void processChunk (juce::AudioBuffer<double>& buffer);
    template <typename Process> void forEachPreparedPiece (juce::AudioBuffer<double>& buffer, Process&& process);
    template <typename Process> void forEachPieceAsDouble (juce::AudioBuffer<float>& buffer, Process&& process);
    void updateHoldMeter (MeterValue& meter, int channel, double levelDb);
    void updateFastMeter (MeterValue& meter, int channel, double rmsLevelDb);
    void serviceHoldRestart (int channel, bool releaseWhenIdle);

    juce::AudioBuffer<double> doubleBuffer;
    juce::AudioBuffer<float> monoBuffer;
    std::atomic<bool> changeTrackingActive { false };
    std::atomic<bool> latencyReportPending { false };
    juce::AudioParameterBool* bypassParameter = nullptr;
    std::array<juce::RangedAudioParameter*, ids::numHostParameters> hostParameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

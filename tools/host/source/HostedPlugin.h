#pragma once

#include "HostOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <optional>

/*  One instance of a VST3 plug-in loaded from its bundle through JUCE's VST3 hosting, with
    what the command line does to it before rendering: finding parameters, setting them,
    listing them and moving the state block to and from files. Every call belongs to the
    message thread (the VST3 format wants state and parameter calls there).
*/
class HostedPlugin
{
public:
    struct Loaded
    {
        std::unique_ptr<HostedPlugin> plugin;
        juce::String error;
    };

    static Loaded load (const juce::File& bundle, double sampleRate, int blockSize);

    juce::AudioPluginInstance& getInstance() noexcept { return *instance; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }

    // The parameter addressed by a VST3 identifier, the plug-in's own identifier or a display
    // name; null with a reason in `error` when none or more than one parameter fits.
    juce::HostedAudioProcessorParameter* findParameter (const juce::String& key, juce::String& error) const;

    // Applies one setting; returns the text of the report line, or an error.
    bool apply (const HostOptions::ParameterSetting& setting, juce::String& report, juce::String& error);

    // One "param" line per parameter, in the plug-in's order.
    juce::StringArray describeParameters() const;

    bool saveState (const juce::File& file, juce::String& error);
    bool loadState (const juce::File& file, juce::String& error);
    // The plug-in's own state block, whatever it holds, in the wrapper a VST3 host keeps it in.
    bool loadPluginBlock (const juce::File& file, juce::String& error);

    // The "EXTRA" entries of a JUCE plug-in's own state (the children of its state tree
    // that are not parameters): set one, so that the plug-in starts from it, and list them.
    bool setStateEntry (const HostOptions::StateEntry& entry, juce::String& report, juce::String& error);
    juce::StringArray describeStateEntries() const;

    // Lets asynchronous notifications arrive (the VST3 format reports latency changes
    // through the message loop), as a host's event loop would between calls.
    static void dispatchPendingMessages();

    // The identifier that JUCE's VST3 wrapper derives from a plug-in's own parameter
    // identifier, so that a user may address parameters by the names in the plug-in's source.
    static juce::String vst3IdentifierFor (const juce::String& pluginParameterId);

private:
    struct DefaultEntry
    {
        juce::String pluginId;
        juce::String plainValue;
    };

    // The instance's state block with the plug-in's own state inside it, as JUCE's VST3
    // format keeps it: the component state holds the plug-in's state block first, then the
    // wrapper's private data, which a rewrite must keep.
    struct PluginState
    {
        std::unique_ptr<juce::XmlElement> wrapper;   // "VST3PluginState"
        std::unique_ptr<juce::XmlElement> plugin;    // the plug-in's state tree
        juce::MemoryBlock trailer;                   // what follows the plug-in's block
    };

    HostedPlugin (std::unique_ptr<juce::AudioPluginInstance>, juce::PluginDescription);
    std::map<juce::String, DefaultEntry> readPluginIdentifiers();
    PluginState readPluginState() const;

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
    std::vector<float> defaultValues, loadValues;       // normalised, read at load time
    std::map<juce::String, DefaultEntry> defaultsById;  // keyed by VST3 identifier
};

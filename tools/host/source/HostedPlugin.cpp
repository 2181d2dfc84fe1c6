/*
 * Loads a VST3 bundle into a JUCE plug-in instance and works on it by two routes, its hosted
 * parameters and its state block. Construction takes a snapshot of parameter values and state
 * identifiers, which the parameter listing reads later, so it has to happen before anything
 * changes the instance. State edits unwrap nested layers: a binary XML wrapper holds base64 text,
 * which holds the plug-in's own binary XML. They change the inner tree and pack the layers again
 * in reverse. Failures come back as text in an error string beside a false or null result.
 */
#include "HostedPlugin.h"

namespace
{
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // for a quote would itself be doubled. The text a"b becomes "a\"b".
    juce::String quoted (const juce::String& text)
    {
        return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
    }

    // Six decimals are always written, so 0.5 prints as 0.500000.
    juce::String normalisedText (float value)
    {
        return juce::String (value, 6);
    }
}

HostedPlugin::HostedPlugin (std::unique_ptr<juce::AudioPluginInstance> i, juce::PluginDescription d)
    : instance (std::move (i)), description (std::move (d))
{
    // One entry is pushed per parameter, without skipping, so both vectors share their index with
    // getParameters().
    for (auto* parameter : instance->getParameters())
    {
        defaultValues.push_back (parameter->getDefaultValue());
        loadValues.push_back (parameter->getValue());
    }
    // Needs the instance member already set, because it asks the instance for its state.
    defaultsById = readPluginIdentifiers();
}

HostedPlugin::Loaded HostedPlugin::load (const juce::File& bundle, double sampleRate, int blockSize)
{
    Loaded result;
    if (! bundle.exists())
    {
        result.error = "no plug-in bundle at " + bundle.getFullPathName();
        return result;
    }

    // The manager owns the format added to it, and the reference below stays valid only as long as
    // this local does.
    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());
    auto& vst3 = *formats.getFormat (0);

    juce::OwnedArray<juce::PluginDescription> found;
    vst3.findAllTypesForFile (found, bundle.getFullPathName());
    if (found.isEmpty())
    {
        result.error = "no VST3 plug-in found in " + bundle.getFullPathName()
                       + " (missing factory, wrong architecture or unresolved symbols)";
        return result;
    }

    // A bundle may describe several plug-ins; the first one found is used. This is a copy, since
    // the array deletes its descriptions when the function returns.
    const auto description = *found.getFirst();
    juce::String error;
    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);
    if (instance == nullptr)
    {
        result.error = "the plug-in " + description.name + " failed to instantiate: " + error;
        return result;
    }

    // The constructor is private, so std::make_unique could not call it.
    result.plugin.reset (new HostedPlugin (std::move (instance), description));
    return result;
}

// The result is the decimal text of a 31-bit number: "ab" hashes to 97 * 31 + 98 and gives "3105",
// while a hash of -1 becomes 2147483647.
juce::String HostedPlugin::vst3IdentifierFor (const juce::String& pluginParameterId)
{
    // JUCE hashes the identifier and clears the sign bit (some hosts ignore negative ids).
    const auto hash = (juce::uint32) pluginParameterId.hashCode() & 0x7fffffffu;
    return juce::String (hash);
}

// Unpacks as far as the data allows and returns what it has. A non-null plugin implies that the
// wrapper and its IComponent child were found too, so callers test plugin alone.
HostedPlugin::PluginState HostedPlugin::readPluginState() const
{
    PluginState result;

    juce::MemoryBlock block;
    instance->getStateInformation (block);
    result.wrapper = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (result.wrapper == nullptr)
        return result;

    const auto* component = result.wrapper->getChildByName ("IComponent");
    if (component == nullptr)
        return result;

    juce::MemoryBlock componentState;
    // Nine bytes are the framing alone: four of marker, four of length and the terminating zero.
    if (! componentState.fromBase64Encoding (component->getAllSubText()) || componentState.getSize() < 9)
        return result;

    result.plugin = juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) componentState.getSize());

    // The plug-in's block: "VC2!", the XML's byte count, the XML and a terminating zero.
    juce::MemoryInputStream in (componentState, false);
    in.skipNextBytes (4);
    // The stored length counts only the XML, so the nine framing bytes are added. With 100 bytes
    // of XML, end is 109, and in a component state of 150 bytes the last 41 become the trailer.
    const auto end = (size_t) (juce::uint32) in.readInt() + 9;
    if (end <= componentState.getSize())
        result.trailer.append (static_cast<const char*> (componentState.getData()) + end, componentState.getSize() - end);

    return result;
}

std::map<juce::String, HostedPlugin::DefaultEntry> HostedPlugin::readPluginIdentifiers()
{
    // A JUCE plug-in that keeps its parameters in an AudioProcessorValueTreeState writes
    // them into its component state as children with "id" and plain "value" attributes.
    // Read while the instance still holds its defaults; for any other plug-in this finds
    // nothing and the list simply leaves the two columns out.
    std::map<juce::String, DefaultEntry> entries;

    const auto state = readPluginState();
    if (state.plugin == nullptr)
        return entries;

    // Any child with both attributes is taken, whatever its tag. An entry that is no parameter
    // does no harm, because the map is only searched with the identifiers of real parameters. If
    // an identifier occurs twice, the later child wins.
    for (const auto* child : state.plugin->getChildIterator())
        if (child->hasAttribute ("id") && child->hasAttribute ("value"))
        {
            const auto id = child->getStringAttribute ("id");
            entries[vst3IdentifierFor (id)] = { id, child->getStringAttribute ("value") };
        }

    return entries;
}

// Reads the whole state, edits one entry and hands the whole state back, so everything else
// returns as it was just read.
bool HostedPlugin::setStateEntry (const HostOptions::StateEntry& entry, juce::String& report, juce::String& error)
{
    auto state = readPluginState();
    if (state.plugin == nullptr)
    {
        error = "the plug-in's state holds no state tree to set " + quoted (entry.key) + " in";
        return false;
    }

    // As the plug-in itself does: every entry of that id (any letter case) takes the value,
    // or one is appended.
    bool matched = false;
    for (auto* child : state.plugin->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("EXTRA") && child->getStringAttribute ("id").equalsIgnoreCase (entry.key))
        {
            child->setAttribute ("value", entry.value);
            matched = true;
        }

    if (! matched)
    {
        auto* child = state.plugin->createNewChildElement ("EXTRA");
        child->setAttribute ("id", entry.key);
        child->setAttribute ("value", entry.value);
    }

    juce::MemoryBlock componentState;
    juce::AudioProcessor::copyXmlToBinary (*state.plugin, componentState);
    // The wrapper's private data has to follow the plug-in's block directly, as it did when it was
    // read.
    componentState.append (state.trailer.getData(), state.trailer.getSize());

    // Not null here: readPluginState fills plugin only after finding this child.
    auto* component = state.wrapper->getChildByName ("IComponent");
    // The old text must go first, or the new encoding would be added after it and the two would be
    // read as one.
    component->deleteAllTextElements();
    component->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*state.wrapper, block);
    instance->setStateInformation (block.getData(), (int) block.getSize());

    report << "state entry set id=" << quoted (entry.key) << " value=" << quoted (entry.value);
    return true;
}

juce::StringArray HostedPlugin::describeStateEntries() const
{
    juce::StringArray lines;
    const auto state = readPluginState();
    if (state.plugin == nullptr)
        return lines;

    // Every child not tagged PARAM is listed, not just EXTRA ones, and a missing attribute shows
    // as an empty pair of quotes.
    for (const auto* child : state.plugin->getChildIterator())
        if (! child->hasTagName ("PARAM"))
            lines.add ("state entry type=" + child->getTagName() + " id=" + quoted (child->getStringAttribute ("id"))
                       + " value=" + quoted (child->getStringAttribute ("value")));

    return lines;
}

// An identifier match returns at once and so beats a display name, even that of an earlier
// parameter. Names are only collected, because a second match makes the key ambiguous. The error
// is written only on failure.
juce::HostedAudioProcessorParameter* HostedPlugin::findParameter (const juce::String& key, juce::String& error) const
{
    // The key is tried as given and in hashed form, so both the VST3 identifier and the plug-in's
    // own one work.
    const auto hashed = vst3IdentifierFor (key);
    std::vector<juce::HostedAudioProcessorParameter*> byName;

    for (int i = 0; i < instance->getParameters().size(); ++i)
    {
        auto* parameter = instance->getHostedParameter (i);
        if (parameter == nullptr)
            continue;
        const auto id = parameter->getParameterID();
        if (id == key || id == hashed)
            return parameter;
        if (parameter->getName (1024).equalsIgnoreCase (key))
            byName.push_back (parameter);
    }

    if (byName.size() == 1)
        return byName.front();

    error = byName.empty() ? "no parameter with the identifier or name " + quoted (key)
                           : "more than one parameter is named " + quoted (key) + "; use its identifier";
    return nullptr;
}

bool HostedPlugin::apply (const HostOptions::ParameterSetting& setting, juce::String& report, juce::String& error)
{
    auto* parameter = findParameter (setting.parameter, error);
    if (parameter == nullptr)
        return false;

    const auto value = setting.asText ? parameter->getValueForText (setting.value)
                                      : (float) setting.value.getDoubleValue();
    // Checked before the clamp, since NaN fails both of its comparisons and would pass through to
    // the plug-in.
    if (! std::isfinite (value))
    {
        error = "the plug-in read " + quoted (setting.value) + " as no number for " + quoted (parameter->getName (1024));
        return false;
    }

    parameter->beginChangeGesture();
    // Out-of-range numbers are clamped, not refused: 1.5 is applied as 1.0. The gesture calls
    // around this mark it as one complete edit.
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
    parameter->endChangeGesture();

    // Value and text are read back from the parameter, so the line shows what it now holds, which
    // may differ from what was asked for.
    report << "set index=" << parameter->getParameterIndex()
           << " id=" << parameter->getParameterID()
           << " name=" << quoted (parameter->getName (1024))
           << (setting.asText ? " from_text=" + quoted (setting.value) : juce::String())
           << " value=" << normalisedText (parameter->getValue())
           << " text=" << quoted (parameter->getCurrentValueAsText());
    return true;
}

juce::StringArray HostedPlugin::describeParameters() const
{
    juce::StringArray lines;
    for (int i = 0; i < instance->getParameters().size(); ++i)
    {
        auto* parameter = instance->getHostedParameter (i);
        if (parameter == nullptr)
            continue;
        // The index counts skipped parameters too, which keeps it in step with the snapshot
        // vectors. The parameter's current answer stands in if the snapshot is shorter.
        const auto defaultValue = i < (int) defaultValues.size() ? defaultValues[(size_t) i] : parameter->getDefaultValue();

        juce::String line;
        line << "param index=" << i
             << " id=" << parameter->getParameterID();

        const auto entry = defaultsById.find (parameter->getParameterID());
        if (entry != defaultsById.end())
            line << " plugin_id=" << entry->second.pluginId;

        line << " name=" << quoted (parameter->getName (1024))
             << " default=" << normalisedText (defaultValue);
        // The state holds the values at load time, which are the defaults only where
        // nothing (a preset loaded by the plug-in itself, say) changed them.
        if (entry != defaultsById.end() && i < (int) loadValues.size() && loadValues[(size_t) i] == defaultValue)
            line << " default_plain=" << entry->second.plainValue;
        // The default's text is formatted from the number alone, so listing leaves the parameter's
        // value untouched.
        line << " default_text=" << quoted (parameter->getText (defaultValue, 1024))
             << " value=" << normalisedText (parameter->getValue())
             << " text=" << quoted (parameter->getCurrentValueAsText())
             << " steps=" << parameter->getNumSteps()
             << (parameter->isAutomatable() ? " automatable=1" : " automatable=0");
        lines.add (line);
    }
    return lines;
}

// Writes the instance's block unchanged, wrapper included, which is the form loadState expects.
bool HostedPlugin::saveState (const juce::File& file, juce::String& error)
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    if (block.isEmpty())
    {
        error = "the plug-in returned an empty state";
        return false;
    }
    // The folder is created first, as the write needs it; an existing folder counts as success.
    if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (block.getData(), block.getSize()))
    {
        error = "could not write the state to " + file.getFullPathName();
        return false;
    }
    return true;
}

bool HostedPlugin::loadState (const juce::File& file, juce::String& error)
{
    juce::MemoryBlock block;
    if (! file.existsAsFile() || ! file.loadFileAsData (block) || block.isEmpty())
    {
        error = "could not read a state from " + file.getFullPathName();
        return false;
    }

    // The instance ignores a block it cannot read without saying so; check the wrapper
    // ourselves so that a wrong or damaged file is not reported as restored.
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (wrapper == nullptr || ! wrapper->hasTagName ("VST3PluginState") || wrapper->getChildByName ("IComponent") == nullptr)
    {
        error = file.getFullPathName() + " is not a state saved by this host";
        return false;
    }

    instance->setStateInformation (block.getData(), (int) block.getSize());
    return true;
}

// Takes the bare component data, where loadState takes the complete wrapper. The content is not
// examined, so true means that the block was read and handed over, not that the plug-in accepted
// it.
bool HostedPlugin::loadPluginBlock (const juce::File& file, juce::String& error)
{
    juce::MemoryBlock block;
    if (! file.existsAsFile() || ! file.loadFileAsData (block) || block.isEmpty())
    {
        error = "could not read a block from " + file.getFullPathName();
        return false;
    }

    // What JUCE's VST3 hosting keeps for a plug-in: the component's stream, encoded.
    juce::XmlElement wrapper ("VST3PluginState");
    wrapper.createNewChildElement ("IComponent")->addTextElement (block.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (wrapper, wrapped);
    instance->setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    return true;
}

// Blocks the caller for about 100 ms, five rounds of 20 ms, and has to run on the message thread
// because it drives that thread's loop.
void HostedPlugin::dispatchPendingMessages()
{
    // A few short rounds rather than one long wait: the VST3 restart notifications are
    // posted from inside callbacks that themselves run from the loop.
    for (int round = 0; round < 5; ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

/*
 * Runs one command-line session from argument parsing to exit code. `main` sets up Xlib, parses
 * the arguments and starts JUCE, then hands the options to `run`. There the signal source is
 * prepared, the plug-in loaded, its state and parameters set, the editor shown if requested, and
 * the instance activated, rendered through and measured. Results go to standard output as lines of
 * a keyword and name=value fields. A failing step ends the session through `failWith`, so later
 * steps can rely on the earlier ones having worked.
 */
#include "EditorSession.h"
#include "HostOptions.h"
#include "HostedPlugin.h"
#include "OfflineRenderer.h"
#include "ScreenCapture.h"
#include "SignalSource.h"

#include <iostream>

namespace
{
    void say (const juce::String& line)
    {
        std::cout << line << std::endl;
    }

    // Standard output is flushed first, so that the report lines come before the error when both
    // streams share a terminal or log. The returned 1 is passed on by `run` as the exit code.
    int failWith (const juce::String& message)
    {
        std::cout.flush();
        std::cerr << "corvel-host: error: " << message << std::endl;
        return 1;
    }

    // Zero has no logarithm, so silence is spelled "-inf". A gain of 0.5 prints as -6.02 and a
    // gain of 1 as 0.00.
    juce::String decibels (double gain)
    {
        return gain > 0.0 ? juce::String (juce::Decibels::gainToDecibels (gain, -400.0), 2) : juce::String ("-inf");
    }

    int run (const HostOptions& options)
    {
        auto source = SignalSource::prepare (options);
        if (source.error.isNotEmpty())
            return failWith (source.error);

        OfflineRenderer::Settings settings;
        settings.sampleRate = source.sampleRate;
        settings.blockSize = options.blockSize;
        // An explicit channel count wins. Otherwise a file signal keeps the file's own count, and
        // other signals are stereo.
        settings.channels = options.channels.value_or (options.signal == HostOptions::SignalKind::file
                                                           ? source.audio.getNumChannels() : 2);
        settings.doublePrecision = options.doublePrecision;
        settings.offline = options.offline;

        // Checked before the plug-in is loaded, as the sample rate is known by now. At 48000 Hz a
        // frequency of 24000 is refused and 23999 passes.
        for (const auto* frequencies : { &options.measureFrequencies, &options.responseFrequencies })
            for (auto f : *frequencies)
                if (f >= settings.sampleRate / 2.0)
                    return failWith ("--measure and --response frequencies must lie below half the sample rate");

        // Needs the sample rate and channel count settled above, and is skipped when nothing will
        // be rendered.
        if (options.wantsRender() && ! source.finish (options, settings.sampleRate, settings.channels))
            return failWith (source.error);

        auto loaded = HostedPlugin::load (juce::File::getCurrentWorkingDirectory().getChildFile (options.pluginPath),
                                          settings.sampleRate, settings.blockSize);
        if (loaded.plugin == nullptr)
            return failWith (loaded.error);

        auto& plugin = *loaded.plugin;
        auto& instance = plugin.getInstance();
        const auto& description = plugin.getDescription();
        say ("plugin name=\"" + description.name + "\" manufacturer=\"" + description.manufacturerName
             + "\" version=\"" + description.version + "\" format=" + description.pluginFormatName
             + " parameters=" + juce::String (instance.getParameters().size())
             + " double_precision=" + juce::String (instance.supportsDoublePrecisionProcessing() ? 1 : 0));

        // The order matters from here: saved state first, then the plug-in block, then single
        // state entries, then parameter settings. A later step acts on what the earlier ones left,
        // so a setting given on the command line is applied on top of a loaded state.
        juce::String error;
        if (options.loadStatePath.isNotEmpty())
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.loadStatePath);
            if (! plugin.loadState (file, error))
                return failWith (error);
            say ("state loaded=\"" + file.getFullPathName() + "\"");
        }

        if (options.loadPluginBlockPath.isNotEmpty())
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.loadPluginBlockPath);
            if (! plugin.loadPluginBlock (file, error))
                return failWith (error);
            say ("plugin_block handed=\"" + file.getFullPathName() + "\"");
        }

        for (const auto& entry : options.stateEntries)
        {
            juce::String report;
            if (! plugin.setStateEntry (entry, report, error))
                return failWith (error);
            say (report);
        }

        for (const auto& setting : options.settings)
        {
            juce::String report;
            if (! plugin.apply (setting, report, error))
                return failWith (error);
            say (report);
        }
        // This thread is the message thread but runs no message loop here, so queued messages wait
        // until they are dispatched by hand. Doing it now lets pending notifications arrive before
        // the parameters are listed.
        HostedPlugin::dispatchPendingMessages();

        if (options.listParameters)
            for (const auto& line : plugin.describeParameters())
                say (line);

        if (options.openEditor)
        {
            // The twin is a second instance loaded from the same path at the same rate and block
            // size. Its ownership moves into the editor session; without the option the session
            // gets a null pointer.
            std::unique_ptr<HostedPlugin> twin;
            if (options.editorTwin)
            {
                auto second = HostedPlugin::load (juce::File::getCurrentWorkingDirectory().getChildFile (options.pluginPath),
                                                  settings.sampleRate, settings.blockSize);
                if (second.plugin == nullptr)
                    return failWith ("the twin: " + second.error);
                twin = std::move (second.plugin);
            }

            if (! EditorSession::run (instance, options, settings, std::move (twin), say, error))
                return failWith (error);
        }

        // Listing and saving come after the editor session, so they report the state as that
        // session left it.
        if (options.listStateEntries)
            for (const auto& line : plugin.describeStateEntries())
                say (line);

        if (options.saveStatePath.isNotEmpty())
        {
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.saveStatePath);
            if (! plugin.saveState (file, error))
                return failWith (error);
            say ("state saved=\"" + file.getFullPathName() + "\" bytes=" + juce::String (file.getSize()));
        }

        if (options.firstPlayRate)
        {
            // Plays the signal once at another sample rate before the real activation, so the
            // instance then goes through a change of rate. The settings are a copy with nothing
            // but the rate replaced.
            auto first = settings;
            first.sampleRate = *options.firstPlayRate;
            if (! OfflineRenderer::activate (instance, first, error))
                return failWith (error);
            HostedPlugin::dispatchPendingMessages();

            juce::AudioBuffer<float> played;
            // Processing overwrites its buffer, so the first play gets a copy and the main render
            // still starts from the untouched signal. The samples are not resampled: their number
            // stays the same and their duration changes.
            played.makeCopyOf (source.audio);
            OfflineRenderer::process (instance, first, played);
            HostedPlugin::dispatchPendingMessages();
            say ("played sample_rate=" + juce::String (first.sampleRate, 0) + " samples=" + juce::String (played.getNumSamples()));
        }

        // Activates with the session's own settings, also after a first play at another rate. The
        // latency is read after preparation and after the pending messages, either of which may
        // change it.
        if (! OfflineRenderer::activate (instance, settings, error))
            return failWith (error);
        HostedPlugin::dispatchPendingMessages();
        const auto latency = instance.getLatencySamples();

        if (options.wantsRender())
        {
            // The render replaces `source.audio` with the output. The measurements below compare
            // output with input, so the input is copied beforehand, and the memory is spared when
            // no frequency was requested.
            juce::AudioBuffer<float> input;
            if (! options.measureFrequencies.empty() || ! options.responseFrequencies.empty())
                input.makeCopyOf (source.audio);
            auto& audio = source.audio;
            const auto seconds = audio.getNumSamples() / settings.sampleRate;
            say ("render " + source.description
                 + " sample_rate=" + juce::String (settings.sampleRate, 0)
                 + " block_size=" + juce::String (settings.blockSize)
                 + " channels=" + juce::String (settings.channels)
                 + " precision=" + juce::String (settings.doublePrecision ? 64 : 32)
                 + " samples=" + juce::String (audio.getNumSamples())
                 + " seconds=" + juce::String (seconds, 3));

            OfflineRenderer::AllocationCounts allocations;
            // Passing a null pointer leaves allocation counting out of the render.
            const auto cpu = OfflineRenderer::process (instance, settings, audio, options.countAllocations ? &allocations : nullptr);
            HostedPlugin::dispatchPendingMessages();

            // Printing the latency from before and after the render shows whether the plug-in
            // changed it while processing.
            say ("latency samples=" + juce::String (latency)
                 + " after_render=" + juce::String (instance.getLatencySamples()));
            // The second figure is the share of one core needed for real time: 0.05 CPU seconds
            // for 10 seconds of audio gives 0.005.
            say ("cpu seconds=" + juce::String (cpu, 6)
                 + " per_audio_second=" + juce::String (cpu / seconds, 6));

            if (options.countAllocations && ! allocations.available)
                say ("allocations unavailable=\"the sanitizers bring allocators of their own\"");
            else if (options.countAllocations)
                say ("allocations blocks=" + juce::String (allocations.blocks)
                     + " first_block=" + juce::String (allocations.firstBlockAllocations)
                     + " first_block_frees=" + juce::String (allocations.firstBlockFrees)
                     + " later_blocks_allocating=" + juce::String (allocations.laterBlocksThatAllocated)
                     + " later=" + juce::String (allocations.laterAllocations)
                     + " later_frees=" + juce::String (allocations.laterFrees));

            const auto levels = OfflineRenderer::measureLevels (audio);
            say ("output peak=" + juce::String (levels.peak, 6) + " peak_db=" + decibels (levels.peak)
                 + " peak_at=" + juce::String (levels.peakIndex)
                 + " rms=" + juce::String (levels.rms, 6) + " rms_db=" + decibels (levels.rms)
                 + " nonfinite=" + juce::String (levels.nonFiniteSamples));

            // Input and output are measured the same way, so their difference is the gain: -20 dB
            // in and -26 dB out gives -6 dB.
            for (auto frequency : options.measureFrequencies)
                for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                {
                    const auto in = OfflineRenderer::levelDbAt (input, ch, frequency, settings.sampleRate);
                    const auto out = OfflineRenderer::levelDbAt (audio, ch, frequency, settings.sampleRate);
                    say ("measure hz=" + juce::String (frequency, 3) + " channel=" + juce::String (ch)
                         + " input_db=" + juce::String (in, 3) + " output_db=" + juce::String (out, 3)
                         + " gain_db=" + juce::String (out - in, 3));
                }

            for (auto frequency : options.responseFrequencies)
                for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                    say ("response hz=" + juce::String (frequency, 3) + " channel=" + juce::String (ch)
                         + " gain_db=" + juce::String (OfflineRenderer::responseDbAt (input, audio, ch, frequency, settings.sampleRate), 4));

            if (options.outputPath.isNotEmpty())
            {
                const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.outputPath);
                if (! OfflineRenderer::writeWav (file, audio, settings.sampleRate, error))
                    return failWith (error);
                say ("wrote file=\"" + file.getFullPathName() + "\" format=wav-float32");
            }
        }
        else
        {
            say ("latency samples=" + juce::String (latency));
        }

        // Ends the playback that `activate` prepared, while the instance is still owned by
        // `loaded`.
        instance.releaseResources();
        return 0;
    }
}

int main (int argc, char* argv[])
{
    // Xlib's thread support has to be switched on before any other Xlib call in the process, so
    // this comes ahead of JUCE's start-up.
    ScreenCapture::initialiseXlib();

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = parseHostOptions (arguments);
    // Help is looked at before the parse error, so asking for it succeeds with 0 even if another
    // argument is wrong. Both exits happen before JUCE's GUI side is started.
    if (parsed.options.showHelp)
    {
        std::cout << hostUsageText();
        return 0;
    }
    if (parsed.error.isNotEmpty())
    {
        std::cerr << "corvel-host: " << parsed.error << "\n(see corvel-host --help)" << std::endl;
        // A wrong command line exits with 2, a failure while running with 1, so that scripts can
        // tell them apart.
        return 2;
    }

    // The VST3 format creates instances, sets state and delivers notifications on the
    // message thread; this thread becomes it.
    juce::ScopedJuceInitialiser_GUI juce;
    // The plug-in lives inside `run`, so it is gone before the JUCE initialiser above is
    // destroyed.
    return run (parsed.options);
}

// A click on "Zoom -" / "Zoom +" of the visualiser with a large preset library. The click
// writes the new range into the Default preset on the message thread and leaves every other
// preset to the preset writer's thread: zoomClickBenchmark is the time the window does not
// respond, zoomClickUntilWrittenBenchmark the time until every preset holds the new range.
// The main program (EngineBenchmarks.cpp) points the shared documents folder at a scratch
// folder, so the library lives there.

#include "editor/IRGraph.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetLibraryWriter.h"
#include "processing/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    // Presets as the browser writes them (the processor's state with its own name), in
    // folders of 100.
    void fillLibrary (PluginProcessor& processor, int count)
    {
        const auto root = getPresetsFolder();
        root.deleteRecursively();
        root.createDirectory();

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

        for (int i = 0; i < count; ++i)
        {
            const auto folder = "Folder " + juce::String (i / 100);
            const auto name = "Preset " + juce::String (i);
            presetFiles::setEntryValue (*xml, ids::presetName, ids::extraType, folder + "\\" + name);
            const auto file = root.getChildFile (folder).getChildFile (name + ids::presetExtension);
            file.getParentDirectory().createDirectory();
            presetFiles::writeFileThroughTemporary (file, presetFiles::makeStateBlock (*xml));
        }

        // The Default preset, which the zoom reads its range from.
        processor.presetFolder.valueTreeState = &processor.getParameters();
        processor.presetFolder.undoManager = &processor.getUndoManager();
        loadDefaultPreset (processor.presetFolder, processor);
    }

    // Argument: the number of presets. Each iteration is one click; the clicks alternate
    // between "Zoom -" and "Zoom +" so that every click changes the range, and so every file.
    void zoomClicks (benchmark::State& state, bool untilWritten)
    {
        PluginProcessor processor;
        const auto count = (int) state.range (0);
        fillLibrary (processor, count);
        processor.setValueInAllPresets (26.0f, ids::iirRange, ids::extraType);

        IRGraph graph (processor, [] { return std::vector<double>(); });
        graph.setSize (612, 551);

        bool out = true;
        for (auto _ : state)
        {
            // Each click starts with the writer idle, as a user's clicks a second apart do.
            state.PauseTiming();
            processor.presetFolder.libraryWriter->waitUntilIdle();
            state.ResumeTiming();

            graph.buttonClicked (out ? &graph.zoomOutButton : &graph.zoomInButton);
            out = ! out;

            if (untilWritten)
                processor.presetFolder.libraryWriter->waitUntilIdle();
        }

        processor.presetFolder.libraryWriter->waitUntilIdle();
        state.counters["presets"] = (double) findPresetFiles (getPresetsFolder()).size();
        getPresetsFolder().deleteRecursively();
    }

    void zoomClickBenchmark (benchmark::State& state) { zoomClicks (state, false); }
    void zoomClickUntilWrittenBenchmark (benchmark::State& state) { zoomClicks (state, true); }
}

BENCHMARK (zoomClickBenchmark)->ArgName ("presets")->Arg (2000)->Unit (benchmark::kMillisecond)->Iterations (10);
BENCHMARK (zoomClickUntilWrittenBenchmark)->ArgName ("presets")->Arg (2000)->Unit (benchmark::kMillisecond)->Iterations (4);

namespace
{
    // "Set Default Size": two entries of the Default preset, each found by a search of the
    // whole library.
    void defaultSizeClickBenchmark (benchmark::State& state)
    {
        PluginProcessor processor;
        fillLibrary (processor, (int) state.range (0));

        double width = 1092.0;
        for (auto _ : state)
        {
            processor.setDefaultPresetValue (width, ids::windowWidth, ids::extraType);
            processor.setDefaultPresetValue (689.0, ids::windowHeight, ids::extraType);
            width = width > 1092.0 ? 1092.0 : 1638.0;
        }

        getPresetsFolder().deleteRecursively();
    }
}

BENCHMARK (defaultSizeClickBenchmark)->ArgName ("presets")->Arg (2000)->Unit (benchmark::kMillisecond)->MinTime (1.0);

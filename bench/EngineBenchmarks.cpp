// CPU cost of the audio path per setting and sample rate, as real-time factors
// (audio seconds per CPU second on one core) and CPU milliseconds per second of audio.
//
// Every case runs twice, with the argument "kernels" 0 (the baseline kernels, with JUCE's
// oversampling stages) and 1 (the kernels chosen when the program started: the widest the
// processor runs, or the baseline ones when CORVEL_KERNELS=baseline was set), so that one
// run compares the two; scripts/bench.sh prints them side by side.

#include "processing/Identifiers.h"
#include "presets/SharedDocuments.h"
#include "processing/PluginProcessor.h"
#include "processing/SaturationCell.h"
#include "processing/VectorKernels.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    constexpr int blockSize = 512;

    enum Setting { defaults, boosted, boostedColoured };

    const vectorkernels::InstructionSet startupChoice = vectorkernels::chosen();

    // Engines take the kernel choice in force when they are built.
    struct KernelChoice
    {
        explicit KernelChoice (benchmark::State& state, size_t argument)
        {
            vectorkernels::choose (state.range (argument) == 0 ? vectorkernels::InstructionSet::baseline : startupChoice);
            state.SetLabel (vectorkernels::getName (vectorkernels::chosen()));
        }
        ~KernelChoice() { vectorkernels::choose (startupChoice); }
    };

    void setPlain (PluginProcessor& processor, const juce::String& id, float value)
    {
        auto* p = processor.getParameters().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void applySetting (PluginProcessor& processor, Setting setting, int bandType)
    {
        if (setting == defaults)
            return;

        for (auto* id : { &ids::lbGain, &ids::lmbGain, &ids::hmbGain, &ids::hbGain })
            setPlain (processor, *id, 9.0f);
        for (auto* id : { &ids::lbType, &ids::lmbType, &ids::hmbType, &ids::hbType })
            setPlain (processor, *id, (float) bandType);
        setPlain (processor, ids::lsGain, 0.5f);
        setPlain (processor, ids::hsGain, 0.5f);
        setPlain (processor, ids::hpFreq, 6.0f);  // "80"
        setPlain (processor, ids::lpFreq, 6.0f);  // "15K"
        setPlain (processor, ids::lpActive, 1.0f);

        if (setting == boostedColoured)
        {
            setPlain (processor, ids::oversampling, 1.0f);
            setPlain (processor, ids::hammerActive, 1.0f);
            setPlain (processor, ids::voicing, 50.0f);
        }
    }

    void reportRealTime (benchmark::State& state, double sampleRate)
    {
        const auto audioSeconds = (double) state.iterations() * blockSize / sampleRate;
        state.counters["rt_factor"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
        state.counters["cpu_ms_per_s"] = benchmark::Counter (audioSeconds / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    void fillNoise (juce::AudioBuffer<float>& buffer)
    {
        juce::Random random (1);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));
    }

    // PluginProcessor::processBlock with 32-bit host blocks, stereo.
    void processBlockBenchmark (benchmark::State& state)
    {
        const KernelChoice choice (state, 3);
        const auto sampleRate = (double) state.range (0);
        PluginProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        applySetting (processor, (Setting) state.range (1), (int) state.range (2));

        juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
        fillNoise (source);
        juce::MidiBuffer midi;

        for (int i = 0; i < 200; ++i) // let ramps settle
        {
            buffer.makeCopyOf (source, true);
            processor.processBlock (buffer, midi);
        }

        for (auto _ : state)
        {
            buffer.makeCopyOf (source, true);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        reportRealTime (state, sampleRate);
    }

    // SubProcessor::process of the "main" engine alone, 64-bit.
    void engineBenchmark (benchmark::State& state)
    {
        const KernelChoice choice (state, 3);
        const auto sampleRate = (double) state.range (0);
        PluginProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        applySetting (processor, (Setting) state.range (1), (int) state.range (2));

        juce::AudioBuffer<float> noise (2, blockSize);
        fillNoise (noise);
        juce::AudioBuffer<double> source (2, blockSize), buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, noise.getSample (ch, i));

        for (int i = 0; i < 200; ++i)
        {
            buffer.makeCopyOf (source, true);
            processor.mainEngine.process (buffer);
        }

        for (auto _ : state)
        {
            buffer.makeCopyOf (source, true);
            processor.mainEngine.process (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        reportRealTime (state, sampleRate);
    }

    // One response-curve refresh: the 8192-sample "iir" run and the FFT.
    void responseBenchmark (benchmark::State& state)
    {
        const KernelChoice choice (state, 1);
        PluginProcessor processor;
        processor.prepareToPlay (48000.0, blockSize);
        applySetting (processor, (Setting) state.range (0), 2);

        for (auto _ : state)
            processor.responseSource.computeResponse();
    }

    // One saturation cell on a stereo block of 512 samples: the kernels alone (the time per
    // block; no counters, so that the CSV report keeps one set of columns). Shaper 0
    // cubic, 1 sine; level 0 a quiet signal (-23 dB, as the post-band stage sees it) at
    // amount 0.5, level 1 a hot one (peaks at +6 dB, past the sine's short path) at amount 1.
    void cellBenchmark (benchmark::State& state)
    {
        const KernelChoice choice (state, 2);
        SampleRateContext context;
        context.setSampleRate (48000.0);
        auto cell = K_604::create (context);
        cell->setShaperMode ((int) state.range (0));
        cell->setCutoff (25.0f);
        cell->setAmount (state.range (1) == 0 ? 0.5f : 1.0f);

        juce::AudioBuffer<float> noise (2, blockSize);
        fillNoise (noise);
        const auto level = state.range (1) == 0 ? std::pow (10.0, -23.0 / 20.0) * 4.0 : 8.0; // noise is +-0.25
        juce::AudioBuffer<double> source (2, blockSize), buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, level * noise.getSample (ch, i));

        const juce::ScopedNoDenormals noDenormals;
        for (auto _ : state)
        {
            buffer.makeCopyOf (source, true);
            cell->processStereo (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }
    }

    void cellSettings (benchmark::internal::Benchmark* b)
    {
        b->ArgNames ({ "shaper", "level", "kernels" });
        for (int shaper : { 0, 1 })
            for (int level : { 0, 1 })
                for (int kernels : { 0, 1 })
                    b->Args ({ shaper, level, kernels });
    }

    void settings (benchmark::internal::Benchmark* b)
    {
        b->ArgNames ({ "rate", "setting", "type", "kernels" });
        for (auto rate : { 44100, 48000, 96000 })
            for (int kernels : { 0, 1 })
            {
                b->Args ({ rate, defaults, 0, kernels });
                for (int type = 0; type < 3; ++type)
                    b->Args ({ rate, boosted, type, kernels });
                for (int type = 0; type < 3; ++type)
                    b->Args ({ rate, boostedColoured, type, kernels });
            }
    }

    void responseSettings (benchmark::internal::Benchmark* b)
    {
        b->ArgNames ({ "setting", "kernels" });
        for (auto setting : { defaults, boosted, boostedColoured })
            for (int kernels : { 0, 1 })
                b->Args ({ setting, kernels });
    }
}

BENCHMARK (processBlockBenchmark)->Apply (settings)->Unit (benchmark::kMicrosecond)->MinTime (0.2);
BENCHMARK (engineBenchmark)->Apply (settings)->Unit (benchmark::kMicrosecond)->MinTime (0.2);
BENCHMARK (cellBenchmark)->Apply (cellSettings)->Unit (benchmark::kMicrosecond)->MinTime (0.2);
BENCHMARK (responseBenchmark)->Apply (responseSettings)->Unit (benchmark::kMillisecond)->MinTime (0.5);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // Every processor loads (and may create) the Default preset: keep the benchmark's own
    // copy out of the user's documents.
    const auto documents = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getNonexistentChildFile ("corvel_bench_documents", {}, false);
    documents.createDirectory();
    setSharedDocumentsFolderForTesting (documents);

    benchmark::AddCustomContext ("kernels chosen at start", vectorkernels::getName (startupChoice));
    benchmark::AddCustomContext ("widest kernels this processor runs", vectorkernels::getName (vectorkernels::widestSupported()));
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    clearSharedDocumentsFolderForTesting();
    documents.deleteRecursively();
    return 0;
}

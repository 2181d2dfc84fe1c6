// The visualiser's spectrum view: heap held by its two analysers once every queue slot has
// been used, and the CPU time of one 33 ms tick (drain, one transform, one path per signal).

#include "editor/AnalyserView.h"
#include "processing/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace
{
    double heapInUse()
    {
        const auto info = mallinfo2();
        return (double) (info.uordblks + info.hblkhd);
    }

    // What the audio thread puts into both FIFOs during one tick at 48 kHz.
    void playOneTick (PluginProcessor& processor, const juce::AudioBuffer<float>& noise)
    {
        processor.inputFifo.push (noise);
        processor.outputFifo.push (noise);
    }

    // Argument: the host's block size, which sets the transform order (4096: 12, 8192: 13).
    void spectrumViewBenchmark (benchmark::State& state)
    {
        PluginProcessor processor;
        processor.prepareToPlay (48000.0, (int) state.range (0));

        juce::AudioBuffer<float> noise (1, 1600);
        juce::Random random (1);
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (0, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));

        const auto before = heapInUse();
        auto view = std::make_unique<SpectAnalyserComponent> (processor);
        view->setSize (612, 551);

        // More ticks than any queue has slots, so that each slot has held a frame.
        for (int i = 0; i < 1100; ++i)
        {
            playOneTick (processor, noise);
            view->timerCallback();
        }
        const auto held = heapInUse() - before;

        for (auto _ : state)
        {
            playOneTick (processor, noise);
            view->timerCallback();
        }

        state.counters["order"] = (double) view->inputAnalyser.order;
        state.counters["held_MiB"] = held / (1024.0 * 1024.0);
    }
}

BENCHMARK (spectrumViewBenchmark)->ArgName ("block")->Arg (512)->Arg (4096)->Arg (8192)->Unit (benchmark::kMicrosecond)->MinTime (0.5);

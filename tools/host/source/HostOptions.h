#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/*  What one run of corvel-host is asked to do. The run order is fixed (load the bundle,
    restore a state, set state entries, apply the parameter settings in command-line order,
    list, open the editor (and start playing), resize it, open the twin, move and click the
    pointer, remove the twin, capture the editor, close it (and open and close it once
    more), list the state entries, save the state, play first at another rate, render), so
    the order of the options on the command line matters only among the settings themselves
    and the pointer steps.
*/
struct HostOptions
{
    enum class SignalKind { none, file, noise, sine, sweep, impulse, silence };

    struct ParameterSetting
    {
        juce::String parameter;   // VST3 identifier, plug-in identifier or display name
        juce::String value;       // normalised number, or text for the plug-in to parse
        bool asText = false;
    };

    struct StateEntry
    {
        juce::String key;    // an "EXTRA" entry of the plug-in's own state
        juce::String value;
    };

    bool showHelp = false;
    juce::String pluginPath;

    bool listParameters = false;
    std::vector<ParameterSetting> settings;
    juce::String loadStatePath, loadPluginBlockPath, saveStatePath;
    std::vector<StateEntry> stateEntries;
    bool listStateEntries = false;

    bool openEditor = false;            // implied by every other editor option
    std::optional<std::pair<int, int>> editorSize;
    int editorWaitMilliseconds = 500;   // message loop run after opening, after resizing and between captures
    struct PointerStep
    {
        int x, y;       // in the editor's pixels
        bool click;     // a press and release there; otherwise the pointer only moves there
    };
    std::vector<PointerStep> editorPointerSteps;   // in order
    bool editorTwin = false;            // a second instance's editor open beside the first for the pointer steps
    juce::StringArray editorScreenshotPaths;  // captured in this order
    std::vector<juce::uint32> editorCountColours;   // 0xRRGGBB, counted in each screenshot
    bool reopenEditor = false;
    bool playWhileEditorOpen = false;   // noise through the plug-in in real time while the editor is open
    double playSwingDb = 0.0;           // how far the played noise's level swings down and back

    SignalKind signal = SignalKind::none;
    juce::String inputPath;
    double frequency = 1000.0;
    double durationSeconds = 1.0;
    double levelDb = -12.0;
    juce::int64 seed = 1;

    std::optional<double> sampleRate;   // a WAV input brings its own rate when none is given
    std::optional<double> firstPlayRate; // play once at this rate, then prepare again and render
    int blockSize = 512;
    std::optional<int> channels;        // a WAV input brings its own count when none is given
    bool doublePrecision = false;
    bool offline = false;
    bool countAllocations = false;      // count the render's allocations on the thread that processes

    juce::String outputPath;
    std::vector<double> measureFrequencies;
    std::vector<double> responseFrequencies;

    bool wantsRender() const noexcept { return signal != SignalKind::none; }
};

struct ParsedOptions
{
    HostOptions options;
    juce::String error;   // empty when the command line was understood
};

ParsedOptions parseHostOptions (const juce::StringArray& arguments);
juce::String hostUsageText();

/*
 * Turns the command line into options or a single error message, without touching the plug-in, the
 * audio or any file. Small readers turn a piece of text into a value or into nothing, and
 * parseHostOptions turns nothing into a message that quotes the offending text. It walks the
 * arguments once and checks each value as it comes, then checks the combinations, which can only
 * be judged when all options are known. Parsing ends at the first problem found.
 */
#include "HostOptions.h"

namespace
{
    // Strict number reading: juce::String::getDoubleValue turns "abc" into 0, which would
    // silently render at a nonsense rate instead of telling the user about the typo.
    std::optional<double> readNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        // Without this test empty text would pass as 0: strtod converts nothing and leaves end on
        // the terminator, which looks like a complete read.
        if (trimmed.isEmpty())
            return std::nullopt;

        // Has to outlive the check below, because end points into this string.
        const auto utf8 = trimmed.toStdString();
        char* end = nullptr;
        const auto value = std::strtod (utf8.c_str(), &end);
        // The whole text must have been used, so "48k" is refused because end stops at the k. The
        // finite test refuses "nan", "inf" and numbers too large for a double, such as "1e400".
        if (end == nullptr || *end != '\0' || ! std::isfinite (value))
            return std::nullopt;
        return value;
    }

    // Reads through readNumber, so any spelling of a whole number counts: "512", "512.0" and
    // "5.12e2" all give 512, while "512.5" gives nothing.
    std::optional<int> readInteger (const juce::String& text)
    {
        const auto value = readNumber (text);
        // The limit of 1e9 lies below the largest 32-bit int, 2147483647, so the cast that follows
        // cannot overflow. The test for a value comes first, as the others read it.
        if (! value || *value != std::floor (*value) || std::abs (*value) > 1.0e9)
            return std::nullopt;
        return (int) *value;
    }

    // "WxH" with both in 1 ... 16384.
    std::optional<std::pair<int, int>> readSize (const juce::String& text)
    {
        // Lower case first, so that "800X600" is split like "800x600".
        const auto trimmed = text.trim().toLowerCase();
        if (! trimmed.containsChar ('x'))
            return std::nullopt;

        // Both halves are cut at the first x. "800x600x2" therefore gives "800" and "600x2", and
        // the second is refused as a number. A missing half, as in "800x", is empty and refused
        // too.
        const auto w = readInteger (trimmed.upToFirstOccurrenceOf ("x", false, false));
        const auto h = readInteger (trimmed.fromFirstOccurrenceOf ("x", false, false));
        if (! w || ! h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
            return std::nullopt;
        return std::make_pair (*w, *h);
    }

    // Names are compared without regard to case. SignalKind::file is left out of the table on
    // purpose of use: it is chosen through --input, which also supplies the path, so "--signal
    // file" is an unknown signal.
    std::optional<HostOptions::SignalKind> readSignalKind (const juce::String& name)
    {
        using Kind = HostOptions::SignalKind;
        static const std::pair<const char*, Kind> kinds[] { { "noise", Kind::noise }, { "sine", Kind::sine },
                                                            { "sweep", Kind::sweep }, { "impulse", Kind::impulse },
                                                            { "silence", Kind::silence } };
        for (const auto& [text, kind] : kinds)
            if (name.equalsIgnoreCase (text))
                return kind;
        return std::nullopt;
    }

    // "NAME=VALUE"; the name may itself contain spaces but not "=", the value may contain anything.
    std::optional<HostOptions::ParameterSetting> readSetting (const juce::String& text, bool asText)
    {
        const auto equals = text.indexOfChar ('=');
        // Covers both a missing "=", where the index is -1, and an empty name, where it is 0.
        if (equals <= 0)
            return std::nullopt;

        HostOptions::ParameterSetting setting;
        setting.parameter = text.substring (0, equals).trim();
        // Everything after the first "=" belongs to the value, so "Mode=a=b" sets Mode to "a=b".
        // Only the name is trimmed; spaces in the value reach the plug-in's text parsing.
        setting.value = text.substring (equals + 1);
        setting.asText = asText;
        // A name made of spaces only, as in " =0.5", passes the first test and is caught here
        // after trimming.
        if (setting.parameter.isEmpty())
            return std::nullopt;
        // Only tells whether the value is a number. Its range is checked by the caller, which can
        // then give a message of its own.
        if (! asText && ! readNumber (setting.value))
            return std::nullopt;
        return setting;
    }
}

juce::String hostUsageText()
{
    // A raw string, so line breaks and indentation appear as typed. Option names, ranges and
    // defaults are written out by hand here, and parseHostOptions matches its own literals, so a
    // change to an option has to be made in both places.
    return R"(corvel-host: loads a VST3 bundle and renders audio through it, offline.

Usage: corvel-host --plugin BUNDLE.vst3 [options]

Parameters
  --list                      print every parameter: index, VST3 identifier, plug-in
                              identifier and plain default (when the state tells them),
                              name, default (normalised) with its text, current value
  --set PARAM=VALUE           set a parameter to a normalised value in [0, 1]
  --set-text PARAM=TEXT       set a parameter through the plug-in's own text parsing
                              PARAM is the VST3 identifier, the plug-in's identifier or the
                              parameter's name (names are matched without regard to case);
                              settings are applied in command-line order
State
  --load-state FILE           restore a state block saved by --save-state (before the settings)
  --load-plugin-block FILE    hand the plug-in these bytes as its own state, as a host hands
                              back a stored project (wrapped for VST3 here; after --load-state)
  --set-state-entry ID=VALUE  set one "EXTRA" entry of the plug-in's own state (after
                              --load-state, before the settings; repeatable)
  --list-state-entries        print the plug-in's own state entries other than parameters
                              (after the editor has closed, before --save-state)
  --save-state FILE           save the state block (after the settings and the editor,
                              before rendering)

Editor (needs an X display: DISPLAY)
  --editor                    open the plug-in's editor in a window, then close it
  --editor-size WxH           ask the plug-in's view for this size once it is open, as a
                              host does when the user drags the window's corner
  --editor-wait MS            run the message loop this long after opening and after
                              resizing (default 500)
  --editor-click X,Y          press and release the left mouse button at X,Y of the
                              editor's own pixels (after the resize, before the capture;
                              repeatable, in command-line order); each step reports how
                              many of the editor's pixels it changed
  --editor-hover X,Y          move the pointer to X,Y of the editor's own pixels without a
                              click (with the clicks, in command-line order)
  --editor-twin               load the bundle a second time and open that instance's editor
                              16 pixels right of the first, as a DAW with two instances
                              does (points beyond the first editor's width land in it); it
                              stays open for the clicks and moves, whose reports then also
                              count its changed pixels, and is then closed and the
                              instance removed, before the first editor's captures
  --editor-screenshot FILE.png
                              capture the editor's pixels from the X server (after the
                              resize and the clicks) into a PNG file; repeatable: each
                              further capture follows the one before after --editor-wait
                              and reports how many pixels changed since the one before
  --editor-count-colour RRGGBB
                              with each screenshot, print how many of its pixels lie within
                              12 of that colour in each of red, green and blue (repeatable)
  --editor-reopen             after closing, open the editor once more and close it again
  --editor-play               while the editor is open, play noise through the plug-in in
                              real time on an audio thread of its own, as a playing DAW
                              does (--sample-rate, --block-size, --channels, --precision,
                              --seed; peak --level)
  --editor-play-swing DB      let that noise's level swing down by DB and back every 4 s
                              (default 0, a steady level), so that the meters move

Rendering (only when an input or a signal is given)
  --input FILE.wav            process a WAV file (no resampling: --sample-rate must match)
  --signal KIND               generate noise, sine, sweep, impulse or silence
  --frequency HZ              sine frequency (default 1000)
  --duration SECONDS          length of a generated signal (default 1)
  --level DB                  peak level of a generated signal in dBFS (default -12)
  --seed N                    noise seed (default 1)
  --sample-rate HZ            default: the WAV file's rate, else 48000
  --block-size N              samples per process call (default 512)
  --channels 1|2              default: the WAV file's count, else 2
  --precision 32|64           sample precision handed to the plug-in (default 32)
  --offline                   tell the plug-in it runs offline (non-realtime)
  --play-first-at HZ          before the render, prepare at HZ and play the signal through
                              once (its output is dropped); the render then prepares again,
                              as a host does when its sample rate changes between two plays
  --count-allocations         count the heap allocations and frees made during each process
                              call (on the rendering thread, the plug-in's included) and
                              print them for the first block and for all later ones
  --output FILE.wav           write the output as 32-bit float WAV
  --measure HZ                print input and output level at HZ and their difference
                              (windowed single-frequency DFT over the second half)
  --response HZ               print the gain at HZ as the ratio of the output's and the
                              input's spectrum over the whole render (no window), so that
                              for an impulse the plug-in's magnitude response is read
                              wherever the impulse lies and whatever the latency

Output lines start with a keyword (plugin, param, set, state, editor, played, render, latency,
cpu, allocations, output, measure, response, wrote) followed by key=value fields; texts are double-quoted.
Exit status: 0 on success, 1 when a run failed, 2 for a command-line error.
)";
}

// Expects the arguments without the program's name, since the first one is already read as an
// option. The caller has to look at error before using the options, because a failed parse also
// returns what was read up to that point.
ParsedOptions parseHostOptions (const juce::StringArray& arguments)
{
    ParsedOptions result;
    auto& options = result.options;
    // Stores the message and returns a copy of the result, so that each check can leave the
    // function with a single return statement.
    auto fail = [&result] (const juce::String& message) { result.error = message; return result; };

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];

        if (option == "--help" || option == "-h")
        {
            // Parsing goes on after --help, so a mistake further along is still reported.
            options.showHelp = true;
            continue;
        }
        // Options without a value are handled first and skip the rest of the loop body. Placed
        // after the code that fetches a value, they would swallow the next argument.
        if (option == "--list")       { options.listParameters = true; continue; }
        if (option == "--offline")    { options.offline = true; continue; }
        if (option == "--list-state-entries") { options.listStateEntries = true; continue; }
        if (option == "--editor")     { options.openEditor = true; continue; }
        // Options that make sense only with an editor also switch it on, here and further down, so
        // --editor need not be given along with them.
        if (option == "--editor-reopen") { options.openEditor = options.reopenEditor = true; continue; }
        if (option == "--editor-play") { options.openEditor = options.playWhileEditorOpen = true; continue; }
        if (option == "--editor-twin") { options.openEditor = options.editorTwin = true; continue; }
        if (option == "--count-allocations") { options.countAllocations = true; continue; }

        // From here on each option takes a value. A last argument without leading dashes is more
        // likely a stray word, so it gets a message of its own.
        if (i + 1 >= arguments.size())
            return fail (option.startsWith ("--") ? "missing value after " + option
                                                  : "unexpected argument: " + option);
        // Moves past the value, so the loop continues at the next option. The value is taken
        // whatever it looks like, which lets "--level -12" work although it starts with a dash.
        const auto value = arguments[++i];

        if (option == "--plugin")
            options.pluginPath = value;
        else if (option == "--set" || option == "--set-text")
        {
            const auto asText = option == "--set-text";
            const auto setting = readSetting (value, asText);
            if (! setting)
                return fail (asText ? "expected PARAM=TEXT after --set-text, got: " + value
                                    : "expected PARAM=NUMBER after --set, got: " + value);
            if (! asText)
            {
                // Can be dereferenced without a test, because readSetting has already refused a
                // --set value that is not a number. Both 0 and 1 are allowed.
                const auto normalised = *readNumber (setting->value);
                if (normalised < 0.0 || normalised > 1.0)
                    return fail ("a normalised value lies in [0, 1]: " + value);
            }
            // Both kinds of setting share one list, which keeps their command-line order. A
            // parameter given twice stays in it twice.
            options.settings.push_back (*setting);
        }
        else if (option == "--load-state")
            options.loadStatePath = value;
        else if (option == "--load-plugin-block")
            options.loadPluginBlockPath = value;
        else if (option == "--save-state")
            options.saveStatePath = value;
        else if (option == "--set-state-entry")
        {
            const auto equals = value.indexOfChar ('=');
            // Without "=" the index is -1; raising it to 0 gives an empty key, and the test below
            // then refuses the argument.
            const auto key = value.substring (0, juce::jmax (0, equals)).trim();
            if (equals <= 0 || key.isEmpty())
                return fail ("expected ID=VALUE after --set-state-entry, got: " + value);
            // The value may be empty or contain further "=" signs: "A=b=c" stores "b=c" under A.
            options.stateEntries.push_back ({ key, value.substring (equals + 1) });
        }
        else if (option == "--editor-size")
        {
            const auto size = readSize (value);
            if (! size)
                return fail ("--editor-size is WxH with both in 1 ... 16384, got: " + value);
            options.editorSize = size;
            options.openEditor = true;
        }
        else if (option == "--editor-play-swing")
        {
            // The swing is given as a positive number of decibels although the level moves down,
            // so "-6" is refused. 0 is allowed and still turns playing on.
            const auto db = readNumber (value);
            if (! db || *db < 0.0 || *db > 60.0)
                return fail ("--editor-play-swing lies in 0 ... 60 dB, got: " + value);
            options.playSwingDb = *db;
            options.openEditor = options.playWhileEditorOpen = true;
        }
        else if (option == "--editor-wait")
        {
            const auto ms = readInteger (value);
            // The upper limit is ten minutes for a single wait. The wait is repeated after the
            // steps of the session, so a long one adds up.
            if (! ms || *ms < 0 || *ms > 600000)
                return fail ("--editor-wait lies in 0 ... 600000 ms, got: " + value);
            options.editorWaitMilliseconds = *ms;
            options.openEditor = true;
        }
        else if (option == "--editor-click" || option == "--editor-hover")
        {
            // "120,45" gives 120 and 45. In "1,2,3" the second part is "2,3", which is not a
            // number and is refused.
            const auto x = readInteger (value.upToFirstOccurrenceOf (",", false, false));
            const auto y = readInteger (value.fromFirstOccurrenceOf (",", false, false));
            // The limit is not the editor's own size, which is unknown before it opens. Larger
            // positions are also needed to reach the twin beside it.
            if (! value.containsChar (',') || ! x || ! y || *x < 0 || *y < 0 || *x > 16384 || *y > 16384)
                return fail (option + " is X,Y with both in 0 ... 16384, got: " + value);
            // Clicks and moves go into one list, with the last field telling them apart, so that
            // they run in the order they were given.
            options.editorPointerSteps.push_back ({ *x, *y, option == "--editor-click" });
            options.openEditor = true;
        }
        else if (option == "--editor-screenshot")
        {
            if (! value.endsWithIgnoreCase (".png"))
                return fail ("--editor-screenshot writes a .png file, got: " + value);
            options.editorScreenshotPaths.add (value);
            options.openEditor = true;
        }
        else if (option == "--editor-count-colour")
        {
            const auto hex = value.trim();
            // Asks for exactly six digits, so neither the short form "f80" nor a leading "#" is
            // accepted, and the top byte of the stored number stays 0.
            if (hex.length() != 6 || ! hex.containsOnly ("0123456789abcdefABCDEF"))
                return fail ("--editor-count-colour is a colour as RRGGBB, got: " + value);
            options.editorCountColours.push_back ((juce::uint32) hex.getHexValue32());
            options.openEditor = true;
        }
        else if (option == "--input")
        {
            // --input and --signal both set the signal, so the one given last decides what is
            // rendered.
            options.signal = HostOptions::SignalKind::file;
            options.inputPath = value;
        }
        else if (option == "--signal")
        {
            const auto kind = readSignalKind (value);
            if (! kind)
                return fail ("unknown signal (noise, sine, sweep, impulse, silence): " + value);
            options.signal = *kind;
        }
        else if (option == "--output")
            options.outputPath = value;
        else if (option == "--precision")
        {
            const auto bits = readInteger (value);
            // The test for a value has to stand first, as the comparisons after it read the
            // number.
            if (! bits || (*bits != 32 && *bits != 64))
                return fail ("--precision is 32 or 64, got: " + value);
            options.doublePrecision = *bits == 64;
        }
        else if (option == "--block-size" || option == "--channels" || option == "--seed")
        {
            // The seed has no range of its own, so the limits of readInteger apply: a whole
            // number, negative ones included, up to 1e9 in size.
            const auto number = readInteger (value);
            if (! number)
                return fail ("expected a whole number after " + option + ", got: " + value);
            if (option == "--block-size")
            {
                if (*number < 1 || *number > 65536)
                    return fail ("--block-size lies in 1 ... 65536, got: " + value);
                options.blockSize = *number;
            }
            else if (option == "--channels")
            {
                if (*number != 1 && *number != 2)
                    return fail ("--channels is 1 or 2, got: " + value);
                options.channels = *number;
            }
            else
                options.seed = *number;
        }
        else if (option == "--frequency" || option == "--duration" || option == "--level"
                 || option == "--sample-rate" || option == "--play-first-at" || option == "--measure"
                 || option == "--response")
        {
            const auto number = readNumber (value);
            if (! number)
                return fail ("expected a number after " + option + ", got: " + value);
            // Taken before the test for positive numbers, since a level in decibels is usually
            // negative. The other options in this group must be above 0.
            if (option == "--level")
                options.levelDb = *number;
            else if (*number <= 0.0)
                return fail (option + " must be positive, got: " + value);
            else if (option == "--frequency")
                options.frequency = *number;
            else if (option == "--duration")
                options.durationSeconds = *number;
            else if (option == "--sample-rate" || option == "--play-first-at")
            {
                // Both rates share the same limits. The conditional expression below names one of
                // two variables of the same type and assigns to it, so the rate lands in
                // sampleRate or in firstPlayRate.
                if (*number < 8000.0 || *number > 768000.0)
                    return fail (option + " lies in 8000 ... 768000, got: " + value);
                (option == "--sample-rate" ? options.sampleRate : options.firstPlayRate) = *number;
            }
            else if (option == "--measure")
                options.measureFrequencies.push_back (*number);
            else
                options.responseFrequencies.push_back (*number);
        }
        else
            return fail ("unknown option: " + option);
    }

    // Help must work on its own, so it leaves before the checks that would ask for a plug-in.
    if (options.showHelp)
        return result;
    // These checks wait until the loop is done because options may come in any order:
    // --editor-count-colour may stand before the --editor-screenshot it needs.
    if (! options.editorCountColours.empty() && options.editorScreenshotPaths.isEmpty())
        return fail ("--editor-count-colour needs --editor-screenshot");
    if (options.pluginPath.isEmpty())
        return fail ("--plugin BUNDLE.vst3 is required");
    // This and the checks after it refuse options that would have no effect without a render,
    // instead of ignoring them silently.
    if (options.outputPath.isNotEmpty() && ! options.wantsRender())
        return fail ("--output needs --input or --signal");
    if (! options.measureFrequencies.empty() && ! options.wantsRender())
        return fail ("--measure needs --input or --signal");
    if (! options.responseFrequencies.empty() && ! options.wantsRender())
        return fail ("--response needs --input or --signal");
    if (options.firstPlayRate && ! options.wantsRender())
        return fail ("--play-first-at needs --input or --signal");
    if (options.countAllocations && ! options.wantsRender())
        return fail ("--count-allocations needs --input or --signal");

    // The fallback never decides anything, as both tests below also ask for an explicit
    // --sample-rate. Without one the rate may come from the WAV file, which is not read here.
    const auto rate = options.sampleRate.value_or (48000.0);
    for (const auto* frequencies : { &options.measureFrequencies, &options.responseFrequencies })
        for (auto f : *frequencies)
            if (f >= rate / 2.0 && options.sampleRate)
                return fail ("--measure and --response frequencies must lie below half the sample rate");
    // Half the rate itself is refused too: at 48000 Hz, 24000 fails and 23999 passes. The other
    // signal kinds skip this test, since --frequency is the sine's.
    if (options.signal == HostOptions::SignalKind::sine && options.sampleRate && options.frequency >= rate / 2.0)
        return fail ("--frequency must lie below half the sample rate");

    return result;
}

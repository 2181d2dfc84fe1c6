#!/usr/bin/env bash
# The folders of source/ are layers, and their includes run one way:
#   presets     the preset files, the folder, the trash, the moves, the settings file
#   processing  the processor and its engine, above the preset files
#   editor      the window, its controls and the preset browser (editor/browser), on top
# The preset files use nothing of the layers above them but the identifiers (a leaf that
# includes only juce_core) and no JUCE GUI module in their headers; the processor reaches
# the editor in one place only, createEditor's file. No file includes itself through others.
#   include_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

problems=()

# "file included-file" for every quoted include, resolved as the compiler does: beside the
# including file first, then below source/.
edges=$(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while read -r file; do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while read -r name; do
        beside="$(dirname "$file")/$name"
        if [[ -f "$beside" ]]; then
            echo "$file ${beside#./}"
        elif [[ -f "$name" ]]; then
            echo "$file $name"
        fi
    done
done)

layer() {
    case "$1" in
        presets/*) echo presets ;;
        processing/*) echo processing ;;
        editor/*) echo editor ;;
        *) echo other ;;
    esac
}

while read -r from to; do
    [[ -n "$from" ]] || continue
    case "$(layer "$from") -> $(layer "$to")" in
        "presets -> processing")
            [[ "$to" == processing/Identifiers.h ]] || problems+=("$from includes $to: the preset files sit below the processor") ;;
        "presets -> editor")
            problems+=("$from includes $to: the preset files sit below the editor and the browser") ;;
        "processing -> editor")
            [[ "$from" == processing/PluginProcessor.cpp && "$to" == editor/PluginEditor.h ]] \
                || problems+=("$from includes $to: only createEditor reaches up into the editor") ;;
        "other -> "* | *" -> other")
            problems+=("$from includes $to: outside the three layers") ;;
    esac
done <<< "$edges"

# Headers of the preset files include no JUCE module that brings the GUI with it.
while read -r hit; do
    [[ -n "$hit" ]] && problems+=("$hit: a preset-file header includes a GUI module")
done < <(grep -H -n -E '#include <juce_(gui_basics|gui_extra|opengl|audio_processors|audio_utils)/' presets/*.h || true)

# A loop of includes between files: tsort names the files on it.
if ! loops=$(echo "$edges" | tsort 2>&1 >/dev/null); then
    problems+=("a loop of includes: $loops")
fi

if [[ ${#problems[@]} -gt 0 ]]; then
    printf 'FAIL: %s\n' "${problems[@]}" >&2
    exit 1
fi

echo "PASS: $(echo "$edges" | wc -l) includes between $(echo "$edges" | tr ' ' '\n' | sort -u | wc -l) files keep to their layers"

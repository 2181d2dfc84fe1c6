#!/usr/bin/env bash
# Two instances of the built bundle with their editors open, as in a DAW, through corvel-host
# on the X display in DISPLAY:
#   two_instances.sh HOST BUNDLE
# Both windows share the host's run loop, and the plug-in's copy of JUCE converts the one
# pointer position of the process for every window it has:
# 1. While the pointer moves over the second editor (and off both), the first one's pixels
#    stay as they were: its help bar does not take up the control under the pointer in the
#    other window. The second shows its own help text, so the pointer did reach it.
# 2. Once the second instance's view and then the instance are removed, the first editor
#    still repaints while audio plays: its meters and spectra move from capture to capture.
# HOME is a fresh temporary folder, so that the Default preset the plug-in writes stays there.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../host_common.sh"
host_session two-instances "$1" "$2"
need_display

# Both windows open 1092 x 689 (a fresh state); the twin lies 16 pixels right of the first,
# so the first editor's point (1108 + x, y) is the twin's (x, y). (309, 480) is the LB gain
# fader; (600, 1000) lies below both windows.
run_host "$work/hover" --editor-twin --editor-wait 1000 --editor-hover 600,1000 --editor-hover 1417,480 --editor-hover 600,1000

# A help text is a thousand pixels and more; the panel's own small movements (the readout's
# digits) stay far below the limit.
limit=200
steps=$(grep -c '^editor hovered ' "$work/hover" || true)
[[ $steps == 3 ]] || { cat "$work/hover" >&2; fail "expected three pointer steps, found $steps"; }
step=0
while IFS= read -r line; do
    step=$((step + 1))
    changed=$(field "$line" changed)
    (( changed < limit )) || fail "pointer step $step changed $changed pixels of the first editor, whose window it never entered: $line"
    if [[ $step == 2 ]]; then
        twin=$(field "$line" twin_changed)
        (( twin >= 500 )) || fail "the second editor did not show its help text under the pointer ($twin pixels): $line"
    fi
done < <(grep '^editor hovered ' "$work/hover")
grep '^editor hovered ' "$work/hover"

run_host "$work/play" --editor-twin --editor-play --editor-wait 700 \
    --editor-screenshot "$work/first.png" --editor-screenshot "$work/second.png" --editor-screenshot "$work/third.png"
grep -q '^editor twin removed' "$work/play" || fail "the second instance was not removed"
captures=0
while IFS= read -r line; do
    changed=$(field "$line" changed)
    [[ -n $changed ]] || continue
    captures=$((captures + 1))
    (( changed >= 1000 )) || fail "after the second instance went, the first editor stood still ($changed pixels changed): $line"
done < <(grep '^editor screenshot ' "$work/play")
[[ $captures == 2 ]] || fail "expected two compared captures, found $captures"
grep '^editor screenshot \|^editor twin' "$work/play"

end_session "two instances"

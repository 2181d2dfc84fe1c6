#!/bin/bash
# Two instances of the plug-in in Ardour 7's own window under Xvfb, their editors opened from
# the mixer strips and driven with xdotool, as a user would:
#
#   tools/daw-check/run-editor-check.sh [-b BUNDLE] [-w WORKDIR] [-k]
#
# 1. Touch automation from a stepped frequency knob: "LB Freq" of the first instance is in
#    Touch; with the transport rolling, the band's frequency knob (in its default step mode) is
#    dragged in the editor. The saved session must hold automation events for "LB Freq".
# 2. Removing one instance: both editors open and audio playing, the second instance's
#    processor is selected in its mixer strip and deleted. The first editor must go on
#    repainting: its captures 1.2 s apart differ before and after the removal.
# 3. The pointer over one editor: while the pointer moves to the knob of the first editor and
#    drags it, the second editor's help bar keeps its text (its pixels are compared before
#    and after).
#
# The script prints its figures and ends with PASS (exit 0) or FAIL (exit 1). Ardour runs with a
# HOME of its own under WORKDIR (default: a new directory under /tmp), on the dummy backend;
# the session's tracks hold 20 s of its noise, recorded when the session is made. -k keeps the
# screenshots there. Not run by CI: it takes about a minute and a half.
set -u

bundle=""
workdir=""
keep=0
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

while getopts "b:w:kh" opt; do
    case "$opt" in
        b) bundle="$OPTARG" ;;
        w) workdir="$OPTARG" ;;
        k) keep=1 ;;
        *) sed -n '2,20p' "$0"; exit 2 ;;
    esac
done

for tool in ardour ardour7-lua xdotool import compare Xvfb; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool not found (Debian: apt-get install ardour xdotool imagemagick xvfb)"
        exit 0
    fi
done
source "$here/ardour-home.sh"
find_scanner

[ -n "$bundle" ] || bundle="$repo/build/K731Corvel_artefacts/Release/VST3/K731 Corvel.vst3"
[ -d "$bundle" ] || { echo "FAIL: no bundle at $bundle (build the K731Corvel_VST3 target or pass -b)"; exit 2; }
bundle="$(cd "$bundle" && pwd)"

[ -n "$workdir" ] || workdir="$(mktemp -d /tmp/corvel-editor-check.XXXXXX)"
mkdir -p "$workdir"
workdir="$(cd "$workdir" && pwd)"
shots="$workdir/shots"
rm -rf "$shots"
mkdir -p "$shots"

# Ardour's own home: the bundle scanned there, the first-run assistant already seen, the
# dummy backend shown and started without asking.
rm -rf "$workdir/home"
ardour_home "$workdir/home" "$bundle"
mkdir -p "$XDG_CONFIG_HOME/ardour7"
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat > "$XDG_CONFIG_HOME/ardour7/config" << 'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Uniform White Noise" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

name="editors"
session="$workdir/$name"
rm -rf "$session"
if ! CORVEL_SESSION_DIR="$session" CORVEL_SESSION_NAME="$name" CORVEL_SWITCHES="" CORVEL_TRACKS=2 \
     CORVEL_TOUCH="LB Freq" CORVEL_SECONDS=20 \
     ardour7-lua "$here/make-session.lua" > "$workdir/make.log" 2>&1 \
   || ! grep -q '^saved ' "$workdir/make.log"; then
    echo "FAIL: session not made; see $workdir/make.log"
    grep '^FAIL' "$workdir/make.log"
    exit 1
fi

echo "Ardour: $(ardour7-lua --version 2>&1 | head -n 1)"
echo "bundle: $bundle"
echo "work:   $workdir"

source "$repo/scripts/xvfb.sh"
start_xvfb > /dev/null || { echo "FAIL: no Xvfb"; exit 1; }

ardour --no-splash --no-announcements "$session/$name.ardour" > "$workdir/ardour.log" 2>&1 &
ardour_pid=$!
# Replaces start_xvfb's own exit trap, so it stops the server too.
cleanup()
{
    kill "$ardour_pid" 2> /dev/null && sleep 2
    kill -9 "$ardour_pid" 2> /dev/null
    kill "$CORVEL_XVFB_PID" 2> /dev/null
    wait "$CORVEL_XVFB_PID" 2> /dev/null
    [ $keep -eq 1 ] || rm -rf "$shots"
}
trap cleanup EXIT

# wait_window PATTERN SECONDS: the id of the first window whose name matches, once it exists.
wait_window()
{
    local id="" tick
    for ((tick = 0; tick < $2 * 10; ++tick)); do
        id="$(xdotool search --name "$1" 2> /dev/null | head -n 1)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$ardour_pid" 2> /dev/null || return 1
        sleep 0.1
    done
    return 1
}

# key KEYS...: keys to Ardour's main window. The plug-in's window takes the keyboard focus
# when it is clicked, and without a window manager nobody gives it back.
key()
{
    xdotool windowfocus "$main" 2> /dev/null
    sleep 0.2
    xdotool key "$@"
    sleep 0.5
}

# capture NAME X Y W H: that part of the screen into shots/NAME.png.
capture() { import -window root -crop "$4x$5+$2+$3" +repage "$shots/$1.png"; }
changed() { compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

main="$(wait_window "^$name - Ardour" 90)" || { echo "FAIL: Ardour's window did not open; see $workdir/ardour.log"; exit 1; }
sleep 3
key alt+m   # the mixer
sleep 2

# The mixer at Ardour's default scale on a fresh home: each strip's first processor (the
# plug-in) sits at these points; a double click opens its editor, which Ardour places at the
# screen's top-left corner. Each editor is moved below the mixer, side by side: the plug-in's
# view lies 34 pixels below its window's top (Ardour's toolbar).
editor_y=760
view_y=$((editor_y + 34))
xdotool mousemove 332 206 click --repeat 2 --delay 80 1
first="$(wait_window "^Noise 1: K731 Corvel" 20)" || { echo "FAIL: the first editor did not open"; exit 1; }
xdotool windowmove "$first" 0 "$editor_y"
sleep 1
xdotool mousemove 440 206 click --repeat 2 --delay 80 1
second="$(wait_window "^Noise 2: K731 Corvel" 20)" || { echo "FAIL: the second editor did not open"; exit 1; }
xdotool windowmove "$second" 1110 "$editor_y"
sleep 2
read -r width height < <(xwininfo -id "$first" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h - 34 }')
echo "editors: ${width}x${height} each, at (0, $view_y) and (1110, $view_y)"

# 1. Touch: the LB frequency knob at 1092 x 689 is the design rectangle (283, 861, 177, 219)
# halved; its hit circle's centre lies at 0.816 of half its height.
# The help bar at 1092 x 689: (32.5, 648, 335, 38).
help_x=$((1110 + 32))
help_y=$((view_y + 648))
key Home
key space
sleep 1
capture second-help-before 1110 "$view_y" "$width" "$height"
capture second-help-before-bar "$help_x" "$help_y" 336 38
knob_x=185
knob_y=$((view_y + 474))
xdotool mousemove "$knob_x" "$knob_y"
sleep 0.5
xdotool mousedown 1
for step in $(seq 1 10); do
    xdotool mousemove_relative -- 0 -8
    sleep 0.05
done
sleep 0.3
xdotool mouseup 1
sleep 1
capture second-help-after 1110 "$view_y" "$width" "$height"
capture second-help-after-bar "$help_x" "$help_y" 336 38
key space
sleep 1
second_changed="$(changed second-help-before-bar second-help-after-bar)"
echo "second editor's help bar while the pointer moved to the first's knob and dragged it: $second_changed pixels changed"

# 2. Removal: the recorded noise plays from the start, the first editor's meters and
# spectra move.
key Home
key space
sleep 1
for i in 1 2 3; do
    capture before-$i 0 "$view_y" "$width" "$height"
    sleep 1.2
done
xdotool mousemove 440 206 click 1
sleep 0.5
key Delete
sleep 2
xdotool search --name "^Noise 2: K731 Corvel" > /dev/null 2>&1 && fail "the second editor is still open after the removal"
for i in 1 2 3; do
    capture after-$i 0 "$view_y" "$width" "$height"
    sleep 1.2
done
key space
before="$(changed before-1 before-2) $(changed before-2 before-3)"
after="$(changed after-1 after-2) $(changed after-2 after-3)"
echo "first editor, pixels changed between captures 1.2 s apart: before the removal $before, after it $after"

key ctrl+s
sleep 2
key ctrl+q
for ((tick = 0; tick < 100; ++tick)); do
    kill -0 "$ardour_pid" 2> /dev/null || break
    sleep 0.1
done

report="$(CORVEL_SESSION_DIR="$session" CORVEL_SESSION_NAME="$name" CORVEL_PARAMETER="LB Freq" \
          ardour7-lua "$here/read-session.lua" 2>&1 | grep -E '^(instances|automation|FAIL)')"
echo "$report"

# The touched pass must hold the knob's move, not only the value it started from.
automation="$(grep '^automation ' <<< "$report")"
awk -v line="$automation" 'BEGIN {
        if (match (line, /lowest=[-0-9.e]+/)) low = substr (line, RSTART + 7, RLENGTH - 7) + 0; else exit 1
        if (match (line, /highest=[-0-9.e]+/)) high = substr (line, RSTART + 8, RLENGTH - 8) + 0; else exit 1
        exit !(high - low > 0.01) }' \
    || fail "the knob's drag in Touch recorded no move of \"LB Freq\": ${automation:-no automation line}"
grep -q '^instances track="Noise 2" count=0' <<< "$report" || fail "the second instance was not removed"
for n in $before; do (( n >= 500 )) || fail "the first editor stood still before the removal ($n pixels)"; done
for n in $after; do (( n >= 500 )) || fail "the first editor stood still after the second instance went ($n pixels)"; done
(( ${second_changed:-1} < 100 )) || fail "the second editor's help bar changed while the pointer was over the first ($second_changed pixels)"

[ $keep -eq 1 ] && echo "screenshots: $shots"
[ $failures -eq 0 ] && echo "PASS" || echo "FAIL: $failures checks"
[ $failures -eq 0 ]

#!/bin/bash
# Renders a saved Ardour session holding the plug-in many times with ardour7-export and counts
# the runs that fail: a non-zero exit, a signal, or the C library's heap checks on stderr.
# Each set of switches gets its own session; with no switches the plug-in runs with defaults.
#
#   tools/daw-check/run-export-check.sh [-n RUNS] [-t SECONDS] [-b BUNDLE] [-w WORKDIR] [SWITCHES...]
#
# SWITCHES are comma-separated parameter names to switch on, one session per argument; "-"
# stands for none. Default: "OS" "-" "OS,Hammer SW". A run that takes longer than SECONDS
# (default 120) counts as hung: its threads' stacks go to its log (with gdb) and it is killed.
# Ardour runs with a HOME of its own under WORKDIR, so the user's settings are not touched.
set -u

runs=60
limit=120
bundle=""
workdir=""
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

while getopts "n:t:b:w:h" opt; do
    case "$opt" in
        n) runs="$OPTARG" ;;
        t) limit="$OPTARG" ;;
        b) bundle="$OPTARG" ;;
        w) workdir="$OPTARG" ;;
        *) sed -n '2,13p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- "OS" "-" "OS,Hammer SW"

for tool in ardour7-export ardour7-lua; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool not found; Ardour 7 is not installed (Debian: apt-get install ardour)"
        exit 0
    fi
done

source "$here/ardour-home.sh"
find_scanner

[ -n "$bundle" ] || bundle="$repo/build/K731Corvel_artefacts/Release/VST3/K731 Corvel.vst3"
if [ ! -d "$bundle" ]; then
    echo "FAIL: no bundle at $bundle (build the K731Corvel_VST3 target or pass -b)"
    exit 2
fi
bundle="$(cd "$bundle" && pwd)"

[ -n "$workdir" ] || workdir="$(mktemp -d /tmp/corvel-daw-check.XXXXXX)"
mkdir -p "$workdir"
workdir="$(cd "$workdir" && pwd)"
ardour_home "$workdir/home" "$bundle"

echo "Ardour: $(ardour7-export --version 2>&1 | head -n 1)"
echo "bundle: $bundle"
echo "work:   $workdir"
echo "runs:   $runs per session"
echo

heap_pattern='free\(\)|double free|corruption|Segmentation|Aborted|terminate called|stack smashing|malloc\(\)'
total_bad=0
summary=""

index=0
for switches in "$@"; do
    index=$((index + 1))
    [ "$switches" = "-" ] && switches=""
    label="${switches:-defaults}"
    name="check$index"
    session="$workdir/$name"
    rm -rf "$session"

    if ! CORVEL_SESSION_DIR="$session" CORVEL_SESSION_NAME="$name" CORVEL_SWITCHES="$switches" \
         ardour7-lua "$here/make-session.lua" > "$workdir/$name-make.log" 2>&1 \
       || ! grep -q '^saved ' "$workdir/$name-make.log"; then
        echo "FAIL: session for [$label] not made; see $workdir/$name-make.log"
        grep '^FAIL' "$workdir/$name-make.log"
        total_bad=$((total_bad + 1))
        continue
    fi

    nonzero=0; signalled=0; heap=0; missing=0; hung=0
    for ((i = 1; i <= runs; ++i)); do
        out="$workdir/$name-out.wav"
        log="$workdir/$name-run$i.log"
        rm -f "$out"
        ardour7-export -o "$out" "$session" "$name" > "$log" 2>&1 &
        pid=$!
        for ((tick = 0; tick < limit * 10; ++tick)); do
            kill -0 "$pid" 2> /dev/null || break
            sleep 0.1
        done
        bad=0
        if kill -0 "$pid" 2> /dev/null; then
            hung=$((hung + 1)); bad=1
            echo "=== hung after $limit s; threads:" >> "$log"
            command -v gdb > /dev/null \
                && timeout 60 gdb -q -batch -p "$pid" -ex "thread apply all bt 30" >> "$log" 2>&1
            kill -9 "$pid" 2> /dev/null
        fi
        wait "$pid"
        rc=$?
        if [ $rc -ne 0 ]; then nonzero=$((nonzero + 1)); bad=1; fi
        if [ $rc -gt 128 ]; then signalled=$((signalled + 1)); fi
        if grep -Eq "$heap_pattern" "$log"; then heap=$((heap + 1)); bad=1; fi
        # A run cut short leaves the header alone.
        if [ "$(stat -c %s "$out" 2> /dev/null || echo 0)" -le 4096 ]; then missing=$((missing + 1)); bad=1; fi
        if [ $bad -eq 0 ]; then rm -f "$log"; else echo "  [$label] run $i: exit $rc, log kept: $log"; fi
    done

    bad_runs=$(ls "$workdir/$name"-run*.log 2> /dev/null | wc -l)
    total_bad=$((total_bad + bad_runs))
    line="$(printf '%-16s runs %4d  failed %3d  non-zero exits %3d  signals %3d  heap messages %3d  hung %3d  short or no output %3d' \
            "[$label]" "$runs" "$bad_runs" "$nonzero" "$signalled" "$heap" "$hung" "$missing")"
    echo "$line"
    summary+="$line"$'\n'
done

echo
echo "summary:"
printf '%s' "$summary"
[ $total_bad -eq 0 ] && echo "PASS" || echo "FAIL: $total_bad failed runs or sessions"
[ $total_bad -eq 0 ]

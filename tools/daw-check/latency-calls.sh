#!/bin/bash
# Loads and renders a session under gdb and lists the threads and call paths that set the
# plug-in's latency and that pass restarts on to the host, placed against the export's steps.
#
#   tools/daw-check/latency-calls.sh [-r RUNS] SESSION_DIR SESSION_NAME [HOME_OF_CHECK]
#
# HOME_OF_CHECK is the home that run-export-check.sh made (WORKDIR/home), so that Ardour finds
# the scanned plug-in; without it the current HOME is used. With -r, the session is rendered
# RUNS times watching only the host's restart calls, and each run prints when the restarts
# that came from threads other than the host's main thread arrived against the export's start.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
runs=0
while getopts "r:h" opt; do
    case "$opt" in
        r) runs="$OPTARG" ;;
        *) sed -n '2,11p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { sed -n '2,11p' "$0"; exit 2; }
for tool in gdb ardour7-export; do
    command -v "$tool" > /dev/null || { echo "SKIPPED: $tool not installed"; exit 0; }
done
if [ $# -ge 3 ]; then
    export HOME="$3" XDG_CONFIG_HOME="$3/.config" XDG_CACHE_HOME="$3/.cache" XDG_DATA_HOME="$3/.local/share"
fi

# The same environment that Debian's ardour7-export wrapper sets up.
export GTK_PATH=/etc/ardour7:/usr/lib/ardour7 LD_LIBRARY_PATH=/usr/lib/ardour7
export ARDOUR_DATA_PATH=/usr/share/ardour7 ARDOUR_CONFIG_PATH=/etc/ardour7
export ARDOUR_DLL_PATH=/usr/lib/ardour7 VAMP_PATH=/usr/lib/ardour7/vamp

out="$(mktemp /tmp/corvel-latency-calls.XXXXXX.wav)"
trap 'rm -f "$out"' EXIT

render()
{
    gdb -q -batch -x "$here/latency-calls.py" -ex run -ex "info breakpoints" \
        --args /usr/lib/ardour7/utils/ardour7-export -o "$out" "$1" "$2" 2>&1
}

if [ "$runs" -eq 0 ]; then
    render "$1" "$2" | grep -E '^@@|^\* Done|exited|signal|^[0-9]+ +breakpoint|^[0-9]+\.[0-9]+ +y'
    exit 0
fi

export CORVEL_GDB_ORDER=1
late=0
for ((i = 1; i <= runs; ++i)); do
    # Columns: "@@" time "ms" label value thread lwp name.
    line="$(render "$1" "$2" | awk 'BEGIN { n = 0 }
        $1 == "@@" && $4 == "export:" && $5 == "start" && start == "" { start = $2 }
        $1 == "@@" && $4 == "hostRestartComponent" && $6 != "thread=1" { t[n] = $2; v[n] = $5; ++n }
        END {
            if (start == "") { print "no export start seen"; exit }
            s = sprintf ("export start at %.1f ms; restarts from other threads:", start)
            for (i = 0; i < n; ++i) s = s sprintf (" %s at %+.1f ms%s", v[i], t[i] - start, t[i] > start ? " (LATE)" : "")
            if (n == 0) s = s " none"
            print s
        }')"
    echo "run $i: $line"
    case "$line" in *LATE*) late=$((late + 1)) ;; esac
done
echo "runs with a restart from another thread after the export started: $late of $runs"

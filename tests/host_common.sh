# Sourced by the scripts that drive the built bundle through corvel-host (the window tests
# in tests/gui and the host's end-to-end cases):
#   source tests/host_common.sh
#   host_session NAME HOST BUNDLE_FOLDER
# sets host and bundle (an absolute path), makes a temporary folder work (removed when the
# script exits) and points HOME there, so that the Default preset the plug-in writes on
# loading never reaches the real home. fail counts a failure and goes on; end_session
# reports them all at the end.

host_session() {
    host=$2
    bundle=$(cd "$3" && pwd) || { echo "FAIL: no bundle folder at $3" >&2; exit 1; }
    work=$(mktemp -d "${TMPDIR:-/tmp}/corvel-$1.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    fresh_home "$work/home"
    failures=0
}

# fresh_home FOLDER: HOME and the XDG folders below it, for one run or a whole script.
fresh_home() {
    export HOME=$1
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$HOME"
}

need_display() {
    if [[ -z "${DISPLAY:-}" ]]; then
        echo "FAIL: no X display (DISPLAY is not set); scripts/test.sh and .ci/run start an Xvfb" >&2
        exit 1
    fi
}

# shots_folder [FOLDER]: where the script leaves its pictures (a folder in work if none).
shots_folder() {
    shots=${1:-$work/shots}
    mkdir -p "$shots"
}

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# end_session WHAT: exits with an error after any failure, else reports the pass.
end_session() {
    if ((failures > 0)); then
        exit 1
    fi
    echo "PASS: $*"
}

# run_host OUT ARGS...: runs the host with the bundle, its output into OUT and OUT.err; a
# failed run (or one that hangs for two minutes) ends the script.
run_host() {
    local out=$1; shift
    if ! timeout 120 "$host" --plugin "$bundle" "$@" >"$out" 2>"$out.err"; then
        cat "$out" "$out.err" >&2
        echo "FAIL: corvel-host $* exited with an error" >&2
        exit 1
    fi
}

# field LINE KEY: the value of KEY=... in one output line (quotes removed).
field() {
    local line=$1 key=$2
    if [[ $line =~ (^|[[:space:]])$key=\"([^\"]*)\" ]]; then
        echo "${BASH_REMATCH[2]}"
    elif [[ $line =~ (^|[[:space:]])$key=([^[:space:]]*) ]]; then
        echo "${BASH_REMATCH[2]}"
    fi
}

# entry OUT ID: the listed value of a state entry, as printed (a backslash is doubled).
entry() {
    local line
    line=$(grep -m1 "^state entry type=EXTRA id=\"$2\" " "$1") || { echo "none"; return; }
    field "$line" value
}

# colours OUT: how many colours the run's first screenshot holds.
colours() { field "$(grep -m1 '^editor screenshot ' "$1")" colours; }

# Sourced by the scripts that need an X display for the window tests and screenshots:
#   source scripts/xvfb.sh; start_xvfb
# starts Xvfb with one 2560 x 1600 x 24 screen on a display number nobody uses, exports
# DISPLAY and stops the server when the calling shell exits. The screen is that large
# because the plug-in window's maximum is 90 % of the screen: a smaller screen would clamp
# the tall window sizes the tests and screenshots ask for.

start_xvfb() {
    if ! command -v Xvfb >/dev/null; then
        echo "Xvfb is not installed (scripts/install-deps.sh installs it)" >&2
        return 1
    fi

    local log number
    log=$(mktemp "${TMPDIR:-/tmp}/corvel-xvfb.XXXXXX")
    # Well above the numbers desktops and other users take; a number another server holds
    # (its lock file exists, or the server refuses to start) is skipped.
    for number in $(seq 90 189); do
        [[ -e /tmp/.X$number-lock ]] && continue
        Xvfb ":$number" -screen 0 2560x1600x24 -nolisten tcp -noreset >"$log" 2>&1 &
        CORVEL_XVFB_PID=$!
        for _ in $(seq 100); do
            [[ -S /tmp/.X11-unix/X$number ]] && break
            kill -0 "$CORVEL_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        if [[ -S /tmp/.X11-unix/X$number ]] && kill -0 "$CORVEL_XVFB_PID" 2>/dev/null; then
            export DISPLAY=":$number"
            # shellcheck disable=SC2064 # the values are meant to be fixed now
            trap "kill $CORVEL_XVFB_PID 2>/dev/null || true; wait $CORVEL_XVFB_PID 2>/dev/null || true; rm -f '$log'" EXIT
            echo "Xvfb 2560x1600x24 on display $DISPLAY" >&2
            return 0
        fi
        kill "$CORVEL_XVFB_PID" 2>/dev/null || true
    done

    cat "$log" >&2
    rm -f "$log"
    echo "Xvfb did not start on any display from :90 to :189" >&2
    return 1
}

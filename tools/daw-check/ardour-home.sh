# Sourced by the checks in this folder:
#   source ardour-home.sh
#   find_scanner           sets scanner and ardourlib (Ardour's VST3 scanner and library
#                          folder), or prints SKIPPED and exits 0 when Ardour has none
#   ardour_home DIR BUNDLE points HOME (and the XDG folders) at DIR, copies the bundle to
#                          DIR/.vst3 and has Ardour's scanner list it there, so that the
#                          user's own Ardour settings and plug-ins stay untouched
find_scanner()
{
    scanner=""
    local candidate
    for candidate in /usr/lib/ardour7/ardour-vst3-scanner /usr/lib/ardour*/ardour-vst3-scanner; do
        [ -x "$candidate" ] && scanner="$candidate" && break
    done
    if [ -z "$scanner" ]; then
        echo "SKIPPED: ardour-vst3-scanner not found next to Ardour"
        exit 0
    fi
    ardourlib="$(dirname "$scanner")"
}

ardour_home()
{
    local home="$1" bundle="$2"
    mkdir -p "$home/.vst3"
    export HOME="$home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
    rm -rf "$HOME/.vst3/$(basename "$bundle")"
    cp -r "$bundle" "$HOME/.vst3/"
    # Ardour takes a cache entry as stale unless it is newer than the module, and the scanner
    # stamps it in whole seconds: the copy is dated back so a fresh entry always counts.
    find "$HOME/.vst3/$(basename "$bundle")" -exec touch -h -d "@$(($(date +%s) - 2))" {} +

    # Ardour lists a VST3 plug-in only once its scanner has written the cache entry.
    if ! LD_LIBRARY_PATH="$ardourlib" "$scanner" -f -q "$HOME/.vst3/$(basename "$bundle")"; then
        echo "FAIL: Ardour's scanner rejected the bundle"
        exit 1
    fi
}

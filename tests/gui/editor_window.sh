#!/usr/bin/env bash
# The built bundle's editor in a real window, through corvel-host, on the X display in
# DISPLAY:
#   editor_window.sh HOST BUNDLE
# It opens at its stored size, resizes with its fixed proportions, closes and re-opens with
# the same size and visualiser state; the saved state holds what the editor stores when it
# closes; the screenshot is a PNG of the window's size with a picture in it.
# HOME is a fresh temporary folder, so that the Default preset the plug-in writes stays there.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../host_common.sh"
host_session gui "$1" "$2"
need_display

# size OUT WHAT: "WIDTHxHEIGHT" of the first "editor WHAT" line.
size() {
    local line
    line=$(grep -m1 "^editor $2 " "$1") || { echo "none"; return; }
    echo "$(field "$line" width)x$(field "$line" height)"
}

# True when WxH keeps the proportions base_width : 689 to within a pixel of rounding.
keeps_proportions() {
    local w=${1%x*} h=${1#*x} base=$2
    awk -v w="$w" -v h="$h" -v b="$base" 'BEGIN { d = h - w * 689 / b; exit !(d > -1.01 && d < 1.01) }'
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header (bytes 16 to 23, big-endian).
png_size() {
    [[ $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "not-a-png"; return; }
    local b
    read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$1")"
    echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

# 1. A fresh instance: the window opens at the base size with the visualiser open; a
#    request that does not keep the proportions is adjusted; the picture is the window.
run_host "$work/fresh" --editor-size 1638x1100 --editor-screenshot "$work/fresh.png" \
    --list-state-entries --save-state "$work/fresh.state"
[[ $(size "$work/fresh" opened) == 1092x689 ]] || fail "a fresh instance opened at $(size "$work/fresh" opened), expected 1092x689"
resized=$(size "$work/fresh" resized)
[[ ${resized%x*} == 1638 ]] && keeps_proportions "$resized" 1092 \
    || fail "asked for 1638x1100 the window became $resized, not 1638 wide at 1092:689"
[[ $(png_size "$work/fresh.png") == "$resized" ]] || fail "the screenshot is $(png_size "$work/fresh.png"), the window $resized"
colours=$(colours "$work/fresh")
(( ${colours:-0} >= 100 )) || fail "the screenshot looks blank ($colours colours)"
# What the editor stores when it closes.
[[ "$(entry "$work/fresh" tl_k731_wwidth)x$(entry "$work/fresh" tl_k731_wheight)" == "$resized" ]] \
    || fail "the state holds $(entry "$work/fresh" tl_k731_wwidth)x$(entry "$work/fresh" tl_k731_wheight), the window was $resized"
[[ $(entry "$work/fresh" tl_k860_plotter_btn) == 2 ]] || fail "the state holds visualiser $(entry "$work/fresh" tl_k860_plotter_btn), expected 2 (open)"
[[ $(entry "$work/fresh" tl_k731_version) == 2.0.4 ]] || fail "the state holds version $(entry "$work/fresh" tl_k731_version)"

# 2. The saved project restored into a new instance, and the window closed and re-opened
#    within one instance: the same size and visualiser state each time.
run_host "$work/restored" --load-state "$work/fresh.state" --editor-reopen --list-state-entries
[[ $(size "$work/restored" opened) == "$resized" ]] || fail "the restored project opened at $(size "$work/restored" opened), saved as $resized"
[[ $(size "$work/restored" reopened) == "$resized" ]] || fail "the re-opened window is $(size "$work/restored" reopened), expected $resized"
[[ $(entry "$work/restored" tl_k860_plotter_btn) == 2 ]] || fail "the visualiser did not stay open"

# 3. The visualiser closed: the narrow window, resized to twice its base size.
run_host "$work/closed" --set-state-entry tl_k860_plotter_btn=1 --editor-size 744x1400 \
    --editor-screenshot "$work/closed.png" --editor-reopen --list-state-entries
[[ $(size "$work/closed" opened) == 372x689 ]] || fail "with the visualiser closed the window opened at $(size "$work/closed" opened), expected 372x689"
narrow=$(size "$work/closed" resized)
[[ $narrow == 744x1378 ]] || fail "asked for 744x1400 the narrow window became $narrow, expected 744x1378"
[[ $(size "$work/closed" reopened) == "$narrow" ]] || fail "the re-opened window is $(size "$work/closed" reopened), expected $narrow"
[[ $(png_size "$work/closed.png") == "$narrow" ]] || fail "the screenshot is $(png_size "$work/closed.png"), the window $narrow"
[[ $(entry "$work/closed" tl_k860_plotter_btn) == 1 ]] || fail "the visualiser did not stay closed"
[[ "$(entry "$work/closed" tl_k731_wwidth)x$(entry "$work/closed" tl_k731_wheight)" == "$narrow" ]] \
    || fail "the state holds $(entry "$work/closed" tl_k731_wwidth)x$(entry "$work/closed" tl_k731_wheight), the window was $narrow"

end_session "editor window"

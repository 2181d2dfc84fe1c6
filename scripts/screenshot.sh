#!/usr/bin/env bash
# Screenshots of the plug-in's window as a host shows it. Builds the VST3 bundle and the
# offline host (Release), opens the bundle's editor in corvel-host on the X display (an
# Xvfb of 2560 x 1600 x 24 when DISPLAY is not set), resizes it and captures it from the
# X server into <build>/screenshots/:
#   editor-1092x689.png    visualiser open, the default size
#   editor-372x689.png     visualiser closed
#   editor-744x1378.png    visualiser closed, twice the base size
#   editor-playing-{1,2}.png  the same while noise plays, 1.5 s apart (the meters move)
#   visualiser-noise.png   1638 x 1034 while the host plays noise, a band boosted
#   BUILD_DIR  build folder (default: build)
#   JOBS       parallel build jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bundle.sh
out="$PWD/$build/screenshots"

# The plug-in writes its Default preset below HOME/Documents when it loads; a fresh one in
# the build folder gives every run the same starting state.
export HOME="$PWD/$build/screenshot-home"
rm -rf "$HOME"
mkdir -p "$HOME" "$out"

if [[ -z "${DISPLAY:-}" ]]; then
    source scripts/xvfb.sh
    start_xvfb
fi

shoot() {
    local name=$1; shift
    "$host" --plugin "$bundle" "$@" --editor-wait 1000 --editor-screenshot "$out/$name.png" | grep '^editor '
}

shoot editor-1092x689 --editor-size 1092x689
shoot editor-372x689 --set-state-entry tl_k860_plotter_btn=1 --editor-size 372x689
shoot editor-744x1378 --set-state-entry tl_k860_plotter_btn=1 --editor-size 744x1378
# Two captures 1.5 s apart, in this order.
"$host" --plugin "$bundle" --set-state-entry tl_k860_plotter_btn=1 --editor-play --editor-play-swing 12 --level -6 --editor-size 744x1378 \
    --editor-wait 1500 --editor-screenshot "$out/editor-playing-1.png" --editor-screenshot "$out/editor-playing-2.png" | grep '^editor '
shoot visualiser-noise --editor-size 1638x1034 --editor-play --set-text "HMB Gain=9" --set-text "HMB Freq=2000"

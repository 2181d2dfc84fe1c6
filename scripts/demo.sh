#!/usr/bin/env bash
# Builds the plug-in and the offline host (Release), then renders three seconds of a sine
# sweep at 48 kHz through the built VST3 bundle with a few audible settings into
# <build>/demo-out.wav, printing the settings, the latency, the CPU time per second of
# audio and the output levels.
#   BUILD_DIR  build folder (default: build)
#   JOBS       parallel build jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bundle.sh

# The plug-in writes its Default preset below HOME/Documents when it loads; keep the
# demo's copy inside the build folder instead of the user's documents.
export HOME="$PWD/$build/demo-home"
mkdir -p "$HOME"

echo "Rendering through $bundle"
"$host" --plugin "$bundle" \
    --set-text "HMB Freq=2.0K" --set-text "HMB Gain=6" \
    --set-text "Hammer SW=1" --set-text "Voicing=30" \
    --signal sweep --duration 3 --level -12 --sample-rate 48000 --channels 2 \
    --output "$build/demo-out.wav"

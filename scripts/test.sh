#!/usr/bin/env bash
# Builds the plug-in, the tools and the tests, then runs the tests. The window tests (CTest
# label "gui") need an X display: without DISPLAY an Xvfb is started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
if [[ -z "${DISPLAY:-}" ]]; then
    source scripts/xvfb.sh
    start_xvfb
fi
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" ${CTEST_ARGS:-}

#!/usr/bin/env bash
# Builds and runs the benchmarks: the engine (settings D = defaults, E = boosted bands,
# F = E with OS, Hammer and Voicing 50; R = one response-curve refresh) and the spectrum view.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target corvel_bench
./build/bench/corvel_bench --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_report_aggregates_only=true "$@"

#!/usr/bin/env bash
# Builds and runs the benchmarks: the engine (settings D = defaults, E = boosted bands,
# F = E with OS, Hammer and Voicing 50; R = one response-curve refresh) and the spectrum
# view. The engine's cases run with the baseline kernels (and JUCE's oversampling stages)
# and with the kernels chosen for this processor; the table at the end puts both side by
# side with their ratio (baseline time / chosen time).
# Extra arguments go to the benchmark program (for instance --benchmark_filter=rate:48000).
# CORVEL_KERNELS=baseline makes the "chosen" column run the baseline kernels too;
# MARKDOWN=1 prints the comparison as the table rows of bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j8 --target corvel_bench

results=$(mktemp "${TMPDIR:-/tmp}/corvel-bench.XXXXXX")
trap 'rm -f "$results"' EXIT

echo "Processor: $(lscpu | sed -n 's/^Model name:[[:space:]]*//p' | head -n 1)"
echo "Features:  $(grep -o -w 'avx2\|fma\|avx512f' /proc/cpuinfo | sort -u | tr '\n' ' ')"
echo "Load:      $(uptime)"
echo

# The engine's cases first, into the table below (the CSV output needs every case to carry
# the same counters), then the spectrum view's.
./build/bench/corvel_bench --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
    --benchmark_filter='^(processBlock|engine|response|cell)Benchmark' \
    --benchmark_out="$results" --benchmark_out_format=csv "$@"
echo
./build/bench/corvel_bench --benchmark_filter='^spectrumViewBenchmark' "$@"

# Pairs each median (or single run) of kernels:0 with the one of kernels:1. The CSV columns are name,
# iterations, real_time, cpu_time, time_unit, ..., then the counters (cpu_ms_per_s,
# rt_factor); the header line names them.
echo
awk -F, -v markdown="${MARKDOWN:-0}" '
    function unquote(s) { gsub(/"/, "", s); return s }
    /^name,/ { for (i = 1; i <= NF; ++i) column[unquote($i)] = i; header = 1; next }
    ! header { next }
    {
        name = unquote($1)
        if (name ~ /_(mean|stddev|cv)$/) next   # medians when there are repetitions
        sub(/_median$/, "", name); sub(/\/min_time:[0-9.]+/, "", name)
        kernels = name; sub(/.*kernels:/, "", kernels)
        key = name; sub(/\/kernels:[0-9]+/, "", key)
        time[key, kernels] = $column["cpu_time"]; unit[key] = $column["time_unit"]
        rt[key, kernels] = ("rt_factor" in column) ? $column["rt_factor"] : ""
        if (! (key in seen)) { seen[key] = 1; order[++count] = key }
    }
    END {
        if (markdown)
        {
            print "| Case | baseline | chosen | ratio | baseline x real time | chosen x real time |"
            print "|---|---|---|---|---|---|"
        }
        else
        {
            printf "%-52s %14s %14s %8s %12s %12s\n", "case", "baseline", "chosen", "ratio", "baseline xRT", "chosen xRT"
        }

        for (i = 1; i <= count; ++i)
        {
            key = order[i]
            if (time[key, 0] == "" || time[key, 1] == "") continue
            ratio = time[key, 0] / time[key, 1]
            rt0 = rt[key, 0] == "" ? "" : sprintf("%.0f", rt[key, 0])
            rt1 = rt[key, 1] == "" ? "" : sprintf("%.0f", rt[key, 1])
            if (markdown)
                printf "| %s | %.3f %s | %.3f %s | %.2fx | %s | %s |\n", key, time[key, 0], unit[key], time[key, 1], unit[key], ratio, rt0, rt1
            else
                printf "%-52s %11.3f %-2s %11.3f %-2s %7.2fx %12s %12s\n", key, time[key, 0], unit[key], time[key, 1], unit[key], ratio, rt0, rt1
        }
    }' "$results"

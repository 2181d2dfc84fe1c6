#!/usr/bin/env bash
# Lists the symbols the given object files define for other units to use and fails on any
# but the wide kernels' entry points (and the compiler's reference to the exception
# personality routine, a data word every unit carries).
set -euo pipefail
allowed='^(vectorkernels::avx2CellKernels\(\)|vectorkernels::avx2HalfBandKernels\(int, int\)|DW\.ref\.__gxx_personality_v0)$'
status=0
for object in "$@"; do
    while read -r _ type name; do
        if [[ ! "$name" =~ $allowed ]]; then
            echo "$object defines $name ($type), which other units could link to" >&2
            status=1
        fi
    done < <(nm -C --defined-only --extern-only "$object")
    echo "$object: only the wide kernels' entry points"
done
exit $status

# Sourced by the scripts that run the built plug-in in corvel-host, from the project's root:
#   source scripts/bundle.sh
# builds the VST3 bundle and the offline host (Release) in BUILD_DIR (default: build) with
# JOBS parallel jobs (default: the number of processors), and sets build, host and bundle.

build="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVEL_BUILD_TOOLS=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --target K731Corvel_VST3 corvel-host -j"$jobs"

host="$build/tools/host/corvel-host"
bundle="$build/K731Corvel_artefacts/Release/VST3/K731 Corvel.vst3"

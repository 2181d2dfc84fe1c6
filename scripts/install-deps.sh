#!/usr/bin/env bash
# Installs the build and test dependencies on Debian 12 (through sudo unless run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo --preserve-env=DEBIAN_FRONTEND)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config ccache patch \
    juce-modules-source \
    libgtest-dev libbenchmark-dev \
    libfreetype-dev libfontconfig1-dev libasound2-dev \
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev libxtst-dev libgl-dev \
    libflac-dev libvorbis-dev libogg-dev \
    xvfb xauth fonts-dejavu-core >/dev/null

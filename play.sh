#!/usr/bin/env bash
# Installs what the game needs, builds it with its data, and starts it from its run directory.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
# A build directory of its own, so the test build's settings stay untouched.
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DHOVER_TESTS=OFF >/dev/null
cmake --build build-play -j"$(nproc)"
cd build-play/run
exec ./hovercraft "$@"

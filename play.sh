#!/usr/bin/env bash
# Installs what the game needs, builds it with its data, and starts it from its run directory.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHOVER_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
cd build/run
exec ./hovercraft "$@"

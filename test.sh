#!/usr/bin/env bash
# Installs what the tests need, builds the game and its tests twice (plain, then with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole suite on both.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)

# The house format (.clang-format): every C++ file must already be in it.
if ! git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror; then
  echo "Format check failed: run clang-format -i on the files named above." >&2
  exit 1
fi

# The folders' stack (CONTRIBUTING.md): no file includes a folder above its own.
bash tools/check-includes.sh

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

# Warnings are errors here, not in a player's build (play.sh).
run_suite build -DHOVER_WERROR=ON
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DHOVER_SANITIZE=ON -DHOVER_WERROR=ON

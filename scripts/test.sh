#!/usr/bin/env bash
# Installs what is missing, builds Navwright and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NAVWRIGHT_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON
cmake --build "$build" -j"$(nproc)"
# The GUI tests run without a display (ctest also turns the browser sandbox off for them, for root).
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$(nproc)"
# Fuzz the readers of outside input and run the core tests under AddressSanitizer and UBSan.
BUILD_ROOT="$build/robustness" "$root/scripts/robustness.sh"

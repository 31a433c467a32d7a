#!/usr/bin/env bash
# Builds Lumicheck with its tests and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
lumicheck_ensure_packages "${LUMICHECK_BUILD_PACKAGES[@]}" "${LUMICHECK_TEST_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)

echo "== Build (warnings are errors)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMICHECK_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"

echo "== Tests"
ctest --test-dir build/test --output-on-failure -j "$jobs"

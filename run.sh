#!/usr/bin/env bash
# Builds Lumicheck in release mode and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
lumicheck_ensure_packages "${LUMICHECK_BUILD_PACKAGES[@]}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show Lumicheck on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_TESTS=OFF >/dev/null
cmake --build build/release
exec ./build/release/lumicheck "$@"

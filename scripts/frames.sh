#!/usr/bin/env bash
# Measures the frame intervals of the moving line in the real display window on a private X
# server: the distribution of the time between frames against the screen's refresh interval.
#   scripts/frames.sh [WxH] [seconds] [line width] [speed]    (default 3840x2160 20 1 1)
# Environment: LUMICHECK_JOBS (build jobs, default 1), LUMICHECK_SKIP_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
size=${1:-3840x2160}
seconds=${2:-20}
command -v Xvfb >/dev/null || { echo "frames.sh: Xvfb is not installed" >&2; exit 1; }
if [ "${LUMICHECK_SKIP_BUILD:-}" != 1 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_TESTS=OFF \
        -DLUMICHECK_BENCH=ON >/dev/null
    cmake --build "$build" --target lumicheck_framebench -- -j"${LUMICHECK_JOBS:-1}" >/dev/null
fi
QT_QPA_PLATFORM=xcb exec "$root/scripts/with-xvfb.sh" "$size" "$build/bench/lumicheck_framebench" \
    "$seconds" "${3:-1}" "${4:-1}"

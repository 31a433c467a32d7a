#!/usr/bin/env bash
# Load run of the remote control server (not a test): 16 phones (or $1) pair, listen for pushes
# and make requests for 60 s (or $2) through 127.0.0.1, while the program's 50 ms tick is timed
# and its resident memory read before, during and after. Builds in build/bench (release).
#   scripts/remote-load.sh [CLIENTS] [SECONDS]
# Exits non-zero when a tick strays more than 10 ms from its period.
# Environment: LUMICHECK_BUILD_DIR (default build/bench), LUMICHECK_JOBS, LUMICHECK_SKIP_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMICHECK_BUILD_DIR:-$root/build/bench}
clients=${1:-16}
seconds=${2:-60}
command -v node >/dev/null || { echo "remote-load.sh: node is not installed" >&2; exit 1; }
if [ "${LUMICHECK_SKIP_BUILD:-}" != 1 ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_TESTS=OFF >/dev/null
    fi
    cmake -S "$root" -B "$build" -DLUMICHECK_BENCH=ON >/dev/null
    cmake --build "$build" --target lumicheck_remoteload -- -j"${LUMICHECK_JOBS:-1}" >/dev/null
fi
build=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export LUMICHECK_LOAD_CLIENTS=$root/bench/remote-load-clients.mjs
"$root/scripts/with-xvfb.sh" 1920x1080 env QT_QPA_PLATFORM=xcb "$build/bench/lumicheck_remoteload" "$clients" "$seconds"

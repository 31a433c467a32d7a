#!/usr/bin/env bash
# How long a patch from measurement software takes to reach the screen: a measurement, not a test
# (ctest does not run it). The program runs on a private 1920x1080 Xvfb with
# --pattern-generator resolve://127.0.0.1:PORT; a Resolve sender of our own (scripts/latency.py,
# under Debian's Python) listens on that port, sends full-field patches of alternating colours,
# and after each message's last byte reads the pixel in the middle of the screen through Xlib
# (python3-xlib) until it shows the new colour. Prints every sample, then the median and the 90th
# percentile in ms; exits non-zero when a patch never shows within 2 s or the program cannot start.
# The goal is a median of at most 60 ms.
#   scripts/latency.sh [build dir]           (default: build/test; the program must be built there)
# Environment: LUMICHECK_LATENCY_PATCHES (number of timed patches, default 40).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
program=$(cd "$build" 2>/dev/null && pwd)/lumicheck
if [ ! -x "$program" ]; then
    echo "latency.sh: no program at $program; build it first (cmake --build $build --target lumicheck)" >&2
    exit 1
fi
for tool in Xvfb /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "latency.sh: $tool is not installed" >&2; exit 1; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "latency.sh: python3-xlib is not installed" >&2; exit 1; }
exec "$root/scripts/with-xvfb.sh" 1920x1080 /usr/bin/python3 "$root/scripts/latency.py" "$program" \
    "${LUMICHECK_LATENCY_PATCHES:-40}"

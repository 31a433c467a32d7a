#!/usr/bin/env bash
# Takes the README's screenshots from the real program on a private 1024x768 X server:
#   tests/e2e/take-screenshots.sh [build-dir]
# The build directory (default build/test, as test.sh makes it) must hold lumicheck and
# tst_e2e. The pictures are written to docs/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
for program in "$build/lumicheck" "$build/tests/e2e/tst_e2e" "$build/tests/e2e/tst_screens" "$build/tests/e2e/tst_e2e_pictures"; do
    if [ ! -x "$program" ]; then
        echo "take-screenshots.sh: $program is missing; build the project first" >&2
        exit 1
    fi
done
mkdir -p "$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
LUMICHECK_BINARY="$build/lumicheck" LUMICHECK_SCREENSHOT_DIR="$root/docs/screenshots" \
    "$root/scripts/with-xvfb.sh" 1024x768 "$build/tests/e2e/tst_e2e" TakeScreenshots
LUMICHECK_BINARY="$build/lumicheck" LUMICHECK_SCREENSHOT_DIR="$root/docs/screenshots" \
    "$root/scripts/with-xvfb.sh" 1024x768 "$build/tests/e2e/tst_e2e_pictures" TakeScreenshots
# The two-screen desktop: the panel on the operator's screen, the module test on the wall.
LUMICHECK_BINARY="$build/lumicheck" LUMICHECK_SCREENSHOT_DIR="$root/docs/screenshots" LUMICHECK_WM=openbox \
    "$root/scripts/with-xvfb-2screens.sh" 1024x768+0+0 800x600+1024+0 -- "$build/tests/e2e/tst_screens" TakeScreenshot
# A measurement session: the patch in the test area, the panel's Measurement page beside it.
"$root/scripts/with-xvfb.sh" 1024x768 "$root/tests/e2e/screenshots/measurement.sh" "$build/lumicheck" \
    "$root/docs/screenshots/measurement.png"
ls -l "$root/docs/screenshots"

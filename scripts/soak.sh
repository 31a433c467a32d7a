#!/usr/bin/env bash
# Runs the soak test for a long time: the real program on a private 1920x1080 X server, driven
# through every test, the auto tests, the brightness keys, the panel and the mouse, while its
# resident memory and error output are watched. Builds what it needs in build/soak.
#
#   scripts/soak.sh [duration]     duration in seconds, or with a suffix m or h (default 1h);
#                                  LUMICHECK_SOAK_SECONDS is used when no argument is given
#
# The figures (resident memory at the start, after warm-up and at the end, growth, error output)
# are printed at the end; exits non-zero when the test fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
duration="${1:-${LUMICHECK_SOAK_SECONDS:-3600}}"
case "$duration" in
    *h) seconds=$(( ${duration%h} * 3600 )) ;;
    *m) seconds=$(( ${duration%m} * 60 )) ;;
    *) seconds=$duration ;;
esac
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [seconds | minutes m | hours h]" >&2; exit 2 ;;
esac

source "$root/scripts/packages.sh"
lumicheck_ensure_packages "${LUMICHECK_BUILD_PACKAGES[@]}" "${LUMICHECK_TEST_PACKAGES[@]}"

build="$root/build/soak"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target lumicheck tst_soak

echo "Soak test for $seconds s on a 1920x1080 screen, started $(date '+%F %T')"
status=0
(cd "$build/tests" && LUMICHECK_BINARY="$build/lumicheck" LUMICHECK_SOAK_SECONDS="$seconds" \
    "$root/scripts/with-xvfb.sh" 1920x1080 "$build/tests/tst_soak") || status=$?
echo "Soak test ended $(date '+%F %T') with exit code $status"
exit "$status"

#!/usr/bin/env bash
# Runs an aging program for a long time in the real program on a private X server and watches
# its resident memory: a run of days must not grow. The program loops quickly through solid
# colours, the moving line, the checkerboard and the border (two seconds a step), so that an
# hour holds thousands of step changes. Started from the display window's context menu.
#   scripts/soak-aging.sh [duration] [WxH]   duration in seconds or with m or h (default 1h),
#                                            screen default 1920x1080
# Prints the resident memory at the start, after a warm-up of a tenth of the run, and at the
# end; exits non-zero when it grew by more than 2 MB after the warm-up.
# Environment: LUMICHECK_JOBS (build jobs, default 1), LUMICHECK_SKIP_BUILD=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
duration=${1:-1h}
size=${2:-1920x1080}
case "$duration" in
    *h) seconds=$((${duration%h} * 3600)) ;;
    *m) seconds=$((${duration%m} * 60)) ;;
    *) seconds=$duration ;;
esac
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [seconds | minutes m | hours h] [WxH]" >&2; exit 2 ;;
esac

if [ "${LUMICHECK_SOAK_INSIDE:-}" != 1 ]; then
    for tool in Xvfb xdotool import; do
        command -v "$tool" >/dev/null || { echo "soak-aging.sh: $tool is not installed" >&2; exit 1; }
    done
    if [ "${LUMICHECK_SKIP_BUILD:-}" != 1 ]; then
        cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DLUMICHECK_TESTS=OFF -DLUMICHECK_BENCH=ON >/dev/null
        cmake --build "$root/build/bench" --target lumicheck -- -j"${LUMICHECK_JOBS:-1}" >/dev/null
    fi
    LUMICHECK_SOAK_INSIDE=1 exec "$root/scripts/with-xvfb.sh" "$size" "$0" "$seconds" "$size"
fi

work=$(mktemp -d)
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Six steps: red, the moving line, green, the checkerboard, blue, the border.
{
    echo '<!DOCTYPE SystemConfig>'
    echo '<SystemConfig>'
    echo '     <Section SectionName="AgingTest">'
    echo '          <Key Name="StepCount" Value="6"/>'
    step=0
    for step_values in "100 255 0 0" "10 0 0 0" "100 0 255 0" "11 0 0 0" "100 0 0 255" "14 0 0 0"; do
        step=$((step + 1))
        # shellcheck disable=SC2086
        set -- $step_values
        echo "          <Key Name=\"Mode$step\" Value=\"$1\"/>"
        echo "          <Key Name=\"Red$step\" Value=\"$2\"/>"
        echo "          <Key Name=\"Green$step\" Value=\"$3\"/>"
        echo "          <Key Name=\"Blue$step\" Value=\"$4\"/>"
        echo "          <Key Name=\"Seconds$step\" Value=\"2\"/>"
    done
    echo '     </Section>'
    echo '</SystemConfig>'
} >"$work/SystemConfig.xml"

cd "$work"
QT_QPA_PLATFORM=xcb "$root/build/bench/lumicheck" >"$work/lumicheck.log" 2>&1 &
program=$!
window=
for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ { print $2 }')
        [ "$geometry" = "$size" ] && window=$id
    done
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "soak-aging.sh: the display window did not appear" >&2; exit 1; }
xdotool mousemove 300 100
xdotool windowfocus --sync "$window"
sleep 1
# Start Aging is the eighth entry of the context menu.
xdotool click 3
sleep 0.5
xdotool key Down Down Down Down Down Down Down Down Return
sleep 1

pixel() { import -window root -crop 1x1+5+5 txt:- 2>/dev/null | awk 'NR == 2 { print $3 }'; }
first=$(pixel)
seen=$first
for _ in $(seq 1 20); do
    sleep 0.5
    now=$(pixel)
    [ "$now" != "$first" ] && seen=$now && break
done
if [ "$seen" = "$first" ]; then
    echo "soak-aging.sh: the aging program did not start (the screen stays $first)" >&2
    exit 1
fi

rss() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$program/status"; }
start_rss=$(rss)
warmup=$((seconds / 10))
[ "$warmup" -lt 30 ] && warmup=30
[ "$warmup" -ge "$seconds" ] && warmup=$((seconds / 2))
echo "Aging soak for $seconds s at $size, started $(date '+%F %T'); resident memory in kB"
printf "%8s %10s\n" "second" "VmRSS"
printf "%8d %10d\n" 0 "$start_rss"
elapsed=0
warm_rss=
peak_after=0
step=$((seconds / 20))
[ "$step" -lt 5 ] && step=5
while [ "$elapsed" -lt "$seconds" ]; do
    sleep "$step"
    elapsed=$((elapsed + step))
    kill -0 "$program" 2>/dev/null || { echo "soak-aging.sh: the program ended" >&2; cat "$work/lumicheck.log" >&2; exit 1; }
    now=$(rss)
    printf "%8d %10d\n" "$elapsed" "$now"
    if [ -z "$warm_rss" ] && [ "$elapsed" -ge "$warmup" ]; then
        warm_rss=$now
    elif [ -n "$warm_rss" ] && [ "$now" -gt "$peak_after" ]; then
        peak_after=$now
    fi
done
end_rss=$(rss)
[ -z "$warm_rss" ] && warm_rss=$start_rss
[ "$peak_after" -lt "$end_rss" ] && peak_after=$end_rss
growth=$((peak_after - warm_rss))
echo "start $start_rss kB, after warm-up $warm_rss kB, end $end_rss kB, largest growth after warm-up $growth kB"
xdotool key Escape
if [ "$growth" -gt 2048 ]; then
    echo "soak-aging.sh: resident memory grew by $growth kB after the warm-up" >&2
    exit 1
fi
echo "resident memory flat"

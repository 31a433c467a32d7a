#!/usr/bin/env bash
# Builds the drawing benchmarks in release mode (build/bench) and prints one table per screen size:
# the time of every drawing case and its ratio to the floor F (one QImage::fill of the screen,
# measured in the same run), GStreamer's videotestsrc at the same size as a peer reference when it
# is installed, and the memory of the program itself after start and after every picture was shown.
#   scripts/bench.sh [WxH[xD]...]      (default: 1920x1080 3840x2160 7680x4320)
# A screen of depth 30 (3840x2160x30) shows 10-bit frames as they are; the program then runs
# with 10 bits a colour for the memory rows.
# Environment: LUMICHECK_JOBS (build jobs, default 1), LUMICHECK_SKIP_BUILD=1,
# LUMICHECK_BENCH_ARGS (passed to the benchmark program, e.g. --reference).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench

if [ "${LUMICHECK_BENCH_INSIDE:-}" != 1 ]; then
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "bench.sh: $tool is not installed" >&2; exit 1; }
    done
    if [ "${LUMICHECK_SKIP_BUILD:-}" != 1 ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_TESTS=OFF \
            -DLUMICHECK_BENCH=ON >/dev/null
        cmake --build "$build" --target lumicheck lumicheck_bench -- -j"${LUMICHECK_JOBS:-1}" >/dev/null
    fi
    if ! command -v gst-launch-1.0 >/dev/null; then
        echo "GStreamer (gst-launch-1.0 with videotestsrc) is not installed: the peer reference rows are left out."
        echo "On Debian: apt-get install gstreamer1.0-tools gstreamer1.0-plugins-base"
    fi
    [ $# -gt 0 ] || set -- 1920x1080 3840x2160 7680x4320
    for size in "$@"; do
        echo
        LUMICHECK_BENCH_INSIDE=1 "$root/scripts/with-xvfb.sh" "$size" "$0" "$size"
    done
    exit 0
fi

# From here on we run on a private Xvfb server of the given size.
size=$1
depth=
case "$size" in *x*x*) depth=${size##*x} size=${size%x*} ;; esac
width=${size%x*}
height=${size#*x}
bits=()
[ "$depth" = 30 ] && bits=(--set DisplaySetting/BitDepth=10)
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck disable=SC2086
"$build/bench/lumicheck_bench" ${LUMICHECK_BENCH_ARGS:-} 2>/dev/null | tee "$work/table"
floor=$(sed -n 's/.* = one QImage::fill of the screen = \([0-9.]*\) ms.*/\1/p' "$work/table")
wide=0
[ "$size" = 3840x2160 ] && wide=1
huge=0
[ "$size" = 7680x4320 ] && huge=1

# One more row of the table: case, milliseconds, target ratio (empty for none).
row() {
    awk -v name="$1" -v ms="$2" -v floor="$floor" -v target="${3:-}" 'BEGIN {
        ratio = ms / floor
        verdict = ""; shown = ""
        if (target != "") { shown = "<= " target " F"; verdict = (ratio <= target) ? "met" : "MISSED" }
        printf "%-40s %10.3f %8.2f %10s  %s\n", name, ms, ratio, shown, verdict
    }'
}

# Microseconds a command takes; fails when the command does.
elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || return 1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

if command -v gst-launch-1.0 >/dev/null; then
    for pattern in solid-color checkers-1 gradient; do
        caps="video/x-raw,format=BGRx,width=$width,height=$height"
        # The time of one frame is the difference between 300 frames and 1, each the best of five
        # runs, so that the pipeline's start-up is not counted.
        one=
        many=
        for _ in 1 2 3 4 5; do
            t=$(elapsed gst-launch-1.0 -q videotestsrc num-buffers=1 pattern="$pattern" ! "$caps" ! fakesink) || break
            if [ -z "$one" ] || [ "$t" -lt "$one" ]; then one=$t; fi
            t=$(elapsed gst-launch-1.0 -q videotestsrc num-buffers=300 pattern="$pattern" ! "$caps" ! fakesink) || break
            if [ -z "$many" ] || [ "$t" -lt "$many" ]; then many=$t; fi
        done
        if [ -z "$one" ] || [ -z "$many" ]; then
            echo "peer: videotestsrc $pattern did not run"
            continue
        fi
        best=$(awk -v a="$one" -v b="$many" 'BEGIN { printf "%.4f", (b - a) / 299 / 1000 }')
        row "peer: videotestsrc $pattern, per frame" "$best"
    done
fi

# Memory of the real program, right after start and after every test was shown once: the peak
# (VmHWM) and what is resident now (VmRSS), each against its target in MB where there is one.
mb() { awk -v key="$1" '$1 == key ":" { printf "%.1f", $2 / 1024 }' "/proc/$program/status"; }
memory_value() {
    local label=$1 value=$2 target=$3 verdict=""
    if [ -n "$target" ]; then
        verdict=$(awk -v v="$value" -v t="$target" 'BEGIN { print (v <= t) ? "met" : "MISSED" }')
        target="<= $target MB"
    fi
    printf "%-40s %10s %8s %10s  %s\n" "$label" "$value MB" "" "$target" "$verdict"
}
memory_row() {
    memory_value "$1, peak (VmHWM)" "$(mb VmHWM)" "${2:-}"
    memory_value "$1, resident (VmRSS)" "$(mb VmRSS)" "${3:-}"
}

cd "$work"
"$build/lumicheck" "${bits[@]}" >"$work/lumicheck.log" 2>&1 &
program=$!
window=
for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ { print $2 }')
        case "$geometry" in
        "$size") window=$id ;;
        680x339 | "") ;;
        # A message box at start (a catalogue that did not load) is answered so the program goes on.
        *) xdotool windowfocus --sync "$id" key Return 2>/dev/null || true ;;
        esac
    done
    [ -n "$window" ] && break
    sleep 0.05
done
if [ -z "$window" ]; then
    echo "bench.sh: the display window did not appear" >&2
    cat "$work/lumicheck.log" >&2
    exit 1
fi
sleep 1
memory_row "memory after start" "$([ $wide = 1 ] && echo 200)"
xdotool mousemove 900 100
xdotool windowfocus --sync "$window"
# Each picture is shown with its cross, as under an operator's hand on the mouse.
for key in F1 F2 F3 F4 F5 F6 F2; do
    xdotool key "$key"
    sleep 0.4
    xdotool mousemove 901 101
    sleep 0.1
    xdotool mousemove 900 100
    sleep 0.3
done
memory_row "memory after every test" "$([ $wide = 1 ] && echo 400)$([ $huge = 1 ] && echo 500)" \
    "$([ $wide = 1 ] && echo 150)"
xdotool key Escape
for _ in $(seq 1 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
done

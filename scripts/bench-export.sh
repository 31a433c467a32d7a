#!/usr/bin/env bash
# Times the export of the built program, as an operator runs it (whole process, start included,
# best of N runs): 3840x2160 PNG pictures, and 1920x1080 video at 60 frames a second, lossless
# (FFV1/Matroska) and H.264 MP4, and both at 10 bits a colour (H.265 for the MP4), with the speed
# against real time. A lossless frame equal to the one before reuses its encoding, so still and
# slow tests encode far faster than the moving line.
#   scripts/bench-export.sh [runs]          (default: 3)
# Environment: LUMICHECK_JOBS (build jobs, default 1), LUMICHECK_SKIP_BUILD=1,
# LUMICHECK_BINARY (a program to time instead of building one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench
runs=${1:-3}

program=${LUMICHECK_BINARY:-}
if [ -z "$program" ]; then
    if [ "${LUMICHECK_SKIP_BUILD:-}" != 1 ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_TESTS=OFF >/dev/null
        cmake --build "$build" --target lumicheck -- -j"${LUMICHECK_JOBS:-1}" >/dev/null
    fi
    program=$build/lumicheck
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# No display: the export picks its platform itself, as over ssh.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

# best_of <runs> <command...>: the shortest wall time in seconds.
best_of() {
    local count=$1
    shift
    local best= start end took
    for _ in $(seq "$count"); do
        start=$(date +%s.%N)
        "$@" >/dev/null 2>"$work/errors" || { cat "$work/errors" >&2; echo "failed: $*" >&2; exit 1; }
        end=$(date +%s.%N)
        took=$(echo "$end - $start" | bc -l)
        if [ -z "$best" ] || [ "$(echo "$took < $best" | bc -l)" = 1 ]; then best=$took; fi
    done
    printf '%.3f' "$best"
}

echo "PNG at 3840x2160 (target: at most 1 s each; best of $runs)"
printf '%-34s %8s %10s\n' case seconds bytes
png_case() {
    local name=$1
    shift
    local took
    took=$(best_of "$runs" "$program" --export "$work/out.png" --size 3840x2160 "$@")
    printf '%-34s %8s %10s\n' "$name" "$took" "$(stat -c %s "$work/out.png")"
}
png_case "main picture" --pattern main
png_case "gray, white" --pattern gray --set GrayTest/GrayColor=3
png_case "gradient, red/green/blue" --pattern gradient --set GradientTest/GradientColor=5
png_case "grid, slanting grid, spacing 10" --pattern grid --set GridTest/GridMode=5
png_case "grid, lines, spacing 1" --pattern grid --set GridTest/GridMode=4 --set GridTest/LineSpace=1
png_case "point lattice" --pattern point
png_case "modules 40x30 with numbers" --pattern module

echo
frames=600
echo "Video at 1920x1080, $frames frames at 60 per second = 10 s (target: faster than real time; best of $runs)"
printf '%-44s %8s %8s %12s\n' case seconds x-real bytes
video_case() {
    local name=$1 file=$2
    shift 2
    local took
    took=$(best_of "$runs" "$program" --export "$work/$file" --size 1920x1080 --frames $frames --fps 60 "$@")
    printf '%-44s %8s %8.2f %12s\n' "$name" "$took" "$(echo "10 / $took" | bc -l)" "$(stat -c %s "$work/$file")"
}
video_case "lossless FFV1/MKV: grid auto test, 3 colours" out.mkv --pattern grid --set GridTest/GridColor=3
video_case "lossless FFV1/MKV: gradient" out.mkv --pattern gradient --set GradientTest/GradientColor=5
# Every frame of the moving line is new, so nothing is reused: this is the encoder's own pace.
video_case "lossless FFV1/MKV: moving line" out.mkv --pattern moving-line
video_case "H.264 4:4:4 MP4: grid auto test, 3 colours" out.mp4 --pattern grid --set GridTest/GridColor=3
video_case "H.264 4:4:4 MP4: moving line" out.mp4 --pattern moving-line
# At 10 bits a colour the program makes the encoder's planes itself.
video_case "lossless FFV1/MKV, 10 bits: gradient" out.mkv --pattern gradient --set DisplaySetting/BitDepth=10
video_case "H.265 4:4:4 10-bit MP4: gradient" out.mp4 --pattern gradient --set DisplaySetting/BitDepth=10
video_case "H.265 4:4:4 10-bit MP4: moving line" out.mp4 --pattern moving-line --set DisplaySetting/BitDepth=10

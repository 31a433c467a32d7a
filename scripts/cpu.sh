#!/usr/bin/env bash
# Measures how much of one CPU core Lumicheck and the X server use over 10 s in four states:
# the moving line (test mode 10, one pixel a frame at the screen's refresh rate), a static
# pattern with the pointer still, the pointer moving, and the grid test animating.
#   scripts/cpu.sh [WxH...]      (default 1920x1080 3840x2160)
# Runs the release build of build/bench (built first if needed) on a private Xvfb server per size.
# Targets: at 1920x1080 a static pattern at most 2 % for each process and the grid test at most
# 25 % for Lumicheck; at 3840x2160 the pointer moving at most 5 % for Lumicheck.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${LUMICHECK_CPU_SECONDS:-10}

if [ "${LUMICHECK_CPU_INSIDE:-}" != 1 ]; then
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "cpu.sh: $tool is not installed" >&2; exit 1; }
    done
    if [ "${LUMICHECK_SKIP_BUILD:-}" != 1 ]; then
        cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DLUMICHECK_TESTS=OFF -DLUMICHECK_BENCH=ON >/dev/null
        cmake --build "$root/build/bench" --target lumicheck -- -j"${LUMICHECK_JOBS:-1}" >/dev/null
    fi
    [ $# -gt 0 ] || set -- 1920x1080 3840x2160
    status=0
    for size in "$@"; do
        LUMICHECK_CPU_INSIDE=1 "$root/scripts/with-xvfb.sh" "$size" "$0" "$size" || status=1
        echo
    done
    exit $status
fi

size=$1

# From here on we run under with-xvfb.sh, whose other child is the X server.
server=$(pgrep -P "$PPID" -x Xvfb | head -n 1) || true
if [ -z "$server" ]; then
    echo "cpu.sh: the X server's process was not found" >&2
    exit 1
fi
work=$(mktemp -d)
program=
mover=
cleanup() {
    [ -n "$mover" ] && kill "$mover" 2>/dev/null && wait "$mover" 2>/dev/null
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Clock ticks of user and system time a process has used so far.
cpu_ticks() {
    # The command name may hold spaces; the fields after it are counted from the closing bracket.
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo $((${12} + ${13}))
}

# Percent of one core that each process used over the measuring window, with the verdicts on the
# targets given (empty for none): the program's and the X server's.
measure() {
    local label=$1 program_target=${2:-} server_target=${3:-} hz program_before server_before start end
    local program_after server_after
    hz=$(getconf CLK_TCK)
    program_before=$(cpu_ticks "$program")
    server_before=$(cpu_ticks "$server")
    start=$(date +%s%N)
    sleep "$seconds"
    program_after=$(cpu_ticks "$program")
    server_after=$(cpu_ticks "$server")
    end=$(date +%s%N)
    awk -v label="$label" -v p=$((program_after - program_before)) -v s=$((server_after - server_before)) \
        -v hz="$hz" -v ns=$((end - start)) -v pt="$program_target" -v st="$server_target" '
        function verdict(value, target) {
            if (target == "") return ""
            return sprintf("<= %s %% %s", target, (value <= target) ? "met" : "MISSED")
        }
        BEGIN {
            t = ns / 1e9; pv = 100 * p / hz / t; sv = 100 * s / hz / t
            targets = verdict(pv, pt)
            if (st != "") targets = targets "; X server " verdict(sv, st)
            printf "%-34s %9.1f %% %9.1f %%  %s\n", label, pv, sv, targets
        }'
}

cd "$work"
# The program starts on the moving line, which has no key of its own; the keys then lead on.
cat >"$work/SystemConfig.xml" <<'XML'
<!DOCTYPE SystemConfig>
<SystemConfig>
     <Section SectionName="GlobalSetting">
          <Key Name="TestMode" Value="10"/>
     </Section>
</SystemConfig>
XML
QT_QPA_PLATFORM=xcb "$root/build/bench/lumicheck" >"$work/lumicheck.log" 2>&1 &
program=$!

# The display window is the one that covers the whole screen. A message box that comes up at
# start (a catalogue that did not load) is answered so the program goes on.
window=
for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ { print $2 }')
        case "$geometry" in
        "$size") window=$id ;;
        680x339 | "") ;;
        *) xdotool windowfocus --sync "$id" key Return 2>/dev/null || true ;;
        esac
    done
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "cpu.sh: the display window did not appear" >&2; cat "$work/lumicheck.log" >&2; exit 1; }

# Without a window manager the window under the pointer needs the input focus for its keys.
xdotool mousemove 900 100
xdotool windowfocus --sync "$window"
sleep 1

echo "CPU share of one core at $size over ${seconds} s"
printf "%-34s %11s %11s  %s\n" "state" "lumicheck" "X server" "target"
# Each picture keeps its own pointer, so the mouse is nudged after every key to put the cross on
# the picture now shown, as an operator's hand on the mouse would.
show() {
    xdotool key "$1"
    sleep 0.3
    xdotool mousemove 901 101
    sleep 0.1
    xdotool mousemove 900 100
    sleep 1
}

measure "moving line (test mode 10)"

show F2
full_hd=
[ "$size" = 1920x1080 ] && full_hd=1
measure "static pattern, pointer still" "${full_hd:+2}" "${full_hd:+2}"

(
    while true; do
        for x in 700 760 820 880 940 1000 940 880 820 760; do
            xdotool mousemove "$x" 300
            sleep 0.02
        done
    done
) &
mover=$!
sleep 0.5
measure "pointer moving" "$([ "$size" = 3840x2160 ] && echo 5)"
kill "$mover"
wait "$mover" 2>/dev/null || true
mover=

show F4
measure "grid test animating (F4)" "${full_hd:+25}"

xdotool key Escape
for _ in $(seq 1 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
done

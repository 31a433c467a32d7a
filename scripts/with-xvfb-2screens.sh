#!/usr/bin/env bash
# Runs a command on a private Xvfb server that Qt sees as two screens (RandR 1.5 monitors):
#   with-xvfb-2screens.sh [A_GEOMETRY B_GEOMETRY] -- command [args...]
# Geometries are WxH+X+Y; the defaults are A = 1920x1080+0+0 (primary, "DP-A") and
# B = 1280x1024+1920+0 ("DP-B"). The root window is the bounding box of both, and any part of
# it that lies on no screen is black. Xvfb picks a free display itself (-displayfd), so any
# number of these can run side by side. Set LUMICHECK_WM=openbox to run the command under openbox.
# The command can unplug and replug B with `xrandr --delmonitor DP-B` and `xrandr --setmonitor`.
set -uo pipefail
source "$(dirname "$0")/x-display.sh"
a=1920x1080+0+0
b=1280x1024+1920+0
if [ "${1:-}" != "--" ] && [ $# -ge 3 ] && [ "${3:-}" = "--" ]; then
    a=$1
    b=$2
    shift 2
fi
[ "${1:-}" = "--" ] && shift
right() { echo "$1" | awk -F'[x+]' '{ print $1 + $3 }'; }
bottom() { echo "$1" | awk -F'[x+]' '{ print $2 + $4 }'; }
# WxH+X+Y -> W/mmWxH/mmH+X+Y at 96 dpi, as xrandr --setmonitor wants it.
monitor() { echo "$1" | awk -F'[x+]' '{ printf "%d/%dx%d/%d+%d+%d", $1, $1*254/960, $2, $2*254/960, $3, $4 }'; }
w=$(( $(right "$a") > $(right "$b") ? $(right "$a") : $(right "$b") ))
h=$(( $(bottom "$a") > $(bottom "$b") ? $(bottom "$a") : $(bottom "$b") ))
work=$(mktemp -d)
# -noreset: without it Xvfb resets when its last client (xrandr) disconnects and forgets the monitors.
Xvfb -displayfd 3 -screen 0 "${w}x${h}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
cleanup() {
    x_stop "$x_wm" "$server"
    rm -rf "$work"
}
trap cleanup EXIT
x_wait_display with-xvfb-2screens.sh "$server" "$work/display" "$work/xvfb.log" || exit 1
# Binding A to Xvfb's only output ("screen") replaces the automatic whole-root monitor.
xrandr --setmonitor '*DP-A' "$(monitor "$a")" screen >/dev/null || exit 1
xrandr --setmonitor 'DP-B' "$(monitor "$b")" none >/dev/null || exit 1
x_start_window_manager "$work/openbox.log"
"$@"

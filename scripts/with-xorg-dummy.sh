#!/usr/bin/env bash
# Runs a command on a private Xorg server with the dummy driver and two real RandR outputs
# (scripts/xorg-dummy-2out.conf): DUMMY0 1920x1080+0+0, the primary, and DUMMY1 1280x1024+1920+0.
#   with-xorg-dummy.sh command [args...]
# Unlike the monitors of with-xvfb-2screens.sh, an output's mode can be changed in place while
# the command runs (`xrandr --output DUMMY1 --mode 1024x768_60`), as with a real display.
# Xorg picks a free display itself (-displayfd). Any user can start it where Debian's
# xserver-xorg-legacy wrapper is not installed; where it is, only root may start it without a
# console, so for anyone else a server that does not start gives exit code 77, which ctest takes
# as "skipped". Set LUMICHECK_WM=openbox to run the command under
# openbox.
set -uo pipefail
source "$(dirname "$0")/x-display.sh"
[ "${1:-}" = "--" ] && shift
config="$(cd "$(dirname "$0")" && pwd)/xorg-dummy-2out.conf"
work=$(mktemp -d)
# -noreset: the server would otherwise reset, and forget every mode set by xrandr, when its last
# client disconnects. No input devices, no console of its own.
Xorg -displayfd 3 -config "$config" -noreset -nolisten tcp -novtswitch -sharevts \
    -logfile "$work/xorg.log" 3>"$work/display" >"$work/xorg.out" 2>&1 &
server=$!
cleanup() {
    x_stop "$x_wm" "$server"
    rm -rf "$work"
}
trap cleanup EXIT
x_wait_display with-xorg-dummy.sh "$server" "$work/display" "$work/xorg.out" "$work/xorg.log"
case $? in
0) ;;
# An Xorg that only root may start: ctest's "skipped" for anyone else.
2) [ "$(id -u)" -ne 0 ] && exit 77 || exit 1 ;;
*) exit 1 ;;
esac
# The outputs are up with the display number; wait for both to be reported, to be sure.
for _ in $(seq 1 100); do
    [ "$(xrandr --listmonitors 2>/dev/null | grep -c 'DUMMY[01]$')" = 2 ] && break
    sleep 0.05
done
x_start_window_manager "$work/openbox.log"
"$@"

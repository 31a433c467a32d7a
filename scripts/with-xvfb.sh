#!/usr/bin/env bash
# Runs a command on a private Xvfb server of the given size:
#   with-xvfb.sh WxH command [args...]
#   with-xvfb.sh WxHxD command [args...]   (depth D, e.g. 30 for 10 bits a colour; 24 otherwise)
# Xvfb picks a free display itself (-displayfd), so any number of these can run side by side.
# -noreset: by default Xvfb resets whenever its last client leaves, and the tests start and end
# the program again and again; no reset, no moment in which a new client may be turned away.
set -uo pipefail
source "$(dirname "$0")/x-display.sh"
size=$1
shift
case $size in
*x*x*) screen=$size ;;
*) screen=${size}x24 ;;
esac
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
cleanup() {
    x_stop "$server"
    rm -rf "$work"
}
trap cleanup EXIT
x_wait_display with-xvfb.sh "$server" "$work/display" "$work/xvfb.log" || exit 1
"$@"

#!/usr/bin/env bash
# Runs a command inside a private weston whose outputs can be unplugged while clients run:
#   with-weston.sh command [args...]
# weston runs with its x11 backend in a private Xvfb, so each output (X1 1920x1080 at 0,0, X2
# 1280x1024 at 1920,0, from scripts/weston/x11-2out.ini) is an X window. A WM_DELETE_WINDOW
# message to that window destroys the output, as a pulled cable does. Keys typed into the Xvfb
# (xdotool) reach the focused Wayland client; weston-screenshooter captures all outputs.
#
# The command gets WAYLAND_DISPLAY (an absolute path) and a private 0700 XDG_RUNTIME_DIR, and no
# DISPLAY, so the program picks Wayland the way it does on a desktop; the Xvfb is named in
# LUMICHECK_WESTON_X11 for the tools that press keys and unplug outputs.
set -uo pipefail
source "$(dirname "$0")/x-display.sh"
base=$(mktemp -d)
server_dir=$base/weston
client_dir=$base/client
mkdir -m 700 "$server_dir" "$client_dir"
Xvfb -displayfd 3 -screen 0 3200x1080x24 -nolisten tcp 3>"$base/display" 2>"$base/xvfb.log" &
xserver=$!
server=
cleanup() {
    x_stop "$server" "$xserver"
    rm -rf "$base"
}
trap cleanup EXIT
x_wait_display with-weston.sh "$xserver" "$base/display" "$base/xvfb.log" || exit 1
x11_display=$DISPLAY
# --debug lets weston-screenshooter capture.
env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET DISPLAY="$x11_display" XDG_RUNTIME_DIR="$server_dir" \
    weston --config="$(dirname "$(readlink -f "$0")")/weston/x11-2out.ini" --backend=x11-backend.so \
    --use-pixman --output-count=2 --socket=wayland-1 --debug >"$base/weston.log" 2>&1 &
server=$!
started=
# Up to a minute: a compositor starting beside a full build on two cores can be slow.
for _ in $(seq 1 1200); do
    if [ -S "$server_dir/wayland-1" ] &&
        [ "$(DISPLAY="$x11_display" xwininfo -root -children 2>/dev/null | grep -c '"Weston Compositor - X')" -ge 2 ]; then
        started=1
        break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$started" ]; then
    cat "$base/weston.log" >&2
    echo "with-weston.sh: weston did not start" >&2
    exit 1
fi
export WAYLAND_DISPLAY=$server_dir/wayland-1
export XDG_RUNTIME_DIR=$client_dir
export LUMICHECK_WESTON_X11=$x11_display
unset DISPLAY QT_QPA_PLATFORM
"$@"

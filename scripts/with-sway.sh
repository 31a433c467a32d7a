#!/usr/bin/env bash
# Runs a command inside a private headless sway (Wayland, no X server, no GPU):
#   with-sway.sh CONFIG command [args...]
# CONFIG is a sway config such as scripts/sway/scale-1.config (two outputs, HEADLESS-1 and
# HEADLESS-2). The command gets a Wayland session of its own: WAYLAND_DISPLAY (an absolute path),
# a private 0700 XDG_RUNTIME_DIR, SWAYSOCK for swaymsg, no DISPLAY and no QT_QPA_PLATFORM, so
# the program picks its platform the way it does on a desktop. grim -o OUTPUT captures one output.
#
# sway refuses to run as root; then it runs as the user nobody, in a folder nobody can reach.
# Everything it leaves is removed at the end, and sway is stopped by its own process id.
set -uo pipefail
# No session bus daemon autolaunched (dbus-x11) and left behind by the programs of the run.
export DBUS_SESSION_BUS_ADDRESS=disabled:
config=$(readlink -f "$1")
shift
base=$(mktemp -d)
chmod 755 "$base"
server_dir=$base/sway
client_dir=$base/client
mkdir -m 700 "$server_dir" "$client_dir"
cp "$config" "$server_dir/sway.config"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$server_dir"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK HOME="$server_dir" XDG_RUNTIME_DIR="$server_dir" \
    WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${run_as[@]}" sway -c "$server_dir/sway.config" >"$base/sway.log" 2>&1 &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$base"
}
trap cleanup EXIT
started=
# Up to a minute: a compositor starting beside a full build on two cores can be slow.
for _ in $(seq 1 1200); do
    if [ -S "$server_dir/wayland-1" ] && ls "$server_dir"/sway-ipc.*.sock >/dev/null 2>&1; then
        started=1
        break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$started" ]; then
    cat "$base/sway.log" >&2
    echo "with-sway.sh: sway did not start" >&2
    exit 1
fi
export WAYLAND_DISPLAY=$server_dir/wayland-1
SWAYSOCK=$(ls "$server_dir"/sway-ipc.*.sock | head -n 1)
export SWAYSOCK
export XDG_RUNTIME_DIR=$client_dir
unset DISPLAY QT_QPA_PLATFORM
# The outputs are configured just after the sockets appear; wait until both report their mode.
for _ in $(seq 1 600); do
    [ "$(swaymsg -t get_outputs -r 2>/dev/null | grep -c '"current_mode"')" -ge 2 ] && break
    sleep 0.05
done
"$@"

#!/usr/bin/env bash
# The README's picture of a measurement session, run on a private X server by take-screenshots.sh:
#   measurement.sh LUMICHECK OUTPUT.png
# A Resolve sender of our own on 127.0.0.1 sends a 10-bit patch over a gray background every second; the wall's
# test area is the screen's upper right quarter, so that the panel beside it keeps its place and
# shows its Measurement page.
set -euo pipefail
program=$(realpath "$1")
output=$(realpath "$2")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
python3 - >"$work/port" <<'PY' &
import socket, struct, sys, time
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
print(server.getsockname()[1], flush=True)
server.settimeout(30)
connection, _ = server.accept()
xml = (b'<?xml version="1.0" encoding="UTF-8"?><calibration>'
       b'<color red="940" green="512" blue="64" bits="10"/>'
       b'<background red="128" green="128" blue="128" bits="8"/>'
       b'<geometry x="0.3418" y="0.3418" cx="0.3164" cy="0.3164"/></calibration>')
# Once a second, as measurement software sends its patches: the page opened on the panel starts
# a test of its own, and the next patch takes the wall back.
for _ in range(60):
    connection.sendall(struct.pack(">I", len(xml)) + xml)
    time.sleep(1)
PY
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.05; done
read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')
"$program" --area "$((width / 2)),0,$((width / 2)),$((height / 2))" \
    --pattern-generator "resolve://127.0.0.1:$(cat "$work/port")" 2>/dev/null &
lumicheck=$!
panel=""
for _ in $(seq 1 100); do
    for window in $(xdotool search --onlyvisible --pid "$lumicheck" 2>/dev/null); do
        if xdotool getwindowgeometry "$window" | grep -q 'Geometry: 680x339'; then
            panel=$window
        fi
    done
    [ -n "$panel" ] && break
    sleep 0.1
done
[ -n "$panel" ] || { echo "measurement.sh: the panel did not show" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$panel")"
# The Pattern Test button in the navigation, then Measurement beside the border on its page.
xdotool mousemove $((X + 95)) $((Y + 235)) click 1
sleep 0.5
xdotool mousemove $((X + 605)) $((Y + 215)) click 1
xdotool mousemove $((width - 1)) $((height - 1))
sleep 2.5
import -window root "$output"

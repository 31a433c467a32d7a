#!/usr/bin/env bash
# Runs a command on a private Xvfb server of the given size:
#   with-xvfb.sh WxH command [args...]
# Xvfb picks a free display itself (-displayfd), so any number of these can run side by side.
# -noreset: by default Xvfb resets whenever its last client leaves, and the tests start and end
# the program again and again; no reset, no moment in which a new client may be turned away.
set -uo pipefail
size=$1
shift
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        echo "with-xvfb.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "with-xvfb.sh: Xvfb did not report a display" >&2
    exit 1
fi
export DISPLAY=":$(tr -d '\n' <"$work/display")"
"$@"

# Sourced by the with-*.sh scripts that start a private X server with -displayfd, which picks a
# free display itself: waiting for that display, a window manager on request, and the clean-up.

# Where dbus-x11 is installed, every program started on the private display would otherwise
# autolaunch a session bus daemon that outlives the run.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# x_wait_display NAME PID DISPLAY_FILE [LOG...]
# Exports DISPLAY once the server PID has written its display number to DISPLAY_FILE. Otherwise
# prints the logs and NAME's complaint and returns 2 when the server ended, 1 when no number came
# within 10 s.
x_wait_display() {
    local name=$1 pid=$2 file=$3
    shift 3
    for _ in $(seq 1 200); do
        [ -s "$file" ] && break
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$@" >&2 2>/dev/null
            echo "$name: the X server did not start" >&2
            return 2
        fi
        sleep 0.05
    done
    if [ ! -s "$file" ]; then
        cat "$@" >&2 2>/dev/null
        echo "$name: the X server did not report a display" >&2
        return 1
    fi
    export DISPLAY=":$(tr -d '\n' <"$file")"
}

# x_start_window_manager LOG
# With LUMICHECK_WM=openbox, starts openbox and waits until it manages the screen; x_wm is its
# process id, empty when none was asked for.
x_wm=
x_start_window_manager() {
    [ "${LUMICHECK_WM:-}" = openbox ] || return 0
    openbox --sm-disable >"$1" 2>&1 &
    x_wm=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

# x_stop PID...: ends each of the processes that is set and waits for it.
x_stop() {
    local pid
    for pid in "$@"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    return 0
}

#!/usr/bin/env bash
# Memory across wall switches: runs lumicheck on two screens (1920x1080 operator screen, 3840x2160
# wall) and switches the wall to the 1920x1080 screen and back by unplugging and replugging the
# wall's screen. Prints the resident memory after the 1st and the last switch.
#   scripts/screens-memory.sh [path/to/lumicheck] [switches (default 20)]
# Exits non-zero when the difference is 10 MB or more.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/dev/lumicheck}")
switches=${2:-20}
if [ "${INSIDE_XVFB:-}" != 1 ]; then
    INSIDE_XVFB=1 exec "$here/with-xvfb-2screens.sh" 1920x1080+0+0 3840x2160+1920+0 -- "$0" "$program" "$switches"
fi
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cat >"$work/SystemConfig.xml" <<'XML'
<!DOCTYPE SystemConfig>
<SystemConfig>
     <Section SectionName="GlobalSetting">
          <Key Name="TestMode" Value="1"/>
          <Key Name="Language" Value="31"/>
     </Section>
     <Section SectionName="DisplaySetting">
          <Key Name="Screen" Value="DP-B"/>
     </Section>
</SystemConfig>
XML
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
(cd "$work" && exec "$program") >"$work/out.log" 2>&1 &
pid=$!
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
# Waits until the program's display window has the given size (bounded: 20 s).
wait_for_wall() {
    for _ in $(seq 1 200); do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            xwininfo -id "$id" 2>/dev/null | grep -q "Width: $1\$" && xwininfo -id "$id" | grep -q "Height: $2\$" && return 0
        done
        sleep 0.1
    done
    echo "screens-memory.sh: the wall did not become $1x$2 (switch ${i:-0})" >&2
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do xwininfo -id "$id" | grep -E "Absolute|Width|Height" >&2; done
    return 1
}
wait_for_wall 3840 2160 || exit 1
sleep 1
first=
last=
# One switch: the wall goes to the 1920x1080 screen (its own screen unplugged) and back to the
# 3840x2160 one, so that both figures are taken in the same state.
for i in $(seq 1 "$switches"); do
    xrandr --delmonitor DP-B >/dev/null
    wait_for_wall 1920 1080 || exit 1
    sleep 0.5
    xrandr --setmonitor DP-B 3840/1016x2160/571+1920+0 none >/dev/null
    wait_for_wall 3840 2160 || exit 1
    # Two picture ticks and a repaint at the new size.
    sleep 0.5
    [ "$i" -eq 1 ] && first=$(rss)
    last=$(rss)
    [ -n "${VERBOSE:-}" ] && echo "switch $i: ${last} kB"
done
kill -0 "$pid" 2>/dev/null || { echo "screens-memory.sh: lumicheck ended" >&2; cat "$work/out.log" >&2; exit 1; }
diff=$((last - first))
echo "RSS after switch 1: ${first} kB; after switch ${switches}: ${last} kB; difference: ${diff} kB"
[ "$diff" -lt 10240 ]

#!/usr/bin/env bash
# Times the start of the built program, from launch to its visible window on a private Xvfb, with
# a sparse file of 1 GiB where the settings file would be, and shows what became of that file.
#   scripts/start-oversized.sh [program] [--settings-home]
# Without --settings-home the file is SystemConfig.xml in the working directory; with it, the file
# an earlier start would have left in the home folder (a scratch HOME).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/dev/lumicheck}
mode=${2:-}
if [ -z "${DISPLAY:-}" ] || [ "${START_OVERSIZED_INNER:-}" != 1 ]; then
    START_OVERSIZED_INNER=1 QT_QPA_PLATFORM=xcb exec "$root/scripts/with-xvfb.sh" 1280x720 "$0" "$program" "$mode"
fi
command -v xdotool >/dev/null || { echo "start-oversized.sh: xdotool is not installed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"
cd "$scratch/home"
truncate -s 1G SystemConfig.xml
arguments=()
[ "$mode" = --settings-home ] && arguments=(--settings-home)
start=$(date +%s.%N)
HOME=$scratch/home XDG_CONFIG_HOME= DBUS_SESSION_BUS_ADDRESS=disabled: "$program" "${arguments[@]}" \
    2>"$scratch/stderr" &
pid=$!
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1
end=$(date +%s.%N)
kill -TERM "$pid"
wait "$pid"
awk -v s="$start" -v e="$end" 'BEGIN { printf "start to visible window: %.2f s\n", e - s }'
echo "files (allocated KiB, size, name):"
find "$scratch/home" -type f -printf '  %k KiB  %s  %P\n'
grep -v XDG_RUNTIME_DIR "$scratch/stderr"

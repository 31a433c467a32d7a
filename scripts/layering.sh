#!/usr/bin/env bash
# Holds the order of the product's rooms and checks the includes against it:
#   scripts/layering.sh
# Fails (exit 1, naming each fault) when a file includes a header of a room above its own or of
# a room beside it, when file pairs (a header and its source count as one) include each other
# in a circle of any length, or when a product file is longer than 500 lines, past which a file
# has stopped being one thing. The tests, benchmarks and fuzz targets stand above every room and
# are not checked.
set -uo pipefail
cd "$(dirname "$0")/.."

# Bottom up; rooms on one line stand side by side and may not use each other.
rooms=(
    "screens"
    "config"
    "style"
    "pictures"
    "control"
    "export remote measure"
    "settings"
    "app"
)

declare -A rank
for index in "${!rooms[@]}"; do
    for room in ${rooms[$index]}; do
        rank[$room]=$index
    done
done

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

for room in "${!rank[@]}"; do
    [ -d "$room" ] || continue
    while IFS= read -r file; do
        # Only the project's own headers, which are always named from the root: "room/File.h".
        while IFS= read -r header; do
            target=${header%%/*}
            [ -n "${rank[$target]+x}" ] || continue
            if [ "$target" != "$room" ] && [ "${rank[$target]}" -ge "${rank[$room]}" ]; then
                echo "layering: $file includes $header, from a room that $room may not use" >&2
                faults=$((faults + 1))
            fi
            from=${file%.*}
            to=${header%.*}
            [ "$from" != "$to" ] && echo "$from $to" >>"$edges"
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done < <(find "$room" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

longest=500
for room in "${!rank[@]}"; do
    [ -d "$room" ] || continue
    while IFS= read -r file; do
        lines=$(wc -l <"$file")
        if [ "$lines" -gt "$longest" ]; then
            echo "layering: $file has $lines lines, more than $longest; split it where it does two things" >&2
            faults=$((faults + 1))
        fi
    done < <(find "$room" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

# Circles: take away every file pair that includes nothing left, or that nothing left includes,
# until nothing changes; whatever stays lies on a circle.
circles=$(sort -u "$edges" | awk '
    { from[NR] = $1; to[NR] = $2; nodes[$1] = 1; nodes[$2] = 1 }
    END {
        do {
            changed = 0
            split("", outs); split("", ins)
            for (e = 1; e <= NR; e++) {
                if ((from[e] in gone) || (to[e] in gone)) continue
                outs[from[e]]++; ins[to[e]]++
            }
            for (node in nodes) {
                if (node in gone) continue
                if (!(node in outs) || !(node in ins)) { gone[node] = 1; changed = 1 }
            }
        } while (changed)
        for (e = 1; e <= NR; e++)
            if (!(from[e] in gone) && !(to[e] in gone)) print from[e] " -> " to[e]
    }' | sort)
if [ -n "$circles" ]; then
    echo "layering: these file pairs include each other in a circle:" >&2
    sed 's/^/  /' <<<"$circles" >&2
    faults=$((faults + 1))
fi

if [ "$faults" -gt 0 ]; then
    echo "layering: $faults fault(s); the rooms, bottom up: ${rooms[*]}" >&2
    exit 1
fi
echo "layering: the includes follow the rooms (${rooms[*]}), with no circle; no product file is longer than $longest lines"

#!/usr/bin/env bash
# check-install.sh <cmake> <build dir> <bin dir> <data dir> <app id> "<icon sizes>"
#
# Installs the build into a scratch prefix and checks what a desktop needs from it: the program,
# a valid desktop entry, valid AppStream metadata that matches the installed tree, and the icon
# in every hicolor size at its true pixel size. Exits non-zero and lists every fault found.
set -euo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 <cmake> <build dir> <bin dir> <data dir> <app id> \"<icon sizes>\"" >&2
    exit 2
fi
CMAKE=$1 BUILD=$2 BIN_DIR=$3 DATA_DIR=$4 APP_ID=$5
read -r -a SIZES <<<"$6"

PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT

# A DESTDIR from the caller's environment would put the files somewhere else than checked.
env -u DESTDIR "$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null

FAULTS=0
Fault() {
    echo "FAIL: $*" >&2
    FAULTS=$((FAULTS + 1))
}

# Width and height from a PNG's IHDR chunk (big-endian at bytes 16 and 20).
PngSize() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{ print ((($1 * 256 + $2) * 256 + $3) * 256 + $4) }')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{ print ((($1 * 256 + $2) * 256 + $3) * 256 + $4) }')
    echo "${w}x${h}"
}

[ -x "$PREFIX/$BIN_DIR/lumicheck" ] || Fault "program missing: $BIN_DIR/lumicheck"

DESKTOP=$PREFIX/$DATA_DIR/applications/$APP_ID.desktop
if [ -f "$DESKTOP" ]; then
    desktop-file-validate "$DESKTOP" || Fault "desktop-file-validate rejects $APP_ID.desktop"
    grep -qx "Icon=$APP_ID" "$DESKTOP" || Fault "desktop entry does not name the icon $APP_ID"
    grep -qx "Exec=lumicheck --settings-home" "$DESKTOP" ||
        Fault "desktop entry does not start lumicheck with its settings in the configuration home"
else
    Fault "desktop entry missing: $DATA_DIR/applications/$APP_ID.desktop"
fi

METAINFO=$PREFIX/$DATA_DIR/metainfo/$APP_ID.metainfo.xml
if [ -f "$METAINFO" ]; then
    appstreamcli validate --no-net "$METAINFO" || Fault "appstreamcli rejects $APP_ID.metainfo.xml"
    # The tree check also sees whether the launchable desktop entry is really installed.
    appstreamcli validate-tree --no-net "$PREFIX" || Fault "appstreamcli rejects the installed tree"
else
    Fault "AppStream metadata missing: $DATA_DIR/metainfo/$APP_ID.metainfo.xml"
fi

for size in "${SIZES[@]}"; do
    icon=$PREFIX/$DATA_DIR/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    if [ ! -f "$icon" ]; then
        Fault "icon missing: hicolor/${size}x${size}/apps/$APP_ID.png"
    elif [ "$(PngSize "$icon")" != "${size}x${size}" ]; then
        Fault "hicolor/${size}x${size} icon is $(PngSize "$icon")"
    fi
done

if [ "$FAULTS" -ne 0 ]; then
    echo "$FAULTS fault(s) in the installed tree" >&2
    exit 1
fi
echo "install tree OK: program, desktop entry, AppStream metadata, ${#SIZES[@]} icon sizes"

#!/usr/bin/env bash
# check-package.sh <source dir> <build dir> <app id> "<icon sizes>" <version> <settings home driver>
#
# Makes the Debian package from the tests' build (scripts/package.sh) and checks it: its fields and
# the dependencies dpkg-shlibdeps found, its files, lintian, the manual page (clean for groff and
# man, every option of --help in it), and the unpacked program: --version, --help, and the desktop
# entry's command line, which keeps the settings in $XDG_CONFIG_HOME/lumicheck (the driver's
# DesktopEntry case, on a private X server). Exits non-zero and lists every fault found.
set -euo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 <source dir> <build dir> <app id> \"<icon sizes>\" <version> <settings home driver>" >&2
    exit 2
fi
SOURCE=$1 BUILD=$2 APP_ID=$3 VERSION=$5 DRIVER=$6
read -r -a SIZES <<<"$4"

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

FAULTS=0
Fault() {
    echo "FAIL: $*" >&2
    FAULTS=$((FAULTS + 1))
}

DEB=$("$SOURCE/scripts/package.sh" --build-dir "$BUILD" --output "$SCRATCH/out")
ARCH=$(dpkg --print-architecture)
[ "$(basename "$DEB")" = "lumicheck_${VERSION}_${ARCH}.deb" ] || Fault "package named $(basename "$DEB")"

# The fields.
Field() { dpkg-deb --field "$DEB" "$1"; }
[ "$(Field Package)" = lumicheck ] || Fault "Package: $(Field Package)"
[ "$(Field Version)" = "$VERSION" ] || Fault "Version: $(Field Version), not the project's $VERSION"
[ "$(Field Architecture)" = "$ARCH" ] || Fault "Architecture: $(Field Architecture)"
for field in Maintainer Section Installed-Size Description; do
    [ -n "$(Field $field)" ] || Fault "no $field field"
done
DEPENDS=$(Field Depends)
# What the program links, as dpkg-shlibdeps names it: the toolkit, QR codes, GStreamer, C++.
for library in libqt6widgets6 libqt6httpserver6 libqt6websockets6 libqrencode4 libgstreamer1.0-0 libstdc++6 libc6; do
    [[ ", $DEPENDS" == *", $library "* || ", $DEPENDS," == *", $library,"* ]] || Fault "Depends lacks $library: $DEPENDS"
done
RECOMMENDS=$(Field Recommends)
DESCRIPTION=$(Field Description)
for loaded in qt6-wayland fonts-wqy-zenhei gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
    gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav; do
    [[ ", $RECOMMENDS," == *", $loaded,"* ]] || Fault "Recommends lacks $loaded: $RECOMMENDS"
    [[ "$DEPENDS" != *"$loaded"* ]] || Fault "$loaded is a dependency, not a recommendation"
done
for package in qt6-wayland fonts-wqy-zenhei gstreamer1.0-libav; do
    grep -q "$package" <<<"$DESCRIPTION" || Fault "the description does not say what $package brings"
done

# The files.
dpkg-deb --contents "$DEB" | awk '{ print $6 }' | sed 's,/$,,' | sort >"$SCRATCH/contents"
EXPECTED=(./usr/bin/lumicheck ./usr/share/applications/$APP_ID.desktop ./usr/share/metainfo/$APP_ID.metainfo.xml
    ./usr/share/man/man1/lumicheck.1.gz ./usr/share/doc/lumicheck/copyright ./usr/share/doc/lumicheck/changelog.gz
    ./usr/share/doc/lumicheck/README.md)
[ ${#SIZES[@]} -gt 0 ] || Fault "no icon sizes to look for"
for size in "${SIZES[@]}"; do
    EXPECTED+=("./usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done
for file in "${EXPECTED[@]}"; do
    grep -qxF "$file" "$SCRATCH/contents" || Fault "package lacks $file"
done
STRAY=$(grep -v -e '^\./usr\(/\|$\)' -e '^\.$' "$SCRATCH/contents" || true)
[ -z "$STRAY" ] || Fault "files outside /usr: $STRAY"

# lintian: no errors (its warnings and notes are printed for whoever reads the log).
lintian --fail-on error "$DEB" >"$SCRATCH/lintian" 2>&1 || {
    cat "$SCRATCH/lintian" >&2
    Fault "lintian reports errors"
}
grep -v '^N: ' "$SCRATCH/lintian" || true

# The unpacked program, with the system's libraries.
ROOT=$SCRATCH/root
dpkg -x "$DEB" "$ROOT"
PROGRAM=$ROOT/usr/bin/lumicheck
readelf --sections "$PROGRAM" | grep -q '\.symtab' && Fault "the program is not stripped"
VERSION_OUTPUT=$("$PROGRAM" --version 2>&1) || Fault "--version failed: $VERSION_OUTPUT"
[ "$VERSION_OUTPUT" = "lumicheck $VERSION" ] || Fault "--version says '$VERSION_OUTPUT'"
HELP=$("$PROGRAM" --help 2>&1) || Fault "--help failed: $HELP"
grep -q -- '--settings-home' <<<"$HELP" || Fault "--help does not name --settings-home"

# The manual page: clean for groff and man, of this version, every option of --help in it.
PAGE=$ROOT/usr/share/man/man1/lumicheck.1.gz
zcat "$PAGE" >"$SCRATCH/lumicheck.1"
GROFF=$(groff -ww -man -z "$SCRATCH/lumicheck.1" 2>&1) || true
[ -z "$GROFF" ] || Fault "groff warns about the manual page: $GROFF"
MAN=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$PAGE" 2>&1 >"$SCRATCH/rendered") || true
[ -z "$MAN" ] || Fault "man warns about the manual page: $MAN"
grep -q "^\.TH LUMICHECK 1 .*\"Lumicheck $VERSION\"" "$SCRATCH/lumicheck.1" || Fault "the manual page is not of version $VERSION"
sed 's/\\-/-/g' "$SCRATCH/lumicheck.1" >"$SCRATCH/plain.1"
OPTIONS=$(grep -oE '^ {2}(-[a-zA-Z], )?--[a-z][a-z-]*' <<<"$HELP" | grep -oE -- '--[a-z-]+')
[ "$(wc -w <<<"$OPTIONS")" -ge 15 ] || Fault "too few options read from --help: $OPTIONS"
for option in $OPTIONS; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$SCRATCH/plain.1" || Fault "the manual page lacks $option"
done
# Every pattern that --help names stands in the manual page's list of them.
PATTERNS=$(tr '\n' ' ' <<<"$HELP" | sed -n 's/.*First picture of this run: \([a-z, -]*\)\..*/\1/p' | tr -d ',')
[ "$(wc -w <<<"$PATTERNS")" -ge 10 ] || Fault "too few patterns read from --help: $PATTERNS"
PATTERN_ITEM=$(sed -n '/^\.BI --pattern " NAME"/,/^\.TP/p' "$SCRATCH/plain.1")
for pattern in $PATTERNS; do
    grep -qE "^\.BR? $pattern( ,| \.|$)" <<<"$PATTERN_ITEM" || Fault "the manual page's --pattern lacks $pattern"
done
for section in OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "\.SH \"\?$section\"\?" "$SCRATCH/lumicheck.1" || Fault "the manual page has no $section section"
done

# The desktop entry's command line as the menu starts it.
LUMICHECK_BINARY=$PROGRAM LUMICHECK_DESKTOP_ENTRY=$ROOT/usr/share/applications/$APP_ID.desktop \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$SOURCE/scripts/with-xvfb.sh" 1024x768 "$DRIVER" SettingsPlace:"desktop entry" >"$SCRATCH/driver" 2>&1 || {
    cat "$SCRATCH/driver" >&2
    Fault "the installed desktop entry does not keep the settings in \$XDG_CONFIG_HOME/lumicheck"
}

if [ "$FAULTS" -ne 0 ]; then
    echo "$FAULTS fault(s) in the package" >&2
    exit 1
fi
echo "package OK: $(basename "$DEB"), $(wc -l <"$SCRATCH/contents") entries, Depends: $DEPENDS"

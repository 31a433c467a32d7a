#!/usr/bin/env bash
# Makes the Debian package build/package/lumicheck_VERSION_ARCH.deb: the program, its desktop
# entry, icons, AppStream metadata and manual page. Its Depends are the libraries the program
# links (dpkg-shlibdeps); what it loads at run time is recommended (packaging/deb/control.in).
#
#   scripts/package.sh [--build-dir DIR] [--output DIR]
#
# Without --build-dir it makes a release build of its own in build/release-deb, with Debian's
# hardening flags. With --build-dir it packages the program already built there (the tests take
# their own build, so that nothing is built twice). The program is stripped either way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=
output=$root/build/package
while [ $# -gt 0 ]; do
    case $1 in
    --build-dir) build_dir=$(cd "$2" && pwd); shift 2 ;;
    --output) output=$2; shift 2 ;;
    *)
        echo "usage: $0 [--build-dir DIR] [--output DIR]" >&2
        exit 2
        ;;
    esac
done

source "$root/scripts/packages.sh"
if [ -z "$build_dir" ]; then
    lumicheck_ensure_packages "${LUMICHECK_BUILD_PACKAGES[@]}" "${LUMICHECK_PACKAGE_PACKAGES[@]}"
else
    lumicheck_ensure_packages "${LUMICHECK_PACKAGE_PACKAGES[@]}"
fi

version=$(sed -n 's/^project(Lumicheck VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
changelog_version=$(dpkg-parsechangelog -l "$root/packaging/deb/changelog" -S Version)
if [ -z "$version" ] || [ "$version" != "$changelog_version" ]; then
    echo "package.sh: the project's version '$version' has no entry on top of packaging/deb/changelog" \
        "(it starts with '$changelog_version')" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)

if [ -z "$build_dir" ]; then
    build_dir=$root/build/release-deb
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_TESTS=OFF \
        "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$build_dir" --target lumicheck
fi
[ -x "$build_dir/lumicheck" ] || { echo "package.sh: no program in $build_dir" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Where dpkg-shlibdeps expects a package's files.
stage=$work/debian/lumicheck
# The install rules put everything in place; a DESTDIR from outside would misplace it.
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >/dev/null
strip --remove-section=.comment --remove-section=.note "$stage/usr/bin/lumicheck"
gzip -9n "$stage/usr/share/man/man1/lumicheck.1"
doc=$stage/usr/share/doc/lumicheck
mkdir -p "$doc"
cp "$root/packaging/deb/copyright" "$doc/copyright"
# The manual page points here for the pictures and pages; kept as it is, so that it reads as text.
cp "$root/README.md" "$doc/README.md"
# A native package: its history is changelog.gz, in Debian's changelog format.
gzip -9nc "$root/packaging/deb/changelog" >"$doc/changelog.gz"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/lumicheck"

# dpkg-shlibdeps wants to stand in a source package, with the package's files where they go
# (the folder with DEBIAN in it); a minimal one does.
mkdir -m 0755 "$stage/DEBIAN"
printf 'Source: lumicheck\n\nPackage: lumicheck\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O debian/lumicheck/usr/bin/lumicheck | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

# As dpkg-gencontrol counts: each file in whole KiB, each folder one.
installed_size=$(find "$stage/usr" \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
    awk '{ total += int(($1 + 1023) / 1024) } END { print total }')
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@DEPENDS@/$depends/" "$root/packaging/deb/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$output"
deb=$output/lumicheck_${version}_${arch}.deb
dpkg-deb --root-owner-group --build "$stage" "$deb" >/dev/null
echo "$deb"

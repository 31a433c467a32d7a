#!/usr/bin/env bash
# Builds the Qt that the Windows build of Lumicheck links, once per machine: Debian's own qt6-base
# source with the project's patches (scripts/windows-qt/*.patch), cross-built with Debian's
# mingw-w64 (posix threads) and installed into a cache folder outside the checkout, named after the
# Qt version and a hash of the configure line, so that a changed line builds a new one:
#
#   scripts/windows-qt.sh            prints the cache folder (building it first when missing)
#   scripts/windows-qt.sh --where    prints the cache folder, built or not
#
# LUMICHECK_WINDOWS_QT_CACHE sets the folder the builds go under (default /var/cache/lumicheck).
# Only what the program and its tests use is built: Core, Gui, Widgets, Network, Xml, Test, the
# windows and offscreen platforms (offscreen for --export, with Qt's bundled FreeType), the
# windowsvista style, and PNG. Shared libraries: a static Qt would be linked into each of some 60
# test programs, and the LGPL asks that users can relink. The host's own Qt 6 provides moc, rcc
# and uic, as the cross-build needs tools that run here.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"

step() {
    echo "windows-qt: $*" >&2
}

# The compiler with the posix thread model: std::thread and std::mutex need it.
packages=(g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools)
lumicheck_ensure_packages "${packages[@]}" >&2 || exit 1

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
cache_root=${LUMICHECK_WINDOWS_QT_CACHE:-/var/cache/lumicheck}

features=(
    -DFEATURE_opengl=OFF
    # Debian's source drops src/3rdparty/wintab, which tablet events on Windows need.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_openssl=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
    -DFEATURE_harfbuzz=ON
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_system_doubleconversion=OFF
)
patches=("$root"/scripts/windows-qt/*.patch)
[ -e "${patches[0]}" ] || patches=()
# The hash covers what decides the result: the source version, the configure line and the patches.
hash=$( (
    echo "$version"
    printf '%s\n' "${features[@]}"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    cat "$root/cmake/MinGW64.cmake"
    [ ${#patches[@]} -eq 0 ] || cat "${patches[@]}"
) | sha256sum | cut -c1-12)
prefix="$cache_root/qt-$upstream-mingw64-$hash"
if [ -f "$prefix/.complete" ] || [ "${1:-}" = --where ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/lumicheck-windows-qt.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The source package through a private apt configuration: the machine's own lists of Debian's
# archives, read as deb-src lines, and lists of its own, so that the machine's set-up stays as it is.
step "fetching the source of qt6-base $version"
mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/source"
found=
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    grep -q 'debian' "$sources" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$sources" >"$work/apt/parts/$(basename "$sources")"
    found=1
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >"$work/apt/parts/main.list"
    [ -s "$work/apt/parts/main.list" ] && found=1
fi
[ -n "$found" ] || {
    echo "windows-qt: no Debian archive in the machine's apt sources" >&2
    exit 1
}
apt_options=(-q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists")
apt-get "${apt_options[@]}" update >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    exit 1
}
(cd "$work/source" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version") >>"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    exit 1
}
step "unpacking"
tar -xJf "$work"/source/qt6-base_*.orig.tar.xz -C "$work/source"
src=$(find "$work/source" -maxdepth 1 -type d -name 'qtbase-everywhere-src-*' | head -n 1)
for patch in "${patches[@]}"; do
    step "applying $(basename "$patch")"
    patch -d "$src" -p1 --quiet <"$patch"
done


step "configuring"
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${features[@]}" >"$work/configure.log" 2>&1 || {
    tail -n 60 "$work/configure.log" >&2
    exit 1
}
step "building (about 30 minutes on two cores)"
started=$SECONDS
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || {
    grep -E -B 2 -A 8 'error|FAILED' "$work/build.log" | head -n 80 >&2
    exit 1
}
step "built in $((SECONDS - started)) s; installing into $prefix"
mkdir -p "$cache_root"
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 40 "$work/install.log" >&2
    exit 1
}
# Where the sources came from and their licences, for the notes of the zip and the installer.
cp -r "$src/LICENSES" "$prefix/"
printf 'Qt %s for Windows, built from Debian'"'"'s source package qt6-base %s\n' "$upstream" "$version" \
    >"$prefix/SOURCE"
touch "$prefix/.complete"
echo "$prefix"

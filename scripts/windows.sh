#!/usr/bin/env bash
# Cross-builds Lumicheck for 64-bit Windows with the Qt of scripts/windows-qt.sh, and makes
#   build/windows/lumicheck-VERSION-win64.zip    a portable folder: the program, the Qt and MinGW
#                                               DLLs it needs and the platform plugins
#   build/windows/lumicheck-VERSION-setup.exe    the installer (NSIS)
#
#   scripts/windows.sh            the program, the zip and the installer
#   scripts/windows.sh --tests    the same, with the unit tests built for scripts/windows-test.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"

with_tests=OFF
[ "${1:-}" = "--tests" ] && with_tests=ON

step() {
    echo "windows: $*" >&2
}

lumicheck_ensure_packages "${LUMICHECK_WINDOWS_PACKAGES[@]}" >&2 || exit 1
qt=$("$root/scripts/windows-qt.sh")
version=$(sed -n 's/^project(Lumicheck VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
out="$root/build/windows"
build="$out/build"
mkdir -p "$out"

step "configuring with $qt"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/MinGW64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DLUMICHECK_WERROR=ON -DLUMICHECK_TESTS="$with_tests" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 >"$out/configure.log" 2>&1 || {
    tail -n 40 "$out/configure.log" >&2
    exit 1
}
step "building"
started=$SECONDS
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >"$out/build.log" 2>&1 || {
    grep -E -A 12 'error|FAILED' "$out/build.log" | head -n 80 >&2
    exit 1
}
step "built in $((SECONDS - started)) s"

# The portable folder. Debian's Qt tools have no windeployqt: the DLLs are what the program and
# the plugins import, followed through the Qt and MinGW folders until nothing new turns up.
stage="$out/lumicheck-$version"
rm -rf "$stage" "$stage.install.nsh" "$stage.uninstall.nsh"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$build/lumicheck.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
[ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ] && cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
rmdir "$stage/styles" 2>/dev/null || true
search=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)
imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}
pending=("$stage/lumicheck.exe" "$stage"/platforms/*.dll)
[ -d "$stage/styles" ] && pending+=("$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
        [ -e "$stage/$dll" ] && continue
        for folder in "${search[@]}"; do
            if [ -f "$folder/$dll" ]; then
                cp "$folder/$dll" "$stage/"
                pending+=("$stage/$dll")
                break
            fi
        done
        # Anything not found is Windows' own (kernel32.dll, user32.dll, ...).
    done < <(imports "$file")
done
# Debian's MinGW runtime and the Qt build carry their symbols; users need none of them.
find "$stage" -name '*.dll' -o -name '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded
cp "$root/resources/icons/lumicheck.ico" "$stage/"
{
    echo "Lumicheck $version for 64-bit Windows"
    echo
    echo "Lumicheck is free software under the MIT licence:"
    echo
    sed -n '/^License: MIT$/,$p' "$root/packaging/deb/copyright" | sed '1d; s/^ \.$//; s/^ //'
    echo
    echo "This folder also holds:"
    echo "- Qt $(basename "$qt" | cut -d- -f2) (Qt6*.dll, platforms/, styles/) under the GNU Lesser General"
    echo "  Public License version 3 (below). $(cat "$qt/SOURCE")"
    echo "  That source is at https://deb.debian.org/debian/pool/main/q/qt6-base/ and at"
    echo "  https://download.qt.io/; the patches Lumicheck applies are in its repository under"
    echo "  scripts/windows-qt/. You may replace these DLLs with your own build of Qt."
    echo "- The GCC runtime (libgcc_s_seh-1.dll, libstdc++-6.dll) under the GNU General Public License"
    echo "  version 3 with the GCC Runtime Library Exception, and the MinGW-w64 winpthreads library"
    echo "  (libwinpthread-1.dll) under the MIT licence, from Debian's mingw-w64 packages."
    echo
    echo "---- GNU Lesser General Public License version 3 ----"
    cat "$qt/LICENSES/LGPL-3.0-only.txt"
} | sed 's/$/\r/' >"$stage/LICENSES.txt"

# What the installer installs and its uninstaller removes: exactly the files of the folder.
(
    cd "$stage"
    find . -type d | sort | sed 's|^\./||; /^\.$/d' | while read -r dir; do
        printf 'CreateDirectory "$INSTDIR\\%s"\n' "${dir//\//\\}"
    done
    find . -type f | sort | sed 's|^\./||' | while read -r file; do
        dir=$(dirname "$file")
        if [ "$dir" = . ]; then
            printf 'SetOutPath "$INSTDIR"\n'
        else
            printf 'SetOutPath "$INSTDIR\\%s"\n' "${dir//\//\\}"
        fi
        printf 'File "%s/%s"\n' "$stage" "$file"
    done
    printf 'SetOutPath "$INSTDIR"\n'
) >"$stage.install.nsh"
(
    cd "$stage"
    find . -type f | sort | sed 's|^\./||' | while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
    done
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||' | while read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${dir//\//\\}"
    done
) >"$stage.uninstall.nsh"

zip_file="$out/lumicheck-$version-win64.zip"
rm -f "$zip_file"
(cd "$out" && zip -q -r -X "$zip_file" "lumicheck-$version")
step "made $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"

setup="$out/lumicheck-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" "$root/packaging/windows/lumicheck.nsi" >&2
step "made $setup ($(du -k "$setup" | cut -f1) KiB)"

#!/usr/bin/env bash
# The Windows build, run under Wine: cross-builds it with its unit tests (scripts/windows.sh
# --tests), runs those through Wine, then the Windows program from outside on an X server against
# the Linux build of the same sources (tests/e2e/tst_windows_e2e.cpp), at two screen sizes and two
# DPI settings, and finally the installer and the portable zip.
#
#   scripts/windows-test.sh LINUX_BUILD     LINUX_BUILD: a build folder of the Linux build (with
#                                           lumicheck and tst_windows_e2e built)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
source "$root/scripts/x-display.sh"
linux_build=${1:?the Linux build folder}

lumicheck_ensure_packages "${LUMICHECK_WINDOWS_TEST_PACKAGES[@]}" || exit 1
"$root/scripts/windows.sh" --tests || exit 1
qt=$("$root/scripts/windows-qt.sh") || exit 1
version=$(sed -n 's/^project(Lumicheck VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
build="$root/build/windows/build"
stage="$root/build/windows/lumicheck-$version"

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d "${TMPDIR:-/tmp}/lumicheck-wine.XXXXXX")
# A prefix of the run's own; Wine writes no desktop entries into the home folder and asks for
# neither Mono nor Gecko.
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINELOADER=$wine
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
# English Windows, whatever the machine's language.
export LANG=C.UTF-8
unset LC_ALL LANGUAGE

failures=()
server=
cleanup() {
    "$wineserver" -k >/dev/null 2>&1
    x_stop "$server"
    rm -rf "$work"
}
trap cleanup EXIT

step() {
    echo "windows-test: $*"
}

# check NAME COMMAND...: runs one check, records a failure.
check() {
    local name=$1
    shift
    local start=$SECONDS
    if "$@"; then
        step "ok   $name ($((SECONDS - start)) s)"
    else
        step "FAIL $name ($((SECONDS - start)) s)"
        failures+=("$name")
    fi
}

# display NAME WxH: a fresh X server of that size, and a wineserver of the prefix that lives as long
# as it does. NAME keeps the files of servers that run side by side apart.
display() {
    "$wineserver" -k >/dev/null 2>&1
    "$wineserver" -w 2>/dev/null
    x_stop "$server"
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset 3>"$work/$1.display" 2>"$work/$1.xvfb.log" &
    server=$!
    x_wait_display windows-test "$server" "$work/$1.display" "$work/$1.xvfb.log" || return 1
    # Before the prefix exists, wineboot starts the server that makes it.
    [ ! -d "$WINEPREFIX" ] || "$wineserver" -p
}

# dpi N: the DPI Windows programs are told, which takes a new wineserver.
dpi() {
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 &&
        "$wineserver" -k && "$wineserver" -w && "$wineserver" -p
}

step "preparing a Wine prefix"
started=$SECONDS
display main 1024x768 || exit 1
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || {
    cat "$work/wineboot.log"
    exit 1
}
"$wineserver" -w
"$wineserver" -p
# A Chinese font where Windows programs find fonts: Wine has neither Microsoft YaHei nor SimSun.
cp /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/"
step "prefix ready in $((SECONDS - started)) s"

# Where the tests find the Qt and MinGW DLLs.
winpath() {
    "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'
}
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
WINEPATH="$(winpath "$qt/bin");$(winpath "$mingw_runtime");$(winpath /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
# The offscreen platform reads fonts from a folder of its own. Wine hands no QT_ variable of the
# host to a Windows program, only WINEQT_ ones, renamed.
export WINEQT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
# QtTest writes to the debugger's output unless told to keep to the standard streams.
export WINEQT_FORCE_STDERR_LOGGING=1

# The unit tests see the host's fonts through a fontconfig of DejaVu alone, so that Chinese
# glyphs can come only from the prefix's Fonts folder, as on a Windows machine.
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/fontconfig</cachedir></fontconfig>
EOF
unit_tests() {
    FONTCONFIG_FILE="$work/fonts.conf" ctest --test-dir "$build" -L windows --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
}
check "unit tests through Wine" unit_tests

black_box() {
    LUMICHECK_BINARY="$root/scripts/wine-program.sh" LUMICHECK_WINE_PROGRAM="$stage/lumicheck.exe" \
        LUMICHECK_REFERENCE="$linux_build/lumicheck" "$linux_build/tests/e2e/tst_windows_e2e" "$@"
}
# at_dpi N FUNCTIONS...: the black-box functions with Windows telling the program N dpi.
at_dpi() {
    local value=$1
    shift
    dpi "$value" && LUMICHECK_DPI=$value black_box "$@"
}
# The pictures at 192 and 144 dpi, in a copy of the prefix with an X server and a wineserver of
# its own, beside the run at the second size: the programs mostly wait for the screen, so the two
# runs share the machine well. Exits non-zero when a check failed.
dpi_runs() (
    export WINEPREFIX="$work/prefix-dpi"
    server=
    failures=()
    trap '"$wineserver" -k >/dev/null 2>&1; x_stop "$server"' EXIT
    display dpi 1024x768 || exit 1
    check "pictures at 192 dpi" at_dpi 192 "WindowEqualsLinuxExport:gray custom in an area" \
        "WindowEqualsLinuxExport:grid slanting" WindowEqualsLinuxExport:point WindowEqualsLinuxExport:checker \
        KeysAndContextMenu
    check "pictures at 144 dpi" at_dpi 144 "WindowEqualsLinuxExport:gray custom in an area" \
        "WindowEqualsLinuxExport:grid slanting"
    [ ${#failures[@]} -eq 0 ]
)
# Every function at one size; the pictures again at a second size, and some at 192 and 144 dpi.
check "black-box at 1024x768" black_box
"$wineserver" -k && "$wineserver" -w
cp -a "$WINEPREFIX" "$work/prefix-dpi"
dpi_runs >"$work/dpi.log" 2>&1 &
dpi_pid=$!
display main 1280x720 || exit 1
check "pictures at 1280x720" black_box WindowEqualsLinuxExport
wait "$dpi_pid" || failures+=("pictures at 192 and 144 dpi")
cat "$work/dpi.log"

# The portable folder, unpacked where the user's name is Chinese, and a settings file there.
portable() {
    local folder="$WINEPREFIX/drive_c/users/张伟/lumicheck"
    mkdir -p "$folder"
    unzip -q -o "$root/build/windows/lumicheck-$version-win64.zip" -d "$folder" || return 1
    local exe="$folder/lumicheck-$version/lumicheck.exe"
    # Away from the build's DLLs: only what the zip holds.
    (
        cd "$folder" || exit 1
        WINEPATH= "$wine" "$exe" --version | grep -q "^lumicheck $version" || exit 1
        WINEPATH= "$wine" "$exe" --config 'C:\users\张伟\lumicheck\墙.xml' --export 'C:\users\张伟\lumicheck\灰.png' \
            --size 64x48 --pattern gray >/dev/null || exit 1
        [ -f "$folder/灰.png" ] && [ ! -e "$folder/墙.xml" ]
    )
}
check "portable zip from a folder with a Chinese name" portable

# The installer, silently, its Start menu entry, and the uninstaller.
installer() {
    local setup="$root/build/windows/lumicheck-$version-setup.exe"
    local installed="$WINEPREFIX/drive_c/Program Files/Lumicheck"
    local menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumicheck/Lumicheck.lnk"
    local appdata
    appdata=$("$wine" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
    appdata=$("$wine" winepath -u "$appdata" 2>/dev/null | tr -d '\r')
    # Wine's loader returns when the Windows program it runs has ended.
    WINEPATH= "$wine" "$setup" /S || return 1
    [ -f "$installed/lumicheck.exe" ] && [ -f "$installed/platforms/qwindows.dll" ] || {
        echo "nothing installed in $installed"
        return 1
    }
    [ -f "$menu" ] || {
        echo "no Start menu entry"
        return 1
    }
    # The entry starts the program with its settings in %APPDATA%\Lumicheck; Esc saves them there.
    rm -rf "$appdata/Lumicheck"
    # Wine's start returns once the shortcut has started the program; the program is then found
    # by its Windows command line among the processes.
    WINEPATH= "$wine" start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Lumicheck\Lumicheck.lnk'
    local program='Program Files.Lumicheck.lumicheck\.exe --settings-home'
    local window=
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^lumicheck$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && [ -f "$appdata/Lumicheck/SystemConfig.xml" ] && break
        sleep 0.2
    done
    [ -f "$appdata/Lumicheck/SystemConfig.xml" ] || {
        echo "no settings in $appdata/Lumicheck"
        return 1
    }
    # The wall's window may hide for a moment while it is placed: Esc until the program has ended.
    for _ in $(seq 1 60); do
        pgrep -f "$program" >/dev/null || break
        window=$(xdotool search --onlyvisible --name '^lumicheck$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null && xdotool key Escape 2>/dev/null
        sleep 0.5
    done
    pgrep -f "$program" >/dev/null && {
        echo "Esc did not end the program"
        return 1
    }
    grep -q '<SystemConfig>' "$appdata/Lumicheck/SystemConfig.xml" || {
        echo "Esc left no settings in $appdata/Lumicheck"
        return 1
    }
    # Uninstalling in place (_?=) lets the test wait for it; the uninstaller itself then stays.
    # NSIS reads "_?=" only unquoted at the end of the command line, which a batch file keeps as
    # it is written.
    printf '@"C:\\Program Files\\Lumicheck\\uninstall.exe" /S _?=C:\\Program Files\\Lumicheck\r\n' \
        >"$work/uninstall.bat"
    WINEPATH= "$wine" cmd /c "$(winpath "$work/uninstall.bat")" || return 1
    local left
    left=$(cd "$installed" && find . -mindepth 1 ! -name uninstall.exe)
    [ -z "$left" ] || {
        echo "left behind: $left"
        return 1
    }
    [ ! -e "$menu" ] || {
        echo "the Start menu entry stayed"
        return 1
    }
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumicheck' >/dev/null 2>&1 && {
        echo "the uninstall entry stayed"
        return 1
    }
    [ -f "$appdata/Lumicheck/SystemConfig.xml" ] || {
        echo "the settings went with the program"
        return 1
    }
}
check "installer, Start menu entry, uninstaller" installer

step "zip $(du -k "$root/build/windows/lumicheck-$version-win64.zip" | cut -f1) KiB," \
    "installer $(du -k "$root/build/windows/lumicheck-$version-setup.exe" | cut -f1) KiB"
if [ ${#failures[@]} -gt 0 ]; then
    step "failed: ${failures[*]}"
    exit 1
fi

# Debian packages the scripts need, and a function that installs the missing ones.
# Sourced by run.sh and test.sh.

# To build and run the program.
# qt6-wayland is Qt's Wayland platform, libwayland-dev lets the program read the outputs' scales.
LUMICHECK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools libgl-dev fonts-wqy-zenhei qt6-wayland libwayland-dev qt6-httpserver-dev qt6-websockets-dev
    libqrencode-dev pkg-config)
# Keeping the wall awake during long runs: the X screen saver extension's library, and the
# Wayland idle-inhibit protocol with Qt's private headers for the window's surface.
LUMICHECK_BUILD_PACKAGES+=(libxss-dev wayland-protocols qt6-base-private-dev)
# Video export (--export FILE.mkv / FILE.mp4): GStreamer with appsrc, FFV1 (libav), Matroska and
# MP4 muxers (good), h264parse (bad) and x264 for 4:4:4 H.264 (ugly).
LUMICHECK_BUILD_PACKAGES+=(libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
    gstreamer1.0-libav)
# Further, to run the tests: a private X server, input and screen capture, a window manager,
# xrandr for two-screen tests, desktop-file and AppStream validators, clang for the fuzzing and sanitizer passes;
# a headless Wayland compositor with its capture tool and a virtual keyboard for the Wayland tests;
# weston, whose outputs can be unplugged, and xcb to unplug them; a browser with node and npm for
# the remote control page's test; Xorg with the dummy driver, whose outputs change their mode in place.
LUMICHECK_TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox desktop-file-utils
    appstream clang libclang-rt-14-dev sway grim wtype weston libxcb1-dev chromium
    xserver-xorg-core xserver-xorg-video-dummy)
# A Node.js from elsewhere (NodeSource's, say) brings its own npm, which Debian's npm package
# conflicts with; Debian's are only asked for where the commands are missing.
command -v node >/dev/null || LUMICHECK_TEST_PACKAGES+=(nodejs)
command -v npm >/dev/null || LUMICHECK_TEST_PACKAGES+=(npm)
# The screen saver service's test runs a session bus of its own.
LUMICHECK_TEST_PACKAGES+=(dbus-daemon)
# Exported videos are decoded again with ffmpeg; the export benchmark computes with bc.
LUMICHECK_TEST_PACKAGES+=(ffmpeg bc)
# Measurement software that sends patches (its Resolve senders and web displays), and Xlib for
# Python, with which the latency script reads pixels off the screen.
LUMICHECK_TEST_PACKAGES+=(argyll displaycal python3-xlib)
# To make the Debian package (scripts/package.sh): dpkg-shlibdeps finds its dependencies.
LUMICHECK_PACKAGE_PACKAGES=(dpkg-dev)
# The package's test checks it with lintian and its manual page with groff and man.
LUMICHECK_TEST_PACKAGES+=("${LUMICHECK_PACKAGE_PACKAGES[@]}" lintian groff-base man-db)

# The Windows build (scripts/windows-qt.sh, scripts/windows.sh): the cross compiler with the posix
# thread model, the host's Qt tools and lrelease, dpkg-dev and xz to fetch and unpack Qt's source,
# NSIS for the installer and zip for the portable folder; its tests run it under 64-bit Wine.
LUMICHECK_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build dpkg-dev
    xz-utils qt6-base-dev qt6-base-dev-tools qt6-l10n-tools nsis zip)
LUMICHECK_WINDOWS_TEST_PACKAGES=(wine64 xvfb xauth xdotool imagemagick fonts-wqy-zenhei unzip)

lumicheck_ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
}

# Debian packages the scripts need, and a function that installs the missing ones.
# Sourced by run.sh and test.sh.

# To build and run the program.
LUMICHECK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools libgl-dev fonts-wqy-zenhei qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
    pkg-config)
# Further, to run the tests: a private X server, input and screen capture, a window manager,
# xrandr for two-screen tests, desktop-file and AppStream validators, clang for the fuzzing and
# sanitizer passes, and a browser with node and npm for the remote control page's test.
LUMICHECK_TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox desktop-file-utils
    appstream clang libclang-rt-14-dev chromium nodejs npm)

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

#!/usr/bin/env bash
# Builds Lumicheck with its tests and runs every test; then runs the same tests once more built
# with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer; then fuzzes the settings
# reader for about a minute; then cross-builds the Windows program and runs its tests under Wine.
# Exits non-zero when any stage fails.
#
# LUMICHECK_STAGES picks stages by name (default: "tests sanitizers fuzz windows").
set -uo pipefail
cd "$(dirname "$0")"
root=$PWD
source scripts/packages.sh
lumicheck_ensure_packages "${LUMICHECK_BUILD_PACKAGES[@]}" "${LUMICHECK_TEST_PACKAGES[@]}" || exit 1
# The browser test's driver from the npm registry, into a folder git ignores.
scripts/browser-deps.sh || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
# No program that a test starts may autolaunch a session bus daemon (dbus-x11) and leave it behind.
export DBUS_SESSION_BUS_ADDRESS=disabled:
stages=${LUMICHECK_STAGES:-tests sanitizers fuzz windows}
summary=()
passed=0
failed=0

# run_stage <name> <command...>: runs one stage, times it and records a summary line.
run_stage() {
    local name=$1
    shift
    local start=$SECONDS result
    echo
    echo "== $name"
    if "$@"; then
        result=passed
        passed=$((passed + 1))
    else
        result=FAILED
        failed=$((failed + 1))
    fi
    local line
    line=$(printf '%-44s %-7s %4d s' "$name" "$result" $((SECONDS - start)))
    summary+=("$line")
    echo "-- $line"
}

skip_stage() {
    local line
    line=$(printf '%-44s %-7s (%s)' "$1" skipped "$2")
    summary+=("$line")
    echo
    echo "-- $line"
}

wants() {
    [[ " $stages " == *" $1 "* ]]
}

build_normal() {
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMICHECK_WERROR=ON >/dev/null &&
        cmake --build build/test -j "$jobs"
}

test_normal() {
    ctest --test-dir build/test --output-on-failure -j "$jobs"
}

# Warnings are already errors in the gcc build; clang's own set of warnings is not held against
# the sanitizer build.
build_sanitized() {
    CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DLUMICHECK_SANITIZE=address,undefined -DLUMICHECK_WERROR=OFF >/dev/null &&
        cmake --build build/asan -j "$jobs"
}

# Any finding ends the process with a non-zero code and so fails its test. The programs that the
# black-box tests start inherit these settings. To keep the whole run short, two black-box tests
# run here in part only: the pattern checks on the 1024x768 screen but not again on 1920x1080,
# and 20 kills of the crash-safety test instead of 40; the first pass runs both in full.
# The tests on Wayland compositors run on their own with full stack unwinding: libwayland-client
# has no frame pointers, so only a full stack tells the toolkit's own Wayland objects, which it
# leaves at exit and which are suppressed, from a leak in the program's own Wayland code.
sanitizer_asan_options="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:print_summary=1"
# A subshell, so that these settings reach no later stage.
test_sanitized() (
    export LUMICHECK_CRASH_KILLS=20 \
        LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:print_summary=1"
    status=0
    ASAN_OPTIONS="$sanitizer_asan_options" \
        ctest --test-dir build/asan --output-on-failure -j "$jobs" -E '^(e2e_patterns_1920x1080|e2e_remotebrowser_1024x768|wayland_.*)$' ||
        status=1
    ASAN_OPTIONS="$sanitizer_asan_options:fast_unwind_on_malloc=0" \
        ctest --test-dir build/asan --output-on-failure -j "$jobs" -R '^wayland_' || status=1
    exit $status
)

if wants tests; then
    # The rooms' order and the absence of include circles, before anything is built.
    run_stage "Layering of the rooms" scripts/layering.sh
    before=$failed
    run_stage "Build (gcc, warnings are errors)" build_normal
    if [ "$failed" -eq "$before" ]; then
        run_stage "Tests" test_normal
    else
        skip_stage "Tests" "the build failed"
    fi
fi

if wants sanitizers; then
    before=$failed
    run_stage "Sanitizer build (clang, ASan+LSan+UBSan)" build_sanitized
    if [ "$failed" -eq "$before" ]; then
        run_stage "Sanitizer tests" test_sanitized
    else
        skip_stage "Sanitizer tests" "the sanitizer build failed"
    fi
fi

if wants fuzz; then
    if [ -x scripts/fuzz.sh ]; then
        run_stage "Fuzzing the settings reader (60 s)" scripts/fuzz.sh 60
    else
        skip_stage "Fuzzing the settings reader" "scripts/fuzz.sh is missing"
    fi
fi

# The Windows program is compared with the Linux one of the first stage, which is built here
# when that stage did not run. The first run on a machine builds Qt for Windows (scripts/windows-qt.sh,
# about 30 minutes on two cores) into a cache that later runs reuse.
if wants windows; then
    before=$failed
    wants tests || run_stage "Build (gcc, warnings are errors)" build_normal
    if [ "$failed" -eq "$before" ]; then
        run_stage "Windows build, run under Wine" scripts/windows-test.sh "$root/build/test"
    else
        skip_stage "Windows build, run under Wine" "the Linux build failed"
    fi
fi

echo
echo "== Summary"
for line in "${summary[@]}"; do
    echo "   $line"
done
echo "Stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Builds the settings-document fuzz target with clang's libFuzzer in build/fuzz and runs it.
#
#   scripts/fuzz.sh [seconds]      (default 1800)
#
# The run works on a scratch copy of the seed corpus (fuzz/corpus/configdocument plus the
# settings-file fixtures of the unit tests), so the committed files never change. Inputs that
# crash, hang, leak or run out of memory are kept in build/fuzz/findings; each one belongs in the
# unit tests as a fixture once it is fixed. Exits non-zero when the run found anything.
set -euo pipefail

seconds="${1:-1800}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
findings="$build/findings"

if ! command -v clang++ >/dev/null; then
    echo "clang++ is missing: install the Debian packages clang and libclang-rt-14-dev" >&2
    exit 1
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMICHECK_FUZZ=ON -DLUMICHECK_TESTS=OFF -DLUMICHECK_WERROR=ON >/dev/null
ninja -C "$build" fuzz_configdocument

# Every input is written to a file and saved through a temporary file with a sync, so the scratch
# folder lives in memory where there is such a place.
scratch="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$scratch/tmp" "$findings"
cp "$root"/fuzz/corpus/configdocument/* "$root"/tests/fixtures/config/load/* "$scratch/corpus/"
touch "$scratch/started"

echo "Fuzzing the settings document for $seconds s ..."
status=0
# ASan's filling of fresh allocations is a debugging aid that costs most of the time here.
(cd "$scratch" && TMPDIR="$scratch/tmp" ASAN_OPTIONS="max_malloc_fill_size=0:${ASAN_OPTIONS:-}" \
    "$build/fuzz/fuzz_configdocument" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
    -max_len=16384 -print_final_stats=1 -dict="$root/fuzz/configdocument.dict" \
    -artifact_prefix="$findings/" "$scratch/corpus") >"$scratch/log" 2>&1 || status=$?

executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/log")"
speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$scratch/log")"
echo "Executions: ${executions:-unknown} (${speed:-?} per second)"
echo "Corpus: $(find "$scratch/corpus" -type f | wc -l) inputs after the run"

new_findings="$(find "$findings" -type f -newer "$scratch/started" | sort)"
if [ "$status" -ne 0 ] || [ -n "$new_findings" ]; then
    echo "Findings:"
    echo "${new_findings:-  (none saved; see the log below)}" | sed 's/^/  /'
    tail -n 60 "$scratch/log"
    exit 1
fi
echo "Findings: none"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Installs what is missing, builds everything with warnings as errors and runs all tests
# on Qt's offscreen platform (no display needed); builds the Debian package and checks it,
# its metadata and the licence information; builds the Windows program and tests it under
# Wine; fuzzes the names-file decoding and the table readers for half a minute each; then runs
# all tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# As many build and test jobs as this machine has cores.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# Everything the whole command uses, in one step before the first build: nothing installed later
# may change the compilers or the libraries that the reproducibility check's second build uses.
bash tools/install_dependencies.sh --test-command
export QUORAVA_NO_MORE_INSTALLS=1
# shellcheck source=tools/compiler_cache.sh
source tools/compiler_cache.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package as a distribution would take it. lintian may find no error and no warning but
# one: the maintainer's mail address, until the project has a public one (QUORAVA_MAINTAINER),
# in the control file and in the changelog. The AppStream metadata, the desktop entry and the
# licence information must draw no finding at all.
echo "Building the Debian package and checking it"
deb=$(bash tools/build_package.sh | tail -n 1)
lintian --info --fail-on error,warning \
    --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog "$deb"
echo "lintian: no error, no warning"
dpkg-deb -x "$deb" "$work/package"
appstreamcli validate --no-net --strict "$work"/package/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net --strict "$work/package"
for entry in "$work"/package/usr/share/applications/*.desktop; do
    findings=$(desktop-file-validate "$entry" 2>&1) && [ -z "$findings" ] || {
        echo "$findings" >&2
        echo "desktop-file-validate: findings in $(basename "$entry")" >&2
        exit 1
    }
    echo "desktop-file-validate: $(basename "$entry") has no finding"
done
reuse lint

# The Windows build: the whole suite under Wine, the real program inside Xvfb, the installer.
# The first run on a machine builds a static Qt for Windows (about 20 minutes), later ones reuse it.
bash tools/win32/test_windows.sh

# The same commit gives the same bytes: a second clean clone, in another folder, built later and
# with another umask, against the cached Qt, gives the same Windows downloads and Debian package
# as this checkout did above.
bash tools/check_reproducible.sh --first-is-this-checkout

# libFuzzer adds what it finds to its corpus folder: each target works on a copy, so the
# committed seeds never change. Its progress goes to a log, shown only when it finds
# something; the input that failed is kept in build/fuzz/findings/. Half a minute each, both
# at once (each takes one core).
cmake --preset fuzz
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
fuzz() { # fuzz TARGET SEED-FOLDER [libFuzzer options...]
    local target=$1 seeds=$2
    shift 2
    mkdir "$work/$target"
    cp "$seeds"/* "$work/$target/"
    echo "Fuzzing $target for 30 seconds"
    if ! "build/fuzz/tests/fuzz/$target" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/findings/$target-" -print_final_stats=1 "$@" \
        "$work/$target" >"$work/$target.log" 2>&1; then
        tail -n 80 "$work/$target.log"
        echo "$target found a fault; the input is in build/fuzz/findings/" >&2
        exit 1
    fi
    grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))' \
        "$work/$target.log" | sed "s/^/$target: /"
}
fuzzers=()
fuzz fuzz_names_text tests/fuzz/corpus -dict=tests/fuzz/names_text.dict &
fuzzers+=($!)
fuzz fuzz_tables tests/fixtures/tables &
fuzzers+=($!)
fuzzing_failed=false
for fuzzer in "${fuzzers[@]}"; do
    wait "$fuzzer" || fuzzing_failed=true
done
if $fuzzing_failed; then
    exit 1
fi

# Leaks are checked too; the test preset sets ASAN_OPTIONS and UBSAN_OPTIONS.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

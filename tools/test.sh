#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Installs what is missing, builds everything with warnings as errors and runs all tests
# on Qt's offscreen platform (no display needed); builds the Debian package and checks it,
# its metadata and the licence information; fuzzes the names-file decoding for a minute;
# then runs all tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# As many build and test jobs as this machine has cores.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
bash tools/install_dependencies.sh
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

# libFuzzer adds what it finds to its corpus folder: it works on a copy, so the committed
# seeds never change. Its progress goes to a log, shown only when it finds something; the
# input that failed is kept in build/fuzz/findings/.
cmake --preset fuzz
cmake --build --preset fuzz
mkdir "$work/corpus"
cp tests/fuzz/corpus/* "$work/corpus/"
mkdir -p build/fuzz/findings
echo "Fuzzing the names-file decoding for 60 seconds"
if ! build/fuzz/tests/fuzz/fuzz_names_text -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/names_text.dict -artifact_prefix=build/fuzz/findings/ \
    -print_final_stats=1 "$work/corpus" >"$work/fuzz.log" 2>&1; then
    tail -n 80 "$work/fuzz.log"
    echo "fuzz_names_text found a fault; the input is in build/fuzz/findings/" >&2
    exit 1
fi
grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))' \
    "$work/fuzz.log"

# Leaks are checked too; the test preset sets ASAN_OPTIONS and UBSAN_OPTIONS.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

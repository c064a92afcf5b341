#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# run_test_under_wine.sh PROGRAM [ARGUMENTS...]: how ctest runs a test program of the Windows
# build (CMAKE_CROSSCOMPILING_EMULATOR in CMakePresets.json): `wine PROGRAM ARGUMENTS...`, and a
# second time only if the program never started. Under Wine a program at times does not start
# at all (about once in 500 runs): Wine's loader hands it to start.exe, whose ShellExecuteEx
# fails ("ShellExecuteEx 失败: 内部错误") a tenth of a second later. Such a run is told by its
# output: start.exe's complaint, and not one line of the program's own, whose first is QtTest's
# "********* Start testing of ...". A program that started and then failed is not run again.
# The output of both runs is kept, with a line between them saying why there is a second.
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT

never_started() {
    ! grep -aq '^\*\*\*\*\*\*\*\*\* Start testing of ' "$output" &&
        grep -aq 'ShellExecuteEx' "$output"
}

status=0
for attempt in 1 2; do
    wine "$@" 2>&1 | tee "$output"
    status=${PIPESTATUS[0]}
    if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] || ! never_started; then
        break
    fi
    echo "== $(basename "$1") did not start (status $status, Wine's start.exe failed in its" \
        "place, none of the program's output): running it once more"
done
exit "$status"

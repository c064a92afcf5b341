#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Checks the rule by which tools/win32/run_test_under_wine.sh runs a test program a second time:
# only one that never started (Wine's start.exe failed in its place), never one that ran and
# failed. A stand-in for `wine` plays each case: it counts its runs and behaves, run by run, as
# the case says. Each case's output is shown as ctest would show it.
set -euo pipefail
cd "$(dirname "$0")/../.."
runner=$PWD/tools/win32/run_test_under_wine.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# The stand-in: run N of the program does what word N of $PLAYED_RUNS says.
cat >"$work/bin/wine" <<'EOF'
#!/usr/bin/env bash
runs=$(($(cat "$RUNS_FILE" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$RUNS_FILE"
read -ra played <<<"$PLAYED_RUNS"
case ${played[runs - 1]:-missing} in
passes | fails)
    echo "********* Start testing of TestSomething *********" >&2
    echo "Config: Using QtTest library 6.4.2, Qt 6.4.2" >&2
    [ "${played[runs - 1]}" = passes ] && echo "PASS   : TestSomething::something()" >&2 &&
        exit 0
    echo "FAIL!  : TestSomething::something() 'false' returned FALSE." >&2
    exit 1
    ;;
does-not-start)
    # As start.exe writes it, in the console's code page (GBK): ShellExecuteEx 失败: 内部错误
    printf 'ShellExecuteEx \xca\xa7\xb0\xdc: \xc4\xda\xb2\xbf\xb4\xed\xce\xf3\r\n'
    exit 1
    ;;
crashes)
    echo "wine: Unhandled page fault on read access to 0000000000000000" >&2
    exit 5
    ;;
*)
    echo "the stand-in for wine was run more often than the case allows" >&2
    exit 99
    ;;
esac
EOF
chmod +x "$work/bin/wine"

failures=0
# check_case RUNS PLAYED_RUNS STATUS DESCRIPTION: the program must have run RUNS times and the
# runner ended with STATUS.
check_case() {
    local expected_runs=$1 played=$2 expected_status=$3 description=$4 status=0 runs
    echo "== $description"
    rm -f "$work/runs"
    PATH=$work/bin:$PATH RUNS_FILE=$work/runs PLAYED_RUNS=$played \
        "$runner" /build/windows/tests/test_something.exe 2>&1 | sed 's/^/   | /' ||
        status=${PIPESTATUS[0]}
    runs=$(cat "$work/runs")
    if [ "$runs" -eq "$expected_runs" ] && [ "$status" -eq "$expected_status" ]; then
        echo "   ran $runs time(s), status $status: as it should"
    else
        echo "   FAILED: ran $runs time(s), status $status; expected $expected_runs," \
            "status $expected_status"
        failures=$((failures + 1))
    fi
}
check_case 1 "passes" 0 "a test that passes: run once"
check_case 1 "fails passes" 1 "a test that ran and failed: not run again"
check_case 1 "crashes passes" 5 "a test that crashed without QtTest's output: not run again"
check_case 2 "does-not-start passes" 0 "a program that did not start: run once more, and passes"
check_case 2 "does-not-start fails passes" 1 \
    "a program that did not start, then ran and failed: the failure stands"
check_case 2 "does-not-start does-not-start passes" 1 \
    "a program that did not start twice: not a third time"
if [ "$failures" -ne 0 ]; then
    echo "FAILED: $failures case(s) of run_test_under_wine.sh" >&2
    exit 1
fi
echo "PASSED: run_test_under_wine.sh runs a test again only when it did not start"

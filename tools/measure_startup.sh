#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Start-up time, launch to first window mapped, of Quorava beside the least Qt Widgets
# program, on the same Xvfb display with a window manager. Usage:
#   tools/measure_startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-20}
bash tools/install_dependencies.sh xvfb openbox x11-utils x11-xserver-utils

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
xvfb='' wm='' display_file=''
cleanup() {
    kill $wm $xvfb 2>/dev/null || true
    [ -z "$display_file" ] || rm -f "$display_file"
}
trap cleanup EXIT
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh
start_xvfb_session 1920x1080

# Milliseconds from launch until the window system maps the program's first window.
time_one() {
    local program=$1 fifo start line end
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    xev -root -event substructure >"$fifo" &
    local xev=$!
    exec 3<"$fifo"
    sleep 0.2
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    local app=$!
    while read -r line <&3; do
        case $line in MapNotify*) break ;; esac
    done
    end=$(date +%s%N)
    kill "$app" "$xev" 2>/dev/null || true
    wait "$app" "$xev" 2>/dev/null || true
    exec 3<&-
    rm -f "$fifo"
    echo $(((end - start) / 1000000))
}

# Alternate the two programs so that whatever else the machine does weighs on both alike.
yardstick=$build/tools/minimal_window
program=$build/quorava
time_one "$yardstick" >/dev/null # warm the caches
time_one "$program" >/dev/null
yardstick_ms=()
program_ms=()
for _ in $(seq "$runs"); do
    yardstick_ms+=("$(time_one "$yardstick")")
    program_ms+=("$(time_one "$program")")
done
report() {
    local name=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v name="$name" \
        '{a[NR]=$1} END {printf "%-15s median %4d ms, min %4d ms, max %4d ms over %d runs\n", name, a[int((NR+1)/2)], a[1], a[NR], NR}'
}
report minimal_window "${yardstick_ms[@]}"
report quorava "${program_ms[@]}"

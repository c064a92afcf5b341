#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Start-up time, launch to first window mapped, of Quorava beside two yardsticks, on the same
# Xvfb display with a window manager: the least Qt Widgets program, and the least window with
# one push button captioned in Chinese, once placed (its fonts load at its first paint, after
# the window maps) and once sized from its caption (its fonts load before). With --windows it
# times the Windows build under Wine instead (tools/build_windows.sh --all builds both
# programs): quorava.exe beside the least Qt window built the same way, goal within 1.25x.
# Usage:
#   tools/measure_startup.sh [build-dir] [runs]
#   tools/measure_startup.sh --windows [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
windows=''
if [ "${1:-}" = --windows ]; then
    windows=yes
    shift
    build=build/windows
else
    build=${1:-build/release}
    shift $(($# > 0 ? 1 : 0))
fi
runs=${1:-20}
bash tools/install_dependencies.sh xvfb openbox x11-utils x11-xserver-utils

xvfb='' wm='' display_file=''
trap end_session EXIT
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh
start_xvfb_session 1920x1080
if [ -n "$windows" ]; then
    # shellcheck source=tools/win32/wine_prefix.sh
    source tools/win32/wine_prefix.sh
    prepare_wine_prefix "$PWD/build/windows/wineprefix-windows10"
    export LANG=zh_CN.UTF-8
    trap 'end_session; wineserver -k 2>/dev/null || true' EXIT
fi

# Milliseconds from launch until the window system maps the program's first window.
time_one() {
    local fifo start line end
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    xev -root -event substructure >"$fifo" &
    local xev=$!
    exec 3<"$fifo"
    sleep 0.2
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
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

# Alternate the programs so that whatever else the machine does weighs on all alike.
if [ -n "$windows" ]; then
    names=(minimal_window quorava)
    commands=("wine $build/minimal_window.exe" "wine $build/quorava.exe")
else
    names=(minimal_window caption_placed caption_fitted quorava)
    commands=("$build/tools/minimal_window" "$build/tools/caption_window --placed"
        "$build/tools/caption_window" "$build/quorava")
fi
last=$((${#commands[@]} - 1))
for command in "${commands[@]}"; do
    # shellcheck disable=SC2086 # a command and its arguments
    time_one $command >/dev/null # warm the caches
done
times=()
for _ in $(seq "$runs"); do
    for i in "${!commands[@]}"; do
        # shellcheck disable=SC2086
        times[$i]+="$(time_one ${commands[$i]}) "
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
quorava_median=$(median "${times[$last]}")
for i in "${!commands[@]}"; do
    tr ' ' '\n' <<<"${times[$i]}" | grep . | sort -n | awk -v name="${names[$i]}" -v q="$quorava_median" \
        '{a[NR]=$1} END {m=a[int((NR+1)/2)]; printf "%-15s median %4d ms, min %4d ms, max %4d ms over %d runs; quorava %.2fx\n", name, m, a[1], a[NR], NR, q/m}'
done

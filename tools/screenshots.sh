#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Starts the real program under Xvfb with a window manager at a chosen screen size, imports a
# names file through the real file dialog, opens the draw and saves screenshots:
#   main_window.png        the main window after the import, cropped to its frame
#   draw_flicker.png       the whole screen 1 s into the draw, while the names flicker
#   draw_reveal.png        the whole screen 5.5 s into the draw, after the reveal
#   main_window_after.png  the main window again, after Esc has closed the draw window
# It prints the main window's frame geometry and the draw window's place and size. The draw
# window is closed by an Esc held for 1.5 s, whose repeats must leave the main window open.
# Usage:
#   tools/screenshots.sh [--dpi N] [--monitor 'NAME WxH+X+Y']... <names-file> [WIDTHxHEIGHT] [out-dir]
# --dpi sets the desktop's Xft.dpi (192: Qt scales by 2); each --monitor splits the screen into
# monitors as `xrandr --setmonitor` takes them, an asterisk before the name marking the primary.
# A classroom's laptop with a projector as the primary display to its right:
#   tools/screenshots.sh --monitor 'laptop 1366/300x768/200+0+0' \
#       --monitor '*projector 1920/500x1080/300+1366+0' resources/sample_names.txt 3286x1080
set -euo pipefail

usage() {
    echo "usage: $0 [--dpi N] [--monitor 'NAME WxH+X+Y']... <names-file> [WIDTHxHEIGHT] [out-dir]" >&2
    exit 2
}
dpi='' monitors=()
while [ $# -gt 0 ]; do
    case $1 in
    --dpi)
        [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage
        dpi=$2
        shift 2
        ;;
    --monitor)
        [ -n "${2:-}" ] || usage
        monitors+=("$2")
        shift 2
        ;;
    *) break ;;
    esac
done
if [ $# -lt 1 ] || [ $# -gt 3 ]; then usage; fi
[ -f "$1" ] || {
    echo "no such file: $1" >&2
    exit 2
}
names=$(realpath "$1")
size=${2:-1920x1080}
[[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || usage
out=${3:+$(realpath -m "$3")}

cd "$(dirname "$0")/.."
# As many build and test jobs as this machine has cores.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
out=${out:-$PWD/build/screenshots/$size}
program=$PWD/build/release/quorava
title='^Quorava1\.1'

bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target quorava >/dev/null
mkdir -p "$out"

xvfb='' wm='' app='' display_file=''
trap end_session EXIT
trap 'exit 130' INT TERM

start_xvfb_session "$size" "$dpi" "${monitors[@]}"

"$program" >/dev/null 2>&1 &
app=$!
windows=$(timeout 20 xdotool search --sync --onlyvisible --name "$title") ||
    fail "the main window did not appear"
main=${windows%%$'\n'*}
read -r left top width height <<<"$(settled_geometry "$main")"
echo "screen $size: main window frame left $left, top $top, outer $width x $height"

# The roll-call button is still disabled, so Enter runs the import.
press "$main" Return
dialog=$(wait_new_window "$main") || fail "the file dialog did not open"
sleep 0.3 # the dialog's folder is being listed
timeout 10 xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool type --delay 5 "$names"
xdotool key Return
if ! wait_window_gone "$dialog"; then
    # The path completer's pop-up may take the first Return.
    xdotool key Return
    wait_window_gone "$dialog" || fail "the file dialog did not close"
fi
sleep 0.5 # the list and the status bar repaint
shoot_window "$main" "$out/main_window.png"

# Now Enter runs the roll-call click and the draw window opens.
open_and_shoot_draw "$out"
close_draw_holding_escape
shoot_window "$main" "$out/main_window_after.png"

press "$main" Escape
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "Esc did not close the main window"
status=0
wait "$app" || status=$?
app=''
echo "the program ended with status $status"
echo "screenshots in $out: main_window.png draw_flicker.png draw_reveal.png main_window_after.png"

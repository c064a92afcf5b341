#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The real quorava.exe, as a teacher unpacks it from the portable zip, under Wine inside Xvfb
# with a window manager on a 1920 x 1080 screen, in a Chinese Windows (code page 936):
# - the main window: its title, and its place and outer size (475 x 439, frame and title bar
#   counted) centred on the screen;
# - Enter opens the import's file dialog (Windows' own); the GBK sample list beside the program
#   is chosen by typing its name, which also shows that the dialog opened in the program's folder;
# - Enter then opens the draw: the window covers the screen and the pink band runs across it
#   from y 440 to 823;
# - an Esc held for 1.5 s closes the draw and leaves the main window open; another Esc ends the
#   program, with exit status 0.
# Screenshots go to build/windows/screenshots/ (or the folder given). Needs the zip made by
# tools/build_windows.sh.
#   tools/win32/check_program.sh [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-build/windows/screenshots}")
zip=$(ls build/windows/quorava-*-windows-x64.zip)
bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
mkdir -p "$out"

xvfb='' wm='' app='' display_file='' copy=''
# shellcheck source=tools/win32/windows_on_screen.sh
source tools/win32/windows_on_screen.sh
trap end_wine_session EXIT
trap 'exit 130' INT TERM
start_wine_session "$PWD/build/windows/wineprefix"

copy=$(mktemp -d)
(cd "$copy" && cmake -E tar xf "$(realpath "$OLDPWD/$zip")")
wine "$copy/quorava.exe" >/dev/null 2>&1 &
app=$!

main=$(wait_new_window) || fail "the main window did not appear"
title=$(xdotool getwindowname "$main")
[ "$title" = "Quorava1.1版————Velmira专属" ] || fail "the main window's title is '$title'"
read -r left top width height <<<"$(settled_geometry "$main")"
echo "main window: window rectangle left $left, top $top, $width x $height"
# Windows 10 and 11 draw no left, right or bottom border: the window rectangle holds an
# invisible resize border there (4 px at 96 dpi), which Qt's frame geometry, and the window
# a teacher sees, leave out. Wine draws that border, so the X window is the whole rectangle:
# 475 x 439 seen, centred at 722, 320, is 483 x 443 at 718, 320.
[ "$left $top $width $height" = "718 320 483 443" ] ||
    fail "the main window is not 475 x 439 (frame and title bar counted) centred at 722, 320"
echo "main window as seen on Windows: left 722, top 320, outer 475 x 439, centred on the screen"
shoot_window "$main" "$out/main_window_empty.png"

# The roll-call button is still disabled, so Enter runs the import.
press "$main" Return
dialog=$(wait_new_window "$main") || fail "the file dialog did not open"
echo "file dialog: $(xdotool getwindowname "$dialog")"
sleep 1 # the dialog's folder is being listed
import -window root "$out/file_dialog.png"
timeout 10 xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
# A name without a folder: found only if the dialog opened in the program's own folder.
xdotool type --delay 20 sample_names.txt
xdotool key Return
wait_window_gone "$dialog" || fail "the file dialog did not close: is it in the program's folder?"
sleep 0.5 # the list and the status bar repaint
shoot_window "$main" "$out/main_window.png"

# Now Enter runs the roll-call click; the draw window opens only if the list has rows.
open_and_shoot_draw "$out"
[ "$draw_geometry" = "0 0 1920 1080" ] || fail "the draw window does not cover the screen"
# The band, 标签1: pink from y 440 to 823 across the whole width; its edges are not.
for spot in "5 440" "5 823" "1914 600" "960 441"; do
    [ "$(pixel "$out/draw_reveal.png" $spot)" = "255,128,192" ] || fail "not pink at $spot"
done
for spot in "5 439" "5 824"; do
    [ "$(pixel "$out/draw_reveal.png" $spot)" != "255,128,192" ] || fail "pink at $spot"
done
echo "the band is pink from y 440 to 823, as on a 1920 x 1080 screen it must be"
# The status line, 编辑框1: silver from x 812 to 1107, y 387 to 434, the sky around it.
for spot in "813 388" "1106 433"; do
    [ "$(pixel "$out/draw_reveal.png" $spot)" = "192,192,192" ] || fail "not silver at $spot"
done
for spot in "811 400" "1108 400" "900 386" "900 435"; do
    [ "$(pixel "$out/draw_reveal.png" $spot)" != "192,192,192" ] || fail "silver at $spot"
done
echo "the status line is silver from x 812 to 1107 and y 387 to 434"

close_draw_holding_escape
shoot_window "$main" "$out/main_window_after.png"

press "$main" Escape
status=0
wait "$app" || status=$?
app=''
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "the program ended with status 0; screenshots in $out"

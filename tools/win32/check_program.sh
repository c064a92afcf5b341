#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The real quorava.exe, as a teacher unpacks it from the portable zip, under Wine inside Xvfb
# with a window manager on a 1920 x 1080 screen, in a Chinese Windows (code page 936):
# - the main window: its title, and its place and outer size (475 x 439 at 96 dpi, frame and
#   title bar counted) centred on the screen;
# - Enter opens the import's file dialog (Windows' own); the GBK sample list beside the program
#   is chosen by typing its name, which also shows that the dialog opened in the program's folder;
# - Enter then opens the draw: the window covers the screen and the pink band runs across it
#   (from y 440 to 823 at 96 dpi);
# - an Esc held for 1.5 s closes the draw and leaves the main window open; the draw opened again
#   closes on a quick tap of Esc, and the next tap on the main window ends the program, with
#   exit status 0.
# As Windows 10 (the default) or as Windows 7 (--windows7: Wine says it is Windows 7, and the
# program takes the Windows 7 way for every newer function), 64-bit (the
# default) or 32-bit (--x86), at 96 dpi (the default) or 144 (--dpi 144, Windows' 150 %): the
# windows are laid out the same on Windows 7 as on Windows 10 at the same dpi.
# Screenshots go to build/windows/screenshots/<run>/ (or the folder given). Needs the zips made
# by tools/build_windows.sh.
#   tools/win32/check_program.sh [--x86] [--windows7] [--dpi 96|144] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
arch=x64 version=win10 dpi=96 out=''
while [ $# -gt 0 ]; do
    case $1 in
    --x86) arch=x86 ;;
    --windows7) version=win7 ;;
    --dpi)
        dpi=$2
        shift
        ;;
    *) out=$1 ;;
    esac
    shift
done
run="$arch-$version-${dpi}dpi"
out=$(realpath -m "${out:-build/windows/screenshots/$run}")
if [ "$arch" = x64 ]; then
    zip=$(ls build/windows/quorava-*-windows-x64.zip)
    wine_arch=win64 prefix=build/windows/wineprefix
else
    zip=$(ls build/windows-x86/quorava-*-windows-x86.zip)
    wine_arch=win32 prefix=build/windows-x86/wineprefix
fi
prefix+=-windows${version#win}
# Where the windows are, by dpi (Windows' scale 100 % or 150 %): the main window's X window
# (see below), the draw window's, and the band and the status line of the draw.
case $dpi in
96)
    main_expected="718 320 483 443"
    band_top=440 band_bottom=823
    line_left=812 line_right=1107 line_top=387 line_bottom=434
    ;;
144)
    main_expected="598 210 723 664"
    band_top=390 band_bottom=773
    line_left=738 line_right=1182 line_top=310 line_bottom=383
    ;;
*)
    echo "usage: $0 [--x86] [--windows7] [--dpi 96|144] [out-dir]" >&2
    exit 2
    ;;
esac
bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
mkdir -p "$out"
echo "== quorava.exe $arch as Windows ${version#win} at $dpi dpi"

xvfb='' wm='' app='' display_file='' copy=''
# shellcheck source=tools/win32/windows_on_screen.sh
source tools/win32/windows_on_screen.sh
trap end_wine_session EXIT
trap 'exit 130' INT TERM
start_wine_session "$PWD/$prefix" "$wine_arch" "$version"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
if [ "$version" = win7 ]; then
    export QUORAVA_PRETEND_WINDOWS7=1
fi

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
# at 96 dpi, 475 x 439 seen, centred at 722, 320, is 483 x 443 at 718, 320.
[ "$left $top $width $height" = "$main_expected" ] ||
    fail "the main window's rectangle is not $main_expected: not centred at its size"
echo "the main window is centred on the screen at its size for $dpi dpi"
shoot_window "$main" "$out/main_window_empty.png"

# The roll-call button is still disabled, so Enter runs the import.
press "$main" Return
dialog=$(wait_new_window "$main") || {
    import -window root "$out/no_file_dialog.png"
    fail "the file dialog did not open (the screen: $out/no_file_dialog.png)"
}
echo "file dialog: $(xdotool getwindowname "$dialog")"
sleep 1 # the dialog's folder is being listed
import -window root "$out/file_dialog.png"
activate "$dialog"
# A name without a folder: found only if the dialog opened in the program's own folder.
xdotool type --delay 20 sample_names.txt
xdotool key Return
wait_window_gone "$dialog" || fail "the file dialog did not close: is it in the program's folder?"
sleep 0.5 # the list and the status bar repaint
shoot_window "$main" "$out/main_window.png"

# Now Enter runs the roll-call click; the draw window opens only if the list has rows.
open_and_shoot_draw "$out"
[ "$draw_geometry" = "0 0 1920 1080" ] || fail "the draw window does not cover the screen"
# The band, 标签1: pink across the whole width; its edges are not.
reveal=$out/draw_reveal.png
for spot in "5 $band_top" "5 $band_bottom" "1914 $(((band_top + band_bottom) / 2))" \
    "960 $((band_top + 1))"; do
    [ "$(pixel "$reveal" $spot)" = "255,128,192" ] || fail "not pink at $spot"
done
for spot in "5 $((band_top - 1))" "5 $((band_bottom + 1))"; do
    [ "$(pixel "$reveal" $spot)" != "255,128,192" ] || fail "pink at $spot"
done
echo "the band is pink from y $band_top to $band_bottom"
# The status line, 编辑框1: silver, the sky around it.
for spot in "$((line_left + 1)) $((line_top + 1))" "$((line_right - 1)) $((line_bottom - 1))"; do
    [ "$(pixel "$reveal" $spot)" = "192,192,192" ] || fail "not silver at $spot"
done
middle=$(((line_top + line_bottom) / 2))
for spot in "$((line_left - 1)) $middle" "$((line_right + 1)) $middle" \
    "$((line_left + 88)) $((line_top - 1))" "$((line_left + 88)) $((line_bottom + 1))"; do
    [ "$(pixel "$reveal" $spot)" != "192,192,192" ] || fail "silver at $spot"
done
echo "the status line is silver from x $line_left to $line_right and y $line_top to $line_bottom"

close_draw_holding_escape
shoot_window "$main" "$out/main_window_after.png"

# A quick tap of Esc closes the draw; its release may reach no window, as the draw is gone.
# The next tap on the main window must close it all the same.
press "$main" Return
draw=$(wait_new_window "$main") || fail "the draw window did not open again"
activate "$draw"
xdotool key Escape
wait_window_gone "$draw" || fail "a tap of Esc did not close the draw window"
sleep 0.3
close_windows_program
echo "screenshots in $out"

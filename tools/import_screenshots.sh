#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Starts the real program under Xvfb with a window manager and imports each given file through
# the real file dialog, one after the other, saving a screenshot of the main window after each
# import (NN_<file>.png, with the message box as well when one appears) and, first, of the
# dialog showing the folder of the first file (dialog.png). Usage:
#   tools/import_screenshots.sh [--program PATH] <out-dir> <file>...
# The program defaults to the release build (built if missing).
set -euo pipefail

program=''
if [ "${1:-}" = --program ]; then
    program=$(realpath "$2")
    shift 2
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--program PATH] <out-dir> <file>..." >&2
    exit 2
fi
out=$(realpath -m "$1")
shift
files=()
for f in "$@"; do files+=("$(realpath "$f")"); done

cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh
if [ -z "$program" ]; then
    [ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
    cmake --build --preset release --target quorava >/dev/null
    program=$PWD/build/release/quorava
fi
mkdir -p "$out"

xvfb='' wm='' app='' display_file=''
trap end_session EXIT
trap 'exit 130' INT TERM

start_xvfb_session 1280x800

"$program" >/dev/null 2>&1 &
app=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorava1\.1') ||
    fail "the main window did not appear"
main=${main%%$'\n'*}
sleep 0.5

type_and_enter() {
    xdotool type --delay 5 "$1"
    xdotool key Return
}

n=0
for file in "${files[@]}"; do
    n=$((n + 1))
    xdotool mousemove --window "$main" 50 22 click 1 # 导入名单
    dialog=$(wait_new_window "$main") || fail "the file dialog did not open"
    sleep 0.4
    timeout 10 xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    if [ $n -eq 1 ]; then
        # The folder first, to show what the dialog lists there under its one entry.
        type_and_enter "$(dirname "$file")/"
        xdotool key ctrl+a BackSpace # closes the completer's pop-up
        sleep 0.8
        import -window root "$out/dialog.png"
    fi
    type_and_enter "$file"
    if ! wait_window_gone "$dialog" 5; then
        xdotool key Return # the path completer's pop-up may take the first Return
        wait_window_gone "$dialog" || fail "the file dialog did not close"
    fi
    sleep 0.6
    shot=$(printf '%s/%02d_%s.png' "$out" "$n" "$(basename "$file")")
    box=$(visible_windows | grep -vx "$main" | head -n 1 || true)
    import -window root "$shot"
    if [ -n "$box" ]; then
        echo "$(basename "$file"): a message box"
        timeout 5 xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
        xdotool key Return
        wait_window_gone "$box" 5 || true
    else
        echo "$(basename "$file"): imported"
    fi
done
echo "screenshots in $out"

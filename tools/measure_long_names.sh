#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The draw through the real program under Xvfb with a window manager and the accessibility
# bus on, as a screen reader sees it: imports a names file through the real file dialog, then
# opens the draw several times, each time measuring the milliseconds from the Enter that opens
# it to the draw window mapped, the longest the program takes to answer the accessibility bus
# in the 6 s that follow (asked every 5 ms), and the length of the longest name that it tells.
# Usage:
#   tools/measure_long_names.sh <names-file> [program] [draws]
set -euo pipefail
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 <names-file> [program] [draws]" >&2
    exit 2
fi
names=$(realpath "$1")
cd "$(dirname "$0")/.."
program=$(realpath "${2:-build/release/quorava}")
draws=${3:-3}
bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils dbus \
    at-spi2-core python3-gi
# A D-Bus session of its own, for the accessibility bus.
if [ "${QUORAVA_OWN_SESSION:-}" != 1 ]; then
    exec env QUORAVA_OWN_SESSION=1 dbus-run-session -- bash "$0" "$names" "$program" "$draws"
fi

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
xvfb='' wm='' app='' bridge='' display_file=''
cleanup() {
    local pid
    for pid in $app $bridge $wm $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "$display_file" ] || rm -f "$display_file"
}
trap cleanup EXIT
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh
start_xvfb_session 1920x1080
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bridge=$!
probe=(/usr/bin/python3 tools/atspi_probe.py)

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>&1 &
app=$!
windows=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorava1\.1') ||
    fail "the main window did not appear"
main=${windows%%$'\n'*}
"${probe[@]}" wait || fail "the program is not on the accessibility bus"

# The roll-call button is still disabled, so Enter runs the import.
timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key Return
dialog=$(wait_new_window "$main") || fail "the file dialog did not open"
sleep 0.3
timeout 10 xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool type --delay 5 "$names"
xdotool key Return
if ! wait_window_gone "$dialog"; then
    xdotool key Return # the path completer's pop-up may take the first Return
    wait_window_gone "$dialog" || fail "the file dialog did not close"
fi
sleep 1

for draw in $(seq "$draws"); do
    timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    answers=$(mktemp)
    "${probe[@]}" watch 6.5 >"$answers" &
    watcher=$!
    sleep 0.3
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    xev -root -event substructure >"$fifo" &
    xev=$!
    exec 3<"$fifo"
    sleep 0.2
    clicked=$(date +%s%N)
    # Now Enter runs the roll-call click.
    xdotool key Return
    while read -r line <&3; do
        case $line in MapNotify*) break ;; esac
    done
    mapped=$(date +%s%N)
    kill "$xev" 2>/dev/null || true
    wait "$xev" 2>/dev/null || true
    exec 3<&-
    rm -f "$fifo"
    wait "$watcher" || fail "the accessibility bus was not answered"
    drawn=$(wait_new_window "$main") || fail "the draw window is not visible"
    timeout 10 xdotool windowactivate --sync "$drawn" >/dev/null 2>&1 || true
    xdotool key Escape
    wait_window_gone "$drawn" || fail "Esc did not close the draw window"
    /usr/bin/python3 - "$answers" "$clicked" "$(((mapped - clicked) / 1000000))" "$draw" <<'PYTHON'
import json, sys
result = json.load(open(sys.argv[1]))
clicked = int(sys.argv[2]) / 1e9
# Every question asked from the Enter on, and the one it was waiting on then.
during = [ms for at, ms in result["answers"] if result["started"] + at + ms / 1000 >= clicked]
print(f"draw {sys.argv[4]}: window mapped {sys.argv[3]} ms after the Enter; accessibility bus "
      f"answered within {max(during):.1f} ms at worst ({len(during)} questions); "
      f"longest name told {result['longest_name']} characters")
PYTHON
    rm -f "$answers"
    sleep 0.5
done

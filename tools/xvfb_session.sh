# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the scripts that look at the real program: an Xvfb display with openbox, so
# that windows get real frames. start_xvfb_session WIDTHxHEIGHT [DPI [MONITOR...]] sets
# DISPLAY and the pids in $xvfb and $wm, and the temporary file in $display_file (all for the
# caller's clean-up, end_session). DPI, when given, is the desktop's Xft.dpi
# (192 scales Qt by 2). Each MONITOR splits the screen as `xrandr --setmonitor` takes it, for
# example "laptop 1366/300x768/200+0+0" and "*projector 1920/500x1080/300+1366+0" (the
# asterisk marks the primary display). The helpers below find, measure, key and shoot windows.
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# stop_processes PID...: ends each and waits for it.
stop_processes() {
    local pid
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# The clean-up of a session: the program ($app), the window manager and Xvfb, then the display's
# file. A script with more to clean calls it from its own.
end_session() {
    # shellcheck disable=SC2086 # each may be empty
    stop_processes ${app:-} ${wm:-} ${xvfb:-}
    [ -z "${display_file:-}" ] || rm -f "$display_file"
}

start_xvfb_session() {
    local size=$1 dpi=${2:-} monitor name geometry
    shift $(($# < 2 ? $# : 2))
    # Xvfb picks a free display itself and writes its number to the given descriptor. Without
    # -noreset it would start afresh, forgetting the monitors and the dpi, whenever its last
    # client left.
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" \
        >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    [ -s "$display_file" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$display_file")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
    export QT_QPA_PLATFORM=xcb

    [ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    for monitor in "$@"; do
        read -r name geometry <<<"$monitor"
        xrandr --setmonitor "$name" "$geometry" none
        xrandr --listmonitors | grep -qF -- " ${name} " || fail "monitor $name not set"
    done

    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# The program's visible top-level windows; $app is the program's pid.
visible_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null || true; }

# Waits for a visible window of the program that is not among the given ids; prints its id.
wait_new_window() {
    local known=" $* " id deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        for id in $(visible_windows); do
            [[ $known == *" $id "* ]] || {
                echo "$id"
                return 0
            }
        done
        sleep 0.05
    done
    return 1
}

# wait_window_gone ID [SECONDS]: waits until that window of the program is no longer visible.
wait_window_gone() {
    local id=$1 deadline=$((SECONDS + ${2:-20}))
    while ((SECONDS < deadline)); do
        grep -qx "$id" <<<"$(visible_windows)" || return 0
        sleep 0.05
    done
    return 1
}

# Left, top, outer width and height of a window, its frame included.
frame_geometry() {
    local id=$1 x y w h l=0 r=0 t=0 b=0 extents
    read -r x y w h < <(xwininfo -id "$id" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^  Width:/ {w = $NF} /^  Height:/ {h = $NF} END {print x, y, w, h}')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/^.* = //p' | tr -d ' ')
    [ -z "$extents" ] || IFS=, read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The geometry once the window manager and the program have stopped moving the window.
settled_geometry() {
    local id=$1 previous='' current
    for _ in $(seq 40); do
        current=$(frame_geometry "$id")
        [ "$current" = "$previous" ] && break
        previous=$current
        sleep 0.1
    done
    echo "$current"
}

# A key pressed before the window manager has made the window active goes nowhere: activate
# asks for the window to become active until it is (at most 10 s, then it goes on anyway).
activate() {
    local window=$1 deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        timeout 2 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && return 0
        sleep 0.2
    done
    return 0
}

# Keys go to the focused window through XTEST, as a keyboard's would.
press() {
    activate "$1"
    shift
    xdotool key "$@"
}

shoot_window() {
    local left top width height
    read -r left top width height <<<"$(settled_geometry "$1")"
    import -window root -crop "${width}x${height}+${left}+${top}" +repage "$2"
}

# The colour of one pixel of a picture, as "red,green,blue".
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# Sleeps until $1 seconds after the moment $2 (from date +%s.%N).
sleep_until() { sleep "$(awk -v at="$1" -v start="$2" -v now="$(date +%s.%N)" \
    'BEGIN {d = start + at - now; print (d > 0 ? d : 0)}')"; }

# check_first_dialog FOLDER NAME [SCREENSHOT]: opens the import's file dialog of the main window
# $main (Enter runs the import while roll-call is disabled) and types NAME, a names file that
# is in FOLDER only: the dialog takes a bare name from the folder it shows, so it accepts the
# name and closes only when it opened in FOLDER; elsewhere it says that there is no such file.
check_first_dialog() {
    local dialog names=$2
    activate "$main"
    xdotool key Return
    dialog=$(wait_new_window "$main") || fail "the file dialog did not open"
    # Qt's dialog is titled 打开; Wine's own has no title. $dialog_title, when set, overrides.
    [ "$(xdotool getwindowname "$dialog")" = "${dialog_title-打开}" ] ||
        fail "the new window is not the file dialog: $(xdotool getwindowname "$dialog")"
    sleep 0.5 # the dialog's folder is being listed
    [ -z "${3:-}" ] || import -window root "$3"
    activate "$dialog"
    xdotool type --delay 5 "$names"
    xdotool key Return
    if ! wait_window_gone "$dialog" 3; then
        # The name completer's pop-up may take the first Return.
        xdotool key Return
        wait_window_gone "$dialog" 5 ||
            fail "the first file dialog did not open in $1: it has no $names"
    fi
    echo "  the first file dialog opened in $1: it took the bare name $names from there"
}

# close_program: Esc closes the main window $main and the program, $app, ends with status 0.
close_program() {
    local status=''
    activate "$main"
    xdotool key Escape
    for _ in $(seq 100); do
        if ! kill -0 "$app" 2>/dev/null; then
            wait "$app" && status=0 || status=$?
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || fail "the program did not end after Esc"
    app=''
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    echo "  Esc closed it; the program ended with status 0"
}

# open_and_shoot_draw OUT: Enter on the main window $main runs the roll-call click, which opens
# the draw when the list has rows; sets $draw and prints its place, and saves the whole screen
# 1 s in (OUT/draw_flicker.png) and 5.5 s in, after the reveal (OUT/draw_reveal.png).
open_and_shoot_draw() {
    local opened dleft dtop dwidth dheight
    press "$main" Return
    draw=$(wait_new_window "$main") || fail "the draw window did not open: no names imported?"
    opened=$(date +%s.%N)
    read -r dleft dtop dwidth dheight <<<"$(settled_geometry "$draw")"
    draw_geometry="$dleft $dtop $dwidth $dheight"
    echo "draw window: left $dleft, top $dtop, $dwidth x $dheight"
    sleep_until 1.0 "$opened"
    import -window root "$1/draw_flicker.png"
    sleep_until 5.5 "$opened"
    import -window root "$1/draw_reveal.png"
}

# close_draw_holding_escape: an Esc held past the keyboard's repeat delay closes the draw
# window $draw with its press; the repeats that follow reach the main window $main and must
# not close it.
close_draw_holding_escape() {
    activate "$draw"
    xdotool keydown Escape
    sleep 1.5
    xdotool keyup Escape
    wait_window_gone "$draw" || fail "Esc did not close the draw window"
    sleep 0.3
    grep -qx "$main" <<<"$(visible_windows)" || fail "a held Esc closed the main window too"
}

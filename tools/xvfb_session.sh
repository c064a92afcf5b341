# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the scripts that look at the real program: an Xvfb display with openbox, so
# that windows get real frames. start_xvfb_session WIDTHxHEIGHT [DPI [MONITOR...]] sets
# DISPLAY and the pids in $xvfb and $wm, and the temporary file in $display_file (all for the
# caller's clean-up); the caller defines fail(). DPI, when given, is the desktop's Xft.dpi
# (192 scales Qt by 2). Each MONITOR splits the screen as `xrandr --setmonitor` takes it, for
# example "laptop 1366/300x768/200+0+0" and "*projector 1920/500x1080/300+1366+0" (the
# asterisk marks the primary display).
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

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the scripts that look at the Windows program under Wine; brings in
# tools/xvfb_session.sh and tools/win32/wine_prefix.sh. start_wine_session PREFIX [ARCH [VERSION]]
# starts Xvfb with openbox at 1920 x 1080 and the Wine prefix PREFIX (as prepare_wine_prefix
# makes it) in a Chinese Windows (code page 936);
# end_wine_session stops them all, and removes the folder in $copy, if any.
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh
# shellcheck source=tools/win32/wine_prefix.sh
source tools/win32/wine_prefix.sh

start_wine_session() {
    start_xvfb_session 1920x1080
    prepare_wine_prefix "$@"
    export LANG=zh_CN.UTF-8
}

end_wine_session() {
    end_session
    # Killed, the wineserver still takes a moment to end: a script run right after would find
    # it half gone, and its first program would fail.
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    [ -z "${copy:-}" ] || rm -rf "$copy"
}

# The program's windows are found by their class (Wine names it after the .exe), since Wine's
# windows carry the pid of a Wine process, not of the program that was started.

visible_windows() { xdotool search --onlyvisible --classname '^quorava\.exe$' 2>/dev/null || true; }

# wait_program_gone [SECONDS]: waits until no process of this Wine prefix runs quorava.exe.
# `wine` and `start /wait` can return while the program's own process is still ending and
# holds its file open, which an uninstaller run at once would find.
wait_program_gone() {
    local deadline=$((SECONDS + ${1:-20})) pid running
    while ((SECONDS < deadline)); do
        running=false
        for pid in $(pgrep -fi 'quorava\.exe' || true); do
            tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" |
                grep -qxF "WINEPREFIX=$WINEPREFIX" && running=true
        done
        $running || return 0
        sleep 0.1
    done
    return 1
}

# close_windows_program: close_program, then waits until the program's process is gone.
close_windows_program() {
    close_program
    wait_program_gone || fail "the program's process did not end"
}

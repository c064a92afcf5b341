#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The installer under Wine, as school IT runs it: a silent install (/S) for all users into
# Program Files\Quorava, with its Start-menu entry, desktop shortcut and its entry in the list of
# installed programs; the installed program started from its Start-menu shortcut inside Xvfb,
# whose first file dialog opens in the user's Documents folder; then a silent uninstall, which
# must leave no file, shortcut or registry key of the program behind. While the program runs,
# neither the installer nor the uninstaller may change anything: silent, they wait 10 s and end
# with status 3; interactive, the uninstaller asks for it to be closed and goes on at 重试 once it
# is. So too when the program is started after the installer's check and before it writes a
# file, and when another program (an antivirus scanner, say) holds the program file open, which
# the installer tells apart from a running Quorava. A new version goes over the copy installed,
# wherever /D= put it, unless /D= says otherwise. Runs in a new Wine prefix of its own each time,
# as on a PC that never had Quorava. Needs the installer made by tools/build_windows.sh; makes
# the test build of the installer (the `test_installer` target, with the program's test hooks)
# and tools/win32/installer_test_helper.c.
set -euo pipefail
cd "$(dirname "$0")/../.."
installer=$(realpath build/windows/quorava-*-setup.exe)
bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick \
    gcc-mingw-w64-x86-64-posix
cmake --build build/windows --target test_installer >/dev/null
test_installer=$(realpath build/windows/test_installer/quorava-*-test-setup.exe)
# Beside the test build: after_check.exe, which it runs between its check and its first file,
# and hold.exe, which holds a file open as an antivirus scanner may; both wait there for a word.
helpers=$(dirname "$test_installer")
x86_64-w64-mingw32-gcc -municode -O2 -Wall -Wextra -Werror -o "$helpers/after_check.exe" \
    tools/win32/installer_test_helper.c
cp "$helpers/after_check.exe" "$helpers/hold.exe"

step() { echo "== $*"; }
xvfb='' wm='' app='' display_file=''
# shellcheck source=tools/win32/windows_on_screen.sh
source tools/win32/windows_on_screen.sh
trap end_wine_session EXIT
trap 'exit 130' INT TERM
WINEPREFIX=$PWD/build/windows/wineprefix-installer wineserver -k 2>/dev/null || true
rm -rf build/windows/wineprefix-installer
start_wine_session "$PWD/build/windows/wineprefix-installer"

drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/Quorava"
start_menu_link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorava.lnk"
desktop_link="$drive_c/users/Public/Desktop/Quorava.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorava'
documents="$drive_c/users/$(id -un)/Documents"
[ -d "$documents" ] || fail "the Wine prefix has no Documents folder"
# Whatever an earlier run left is gone first.
rm -rf "$program_dir" "$start_menu_link" "$desktop_link"
wine reg delete "$key" /f /reg:64 >/dev/null 2>&1 || true

step "installing silently: $(basename "$installer") /S"
wine "$installer" /S || fail "the installer ended with status $?"
for file in quorava.exe sample_names.txt LICENSE.txt 使用说明.txt uninstall.exe; do
    [ -f "$program_dir/$file" ] || fail "Program Files\\Quorava\\$file is missing"
done
[ -f "$start_menu_link" ] || fail "no Start-menu entry"
[ -f "$desktop_link" ] || fail "no desktop shortcut"
entry=$(wine reg query "$key" /reg:64 | tr -d '\r') || fail "no entry in the list of installed programs"
value() { awk -v name="$1" '$1 == name {sub(/^ *[^ ]+ +[^ ]+ +/, ""); print}' <<<"$entry"; }
[ "$(value DisplayName)" = Quorava ] || fail "DisplayName is '$(value DisplayName)'"
[ "$(value DisplayVersion)" = 1.1.0.0 ] || fail "DisplayVersion is '$(value DisplayVersion)'"
[ -n "$(value Publisher)" ] || fail "no Publisher"
[[ $(value DisplayIcon) == *'\quorava.exe,0' ]] || fail "DisplayIcon is '$(value DisplayIcon)'"
[[ $(value QuietUninstallString) == *'uninstall.exe" /S' ]] || fail "no QuietUninstallString"
size_kib=$(($(value EstimatedSize)))
[ "$size_kib" -gt 10000 ] || fail "EstimatedSize is $size_kib KiB"
echo "  Program Files\\Quorava holds the program, the sample list, the licence and 使用说明.txt;"
echo "  Start-menu entry and desktop shortcut made; installed programs list: Quorava 1.1.0.0,"
echo "  $(value Publisher), $size_kib KiB"

step "starting the installed program from its Start-menu entry"
names=quorava_names_in_documents.txt
printf '\xbc\xd7\r\n\xd2\xd2\r\n\xb1\xfb\r\n' >"$documents/$names" # 甲 乙 丙 in GBK
title='Quorava1.1版————Velmira专属'
wine start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Quorava.lnk' \
    >/dev/null 2>&1 &
app=$!
main=$(wait_new_window) || fail "the main window did not appear"
[ "$(xdotool getwindowname "$main")" = "$title" ] || fail "the window's title is wrong"
settled_geometry "$main" >/dev/null
dialog_title='' check_first_dialog "Documents" "$names"
close_windows_program
rm -f "$documents/$names"

# What the installation is: its files with their sizes and times, its shortcuts, its entry.
installation() {
    find "$program_dir" "$start_menu_link" "$desktop_link" -printf '%P %s %T@\n' | sort
    wine reg query "$key" /reg:64 | tr -d '\r'
}
installed=$(installation)
start_installed_program() {
    wine 'C:\Program Files\Quorava\quorava.exe' >/dev/null 2>&1 &
    app=$!
    main=$(wait_new_window) || fail "the installed program's window did not appear"
}
# expect_status STATUS COMMAND...: runs a Windows program that must end with STATUS, after
# the 10 s it gives the running program, and must have left the installation as it was.
expect_status() {
    local expected=$1 status=0 started=$SECONDS
    shift
    wine "$@" >/dev/null 2>&1 || status=$?
    [ "$status" -eq "$expected" ] || fail "$* ended with status $status, not $expected"
    ((SECONDS - started >= 9)) || fail "$* did not wait for the program to end"
    [ "$(installation)" = "$installed" ] || fail "$* changed the installation: $(diff \
        <(echo "$installed") <(installation))"
}

step "installing silently over the running program: status 3, nothing changed"
start_installed_program
expect_status 3 "$installer" /S
echo "  after 10 s: status 3, every file, shortcut and the entry as they were"

# wait_for_file FILE: until a helper has made it.
wait_for_file() {
    local deadline=$((SECONDS + 60))
    until [ -e "$1" ]; do
        ((SECONDS < deadline)) || fail "$(basename "$1") did not appear"
        sleep 0.1
    done
}
# expect_told TEXT: what the test build of the installer told last.
expect_told() {
    local told
    told=$(iconv -f UTF-16LE -t UTF-8 "$helpers/installer_messages.txt" 2>/dev/null | tr -d '\r' |
        tail -1)
    [ "$told" = "$1" ] || fail "the installer told '$told', not '$1'"
}

step "a Quorava started after the installer's check, before its first file: status 3, nothing changed"
close_windows_program
rm -f "$helpers"/after_check.{reached,continue} "$helpers/installer_messages.txt"
status=0
wine "$test_installer" /S >/dev/null 2>&1 &
installer_pid=$!
wait_for_file "$helpers/after_check.reached"
# The installer has found nothing in use and waits: the program starts now.
start_installed_program
touch "$helpers/after_check.continue"
started=$SECONDS
wait "$installer_pid" || status=$?
[ "$status" -eq 3 ] || fail "the installer ended with status $status, not 3"
((SECONDS - started >= 9)) || fail "the installer did not wait for the program to end"
[ "$(installation)" = "$installed" ] || fail "the installer changed the installation: $(diff \
    <(echo "$installed") <(installation))"
expect_told "Quorava 仍在运行，未能安装。"
echo "  no question of NSIS's own; after 10 s: status 3, told that Quorava runs, nothing changed"

step "the program file held by another program, not running: status 3, told so, nothing changed"
close_windows_program
rm -f "$helpers"/hold.{reached,continue} "$helpers/installer_messages.txt"
touch "$helpers/after_check.continue"
wine "$helpers/hold.exe" 'C:\Program Files\Quorava\quorava.exe' >/dev/null 2>&1 &
holder=$!
wait_for_file "$helpers/hold.reached"
expect_status 3 "$test_installer" /S
expect_told 'C:\Program Files\Quorava\quorava.exe 仍被其他程序占用，未能安装。'
touch "$helpers/hold.continue"
wait "$holder" || fail "hold.exe ended with status $?"
echo "  after 10 s: status 3, told that another program holds quorava.exe, nothing changed"
start_installed_program

step "uninstalling silently while the program runs: status 3, nothing removed"
# The uninstaller copies itself to the temporary folder and returns at once; run from there
# with _?= it is the one that works, and its status is the uninstall's.
temp_uninstaller="$drive_c/windows/temp/quorava-uninstall.exe"
cp "$program_dir/uninstall.exe" "$temp_uninstaller"
# _?= takes the rest of the command line, spaces and all, with no quotes: cmd passes it as it is.
expect_status 3 cmd /c 'C:\windows\temp\quorava-uninstall.exe /S _?=C:\Program Files\Quorava'
rm -f "$temp_uninstaller"
echo "  after 10 s: status 3, every file, shortcut and the entry as they were"

step "uninstalling interactively while the program runs: 重试 asks again, until it is closed"
uninstaller_windows() { xdotool search --onlyvisible --name '^Quorava' 2>/dev/null | sort || true; }
# new_uninstaller_window KNOWN...: the uninstaller's next window, not the program's.
new_uninstaller_window() {
    local id deadline=$((SECONDS + 20)) program
    program=$(visible_windows)
    while ((SECONDS < deadline)); do
        for id in $(uninstaller_windows); do
            [[ " $* $program " == *" $id "* ]] || {
                echo "$id"
                return 0
            }
        done
        sleep 0.1
    done
    return 1
}
wine 'C:\Program Files\Quorava\uninstall.exe' >/dev/null 2>&1
confirm=$(new_uninstaller_window) || fail "the uninstaller's window did not appear"
press "$confirm" Return # 卸载
question=$(new_uninstaller_window "$confirm") || fail "the uninstaller did not ask to close Quorava"
press "$question" Return # 重试, with the program still open
wait_window_gone "$question" 5 || fail "重试 did not close the question"
question=$(new_uninstaller_window "$confirm") || fail "the uninstaller did not ask again"
[ "$(installation)" = "$installed" ] || fail "the uninstaller removed something while asking"
close_windows_program
press "$question" Return # 重试, now that it is closed
for _ in $(seq 300); do
    [ -e "$program_dir" ] || break
    sleep 0.1
done
[ ! -e "$program_dir" ] && [ ! -e "$start_menu_link" ] && [ ! -e "$desktop_link" ] ||
    fail "the uninstaller did not remove Quorava after 重试"
! wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the uninstall key is still there"
press "$confirm" Return # 完成
wait_window_gone "$confirm" 10 || true
echo "  it asked twice while the program was open, and removed it all once it was closed"

step "installing with /D= elsewhere, then a new version over it: one copy, where it was"
elsewhere="$drive_c/Quorava elsewhere"
# location: the folder that the uninstall entry records.
location() { wine reg query "$key" /v InstallLocation /reg:64 | tr -d '\r' |
    sed -n 's/^ *InstallLocation *REG_SZ *//p'; }
# /D= is the last argument, spaces and all, without quotes: Wine joins the words with spaces.
wine "$installer" /S '/D=C:\Quorava' elsewhere || fail "the installer with /D= ended with status $?"
[ -f "$elsewhere/quorava.exe" ] || fail "/D= did not install into C:\Quorava elsewhere"
[ ! -e "$program_dir" ] || fail "/D= installed into Program Files too"
[ "$(location)" = 'C:\Quorava elsewhere' ] || fail "the entry records '$(location)'"
# Two ways a new version finds the copy: the entry's InstallLocation, else the folder of its
# UninstallString (an entry that has lost the first).
for found_by in InstallLocation UninstallString; do
    if [ "$found_by" = UninstallString ]; then
        wine reg delete "$key" /v InstallLocation /f /reg:64 >/dev/null 2>&1 ||
            fail "InstallLocation could not be removed"
    fi
    rm "$elsewhere/使用说明.txt"
    wine "$installer" /S || fail "the installer ended with status $?"
    [ -f "$elsewhere/使用说明.txt" ] || fail "the new version (by $found_by) missed the copy"
    [ ! -e "$program_dir" ] || fail "the new version (by $found_by) made a second copy"
    [ "$(location)" = 'C:\Quorava elsewhere' ] || fail "the entry records '$(location)'"
    echo "  found by its $found_by: C:\Quorava elsewhere updated, no second copy"
done
# An explicit /D= still wins: the entry then points at the new copy; the old one stays.
wine "$installer" /S '/D=C:\Program' 'Files\Quorava' || fail "the installer with /D= ended with status $?"
[ -f "$program_dir/quorava.exe" ] || fail "/D= over an installed copy did not install there"
[ "$(location)" = 'C:\Program Files\Quorava' ] || fail "the entry records '$(location)'"
rm -rf "$elsewhere"
echo "  /D= over an installed copy installs where it says"

step "uninstalling silently: uninstall.exe /S"
wait_program_gone || fail "a program of the prefix still runs"
wine "C:\\Program Files\\Quorava\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself in the temporary folder.
for _ in $(seq 300); do
    [ -e "$program_dir" ] || break
    sleep 0.1
done
[ ! -e "$program_dir" ] || fail "Program Files\\Quorava is still there: $(ls "$program_dir")"
[ ! -e "$start_menu_link" ] || fail "the Start-menu entry is still there"
[ ! -e "$desktop_link" ] || fail "the desktop shortcut is still there"
! wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the uninstall key is still there"
# The registry as Wine keeps it on disk, written out when its server stops.
wineserver -k
leftover=$(grep -il 'quorava' "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg || true)
[ -z "$leftover" ] || fail "the registry still names Quorava: $(grep -i quorava $leftover)"
echo "  no file, shortcut or registry key of the program is left"
echo "PASSED: the installer installs silently for all users; the installed program starts from"
echo "its Start-menu entry and opens its first dialog in Documents; while it runs, even started"
echo "after the installer's check, and while another program holds its file, the installer and"
echo "the uninstaller change nothing; a new version goes over the copy installed, wherever it is;"
echo "the uninstaller removes it all"

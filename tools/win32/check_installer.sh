#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The installer under Wine, as school IT runs it: a silent install (/S) for all users into
# Program Files\Quorava, with its Start-menu entry, desktop shortcut and its entry in the list of
# installed programs; the installed program started from its Start-menu shortcut inside Xvfb,
# whose first file dialog opens in the user's Documents folder; then a silent uninstall, which
# must leave no file, shortcut or registry key of the program behind. Runs in a Wine prefix of
# its own. Needs the installer made by tools/build_windows.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
installer=$(realpath build/windows/quorava-*-setup.exe)
bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick

step() { echo "== $*"; }
xvfb='' wm='' app='' display_file=''
# shellcheck source=tools/win32/windows_on_screen.sh
source tools/win32/windows_on_screen.sh
trap end_wine_session EXIT
trap 'exit 130' INT TERM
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
close_program
rm -f "$documents/$names"

step "uninstalling silently: uninstall.exe /S"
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
echo "its Start-menu entry and opens its first dialog in Documents; the uninstaller removes it all"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds the Debian package, installs it on this machine, starts the installed program under
# Xvfb with a window manager through its desktop entry, checks that its window appears and
# that its first file dialog opens in the user's documents folder, while a copy of the same
# program kept in another folder opens beside itself; then uninstalls the package.
# Needs root or sudo. Usage:
#   tools/test_deb.sh [screenshot.png]
set -euo pipefail
cd "$(dirname "$0")/.."
# As many build and test jobs as this machine has cores.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
root=$PWD
shot=$(realpath -m "${1:-build/release/installed_main_window.png}")
dialog_shot="${shot%.png}_dialog.png"
title='^Quorava1\.1'
id=io.github.quorava.Quorava
entry=/usr/share/applications/$id.desktop

bash tools/install_dependencies.sh xvfb openbox xdotool x11-utils imagemagick man-db
# shellcheck source=tools/xvfb_session.sh
source tools/xvfb_session.sh

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

step() { echo "== $*"; }

step "building the package"
deb=$(bash tools/build_package.sh | tail -n 1)
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Section\):/  \1:/p'

xvfb='' wm='' app='' installed='' work=''
cleanup() {
    stop_processes $app $wm $xvfb
    if [ -n "$installed" ]; then
        echo "removing the package left installed by the failed test" >&2
        "${as_root[@]}" apt-get remove -y -qq quorava >/dev/null || true
    fi
    rm -f "${display_file:-}"
    [ -z "$work" ] || rm -rf "$work"
}
trap cleanup EXIT

step "installing $deb"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "$root/$deb"
installed=yes
dpkg-query -W -f='${Status}\n' quorava | grep -q "install ok installed" ||
    fail "quorava is not installed"
files=$(dpkg -L quorava)
icons=/usr/share/icons/hicolor
for path in /usr/bin/quorava "$entry" /usr/share/metainfo/$id.metainfo.xml \
    $icons/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    $icons/scalable/apps/$id.svg /usr/share/man/man1/quorava.1.gz \
    /usr/share/man/zh_CN/man1/quorava.1.gz /usr/share/doc/quorava/copyright \
    /usr/share/doc/quorava/changelog.gz /usr/share/doc/quorava/sample_names.txt; do
    grep -qx "$path" <<<"$files" || fail "the package does not hold $path"
    [ -e "$path" ] || fail "$path is not on disk"
done
echo "  dpkg -L quorava holds the program, the desktop entry, the AppStream metadata, the icon"
echo "  at 16 to 256 px and as SVG, the manual pages, the copyright file, the changelog and the"
echo "  sample list"
[ "$(command -v quorava)" = /usr/bin/quorava ] || fail "quorava is not found on PATH"
man -w quorava | grep -qx /usr/share/man/man1/quorava.1.gz || fail "man does not find quorava(1)"
echo "  man -w quorava: $(man -w quorava)"

step "starting the installed program through its desktop entry under Xvfb"
start_xvfb_session 1920x1080

# A user whose documents folder is set in user-dirs.dirs, as desktops set it, with a names file
# there; the installed program runs from /usr/bin, where no names file is.
work=$(mktemp -d)
home=$work/home
mkdir -p "$home/.config" "$home/文档"
echo 'XDG_DOCUMENTS_DIR="$HOME/文档"' >"$home/.config/user-dirs.dirs"
names=quorava_names_in_documents.txt
printf '甲\n乙\n丙\n' >"$home/文档/$names"
[ ! -e "/usr/bin/$names" ] || fail "/usr/bin/$names is in the way"

# start_program COMMAND...: starts it as that user, from the home folder as a menu does; waits
# for the main window and sets $main.
start_program() {
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" "$@") >/dev/null 2>&1 &
    app=$!
    local windows
    windows=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name "$title") ||
        fail "the main window did not appear"
    main=${windows%%$'\n'*}
    kill -0 "$app" 2>/dev/null || fail "the program ended at once"
}

# The menu starts the entry's Exec command (it takes no file, so it has no field codes).
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$command" = quorava ] || fail "unexpected Exec line in $entry: $command"
start_program "$command"
xwininfo -id "$main" | sed -n 's/^  \(Absolute upper-left [XY]\|Width\|Height\|Map State\):/  \1:/p'
sleep 0.5 # let the first paint land
import -window root "$shot"
echo "  screenshot: $shot"
check_first_dialog "$home/文档" "$names" "$dialog_shot"
echo "  screenshot of the dialog: $dialog_shot"
close_program

step "starting a copy of the same program kept in another folder"
portable=$work/portable
mkdir "$portable"
cp /usr/bin/quorava "$portable/"
mv "$home/文档/$names" "$portable/"
start_program "$portable/quorava"
check_first_dialog "$portable" "$names"
close_program

step "removing the package"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq quorava >/dev/null
installed=''
if dpkg-query -W -f='${Status}\n' quorava 2>/dev/null | grep -q "install ok installed"; then
    fail "quorava is still installed"
fi
[ ! -e /usr/bin/quorava ] || fail "/usr/bin/quorava is still there"
[ ! -e "$entry" ] || fail "the desktop entry is still there"
echo "  removed: no /usr/bin/quorava, no desktop entry"
echo "PASSED: the package installs; its program starts from the desktop entry, shows its window"
echo "and opens its first file dialog in the documents folder, a copy elsewhere beside itself;"
echo "and the package uninstalls"

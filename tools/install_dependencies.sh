#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Installs the Debian 12 packages that building, running and testing need, if missing, with one
# apt-get call.
#
#   bash tools/install_dependencies.sh [--windows] [--test-command] [PACKAGE...]
#
# Without an option: what building and running the program needs, and PACKAGEs.
# --windows: also the Windows build's cross compilers, 64- and 32-bit Wine and NSIS; the i386
#   architecture (for 32-bit Wine) and Debian's source entries (Qt, libzip and FreeXL are built
#   from Debian's source) are added first.
# --test-command: everything that the whole test command (tools/test.sh) uses. Installing a
#   package can upgrade others (wine32:i386 brings libc6 and libc6-dev to the version of their
#   i386 half), so the test command installs all it needs here, before it builds anything, and
#   sets QUORAVA_NO_MORE_INSTALLS=1: from then on, a script that finds a package missing fails
#   instead of installing it, as nothing may change the toolchain between two builds that are to
#   give the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The fonts show names in Chinese, in Uyghur, Hebrew and Vietnamese (DejaVu Sans, the default
# face), and emoji in colour; libzip and FreeXL read spreadsheets and documents, and libseccomp
# confines the process that reads an .xls. The last line builds the Debian package
# (dpkg-shlibdeps, dpkg-buildflags and file for CPack) and checks it, its AppStream metadata, its
# desktop entry and the licence information.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          qt6-qpa-plugins qt6-translations-l10n clang libclang-rt-14-dev
          fonts-wqy-microhei fonts-dejavu-core fonts-noto-color-emoji libzip-dev libfreexl-dev
          libseccomp-dev
          dpkg-dev file lintian appstream desktop-file-utils reuse)
# The cross compilers (C, too, for the installer check's helper), Wine (64 and 32 bit) to run
# what they build, NSIS for the installer, and zlib for the Windows libraries; Debian's Qt tools
# (moc, rcc, uic) and translations serve the Windows build too.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
                  wine wine64 wine32:i386 nsis ninja-build fonts-wine libz-mingw-w64-dev locales
                  python3)
# The rest of the test command: the compiler cache; Xvfb, a window manager and the X tools that
# drive and photograph the real program; 7-Zip for the zips and the installer; git, diffoscope
# and binutils for the reproducibility check.
test_command_packages=(ccache xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick
                       p7zip-full git diffoscope binutils)

windows=false
while [ $# -gt 0 ]; do
    case $1 in
    --windows)
        windows=true
        packages+=("${windows_packages[@]}")
        ;;
    --test-command)
        windows=true
        packages+=("${windows_packages[@]}" "${test_command_packages[@]}")
        ;;
    -*)
        echo "usage: $0 [--windows] [--test-command] [PACKAGE...]" >&2
        exit 2
        ;;
    *) packages+=("$1") ;;
    esac
    shift
done

missing=() sources=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if $windows && ! dpkg --print-foreign-architectures | grep -qx i386; then
    sources+=("the i386 architecture")
fi
if $windows && ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    sources+=("Debian's source entries")
fi
[ ${#missing[@]} -eq 0 ] && [ ${#sources[@]} -eq 0 ] && exit 0

if [ "${QUORAVA_NO_MORE_INSTALLS:-}" = 1 ]; then
    echo "FAILED: missing after the test command's one installation step:" \
        "${missing[*]}${sources:+ ${sources[*]}}" >&2
    echo "Add them to tools/install_dependencies.sh --test-command." >&2
    exit 1
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
if [ ${#sources[@]} -gt 0 ]; then
    bash "$here/win32/enable_i386.sh"
    bash "$here/win32/enable_deb_src.sh"
fi
"${as_root[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"

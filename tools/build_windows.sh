#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds Quorava for 64-bit Windows 10 and 11 on this Debian machine, into build/windows/:
#   quorava.exe                          the whole program in one file
#   quorava-<version>-windows-x64.zip    the portable copy (绿色版) for a USB stick
#   quorava-<version>-setup.exe          the installer for all users of a PC
# Installs what is missing, and builds a static Qt for Windows from Debian's qt6-base source the
# first time (about 20 minutes), and libzip and FreeXL (a minute), into ~/.cache/quorava/, where
# every later run finds them.
# With --all it builds the test programs too (tools/win32/test_windows.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

targets=(--target quorava portable_zip installer)
if [ "${1:-}" = --all ]; then
    targets=(--target all portable_zip installer)
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--all]" >&2
    exit 2
fi

# The cross compiler, Wine to run what it builds, NSIS for the installer; Debian's Qt tools
# (moc, rcc, uic) and translations serve the Windows build too.
bash tools/install_dependencies.sh g++-mingw-w64-x86-64-posix wine wine64 nsis ninja-build \
    dpkg-dev qt6-base-dev-tools qt6-translations-l10n fonts-wqy-microhei fonts-wine \
    libz-mingw-w64-dev locales
bash tools/win32/enable_deb_src.sh
QUORAVA_QT_WINDOWS=$(bash tools/win32/build_qt.sh)
QUORAVA_WINDOWS_LIBS=$(bash tools/win32/build_libs.sh)
export QUORAVA_QT_WINDOWS QUORAVA_WINDOWS_LIBS

cmake --preset windows >/dev/null
cmake --build --preset windows "${targets[@]}"

exe=build/windows/quorava.exe
echo "Built for Windows:"
ls -l "$exe" build/windows/quorava-*-windows-x64.zip build/windows/quorava-*-setup.exe |
    awk '{printf "  %-45s %10d bytes\n", $NF, $5}'
echo "DLLs that $exe imports:"
x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: /  /p'

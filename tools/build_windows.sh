#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds Quorava for Windows 7 SP1 to 11 on this Debian machine, 64-bit into build/windows/ and
# 32-bit into build/windows-x86/:
#   build/windows/quorava.exe, build/windows-x86/quorava.exe   the whole program in one file
#   build/windows/quorava-<version>-windows-x64.zip            the portable copies (绿色版)
#   build/windows-x86/quorava-<version>-windows-x86.zip        for a USB stick
#   build/windows/quorava-<version>-setup.exe                  the installer for all users of a
#                                                              PC: x64 on 64-bit Windows, x86 on
#                                                              32-bit Windows
#   build/downloads/                                           the three downloads and their
#                                                              SHA256SUMS
# The same commit gives the same bytes wherever, whenever and by whomever it is built
# (tools/check_reproducible.sh checks it): time stamps come from the last commit's time.
# Installs what is missing, and builds a static Qt for each from Debian's qt6-base source the
# first time (about 15 minutes each), and libzip and FreeXL (half a minute), into
# ~/.cache/quorava/, where every later run finds them.
# With --all it builds the test programs too (tools/win32/test_windows.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

all=false
if [ "${1:-}" = --all ]; then
    all=true
elif [ $# -gt 0 ]; then
    echo "usage: $0 [--all]" >&2
    exit 2
fi

bash tools/install_dependencies.sh --windows
# shellcheck source=tools/compiler_cache.sh
source tools/compiler_cache.sh
# shellcheck source=tools/source_date_epoch.sh
source tools/source_date_epoch.sh
QUORAVA_QT_WINDOWS=$(bash tools/win32/build_qt.sh x86_64)
QUORAVA_QT_WINDOWS_X86=$(bash tools/win32/build_qt.sh i686)
QUORAVA_WINDOWS_LIBS=$(bash tools/win32/build_libs.sh x86_64)
QUORAVA_WINDOWS_LIBS_X86=$(bash tools/win32/build_libs.sh i686)
export QUORAVA_QT_WINDOWS QUORAVA_QT_WINDOWS_X86 QUORAVA_WINDOWS_LIBS QUORAVA_WINDOWS_LIBS_X86

bash tools/record_packages.sh build/windows/build-packages.txt

# The 32-bit program first: the installer, made by the 64-bit build, carries both.
targets=(--target quorava portable_zip)
$all && targets=(--target all portable_zip)
cmake --preset windows-x86 >/dev/null
cmake --build --preset windows-x86 "${targets[@]}"
cmake --preset windows -DQUORAVA_WINDOWS_X86_PROGRAM="$PWD/build/windows-x86/quorava.exe" \
    >/dev/null
cmake --build --preset windows "${targets[@]}" installer

# The downloads, and their checksums for whoever wants to check a download against a build of
# their own.
rm -rf build/downloads
mkdir -p build/downloads
cp build/windows/quorava-*-windows-x64.zip build/windows-x86/quorava-*-windows-x86.zip \
    build/windows/quorava-*-setup.exe build/downloads/
(cd build/downloads && sha256sum -- * >SHA256SUMS)

echo "Built for Windows:"
ls -l build/windows/quorava.exe build/windows-x86/quorava.exe build/windows/quorava-*-x64.zip \
    build/windows-x86/quorava-*-x86.zip build/windows/quorava-*-setup.exe build/downloads/SHA256SUMS |
    awk '{printf "  %-50s %10d bytes\n", $NF, $5}'
for exe in build/windows/quorava.exe build/windows-x86/quorava.exe; do
    echo "DLLs that $exe imports:"
    x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: /  /p' | paste -sd' '
done

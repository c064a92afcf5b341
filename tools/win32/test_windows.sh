#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The Windows build, tested here under Wine: builds it with its tests (tools/build_windows.sh
# --all); checks that every shipped program starts on Windows 7 SP1 and jumps safely (both zips
# and the programs inside the installer, tools/win32/check_windows_imports.py); runs the whole
# QtTest suite under Wine on Qt's offscreen platform, 64-bit as Windows 10 and as Windows 7,
# 32-bit as Windows 7 (a program that Wine failed to start is run once more,
# tools/win32/run_test_under_wine.sh); then the real quorava.exe inside Xvfb (tools/win32/check_program.sh) as
# Windows 10 and as Windows 7 at 96 and 144 dpi, and 32-bit as Windows 7; and the installer
# (tools/win32/check_installer.sh). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

start=$(date +%s)
bash tools/build_windows.sh --all
echo "Windows build with tests: $(($(date +%s) - start)) s"

bash tools/install_dependencies.sh p7zip-full python3
payload=$(mktemp -d)
trap 'rm -rf "$payload"' EXIT
7z x -aou -o"$payload" build/windows/quorava-*-setup.exe >/dev/null
mapfile -t installed < <(find "$payload" -iname '*.exe')
[ ${#installed[@]} -ge 2 ] || {
    echo "FAILED: the installer carries ${#installed[@]} programs, not two" >&2
    exit 1
}
python3 tools/win32/check_windows_imports.py tools/win32/functions_after_windows7.tsv \
    build/windows/quorava-*-windows-x64.zip build/windows-x86/quorava-*-windows-x86.zip \
    build/windows/quorava-*-setup.exe "${installed[@]}"
rm -rf "$payload"
trap - EXIT

# ctest runs each test program through tools/win32/run_test_under_wine.sh: first its rule for a
# second run.
bash tools/win32/check_run_test_under_wine.sh

# shellcheck source=tools/win32/wine_prefix.sh
source tools/win32/wine_prefix.sh
prefixes=("build/windows/wineprefix-windows10 win64 win10"
          "build/windows/wineprefix-windows7 win64 win7"
          "build/windows-x86/wineprefix-windows7 win32 win7")
stop_wine() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$PWD/${prefix%% *} wineserver -k 2>/dev/null || true
    done
}
trap stop_wine EXIT
for prefix in "${prefixes[@]}"; do
    read -r folder arch version <<<"$prefix"
    prepare_wine_prefix "$PWD/$folder" "$arch" "$version"
done
# Each test names its own prefix; an existing prefix knows its architecture.
unset WINEARCH
start=$(date +%s)
ctest --preset windows
ctest --preset windows-x86
stop_wine
trap - EXIT
echo "QtTest suite under Wine, as Windows 10 and 7, 64 and 32 bit: $(($(date +%s) - start)) s"

bash tools/win32/check_program.sh
bash tools/win32/check_program.sh --dpi 144
bash tools/win32/check_program.sh --windows7
bash tools/win32/check_program.sh --windows7 --dpi 144
bash tools/win32/check_program.sh --x86 --windows7
bash tools/win32/check_installer.sh

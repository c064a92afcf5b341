#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The Windows build, tested here under Wine: builds it with its tests (tools/build_windows.sh
# --all), runs the whole QtTest suite under Wine on Qt's offscreen platform, then the real
# quorava.exe inside Xvfb (tools/win32/check_program.sh) and the installer
# (tools/win32/check_installer.sh). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

start=$(date +%s)
bash tools/build_windows.sh --all
echo "Windows build with tests: $(($(date +%s) - start)) s"

# shellcheck source=tools/win32/wine_prefix.sh
source tools/win32/wine_prefix.sh
prepare_wine_prefix "$PWD/build/windows/wineprefix"
trap 'wineserver -k 2>/dev/null || true' EXIT
start=$(date +%s)
ctest --preset windows
wineserver -k
trap - EXIT
echo "QtTest suite under Wine: $(($(date +%s) - start)) s"

bash tools/win32/check_program.sh
bash tools/win32/check_installer.sh

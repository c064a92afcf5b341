#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Installs the Debian 12 packages that building, running and testing need, if missing.
set -euo pipefail

# The fonts show names in Chinese, in Uyghur, Hebrew and Vietnamese (DejaVu Sans, the default
# face), and emoji in colour; libzip and FreeXL read spreadsheets and documents, and libseccomp
# confines the process that reads an .xls. The last line builds the Debian package
# (dpkg-shlibdeps, dpkg-buildflags and file for CPack) and checks it, its AppStream metadata, its
# desktop entry and the licence information.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          qt6-qpa-plugins qt6-translations-l10n clang libclang-rt-14-dev
          fonts-wqy-microhei fonts-dejavu-core fonts-noto-color-emoji libzip-dev libfreexl-dev
          libseccomp-dev
          dpkg-dev file lintian appstream desktop-file-utils reuse "$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"

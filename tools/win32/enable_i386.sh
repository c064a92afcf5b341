#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Lets apt install 32-bit (i386) packages beside the 64-bit ones: 32-bit Wine (wine32:i386)
# runs the 32-bit Windows program. Does nothing where i386 is already there; an apt-get update
# must follow (tools/install_dependencies.sh runs both).
set -euo pipefail

if dpkg --print-foreign-architectures | grep -qx i386; then
    exit 0
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Adding the i386 architecture for 32-bit Wine"
"${as_root[@]}" dpkg --add-architecture i386

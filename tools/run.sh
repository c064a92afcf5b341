#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Installs what is missing, builds the program in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# As many build and test jobs as this machine has cores.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash tools/install_dependencies.sh
# shellcheck source=tools/compiler_cache.sh
source tools/compiler_cache.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quorava
exec build/release/quorava

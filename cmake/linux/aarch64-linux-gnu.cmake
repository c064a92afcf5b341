# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The portable Linux build for aarch64: Debian 12's GCC 12 cross compiler
# (g++-12-aarch64-linux-gnu) against the sysroot QUORAVA_LINUX_SYSROOT (tools/linux/make_sysroot.sh aarch64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)

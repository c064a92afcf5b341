# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# The portable Linux build for x86_64: Debian 12's GCC 12 against the sysroot
# QUORAVA_LINUX_SYSROOT (tools/linux/make_sysroot.sh x86_64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)

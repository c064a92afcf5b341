# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Cross-building for 32-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which
# C++ threads in Qt need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(triple i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# Qt 6 needs SSE2, which every processor that runs Windows 8 has and nearly every one that
# runs Windows 7 (all since the Pentium 4 and the Athlon 64). Windows keeps a 32-bit
# program's stack aligned to 4 bytes only, so a function that spills SSE registers realigns
# it: window procedures and other callbacks are entered from Windows' own code.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
# A 32-bit program may use up to 4 GiB on 64-bit Windows, 3 GiB where 32-bit Windows allows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--large-address-aware")

# Libraries and headers for Windows only, programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# What the portable Linux toolchain files share; each sets CMAKE_SYSTEM_PROCESSOR first.
# Debian 12's GCC 12 for that architecture compiles against a sysroot of Debian 11 packages
# whose glibc is capped at 2.28 (tools/linux/make_sysroot.sh), given as QUORAVA_LINUX_SYSROOT
# (a cache variable or the environment). libstdc++ is linked statically, since the systems the
# program is for have an older one; libgcc_s stays the system's.
set(CMAKE_SYSTEM_NAME Linux)
set(triple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

if(NOT QUORAVA_LINUX_SYSROOT)
    set(QUORAVA_LINUX_SYSROOT "$ENV{QUORAVA_LINUX_SYSROOT}")
endif()
if(NOT EXISTS "${QUORAVA_LINUX_SYSROOT}/.complete")
    message(FATAL_ERROR "QUORAVA_LINUX_SYSROOT must name a sysroot made by "
                        "tools/linux/make_sysroot.sh ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(QUORAVA_LINUX_SYSROOT "${QUORAVA_LINUX_SYSROOT}" CACHE PATH "Sysroot of the portable build")
# try_compile projects (CMake's and Qt's configure tests) see it too.
set(ENV{QUORAVA_LINUX_SYSROOT} "${QUORAVA_LINUX_SYSROOT}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORAVA_LINUX_SYSROOT)
set(CMAKE_SYSROOT "${QUORAVA_LINUX_SYSROOT}")

set(CMAKE_C_COMPILER ${triple}-gcc-12)
set(CMAKE_CXX_COMPILER ${triple}-g++-12)
set(CMAKE_AR ${triple}-gcc-ar-12 CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-12 CACHE FILEPATH "Ranlib")

# libstdc++'s configuration, made to call no glibc function newer than 2.28 (make_sysroot.sh).
set(cxx_config_include "-isystem ${QUORAVA_LINUX_SYSROOT}/usr/include/quorava-c++")
if(EXISTS /usr/${triple}/include/stdio.h)
    # Debian's cross compilers search their own glibc's headers (Debian 12's, in
    # /usr/<triple>/include) before the sysroot's: for them the whole list is given, in the
    # order the native compiler has it, with the sysroot's headers in place of those.
    set(gcc_include /usr/lib/gcc-cross/${triple}/12/include)
    set(cxx_include /usr/${triple}/include/c++/12)
    string(CONCAT c_includes "-nostdinc -isystem ${gcc_include} "
                  "-isystem ${QUORAVA_LINUX_SYSROOT}/usr/include/${triple} "
                  "-isystem ${QUORAVA_LINUX_SYSROOT}/usr/include")
    set(CMAKE_C_FLAGS_INIT "${c_includes}")
    string(CONCAT CMAKE_CXX_FLAGS_INIT "${cxx_config_include} -isystem ${cxx_include} "
                  "-isystem ${cxx_include}/${triple} -isystem ${cxx_include}/backward "
                  "${c_includes}")
else()
    set(CMAKE_CXX_FLAGS_INIT "${cxx_config_include}")
endif()

# A native GCC given --sysroot still links the build machine's start files and C library from
# the folders it knows by its own install path (/usr/lib/gcc/<triple>/12/../../../<triple>, and
# the cross compiler's /usr/<triple>/lib): the sysroot's folders go first, for start files (-B),
# libraries (-L) and the libraries those need (-rpath-link).
set(sysroot_libs "${QUORAVA_LINUX_SYSROOT}/usr/lib/${triple}")
set(sysroot_base_libs "${QUORAVA_LINUX_SYSROOT}/lib/${triple}")
string(CONCAT link_flags "-static-libstdc++ -B${sysroot_libs}/ -L${sysroot_libs} "
              "-L${sysroot_base_libs} -Wl,-rpath-link,${sysroot_base_libs}:${sysroot_libs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link_flags}")

# Libraries, headers and CMake packages from the sysroot (and the prefixes the build adds to
# CMAKE_FIND_ROOT_PATH, such as Qt's), programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH "${QUORAVA_LINUX_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's files only; they name the sysroot's folders themselves, and
# its system folders are left out of the flags as the build machine's would be.
set(ENV{PKG_CONFIG_LIBDIR}
    "${QUORAVA_LINUX_SYSROOT}/usr/lib/${triple}/pkgconfig:${QUORAVA_LINUX_SYSROOT}/usr/lib/pkgconfig:${QUORAVA_LINUX_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_DIR} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} "${QUORAVA_LINUX_SYSROOT}/usr/include")
set(ENV{PKG_CONFIG_SYSTEM_LIBRARY_PATH}
    "${QUORAVA_LINUX_SYSROOT}/usr/lib/${triple}:${QUORAVA_LINUX_SYSROOT}/lib/${triple}:${QUORAVA_LINUX_SYSROOT}/usr/lib")

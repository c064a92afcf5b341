#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds a static Qt for the portable Linux program from Debian's own qt6-base source, once, into
# a cache outside the work tree, and prints the folder it is installed in. ARCH is x86_64 or
# aarch64. It is compiled by Debian 12's GCC 12 against the sysroot of make_sysroot.sh (Debian
# 11's libraries, glibc capped at 2.28), which it makes first if needed. The folder's name holds
# Qt's Debian version, the architecture and a hash of the configure options, the toolchain files,
# the sysroot's name and the patches in tools/linux/qt-patches/, so a change to any of them
# builds afresh.
#
# Only what the program uses: the xcb platform plugin with Qt's own xinput, fontconfig and
# FreeType from the system, everything else Qt carries in src/3rdparty. D-Bus is built in but
# libdbus-1 is loaded at run time, so that the accessibility bridge (AT-SPI) serves screen readers
# where there is a session bus and the program needs no libdbus where there is none.
#
# The Windows builds' one patch (tools/win32/qt-patches/) changes the Windows key mapper only,
# which a Linux Qt does not compile; patches for Linux go in tools/linux/qt-patches/.
#
# The build records nothing of where or when it ran: Qt's source, build, install and sysroot
# folders are mapped to fixed names in every file name the compiler writes, Qt finds its own
# prefix at run time (it is relocatable), and every time stamp comes from the date of Debian's
# source package.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=tools/linux/arch.sh
source "$here/arch.sh" "${1:-}"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
sysroot=$(bash "$here/make_sysroot.sh" "$arch")
toolchain_files=("$root/cmake/linux/linux-gnu.cmake" "$root/cmake/linux/$triple.cmake")
shopt -s nullglob
patches=("$here"/qt-patches/*.patch)
shopt -u nullglob

# The same Qt as the Debian package: the source of the qt6-base-dev package that is installed.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%-*}

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_relocatable=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=linux-g++
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # The window system: X11 through xcb (Wayland sessions through XWayland), with Qt's own
    # copy of xcb-xinput, which Debian 10 lacks.
    -DFEATURE_xcb=ON -DFEATURE_xcb_xlib=ON -DFEATURE_xkbcommon=ON -DFEATURE_system_xcb_xinput=OFF
    -DFEATURE_xcb_sm=OFF
    -DFEATURE_linuxfb=OFF -DFEATURE_eglfs=OFF -DFEATURE_vnc=OFF -DFEATURE_directfb=OFF
    -DFEATURE_kms=OFF -DFEATURE_gbm=OFF -DFEATURE_egl=OFF
    # Fonts as the desktop has them configured.
    -DFEATURE_fontconfig=ON -DFEATURE_freetype=ON -DFEATURE_system_freetype=ON
    # The accessibility bridge talks D-Bus through a libdbus-1 that Qt opens when it is there.
    -DFEATURE_dbus=ON -DFEATURE_dbus_linked=OFF
    # Everything else from Qt's src/3rdparty, nothing from the systems it runs on.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_gtk3=OFF
    -DFEATURE_libudev=OFF -DFEATURE_evdev=OFF -DFEATURE_libinput=OFF -DFEATURE_tslib=OFF
    -DFEATURE_mtdev=OFF -DFEATURE_journald=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
    # Turning off the opengl feature alone fails to configure.
    -DINPUT_opengl=no
    # What the program never uses, as in the Windows builds: Markdown and ODF text, session
    # management.
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_sessionmanager=OFF
)
key=$( (printf '%s\n' "${options[@]}" "$(basename "$sysroot")"
    cat "${toolchain_files[@]}" "${patches[@]}") | sha256sum | cut -c1-12)
prefix="$cache/qt-$version-linux-$arch-static-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# The Debian source package, fetched once; each build unpacks a fresh copy of it.
src_parent="$cache/src"
dsc=$src_parent/qt6-base_${version#*:}.dsc
if [ ! -f "$dsc" ]; then
    mkdir -p "$src_parent"
    (cd "$src_parent" && apt-get source -qq --download-only "qt6-base=$version" >&2)
fi

build=$(mktemp -d "$cache/qt-linux-build.XXXXXX")
trap 'rm -rf "$build"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/toolchain"
# The toolchain files go with the Qt built with them: Qt's own toolchain file loads them from
# there, with the sysroot it was built against unless another is given.
cp "${toolchain_files[@]}" "$prefix/toolchain/"
cat >"$prefix/$triple.cmake" <<CMAKE
# Made by tools/linux/build_qt.sh: the sysroot this Qt was built against, beside it in the cache.
if(NOT QUORAVA_LINUX_SYSROOT AND "\$ENV{QUORAVA_LINUX_SYSROOT}" STREQUAL "")
    set(QUORAVA_LINUX_SYSROOT "\${CMAKE_CURRENT_LIST_DIR}/../$(basename "$sysroot")")
endif()
include("\${CMAKE_CURRENT_LIST_DIR}/toolchain/$triple.cmake")
CMAKE

echo "Building a static Qt $version for Linux $arch into $prefix (log: $build/build.log)" >&2
start=$(date +%s)
dpkg-source --no-check -x "$dsc" "$build/src" >"$build/unpack.log" 2>&1 || {
    tail -n 20 "$build/unpack.log" >&2
    exit 1
}
for patch in "${patches[@]}"; do
    patch -d "$build/src" -p1 --no-backup-if-mismatch -s <"$patch"
done
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$build/src/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
map="-ffile-prefix-map=$build/src=/usr/src/qt6-base-$upstream"
map+=" -ffile-prefix-map=$build/build=/usr/src/qt6-base-$upstream/build-linux-$arch"
map+=" -ffile-prefix-map=$prefix=/usr/src/qt6-base-$upstream/install-linux-$arch"
map+=" -ffile-prefix-map=$sysroot/=/"
CFLAGS=$map CXXFLAGS=$map cmake -S "$build/src" -B "$build/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/$triple.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$build/configure.log" 2>&1 || {
    tail -n 60 "$build/configure.log" >&2
    exit 1
}
cmake --build "$build/build" --parallel "$jobs" >"$build/build.log" 2>&1 || {
    grep -B2 -A20 -m3 'FAILED:' "$build/build.log" >&2 || tail -n 60 "$build/build.log" >&2
    exit 1
}
cmake --install "$build/build" >"$build/install.log" 2>&1 || {
    tail -n 60 "$build/install.log" >&2
    exit 1
}
cp "$build/configure.log" "$prefix/configure.log"
echo "Qt for Linux $arch built in $(($(date +%s) - start)) s" >&2
touch "$prefix/.complete"
echo "$prefix"

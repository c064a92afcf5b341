#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds a static Qt for Windows from Debian's own qt6-base source, once, into a cache outside
# the work tree, and prints the folder it is installed in. ARCH is x86_64 (the default) or
# i686. The folder's name holds Qt's Debian version, the architecture and a hash of the
# configure options, the toolchain file and the program's patches to Qt (tools/win32/qt-patches/),
# so a change to any of them builds afresh, and every later run (and CI on the same machine)
# reuses it. Needs what tools/build_windows.sh installs.
#
# The build records nothing of where or when it ran: Qt's source and build folders are mapped
# to fixed names in every file name the compiler writes, Qt finds its own prefix at run time
# (it is relocatable), and every time stamp (rcc's resource times) comes from the date of
# Debian's source package.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=${1:-x86_64}
case $arch in
x86_64 | i686) ;;
*)
    echo "usage: $0 [x86_64|i686]" >&2
    exit 2
    ;;
esac
toolchain_source="$here/../../cmake/win32/mingw-w64-$arch.cmake"
patches=("$here"/qt-patches/*.patch)
cache=${QUORAVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorava}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The same Qt as the Linux build: the source of the qt6-base-dev package that is installed.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%-*}

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
    -DFEATURE_relocatable=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Everything that Qt carries in src/3rdparty, nothing from the build machine.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
    # Turning off the opengl feature alone fails to configure.
    -DINPUT_opengl=no
    # The +dfsg source has no wintab.
    -DFEATURE_tabletevent=OFF
    # What the program never uses, left out to shorten the two builds: Markdown and ODF text,
    # session management. (Direct2D stays: Qt's DirectWrite font engine, which draws the text
    # on Windows 8 and later, is built only with it.)
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_sessionmanager=OFF
)
key=$( (printf '%s\n' "${options[@]}"; cat "$toolchain_source" "${patches[@]}") |
    sha256sum | cut -c1-12)
prefix="$cache/qt-$version-mingw-w64-$arch-static-$key"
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

build=$(mktemp -d "$cache/qt-build.XXXXXX")
trap 'rm -rf "$build"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
# The toolchain file goes with the Qt built with it: Qt's own toolchain file loads it from there.
cp "$toolchain_source" "$prefix/mingw-w64-$arch.cmake"

echo "Building a static Qt $version for Windows $arch into $prefix (about 20 minutes)" >&2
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
map+=" -ffile-prefix-map=$build/build=/usr/src/qt6-base-$upstream/build-$arch"
map+=" -ffile-prefix-map=$prefix=/usr/src/qt6-base-$upstream/install-$arch"
CFLAGS=$map CXXFLAGS=$map cmake -S "$build/src" -B "$build/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-$arch.cmake" \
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
echo "Qt for Windows $arch built in $(($(date +%s) - start)) s" >&2
touch "$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, once, into a
# cache outside the work tree, and prints the folder it is installed in. The folder's name
# holds Qt's Debian version and a hash of the configure options and the toolchain file, so a
# change to either builds afresh, and every later run (and CI on the same machine) reuses it.
# Needs what tools/build_windows.sh installs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain_source="$here/../../cmake/win32/mingw-w64-x86_64.cmake"
cache=${QUORAVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorava}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The same Qt as the Linux build: the source of the qt6-base-dev package that is installed.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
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
)
key=$( (printf '%s\n' "${options[@]}"; cat "$toolchain_source") | sha256sum | cut -c1-12)
prefix="$cache/qt-$version-mingw-w64-static-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

src_parent="$cache/src"
src="$src_parent/qt6-base-${version%-*}"
if [ ! -f "$src/CMakeLists.txt" ]; then
    mkdir -p "$src_parent"
    (cd "$src_parent" && apt-get source -qq "qt6-base=$version" >&2)
fi

build=$(mktemp -d "$cache/qt-build.XXXXXX")
trap 'rm -rf "$build"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
# The toolchain file goes with the Qt built with it: Qt's own toolchain file loads it from there.
cp "$toolchain_source" "$prefix/mingw-w64-x86_64.cmake"

echo "Building a static Qt $version for Windows into $prefix (about 20 minutes the first time)" >&2
start=$(date +%s)
cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$build/configure.log" 2>&1 || {
    tail -n 60 "$build/configure.log" >&2
    exit 1
}
cmake --build "$build" --parallel "$jobs" >"$build/build.log" 2>&1 || {
    tail -n 60 "$build/build.log" >&2
    exit 1
}
cmake --install "$build" >"$build/install.log" 2>&1 || {
    tail -n 60 "$build/install.log" >&2
    exit 1
}
echo "Qt for Windows built in $(($(date +%s) - start)) s" >&2
touch "$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds the libraries that read spreadsheets, libzip and FreeXL, static for Windows (ARCH x86_64,
# the default, or i686) from Debian's own source of the versions the Linux build uses, once,
# into a cache outside the work tree, and prints the folder they are installed in (its lib/pkgconfig is what the Windows
# build's pkg-config reads). zlib is Debian's MinGW build (libz-mingw-w64-dev); FreeXL's iconv is
# the program's own small layer over Windows' code-page functions (cmake/win32/iconv/). The
# folder's name holds a hash of the versions, options, sources and this script, so a change to
# any builds afresh. Needs what tools/build_windows.sh installs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
arch=${1:-x86_64}
case $arch in
x86_64 | i686) ;;
*)
    echo "usage: $0 [x86_64|i686]" >&2
    exit 2
    ;;
esac
toolchain=$root/cmake/win32/mingw-w64-$arch.cmake
iconv_dir=$root/cmake/win32/iconv
cache=${QUORAVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorava}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
host=$arch-w64-mingw32
sysroot=/usr/$host

libzip_version=$(dpkg-query -W -f='${source:Version}' libzip-dev)
freexl_version=$(dpkg-query -W -f='${source:Version}' libfreexl-dev)
libzip_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    # Deflate is all that Office and OpenDocument files use; encrypted entries are refused.
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
    -DENABLE_WINDOWS_CRYPTO=OFF
    -DZLIB_LIBRARY=$sysroot/lib/libz.a -DZLIB_INCLUDE_DIR=$sysroot/include
)
freexl_options=(--host=$host --disable-shared --enable-static)
key=$( (echo "$libzip_version $freexl_version"; printf '%s\n' "${libzip_options[@]}" \
    "${freexl_options[@]}"; cat "$toolchain" "$iconv_dir"/* "$0") | sha256sum | cut -c1-12)
prefix="$cache/windows-libs-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

src="$cache/src"
mkdir -p "$src"
for package in "libzip=$libzip_version" "freexl=$freexl_version"; do
    name=${package%%=*} version=${package#*=}
    [ -d "$src/$name-${version%-*}" ] || (cd "$src" && apt-get source -qq "$package" >&2)
done

build=$(mktemp -d "$cache/libs-build.XXXXXX")
trap 'rm -rf "$build"' EXIT
# No folder of this machine in what the compiler writes (file names for assertions and debug
# information): the sources and the build are named by fixed paths instead.
map="-ffile-prefix-map=$src=/usr/src -ffile-prefix-map=$build=/usr/src/windows-libs-$arch"
map+=" -ffile-prefix-map=$root=/usr/src/quorava"
export CFLAGS="-O2 $map"
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
start=$(date +%s)
log=$build/build.log
run() { "$@" >>"$log" 2>&1 || {
    tail -n 60 "$log" >&2
    exit 1
}; }

echo "Building libzip $libzip_version and FreeXL $freexl_version for Windows into $prefix" >&2
cp "$iconv_dir/iconv.h" "$iconv_dir/localcharset.h" "$prefix/include/"
run "$host-gcc-posix" $CFLAGS -Wall -c "$iconv_dir/iconv_win32.c" -o "$build/iconv_win32.o"
run "$host-gcc-ar-posix" rcs "$prefix/lib/libiconv.a" "$build/iconv_win32.o"

run cmake -S "$src/libzip-${libzip_version%-*}" -B "$build/libzip" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${libzip_options[@]}"
run cmake --build "$build/libzip" --parallel "$jobs"
run cmake --install "$build/libzip"

cp -r "$src/freexl-${freexl_version%-*}" "$build/freexl"
(cd "$build/freexl" && run ./configure "${freexl_options[@]}" --prefix="$prefix" \
    CC="$host-gcc-posix" AR="$host-gcc-ar-posix" RANLIB="$host-gcc-ranlib-posix" \
    CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" &&
    run make -j"$jobs" && run make install)

# A static library brings its own dependencies along: its pkg-config file names them all in
# Libs, and libzip's header is told that it is not a DLL. zlib goes in beside them, its static
# library only, so that nothing links Debian's zlib1.dll.
cp "$sysroot/lib/libz.a" "$prefix/lib/"
cp "$sysroot/include/zlib.h" "$sysroot/include/zconf.h" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/libzip.pc" <<PC
prefix=$prefix
Name: libzip
Description: library for reading zip archives (static, for Windows)
Version: ${libzip_version%-*}
Libs: -L\${prefix}/lib -lzip -lz
Cflags: -I\${prefix}/include -DZIP_STATIC
PC
cat >"$prefix/lib/pkgconfig/freexl.pc" <<PC
prefix=$prefix
Name: freexl
Description: library for reading .xls spreadsheets (static, for Windows)
Version: ${freexl_version%-*}
Libs: -L\${prefix}/lib -lfreexl -liconv
Cflags: -I\${prefix}/include
PC
echo "libzip and FreeXL for Windows built in $(($(date +%s) - start)) s" >&2
touch "$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds the libraries that read spreadsheets, libzip and FreeXL, static for the portable Linux
# program (ARCH x86_64 or aarch64) from Debian's own source of the versions the Debian 12 build
# uses, against the sysroot of make_sysroot.sh, once, into a cache outside the work tree, and
# prints the folder they are installed in. Its lib/pkgconfig is what the portable build's
# pkg-config reads first: libzip (with the sysroot's static zlib), FreeXL (glibc's iconv) and
# libseccomp, whose static library the sysroot's Debian 11 package already has (built as
# position-independent code, as Debian's GCC builds everything, so it links into the program).
# The folder's name holds a hash of the versions, options, the sysroot's name, the
# toolchain files and this script, so a change to any builds afresh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=tools/linux/arch.sh
source "$here/arch.sh" "${1:-}"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash "$here/../install_dependencies.sh" autotools-dev >&2
sysroot=$(bash "$here/make_sysroot.sh" "$arch")
toolchain=$root/cmake/linux/$triple.cmake
sysroot_libs=$sysroot/usr/lib/$triple

libzip_version=$(dpkg-query -W -f='${source:Version}' libzip-dev)
freexl_version=$(dpkg-query -W -f='${source:Version}' libfreexl-dev)
libzip_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    # Deflate is all that Office and OpenDocument files use; encrypted entries are refused.
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
    "-DZLIB_LIBRARY=$sysroot_libs/libz.a" "-DZLIB_INCLUDE_DIR=$sysroot/usr/include"
)
freexl_options=(--host="$triple" --disable-shared --enable-static)
key=$( (echo "$libzip_version $freexl_version $(basename "$sysroot")"
    printf '%s\n' "${libzip_options[@]}" "${freexl_options[@]}"
    cat "$toolchain" "$root/cmake/linux/linux-gnu.cmake" "$0") | sha256sum | cut -c1-12)
prefix="$cache/linux-libs-$arch-$key"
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

build=$(mktemp -d "$cache/linux-libs-build.XXXXXX")
trap 'rm -rf "$build"' EXIT
# No folder of this machine in what the compiler writes (file names for assertions and debug
# information): the sources, the build and the sysroot are named by fixed paths instead.
map="-ffile-prefix-map=$src=/usr/src -ffile-prefix-map=$build=/usr/src/linux-libs-$arch"
map+=" -ffile-prefix-map=$root=/usr/src/quorava -ffile-prefix-map=$sysroot/=/"
export CFLAGS="-O2 $map"
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
start=$(date +%s)
log=$build/build.log
run() { "$@" >>"$log" 2>&1 || {
    tail -n 60 "$log" >&2
    exit 1
}; }

echo "Building libzip $libzip_version and FreeXL $freexl_version for Linux $arch into $prefix" >&2
export QUORAVA_LINUX_SYSROOT=$sysroot
run cmake -S "$src/libzip-${libzip_version%-*}" -B "$build/libzip" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib "${libzip_options[@]}"
run cmake --build "$build/libzip" --parallel "$jobs"
run cmake --install "$build/libzip"

# FreeXL's configure, with the toolchain file's compiler and sysroot folders. Its config.sub
# predates aarch64: Debian's current one (autotools-dev) replaces it, as Debian's own build does.
cp -r "$src/freexl-${freexl_version%-*}" "$build/freexl"
cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$build/freexl/"
link_flags="-B$sysroot_libs/ -L$sysroot_libs -L$sysroot/lib/$triple"
(cd "$build/freexl" && run ./configure "${freexl_options[@]}" --prefix="$prefix" \
    CC="$triple-gcc-12 --sysroot=$sysroot" AR="$triple-gcc-ar-12" RANLIB="$triple-gcc-ranlib-12" \
    LDFLAGS="$link_flags" PKG_CONFIG=false &&
    run make -j"$jobs" && run make install)

# zlib and libseccomp beside them, their static libraries only, so that pkg-config's -l finds no
# shared copy (CMake looks for each -l in the file's own -L folder first).
cp "$sysroot_libs/libz.a" "$sysroot_libs/libseccomp.a" "$prefix/lib/"
cat >"$prefix/lib/pkgconfig/libzip.pc" <<PC
prefix=$prefix
Name: libzip
Description: library for reading zip archives (static, with zlib)
Version: ${libzip_version%-*}
Libs: -L\${prefix}/lib -lzip -lz
Cflags: -I\${prefix}/include
PC
cat >"$prefix/lib/pkgconfig/freexl.pc" <<PC
prefix=$prefix
Name: freexl
Description: library for reading .xls spreadsheets (static; iconv is glibc's)
Version: ${freexl_version%-*}
Libs: -L\${prefix}/lib -lfreexl -lm
Cflags: -I\${prefix}/include
PC
seccomp_version=$(sed -n 's/^Version: //p' "$sysroot_libs/pkgconfig/libseccomp.pc")
cat >"$prefix/lib/pkgconfig/libseccomp.pc" <<PC
prefix=$prefix
Name: libseccomp
Description: the seccomp filter library (static, Debian 11's, from the sysroot)
Version: $seccomp_version
Libs: -L\${prefix}/lib -lseccomp
Cflags:
PC
rm -f "$prefix"/lib/*.la
echo "libzip and FreeXL for Linux $arch built in $(($(date +%s) - start)) s" >&2
touch "$prefix/.complete"
echo "$prefix"

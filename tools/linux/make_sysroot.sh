#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Makes the sysroot that the portable Linux program is built against, once, into a cache outside
# the work tree, and prints its folder. ARCH is x86_64 or aarch64.
#
# It holds Debian 11's (bullseye's) C library and the -dev packages of the few system libraries
# the program may use (the X client libraries, xkbcommon, fontconfig, FreeType; D-Bus's headers;
# libseccomp, linked statically), with what they depend on, from the Debian mirror, checked
# against Debian's archive keys by apt. Then:
# - absolute symbolic links and the paths in linker scripts (libc.so, ...) point inside it;
# - glibc's symbol versions are capped (cap_glibc.py): a program linked against it needs no
#   glibc newer than Debian 10's 2.28, though bullseye's is 2.31;
# - GCC 12's static libstdc++ was built for a glibc (2.36) that has the thread functions in libc
#   itself and a few functions newer than 2.28: the sysroot's libc.so linker script also links
#   libpthread (as needed) and libstdcxx_glibc_compat.c, which stands in for those functions;
#   usr/include/quorava-c++ holds a copy of libstdc++'s bits/c++config.h that keeps its
#   headers from calling glibc 2.30's functions (the toolchain file puts it first);
# - the packages' control data go into var/lib/dpkg, so that dpkg-shlibdeps can find which
#   package holds a library;
# - pkg-config files name the sysroot's folders by their absolute paths.
# The folder's name holds a hash of the package list and of these scripts, so a change to
# either makes a new one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/arch.sh" "${1:-}"
mirror=http://deb.debian.org/debian
suite=bullseye
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

packages=(
    libc6-dev linux-libc-dev libgcc-s1
    # Qt's xcb platform plugin (its xinput is Qt's own copy).
    libx11-dev libx11-xcb-dev libxcb1-dev libxcb-icccm4-dev libxcb-image0-dev
    libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render0-dev libxcb-render-util0-dev
    libxcb-shape0-dev libxcb-shm0-dev libxcb-sync-dev libxcb-xfixes0-dev libxcb-xkb-dev
    libxcb-cursor-dev libxcb-util-dev libxkbcommon-dev libxkbcommon-x11-dev
    libfontconfig-dev libfreetype-dev
    # Headers only: Qt loads libdbus-1 at run time.
    libdbus-1-dev
    # Headers only: the accessibility bridge takes its constants from them.
    libatspi2.0-dev
    # The .xls reader's confinement, linked statically.
    libseccomp-dev
)
bash "$here/../install_dependencies.sh" python3-pyelftools "${compiler_packages[@]}" >&2

# libstdc++'s configuration header, as the compiler finds it (a copy of it goes into the sysroot).
cxx_config=$(echo '#include <bits/c++config.h>' | "$triple-g++-12" -x c++ -H -E -o /dev/null - 2>&1 |
    sed -n 's/^\. //p' | head -n 1)
key=$( (printf '%s\n' "$mirror $suite $deb_arch ${packages[*]}"
    cat "$0" "$here/arch.sh" "$here/cap_glibc.py" "$here/libstdcxx_glibc_compat.c" \
        "$here/cxx_config_glibc_2_28.h" "$cxx_config") |
    sha256sum | cut -c1-12)
sysroot="$cache/sysroot-debian11-$arch-glibc$glibc_cap-$key"
if [ -f "$sysroot/.complete" ]; then
    echo "$sysroot"
    exit 0
fi

echo "Making a Debian 11 $deb_arch sysroot in $sysroot" >&2
start=$(date +%s)
mkdir -p "$cache"
work=$(mktemp -d "$cache/sysroot-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$sysroot"
mkdir -p "$sysroot"
log=$work/log
run() { "$@" >>"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    exit 1
}; }

# An apt of its own: its configuration, package lists and downloads stay in $work, and nothing
# of this machine's apt set-up (its sources, its architectures, its installed packages) counts.
apt_dir=$work/apt
mkdir -p "$apt_dir"/etc/apt/{apt.conf.d,preferences.d,sources.list.d,trusted.gpg.d} \
    "$apt_dir"/var/lib/apt/lists/partial "$apt_dir"/var/cache/apt/archives/partial \
    "$apt_dir"/var/lib/dpkg
touch "$apt_dir/var/lib/dpkg/status"
echo "deb [arch=$deb_arch signed-by=$keyring] $mirror $suite main" \
    >"$apt_dir/etc/apt/sources.list"
cat >"$apt_dir/apt.conf" <<CONF
Dir "$apt_dir/";
Dir::State::status "$apt_dir/var/lib/dpkg/status";
APT::Architecture "$deb_arch";
APT::Architectures { "$deb_arch"; };
APT::Install-Recommends "false";
APT::Sandbox::User "root";
Acquire::Languages "none";
Debug::NoLocking "true";
CONF
export APT_CONFIG=$apt_dir/apt.conf
run apt-get update
run apt-get install --download-only --yes "${packages[@]}"

# Unpacked as files only: no maintainer script runs. dpkg's database gets what dpkg-shlibdeps
# reads: each package's status, its list of files, its shlibs and symbols files.
admin=$sysroot/var/lib/dpkg
mkdir -p "$admin/info"
: >"$admin/status"
for deb in "$apt_dir"/var/cache/apt/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
    package=$(dpkg-deb -f "$deb" Package)
    info_name=$package
    [ "$(dpkg-deb -f "$deb" Multi-Arch)" != same ] || info_name=$package:$deb_arch
    dpkg-deb -f "$deb" | sed "/^Package:/a Status: install ok installed" >>"$admin/status"
    echo >>"$admin/status"
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\.||' -e 's|/$||' -e 's|^$|/.|' \
        >"$admin/info/$info_name.list"
    rm -rf "$work/control"
    dpkg-deb -e "$deb" "$work/control"
    for file in shlibs symbols; do
        [ ! -f "$work/control/$file" ] || cp "$work/control/$file" "$admin/info/$info_name.$file"
    done
done
rm -rf "$sysroot"/usr/share/{doc,man,info,locale,lintian,bug}

# Absolute symbolic links (libfoo.so -> /lib/<triple>/libfoo.so.1) point into the sysroot.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done
# Linker scripts name their libraries by absolute paths; '=' makes the linker look for them
# in the sysroot it is given.
grep -rlIZ --include='*.so' -E '^(GROUP|INPUT)' "$sysroot"/usr/lib "$sysroot"/lib |
    xargs -0 -r sed -i -E '/^(GROUP|INPUT)/ s@([( ])/@\1=/@g'

# pkg-config files name the sysroot's own folders, so that pkg-config needs no
# PKG_CONFIG_SYSROOT_DIR, which would also move the paths of libraries built outside it.
# (The sysroot is therefore used where it was made.)
find "$sysroot"/usr/lib/"$triple"/pkgconfig "$sysroot"/usr/lib/pkgconfig \
    "$sysroot"/usr/share/pkgconfig -name '*.pc' -print0 2>/dev/null |
    xargs -0 -r sed -i -E -e "s@^([A-Za-z_][A-Za-z0-9_.]*=)/@\1$sysroot/@" \
        -e "s@(^|[ :])-([IL])/@\1-\2$sysroot/@g"

# glibc's libraries: libc.so.6, libm.so.6, libpthread.so.0, ld-linux..., every one that defines
# GLIBC_ versions (cap_glibc.py leaves the others alone).
find "$sysroot"/lib/"$triple" -name '*.so*' -type f -print0 |
    xargs -0 /usr/bin/python3 "$here/cap_glibc.py" "$glibc_cap" >>"$log"

compat=$sysroot/usr/lib/$triple/libquorava_glibc_compat.a
run "$triple-gcc-12" --sysroot="$sysroot" -O2 -fPIC -Wall -Werror \
    -ffile-prefix-map="$here=/usr/src/quorava/tools/linux" \
    -c "$here/libstdcxx_glibc_compat.c" -o "$work/compat.o"
run "$triple-gcc-ar-12" rcsD "$compat" "$work/compat.o"
sed -i -E '/^GROUP/ s@\)\s*$@ AS_NEEDED ( =/lib/'"$triple"'/libpthread.so.0 ) =/usr/lib/'"$triple"'/libquorava_glibc_compat.a )@' \
    "$sysroot/usr/lib/$triple/libc.so"
grep -q libquorava_glibc_compat "$sysroot/usr/lib/$triple/libc.so" || {
    echo "libc.so has no GROUP line to add the compatibility archive to" >&2
    exit 1
}
mkdir -p "$sysroot/usr/include/quorava-c++/bits"
cat "$cxx_config" "$here/cxx_config_glibc_2_28.h" >"$sysroot/usr/include/quorava-c++/bits/c++config.h"
printf '%s\n' "Debian 11 ($suite) $deb_arch from $mirror, glibc capped at $glibc_cap" \
    "${packages[@]}" >"$sysroot/.quorava-sysroot"
echo "Sysroot made in $(($(date +%s) - start)) s" >&2
touch "$sysroot/.complete"
echo "$sysroot"

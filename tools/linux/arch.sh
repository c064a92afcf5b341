# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the Linux portable scripts with the architecture as $1 (x86_64 or aarch64): the one
# place that knows what differs between them. Sets deb_arch (Debian's name), triple (GNU's)
# and elf_machine (as check_elf.py names it). The compilers are Debian 12's GCC 12, native for
# x86_64 and the cross compiler for aarch64; both are named by the triple.
case ${1:-} in
x86_64)
    deb_arch=amd64
    compiler_packages=(gcc-12 g++-12)
    ;;
aarch64)
    deb_arch=arm64
    compiler_packages=(gcc-12-aarch64-linux-gnu g++-12-aarch64-linux-gnu)
    ;;
*)
    echo "usage: $0 x86_64|aarch64" >&2
    exit 2
    ;;
esac
arch=$1
triple=$arch-linux-gnu
elf_machine=$arch
# The glibc that the program may need at most: Debian 10's, which UOS 20 and deepin 20 have.
glibc_cap=2.28
cache=${QUORAVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorava}
# Nothing of the build machine's own libraries may come into a link.
unset LIBRARY_PATH CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH PKG_CONFIG_PATH

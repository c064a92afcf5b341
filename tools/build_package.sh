#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds the Debian package in build/release the way a distribution builds one: for the /usr
# prefix (the installed program knows its bin folder from it), with Debian's hardening flags,
# and with only the program compiled; the same commit gives the same package (time stamps from
# the last commit's time, no build folder in it), and SHA256SUMS beside it. Prints the package's
# path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/source_date_epoch.sh
source tools/source_date_epoch.sh
# shellcheck source=tools/compiler_cache.sh
source tools/compiler_cache.sh
# The program keeps the names of its source files in its debug information, as the compiler is
# given them: the compiler cache must not shorten them to paths relative to the checkout, or a
# build without it would give other bytes.
unset CCACHE_BASEDIR
# As dpkg-buildpackage does: the package's own members (written by CPack with the permissions
# its files get) must not depend on the builder's umask.
umask 0022

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset release --target quorava >&2
bash tools/record_packages.sh build/release/build-packages.txt
rm -f build/release/quorava_*.deb
(cd build/release && cpack -G DEB) >&2
(cd build/release && sha256sum -- quorava_*.deb >SHA256SUMS)
ls build/release/quorava_*.deb

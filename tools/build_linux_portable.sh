#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Builds the portable Linux program for x86_64 into build/linux-portable/quorava: one file with a
# static Qt, libstdc++, libzip, FreeXL and libseccomp in it, which needs of the system only
# glibc 2.28 or newer, libgcc_s, the X client libraries, xkbcommon, fontconfig and FreeType
# (tools/linux/check_elf.py checks it after the build). Installs what is missing, and makes the
# Debian 11 sysroot, the static Qt (about an hour on two cores) and the libraries the first
# time, into ~/.cache/quorava/, where every later run finds them.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
arch=x86_64
if [ $# -gt 0 ]; then
    echo "usage: $0" >&2
    exit 2
fi

bash tools/install_dependencies.sh ninja-build dpkg-dev qt6-base-dev-tools python3-pyelftools \
    gcc-12 g++-12
bash tools/win32/enable_deb_src.sh
# shellcheck source=tools/compiler_cache.sh
source tools/compiler_cache.sh
# shellcheck source=tools/source_date_epoch.sh
source tools/source_date_epoch.sh
QUORAVA_LINUX_SYSROOT=$(bash tools/linux/make_sysroot.sh $arch)
QUORAVA_QT_LINUX=$(bash tools/linux/build_qt.sh $arch)
QUORAVA_LINUX_LIBS=$(bash tools/linux/build_libs.sh $arch)
export QUORAVA_LINUX_SYSROOT QUORAVA_QT_LINUX QUORAVA_LINUX_LIBS

# No folder of this machine in the program: the sysroot's and Qt's headers are named by fixed
# paths too (the program's own sources by the build's flags).
maps="-ffile-prefix-map=$QUORAVA_LINUX_SYSROOT/=/"
maps+=" -ffile-prefix-map=$QUORAVA_QT_LINUX=/usr/src/qt6-base/install-linux-$arch"
cmake --preset linux-portable "-DCMAKE_CXX_FLAGS=$maps" >/dev/null
cmake --build --preset linux-portable --target quorava

/usr/bin/python3 tools/linux/check_elf.py --arch $arch build/linux-portable/quorava
echo "Built build/linux-portable/quorava, $(stat -c %s build/linux-portable/quorava) bytes"

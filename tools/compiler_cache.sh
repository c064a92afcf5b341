# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the build scripts: every compiler call goes through ccache, whose cache lives beside
# the static Qt in ~/.cache/quorava/, so that a later build, even of a clean clone in another
# folder, only compiles what changed. Set CCACHE_DISABLE=1 to compile everything afresh.
bash tools/install_dependencies.sh ccache
export CCACHE_DIR=${CCACHE_DIR:-${QUORAVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorava}/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-3G}
# Paths inside the checkout count relative to it, and the folder a compiler runs in does not
# count at all: a clone elsewhere finds what an earlier clone compiled.
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=true
# CMake takes these when it configures a build folder for the first time.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Writes every installed Debian package and its version, one a line, to FILE: what a build was
# made with. Should two builds of one commit differ, tools/check_reproducible.sh names the packages
# whose versions changed between them.
set -euo pipefail
[ $# -eq 1 ] || {
    echo "usage: $0 FILE" >&2
    exit 2
}
mkdir -p "$(dirname "$1")"
dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Version}\n' |
    awk '$1 == "ii" { print $2, $3 }' | LC_ALL=C sort >"$1"

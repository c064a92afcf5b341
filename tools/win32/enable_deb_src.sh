#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Makes `apt-get source` work: a deb-src entry beside each deb822 `deb` entry of Debian's
# archive, in a file of its own. Does nothing where source entries are already there; an apt-get
# update must follow (tools/install_dependencies.sh runs both).
set -euo pipefail

if apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    exit 0
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

target=/etc/apt/sources.list.d/quorava-deb-src.sources
entries=$(
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && [ "$file" != "$target" ] || continue
        # Each stanza whose Types holds deb and whose URIs are Debian's, as deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             { deb = 0; debian = 0; n = split($0, lines, "\n"); out = ""
               for (i = 1; i <= n; i++) {
                   line = lines[i]
                   if (line ~ /^Types:/) {
                       if ((" " substr(line, 7) " ") ~ / deb /) deb = 1
                       line = "Types: deb-src"
                   }
                   if (line ~ /^URIs:/ && line ~ /debian/) debian = 1
                   out = out line "\n"
               }
               if (deb && debian) { sub(/\n$/, "", out); print out } }' "$file"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)$/Types: deb-src\nURIs: \1\n/p' /etc/apt/sources.list |
            awk '/^URIs:/ { n = split($0, f, " "); print "URIs: " f[2]; print "Suites: " f[3];
                            c = ""; for (i = 4; i <= n; i++) c = c " " f[i];
                            print "Components:" c; next } { print }'
    fi
)
if [ -z "$entries" ]; then
    echo "No Debian archive found in /etc/apt/sources.list*: add a deb-src entry by hand" >&2
    exit 1
fi
echo "Adding source entries in $target"
printf '%s\n' "$entries" | "${as_root[@]}" tee "$target" >/dev/null

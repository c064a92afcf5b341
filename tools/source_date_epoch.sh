# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the scripts that build what is shipped: every time stamp in it (the programs' PE
# headers, rcc's resource times, the zips, the installer, the Debian package) comes from
# SOURCE_DATE_EPOCH, as reproducible builds have it; unless it is given, it is the time of the
# last commit, so that the same commit gives the same bytes whenever and wherever it is built.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null) || {
        echo "Not a git checkout: give the build's time as SOURCE_DATE_EPOCH" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
# Nothing else of the builder's may show: not the language of messages, nor the time zone.
export LC_ALL=C.UTF-8 TZ=UTC

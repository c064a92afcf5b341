#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Puts two SPDX lines, the licence identifier (MIT) and the file's copyright text (2026 Quorava
# developers), at the top of every tracked C++, CMake, shell and Python file that lacks them,
# after its shebang if it has one (and after a Python coding line), as // comments in C++ and
# # comments elsewhere. reuse needs both lines in each file.
# A line that a file already has in its first lines is not added again, so a second run
# changes nothing. The pictures, the data and the other files are covered by .reuse/dep5.
# Usage: tools/add_spdx_headers.sh (from anywhere in the work tree)
set -euo pipefail
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"

# Split, so that reuse does not read these as this script's own licence and copyright.
licence="SPDX-License""-Identifier: MIT"
copyright="SPDX-File""CopyrightText: 2026 Quorava developers"

# The comment mark of a source file, or nothing for any other file.
comment_mark() {
    case $1 in
    *.cpp | *.h) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) echo '#' ;;
    *)
        # Scripts without an extension, such as .ci/run.
        if grep -qE '^#!.*\b(ba|da)?sh\b|^#!.*\bpython' < <(head -n 1 -- "$1"); then
            echo '#'
        fi
        ;;
    esac
}

# The whole run is read before it starts, and ends on the line that starts it: the script may
# rewrite its own file.
main() {
    changed=0
    while IFS= read -r -d '' file; do
        [ -f "$file" ] && [ ! -L "$file" ] || continue
        mark=$(comment_mark "$file")
        [ -n "$mark" ] || continue
        lines=()
        top=$(head -n 5 -- "$file")
        grep -qF "$licence" <<<"$top" || lines+=("$mark $licence")
        grep -qF "$copyright" <<<"$top" || lines+=("$mark $copyright")
        [ ${#lines[@]} -gt 0 ] || continue
        # The lines go after a shebang and a coding line; a blank line parts them from the rest,
        # unless a blank line follows already.
        awk -v header="$(printf '%s\n' "${lines[@]}")" '
            function put() { print header; done = 1 }
            !done && NR == 1 && /^#!/ { print; next }
            !done && NR <= 2 && /^#.*coding[:=]/ { print; next }
            !done { put(); if ($0 != "") print "" }
            { print }
            END { if (!done) put() }
        ' "$file" >"$file.spdx"
        # Written over the old file, so that its mode (an executable script) stays.
        cat "$file.spdx" >"$file"
        rm "$file.spdx"
        echo "$file"
        changed=$((changed + 1))
    done < <(git ls-files -z)
    echo "SPDX lines added to $changed files" >&2
}
main "$@"; exit

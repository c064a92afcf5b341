#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Checks that the same commit gives the same bytes: the Windows downloads (both programs, both
# zips, the installer) and the Debian package are built from two clean clones of the last commit
# in two different folders, one after the other (so at different times; the second with another
# umask), and every shipped file is compared by its SHA-256. On a difference, diffoscope shows
# where. No shipped file, nor any file inside one, may name a build folder or the home folder.
#
#   bash tools/check_reproducible.sh [--windows] [--deb] [--first-is-this-checkout]
#
# Both kinds unless one is named. With --first-is-this-checkout, what this checkout has built
# already (tools/build_windows.sh, tools/build_package.sh: the test command builds both) is the
# first build, and only one clone is built; the checkout must then be clean and built from
# scratch at its last commit, as CI's is: an incremental build keeps the time stamps of the
# commit at which each file was last made.
# The Windows builds reuse the static Qt, libzip and FreeXL in ~/.cache/quorava/.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

windows=false deb=false first_is_this=false
for argument in "$@"; do
    case $argument in
    --windows) windows=true ;;
    --deb) deb=true ;;
    --first-is-this-checkout) first_is_this=true ;;
    *)
        echo "usage: $0 [--windows] [--deb] [--first-is-this-checkout]" >&2
        exit 2
        ;;
    esac
done
$windows || $deb || windows=true deb=true
bash tools/install_dependencies.sh diffoscope p7zip-full binutils git

if $first_is_this && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "This checkout has changes that are not committed: building two clones instead" >&2
    first_is_this=false
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quorava-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# clone FOLDER: a clean clone of the last commit there; prints the folder.
clone() {
    git clone --quiet --no-local "$top" "$1"
    echo "$1"
}

# The files a user downloads, with the names they have there, from a built checkout.
windows_downloads() { ls "$1"/build/downloads/*; }
deb_downloads() { ls "$1"/build/release/quorava_*.deb "$1"/build/release/SHA256SUMS; }

# build KIND CHECKOUT [UMASK]
build() {
    local kind=$1 checkout=$2 mask=${3:-0022} log
    log="$work/build-$kind-$(basename "$(dirname "$checkout")").log"
    echo "Building the $kind files in $checkout (umask $mask)"
    # Compiled afresh: objects from the compiler cache would be the same by construction.
    if ! (cd "$checkout" && umask "$mask" && export CCACHE_DISABLE=1 && case $kind in
        windows) bash tools/build_windows.sh ;;
        deb) bash tools/build_package.sh ;;
        esac) >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "FAILED: the $kind build in $checkout failed" >&2
        exit 1
    fi
}

# unpacked FILE FOLDER: every file packed in FILE (a zip, the installer, a .deb), unpacked there.
unpacked() {
    local file=$1 folder=$2
    mkdir -p "$folder"
    case $file in
    *.zip | *.exe) 7z x -aou -o"$folder" "$file" >/dev/null ;;
    *.deb) dpkg-deb -x "$file" "$folder" ;;
    esac
}

# no_build_paths FILE FOLDER...: neither FILE nor what is packed in it names a folder given, in
# UTF-8 or in UTF-16 (as Qt keeps its strings).
no_build_paths() {
    local file=$1 inside
    shift
    inside="$work/inside/$(basename "$file")"
    unpacked "$file" "$inside"
    python3 - "$file" "$inside" "$@" <<'EOF'
import os, sys
file, inside, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
paths = [file] + [os.path.join(d, f) for d, _, fs in os.walk(inside) for f in fs]
needles = [(folder, folder.encode(enc)) for folder in folders for enc in ("utf-8", "utf-16-le")]
found = []
for path in paths:
    with open(path, "rb") as f:
        data = f.read()
    found += [f"{os.path.relpath(path, inside) if path != file else os.path.basename(file)}: {name}"
              for name, needle in needles if needle in data]
if found:
    print("FAILED: a shipped file names a folder of the build machine:", *sorted(set(found)),
          sep="\n  ", file=sys.stderr)
    sys.exit(1)
EOF
}

# compare KIND FIRST SECOND
compare() {
    local kind=$1 first=$2 second=$3 file name differ=false
    echo "Comparing the $kind files of the two builds"
    for file in $("${kind}_downloads" "$first"); do
        name=$(basename "$file")
        [ -f "$second/${file#"$first"/}" ] || {
            echo "FAILED: the second build has no $name" >&2
            exit 1
        }
        if cmp -s "$file" "$second/${file#"$first"/}"; then
            printf '  same  %s  %s\n' "$(sha256sum <"$file" | cut -c1-64)" "$name"
        else
            printf '  DIFFERENT  %s\n' "$name"
            diffoscope --no-progress --max-report-size 200000 --text - "$file" \
                "$second/${file#"$first"/}" | head -n 200 || true
            differ=true
        fi
        no_build_paths "$file" "$top" "$first" "$second" "$HOME"
    done
    ! $differ || {
        echo "FAILED: the same commit gave different $kind files" >&2
        exit 1
    }
}

kinds=()
$windows && kinds+=(windows)
$deb && kinds+=(deb)
for kind in "${kinds[@]}"; do
    if $first_is_this; then
        first=$top
    else
        first=$(clone "$work/one/quorava")
        build "$kind" "$first"
    fi
    # Another folder, of another depth and name, and another umask.
    second=$(clone "$work/second-builder/src/quorava-copy")
    build "$kind" "$second" 0002
    compare "$kind" "$first" "$second"
    [ "$first" = "$top" ] || rm -rf "$first"
    rm -rf "$second"
done
echo "PASSED: two builds of the same commit, in two folders at two times, gave the same bytes"

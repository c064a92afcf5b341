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
#   bash tools/check_reproducible.sh [--windows] [--deb] --compare FIRST SECOND
#
# Both kinds unless one is named. Each download (a fixed list) must be there in both builds, and
# neither may have made any other file where the downloads are. Where they differ, the packages
# of this machine whose versions changed between the two builds are named first: a changed
# compiler or library is the likeliest cause. With --first-is-this-checkout, what this checkout has built
# already (tools/build_windows.sh, tools/build_package.sh: the test command builds both) is the
# first build, and only one clone is built; the checkout must then be clean and built from
# scratch at its last commit, as CI's is: an incremental build keeps the time stamps of the
# commit at which each file was last made.
# With --compare, nothing is built: the builds already made in the checkouts FIRST and SECOND are
# compared.
# The Windows builds reuse the static Qt, libzip and FreeXL in ~/.cache/quorava/.
set -euo pipefail

usage() {
    echo "usage: $0 [--windows] [--deb] [--first-is-this-checkout | --compare FIRST SECOND]" >&2
    exit 2
}
windows=false deb=false first_is_this=false compare_first='' compare_second=''
while [ $# -gt 0 ]; do
    case $1 in
    --windows) windows=true ;;
    --deb) deb=true ;;
    --first-is-this-checkout) first_is_this=true ;;
    --compare)
        [ $# -ge 3 ] || usage
        compare_first=$(cd "$2" && pwd) compare_second=$(cd "$3" && pwd)
        shift 2
        ;;
    *) usage ;;
    esac
    shift
done
cd "$(dirname "$0")/.."
top=$PWD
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

# The files a user downloads, with the names they have in a built checkout: each must be there in
# both builds, and neither build may have made any other in their folders.
version=$(sed -n 's/^project(Quorava VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || {
    echo "FAILED: no version found in CMakeLists.txt" >&2
    exit 1
}
windows_downloads=(build/downloads/quorava-"$version"-windows-x64.zip
                   build/downloads/quorava-"$version"-windows-x86.zip
                   build/downloads/quorava-"$version"-setup.exe build/downloads/SHA256SUMS)
deb_downloads=(build/release/quorava_"$version"_"$(dpkg --print-architecture)".deb
               build/release/SHA256SUMS)
# made KIND CHECKOUT: every download-like file that CHECKOUT's build of KIND made, by its path there.
made() {
    case $1 in
    windows) (cd "$2" && find build/downloads -type f 2>/dev/null) ;;
    deb) (cd "$2" && find build/release -maxdepth 1 -type f \( -name '*.deb' -o -name SHA256SUMS \) \
        2>/dev/null) ;;
    esac | LC_ALL=C sort
}
# The record of the installed packages that each build was made with (tools/record_packages.sh).
windows_packages=build/windows/build-packages.txt
deb_packages=build/release/build-packages.txt

# changed_packages FIRST-LIST SECOND-LIST: the packages whose versions differ, a line each.
changed_packages() {
    LC_ALL=C join -a1 -a2 -e '(none)' -o 0,1.2,2.2 "$1" "$2" |
        awk '$2 != $3 { printf "  %s: %s -> %s\n", $1, $2, $3 }'
}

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
    local kind=$1 first=$2 second=$3 path name differ=false expected extra packages
    echo "Comparing the $kind files of the two builds"
    expected="${kind}_downloads[@]"
    for path in "${!expected}"; do
        name=$(basename "$path")
        for checkout in "$first" "$second"; do
            [ -f "$checkout/$path" ] || {
                echo "FAILED: the build in $checkout made no $name" >&2
                exit 1
            }
        done
        if cmp -s "$first/$path" "$second/$path"; then
            printf '  same  %s  %s\n' "$(sha256sum <"$first/$path" | cut -c1-64)" "$name"
        else
            printf '  DIFFERENT  %s\n' "$name"
            diffoscope --no-progress --max-report-size 200000 --text - "$first/$path" \
                "$second/$path" | head -n 200 || true
            differ=true
        fi
        no_build_paths "$first/$path" "$top" "$first" "$second" "$HOME"
    done
    # Whatever else either build made would go uncompared.
    extra=$(LC_ALL=C comm -23 <( (made "$kind" "$first"; made "$kind" "$second") | LC_ALL=C sort -u) \
        <(printf '%s\n' "${!expected}" | LC_ALL=C sort -u))
    [ -z "$extra" ] || {
        echo "FAILED: files that a build made but that are not among the downloads compared:" >&2
        echo "$extra" | sed 's/^/  /' >&2
        exit 1
    }
    if $differ; then
        packages="${kind}_packages"
        if [ -f "$first/${!packages}" ] && [ -f "$second/${!packages}" ]; then
            local changed
            changed=$(changed_packages "$first/${!packages}" "$second/${!packages}")
            if [ -n "$changed" ]; then
                echo "Packages whose versions changed between the two builds:" >&2
                echo "$changed" >&2
            else
                echo "No package changed between the two builds." >&2
            fi
        fi
        echo "FAILED: the same commit gave different $kind files" >&2
        exit 1
    fi
}

kinds=()
$windows && kinds+=(windows)
$deb && kinds+=(deb)
if [ -n "$compare_first" ]; then
    for kind in "${kinds[@]}"; do
        compare "$kind" "$compare_first" "$compare_second"
    done
    echo "PASSED: the two builds gave the same bytes"
    exit 0
fi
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

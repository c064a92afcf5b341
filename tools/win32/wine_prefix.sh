# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Quorava developers

# Sourced by the scripts that run the Windows build under Wine.
#   prepare_wine_prefix PREFIX [win64|win32] [win10|win7]
# makes (once) a Wine prefix there, 64-bit Windows 10 unless told otherwise, and sets WINEPREFIX,
# WINEARCH, WINEDEBUG and WINEDLLOVERRIDES; it keeps one wineserver running for the caller (stop
# it with `wineserver -k`), so that each program starts in a fraction of a second instead of
# about three. A Windows 7 prefix keeps shcore.dll, which Windows 7 does not have: Wine's own
# shlwapi.dll and shell32.dll need it (Windows 7's do not), so that without it nothing starts,
# not even Wine's own set-up. That the program needs neither it nor any function newer than
# Windows 7 is checked on the program itself (tools/win32/check_windows_imports.py).
#
# A Chinese Windows has 微软雅黑 (Microsoft YaHei) and 宋体 (SimSun); Wine has neither, so both
# names are set to stand for WenQuanYi Micro Hei, which Wine finds through fontconfig like any
# font of the host. Wine takes its locale, and with it the ANSI code page, from LANG:
# zh_CN.UTF-8 gives 936 (GBK), en_US.UTF-8 gives 1252; both locales are made here if missing.
prepare_wine_prefix() {
    local prefix=$1 arch=${2:-win64} version=${3:-win10} locale missing=()
    for locale in zh_CN en_US; do
        locale -a 2>/dev/null | grep -qix "${locale}.utf-\?8" || missing+=("$locale")
    done
    for locale in "${missing[@]}"; do
        localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8" 2>/dev/null ||
            sudo localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
    done

    export WINEDEBUG=-all WINEARCH=$arch
    # No download prompts for Mono and Gecko, which the program needs neither of; no menu
    # entries on the Linux desktop for what the installer puts in the Start menu.
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    if [ ! -f "$prefix/.quorava-ready-$arch-$version" ]; then
        rm -rf "$prefix"
        mkdir -p "$(dirname "$prefix")"
        # Wine takes about 20 s to set a prefix up, a copy a few: each kind is made once, for
        # this Wine and this set-up, in the cache beside the static Qt, and copied from there.
        local templates template made
        templates=${QUORAVA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorava}/wineprefixes
        template="$templates/$(wine --version | tr -c 'A-Za-z0-9.~+\n' _)-$arch-$version"
        template+="-$(declare -f make_wine_prefix | sha256sum | cut -c1-12)"
        if [ ! -f "$template/.quorava-ready-$arch-$version" ]; then
            mkdir -p "$templates"
            made=$(mktemp -d "$template.XXXXXX")
            make_wine_prefix "$made" "$arch" "$version"
            # Another build may have made it meanwhile: then its copy stays.
            mv -T "$made" "$template" 2>/dev/null || rm -rf "$made"
            # A prefix of this kind for another Wine or an earlier set-up (1.3 GB) is not
            # needed again.
            find "$templates" -mindepth 1 -maxdepth 1 -name "*-$arch-$version-*" \
                ! -name "$(basename "$template")*" -exec rm -rf {} +
        fi
        cp -a "$template" "$prefix"
    fi
    export WINEPREFIX=$prefix

    wineserver -p >/dev/null 2>&1 </dev/null
    # The prefix's own services start with the first program and live on: started here, with
    # nothing for their output, so that they do not hold on to a test's output, which ctest
    # would wait on for ever.
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
    # So do the desktop process and the RPC service, which the first program to make a window
    # or to use COM would start: two tests that started them at once in one prefix each took
    # up to 50 s, and the suite twice as long.
    (wine explorer.exe /desktop >/dev/null 2>&1 </dev/null &)
    wine net start rpcss >/dev/null 2>&1 </dev/null || true
}

# make_wine_prefix PREFIX ARCH VERSION: a new prefix there, set up as above.
make_wine_prefix() {
    local link name
    echo "Making the Wine prefix $1" >&2
    # A part of Wine that crashes while it sets itself up ends there, instead of waiting minutes
    # in the debugger for nobody.
    (
        export WINEPREFIX=$1 WINEARCH=$2 WINEDLLOVERRIDES="$WINEDLLOVERRIDES,winedbg.exe=d"
        LANG=zh_CN.UTF-8 wineboot --init >/dev/null 2>&1
        wineserver -w
        # The user's folders (Desktop, Documents...) are the prefix's own, not links to the
        # Linux home: what the programs under test save or look for stays in the prefix.
        for link in "$WINEPREFIX"/drive_c/users/*/*; do
            [ -L "$link" ] || continue
            rm "$link"
            mkdir "$link"
        done
        for name in "Microsoft YaHei" "微软雅黑" "SimSun" "宋体" "NSimSun" "新宋体"; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /t REG_SZ \
                /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
        done
        # Windows draws a window's frame and title bar itself, with its own sizes: so does Wine
        # here, instead of leaving them to the window manager, so that a window's outer size is
        # what it would be on Windows.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
            >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d "$3" /f >/dev/null 2>&1
        wineserver -w
    )
    touch "$1/.quorava-ready-$2-$3"
}

#!/usr/bin/env bash
# Checks the game as a player gets it, in a temp folder of its own:
#   packaging_test.sh install|deb BUILD_DIR SOURCE_DIR APP_ID GAMESDIR DATADIR DOCDIR MANDIR VERSION HARDENED
# install: `cmake --install` into a prefix; the installed program runs headless from another
#   folder and finds its assets beside itself (--assets still wins); the desktop entry, the
#   icons, the metainfo, the copyright, the changelog and the manual page (`man 6 velmora`)
#   are in place and valid, the font is the system's.
# deb: `cpack -G DEB` makes a package dpkg-deb reads, with shlibdeps' dependencies and the font
#   package's, the same layout under /usr with the program in /usr/games; the program unpacked
#   from it names no path of the build machine, is hardened (when HARDENED is ON) and runs; and
#   lintian (when installed) finds no error and no warning.
set -uo pipefail
mode=$1 build=$2 source=$3 app_id=$4 gamesdir=$5 datadir=$6 docdir=$7 mandir=$8 version=$9 hardened=${10}
system_font=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-packaging.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
problems=0
fail() { echo "FAIL: $*"; problems=$((problems + 1)); }
need_file() { [ -f "$1" ] || fail "$1 is missing"; }

# run_game NAME PROGRAM ARGS...: runs PROGRAM in $work/elsewhere with its own data dir and log
# ($work/NAME.log); without a headless GL context (exit code 4) it runs again with --no-render.
# Sets `rc`.
run_game() {
    local name=$1 program=$2
    shift 2
    mkdir -p "$work/elsewhere"
    local args=(--fixed-dt 0.016666668 --data-dir "$work/$name-data" --log "$work/$name.log" "$@")
    (cd "$work/elsewhere" && "$program" --headless "${args[@]}") >"$work/$name.out" 2>&1
    rc=$?
    if [ $rc -eq 4 ]; then
        echo "no headless GL context: $name runs again with --no-render"
        rm -f "$work/$name.log"
        (cd "$work/elsewhere" && "$program" --no-render "${args[@]}") >"$work/$name.out" 2>&1
        rc=$?
    fi
}

# check_found_assets NAME ROOT: the run NAME ended well and read the game's assets from ROOT.
check_found_assets() {
    local name=$1 root=$2
    [ "$rc" -eq 0 ] || { fail "$name: exit code $rc, expected 0"; cat "$work/$name.out"; }
    grep -qxF "D Host: resource root $root" "$work/$name.log" ||
        fail "$name: the assets were not taken from $root: $(grep -m1 'resource root' "$work/$name.log")"
    for missing in 'Table file "data/config.json" is missing' 'picture "ui/libao/ShapImage.png" not found'; do
        grep -qF "$missing" "$work/$name.log" && fail "$name: $missing"
    done
}

# check_layout PREFIX INSTALLED: the desktop files, the documentation and the manual page under
# PREFIX (an installed one, or the package's usr/ unpacked), whose programs run from INSTALLED.
check_layout() {
    local prefix=$1 installed=$2 size
    local data=$prefix/$datadir doc=$prefix/$docdir
    need_file "$prefix/$gamesdir/velmora"
    [ -e "$prefix/bin/velmora" ] && fail "$prefix/bin/velmora: the program belongs in $gamesdir"
    need_file "$data/applications/$app_id.desktop"
    grep -qxF "Exec=$installed/$gamesdir/velmora" "$data/applications/$app_id.desktop" ||
        fail "the desktop entry does not start $gamesdir/velmora: $(grep ^Exec= "$data/applications/$app_id.desktop")"
    need_file "$data/metainfo/$app_id.metainfo.xml"
    need_file "$data/icons/hicolor/scalable/apps/$app_id.svg"
    for size in 16 22 24 32 48 64 128 256 512; do
        local icon="$data/icons/hicolor/${size}x${size}/apps/$app_id.png"
        file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size x $size PNG"
    done
    # The copyright file (DEP-5) covers our code and the font.
    need_file "$doc/copyright"
    head -1 "$doc/copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "$doc/copyright is not in the DEP-5 format"
    for stanza in "Files: *|License: Expat|Permission is hereby granted" \
                  "Files: */fonts/handsean.TTF|License: SIL-OFL-1.1|SIL OPEN FONT LICENSE Version 1.1"; do
        IFS='|' read -r files licence text <<<"$stanza"
        grep -qxF "$files" "$doc/copyright" && grep -qxF "$licence" "$doc/copyright" && grep -qF "$text" "$doc/copyright" ||
            fail "$doc/copyright lacks the stanza $files ($licence)"
    done
    # The Debian changelog, made from CHANGELOG.md, for this version.
    if zcat "$doc/changelog.gz" >"$work/changelog" 2>/dev/null; then
        head -1 "$work/changelog" | grep -qE "^velmora \($version\) " ||
            fail "changelog.gz does not start with velmora ($version): $(head -1 "$work/changelog")"
        newest=$(grep -m1 '^- ' "$source/CHANGELOG.md" | cut -c3-40)
        grep -qF -- "- $newest" "$work/changelog" || fail "changelog.gz lacks CHANGELOG.md's newest point: $newest"
    else
        fail "$doc/changelog.gz is missing or not gzip"
    fi
    # Documentation only in the documentation folder: no licence among the assets.
    local stray
    stray=$(find "$data/velmora" -iname '*licen[cs]e*' -o -iname '*.md' -o -iname 'copyright' | head -3)
    [ -z "$stray" ] || fail "documentation outside $docdir: $stray"
    # The manual page, made from --help, opens with `man 6 velmora`.
    need_file "$prefix/$mandir/man6/velmora.6.gz"
    if command -v man >/dev/null; then
        local page
        page=$(MANPATH="$prefix/$mandir" man -w 6 velmora 2>&1)
        [ "$page" = "$prefix/$mandir/man6/velmora.6.gz" ] || fail "man -w 6 velmora gives \"$page\""
        MANPATH="$prefix/$mandir" MANWIDTH=100 MANPAGER=cat man 6 velmora >"$work/man.out" 2>&1 || fail "man 6 velmora failed"
        for text in "velmora - " "--pictures-dir DIR" "--version" "FILES"; do
            grep -qF -- "$text" "$work/man.out" || fail "the manual page lacks \"$text\""
        done
    fi
}

# check_font PREFIX: the game's font is the font package's file, linked under the shipped name
# (relative under /usr), and not a copy.
check_font() {
    local link=$1/$datadir/velmora/fonts/handsean.TTF expected=$2
    if [ ! -L "$link" ]; then
        fail "$link is not a link to $system_font"
        return
    fi
    [ "$(readlink "$link")" = "$expected" ] || fail "$link points to $(readlink "$link"), not $expected"
}

case $mode in
install)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >"$work/install.out" || { cat "$work/install.out"; exit 1; }
    run_game installed "$prefix/$gamesdir/velmora" --max-seconds 3
    check_found_assets installed "$prefix/$datadir/velmora"
    # --assets wins over the place beside the program.
    mkdir -p "$work/other-assets"
    run_game chosen "$prefix/$gamesdir/velmora" --max-seconds 0.5 --assets "$work/other-assets"
    grep -qxF "D Host: resource root $work/other-assets" "$work/chosen.log" || fail "--assets was not used"
    check_layout "$prefix" "$prefix"
    # Outside /usr the link names the system's file itself.
    check_font "$prefix" "$system_font"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$prefix/$datadir/applications/$app_id.desktop" || fail "desktop-file-validate"
    fi
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$prefix/$datadir/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
    fi
    ;;
deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.out" 2>&1 || { cat "$work/cpack.out"; exit 1; }
    debs=("$work"/*.deb)
    [ -f "${debs[0]}" ] || { cat "$work/cpack.out"; fail "cpack made no .deb"; exit 1; }
    dpkg-deb --info "${debs[0]}" >"$work/info.out" || fail "dpkg-deb cannot read ${debs[0]}"
    cat "$work/info.out"
    # The dependencies come from the libraries the program links.
    for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libc6 fonts-comic-neue; do
        grep -qE "^ Depends:.*\b$lib\b" "$work/info.out" || fail "Depends does not name $lib"
    done
    dpkg-deb -x "${debs[0]}" "$work/root" || fail "dpkg-deb cannot unpack ${debs[0]}"
    need_file "$work/root/usr/share/velmora/data/config.json"
    check_layout "$work/root/usr" /usr
    check_font "$work/root/usr" "../../fonts/opentype/comic-neue/ComicNeue-Bold.otf"
    # The package's program: hardened as Debian's are, without the compiler's notes.
    program=$work/root/usr/$gamesdir/velmora
    # (Read whole first: grep -q would end the pipe early, and pipefail count that as a failure.)
    sections=$(readelf -S --wide "$program") elf=$(readelf -h -l -d --dyn-syms --wide "$program")
    grep -qF .comment <<<"$sections" && fail "$program keeps its .comment section"
    if [ "$hardened" = ON ]; then
        grep -qE 'Type:[[:space:]]+DYN' <<<"$elf" || fail "$program is not a position-independent executable"
        grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$elf" || fail "$program is not linked with -z now"
        grep -qF GNU_RELRO <<<"$elf" || fail "$program has no RELRO segment"
        grep -qE '__[a-z_]+_chk@' <<<"$elf" || fail "$program calls no fortified function"
    fi
    grep -qaF "$source" "$program" && fail "the packaged program names $source"
    # The font package, as the dependency would install it beside the unpacked tree.
    mkdir -p "$work/root$(dirname "$system_font")" && cp "$system_font" "$work/root$system_font"
    run_game unpacked "$program" --max-seconds 1
    check_found_assets unpacked "$work/root/usr/share/velmora"
    # What a Debian maintainer checks: no error and no warning (the overrides file says why
    # each overridden note is right).
    if command -v lintian >/dev/null; then
        lintian --pedantic -I --fail-on error,warning "${debs[0]}" 2>&1 | grep -v 'root privileges' | tee "$work/lintian.out"
        [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian: $(grep -cE '^[EW]:' "$work/lintian.out") errors and warnings"
    fi
    ;;
*)
    echo "usage: packaging_test.sh install|deb BUILD_DIR SOURCE_DIR APP_ID GAMESDIR DATADIR DOCDIR MANDIR VERSION HARDENED"
    exit 2
    ;;
esac
[ $problems -eq 0 ] && echo "packaging $mode: every check held"
exit $((problems > 0))

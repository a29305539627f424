#!/usr/bin/env bash
# Checks the game as a player gets it, in a temp folder of its own:
#   packaging_test.sh install|deb BUILD_DIR SOURCE_DIR APP_ID BINDIR DATADIR DOCDIR
# install: `cmake --install` into a prefix; the installed program runs headless from another
#   folder and finds its assets beside itself (--assets still wins); the desktop entry, the
#   icons, the metainfo and the licences are in place and valid.
# deb: `cpack -G DEB` makes a package dpkg-deb reads, with shlibdeps' dependencies and the same
#   layout under /usr; the program unpacked from it names no path of the build machine and runs.
set -uo pipefail
mode=$1 build=$2 source=$3 app_id=$4 bindir=$5 datadir=$6 docdir=$7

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

# check_layout ROOT DATA DOC: the desktop files under a prefix's data and doc folders.
check_layout() {
    local data=$1 doc=$2 size
    need_file "$data/applications/$app_id.desktop"
    need_file "$data/metainfo/$app_id.metainfo.xml"
    need_file "$data/icons/hicolor/scalable/apps/$app_id.svg"
    for size in 16 22 24 32 48 64 128 256 512; do
        local icon="$data/icons/hicolor/${size}x${size}/apps/$app_id.png"
        file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size x $size PNG"
    done
    need_file "$doc/LICENSE"
    need_file "$doc/fonts-comic-neue_LICENSE.txt"
}

case $mode in
install)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >"$work/install.out" || { cat "$work/install.out"; exit 1; }
    run_game installed "$prefix/$bindir/velmora" --max-seconds 3
    check_found_assets installed "$prefix/$datadir/velmora"
    # --assets wins over the place beside the program.
    mkdir -p "$work/other-assets"
    run_game chosen "$prefix/$bindir/velmora" --max-seconds 0.5 --assets "$work/other-assets"
    grep -qxF "D Host: resource root $work/other-assets" "$work/chosen.log" || fail "--assets was not used"
    check_layout "$prefix/$datadir" "$prefix/$docdir"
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
    for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libc6; do
        grep -qE "^ Depends:.*\b$lib\b" "$work/info.out" || fail "Depends does not name $lib"
    done
    dpkg-deb -x "${debs[0]}" "$work/root" || fail "dpkg-deb cannot unpack ${debs[0]}"
    need_file "$work/root/usr/share/velmora/data/config.json"
    check_layout "$work/root/usr/share" "$work/root/usr/share/doc/velmora"
    # The metainfo's launchable names the desktop entry that is really in the package.
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree"
    fi
    # Neither the asset lookup nor anything else depends on where the build happened.
    grep -qaF "$source" "$work/root/usr/bin/velmora" && fail "the packaged program names $source"
    run_game unpacked "$work/root/usr/bin/velmora" --max-seconds 1
    check_found_assets unpacked "$work/root/usr/share/velmora"
    ;;
*)
    echo "usage: packaging_test.sh install|deb BUILD_DIR SOURCE_DIR APP_ID BINDIR DATADIR DOCDIR"
    exit 2
    ;;
esac
[ $problems -eq 0 ] && echo "packaging $mode: every check held"
exit $((problems > 0))

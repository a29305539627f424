#!/usr/bin/env bash
# Builds the libraries the game links on the web (SDL2, SDL2_mixer, FreeType, pugixml) to wasm
# from Debian's own source packages, into PREFIX. Sourced by web/build.sh, which keys PREFIX by
# this file, the compiler's version and the source versions, so a change to any of them builds
# afresh and nothing else does.
#
# Only the parts the game uses are built: SDL's audio, video (the canvas, WebGL context, input
# events) and timers; SDL_mixer with Ogg Vorbis through its own stb_vorbis (no libogg/libvorbis)
# and WAV; FreeType without zlib, bzip2, PNG, HarfBuzz or Brotli (the game's fonts are plain
# TrueType). No documentation, no tests, no samples; -O2.

# The Debian source packages, in build order.
VELMORA_WEB_SOURCES=(libsdl2 libsdl2-mixer freetype pugixml)

# APT options reading a private list of deb-src lines, so the system's lists stay untouched.
velmora_web_apt_options() {  # STATE-DIR
  local state=$1
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
  if [ ! -f "$state/sources.list" ]; then
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    cat >"$state/sources.list" <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
EOF
  fi
  echo "-o Dir::Etc::SourceList=$state/sources.list -o Dir::Etc::SourceParts=/nonexistent" \
    "-o Dir::State::Lists=$state/lists -o Dir::Cache=$state/cache"
}

# apt-get, its output on stderr without the notice that root downloads unsandboxed.
velmora_web_apt() {
  apt-get "$@" 2>&1 | { grep -v '^W: Download is performed unsandboxed' || true; } >&2
  return "${PIPESTATUS[0]}"
}

# "name=version ..." of the source packages the build would use.
velmora_web_source_versions() {  # STATE-DIR
  local opts p v
  opts=$(velmora_web_apt_options "$1")
  # shellcheck disable=SC2086
  [ -n "$(ls -A "$1/lists" 2>/dev/null | grep -v partial)" ] || velmora_web_apt $opts update -qq || true
  [ -n "$(ls -A "$1/lists" 2>/dev/null | grep -v partial)" ] || { echo "web: apt-get update of the source lists failed" >&2; return 1; }
  for p in "${VELMORA_WEB_SOURCES[@]}"; do
    # shellcheck disable=SC2086
    v=$(apt-cache $opts showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$v" ] || { echo "web: no source package $p" >&2; return 1; }
    printf '%s=%s ' "$p" "$v"
  done
}

velmora_web_build_libs() {  # STATE-DIR PREFIX JOBS
  local state=$1 prefix=$2 jobs=$3 opts src
  opts=$(velmora_web_apt_options "$state")
  src="$state/src"
  rm -rf "$src" "$prefix.partial"
  mkdir -p "$src"
  # shellcheck disable=SC2086
  (cd "$src" && velmora_web_apt $opts source -qq "${VELMORA_WEB_SOURCES[@]}") || return 1
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-O2 -DCMAKE_CXX_FLAGS_RELEASE=-O2
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" -DCMAKE_PREFIX_PATH="$prefix.partial"
    -DCMAKE_FIND_ROOT_PATH="$prefix.partial" -DBUILD_SHARED_LIBS=OFF)
  lib() {  # SOURCE-DIR CMAKE-OPTIONS...
    local dir
    dir=$(echo "$src"/"$1"-[0-9]*/)
    shift
    emcmake cmake -S "$dir" -B "$dir/build-wasm" "${common[@]}" "$@" >"$dir/configure.log" 2>&1 \
      || { tail -30 "$dir/configure.log"; return 1; }
    cmake --build "$dir/build-wasm" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log"; return 1; }
    cmake --install "$dir/build-wasm" >/dev/null || return 1
  }
  lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_CCACHE=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_RENDER=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_LOADSO=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OPENGL=OFF || return 1
  lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix.partial/lib/cmake/SDL2" || return 1
  lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON || return 1
  lib pugixml -DPUGIXML_BUILD_TESTS=OFF || return 1
  rm -rf "$prefix" && mv "$prefix.partial" "$prefix" && rm -rf "$src"
}

#!/usr/bin/env bash
# Installs the Debian packages the build, the content pipeline, the packaging (CPack's DEB
# generator needs dpkg-shlibdeps and file, release builds dpkg-buildflags; the manual page is
# made by help2man; the metainfo and desktop entry checks need appstreamcli and
# desktop-file-validate, the package check lintian, the manual page check man), the Java host
# library (a JDK; its tests JUnit 5) and the tests need,
# only those that are missing, running `apt-get update` at most once.
# Sourced by run.sh and test.sh.

VELMORA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev rapidjson-dev libpugixml-dev libstb-dev
  librsvg2-bin sox libsox-fmt-all espeak-ng vorbis-tools fonts-dejavu-core fonts-comic-neue
  dpkg-dev file appstream desktop-file-utils lintian help2man man-db
  default-jdk-headless junit5
)

velmora_ensure_deps() {
  local missing=() p
  for p in "${VELMORA_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# velmora_build [TARGET...]: configures build/ once and builds the targets (default: all).
velmora_build() {
  local jobs targets=()
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
  fi
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build build -j "$jobs" "${targets[@]}"
}

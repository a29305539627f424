#!/usr/bin/env bash
# Builds the game as a web page: a folder of static files, build-web/site/ (the page, the
# compiled game, its data, the manifest, the icons and the service worker). Called by
# `./run.sh web`, which then serves it; see docs/web.md.
#
# Installs emscripten from Debian; builds SDL2, SDL2_mixer, FreeType and pugixml from Debian's
# source packages (web/libs.sh) into a cache kept between runs (VELMORA_WEB_CACHE, default
# ~/.cache/velmora-web), keyed by the compiler, the source versions and web/libs.sh; takes the
# assets from the desktop build's content pipeline (build/assets); then the game with CMake's
# emscripten toolchain into build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure-deps.sh
source web/libs.sh
velmora_ensure_deps emscripten
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's emscripten runs its tools with node, which does not look in Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# The assets: the desktop build's content pipeline (its tools run on this machine).
velmora_build assets

cache=${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/velmora-web}
mkdir -p "$cache"
versions=$(velmora_web_source_versions "$cache/apt")
key=$( (emcc --version | head -1; echo "$versions"; cat web/libs.sh) | sha256sum | cut -c1-16)
prefix="$cache/libs-$key"
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "web: building the libraries ($versions) into $prefix"
  velmora_web_build_libs "$cache/apt" "$prefix" "$jobs"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-web/build.ninja ] || ! grep -q "$prefix" build-web/CMakeCache.txt; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DVELMORA_WEB_PREFIX="$prefix" -DVELMORA_PREBUILT_ASSETS="$PWD/build/assets" "${launcher[@]}"
fi
cmake --build build-web -j "$jobs"

# The site: the page and what it loads, the icons from the desktop icon's drawing, the
# automation scripts the in-page runner plays (?script=NAME), and the service worker, whose
# cache is named after the files' contents.
site=build-web/site
rm -rf "$site.new"
mkdir -p "$site.new/scripts"
cp web/index.html web/manifest.webmanifest "$site.new/"
cp build-web/host/web/velmora.js build-web/host/web/velmora.wasm build-web/host/web/velmora.data "$site.new/"
cp content/icon/velmora.svg "$site.new/icon.svg"
for size in 192 512; do
  rsvg-convert -w $size -h $size content/icon/velmora.svg -o "$site.new/icon-$size.png"
done
(cd tests/integration && find . -name '*.script' -exec cp --parents {} "../../$site.new/scripts/" \;)
version=$(cd "$site.new" && cat index.html velmora.js velmora.wasm velmora.data manifest.webmanifest | sha256sum | cut -c1-12)
sed "s/@VERSION@/$version/" web/sw.js >"$site.new/sw.js"
rm -rf "$site" && mv "$site.new" "$site"
echo "web: built $site ($(du -sh "$site" | cut -f1))"

#!/usr/bin/env bash
# Installs what is missing, builds the game (the program, its assets, and the icons, manual page
# and changelog an install needs; no tests, no benchmarks) and starts it. Extra arguments go to
# `velmora`.
# `./run.sh web [PORT]` builds the web version instead and serves it on 127.0.0.1 (docs/web.md).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  shift
  web/build.sh
  source tools/ensure-deps.sh
  command -v node >/dev/null || velmora_ensure_deps nodejs
  echo "Open the address below in a browser (Ctrl-C stops the server)."
  exec node web/serve.mjs build-web/site "$@"
fi
source tools/ensure-deps.sh
velmora_ensure_deps
velmora_build velmora icons packaging_files
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$PWD/build/screenshots"
  mkdir -p "$shots"
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): running headless for a few seconds."
  # Four seconds of game time at 60 frames a second; the last frame is saved as run.png.
  ./build/host/velmora --headless --fixed-dt 0.016666668 --max-seconds 4 \
    --screenshot-dir "$shots" --screenshot-at-exit run "$@"
  echo "Screenshot saved to $shots/run.png"
  exit 0
fi
exec ./build/host/velmora "$@"

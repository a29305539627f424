#!/usr/bin/env bash
# The web build's tests (`./test.sh web [CASE...]`): builds the site (web/build.sh), installs
# Debian's Chromium and the pinned puppeteer-core (web/tests/package-lock.json), and plays the
# cases of web/tests/run.mjs in headless Chromium against the site served on 127.0.0.1.
# `web/test.sh bench` measures the site instead (web/tests/bench.mjs; bench/web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ensure-deps.sh
# What the build (emscripten) and the tests need, in one install: a fresh machine runs
# `apt-get update` once for them, and web/build.sh then finds its compiler there.
web_packages=(emscripten chromium)
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)
velmora_ensure_deps "${web_packages[@]}"
web/build.sh
# The lock file's versions exactly; again only when the lock file changed.
stamp=web/tests/node_modules/.velmora-lock
if [ ! -f "$stamp" ] || ! cmp -s web/tests/package-lock.json "$stamp"; then
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
  cp web/tests/package-lock.json "$stamp"
fi
tests_tmp="$(mktemp -d "${TMPDIR:-/tmp}/velmora-web-tests-XXXXXX")"
trap 'rm -rf "$tests_tmp"' EXIT
if [ "${1:-}" = bench ]; then
  TMPDIR="$tests_tmp" node web/tests/bench.mjs
else
  TMPDIR="$tests_tmp" node web/tests/run.mjs "$@"
fi

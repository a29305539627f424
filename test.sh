#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh         everything (unit tests, the integration scripts, the packaging checks)
#   ./test.sh quick   only the unit tests (builds only their programs): the verdict in a minute
#   ./test.sh web     the web build's tests in headless Chromium (web/test.sh, docs/web.md)
# Extra arguments go to ctest (`./test.sh quick -R Menu`), or for web to web/tests/run.mjs.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  shift
  exec web/test.sh "$@"
fi
source tools/ensure-deps.sh
velmora_ensure_deps
select=()
if [ "${1:-}" = quick ]; then
  shift
  velmora_build unit_tests
  select=(-LE '^(integration|packaging|jvm)$')
else
  velmora_build
fi
# Every test writes only under $TMPDIR, here a fresh empty folder per run: a file an earlier run
# left behind can never make a test pass.
tests_tmp="$(mktemp -d "${TMPDIR:-/tmp}/velmora-tests-XXXXXX")"
trap 'rm -rf "$tests_tmp"' EXIT
TMPDIR="$tests_tmp" ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "${select[@]}" "$@"

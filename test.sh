#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh         everything (unit tests, the integration scripts, the packaging checks)
#   ./test.sh quick   only the unit tests (builds only their programs): the verdict in a minute
# Extra arguments go to ctest (`./test.sh quick -R Menu`).
set -euo pipefail
cd "$(dirname "$0")"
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

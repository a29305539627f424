#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-deps.sh
velmora_ensure_deps
velmora_build
# Every test writes only under $TMPDIR, here a fresh empty folder per run: a file an earlier run
# left behind can never make a test pass.
tests_tmp="$(mktemp -d "${TMPDIR:-/tmp}/velmora-tests-XXXXXX")"
trap 'rm -rf "$tests_tmp"' EXIT
TMPDIR="$tests_tmp" ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-deps.sh
velmora_ensure_deps
velmora_build
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"

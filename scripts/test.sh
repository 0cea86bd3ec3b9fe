#!/usr/bin/env bash
# Installs what is missing, configures the `ci` preset (ASan + UBSan), builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# CI builds a fresh clone elsewhere; a shared base lets the developer's ccache serve it.
export CCACHE_BASEDIR="$PWD"
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci -j"$(nproc)"

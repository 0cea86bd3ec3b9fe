#!/usr/bin/env bash
# Installs what is missing, builds the `release` preset and starts the development build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD"
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p out
exec ./build/release/application/Pellam_rd "$@"

#!/usr/bin/env bash
# Installs, builds an optimised program and starts KVL2001 (arguments are
# passed on: a layout name, or CHKP).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVL_TESTS=OFF -DKVL_BENCH=OFF
cmake --build build --parallel "$(nproc)"
exec ./build/bin/KVL2001 "$@"

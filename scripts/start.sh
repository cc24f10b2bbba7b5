#!/usr/bin/env bash
# Sets up, builds and starts the converter.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
exec build/bin/quorrel "$@"

#!/usr/bin/env bash
# Sets up, builds the Release build and runs the host demo on the sample content.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$(nproc)"
exec build/release/app/ombrel/ombrel run --content build/release/content --frames 120 --sim-dt 0.0333333 "$@"

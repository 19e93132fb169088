#!/usr/bin/env bash
# Sets up, builds the Release build and runs the host demo: the sample game
# starts from "StartLua" with the development content server on loopback, on
# the real clock, for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBREL_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/app/ombrel/ombrel run --content build/release/content --dev-server --accept-downloads --seconds 3 "$@"

#!/usr/bin/env bash
# Sets up, builds the sanitized test build and runs every test; then builds the
# fuzz targets with clang and libFuzzer (build/fuzz, no test programs) and runs each fuzz target
# briefly over its corpus (ctest label fuzz), so that they keep building.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBREL_SANITIZE=ON
cmake --build build/test -j"$(nproc)"
(cd build/test && ctest --output-on-failure -j"$(nproc)" "$@")

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOMBREL_FUZZ=ON -DOMBREL_BENCH=OFF -DOMBREL_TESTS=OFF
cmake --build build/fuzz -j"$(nproc)"
cd build/fuzz
ctest --output-on-failure -j"$(nproc)" -L fuzz

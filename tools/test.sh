#!/usr/bin/env bash
# Installs what is missing, builds the test build (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test, the end-to-end ones under Xvfb and a
# private PulseAudio server included. Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNELO_TESTS=ON -DZARNELO_SANITIZE=ON >/dev/null
cmake --build build-test -j "$jobs"
source tools/test-session.sh
start_test_session
trap stop_test_session EXIT
cd build-test
ctest --output-on-failure -j "$jobs" --timeout 600

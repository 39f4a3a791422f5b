#!/usr/bin/env bash
# Installs what is missing, builds the test build (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and the browser build, and runs every test, the end-to-end ones
# under Xvfb and a private PulseAudio server and the browser's in headless Chromium included.
# Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test

# One compile job per core, at most 4: the sanitised Qt build is heavy on memory.
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
[ "$jobs" -lt 1 ] && jobs=1

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNELO_TESTS=ON -DZARNELO_SANITIZE=ON -DZARNELO_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
# The browser build, whose site the web tests serve to Chromium.
ZARNELO_WERROR=ON bash tools/build-web.sh build-web

# The end-to-end tests need the session: no display or sound server is a failure here.
source tools/test-session.sh
trap stop_test_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_test_session

cd build-test
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600

#!/usr/bin/env bash
# Installs what is missing, builds the test build (with AddressSanitizer and
# UndefinedBehaviorSanitizer), the Windows build (cross-compiled) and the browser build, and
# runs every test: the end-to-end ones under Xvfb and a private PulseAudio server, the
# Windows build's under Wine, the browser's in headless Chromium. Ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test

# One compile job per core, at most 4: the sanitised Qt build is heavy on memory.
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
[ "$jobs" -lt 1 ] && jobs=1

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNELO_TESTS=ON -DZARNELO_SANITIZE=ON -DZARNELO_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
# The Windows build of the same game, cross-compiled with MinGW-w64, warnings as errors.
# Its tests install the installer and compare with the Linux build's program.
cmake -S . -B build-windows -G Ninja --toolchain cmake/toolchain-mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DZARNELO_WERROR=ON -DZARNELO_TESTS=ON -DZARNELO_LINUX_PROGRAM="$PWD/build-test/zarnelo" >/dev/null
cmake --build build-windows -j "$jobs"
cmake --build build-windows --target package >/dev/null
# The browser build, whose site the web tests serve to Chromium.
ZARNELO_WERROR=ON bash tools/build-web.sh build-web

# The end-to-end tests need the session: no display or sound server is a failure here.
source tools/test-session.sh
trap stop_test_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_test_session

# The Windows build's tests first (under Wine), then the Linux build's, whose summary ends the run.
windows_status=0
ctest --test-dir build-windows --output-on-failure --no-tests=error -j "$jobs" --timeout 600 || windows_status=$?
cd build-test
linux_status=0
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600 || linux_status=$?
if [ "$windows_status" -ne 0 ]; then
    echo "test.sh: the Windows build's tests failed: see their summary above the Linux build's" >&2
fi
[ "$windows_status" -eq 0 ] && [ "$linux_status" -eq 0 ]

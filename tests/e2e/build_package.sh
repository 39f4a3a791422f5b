#!/usr/bin/env bash
# Makes the Debian package as the README says (a RelWithDebInfo build, then its package
# target), from the sources $1 in the build folder $2, which is kept for the next run, with
# the compiler launcher (ccache ...) that the build $3 (if given) was configured with; up to
# four compile jobs. ctest runs it before test_package (e2e.package_build), which runs it too.
set -euo pipefail
source_dir=$1 build=$2 configured=${3:-}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
launchers=()
if [ -n "$configured" ]; then
    for language in C CXX; do
        launcher=$(sed -n "s/^CMAKE_${language}_COMPILER_LAUNCHER:[A-Z]*=//p" "$configured/CMakeCache.txt" 2>/dev/null || true)
        [ -z "$launcher" ] || launchers+=("-DCMAKE_${language}_COMPILER_LAUNCHER=$launcher")
    done
fi
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launchers[@]}"
cmake --build "$build" -j "$jobs" --target package

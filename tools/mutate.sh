#!/usr/bin/env bash
# Puts one deliberate fault into a scratch copy of the tree and runs the unit tests against it: tells whether they catch it.
#
#   tools/mutate.sh [-w] [-f GTEST_FILTER] FILE 'old' 'new'
#
# Copies the working tree (tracked and new files, uncommitted changes included) into
# build-mutate/src, replaces the one occurrence of 'old' in FILE there by 'new' (the text
# must occur exactly once; write it with enough context to make it so), builds the unit
# tests in build-mutate/build (Debug, no sanitizers; later runs rebuild only what changed)
# and runs them, all of them or those the filter selects. The tree itself is never touched.
# Prints "caught" with the tests that failed, or "missed", and exits 0 when caught, 1 when
# missed, 2 when the fault could not be put in or does not compile. Needs python3.
# With -w the Windows build's tests run instead: the cross build in build-mutate/windows, its
# tests of the build machine's side and, under Wine (which needs DISPLAY), the rest.
set -euo pipefail

filter='*'
windows=0
while getopts "wf:" option; do
    case $option in
        f) filter=$OPTARG ;;
        w) windows=1 ;;
        *) echo "usage: $0 [-w] [-f GTEST_FILTER] FILE 'old' 'new'" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -ne 3 ]; then
    echo "usage: $0 [-w] [-f GTEST_FILTER] FILE 'old' 'new'" >&2
    exit 2
fi
file=$1 old=$2 new=$3

top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
cd "$top"
if [ ! -f "$file" ]; then
    echo "mutate: no file $file in $top" >&2
    exit 2
fi
work=$top/build-mutate
scratch=$work/src
mkdir -p "$scratch"

# The scratch copy follows the tree. Files that did not change keep their times; a changed
# one (and the one put back from the last fault) is copied anew and so looks newer than its
# object file: the build recompiles only those.
git ls-files -z --cached --others --exclude-standard >"$work/files"
while IFS= read -r -d '' path; do
    [ -e "$path" ] || continue
    if ! cmp -s "$path" "$scratch/$path"; then
        mkdir -p "$scratch/$(dirname "$path")"
        cp "$path" "$scratch/$path"
    fi
done <"$work/files"
(cd "$scratch" && find . -type f -print0) | while IFS= read -r -d '' path; do
    path=${path#./}
    grep -qzxF -- "$path" "$work/files" || rm -f "$scratch/$path"
done

python3 - "$scratch/$file" "$old" "$new" <<'PY' || exit 2
import sys
path, old, new = sys.argv[1:4]
with open(path, encoding="utf-8") as f:
    text = f.read()
count = text.count(old)
if count != 1:
    sys.exit(f"mutate: the old text occurs {count} times in the file, not once")
with open(path, "w", encoding="utf-8") as f:
    f.write(text.replace(old, new))
PY

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
if [ "$windows" = 1 ]; then
    build=$work/windows
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$scratch" -B "$build" -G Ninja --toolchain "$scratch/cmake/toolchain-mingw-w64.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DZARNELO_TESTS=ON >/dev/null
    fi
    targets=(zarnelo_windows_tests)
else
    build=$work/build
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$scratch" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARNELO_TESTS=ON >/dev/null
    fi
    targets=(zarnelo_tests)
fi
if ! cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$work/build.log" 2>&1; then
    echo "mutate: $file with the fault does not build (see $work/build.log)"
    exit 2
fi

echo "fault: $file: '$old' -> '$new'"
status=0
if [ "$windows" = 1 ]; then
    {
        "$build/resource-writer/zarnelo-windows-native-tests" --gtest_filter="$filter" --gtest_brief=1 || status=$?
        bash "$scratch/tools/wine-run.sh" "$build/wine-prefix" "$build/tests/windows/zarnelo_windows_tests.exe" \
            --gtest_filter="$filter" --gtest_brief=1 || status=$?
    } >"$work/tests.log" 2>&1
else
    QT_QPA_PLATFORM=offscreen "$build/tests/zarnelo_tests" --gtest_filter="$filter" --gtest_brief=1 \
        >"$work/tests.log" 2>&1 || status=$?
fi
failed=$(grep -E '^\[  FAILED  \] [A-Za-z_0-9/.]+(, | \(|$)' "$work/tests.log" | sed -E 's/^\[  FAILED  \] ([^ ,]+).*/\1/' | sort -u || true)
if [ "$status" -ne 0 ] && [ -n "$failed" ]; then
    echo "caught by:"
    echo "$failed" | sed 's/^/  /'
    exit 0
elif [ "$status" -ne 0 ]; then
    echo "caught: the test program ended with status $status (see $work/tests.log)"
    exit 0
fi
echo "missed: every selected test passed"
exit 1

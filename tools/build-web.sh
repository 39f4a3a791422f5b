#!/usr/bin/env bash
# Builds Zarnelo for the browser with Debian's Emscripten: the static site in BUILD/site
# (default build-web/site), ready for any web server. Installs what is missing first.
#   tools/build-web.sh [BUILD]
# ZARNELO_WERROR=ON fails the build on a warning, as tools/test.sh asks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
bash tools/install-deps.sh --web

# Emscripten's tools find their Node modules here on Debian.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
[ "$jobs" -lt 1 ] && jobs=1

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNELO_WERROR="${ZARNELO_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"
echo "The site is in $build/site: try it with  python3 -m http.server -d $build/site 8000  and http://localhost:8000/"

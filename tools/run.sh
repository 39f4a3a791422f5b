#!/usr/bin/env bash
# Installs what is missing, builds Zarnelo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zarnelo
exec ./build/zarnelo

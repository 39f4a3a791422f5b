#!/usr/bin/env bash
# The desktop entry as desktop-file-validate sees it: no error, no warning and no hint (a
# second main category is only a hint, yet it lists the game twice in some menus).
#   desktop_entry_test.sh SOURCE_DIR
set -euo pipefail
entry="${1:?usage: desktop_entry_test.sh SOURCE_DIR}/data/org.zarnelo.Zarnelo.desktop"
command -v desktop-file-validate >/dev/null || { echo "FAIL: desktop-file-validate is missing: run bash tools/install-deps.sh --test" >&2; exit 1; }
status=0
said=$(desktop-file-validate "$entry" 2>&1) || status=$?
if [ $status -ne 0 ] || [ -n "$said" ]; then
    echo "FAIL: desktop-file-validate (status $status) says of $entry:" >&2
    echo "$said" >&2
    exit 1
fi
echo "$entry: valid, nothing to say"

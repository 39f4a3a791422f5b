#!/bin/sh
# Runs a command on an X server of its own with a screen of the size given, and ends the
# server after it: for tests that need a larger screen than the test session's.
#   on_own_display.sh 3200x2400 COMMAND [ARGUMENT...]
# Exits 77 (skipped) where there is no display to test on and no Xvfb to start one.
set -eu
size=$1
shift
[ -n "${DISPLAY:-}" ] || exit 77
command -v Xvfb >/dev/null || exit 77
dir=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-own-display.XXXXXX")
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
i=0
while ! grep -q '[0-9]' "$dir/display" 2>/dev/null; do
    i=$((i + 1))
    [ $i -le 100 ] || { cat "$dir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(tr -dc '0-9' <"$dir/display")" "$@"

#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own, making the prefix first if it is
# not there (Wine's first start in a new prefix takes a while; later ones are quick):
#   tools/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
#   tools/wine-run.sh PREFIX --prepare          only make the prefix
# Wine's own chatter is off (WINEDEBUG=-all unless set) and it offers no Mono or Gecko
# downloads. The program's exit status is the script's.
set -euo pipefail
prefix=$(realpath -m "$1")   # Wine wants it absolute
shift
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Debian's wine finds the 64-bit loader itself, but hints at wine32 unless debugging is off.
wine=$(command -v wine)

mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
        "$wine" wineboot --init >/dev/null 2>&1
        # Wait until the new prefix is written out before anyone uses it.
        wineserver --wait
    fi
) 9>"$prefix.lock"

[ "${1:-}" = "--prepare" ] && exit 0
exec "$wine" "$@"

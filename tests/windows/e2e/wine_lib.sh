# Helpers for the end-to-end tests of the Windows build under Wine, over those of the Linux
# tests (tests/e2e/lib.sh and play_lib.sh: screenshots, the board reader, clicks, OCR, the
# sound recorded). Sourced by tests/windows/e2e/test_*.sh:
#   source "$(dirname "$0")/wine_lib.sh"
#   wine_init "$@"      # the installer and the artefacts folder, as ctest passes them
# The tests share one Wine prefix (ZARNELO_WINE_PREFIX), made afresh by test_install.sh,
# which installs the game into it; test_uninstall.sh takes it away again.

WINE_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$WINE_LIB_DIR/../../e2e/lib.sh"
source "$WINE_LIB_DIR/../../e2e/play_lib.sh"
WINE_RUN=(bash "$WINE_LIB_DIR/../../../tools/wine-run.sh")

wine_init() {
    WINE_INSTALLER=${1:?usage: $0 INSTALLER ARTEFACTS_FOLDER}
    play_init "$@"
    export WINEPREFIX=${ZARNELO_WINE_PREFIX:?the tests name their Wine prefix in ZARNELO_WINE_PREFIX}
    export WINEDEBUG=-all
    # The Windows user Wine runs as, and where a per-user install puts the game.
    WINE_USER_DIR="$WINEPREFIX/drive_c/users/$(id -un)"
    WINE_INSTALL_DIR="$WINE_USER_DIR/AppData/Local/Programs/Zarnelo"
    WINE_GAME="$WINE_INSTALL_DIR/zarnelo.exe"
    WINE_START_MENU="$WINE_USER_DIR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
}

# Runs a Windows program in the tests' prefix and waits for it; its status is the program's.
wine_run() {
    "${WINE_RUN[@]}" "$WINEPREFIX" "$@"
}

# The data of value $2 under registry key $1 as "wine reg query" prints it ("0x2346",
# "00000000"), or nothing when there is none.
wine_reg_value() {
    wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'
}

# Stores the game's settings before it starts: each argument is "name type data" as on Linux
# ("matching_mode dword 9011", "sound_on binary 00000000"); the rest keep their start values.
wine_write_settings() {
    local file="$E2E_WORK/settings.reg" name type data hex
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[-HKEY_CURRENT_USER\\Software\\Zarnelo]\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zarnelo]\r\n'
        for line in "$@"; do
            read -r name type data <<<"$line"
            if [ "$type" = dword ]; then
                printf '"%s"=dword:%08x\r\n' "$name" "$data"
            else
                hex=$(echo "$data" | sed 's/../&,/g; s/,$//')
                printf '"%s"=hex:%s\r\n' "$name" "$hex"
            fi
        done
    } >"$file"
    wine_run regedit /S "$(winepath_of "$file")"
}

# The Windows path of a file of the Linux side (Wine's drive Z: is the root).
winepath_of() {
    echo "Z:${1//\//\\}"
}

# Starts the installed game (or the program $1) and waits until its window shows. Sets
# E2E_PID (the process, whose status is the game's) and E2E_WINDOW.
wine_start_game() {
    local program=${1:-$WINE_GAME}
    E2E_GAME_COUNT=$((E2E_GAME_COUNT + 1))
    E2E_LOG="$E2E_ARTEFACTS/game-$E2E_GAME_COUNT.log"
    ${E2E_LAUNCHER:-} "${WINE_RUN[@]}" "$WINEPREFIX" "$program" >"$E2E_LOG" 2>&1 &
    E2E_PID=$!
    E2E_GAMES+=("$E2E_PID")
    # Wine's first start of a program can take a while: poll for the window.
    E2E_WINDOW=$(timeout 90 xdotool search --sync --all --onlyvisible --pid "$E2E_PID" --name '^Zarnelo$' | head -n 1) ||
        true
    [ -n "$E2E_WINDOW" ] || { cat "$E2E_LOG" >&2; e2e_fail "no window of game $E2E_PID within 90 s"; }
    e2e_log "game $E2E_PID shows window $E2E_WINDOW"
}

# Waits up to $2 seconds (default 30) until a window named $1 shows; prints its id.
wine_wait_for_window() {
    local name=$1 seconds=${2:-30}
    timeout "$seconds" xdotool search --sync --all --onlyvisible --name "$name" | head -n 1
}

# Waits up to $2 seconds (default 10) until no window named $1 shows.
wine_wait_for_no_window() {
    local name=$1 seconds=${2:-10} end
    end=$(($(e2e_now_ms) + seconds * 1000))
    while xdotool search --all --onlyvisible --name "$name" >/dev/null 2>&1; do
        [ "$(e2e_now_ms)" -ge $end ] && return 1
        sleep 0.1
    done
}

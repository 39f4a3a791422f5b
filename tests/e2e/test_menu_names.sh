#!/usr/bin/env bash
# The menus as a screen reader gets them over AT-SPI (a session bus and an accessibility bus
# of the test's own): each item's name is its text without the accelerator, the accelerator
# its key binding ("New", F2), in English and in French ("Terminer la partie", Échap read
# as Esc); no name carries a tab.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
source "$(dirname "$0")/accessibility_lib.sh"
e2e_private_display 1280x1024
accessibility_session

# The Game menu's items in language $1: "name|key binding", one a line; every menu's in
# $E2E_ARTEFACTS/menus-$1.txt.
game_menu() {
    LANGUAGE=$1 e2e_start_game >&2
    /usr/bin/python3 "$(dirname "$0")/menu_items.py" Zarnelo >"$E2E_ARTEFACTS/menus-$1.txt" ||
        e2e_fail "no menus of the game on the accessibility bus in $1"
    play_close >&2
    [ "$(cut -d'|' -f1 "$E2E_ARTEFACTS/menus-$1.txt" | sort -u | wc -l)" -eq 7 ] ||
        e2e_fail "not every menu's items are there in $1 (menus-$1.txt)"
    ! cut -d'|' -f2 "$E2E_ARTEFACTS/menus-$1.txt" | grep -q $'\t' ||
        e2e_fail "a menu item's name carries a tab in $1 (menus-$1.txt)"
    sed -n 's/^0|//p' "$E2E_ARTEFACTS/menus-$1.txt"
}

check_items() {
    local language=$1 shown
    shift
    shown=$(game_menu "$language")
    e2e_log "the Game menu in $language: $(echo "$shown" | tr '\n' ';')"
    for item in "$@"; do
        grep -qxF "$item" <<<"$shown" || e2e_fail "no item \"$item\" in the Game menu in $language (tree-$language.txt)"
    done
}
check_items en "New|F2" "End Game|Esc"
check_items fr "Nouvelle partie|F2" "Terminer la partie|Esc"

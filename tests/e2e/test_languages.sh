#!/usr/bin/env bash
# Zarnelo in the desktop's language, as a person would start it: with LANGUAGE=fr (under the
# C.UTF-8 locale, as the README says) the menu bar and the study line read, by OCR, in French;
# under an Arabic locale (LANG=ar_EG.UTF-8, generated for the test) the menu bar runs from the
# right edge of the window; with a language that has no catalogue everything is English, and
# runs left to right even under a right-to-left locale (LANG=he_IL.UTF-8, also generated).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
ocr_languages=$(tesseract --list-langs 2>/dev/null)
grep -qx fra <<<"$ocr_languages" || e2e_fail "tesseract has no French: run bash tools/install-deps.sh --test"

# The menu bar of screenshot $1 into picture $2.
menu_bar_of() {
    local height
    height=$(play_menu_height "$1")
    convert "$1" -crop "x$height+0+0" +repage "$2"
}

# Where the menu bar's titles lie in screenshot $1: "first_column last_column width" of the
# dark (text) pixels in the rows of the menu bar.
menu_ink_span() {
    /usr/bin/python3 - "$1" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("L")
bottom = image.height - 1
background = image.getpixel((0, bottom))
height = next(y for y in range(image.height) if image.getpixel((0, y)) == background)
columns = [x for x in range(image.width) if any(image.getpixel((x, y)) < 100 for y in range(height))]
print(columns[0] if columns else -1, columns[-1] if columns else -1, image.width)
PY
}

# Waits up to 35 s until the top line of the board (the band below the menu bar) reads $1 by
# OCR in tesseract language $2; leaves the last screenshot in $3 and the text in PLAY_TEXT.
# Only the band is read: the cards below it would cost time and mislead the reading.
wait_for_top_line() {
    local want=$1 ocr=$2 shot=$3 end top height
    end=$(($(e2e_now_ms) + 35000))
    while :; do
        e2e_screenshot "$E2E_WINDOW" "$shot"
        top=$(play_menu_height "$shot")
        height=$(identify -format '%h' "$shot")
        convert "$shot" -crop "x$(((height - top) / 8 + 4))+0+$top" +repage "$E2E_WORK/top-line.png"
        PLAY_TEXT=$(PLAY_OCR_LANGUAGES=$ocr play_read_text "$E2E_WORK/top-line.png")
        [[ "$PLAY_TEXT" == *"$want"* ]] && return 0
        [ "$(e2e_now_ms)" -ge $end ] && break
        sleep 0.2
    done
    e2e_fail "the top line never read \"$want\" in time; it read \"$PLAY_TEXT\" (see $shot)"
}

# Starts the game with the environment given before the call, checks the menu bar's side
# ($1: left or right) and that the menu bar and the study line read $2 and $3 by OCR in
# tesseract language $4 (none when $2 is empty); ends the game.
check_language() {
    local side=$1 menu_words=$2 study_words=$3 ocr=$4 name=$5
    e2e_start_game
    play_focus
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/$name.png"
    read -r first last width <<<"$(menu_ink_span "$E2E_ARTEFACTS/$name.png")"
    e2e_log "$name: the menu bar's titles run from column $first to $last of $width"
    [ "$first" -ge 0 ] || e2e_fail "$name: the menu bar shows no titles ($name.png)"
    if [ "$side" = right ]; then
        [ "$last" -ge $((width - 16)) ] && [ "$first" -ge 100 ] ||
            e2e_fail "$name: the menu bar does not run from the right edge ($name.png)"
    else
        [ "$first" -le 16 ] && [ "$last" -le $((width - 100)) ] ||
            e2e_fail "$name: the menu bar does not run from the left edge ($name.png)"
    fi
    if [ -n "$menu_words" ]; then
        menu_bar_of "$E2E_ARTEFACTS/$name.png" "$E2E_ARTEFACTS/$name-menu.png"
        local menu word
        menu=$(PLAY_OCR_LANGUAGES=$ocr play_read_text "$E2E_ARTEFACTS/$name-menu.png")
        e2e_log "$name: the menu bar reads \"$menu\""
        for word in $menu_words; do
            [[ "$menu" == *"$word"* ]] || e2e_fail "$name: the menu bar does not read \"$word\": \"$menu\" ($name-menu.png)"
        done
        play_keys F2
        wait_for_top_line "$study_words" "$ocr" "$E2E_ARTEFACTS/$name-study.png"
        e2e_log "$name: the study line reads \"$PLAY_TEXT\""
    fi
    play_close
}

# Thirty seconds of study: time enough to read the line while it shows, even on a machine so
# busy that one reading by OCR takes ten seconds; the game ends as soon as it has been read.
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "study_time_mode dword 9065"

e2e_log "LANGUAGE=fr LANG=C.UTF-8"
LANGUAGE=fr LANG=C.UTF-8 check_language left "Jeu Formes Nombre Police" "Retiens la place des cartes" fra french
grep -q "^Texts in fr, catalogues from " "$E2E_LOG" || e2e_fail "the French game did not say it speaks French ($E2E_LOG)"

e2e_log "LANG=ar_EG.UTF-8 (a locale made for the test)"
command -v localedef >/dev/null && [ -f /usr/share/i18n/locales/ar_EG ] ||
    e2e_fail "no locale sources to make ar_EG.UTF-8 from: run bash tools/install-deps.sh --test"
mkdir -p "$E2E_WORK/locales"
localedef -i ar_EG -f UTF-8 "$E2E_WORK/locales/ar_EG.UTF-8" 2>"$E2E_ARTEFACTS/localedef.log" ||
    { cat "$E2E_ARTEFACTS/localedef.log" >&2; e2e_fail "localedef could not make ar_EG.UTF-8"; }
LOCPATH="$E2E_WORK/locales" LANG=ar_EG.UTF-8 check_language right "" "" "" arabic
grep -q "^Texts in ar, catalogues from " "$E2E_LOG" || e2e_fail "the Arabic game did not say it speaks Arabic ($E2E_LOG)"

e2e_log "LANG=he_IL.UTF-8 (a right-to-left locale with no catalogue): English, left to right"
localedef -i he_IL -f UTF-8 "$E2E_WORK/locales/he_IL.UTF-8" 2>"$E2E_ARTEFACTS/localedef.log" ||
    { cat "$E2E_ARTEFACTS/localedef.log" >&2; e2e_fail "localedef could not make he_IL.UTF-8"; }
LOCPATH="$E2E_WORK/locales" LANG=he_IL.UTF-8 check_language left "Game Letter Forms Number of Cards Font About" \
    "Remember where each card is! (Wait 30 seconds)" eng hebrew
grep -q "^Texts in English, catalogues from " "$E2E_LOG" || e2e_fail "the game under he_IL did not say it speaks English ($E2E_LOG)"

e2e_log "LANGUAGE=sw (no catalogue): English"
LANGUAGE=sw LANG=C.UTF-8 check_language left "Game Letter Forms Number of Cards Font About" \
    "Remember where each card is! (Wait 30 seconds)" eng english
grep -q "^Texts in English, catalogues from " "$E2E_LOG" || e2e_fail "the game without a catalogue did not say it speaks English ($E2E_LOG)"
e2e_log "passed"

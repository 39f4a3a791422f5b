#!/usr/bin/env bash
# The installed game speaks under Wine: Game > Explore Alphabet from the keyboard, two letters
# clicked while the sound server's output is recorded, and each must sound as long as its
# recording (Wine's sound goes to PulseAudio), with its name in the bottom band meanwhile.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"
sounds="${ZARNELO_SOURCE_DIR:?}/resources/sounds"
tolerance_ms=60

# Table index, code point, name: recordings of 912 and 410 ms, each span only the one clicked.
letters=("12 1588 shiin" "1 1576 baa")

wine_write_settings "sound_on binary 00000000" "letter_form_mode dword 9033"
wine_start_game
play_focus
play_keys alt+g e
play_wait_for_cards up 28 "$E2E_ARTEFACTS/explorer.png" 20
mapfile -t cards < <(play_cards "$E2E_ARTEFACTS/explorer.png")

play_start_recording "$E2E_ARTEFACTS/explorer.raw"
for letter in "${letters[@]}"; do
    read -r index code name <<<"$letter"
    read -r x y width height _ <<<"${cards[$index]}"
    play_click $((x + width / 2)) $((y + height / 2))
    sleep 0.35
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/explorer-$name.png"
    shown=$(play_read_name "$E2E_ARTEFACTS/explorer-$name.png")
    [ "$shown" = "$name" ] || e2e_fail "the bottom band shows \"$shown\" while $name sounds (explorer-$name.png)"
    sleep 1.5
done
play_stop_recording 0.5

mapfile -t spans < <(play_reader spans "$E2E_ARTEFACTS/explorer.raw" 16000)
e2e_log "sound spans (start_ms length_ms): ${spans[*]}"
[ ${#spans[@]} -eq ${#letters[@]} ] || e2e_fail "recorded ${#spans[@]} stretches of sound, not ${#letters[@]}: ${spans[*]}"
for i in "${!letters[@]}"; do
    read -r _ code name <<<"${letters[$i]}"
    read -r _ heard <<<"${spans[$i]}"
    recorded=$(play_wave_spans "$sounds/$code.wav")
    difference=$((heard - recorded))
    e2e_log "$name: heard $heard ms, the recording sounds for $recorded ms"
    [ ${difference#-} -le $tolerance_ms ] || e2e_fail "$name sounded for $heard ms; its recording sounds for $recorded ms"
done
play_close 30

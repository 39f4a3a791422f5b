#!/usr/bin/env bash
# Explores the alphabet as a person would: Game > Explore Alphabet from the keyboard, the 28
# letters face up, three of them clicked while the sound server's output is recorded (each
# must sound for as long as its recording, with its name in the bottom band meanwhile), the
# medial forms chosen, and End Game leaving an empty window.
source "$(dirname "$0")/preamble.sh"
sounds="$source_dir/resources/sounds"
tolerance_ms=60

# The letters clicked, in this order: table index, code point, name. Their recordings differ
# clearly in length (912, 410 and 802 ms), so each span can only be the letter clicked.
letters=("12 1588 shiin" "1 1576 baa" "22 1604 laam")

play_write_settings "sound_on binary 00000000" "letter_form_mode dword 9033"
e2e_start_game
play_focus
play_menu alt+g e
play_wait_for_cards up 28 "$E2E_ARTEFACTS/explorer.png"
play_update_docs "$E2E_ARTEFACTS/explorer.png" screenshot-explorer.png
play_wait_for_text "The Arabic Alphabet" "$E2E_ARTEFACTS/explorer.png"
[[ "$PLAY_TEXT" != *"Alphabet ("* ]] || e2e_fail "the isolated forms' title names a form: \"$PLAY_TEXT\""
mapfile -t cards < <(play_cards "$E2E_ARTEFACTS/explorer.png")

e2e_log "clicking ${letters[*]} while recording the sink's monitor"
play_start_recording "$E2E_ARTEFACTS/explorer.raw"
boxes=()
for letter in "${letters[@]}"; do
    read -r index code name <<<"$letter"
    read -r x y width height _ <<<"${cards[$index]}"
    play_click $((x + width / 2)) $((y + height / 2))
    sleep 0.35
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/explorer-$name.png"
    box=$(play_bottom_box "$E2E_ARTEFACTS/explorer-$name.png" "$E2E_WORK/box.png")
    [ -n "$box" ] || e2e_fail "no black box in the bottom band while $name sounds (explorer-$name.png)"
    boxes+=("$box")
    shown=$(play_read_name "$E2E_ARTEFACTS/explorer-$name.png")
    [ "$shown" = "$name" ] || e2e_fail "the bottom band shows \"$shown\" while $name sounds (explorer-$name.png)"
    sleep 1.25
done
play_stop_recording 0.5
e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/explorer-after.png"
[ -z "$(play_bottom_box "$E2E_ARTEFACTS/explorer-after.png" "$E2E_WORK/box.png")" ] ||
    e2e_fail "the name still shows in the bottom band after the sound (explorer-after.png)"

# Each name's box is centred on the window.
window_width=$(identify -format '%w' "$E2E_ARTEFACTS/explorer.png")
for i in 0 1 2; do
    read -r left width <<<"${boxes[$i]}"
    centre_offset=$((left + width / 2 - window_width / 2))
    [ ${centre_offset#-} -le 2 ] || e2e_fail "the name box of ${letters[$i]} is not centred: left $left, width $width"
done
e2e_log "name boxes (left width): ${boxes[*]}"

mapfile -t spans < <(play_reader spans "$E2E_ARTEFACTS/explorer.raw" 16000)
e2e_log "sound spans (start_ms length_ms): ${spans[*]}"
[ ${#spans[@]} -eq 3 ] || e2e_fail "recorded ${#spans[@]} stretches of sound, not 3: ${spans[*]}"
for i in 0 1 2; do
    read -r _ code name <<<"${letters[$i]}"
    read -r _ heard <<<"${spans[$i]}"
    recorded=$(play_wave_spans "$sounds/$code.wav")
    difference=$((heard - recorded))
    e2e_log "$name: heard $heard ms, the recording sounds for $recorded ms"
    [ ${difference#-} -le $tolerance_ms ] ||
        e2e_fail "$name sounded for $heard ms; its recording sounds for $recorded ms"
done

e2e_log "Letter Forms > Medial redraws the cards and the title"
play_menu alt+l m
play_wait_for_text "The Arabic Alphabet (Medial Forms)" "$E2E_ARTEFACTS/explorer-medial.png"
changed=$(play_changed_cards "$E2E_ARTEFACTS/explorer.png" "$E2E_ARTEFACTS/explorer-medial.png")
[ "$changed" -eq 28 ] || e2e_fail "$changed of the 28 cards changed for the medial forms (explorer-medial.png)"
[ "$(play_cards "$E2E_ARTEFACTS/explorer-medial.png" | grep -c ' up$')" -eq 28 ] ||
    e2e_fail "the medial forms do not show 28 face-up cards"

e2e_log "End Game (Esc) leaves an empty window"
play_keys Escape
play_wait_for_cards up 0 "$E2E_ARTEFACTS/explorer-ended.png"
colours=$(play_client_colours "$E2E_ARTEFACTS/explorer-ended.png")
[ "$colours" -eq 1 ] || e2e_fail "after End Game the window shows more than its background (explorer-ended.png)"

play_close

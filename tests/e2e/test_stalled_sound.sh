#!/usr/bin/env bash
# The sound server stops answering (the test's own PulseAudio server, stopped with SIGSTOP)
# while a Sound to Sound game runs. A sound the server does not take is given up after its
# length and a second, so Alt+F4 in the middle of the deal still closes the game within
# moments; clicks that speak cards do not pile up threads or descriptors behind the
# stalled server; and once the server answers again, a card clicked speaks its letter.
source "$(dirname "$0")/preamble.sh"

threads_of() { ls "/proc/$1/task" | wc -l; }
descriptors_of() { ls "/proc/$1/fd" | wc -l; }

e2e_log "Alt+F4 while the deal waits for the server, stopped after the first cards spoke"
play_write_settings "matching_mode dword 9010" "num_cards dword 8" "letter_form_mode dword 9033"
e2e_start_game
play_focus
play_keys F2
sleep 1.5
kill -STOP "$E2E_PULSE_PID"
sleep 0.3
e2e_key "$E2E_WINDOW" alt+F4 2>/dev/null &
took=$(e2e_time_exit "$E2E_PID" 3000)
wait $! || true
e2e_expect_exit "$E2E_PID" 1
e2e_log "the game ended $took ms after Alt+F4"
kill -CONT "$E2E_PULSE_PID"

e2e_log "clicks that speak cards while the server stays stopped"
# Eight sound cards, the shortest study time.
play_write_settings "matching_mode dword 9010" "num_cards dword 8" "study_time_mode dword 9060"
e2e_start_game
play_focus
kill -STOP "$E2E_PULSE_PID"
play_keys F2
play_wait_for_cards down 8 "$E2E_ARTEFACTS/matching.png" 30
mapfile -t cards < <(play_cards "$E2E_ARTEFACTS/matching.png")
threads=$(threads_of "$E2E_PID")
descriptors=$(descriptors_of "$E2E_PID")
for ((click = 0; click < 12; click++)); do
    read -r x y w h _ <<<"${cards[click % 8]}"
    play_click $((x + w / 2)) $((y + h / 2))
    sleep 1.3   # a card holds the window for a second
done
sleep 1
threads_after=$(threads_of "$E2E_PID")
descriptors_after=$(descriptors_of "$E2E_PID")
e2e_log "threads $threads -> $threads_after, descriptors $descriptors -> $descriptors_after after 12 clicks"
[ "$threads_after" -le $((threads + 1)) ] || e2e_fail "threads piled up: $threads -> $threads_after"
[ "$descriptors_after" -le $((descriptors + 1)) ] || e2e_fail "descriptors piled up: $descriptors -> $descriptors_after"

e2e_log "the server answers again: the stalled sound comes back, and a card clicked speaks"
kill -CONT "$E2E_PULSE_PID"
# Until the stalled sound has come back, a click speaks nothing: click a card face down
# again until one speaks, for 10 s at most.
end=$(($(e2e_now_ms) + 10000))
while :; do
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/after-stall.png"
    read -r x y w h _ < <(play_cards "$E2E_ARTEFACTS/after-stall.png" | grep ' down$' | head -n 1) ||
        e2e_fail "no card left face down to click (after-stall.png)"
    play_start_recording "$E2E_ARTEFACTS/after-stall.raw"
    play_click $((x + w / 2)) $((y + h / 2))
    play_stop_recording 1.5
    mapfile -t spans < <(play_reader spans "$E2E_ARTEFACTS/after-stall.raw" 16000)
    [ ${#spans[@]} -eq 0 ] || break
    [ "$(e2e_now_ms)" -lt $end ] || e2e_fail "no card spoke in the 10 s after the server answered again"
done
read -r _ heard <<<"${spans[0]}"
# As long as one of the letters' recordings sounds: the card spoke its letter whole.
lengths=$(for wave in "$source_dir"/resources/sounds/*.wav; do play_wave_spans "$wave"; done)
awk -v heard="$heard" '{ d = heard - $1; if (d < 0) d = -d; if (d <= 60) found = 1 } END { exit !found }' <<<"$lengths" ||
    e2e_fail "the card sounded for $heard ms, as long as no letter's recording"
e2e_log "the card spoke for $heard ms"
play_close 3
e2e_log "passed"

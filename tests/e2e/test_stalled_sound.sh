#!/usr/bin/env bash
# The sound server stops answering (the test's own PulseAudio server, stopped with SIGSTOP)
# while a Sound to Sound game runs. A sound the server does not take is given up after its
# length and a second, so Alt+F4 in the middle of the deal still closes the game within
# moments; and clicks that speak cards do not pile up threads or descriptors behind the
# stalled server.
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
play_close 3
e2e_log "passed"

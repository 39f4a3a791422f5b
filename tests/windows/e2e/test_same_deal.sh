#!/usr/bin/env bash
# The Windows build deals and lays out as the Linux build does: both seeded alike (their clocks
# stand at the same second), both with the same settings and a client area of the same size,
# both dealing 14 cards with F2; the two boards read from the screen must show the
# same cards at the same places, each with the same letter. The Linux program comes from
# ZARNELO_LINUX_PROGRAM (the tests skip without it).
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"
linux_program=${ZARNELO_LINUX_PROGRAM:-}
if [ ! -x "$linux_program" ]; then
    echo "SKIP: no Linux program to compare with (ZARNELO_LINUX_PROGRAM)"
    exit 77
fi
probe=${ZARNELO_WINDOW_PROBE:?}
settings=("sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 14" "letter_form_mode dword 9033"
          "memory_mode dword 9040" "study_time_mode dword 9065")
# Each game seeds its deal with the time when its window is made: both start with their clock
# standing still at one second (libfaketime; their monotonic clocks and sleeps run on, and the
# files' times stay true, since Wine checks its prefix by them), so both take the same seed.
libfaketime=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1) || true
[ -n "$libfaketime" ] || e2e_fail "libfaketime is missing: run bash tools/install-deps.sh --test"
cat >"$E2E_WORK/frozen.sh" <<SH
exec env TZ=UTC LD_PRELOAD=$libfaketime FAKETIME="@2024-06-01 12:00:00 i0.0" NO_FAKE_STAT=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "\$@"
SH

# The Windows game's client area, as Windows chooses it for a new window on this screen; the
# Linux window takes the same. Each game plays alone: a window that another covered is read
# wrongly from the test's screen, which keeps no pixels of covered windows.
wine_write_settings "${settings[@]}"
wine_start_game
read -r _ _ client_width client_height < <(wine_run "$probe" client | tr -d '\r')
play_focus
play_close 30
e2e_log "the Windows game's client area is $client_width x $client_height"

play_write_settings "${settings[@]}"
# The test build's Linux program runs under the sanitizers, which libfaketime must not stop,
# and Qt keeps some memory to the end.
E2E_LAUNCHER="env ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 bash $E2E_WORK/frozen.sh" \
    e2e_start_game "$linux_program"
e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/linux-start.png"
linux_menu=$(play_menu_height "$E2E_ARTEFACTS/linux-start.png")
xdotool windowsize --sync "$E2E_WINDOW" "$client_width" $((client_height + linux_menu))
play_focus
play_keys F2
play_wait_for_cards up 14 "$E2E_ARTEFACTS/linux.png" 20
read -r shown_width shown_height < <(identify -format '%w %h\n' "$E2E_ARTEFACTS/linux.png")
[ "$shown_width" -eq "$client_width" ] && [ $((shown_height - linux_menu)) -eq "$client_height" ] ||
    e2e_fail "the Linux client area is $shown_width x $((shown_height - linux_menu)), not $client_width x $client_height"
convert "$E2E_ARTEFACTS/linux.png" -crop "${client_width}x${client_height}+0+$linux_menu" +repage "$E2E_ARTEFACTS/linux-client.png"
play_close 30

# Wine's server runs on true time: started now, before the frozen game, it outlives it. Its
# output goes nowhere: ctest waits for whatever holds the test's.
wineserver -p 60 >/dev/null 2>&1 || true   # (2: it runs already)
E2E_LAUNCHER="bash $E2E_WORK/frozen.sh" wine_start_game
play_focus
play_keys F2
play_wait_for_cards up 14 "$E2E_ARTEFACTS/wine.png" 20
# The client area where Windows says it is, inside the window on the screen.
read -r left top width height < <(wine_run "$probe" client | tr -d '\r')
[ "$width" -eq "$client_width" ] && [ "$height" -eq "$client_height" ] ||
    e2e_fail "the Windows game's client area is $width x $height this time, not $client_width x $client_height"
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
convert "$E2E_ARTEFACTS/wine.png" -crop "${width}x${height}+$((left - X))+$((top - Y))" +repage "$E2E_ARTEFACTS/wine-client.png"
play_close 30

/usr/bin/python3 "$(dirname "$0")/compare_boards.py" "$E2E_ARTEFACTS/linux-client.png" "$E2E_ARTEFACTS/wine-client.png" \
    >"$E2E_ARTEFACTS/comparison.txt" || { cat "$E2E_ARTEFACTS/comparison.txt" >&2; e2e_fail "the boards differ"; }
e2e_log "the same 14 cards in both builds: $(head -2 "$E2E_ARTEFACTS/comparison.txt" | tr '\n' ';')"

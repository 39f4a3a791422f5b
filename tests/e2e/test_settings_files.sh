#!/usr/bin/env bash
# The settings file as people keep it, and as it should not be: a symbolic link into a folder
# of dotfiles is written through and stays a link; a FIFO or a folder in the file's place
# neither holds the game up nor is replaced, and the game says why in one line; a stored
# number out of range comes back as the README says.
source "$(dirname "$0")/preamble.sh"
folder="$XDG_CONFIG_HOME/zarnelo/Software"
file="$folder/Zarnelo.reg"

# Starts the game, chooses Picture to Sound as the menu does, and ends it with Game > Exit.
run_and_change() {
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9013 || e2e_fail "zarnelo-command 9013 failed"
    "$command" 9001 || e2e_fail "zarnelo-command 9001 failed"
    e2e_expect_exit "$E2E_PID"
}

e2e_log "a settings file that is a link into a folder of dotfiles"
dotfiles="$E2E_WORK/dotfiles/zarnelo"
mkdir -p "$dotfiles" "$folder"
printf 'matching_mode dword 9011\nnum_cards dword 28\n' >"$dotfiles/settings.reg"
chmod 644 "$dotfiles/settings.reg"
ln -s ../../../dotfiles/zarnelo/settings.reg "$file"
run_and_change
[ -L "$file" ] || e2e_fail "the link was replaced by a file"
[ "$(readlink "$file")" = ../../../dotfiles/zarnelo/settings.reg ] || e2e_fail "the link now points at $(readlink "$file")"
grep -qx "matching_mode dword 9013" "$dotfiles/settings.reg" || e2e_fail "the linked file was not written: $(cat "$dotfiles/settings.reg")"
grep -qx "num_cards dword 28" "$dotfiles/settings.reg" || e2e_fail "the linked file lost its count"
[ "$(stat -c %a "$dotfiles/settings.reg")" = 600 ] || e2e_fail "the linked file has mode $(stat -c %a "$dotfiles/settings.reg")"
[ "$(ls -A "$dotfiles")" = settings.reg ] || e2e_fail "left beside the linked file: $(ls -A "$dotfiles")"
rm -rf "$XDG_CONFIG_HOME/zarnelo"

for kind in FIFO folder; do
    e2e_log "a $kind where the settings file should be"
    mkdir -p "$folder"
    if [ $kind = FIFO ]; then
        mkfifo -m 600 "$file"
        reason="not a regular file"
    else
        mkdir "$file"
        reason="Is a directory"
    fi
    run_and_change
    grep -qF "zarnelo: cannot read settings from $file: $reason" "$E2E_LOG" ||
        e2e_fail "no line about the $kind at start ($E2E_LOG)"
    grep -qF "zarnelo: cannot save settings to $file: $reason" "$E2E_LOG" ||
        e2e_fail "no line about the $kind at the end ($E2E_LOG)"
    if [ $kind = FIFO ]; then [ -p "$file" ]; else [ -d "$file" ]; fi || e2e_fail "the $kind was replaced"
    rm -rf "$XDG_CONFIG_HOME/zarnelo"
done

e2e_log "numbers out of range: the low 16 bits first, then the first item of the menu"
play_write_settings "matching_mode dword 74548" "letter_form_mode dword 74549" "study_time_mode dword 9066"
e2e_start_game
e2e_wait_for_command_socket
"$command" 9001 || e2e_fail "zarnelo-command 9001 failed"
e2e_expect_exit "$E2E_PID"
[ "$(e2e_setting matching_mode)" = "matching_mode dword 9012" ] || e2e_fail "74548: $(e2e_setting matching_mode)"
[ "$(e2e_setting letter_form_mode)" = "letter_form_mode dword 9030" ] || e2e_fail "74549: $(e2e_setting letter_form_mode)"
[ "$(e2e_setting study_time_mode)" = "study_time_mode dword 9060" ] || e2e_fail "9066: $(e2e_setting study_time_mode)"
e2e_log "passed"

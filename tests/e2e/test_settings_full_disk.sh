#!/usr/bin/env bash
# The settings folder on a file system that refuses the save: full, out of inodes, mounted
# read-only. The game runs and closes as ever, the old file stays whole with nothing left
# beside it, and one line names the file and the reason; a first start on a full disk
# leaves no file rather than an empty one. The folder is a small tmpfs mounted for the
# test in a mount namespace of its own (as root, or through a user namespace); where
# neither can be had, the test is skipped.
set -euo pipefail
if [ -z "${E2E_OWN_MOUNTS:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        own_mounts=(unshare --mount --propagation private)
    else
        own_mounts=(unshare --user --map-root-user --mount)
    fi
    mount_probe='d=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs "$d" && umount "$d" && rmdir "$d"'
    if "${own_mounts[@]}" sh -c "$mount_probe" 2>/dev/null; then
        E2E_OWN_MOUNTS=1 exec "${own_mounts[@]}" bash "$0" "$@"
    fi
    echo "SKIP: no mount namespace of the test's own can be made here (it needs root or user namespaces, outside a chroot)"
    exit 77
fi
source "$(dirname "$0")/preamble.sh"
folder="$XDG_CONFIG_HOME/zarnelo/Software"
file="$folder/Zarnelo.reg"
old_settings=("matching_mode dword 9011" "num_cards dword 28" "letter_form_mode dword 9031")

# A fresh tmpfs with options $1 over the settings folder, holding the old settings unless $2 is "empty".
mount_settings() {
    mount -t tmpfs -o "$1,mode=0700" tmpfs "$XDG_CONFIG_HOME"
    if [ "${2:-}" != empty ]; then
        play_write_settings "${old_settings[@]}"
        cp "$file" "$E2E_WORK/old.reg"
    fi
}

# Writes into the tmpfs until it is full.
fill_space() {
    dd if=/dev/zero of="$XDG_CONFIG_HOME/filler" bs=4096 2>/dev/null || true
}

fill_inodes() {
    local i=0
    while : >"$XDG_CONFIG_HOME/inode-$i" 2>/dev/null; do i=$((i + 1)); done
}

# Starts the game, chooses Picture to Sound, ends it with Game > Exit; checks that it said
# "cannot save settings to <file>: $1" and left nothing beside the file.
run_and_expect_failed_save() {
    local reason=$1
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9013 || e2e_fail "zarnelo-command 9013 failed"
    "$command" 9001 || e2e_fail "zarnelo-command 9001 failed"
    e2e_expect_exit "$E2E_PID"
    grep -qF "zarnelo: cannot save settings to $file: $reason" "$E2E_LOG" ||
        e2e_fail "no line naming the file and \"$reason\" ($E2E_LOG)"
    local left
    left=$(ls -A "$folder" 2>/dev/null | grep -v '^Zarnelo\.reg$' || true)
    [ -z "$left" ] || e2e_fail "left beside the settings file: $left"
}

expect_old_file_whole() {
    cmp -s "$file" "$E2E_WORK/old.reg" || { cat "$file" >&2; e2e_fail "the old settings file was not kept whole"; }
}

e2e_log "a full disk"
mount_settings size=256k
fill_space
run_and_expect_failed_save "No space left on device"
expect_old_file_whole
umount "$XDG_CONFIG_HOME"

e2e_log "no inodes left"
mount_settings size=1m,nr_inodes=64
fill_inodes
run_and_expect_failed_save "No space left on device"
expect_old_file_whole
umount "$XDG_CONFIG_HOME"

e2e_log "a read-only folder"
mount_settings size=256k
mount -o remount,ro "$XDG_CONFIG_HOME"
run_and_expect_failed_save "Read-only file system"
expect_old_file_whole
umount "$XDG_CONFIG_HOME"

e2e_log "the first start, on a full disk"
mount_settings size=256k empty
fill_space
run_and_expect_failed_save "No space left on device"
[ ! -e "$file" ] || e2e_fail "a first start on a full disk left a file of $(stat -c %s "$file") bytes"
umount "$XDG_CONFIG_HOME"

e2e_log "room again: the next start saves"
play_write_settings "${old_settings[@]}"
e2e_start_game
e2e_wait_for_command_socket
"$command" 9013 || e2e_fail "zarnelo-command 9013 failed"
"$command" 9001 || e2e_fail "zarnelo-command 9001 failed"
e2e_expect_exit "$E2E_PID"
[ "$(e2e_setting matching_mode)" = "matching_mode dword 9013" ] || e2e_fail "not saved with room: $(e2e_setting matching_mode)"
! grep -q "cannot save settings" "$E2E_LOG" || e2e_fail "a failed save reported with room to spare"
e2e_log "passed"

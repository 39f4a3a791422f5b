#!/usr/bin/env bash
# End to end: the Debian package as the README makes it (a RelWithDebInfo build, then
# --target package) holds what it should, states one version everywhere, passes lintian, and
# installs with apt, runs and removes cleanly. The install goes into a scratch copy of this
# machine's own system (an overlay over / in a mount namespace of the test's, as root), so
# apt must find every dependency satisfied and the machine itself is left untouched; where
# that cannot be made, the package is unpacked into a scratch root and its dependencies are
# checked against the installed packages instead.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
E2E_DISPLAY_LATER=1 play_init "$@"
source_dir=${ZARNELO_SOURCE_DIR:?ZARNELO_SOURCE_DIR names the source folder}
app=org.zarnelo.Zarnelo
for tool in dpkg-deb lintian groff appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run bash tools/install-deps.sh --test"
done

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
e2e_log "building the package from $source_dir, as the README says"
build="$E2E_WORK/build"
{ cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$build" -j "$jobs" --target package; } >"$E2E_ARTEFACTS/build.log" 2>&1 ||
    { tail -30 "$E2E_ARTEFACTS/build.log" >&2; e2e_fail "building the package failed"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
release_date=$(grep -o 'set(ZARNELO_RELEASE_DATE [0-9-]*)' "$source_dir/cmake/Release.cmake" | tr -dc '0-9-')
architecture=$(dpkg --print-architecture)
package="$build/zarnelo_${version}_${architecture}.deb"
[ -n "$version" ] && [ -f "$package" ] || { ls "$build"/*.deb >&2 || true; e2e_fail "no $package"; }
e2e_log "made $(basename "$package") ($(stat -c %s "$package") bytes), release day $release_date"
dpkg-deb -I "$package" >"$E2E_ARTEFACTS/control.txt"
dpkg-deb -c "$package" >"$E2E_ARTEFACTS/contents.txt"

e2e_log "the package's fields and dependencies"
field() {
    dpkg-deb -f "$package" "$1"
}
[ "$(field Package)" = zarnelo ] || e2e_fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || e2e_fail "Version: $(field Version), the project's is $version"
[ "$(field Architecture)" = "$architecture" ] || e2e_fail "Architecture: $(field Architecture)"
[[ "$(field Section)" =~ ^(games|education)$ ]] || e2e_fail "Section: $(field Section)"
[[ "$(field Maintainer)" == "The Zarnelo developers <"*">" ]] || e2e_fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 4 ] || e2e_fail "no long description: $description"
[[ "$description" == *"Arabic alphabet"* ]] || e2e_fail "the description does not say what the game is: $description"
depends=$(field Depends)
# Found by dpkg-shlibdeps in the linked libraries, and what no library brings in.
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 fonts-liberation2 fonts-dejavu-core qt6-wayland qt6-translations-l10n fonts-noto-ui-core; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || e2e_fail "Depends lacks $needed: $depends"
done

e2e_log "the package's files"
root="$E2E_WORK/unpacked"
dpkg-deb -x "$package" "$root"
docs="$root/usr/share/doc/zarnelo"
for file in usr/bin/zarnelo usr/bin/zarnelo-command usr/share/applications/$app.desktop \
    usr/share/metainfo/$app.metainfo.xml usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/man/man6/zarnelo.6.gz usr/share/man/man6/zarnelo-command.6.gz \
    usr/share/doc/zarnelo/copyright usr/share/doc/zarnelo/changelog.gz usr/share/doc/zarnelo/README.md \
    usr/share/doc/zarnelo/LICENSE usr/share/doc/zarnelo/LICENSE.font-amiri; do
    [ -f "$root/$file" ] || e2e_fail "the package lacks /$file"
done
for size in 16 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || e2e_fail "no ${size}x${size} icon"
done
for program in zarnelo zarnelo-command; do
    sections=$(readelf -S -W "$root/usr/bin/$program")
    grep -qE '\.symtab|\.debug_' <<<"$sections" && e2e_fail "/usr/bin/$program is not stripped"
done
grep -q "MIT License" "$docs/copyright" || e2e_fail "the copyright file lacks the MIT licence"
grep -q "SIL OPEN FONT LICENSE Version 1.1" "$docs/copyright" || e2e_fail "the copyright file lacks the font's licence"
grep -q "mbrola" "$docs/copyright" || e2e_fail "the copyright file lacks the recordings' licence"
grep -qx "StartupWMClass=Zarnelo" "$root/usr/share/applications/$app.desktop" ||
    e2e_fail "the menu entry names no StartupWMClass=Zarnelo, the X11 class"
desktop-file-validate "$root/usr/share/applications/$app.desktop" >"$E2E_ARTEFACTS/desktop-file-validate.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/desktop-file-validate.log" >&2; e2e_fail "desktop-file-validate failed"; }

# Every relative link of the installed README leads to a file installed beside it.
while read -r target; do
    [ -e "$docs/$target" ] || e2e_fail "the installed README links to $target, which is not installed"
done < <(grep -oE '\]\([^)#]+\)' "$docs/README.md" | sed -E 's/^\]\((.*)\)$/\1/' | grep -vE '^[a-z]+:')

e2e_log "the manual pages render without warnings"
grep -q '^\.B LANGUAGE$' <(zcat "$root/usr/share/man/man6/zarnelo.6.gz") || e2e_fail "zarnelo(6) does not say how the language is chosen"
for page in zarnelo zarnelo-command; do
    zcat "$root/usr/share/man/man6/$page.6.gz" >"$E2E_WORK/$page.6"
    warnings=$(groff -ww -z -man "$E2E_WORK/$page.6" 2>&1) || e2e_fail "groff failed on $page(6): $warnings"
    [ -z "$warnings" ] || e2e_fail "groff warns on $page(6): $warnings"
    for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "SEE ALSO"; do
        grep -qx "\.SH \"\?$section\"\?" "$E2E_WORK/$page.6" || e2e_fail "$page(6) has no $section section"
    done
    grep -q "zarnelo/Software/Zarnelo.reg" "$E2E_WORK/$page.6" || e2e_fail "$page(6) names no settings file"
    # The shipped program has no start-up measurement's exit.
    ! grep -q "ZARNELO_EXIT_AFTER_FIRST_PAINT" "$E2E_WORK/$page.6" || e2e_fail "$page(6) names a variable the program ignores"
    header=$(grep -m1 '^\.TH' "$E2E_WORK/$page.6")
    [[ "$header" == *" 6 $release_date \"Zarnelo $version\""* ]] || e2e_fail "$page(6) is not of this release: $header"
done
grep -qx '\.SH "\?EXIT STATUS"\?' "$E2E_WORK/zarnelo-command.6" || e2e_fail "zarnelo-command(6) has no EXIT STATUS"

e2e_log "AppStream: valid, of this release, with a screenshot the repository and the package hold"
metainfo="$root/usr/share/metainfo/$app.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$E2E_ARTEFACTS/appstream.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/appstream.log" >&2; e2e_fail "appstreamcli validate --pedantic failed"; }
# The one note kept: the id's capital Z, which the desktop file, the icons and Wayland's app id share.
notes=$(grep -E '^[EWIP]: ' "$E2E_ARTEFACTS/appstream.log" | grep -v 'cid-contains-uppercase-letter' || true)
[ -z "$notes" ] || e2e_fail "appstreamcli has more to say: $notes"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$metainfo" ||
    e2e_fail "the AppStream release is not $version of $release_date: $(grep '<release ' "$metainfo")"
screenshot=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
picture=docs/${screenshot##*/docs/}
[ -f "$source_dir/$picture" ] || e2e_fail "the screenshot $screenshot is no picture of the repository"
[ -f "$docs/$picture" ] || e2e_fail "the screenshot $screenshot is not in the package"
changelog=$(zcat "$docs/changelog.gz" | head -1)
[[ "$changelog" == "zarnelo ($version) "* ]] || e2e_fail "the changelog's last entry is not $version: $changelog"

e2e_log "lintian"
lintian --fail-on error,warning --no-tag-display-limit "$package" >"$E2E_ARTEFACTS/lintian.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/lintian.log" >&2; e2e_fail "lintian reports errors or warnings"; }

# --- Installing it ---------------------------------------------------------------------
holder=""        # the process that holds the scratch system's mount namespace
unshared=""      # unshare, its parent, which ends it when it ends
merged="$E2E_WORK/system"
in_system() {
    nsenter --target "$holder" --mount chroot "$merged" "$@"
}
end_system() {
    [ -n "$unshared" ] || return 0
    # unshare ignores SIGTERM while it waits for its child: end the child, or else unshare itself.
    if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; else kill -KILL "$unshared" 2>/dev/null || true; fi
    wait "$unshared" 2>/dev/null || true
    unshared=""
    holder=""
}
package_cleanup() {
    local status=$?
    end_system
    (exit $status)
    play_cleanup
}
trap package_cleanup EXIT

# A scratch copy of this system: / overlaid in a mount namespace that a sleeping process
# holds, with the kernel's file systems and the temporary folders (the display's and the
# sound server's sockets, the test's own folder) bound in. Sets system_problem on failure.
make_system() {
    system_problem=""
    [ "$(id -u)" = 0 ] || { system_problem="not root"; return 1; }
    command -v unshare >/dev/null && command -v nsenter >/dev/null || { system_problem="no unshare or nsenter"; return 1; }
    mkdir -p "$E2E_WORK/upper" "$E2E_WORK/overlay-work" "$merged"
    local binds=/tmp
    [ -n "${TMPDIR:-}" ] && [ "$TMPDIR" != /tmp ] && binds="$binds $TMPDIR"
    unshare --mount --fork --kill-child bash -c '
        set -e
        mount --make-rprivate /
        mount -t overlay overlay -o "lowerdir=/,upperdir=$1,workdir=$2" "$3"
        mount -t proc proc "$3/proc"
        for dir in /dev /sys $5; do mount --rbind "$dir" "$3$dir"; done
        echo $$ >"$4"
        exec sleep 100000' _ "$E2E_WORK/upper" "$E2E_WORK/overlay-work" "$merged" "$E2E_WORK/system-holder" "$binds" \
        >"$E2E_ARTEFACTS/system.log" 2>&1 &
    unshared=$!
    local i
    for ((i = 0; i < 50; i++)); do
        [ -s "$E2E_WORK/system-holder" ] && break
        kill -0 "$unshared" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$E2E_WORK/system-holder" ]; then
        end_system
        system_problem="no overlay of / here: $(tr '\n' ' ' <"$E2E_ARTEFACTS/system.log")"
        return 1
    fi
    holder=$(cat "$E2E_WORK/system-holder")
    # Programs run in the scratch system through this wrapper, which keeps their process id.
    printf '#!/bin/sh\nexec nsenter --target %s --mount chroot %s "$@"\n' "$holder" "$merged" >"$E2E_WORK/in-system"
    chmod +x "$E2E_WORK/in-system"
}

if make_system; then
    e2e_log "installing with apt into a scratch copy of this system"
    installed=1
    # Every dependency is met here, so apt installs the package alone and downloads nothing.
    in_system apt-get install --simulate "$package" >"$E2E_ARTEFACTS/apt-simulate.log" 2>&1 ||
        { tail -30 "$E2E_ARTEFACTS/apt-simulate.log" >&2; e2e_fail "apt cannot install the package"; }
    grep -q '^0 upgraded, 1 newly installed, 0 to remove' "$E2E_ARTEFACTS/apt-simulate.log" ||
        { cat "$E2E_ARTEFACTS/apt-simulate.log" >&2; e2e_fail "apt would bring more than the package: run tools/install-deps.sh --test"; }
    in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y "$package" >"$E2E_ARTEFACTS/apt-install.log" 2>&1 ||
        { tail -30 "$E2E_ARTEFACTS/apt-install.log" >&2; e2e_fail "apt-get install of the package failed"; }
    in_system dpkg-query -W -f='${Status}' zarnelo | grep -q "install ok installed" || e2e_fail "zarnelo is not installed"
    absent=$(in_system sh -c 'dpkg -L zarnelo | while read -r path; do [ -e "$path" ] || echo "$path"; done')
    [ -z "$absent" ] || e2e_fail "dpkg lists files that are not there: $absent"
    run=("$E2E_WORK/in-system")
    prefix=/usr
else
    e2e_log "no apt install here ($system_problem): the package is checked unpacked in a scratch root"
    installed=0
    missing=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (|].*//' | while read -r name; do
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || echo "$name"
    done)
    [ -z "$missing" ] || e2e_fail "dependencies of the package not installed on this machine: $missing"
    run=()
    prefix="$root/usr"
fi

e2e_log "the installed programs' command lines, and one version"
expect_run() {
    local want=$1 out=$2
    shift 2
    local status=0
    "${run[@]}" "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || status=$?
    [ $status -eq "$want" ] || { cat "$E2E_WORK/err" >&2; e2e_fail "$* exited $status, not $want"; }
    if [ "$out" = stdout ]; then
        [ -s "$E2E_WORK/out" ] && [ ! -s "$E2E_WORK/err" ] || e2e_fail "$* did not answer on standard output only"
    else
        [ ! -s "$E2E_WORK/out" ] && [ "$(wc -l <"$E2E_WORK/err")" -eq 1 ] || e2e_fail "$* did not answer in one line on standard error"
        grep -q -- "--help" "$E2E_WORK/err" || e2e_fail "$* does not point to --help: $(cat "$E2E_WORK/err")"
    fi
}
expect_run 0 stdout "$prefix/bin/zarnelo" --help
expect_run 0 stdout "$prefix/bin/zarnelo" --version
[ "$(cat "$E2E_WORK/out")" = "zarnelo $version" ] || e2e_fail "zarnelo --version says $(cat "$E2E_WORK/out")"
expect_run 2 stderr "$prefix/bin/zarnelo" -platform offscreen
expect_run 2 stderr "$prefix/bin/zarnelo" --bogus
for option in --help -h --version; do
    expect_run 0 stdout "$prefix/bin/zarnelo-command" "$option"
done
[ "$(cat "$E2E_WORK/out")" = "zarnelo-command $version" ] || e2e_fail "zarnelo-command --version says $(cat "$E2E_WORK/out")"

e2e_require_display
e2e_log "starting the installed program"
printf '#!/bin/sh\nexec %s %s/bin/zarnelo\n' "${run[*]}" "$prefix" >"$E2E_WORK/installed-zarnelo"
chmod +x "$E2E_WORK/installed-zarnelo"
play_write_settings "sound_on binary 00000000" "letter_form_mode dword 9033"
e2e_start_game "$E2E_WORK/installed-zarnelo"
e2e_wait_for_command_socket
command=("${run[@]}" "$prefix/bin/zarnelo-command")

# The faces the package brings: Liberation Serif for the banners' Times New Roman, and a
# sans-serif face for the menus and boxes.
if "${run[@]}" sh -c 'command -v fc-match' >/dev/null 2>&1; then
    face=$("${run[@]}" fc-match -f '%{family}' "Times New Roman")
    [[ "$face" == *"Liberation Serif"* || "$face" == *"Times New Roman"* ]] || e2e_fail "Times New Roman is $face"
    face=$("${run[@]}" fc-match -f '%{family}' sans-serif)
    [[ "$face" != *Mono* ]] || e2e_fail "the sans-serif face is $face"
fi
e2e_log "Explore Alphabet: the letters in their fonts, and one spoken"
"${command[@]}" 9003
play_wait_for_cards up 28 "$E2E_ARTEFACTS/explorer.png"
play_wait_for_text "The Arabic Alphabet" "$E2E_ARTEFACTS/explorer.png"
mapfile -t cards < <(play_cards "$E2E_ARTEFACTS/explorer.png")
read -r x y width height _ <<<"${cards[12]}"   # shiin, the longest recording
play_start_recording "$E2E_ARTEFACTS/shiin.raw"
play_click $((x + width / 2)) $((y + height / 2))
sleep 0.35
e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/shiin.png"
shown=$(play_read_name "$E2E_ARTEFACTS/shiin.png")
[ "$shown" = shiin ] || e2e_fail "the bottom band shows \"$shown\" while shiin sounds (shiin.png)"
play_stop_recording 1.5
mapfile -t spans < <(play_reader spans "$E2E_ARTEFACTS/shiin.raw" 16000)
[ ${#spans[@]} -eq 1 ] || e2e_fail "recorded ${#spans[@]} stretches of sound for one letter: ${spans[*]}"
read -r _ heard <<<"${spans[0]}"
[ "$heard" -gt 700 ] || e2e_fail "shiin sounded for $heard ms only"
e2e_log "zarnelo-command opens the About box, which states this release and its licence"
"${command[@]}" 9006
about=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$E2E_PID" --name '^About Zarnelo$' | head -n 1) ||
    e2e_fail "no About box"
sleep 0.5
e2e_screenshot "$about" "$E2E_ARTEFACTS/about.png"
about_text=$(play_read_text "$E2E_ARTEFACTS/about.png")
e2e_log "the About box reads: $about_text"
release_day=$(date -u -d "$release_date" '+%B %-d, %Y')
for want in "Version $version" "($release_day)" "MIT licence"; do
    [[ "$about_text" == *"$want"* ]] || e2e_fail "the About box does not say \"$want\" (about.png)"
done
# The box may be gone before the key's release reaches it, which xdotool reports.
xdotool key --window "$about" Escape 2>/dev/null || true
for ((i = 0; i < 50; i++)); do
    xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^About Zarnelo$' >/dev/null 2>&1 || break
    sleep 0.1
done
[ $i -lt 50 ] || e2e_fail "Esc did not close the About box"

"${command[@]}" 9001
e2e_expect_exit "$E2E_PID"

if [ $installed = 1 ]; then
    e2e_log "removing the package leaves nothing behind but the user's settings"
    in_system env DEBIAN_FRONTEND=noninteractive apt-get remove -y zarnelo >"$E2E_ARTEFACTS/apt-remove.log" 2>&1 ||
        { tail -30 "$E2E_ARTEFACTS/apt-remove.log" >&2; e2e_fail "apt-get remove failed"; }
    in_system dpkg-query -W -f='${Status}' zarnelo 2>/dev/null | grep -q "install ok installed" &&
        e2e_fail "zarnelo is still installed: $(in_system dpkg-query -W -f='${Status}' zarnelo)"
    # What the scratch system gained: only package management's records may remain, and no
    # file outside them may mention the game (the triggers' caches are remade without it).
    (cd "$E2E_WORK/upper" && find . \( -type f -o -type l \) | sort) >"$E2E_ARTEFACTS/left-after-remove.txt"
    left=$(grep -vE '^\./var/(lib/(dpkg|apt)|log|cache)/' "$E2E_ARTEFACTS/left-after-remove.txt" |
        while read -r file; do
            case $file in *zarnelo* | *Zarnelo*) echo "$file" ;; esac
            grep -lsI -i zarnelo "$E2E_WORK/upper/$file" >/dev/null && echo "$file"
        done | sort -u || true)
    [ -z "$left" ] || e2e_fail "after apt-get remove these remain: $left"
    [ -f "$XDG_CONFIG_HOME/zarnelo/Software/Zarnelo.reg" ] || e2e_fail "the user's settings are gone"
    end_system
fi
e2e_log "passed"

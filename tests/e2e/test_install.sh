#!/usr/bin/env bash
# End to end: `cmake --install` into a temporary prefix gives a desktop game: both programs,
# a valid menu entry and AppStream description, the icon in every size, the licences, the
# catalogue of every language; and the installed program starts in French from its installed
# catalogues, shows its window and closes with Alt+F4.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
E2E_DISPLAY_LATER=1 e2e_init "$@"
source_dir=${ZARNELO_SOURCE_DIR:?ZARNELO_SOURCE_DIR names the source folder}
build_dir=${ZARNELO_BUILD_DIR:-$(dirname "$ZARNELO")}
prefix="$E2E_WORK/prefix"
app=org.zarnelo.Zarnelo

e2e_log "installing $build_dir into $prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$E2E_ARTEFACTS/install.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/install.log" >&2; e2e_fail "cmake --install failed"; }
(cd "$prefix" && find . -type f -o -type l | sort) >"$E2E_ARTEFACTS/installed-files.txt"

expect_file() {
    [ -f "$prefix/$1" ] || e2e_fail "not installed: $1"
}
for program in bin/zarnelo bin/zarnelo-command; do
    expect_file "$program"
    [ -x "$prefix/$program" ] || e2e_fail "$program is not executable"
done
expect_file "share/applications/$app.desktop"
expect_file "share/metainfo/$app.metainfo.xml"
for size in 16 32 48 64 128 256; do
    icon="share/icons/hicolor/${size}x${size}/apps/$app.png"
    expect_file "$icon"
    actual=$(identify -format '%wx%h' "$prefix/$icon")
    [ "$actual" = "${size}x${size}" ] || e2e_fail "$icon is $actual"
done
expect_file "share/icons/hicolor/scalable/apps/$app.svg"
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$app.svg" || e2e_fail "the scalable icon is no SVG"

docs=share/doc/zarnelo
expect_file "$docs/LICENSE"
grep -q "MIT License" "$prefix/$docs/LICENSE" || e2e_fail "LICENSE is not the MIT licence"
expect_file "$docs/LICENSE.font-amiri"
grep -q "SIL OPEN FONT LICENSE Version 1.1" "$prefix/$docs/LICENSE.font-amiri" || e2e_fail "the font licence is not the OFL"
found=0
for license in "$source_dir"/resources/sounds/LICENSE*; do
    [ -e "$license" ] || continue
    name=$(basename "$license")
    installed="$docs/LICENSE.recordings${name#LICENSE}"
    expect_file "$installed"
    cmp -s "$license" "$prefix/$installed" || e2e_fail "$installed differs from $license"
    found=$((found + 1))
done
[ $found -gt 0 ] || e2e_fail "no licence of the recordings in resources/sounds"

for catalogue in "$source_dir"/po/*.po; do
    language=$(basename "$catalogue" .po)
    expect_file "share/locale/$language/LC_MESSAGES/zarnelo.mo"
    messages=$(msgunfmt "$prefix/share/locale/$language/LC_MESSAGES/zarnelo.mo")
    [[ "$messages" == *"\"Language: $language\\n\""* ]] || e2e_fail "the installed $language catalogue is not the $language one"
done

e2e_log "validating the menu entry and the AppStream description"
desktop-file-validate "$prefix/share/applications/$app.desktop" >"$E2E_ARTEFACTS/desktop-file-validate.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/desktop-file-validate.log" >&2; e2e_fail "desktop-file-validate failed"; }
[ -s "$E2E_ARTEFACTS/desktop-file-validate.log" ] &&
    { cat "$E2E_ARTEFACTS/desktop-file-validate.log" >&2; e2e_fail "desktop-file-validate warns or hints"; }
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$E2E_ARTEFACTS/appstream.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/appstream.log" >&2; e2e_fail "appstreamcli validate failed"; }
appstreamcli validate-tree --no-net "$prefix" >>"$E2E_ARTEFACTS/appstream.log" 2>&1 ||
    { cat "$E2E_ARTEFACTS/appstream.log" >&2; e2e_fail "appstreamcli validate-tree failed"; }
# The entry's program and icon are the installed ones.
grep -qx "Exec=zarnelo" "$prefix/share/applications/$app.desktop" || e2e_fail "the entry does not run zarnelo"
grep -qx "Icon=$app" "$prefix/share/applications/$app.desktop" || e2e_fail "the entry's icon is not $app"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$prefix/share/metainfo/$app.metainfo.xml" ||
    e2e_fail "the AppStream description launches no $app.desktop"

e2e_require_display
e2e_log "starting the installed program in French"
LANGUAGE=fr e2e_start_game "$prefix/bin/zarnelo"
xdotool windowfocus --sync "$E2E_WINDOW"
e2e_key "$E2E_WINDOW" alt+F4 2>/dev/null || true
e2e_expect_exit "$E2E_PID"
grep -qx "Texts in fr, catalogues from $(realpath "$prefix")/share/locale" "$E2E_LOG" ||
    { cat "$E2E_LOG" >&2; e2e_fail "the installed program did not take its installed French catalogue"; }
e2e_log "passed"

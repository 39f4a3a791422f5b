#!/usr/bin/env bash
# The message catalogues: the template po/zarnelo.pot holds exactly the texts the code marks,
# with their translators' comments (a fresh extraction by tools/update-pot.sh gives the same
# messages); every catalogue is valid (msgfmt --check), complete (every message of the
# template translated, none fuzzy, none left over) and names its own language; and the
# languages Zarnelo ships are all there.
#   catalogues_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: catalogues_test.sh SOURCE_DIR}
po="$source_dir/po"
shipped=(ar de es fr id ms tr ur)
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-catalogues.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The messages of a catalogue or template, sorted, without the header and without the places
# in the code (which move with every edit).
messages() {
    msgcat --no-location --no-wrap --sort-output "$1" | awk 'BEGIN { RS = ""; ORS = "\n\n" } !/^(#[^\n]*\n)*msgid ""\n/'
}
# Only what identifies each message: its text and plural text.
identities() {
    msgcat --no-location --no-wrap --sort-output "$1" | grep -E '^msgid(_plural)? ' | grep -vx 'msgid ""'
}

bash "$source_dir/tools/update-pot.sh" "$work/fresh.pot"
if ! diff -u <(messages "$po/zarnelo.pot") <(messages "$work/fresh.pot") >"$work/template.diff"; then
    cat "$work/template.diff" >&2
    fail "po/zarnelo.pot differs from the texts the code marks: run cmake --build build --target zarnelo-update-po"
fi
# Remaking the template and merging the catalogues with it, with no text changed, changes no
# file: not even the template's creation date.
cp "$po/zarnelo.pot" "$work/kept.pot"
bash "$source_dir/tools/update-pot.sh" "$work/kept.pot"
cmp -s "$po/zarnelo.pot" "$work/kept.pot" || fail "remaking po/zarnelo.pot with no text changed changes it"
for catalogue in "$po"/*.po; do
    cp "$catalogue" "$work/merged.po"
    msgmerge --quiet --update --backup=none --previous "$work/merged.po" "$work/kept.pot"
    cmp -s "$catalogue" "$work/merged.po" || fail "merging $(basename "$catalogue") with the template changes it"
done
identities "$po/zarnelo.pot" >"$work/template.ids"
[ -s "$work/template.ids" ] || fail "the template holds no message"

for language in "${shipped[@]}"; do
    [ -f "$po/$language.po" ] || fail "no catalogue po/$language.po"
done
for catalogue in "$po"/*.po; do
    language=$(basename "$catalogue" .po)
    if ! msgfmt --check --statistics --output-file=/dev/null "$catalogue" 2>"$work/$language.stats"; then
        cat "$work/$language.stats" >&2
        fail "po/$language.po is not a valid catalogue"
        continue
    fi
    grep -Eq 'fuzzy|untranslated' "$work/$language.stats" &&
        fail "po/$language.po is not complete: $(cat "$work/$language.stats")"
    if ! diff -u "$work/template.ids" <(identities "$catalogue") >"$work/$language.diff"; then
        cat "$work/$language.diff" >&2
        fail "po/$language.po does not hold the template's messages (- missing, + left over)"
    fi
    grep -qx "\"Language: $language\\\\n\"" "$catalogue" || fail "po/$language.po does not name its language $language"
    # Urdu is written in Urdu letters: ی, ک and ہ, never the Arabic yeh, kaf and heh.
    if [ "$language" = ur ] && msgcat --no-wrap "$catalogue" | grep '^msgstr' | grep -q '[يكه]'; then
        fail "po/ur.po writes Arabic letters where Urdu has its own: $(msgcat --no-wrap "$catalogue" | grep '^msgstr' | grep '[يكه]' | head -3)"
    fi
    echo "po/$language.po: $(cat "$work/$language.stats")"
done
exit $status

#!/usr/bin/env bash
# The README's steps for a new language make a catalogue the build takes: run as the README
# gives them, under the C locale (no locale of the language installed), with no terminal,
# then one message translated with letters beyond ASCII, the catalogue passes the build's
# msgfmt --check and names its language.
#   new_language_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: new_language_test.sh SOURCE_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-new-language.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

steps=$(sed -n '/<!-- The steps for a new language/,/<!-- End of the steps for a new language/p' "$source_dir/README.md" |
    sed -e '1d' -e '$d' -e 's/^       //')
[[ "$steps" == *msginit* ]] || fail "README.md has no steps for a new language between its markers"
mkdir "$work/po"
cp "$source_dir/po/zarnelo.pot" "$work/po/"
(cd "$work" && LC_ALL=C LANGUAGE= bash -euo pipefail -c "$steps" </dev/null) >"$work/steps.log" 2>&1 ||
    { cat "$work/steps.log" >&2; fail "the README's steps for a new language failed"; }
catalogue="$work/po/xx.po"
[ -f "$catalogue" ] || fail "the README's steps made no po/xx.po"
# A translation the way a translator writes one: "Good work" in letters beyond ASCII.
sed -i '/^msgid "Good work"$/{n;s/^msgstr ""$/msgstr "Très bien, ça va"/}' "$catalogue"
grep -qx 'msgstr "Très bien, ça va"' "$catalogue" || fail "could not translate a message of po/xx.po"
msgfmt --check --output-file="$work/xx.mo" "$catalogue" 2>"$work/msgfmt.log" ||
    { cat "$work/msgfmt.log" >&2; fail "the build's msgfmt --check refuses the new catalogue"; }
grep -qx '"Language: xx\\n"' "$catalogue" || fail "po/xx.po does not name its language"
echo "po/xx.po from the README's steps: $(msgfmt --statistics -o /dev/null "$catalogue" 2>&1)"

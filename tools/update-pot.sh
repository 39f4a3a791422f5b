#!/usr/bin/env bash
# Extracts the texts the program shows into the template of the message catalogues: every
# text given to translate() or translatePlural() and the letter names of the alphabet's table,
# with the translators' comments written beside them (// TRANSLATORS: ...).
#   tools/update-pot.sh [OUTPUT [VERSION]]     OUTPUT defaults to po/zarnelo.pot
# The build runs it as the target zarnelo-pot; the catalogue test runs it to check the template.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
output=$(realpath -m "${1:-$source_dir/po/zarnelo.pot}")
version=${2:-$(sed -n 's/^project(zarnelo VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")}
cd "$source_dir"
mapfile -t sources < <(find app board cards letters screen settings timers dialogs progress resources platform \
    \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --keyword= \
    --keyword=translate:1 --keyword=translatePlural:1,2 \
    '--keyword=letterName:1,"The name of an Arabic letter, shown in the black box at the bottom while the letter sounds: write it as learners who speak your language know it."' \
    --add-comments=TRANSLATORS: \
    --package-name=Zarnelo --package-version="$version" --copyright-holder="the Zarnelo developers" \
    --msgid-bugs-address="developers@zarnelo.example.org" \
    -o "$output.new" "${sources[@]}"
# A template whose messages did not change keeps its creation date, so that remaking it
# (and merging the catalogues with it) leaves no difference behind.
if [ -f "$output" ] && diff -q <(grep -v '^"POT-Creation-Date: ' "$output") \
    <(grep -v '^"POT-Creation-Date: ' "$output.new") >/dev/null; then
    rm "$output.new"
else
    mv "$output.new" "$output"
fi

#!/usr/bin/env bash
# Makes the tests' pseudo-language catalogue from the template: every text is the English one
# in brackets ("[Match the cards!]"), so a test sees at once a shown text that never went
# through the catalogue.   make-pseudo-catalogue.sh TEMPLATE OUTPUT.mo
set -euo pipefail
template=$1
output=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
msgen "$template" |
    sed -e 's/charset=CHARSET/charset=UTF-8/' \
        -e 's/nplurals=INTEGER; plural=EXPRESSION;/nplurals=2; plural=(n != 1);/' \
        -e 's/^"Language: \\n"/"Language: xx\\n"/' >"$work/english.po"
msgattrib --clear-fuzzy --output-file="$work/header.po" "$work/english.po"
msgfilter --keep-header --input="$work/header.po" --output-file="$work/pseudo.po" sed -e 's/^/[/' -e 's/$/]/'
mkdir -p "$(dirname "$output")"
msgfmt --check-format --output-file="$output" "$work/pseudo.po"

#!/usr/bin/python3
"""Makes the browser build's web fonts: each font cut down to the letters the program can show
(the Latin and Arabic blocks, and every character of the catalogues' texts), with every
outline, metric and shaping rule of those kept, as WOFF2; a font whose licence reserves its
name for the original (a Reserved Font Name) is served unchanged instead. And fonts.js, the
table the page reads: each family, what it stands in for, its file, its scripts and its
metrics in font units (hhea's, OS/2's, the average width), as the desktop's font engine reads
them from the same files.

  web-fonts.py SITE PO_FOLDER FAMILY|GENERIC|PATH|LICENCE ...

The files go to SITE/fonts/, the table to SITE/fonts.js. Fails when a character of the
catalogues is in none of the fonts.
"""

import logging
import os
import re
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What any text of the program may hold besides its catalogues' letters.
RANGES = [
    (0x0020, 0x007E), (0x00A0, 0x024F),   # Basic Latin, Latin-1, Latin Extended-A and -B
    (0x02B0, 0x036F),                     # spacing modifiers, combining marks
    (0x0600, 0x06FF), (0x0750, 0x077F), (0x08A0, 0x08FF),   # Arabic and its supplements
    (0xFB50, 0xFDFF), (0xFE70, 0xFEFF),   # Arabic presentation forms
    (0x2000, 0x206F), (0x20AC, 0x20AC), (0x2122, 0x2122),   # punctuation, the euro, trade mark
    (0x2713, 0x2713),                     # the menus' check mark
]
ARABIC_PROBE = 0x0628   # beh
LATIN_PROBE = 0x0041    # A


def catalogue_characters(folder):
    """Every character of the catalogues' texts (their msgstr lines)."""
    found = set()
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".po"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as catalogue:
            for line in catalogue:
                match = re.match(r'^(?:msgstr(?:\[\d+\])?\s+)?"(.*)"\s*$', line)
                if match:
                    found.update(ord(c) for c in match.group(1))
    return found


def metrics(font):
    os2, hhea = font["OS/2"], font["hhea"]
    return {
        "unitsPerEm": font["head"].unitsPerEm,
        "ascender": hhea.ascent, "descender": hhea.descent, "lineGap": hhea.lineGap,
        "typoAscender": os2.sTypoAscender, "typoDescender": os2.sTypoDescender, "typoLineGap": os2.sTypoLineGap,
        "useTypoMetrics": bool(os2.fsSelection & 0x80),
        "averageWidth": os2.xAvgCharWidth,
    }


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    site, po_folder, fonts = argv[1], argv[2], argv[3:]
    wanted = {code for first, last in RANGES for code in range(first, last + 1)} | catalogue_characters(po_folder)
    folder = os.path.join(site, "fonts")
    shutil.rmtree(folder, ignore_errors=True)   # the folder is this tool's alone: no font of an older build stays
    os.makedirs(folder)
    table = []
    covered = set()
    logging.getLogger("fontTools").setLevel(logging.ERROR)   # tables it drops on the way are no news
    for entry in fonts:
        family, generic, path, licence = entry.split("|")
        original = TTFont(path)
        measured = metrics(original)
        cmap = original.getBestCmap()
        covered |= set(cmap)
        with open(licence, encoding="utf-8", errors="replace") as text:
            name_reserved = re.search(r"with Reserved Font Names?\b", text.read()) is not None   # the declaration, not the OFL's definition
        if name_reserved:
            name = os.path.basename(path)
            shutil.copyfile(path, os.path.join(site, "fonts", name))
        else:
            options = subset.Options()
            options.flavor = "woff2"
            options.layout_features = ["*"]       # every shaping rule: the Arabic joining forms, marks
            options.name_IDs = ["*"]
            options.name_languages = ["*"]
            options.notdef_outline = True
            options.recalc_average_width = False  # the desktop reads the font's own average width
            cutter = subset.Subsetter(options)
            cutter.populate(unicodes=sorted(code for code in wanted if code in cmap))
            cutter.subset(original)
            name = os.path.splitext(os.path.basename(path))[0] + ".woff2"
            subset.save_font(original, os.path.join(site, "fonts", name), options)
        kept = original.getBestCmap()
        scripts = [script for script, probe in (("arabic", ARABIC_PROBE), ("latin", LATIN_PROBE)) if probe in kept]
        table.append({"family": family, "generic": generic, "file": f"fonts/{name}", "scripts": scripts, **measured})
    missing = sorted(code for code in catalogue_characters(po_folder) if code >= 0x20 and code not in covered)
    if missing:
        print(f"web-fonts: no served font has {''.join(map(chr, missing))!r} of the catalogues' texts", file=sys.stderr)
        return 1
    with open(os.path.join(site, "fonts.js"), "w", encoding="utf-8") as out:
        out.write("// Generated by tools/web-fonts.py: the fonts the site serves, with their metrics in font units.\n")
        out.write("export const FONTS = [\n")
        for font in table:
            fields = ", ".join(f"{key}: {value!r}".replace("True", "true").replace("False", "false") for key, value in font.items())
            out.write(f"    {{ {fields} }},\n")
        out.write("];\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

// The site's fonts and the text the program draws with them: each font fetched from the site,
// added to the page and read for its metrics; a line measured or drawn by a canvas in white,
// its coverage handed back for the program to blend into its pixels.
import { FONTS } from './fonts.js';

const scratch = document.createElement('canvas');
const context = scratch.getContext('2d', { willReadFrequently: true });
const RIGHT_TO_LEFT = /^[^\p{L}]*[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}]/u;
const ARABIC_PROBE = 0x0628;   // beh
const LATIN_PROBE = 0x0041;    // A
let served = [];               // the loaded fonts with their metrics

function tablesOf(view) {
    const tables = {};
    const count = view.getUint16(4);
    for (let i = 0; i < count; ++i) {
        const at = 12 + 16 * i;
        const tag = String.fromCharCode(view.getUint8(at), view.getUint8(at + 1), view.getUint8(at + 2), view.getUint8(at + 3));
        tables[tag] = view.getUint32(at + 8);
    }
    return tables;
}

// Whether the font's Unicode character map gives the character a glyph (formats 4 and 12).
function hasGlyph(view, cmap, code) {
    const count = view.getUint16(cmap + 2);
    for (let i = 0; i < count; ++i) {
        const platform = view.getUint16(cmap + 4 + 8 * i);
        const encoding = view.getUint16(cmap + 6 + 8 * i);
        const table = cmap + view.getUint32(cmap + 8 + 8 * i);
        const format = view.getUint16(table);
        const unicode = platform === 0 || (platform === 3 && (encoding === 1 || encoding === 10));
        if (!unicode) continue;
        if (format === 4) {
            const segments = view.getUint16(table + 6) / 2;
            const ends = table + 14;
            const starts = ends + 2 * segments + 2;
            const deltas = starts + 2 * segments;
            const ranges = deltas + 2 * segments;
            for (let s = 0; s < segments; ++s) {
                if (view.getUint16(ends + 2 * s) < code) continue;
                const start = view.getUint16(starts + 2 * s);
                if (start > code) break;
                const range = view.getUint16(ranges + 2 * s);
                if (range === 0) return ((code + view.getInt16(deltas + 2 * s)) & 0xFFFF) !== 0;
                return view.getUint16(ranges + 2 * s + range + 2 * (code - start)) !== 0;
            }
        } else if (format === 12) {
            const groups = view.getUint32(table + 12);
            for (let g = 0; g < groups; ++g) {
                const at = table + 16 + 12 * g;
                if (code >= view.getUint32(at) && code <= view.getUint32(at + 4)) return true;
            }
        }
    }
    return false;
}

function describe(font, buffer) {
    const view = new DataView(buffer);
    const t = tablesOf(view);
    const os2 = t['OS/2'];
    const scripts = [];
    if (hasGlyph(view, t.cmap, ARABIC_PROBE)) scripts.push('arabic');
    if (hasGlyph(view, t.cmap, LATIN_PROBE)) scripts.push('latin');
    return {
        family: font.family,
        generic: font.generic,
        scripts,
        unitsPerEm: view.getUint16(t.head + 18),
        ascender: view.getInt16(t.hhea + 4),
        descender: view.getInt16(t.hhea + 6),
        lineGap: view.getInt16(t.hhea + 8),
        typoAscender: view.getInt16(os2 + 68),
        typoDescender: view.getInt16(os2 + 70),
        typoLineGap: view.getInt16(os2 + 72),
        useTypoMetrics: (view.getUint16(os2 + 62) & 0x80) !== 0,
        averageWidth: view.getInt16(os2 + 2),
    };
}

async function loadFont(font) {
    const response = await fetch(font.file);
    if (!response.ok) throw new Error(`${font.file}: ${response.status}`);
    const buffer = await response.arrayBuffer();
    const face = new FontFace(font.family, buffer);
    await face.load();
    document.fonts.add(face);
    return describe(font, buffer);
}

// Resolves when every font can draw; a font that fails is left out, and said so.
export async function loadFonts() {
    const loaded = await Promise.all(FONTS.map((font) => loadFont(font).catch((error) => {
        console.warn(`zarnelo: the font ${font.family} did not load: ${error.message}`);
        return null;
    })));
    served = loaded.filter((font) => font !== null);
}

// The fonts as platform/web/web_font_mapper.h reads them: a line each, tab-separated.
export function fontList() {
    return served.map((f) => [f.family, f.generic, f.scripts.join(','), f.unitsPerEm, f.ascender, f.descender, f.lineGap,
                              f.typoAscender, f.typoDescender, f.typoLineGap, f.useTypoMetrics ? 1 : 0, f.averageWidth].join('\t'))
        .join('\n');
}

// The CSS family list of the page's own texts: the sans-serif, with the Arabic face before it
// for a language written in Arabic letters (a word's letters must come from one face).
export function uiFamilies(arabicScript) {
    const names = (generic) => served.filter((f) => f.generic === generic).map((f) => `"${f.family}"`);
    const sans = names('sans-serif');
    const arabic = names('arabic');
    return (arabicScript ? [...arabic, ...sans] : [...sans, ...arabic]).join(', ') || 'sans-serif';
}

function prepare(font, text) {
    context.font = font;
    context.direction = RIGHT_TO_LEFT.test(text) ? 'rtl' : 'ltr';
    context.textAlign = 'left';
    context.textBaseline = 'alphabetic';
}

export function textWidth(font, stretch, text) {
    prepare(font, text);
    return context.measureText(text).width * stretch;
}

// Draws the line with its baseline's left end at x, y of a width x height area and raises
// mask (a byte per pixel) to the line's coverage.
export function textMask(font, stretch, text, x, y, mask, width, height) {
    if (scratch.width < width || scratch.height < height) {
        scratch.width = Math.max(scratch.width, width);
        scratch.height = Math.max(scratch.height, height);
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    prepare(font, text);
    context.fillStyle = '#ffffff';
    context.setTransform(stretch, 0, 0, 1, x, y);
    context.fillText(text, 0, 0);
    context.setTransform(1, 0, 0, 1, 0, 0);
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let i = 0, p = 3; i < mask.length; ++i, p += 4) {
        if (pixels[p] > mask[i]) mask[i] = pixels[p];
    }
}

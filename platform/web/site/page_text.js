// The site's fonts and the text the program draws with them: each font of the site's table
// (fonts.js, with its metrics) added to the page; a line measured or drawn by a canvas in white,
// its coverage handed back for the program to blend into its pixels.
import { FONTS } from './fonts.js';

const scratch = document.createElement('canvas');
const context = scratch.getContext('2d', { willReadFrequently: true });
let loaded = null;             // resolves once every font can draw

// Starts loading every font; a font that fails is left out of the page's drawing, and said so.
export function loadFonts() {
    loaded = Promise.all(FONTS.map((font) => {
        const face = new FontFace(font.family, `url(${font.file})`);
        document.fonts.add(face);   // its texts wait unseen until it has loaded, rather than show in another face
        return face.load().catch((error) => console.warn(`zarnelo: the font ${font.family} did not load: ${error.message}`));
    }));
    return loaded;
}

// Resolves once the fonts can draw (at once when they can already).
export function fontsLoaded() {
    return loaded;
}

// The fonts as platform/web/web_font_mapper.h reads them: a line each, tab-separated.
export function fontList() {
    return FONTS.map((f) => [f.family, f.generic, f.scripts.join(','), f.unitsPerEm, f.ascender, f.descender, f.lineGap,
                             f.typoAscender, f.typoDescender, f.typoLineGap, f.useTypoMetrics ? 1 : 0, f.averageWidth].join('\t'))
        .join('\n');
}

// The CSS family list of the page's own texts: the sans-serif, with the Arabic face before it
// for a language written in Arabic letters (a word's letters must come from one face).
export function uiFamilies(arabicScript) {
    const names = (generic) => FONTS.filter((f) => f.generic === generic).map((f) => `"${f.family}"`);
    const sans = names('sans-serif');
    const arabic = names('arabic');
    return (arabicScript ? [...arabic, ...sans] : [...sans, ...arabic]).join(', ') || 'sans-serif';
}

function prepare(font) {
    context.font = font;
    // A line runs in the direction of the program's language, as the desktop lays it out,
    // whatever letter it begins with ("ت ↔ ث, 2 times" in English runs left to right).
    context.direction = document.documentElement.dir === 'rtl' ? 'rtl' : 'ltr';
    context.textAlign = 'left';
    context.textBaseline = 'alphabetic';
}

export function textWidth(font, stretch, text) {
    prepare(font);
    return context.measureText(text).width * stretch;
}

// Draws the line scale times as large (device pixels to a logical one) with its baseline's
// left end phase pixels right of a pixel's corner and writes its coverage (a byte a pixel)
// into mask, when mask holds it; answers the box of its ink from that corner: left, top,
// width, height. The box comes from the line's own bounds, a pixel wider on every side for
// the antialiasing.
export function textMask(font, stretch, scale, text, phase, mask) {
    prepare(font);
    const bounds = context.measureText(text);
    const across = stretch * scale;
    const left = Math.floor(phase - bounds.actualBoundingBoxLeft * across) - 1;
    const top = Math.floor(-bounds.actualBoundingBoxAscent * scale) - 1;
    const width = Math.max(1, Math.ceil(phase + bounds.actualBoundingBoxRight * across) + 1 - left);
    const height = Math.max(1, Math.ceil(bounds.actualBoundingBoxDescent * scale) + 1 - top);
    if (width * height > mask.length) return [left, top, width, height];
    if (scratch.width < width || scratch.height < height) {
        scratch.width = Math.max(scratch.width, width);
        scratch.height = Math.max(scratch.height, height);
        prepare(font);   // a resized canvas forgets its state
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, width, height);
    context.fillStyle = '#ffffff';
    context.setTransform(across, 0, 0, scale, phase - left, -top);
    context.fillText(text, 0, 0);
    context.setTransform(1, 0, 0, 1, 0, 0);
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let i = 0, p = 3; i < width * height; ++i, p += 4) mask[i] = pixels[p];
    return [left, top, width, height];
}

// The window on the page: the client canvas (as large as what the page leaves below the menu
// bar, holding its device pixels), the pixels the program puts on it, its pointer and key
// input, the cursor.
import * as events from './page_events.js';

const frame = document.getElementById('window');
const clientArea = document.getElementById('client');
const canvas = document.getElementById('canvas');
const context = canvas.getContext('2d', { alpha: false });

// Keys the game or its menus read, kept from the browser's own use of them.
const GAME_KEYS = new Set(['F2', 'F10', 'Escape', 'Enter', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
                           'Home', 'End', ' ']);

// What reached the canvas, for the page's tests and measurements.
export const stats = { puts: 0, pixelsPut: 0 };

export function create(title) {
    document.title = title;
}

export function show(shown) {
    frame.hidden = !shown;
    if (shown) focus();
}

export function destroy() {
    frame.hidden = true;
}

// The client area's size in CSS pixels as the page last laid it out: told by the page's layout
// itself, so that a pass of the program's main loop never makes the page lay itself out.
let laidOut = null;
new ResizeObserver(() => {
    laidOut = [clientArea.clientWidth, clientArea.clientHeight];
}).observe(clientArea);

// The client's size in CSS pixels, the game's logical pixels.
export function clientSize() {
    if (laidOut === null) laidOut = [clientArea.clientWidth, clientArea.clientHeight];   // before the first report
    return [Math.max(0, Math.floor(laidOut[0])), Math.max(0, Math.floor(laidOut[1]))];
}

// The canvas holds the window's device pixels and covers its logical size on the page.
export function sizeCanvas(deviceWidth, deviceHeight, width, height) {
    if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
        canvas.width = deviceWidth;
        canvas.height = deviceHeight;
    }
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
}

export function putPixels(rgba, x, y, width, height) {
    context.putImageData(new ImageData(rgba, width, height), x, y);
    // The frame that first shows the window's pixels, for measuring the page's start.
    if (stats.puts === 0) requestAnimationFrame(() => performance.mark('zarnelo-first-paint'));
    stats.puts += 1;
    stats.pixelsPut += width * height;
}

export function setWaitCursor(wait) {
    document.body.classList.toggle('waiting', wait);
}

// The client's top left corner on the page, in CSS pixels: where the boxes are placed from.
export function clientOrigin() {
    const box = canvas.getBoundingClientRect();
    return [box.left, box.top];
}

// The keyboard's place: the client area, whose active card a screen reader follows.
export function focus() {
    clientArea.focus({ preventScroll: true });
}

// Pointer positions in the client's logical pixels, as the page measures them.
function pointerEvent(type, e) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(e.clientX - box.left);
    const y = Math.floor(e.clientY - box.top);
    events.push({ type, fields: [x, y, +e.shiftKey, +e.ctrlKey, +e.altKey, e.button, e.buttons] });
}

// Mouse, touch and pen alike: the primary pointer's press and release are the left button's.
canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary) return;
    e.preventDefault();
    focus();
    try {
        canvas.setPointerCapture(e.pointerId);
    } catch (error) {
        // a pointer already gone keeps no capture
    }
    pointerEvent('down', e);
});
canvas.addEventListener('pointerup', (e) => {
    if (e.isPrimary) pointerEvent('up', e);
});
canvas.addEventListener('contextmenu', (e) => e.preventDefault());

// A key for the game's window: handed on as the desktop's window gets it.
export function onKey(e, pressed) {
    events.push({ type: pressed ? 'key' : 'keyup', key: e.key, fields: [+e.shiftKey, +e.ctrlKey, +e.altKey, +e.repeat] });
    if (GAME_KEYS.has(e.key)) e.preventDefault();
    return true;
}

// The modal boxes in HTML: a dialog from its template (controls placed as the program placed
// them, in CSS pixels from the client's corner; an owner-drawn control a canvas of the pixels
// the program draws) or a message box, over a layer that holds the rest of the page back. A box
// opened from a box lies over it, and the one below waits, inert, until it closes. The top
// box's buttons become "box-command" events, Esc "box-close".
import * as events from './page_events.js';
import { labelElement, parseLabel } from './page_labels.js';

const layer = document.getElementById('boxes');
const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
const measuring = document.createElement('canvas').getContext('2d');
let current = null;        // the top box's element
const below = [];          // the boxes under it, each {box, returnFocus}, the lowest first
let returnFocus = null;    // what had the keyboard before the top box opened
let uiFamilies = '"DejaVu Sans"';
let clientOrigin = () => [0, 0];
let focusClient = () => {};

export function setClientOrigin(origin) {
    clientOrigin = origin;
}

export function setClientFocus(focus) {
    focusClient = focus;
}

export function setFamilies(families) {
    uiFamilies = families;
}

export function boxOpen() {
    return current !== null;
}

// For the page's tests and measurements: when a box last opened and when a picture's pixels
// last arrived (performance.now()), and how many times they have.
export const stats = { openedAt: 0, picturesPut: 0, pictureAt: 0 };

// The dialog base units of the boxes' font at pointSize, as the desktop takes them: half of
// (the alphabet's width / 26, plus one), and the line height.
export function fontUnits(pointSize) {
    measuring.font = `${pointSize}pt ${uiFamilies}`;
    const metrics = measuring.measureText(ALPHABET);
    const width = Math.max(1, Math.floor((Math.floor(Math.round(metrics.width) / 26) + 1) / 2));
    const height = Math.max(1, Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent));
    return [width, height];
}

function button(description) {
    const parsed = parseLabel(description.text);
    const element = document.createElement('button');
    element.type = 'button';
    element.className = 'button';
    element.append(labelElement(parsed));
    element.zarneloMnemonic = parsed.mnemonic;
    element.zarneloId = description.id;
    if (description.default) element.classList.add('default');
    element.addEventListener('click', () => events.push({ type: 'box-command', fields: [description.id] }));
    return element;
}

function place(element, control) {
    element.style.insetInlineStart = `${control.x}px`;
    element.style.top = `${control.y}px`;
    if (control.width > 0) element.style.width = `${control.width}px`;
    if (control.height > 0) element.style.height = `${control.height}px`;
    element.hidden = !control.visible;
}

function dialogContent(description, content, titleId) {
    content.style.width = `${description.width}px`;
    content.style.height = `${description.height}px`;
    const described = [];
    description.controls.forEach((control, index) => {
        let element;
        if (control.kind === 'button') {
            element = button(control);
        } else if (control.kind === 'picture') {
            element = document.createElement('canvas');
            element.className = 'picture';
            element.dataset.control = control.id;
            element.width = Math.max(1, control.width);
            element.height = Math.max(1, control.height);
            // A picture has no text of its own: a screen reader names it by the box's title.
            element.setAttribute('role', 'img');
            if (control.text) element.setAttribute('aria-label', control.text);
            else element.setAttribute('aria-labelledby', titleId);
        } else if (control.kind === 'icon') {
            element = document.createElement('img');
            element.alt = '';
            if (control.png) element.src = `data:image/png;base64,${control.png}`;
            control = { ...control, width: 0, height: 0 };   // its picture's own size
        } else {
            element = document.createElement('div');
            element.className = 'text';
            element.id = `box-text-${index}`;
            element.textContent = control.text;
            element.style.textAlign = control.align;
            described.push(element.id);
        }
        element.classList.add('control');
        place(element, control);
        content.append(element);
    });
    return described;
}

function messageContent(description, content) {
    content.classList.add('message');
    const text = document.createElement('div');
    text.className = 'text';
    text.id = 'box-message';
    text.textContent = description.text;
    if (description.icon) text.dataset.icon = description.icon;
    const row = document.createElement('div');
    row.className = 'buttons';
    row.append(...description.buttons.map(button));
    content.append(text, row);
    return [text.id];
}

// The pixels of the top box's owner-drawn control id, device pixels for its CSS size.
export function putPicture(id, rgba, width, height) {
    const canvas = current && current.querySelector(`canvas.picture[data-control="${id}"]`);
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    canvas.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    stats.picturesPut += 1;
    stats.pictureAt = performance.now();
}

export function openBox(description) {
    if (current) {
        current.inert = true;
        below.push({ box: current, returnFocus });
    }
    returnFocus = document.activeElement;
    // The lowest box's title is "box-title"; one over it numbers its own.
    const titleId = below.length === 0 ? 'box-title' : `box-title-${below.length}`;
    const box = document.createElement('div');
    box.className = 'box';
    box.setAttribute('role', description.kind === 'message' ? 'alertdialog' : 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-labelledby', titleId);
    box.style.font = `${description.pointSize || 8}pt ${uiFamilies}`;
    const caption = document.createElement('div');
    caption.className = 'caption';
    caption.id = titleId;
    caption.textContent = description.title;
    const content = document.createElement('div');
    content.className = 'content';
    const described = description.kind === 'message' ? messageContent(description, content) : dialogContent(description, content, titleId);
    box.setAttribute('aria-describedby', described.join(' '));
    box.append(caption, content);
    layer.append(box);
    layer.hidden = false;
    if (description.kind === 'message') {
        box.classList.add('centred');
    } else {
        const [left, top] = clientOrigin();
        box.style.left = `${left + (description.x || 0)}px`;
        box.style.top = `${top + (description.y || 0)}px`;
    }
    current = box;
    stats.openedAt = performance.now();
    (box.querySelector('.button.default') || box.querySelector('.button') || box).focus();
}

export function closeBox() {
    if (!current) return;
    current.remove();
    current = null;
    const under = below.pop();
    if (under) {
        // The box below takes the keyboard back where it had it.
        current = under.box;
        current.inert = false;
        if (returnFocus && returnFocus.isConnected) returnFocus.focus({ preventScroll: true });
        else (current.querySelector('.button.default') || current).focus();
        returnFocus = under.returnFocus;
        return;
    }
    layer.hidden = true;
    // The keyboard goes back where it was, the client area when it was nowhere in particular.
    if (returnFocus && returnFocus !== document.body && returnFocus.isConnected) returnFocus.focus({ preventScroll: true });
    else focusClient();
    returnFocus = null;
}

// Keys while a box is open: Esc closes it, Enter presses the button with the keyboard (else
// the default one), Tab moves between the buttons, a button's letter presses it.
export function onKey(e) {
    if (!current) return false;
    const buttons = [...current.querySelectorAll('.button')].filter((b) => !b.hidden);
    const focused = buttons.indexOf(document.activeElement);
    const press = (b) => events.push({ type: 'box-command', fields: [b.zarneloId] });
    if ((e.key === 'Enter' || e.key === ' ') && focused >= 0) return true;   // the button's own click
    if (e.key === 'Escape') {
        events.push({ type: 'box-close' });
    } else if (e.key === 'Enter') {
        const target = current.querySelector('.button.default');
        if (target) press(target);
    } else if (e.key === 'Tab') {
        if (buttons.length > 0) buttons[(focused + (e.shiftKey ? -1 : 1) + buttons.length) % buttons.length].focus();
    } else {
        const letter = e.key.length === 1 ? e.key.toLocaleLowerCase() : '';
        const target = letter && buttons.find((b) => b.zarneloMnemonic === letter);
        if (target) press(target);
        else if (e.key !== 'F12' && e.key !== 'F5') e.preventDefault();
        return true;
    }
    e.preventDefault();
    return true;
}

// The menu bar in HTML, built from the program's menu model (zarnelo_page_set_menu): a menubar
// of titles, each with its popup menu, used by pointer (mouse, touch, pen) and by keyboard
// (F10, Alt and a title's letter, the arrows, Enter, Esc, an item's letter). A chosen item
// becomes a "command" event; while a popup is open the program waits (menuOpen).
import * as events from './page_events.js';
import { labelElement, parseLabel } from './page_labels.js';

const bar = document.getElementById('menubar');
let menus = [];            // the menu bar's items as the program described them
let titles = [];           // their title elements
let popups = [];           // their popup elements (null for a title without one)
let open = -1;             // the title whose popup is open
let active = -1;           // the title the keyboard is on
const everChecked = new Set();   // items that have shown a check mark: check items

let focusClient = () => {};
export function setClientFocus(focus) {
    focusClient = focus;
}

export function menuOpen() {
    return open >= 0;
}

function rightToLeft() {
    return getComputedStyle(bar).direction === 'rtl';
}

function itemsOf(index) {
    return popups[index] ? [...popups[index].querySelectorAll('[data-item]')] : [];
}

function choose(item) {
    const description = item.zarneloItem;
    if (!description || description.grayed) return;
    closeAll();
    events.push({ type: 'command', fields: [description.id] });
}

function makeItem(description) {
    if (description.separator) {
        const line = document.createElement('div');
        line.setAttribute('role', 'separator');
        line.className = 'separator';
        return line;
    }
    const parsed = parseLabel(description.text);
    const item = document.createElement('div');
    item.dataset.item = '';
    item.tabIndex = -1;
    item.zarneloMnemonic = parsed.mnemonic;
    if (parsed.accelerator) item.setAttribute('aria-keyshortcuts', parsed.accelerator);
    const check = document.createElement('span');
    check.className = 'check';
    check.setAttribute('aria-hidden', 'true');
    const accelerator = document.createElement('span');
    accelerator.className = 'accelerator';
    accelerator.textContent = parsed.accelerator;
    accelerator.setAttribute('aria-hidden', 'true');
    item.append(check, labelElement(parsed), accelerator);
    item.addEventListener('click', () => choose(item));
    item.addEventListener('pointerenter', () => item.focus({ preventScroll: true }));
    applyState(item, description);
    return item;
}

// An item's check mark, greying and command, as the description gives them now.
function applyState(item, description) {
    item.zarneloItem = description;
    if (description.checked) everChecked.add(description.id);
    if (everChecked.has(description.id)) {
        item.setAttribute('role', 'menuitemcheckbox');
        item.setAttribute('aria-checked', String(description.checked));
    } else {
        item.setAttribute('role', 'menuitem');
        item.removeAttribute('aria-checked');
    }
    if (description.grayed) item.setAttribute('aria-disabled', 'true');
    else item.removeAttribute('aria-disabled');
    item.firstChild.textContent = description.checked ? '\u2713' : '';
}

// Whether two descriptions differ only in their items' states (checks, greying, commands).
function sameShape(a, b) {
    return a.length === b.length && a.every((x, i) => x.text === b[i].text && !!x.separator === !!b[i].separator &&
        !!x.items === !!b[i].items && (!x.items || sameShape(x.items, b[i].items)));
}

// Brings the menus already built up to description, of the same shape, in place.
function update(description) {
    menus = description;
    description.forEach((menu, index) => {
        if (menu.grayed) titles[index].setAttribute('aria-disabled', 'true');
        else titles[index].removeAttribute('aria-disabled');
        if (!popups[index]) return;
        const items = menu.items.filter((entry) => !entry.separator);
        itemsOf(index).forEach((item, i) => applyState(item, items[i]));
    });
}

// The program changes its menus many times in a row (each check mark, each greyed item): the
// page builds the menu bar from the last description once the program pauses.
let pending = null;
export function setMenu(description) {
    if (pending === null) queueMicrotask(flush);
    pending = description;
}

// Builds the menu bar now if a description waits (before the page's layout is read).
export function flush() {
    if (pending !== null) build(JSON.parse(pending));
}

function build(description) {
    pending = null;
    if (sameShape(menus, description)) {
        update(description);
        return;
    }
    const wasActive = active;
    menus = description;
    bar.replaceChildren();
    titles = [];
    popups = [];
    menus.forEach((menu, index) => {
        const parsed = parseLabel(menu.text || '');
        const holder = document.createElement('div');
        holder.className = 'menu';
        const title = document.createElement('div');
        title.className = 'title';
        title.tabIndex = -1;
        title.setAttribute('role', 'menuitem');
        title.zarneloMnemonic = parsed.mnemonic;
        title.append(labelElement(parsed));
        if (menu.grayed) title.setAttribute('aria-disabled', 'true');
        let popup = null;
        if (menu.items) {
            title.setAttribute('aria-haspopup', 'menu');
            title.setAttribute('aria-expanded', 'false');
            popup = document.createElement('div');
            popup.className = 'popup';
            popup.setAttribute('role', 'menu');
            popup.setAttribute('aria-label', parsed.label);
            popup.hidden = true;
            popup.append(...menu.items.map(makeItem));
        }
        title.addEventListener('pointerdown', (e) => {
            e.preventDefault();
            if (open === index) closeAll();
            else openMenu(index, false);
        });
        title.addEventListener('pointerenter', () => {
            if (open >= 0 && open !== index) openMenu(index, false);
        });
        holder.append(title);
        if (popup) holder.append(popup);
        bar.append(holder);
        titles.push(title);
        popups.push(popup);
    });
    if (wasActive >= 0 && wasActive < titles.length) activate(wasActive);
}

function activate(index) {
    active = index;
    titles.forEach((title, i) => title.classList.toggle('active', i === index));
    titles[index].focus({ preventScroll: true });
}

function openMenu(index, fromKeyboard) {
    if (menus[index].grayed || !popups[index]) {
        activate(index);
        return;
    }
    if (open >= 0 && open !== index) hidePopup(open);
    open = index;
    activate(index);
    popups[index].hidden = false;
    titles[index].setAttribute('aria-expanded', 'true');
    if (fromKeyboard) {
        const first = itemsOf(index)[0];
        if (first) first.focus({ preventScroll: true });
    }
}

function hidePopup(index) {
    if (!popups[index]) return;
    popups[index].hidden = true;
    titles[index].setAttribute('aria-expanded', 'false');
}

export function closeAll() {
    const wasOpen = open >= 0;
    if (open >= 0) hidePopup(open);
    open = -1;
    active = -1;
    titles.forEach((title) => title.classList.remove('active'));
    focusClient();
    if (wasOpen) events.wake();
}

// Opens the menu whose title has the letter; false when none has.
export function openByMnemonic(letter) {
    const index = titles.findIndex((title) => title.zarneloMnemonic && title.zarneloMnemonic === letter.toLocaleLowerCase());
    if (index < 0) return false;
    openMenu(index, true);
    return true;
}

// F10: the keyboard goes to the menu bar's first title.
export function activateBar() {
    if (titles.length > 0) activate(0);
}

function step(list, current, delta) {
    if (list.length === 0) return -1;
    return (current + delta + list.length) % list.length;
}

function onItemKey(e) {
    const items = itemsOf(open);
    const current = items.indexOf(document.activeElement);
    const forward = rightToLeft() ? 'ArrowLeft' : 'ArrowRight';
    const backward = rightToLeft() ? 'ArrowRight' : 'ArrowLeft';
    switch (e.key) {
        case 'ArrowDown': items[step(items, current, 1)]?.focus(); break;
        case 'ArrowUp': items[step(items, current < 0 ? 0 : current, -1)]?.focus(); break;
        case 'Home': items[0]?.focus(); break;
        case 'End': items[items.length - 1]?.focus(); break;
        case forward: openMenu(step(titles, open, 1), true); break;
        case backward: openMenu(step(titles, open, -1), true); break;
        case 'Enter':
        case ' ': if (current >= 0) choose(items[current]); break;
        case 'Escape': {
            const index = open;
            hidePopup(open);
            open = -1;
            activate(index);
            events.wake();
            break;
        }
        default: {
            const letter = e.key.length === 1 ? e.key.toLocaleLowerCase() : '';
            const matching = letter ? items.filter((item) => item.zarneloMnemonic === letter) : [];
            if (matching.length === 1) choose(matching[0]);
            else if (matching.length > 1) matching[(matching.indexOf(document.activeElement) + 1) % matching.length].focus();
            else if (e.key === 'Tab' || e.key === 'Alt' || e.key === 'F10') closeAll();
            else return;
        }
    }
    e.preventDefault();
}

function onBarKey(e) {
    const forward = rightToLeft() ? 'ArrowLeft' : 'ArrowRight';
    const backward = rightToLeft() ? 'ArrowRight' : 'ArrowLeft';
    switch (e.key) {
        case forward: activate(step(titles, active, 1)); break;
        case backward: activate(step(titles, active, -1)); break;
        case 'ArrowDown':
        case 'Enter':
        case ' ': openMenu(active, true); break;
        case 'Escape':
        case 'Tab':
        case 'F10': closeAll(); break;
        default: {
            if (e.key.length !== 1 || !openByMnemonic(e.key)) return;
        }
    }
    e.preventDefault();
}

// Keys while the menu bar has the keyboard; true when they were the menus'.
export function onKey(e) {
    if (open >= 0) {
        onItemKey(e);
        return true;
    }
    if (active >= 0) {
        onBarKey(e);
        return true;
    }
    if (e.altKey && !e.ctrlKey && e.key.length === 1 && openByMnemonic(e.key)) {
        e.preventDefault();
        return true;
    }
    return false;
}

// A press outside the open menus closes them and goes no further, as on the desktop.
document.addEventListener('pointerdown', (e) => {
    if (open < 0 && active < 0) return;
    if (bar.contains(e.target)) return;
    const wasOpen = open >= 0;
    closeAll();
    if (wasOpen) {
        e.preventDefault();
        e.stopPropagation();
    }
}, true);

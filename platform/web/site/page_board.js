// The board for screen readers, as the program describes it (zarnelo_page_set_accessible): the
// client area a listbox named as the program names it, an option for each card over its place
// (unseen, the canvas shows the card), the keyboard's card its active descendant, and a status
// line that reads out each text the program announces, also the same one again.
const client = document.getElementById('client');
const status = document.getElementById('status');
let pending = null;

export function setAccessible(description, announce) {
    if (pending === null) queueMicrotask(flush);
    pending = description;
    if (announce) say(JSON.parse(description).announcement);
}

function say(text) {
    // A new node each time: a live region reads out what is added to it.
    const line = document.createElement('span');
    line.textContent = text;
    status.replaceChildren(line);
}

function optionId(child) {
    return `card-${child}`;
}

function flush() {
    const picture = JSON.parse(pending);
    pending = null;
    const ratio = window.devicePixelRatio || 1;
    client.setAttribute('aria-label', picture.name);
    const kept = new Map([...client.querySelectorAll('[role="option"]')].map((option) => [option.id, option]));
    for (const [child, name, left, top, right, bottom] of picture.children) {
        const id = optionId(child);
        let option = kept.get(id);
        if (option) {
            kept.delete(id);
        } else {
            option = document.createElement('div');
            option.id = id;
            option.className = 'card';
            option.setAttribute('role', 'option');
        }
        option.setAttribute('aria-label', name);
        option.setAttribute('aria-selected', String(child === picture.focus));
        option.style.left = `${left / ratio}px`;
        option.style.top = `${top / ratio}px`;
        option.style.width = `${(right - left) / ratio}px`;
        option.style.height = `${(bottom - top) / ratio}px`;
        client.append(option);   // in reading order
    }
    for (const gone of kept.values()) gone.remove();
    if (picture.focus > 0 && document.getElementById(optionId(picture.focus))) {
        client.setAttribute('aria-activedescendant', optionId(picture.focus));
    } else {
        client.removeAttribute('aria-activedescendant');
    }
}

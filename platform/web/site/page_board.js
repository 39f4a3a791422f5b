// The board for screen readers, as the program describes it (zarnelo_web_accessible_picture): the
// client area a listbox named as the program names it, an option for each card over its place
// (unseen, the canvas shows the card), the keyboard's card its active descendant, and a status
// line that reads out each text the program announces, also the same one again.
const client = document.getElementById('client');
const status = document.getElementById('status');
let scheduled = false;
let picture = () => '';   // the program's description of the picture, asked for when shown

export function setPictureSource(source) {
    picture = source;
}

// A run of changes is shown once the program pauses; an announcement at once.
export function accessibleChanged(announcement) {
    if (!scheduled) queueMicrotask(flush);
    scheduled = true;
    if (announcement !== null) say(announcement);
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
    scheduled = false;
    const described = picture();
    if (!described) return;
    const shown = JSON.parse(described);
    client.setAttribute('aria-label', shown.name);
    const kept = new Map([...client.querySelectorAll('[role="option"]')].map((option) => [option.id, option]));
    for (const [child, name, left, top, right, bottom] of shown.children) {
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
        option.setAttribute('aria-selected', String(child === shown.focus));
        option.style.left = `${left}px`;   // client pixels: the page's CSS pixels
        option.style.top = `${top}px`;
        option.style.width = `${right - left}px`;
        option.style.height = `${bottom - top}px`;
        client.append(option);   // in reading order
    }
    for (const gone of kept.values()) gone.remove();
    if (shown.focus > 0 && document.getElementById(optionId(shown.focus))) {
        client.setAttribute('aria-activedescendant', optionId(shown.focus));
    } else {
        client.removeAttribute('aria-activedescendant');
    }
}

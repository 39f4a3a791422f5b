// The page's input queue: pointer, key, menu and box events wait here until the program's
// window thread takes them (zarnelo_page_take_event); a thread waiting for one is woken.
const waiting = [];
let wakers = [];

export function push(event) {
    waiting.push(event);
    wake();
}

export function take() {
    return waiting.shift() || null;
}

// Wakes the window thread without an event (a menu closed with nothing chosen).
export function wake() {
    const woken = wakers;
    wakers = [];
    for (const resume of woken) resume();
}

// Resolves once an event waits.
export function next() {
    return waiting.length > 0 ? Promise.resolve() : new Promise((resume) => wakers.push(resume));
}

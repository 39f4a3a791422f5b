// The page that runs Zarnelo: the fonts, then the program (zarnelo.js, zarnelo.wasm) over the
// page's window, menus, boxes, text and sound (the ZarneloPage calls of web_page_imports.js);
// the settings kept when the page is hidden or left; zarnelo.command for a page that embeds
// this one; and the service worker that keeps the site for use offline.
import * as board from './page_board.js';
import * as boxes from './page_boxes.js';
import * as events from './page_events.js';
import * as menus from './page_menus.js';
import * as sound from './page_sound.js';
import * as text from './page_text.js';
import * as pageWindow from './page_window.js';

// The languages written right to left, and those of them written in Arabic letters.
const RIGHT_TO_LEFT_LANGUAGES = ['ar', 'ckb', 'dv', 'fa', 'he', 'ks', 'ps', 'sd', 'ug', 'ur', 'yi'];
const ARABIC_SCRIPT_LANGUAGES = ['ar', 'ckb', 'fa', 'ks', 'ps', 'sd', 'ug', 'ur'];
let started = false;
let ended = false;
let storageWarned = false;

menus.setClientFocus(pageWindow.focus);
boxes.setClientOrigin(pageWindow.clientOrigin);
boxes.setClientFocus(pageWindow.focus);

function primary(language) {
    return language.split(/[-_]/)[0].toLowerCase();
}

function warnStorage(error) {
    if (storageWarned) return;
    storageWarned = true;
    console.warn(`zarnelo: the browser did not keep what this page stores (settings, progress): ${error.message}`);
}

globalThis.ZarneloPage = {
    createWindow: pageWindow.create,
    showWindow: pageWindow.show,
    destroyWindow: pageWindow.destroy,
    clientSize() {
        menus.flush();   // the menu bar's height sets the client's
        return pageWindow.clientSize();
    },
    setWaitCursor: pageWindow.setWaitCursor,
    sizeCanvas: pageWindow.sizeCanvas,
    putPixels: pageWindow.putPixels,

    accessibleChanged: board.accessibleChanged,

    setMenu: menus.setMenu,
    menuOpen: menus.menuOpen,

    takeEvent: events.take,
    waitForEvent: events.next,

    openBox: boxes.openBox,
    closeBox: boxes.closeBox,
    putBoxPixels: boxes.putPicture,
    boxFontUnits: boxes.fontUnits,

    textWidth: text.textWidth,
    textMask: text.textMask,
    fontList: text.fontList,
    fontsLoaded: text.fontsLoaded,

    sound: sound.sound,
    startSound: sound.start,
    playSound: sound.play,

    storageRead(name) {
        try {
            return localStorage.getItem(name);
        } catch (error) {
            warnStorage(error);
            return null;
        }
    },
    storageWrite(name, value) {
        try {
            localStorage.setItem(name, value);
            return true;
        } catch (error) {
            warnStorage(error);
            return false;
        }
    },

    askedLanguage() {
        return new URLSearchParams(location.search).get('lang') || '';
    },
    browserLanguages() {
        return navigator.languages && navigator.languages.length > 0 ? [...navigator.languages] : [navigator.language || ''];
    },
    setLanguage(language) {
        document.documentElement.lang = language;
        document.documentElement.dir = RIGHT_TO_LEFT_LANGUAGES.includes(primary(language)) ? 'rtl' : 'ltr';
        const arabicScript = ARABIC_SCRIPT_LANGUAGES.includes(primary(language));
        document.documentElement.dataset.script = arabicScript ? 'arabic' : 'latin';
        const families = text.uiFamilies(arabicScript);
        document.documentElement.style.setProperty('--ui-font', families);
        boxes.setFamilies(families);
    },

    programEnded() {
        ended = true;
        menus.closeAll();
        document.getElementById('window').hidden = true;
        document.getElementById('ended').hidden = false;
    },

    // What reached the canvas, for the page's tests and measurements.
    stats: pageWindow.stats,
    boxStats: boxes.stats,
};

// Keys go to the open box, else the menus, else the game's window.
document.addEventListener('keydown', (e) => {
    if (!started || ended) return;
    if (boxes.onKey(e)) return;
    if (e.key === 'F10' && !e.altKey && !menus.menuOpen()) menus.activateBar();
    else if (menus.onKey(e)) return;
    pageWindow.onKey(e, true);
});
document.addEventListener('keyup', (e) => {
    if (!started || ended || boxes.boxOpen() || menus.menuOpen()) return;
    pageWindow.onKey(e, false);
});

// The settings are saved whenever the page may be gone next: hidden (a phone's app switcher,
// another tab) or left (a closed tab, a reload).
function keepSettings() {
    if (started && !ended) program._zarnelo_web_page_hidden();
}
addEventListener('pagehide', keepSettings);
document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keepSettings();
});

// zarnelo.command(9004): zarnelo-command's numbers for a page that embeds this one; true
// when the game took the command.
const COMMAND_ANSWERS = ['taken', 'no game is running', 'not a command', 'refused: too many commands at once'];
function command(id) {
    if (!Number.isInteger(id) || id < 0 || id > 65535) {
        throw new RangeError('zarnelo.command: a command is a whole number from 0 to 65535');
    }
    if (!started || ended) return false;
    const answer = program._zarnelo_web_command(id);
    if (answer !== 0) console.warn(`zarnelo.command(${id}): ${COMMAND_ANSWERS[answer] || answer}`);
    return answer === 0;
}
globalThis.zarnelo = Object.freeze({ command });
// The same from the page that frames this one: postMessage({zarnelo: 'command', id: 9004}),
// answered with {zarnelo: 'answer', id, taken}.
addEventListener('message', (e) => {
    if (e.source !== parent || parent === window || !e.data || e.data.zarnelo !== 'command') return;
    let taken = false;
    try {
        taken = command(e.data.id);
    } catch (error) {
        taken = false;
    }
    e.source.postMessage({ zarnelo: 'answer', id: e.data.id, taken }, e.origin === 'null' ? '*' : e.origin);
});

// The program (zarnelo.js, loaded by the page beside this) starts as soon as its runtime is
// ready; the fonts load meanwhile, and the program's first text waits for them.
let program = null;
text.loadFonts();
createZarnelo({
    noInitialRun: true,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: (reason) => console.error(`zarnelo: the program stopped: ${reason}`),
}).then((instance) => {
    program = instance;
    board.setPictureSource(() => program.UTF8ToString(program._zarnelo_web_accessible_picture()));
    // For the page's measurements: the program's memory.
    globalThis.ZarneloPage.programMemory = () => program.HEAP8.length;
    started = true;
    program.callMain([]);
});

// Offline after the first visit, installable.
if ('serviceWorker' in navigator && isSecureContext) {
    addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`zarnelo: no offline copy: ${error.message}`));
    });
}

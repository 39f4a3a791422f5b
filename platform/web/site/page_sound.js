// Sound through Web Audio. The browser lets a page make sound only after the learner's first
// click or key, so the audio context is resumed inside that event, before the program sees
// it: the sound that click asks for plays whole. A sound asked before then waits for it.
const MARGIN_MS = 2000;    // a sound that never ends (a stalled output) holds no longer than this past its length
let audio = null;
let output = null;          // every sound goes through here to the speakers
let waitingForRunning = [];

function context() {
    if (!audio) {
        audio = new AudioContext();
        output = audio.createGain();
        output.connect(audio.destination);
        audio.addEventListener('statechange', () => {
            if (audio.state !== 'running') return;
            const resumed = waitingForRunning;
            waitingForRunning = [];
            for (const resume of resumed) resume();
        });
    }
    return audio;
}

function running() {
    const ctx = context();
    if (ctx.state === 'running') return Promise.resolve();
    return new Promise((resume) => waitingForRunning.push(resume));
}

// Called from inside the learner's gestures.
function unlock() {
    const ctx = context();
    if (ctx.state !== 'running') ctx.resume().catch(() => {});
}
for (const type of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(type, unlock, { capture: true });

// 16-bit samples, interleaved by channel, copied into the shape Web Audio plays.
export function sound(samples, frames, rate, channels) {
    const data = [];
    for (let c = 0; c < channels; ++c) {
        const channel = new Float32Array(frames);
        for (let i = 0; i < frames; ++i) channel[i] = samples[i * channels + c] / 32768;
        data.push(channel);
    }
    return { data, frames, rate };
}

function source(s) {
    const ctx = context();
    const buffer = ctx.createBuffer(s.data.length, s.frames, s.rate);
    s.data.forEach((channel, c) => buffer.copyToChannel(channel, c));
    const node = ctx.createBufferSource();
    node.buffer = buffer;
    node.connect(output);
    return node;
}

// Plays s and resolves true once it has been heard (its end, plus the output's latency).
export async function play(s) {
    await running();
    const ctx = context();
    const node = source(s);
    const lengthMs = (1000 * s.frames) / s.rate;
    const latencyMs = 1000 * ((ctx.baseLatency || 0) + (ctx.outputLatency || 0));
    return new Promise((resolve) => {
        let settled = false;
        const settle = (heard) => {
            if (settled) return;
            settled = true;
            setTimeout(() => resolve(heard), heard ? latencyMs : 0);
        };
        node.onended = () => settle(true);
        setTimeout(() => settle(false), lengthMs + MARGIN_MS);
        node.start();
    });
}

// Starts s without waiting for it (a detached thread's sound); true once it is on its way.
export function start(s) {
    running().then(() => source(s).start());
    return true;
}

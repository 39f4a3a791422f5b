// Menu and button texts as the program writes them: "&" before the mnemonic letter ("&&" for
// an "&" itself) and, after a tab, the accelerator's name ("&New\tF2").
export function parseLabel(text) {
    const [shown, accelerator] = text.split('\t');
    let label = '';
    let mnemonicAt = -1;
    for (let i = 0; i < shown.length; ++i) {
        if (shown[i] === '&' && i + 1 < shown.length) {
            i += 1;
            if (shown[i] !== '&' && mnemonicAt < 0) mnemonicAt = label.length;
        }
        label += shown[i];
    }
    return {
        label,
        mnemonic: mnemonicAt >= 0 ? label[mnemonicAt].toLocaleLowerCase() : '',
        mnemonicAt,
        accelerator: accelerator || '',
    };
}

// The label as page content, its mnemonic letter underlined.
export function labelElement(parsed) {
    const span = document.createElement('span');
    span.className = 'label';
    if (parsed.mnemonicAt < 0) {
        span.textContent = parsed.label;
        return span;
    }
    const letter = document.createElement('u');
    letter.textContent = parsed.label[parsed.mnemonicAt];
    span.append(parsed.label.slice(0, parsed.mnemonicAt), letter, parsed.label.slice(parsed.mnemonicAt + 1));
    return span;
}

// The learner's record and its Leitner boxes: found at once moves a letter up a box, a miss sends it back to box 1.
#include "progress/learner_record.h"

#include <algorithm>

#include "letters/arabic_alphabet.h"

namespace {

// Keeps a Leitner box and counts for each letter in each form, and in one flat vector how often a
// letter was taken for another, laid out by form, meant, taken and then mode. Code points, forms
// and modes are turned into indexes first; an unknown letter or form makes the notes and setters
// do nothing and the lookups give zero progress or a zero count. A game has to be begun before its
// pairs are noted, because each note stamps the letter with the current games count, from which
// isDue measures the wait.
size_t takenForIndex(int form, int meant, int taken, int mode) {
    return ((static_cast<size_t>(form) * PROGRESS_LETTERS + meant) * PROGRESS_LETTERS + taken) * PROGRESS_MODES + mode;
}

// Lives as long as the program, because letter() returns a reference and needs something to refer
// to when the letter or form is unknown.
const LetterProgress NO_PROGRESS{};

}  // namespace

int formIndex(LetterForm form) {
    return form >= LETTER_FORM_FIRST && form <= LETTER_FORM_LAST ? static_cast<int>(form - LETTER_FORM_FIRST) : -1;
}

int modeIndex(int matchingMode) {
    return matchingMode >= MATCHING_FIRST && matchingMode <= MATCHING_LAST ? matchingMode - MATCHING_FIRST : -1;
}

const std::array<uint32_t, PROGRESS_LETTERS>& LearnerRecord::letterCodes() {
    // Built once, at the first call. The alphabet writes through a bare pointer, so the table must
    // have room for all its letters.
    static const std::array<uint32_t, PROGRESS_LETTERS> codes = [] {
        ArabicAlphabet alphabet;
        std::array<Letter, PROGRESS_LETTERS> table{};
        alphabet.getLetters(table.data());
        std::array<uint32_t, PROGRESS_LETTERS> result{};
        for (int i = 0; i < PROGRESS_LETTERS; ++i) result[i] = table[i].code;
        return result;
    }();
    return codes;
}

int LearnerRecord::letterIndex(uint32_t code) {
    const auto& codes = letterCodes();
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

LearnerRecord::LearnerRecord()
    : takenFor(static_cast<size_t>(PROGRESS_FORMS) * PROGRESS_LETTERS * PROGRESS_LETTERS * PROGRESS_MODES, 0) {}

// The games count is compared too, so a record with a game begun but no pair noted is not empty.
bool LearnerRecord::isEmpty() const { return *this == LearnerRecord(); }

void LearnerRecord::beginGame() { gamesBegun += 1; }

void LearnerRecord::noteFound(uint32_t code, LetterForm form, bool atOnce) {
    const int l = letterIndex(code), f = formIndex(form);
    if (l < 0 || f < 0) return;
    LetterProgress& progress = letters[f][l];
    if (atOnce) {
        progress.foundAtOnce += 1;
        // A letter never played counts as box 1 here, so its first find at once puts it in box 2;
        // a letter in box 5 stays there.
        progress.box = std::min(std::max(progress.box, 1) + 1, LEITNER_BOXES);
    } else {
        progress.foundLater += 1;
        // A late find earns no step up: box 3 stays 3, and only a letter never played moves, from
        // 0 to 1.
        progress.box = std::max(progress.box, 1);
    }
    progress.lastGame = gamesBegun;
}

void LearnerRecord::noteMismatch(uint32_t meant, uint32_t taken, LetterForm form, int matchingMode) {
    const int a = letterIndex(meant), b = letterIndex(taken), f = formIndex(form), m = modeIndex(matchingMode);
    if (a < 0 || b < 0 || f < 0) return;
    // Both letters go back to box 1, whichever was turned first.
    for (const int l : {a, b}) {
        LetterProgress& progress = letters[f][l];
        progress.missed += 1;
        progress.box = 1;
        progress.lastGame = gamesBegun;
    }
    // The direction is kept: a taken for b is counted apart from b taken for a. With an unknown
    // mode the misses above still stand, and only this count is left out.
    if (a != b && m >= 0) takenFor[takenForIndex(f, a, b, m)] += 1;
}

const LetterProgress& LearnerRecord::letter(uint32_t code, LetterForm form) const {
    const int l = letterIndex(code), f = formIndex(form);
    return l < 0 || f < 0 ? NO_PROGRESS : letters[f][l];
}

void LearnerRecord::setLetter(uint32_t code, LetterForm form, const LetterProgress& progress) {
    const int l = letterIndex(code), f = formIndex(form);
    if (l >= 0 && f >= 0) letters[f][l] = progress;
}

int LearnerRecord::timesTakenFor(uint32_t meant, uint32_t taken, LetterForm form, int matchingMode) const {
    const int a = letterIndex(meant), b = letterIndex(taken), f = formIndex(form), m = modeIndex(matchingMode);
    return a < 0 || b < 0 || f < 0 || m < 0 ? 0 : takenFor[takenForIndex(f, a, b, m)];
}

void LearnerRecord::setTimesTakenFor(uint32_t meant, uint32_t taken, LetterForm form, int matchingMode, int times) {
    const int a = letterIndex(meant), b = letterIndex(taken), f = formIndex(form), m = modeIndex(matchingMode);
    if (a >= 0 && b >= 0 && f >= 0 && m >= 0) takenFor[takenForIndex(f, a, b, m)] = times;
}

std::vector<Confusion> LearnerRecord::confusions(LetterForm form) const {
    std::vector<Confusion> found;
    const int f = formIndex(form);
    if (f < 0) return found;
    const auto& codes = letterCodes();
    for (int a = 0; a < PROGRESS_LETTERS; ++a) {
        // Starting after a visits each pair once and never a letter with itself. If b was taken
        // for a twice and a for b once, the pair gets one entry with 3 times.
        for (int b = a + 1; b < PROGRESS_LETTERS; ++b) {
            int times = 0;
            for (int m = 0; m < PROGRESS_MODES; ++m) {
                times += takenFor[takenForIndex(f, a, b, m)] + takenFor[takenForIndex(f, b, a, m)];
            }
            if (times > 0) found.push_back({codes[a], codes[b], times});
        }
    }
    // Stable: pairs taken for each other as often stay in table order.
    std::stable_sort(found.begin(), found.end(), [](const Confusion& x, const Confusion& y) { return x.times > y.times; });
    return found;
}

bool LearnerRecord::isDue(uint32_t code, LetterForm form) const {
    const LetterProgress& progress = letter(code, form);
    // Box 0 means never played; it must leave here, as the shift below would otherwise be by -1.
    if (progress.box < 1) return false;
    const int nextGame = gamesBegun + 1;
    // A letter in box 3 last played in game 5 waits 1 << 2 = 4 games, so it is due once 8 games
    // have begun and game 9 is next.
    return nextGame - progress.lastGame >= 1 << (progress.box - 1);
}

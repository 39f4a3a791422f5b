// Writes and reads the progress file: a header, the games count, then per letter form its letters and confusions.
#include "progress/progress_file.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace {

// Turns a learner's record into lines of text and back. The writer goes form by form and leaves
// out letters never played and pairs never confused; the reader remembers the latest form line and
// applies it to the letter and confused lines that follow. Reading fills a record of its own,
// which reaches the caller only when every line has passed. Both ways share the magic line, the
// form names and the letters' two-byte text, so a change to one of these affects writing and
// reading alike.
constexpr const char* MAGIC = "zarnelo-progress 1";

const char HEADER[] =
    "# Zarnelo progress: what a learner's memory games have shown, letter by letter.\n"
    "# Written whole when the game closes; a line beginning with # is a comment.\n"
    "#   games N                 memory and open games dealt so far\n"
    "#   form F                  the letter form of the lines below: initial, medial, final or isolated\n"
    "#   letter L B G O R M      letter L: Leitner box B (1 to 5), last played in game G, pairs found\n"
    "#                           at once O and after a miss R, M times turned and not matched\n"
    "#   confused L T S P A X    T turned as the partner of L, in Sound to Sound (S), Picture to\n"
    "#                           Picture (P), Picture and Sound (A) and Picture to Sound (X)\n";

// The order here is the order of the sections in the file. Each entry needs a name in formName,
// because formFromName compares with it and must not meet a null pointer.
const LetterForm FORMS[] = {LETTER_FORM_INITIAL, LETTER_FORM_MEDIAL, LETTER_FORM_FINAL, LETTER_FORM_ISOLATED};

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A count: digits only, and not so large that sums of counts could overflow.
bool readCount(const std::string& word, int* value) {
    constexpr int LARGEST = 1 << 28;
    int parsed = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // The number must reach the end of the word: "12x" stops at the x and is refused. A minus sign
    // does parse, so "-3" is caught by the test for negative values.
    if (error != std::errc() || end != word.data() + word.size() || parsed < 0 || parsed > LARGEST) return false;
    *value = parsed;
    return true;
}

bool readCounts(const std::vector<std::string>& words, size_t from, int* values, size_t count) {
    // The count of words must fit exactly, so a line with a number too few or too many is refused.
    if (words.size() != from + count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!readCount(words[from + i], &values[i])) return false;
    }
    return true;
}

bool parseLines(const std::string& text, LearnerRecord* record) {
    std::istringstream in(text);
    bool sawMagic = false;
    LetterForm form = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        if (!sawMagic) {
            // The first line that is neither blank nor a comment must equal the magic text to the
            // character; even a trailing space makes the text fail.
            if (line != MAGIC) return false;
            sawMagic = true;
            continue;
        }
        if (words[0] == "games") {
            int games = 0;
            if (!readCounts(words, 1, &games, 1)) return false;
            record->setGames(games);
        } else if (words[0] == "form") {
            // An unknown name gives 0, which is also the value before the first form line; the
            // letter and confused lines refuse it.
            if (words.size() != 2 || (form = formFromName(words[1])) == 0) return false;
        } else if (words[0] == "letter") {
            int v[5];
            const uint32_t code = words.size() > 1 ? letterFromText(words[1]) : 0;
            // The order matters: v is filled by readCounts before v[0] is looked at. Box 0 is
            // refused because the writer leaves such letters out.
            if (form == 0 || code == 0 || !readCounts(words, 2, v, 5) || v[0] < 1 || v[0] > LEITNER_BOXES) return false;
            record->setLetter(code, form, LetterProgress{v[0], v[1], v[2], v[3], v[4]});
        } else if (words[0] == "confused") {
            int v[PROGRESS_MODES];
            const uint32_t meant = words.size() > 1 ? letterFromText(words[1]) : 0;
            const uint32_t taken = words.size() > 2 ? letterFromText(words[2]) : 0;
            if (form == 0 || meant == 0 || taken == 0 || meant == taken || !readCounts(words, 3, v, PROGRESS_MODES)) {
                return false;
            }
            // The counts stand in mode order from MATCHING_FIRST, the same order in which
            // formatProgressFile writes them.
            for (int m = 0; m < PROGRESS_MODES; ++m) record->setTimesTakenFor(meant, taken, form, MATCHING_FIRST + m, v[m]);
        } else {
            return false;
        }
    }
    // Text that is empty or holds only comments has no magic line and so is not a progress file.
    return sawMagic;
}

}  // namespace

std::string letterText(uint32_t code) {
    if (LearnerRecord::letterIndex(code) < 0) return {};
    // Every letter of the table lies in U+0600..U+07FF: two bytes of UTF-8.
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

uint32_t letterFromText(const std::string& text) {
    if (text.size() != 2) return 0;
    const auto lead = static_cast<unsigned char>(text[0]), trail = static_cast<unsigned char>(text[1]);
    // The lead byte must have the bits 110 at its top and the trail byte 10, the pattern of a
    // two-byte UTF-8 character.
    if ((lead & 0xE0) != 0xC0 || (trail & 0xC0) != 0x80) return 0;
    // For the bytes D8 A8, 0x18 << 6 gives 0x600 and the trail adds 0x28, which makes U+0628.
    const uint32_t code = (lead & 0x1Fu) << 6 | (trail & 0x3Fu);
    return LearnerRecord::letterIndex(code) < 0 ? 0 : code;
}

const char* formName(LetterForm form) {
    switch (form) {
        case LETTER_FORM_INITIAL: return "initial";
        case LETTER_FORM_MEDIAL: return "medial";
        case LETTER_FORM_FINAL: return "final";
        case LETTER_FORM_ISOLATED: return "isolated";
        default: return nullptr;
    }
}

LetterForm formFromName(const std::string& name) {
    for (LetterForm form : FORMS) {
        if (name == formName(form)) return form;
    }
    return 0;
}

std::string formatProgressFile(const LearnerRecord& record) {
    std::string text = HEADER;
    text += MAGIC;
    text += "\ngames " + std::to_string(record.games()) + "\n";
    const auto& codes = LearnerRecord::letterCodes();
    for (LetterForm form : FORMS) {
        std::string lines;
        for (uint32_t code : codes) {
            const LetterProgress& p = record.letter(code, form);
            // Box 0 marks a letter never played; the reader would refuse such a line.
            if (p.box == 0) continue;
            lines += "letter " + letterText(code) + " " + std::to_string(p.box) + " " + std::to_string(p.lastGame) + " " +
                     std::to_string(p.foundAtOnce) + " " + std::to_string(p.foundLater) + " " +
                     std::to_string(p.missed) + "\n";
        }
        for (uint32_t meant : codes) {
            for (uint32_t taken : codes) {
                if (meant == taken) continue;
                std::string counts;
                bool any = false;
                for (int m = 0; m < PROGRESS_MODES; ++m) {
                    const int times = record.timesTakenFor(meant, taken, form, MATCHING_FIRST + m);
                    any = any || times > 0;
                    // Zero counts are written too, since the reader expects one number for every
                    // mode; the line is dropped only when all of them are zero.
                    counts += " " + std::to_string(times);
                }
                if (any) lines += "confused " + letterText(meant) + " " + letterText(taken) + counts + "\n";
            }
        }
        // The lines are gathered first so that a form with nothing to show gets no heading.
        if (!lines.empty()) text += std::string("form ") + formName(form) + "\n" + lines;
    }
    return text;
}

bool parseProgressFile(const std::string& text, LearnerRecord* record) {
    LearnerRecord read;
    if (!parseLines(text, &read)) {
        *record = LearnerRecord();
        return false;
    }
    *record = read;
    return true;
}

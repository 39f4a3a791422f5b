// Writes the learner's table: what a teacher reads of a progress file, or pastes into a sheet.
#include "progress/progress_table.h"

#include <vector>

#include "letters/arabic_alphabet.h"
#include "progress/progress_file.h"

namespace {

// Writes a learner's record as tab-separated rows, form by form in this order and by table order
// within a form. The confusions of a form are fetched once and searched again for each row, so the
// last column keeps their most-often-first order.
const LetterForm FORMS[] = {LETTER_FORM_INITIAL, LETTER_FORM_MEDIAL, LETTER_FORM_FINAL, LETTER_FORM_ISOLATED};

const char* transliterated(uint32_t code) {
    ArabicAlphabet alphabet;
    std::vector<Letter> table(static_cast<size_t>(alphabet.numLetters()));
    alphabet.getLetters(table.data());
    for (const Letter& letter : table) {
        if (letter.code == code) return letter.name;
    }
    return "";
}

// "ث 3, ن 1": the letters confused with code in the form, most often first.
std::string confusedWith(const std::vector<Confusion>& confusions, uint32_t code) {
    std::string text;
    for (const Confusion& c : confusions) {
        // An entry stands for both directions, so it matches from either of its letters, and the
        // other one is named.
        if (c.first != code && c.second != code) continue;
        if (!text.empty()) text += ", ";
        text += letterText(c.first == code ? c.second : c.first) + " " + std::to_string(c.times);
    }
    return text;
}

}  // namespace

std::string progressTable(const LearnerRecord& record) {
    std::string table = "letter\tname\tform\tbox\tfound\tfound at once\tmissed\tconfused with\n";
    for (LetterForm form : FORMS) {
        const std::vector<Confusion> confusions = record.confusions(form);
        for (uint32_t code : LearnerRecord::letterCodes()) {
            const LetterProgress& p = record.letter(code, form);
            // Letters never played in this form get no row.
            if (p.box == 0) continue;
            // Found is the sum of both kinds: 3 at once and 2 later show as 5, followed by 3.
            table += letterText(code) + "\t" + transliterated(code) + "\t" + formName(form) + "\t" +
                     std::to_string(p.box) + "\t" + std::to_string(p.foundAtOnce + p.foundLater) + "\t" +
                     std::to_string(p.foundAtOnce) + "\t" + std::to_string(p.missed) + "\t" +
                     confusedWith(confusions, code) + "\n";
        }
    }
    return table;
}

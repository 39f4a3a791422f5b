// An alphabet of the chosen letters, their names taken from the Arabic alphabet's own table.
#include "progress/practice_alphabet.h"

#include "letters/arabic_alphabet.h"

PracticeAlphabet::PracticeAlphabet(const std::vector<uint32_t>& codes) {
    ArabicAlphabet whole;
    std::vector<Letter> table(static_cast<size_t>(whole.numLetters()));
    whole.getLetters(table.data());
    for (uint32_t code : codes) {
        for (const Letter& letter : table) {
            if (letter.code == code) letters.push_back(letter);
        }
    }
}

void PracticeAlphabet::getLetters(Letter* out) {
    for (size_t i = 0; i < letters.size(); ++i) out[i] = letters[i];
}

int PracticeAlphabet::numLetters() { return static_cast<int>(letters.size()); }

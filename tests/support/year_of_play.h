// A learner's record after a year of play, as large as a progress file gets: for the test of
// the file's size and the benchmark of its save.
#pragma once

#include "progress/learner_record.h"

// 20,000 tries over every form and mode, a third of them mismatches between any two letters:
// a year of daily play with more kinds of confusion than a learner makes.
inline LearnerRecord aYearOfPlay() {
    LearnerRecord record;
    const auto& codes = LearnerRecord::letterCodes();
    unsigned state = 12345;
    auto next = [&state](unsigned below) { return (state = state * 1103515245u + 12345u) / 65536u % below; };
    for (int play = 0; play < 20000; ++play) {
        if (play % 10 == 0) record.beginGame();
        const LetterForm form = LETTER_FORM_FIRST + next(4);
        const uint32_t a = codes[next(28)], b = codes[next(28)];
        if (play % 3 == 0 && a != b) record.noteMismatch(a, b, form, MATCHING_FIRST + static_cast<int>(next(4)));
        else record.noteFound(a, form, next(2) == 0);
    }
    return record;
}

// The practice deal's letters: a Leitner system counted in games, with confusions dealt side by side.
#include "progress/practice_rule.h"

#include <algorithm>

namespace {

// The letter most often taken for code (or code for it) in the form; 0 for none.
uint32_t mostConfusedWith(const std::vector<Confusion>& confusions, uint32_t code) {
    for (const Confusion& confusion : confusions) {   // most often first
        if (confusion.first == code) return confusion.second;
        if (confusion.second == code) return confusion.first;
    }
    return 0;
}

}  // namespace

std::vector<uint32_t> choosePracticeLetters(const LearnerRecord& record, LetterForm form, int count) {
    const auto& codes = LearnerRecord::letterCodes();
    count = std::clamp(count, 0, PROGRESS_LETTERS);
    std::vector<uint32_t> chosen;
    auto add = [&](uint32_t code) {
        if (code != 0 && static_cast<int>(chosen.size()) < count &&
            std::find(chosen.begin(), chosen.end(), code) == chosen.end()) {
            chosen.push_back(code);
        }
    };
    // Least known first: the lower box, then the more misses, then table order.
    auto lessKnown = [&](uint32_t a, uint32_t b) {
        const LetterProgress& x = record.letter(a, form);
        const LetterProgress& y = record.letter(b, form);
        if (x.box != y.box) return x.box < y.box;
        return x.missed > y.missed;
    };

    std::vector<uint32_t> due, unplayed, others;
    for (uint32_t code : codes) {
        if (record.letter(code, form).box == 0) unplayed.push_back(code);
        else if (record.isDue(code, form)) due.push_back(code);
        else others.push_back(code);
    }
    std::stable_sort(due.begin(), due.end(), lessKnown);
    std::stable_sort(others.begin(), others.end(), lessKnown);

    const std::vector<Confusion> confusions = record.confusions(form);
    for (uint32_t code : due) {
        add(code);
        add(mostConfusedWith(confusions, code));
    }
    for (uint32_t code : unplayed) add(code);
    for (uint32_t code : others) add(code);
    return chosen;
}

// What the games have shown of one learner: for each letter in each form, how its pairs went and
// its Leitner box, and which letter was taken for which in each matching mode.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/numbers.h"

constexpr int PROGRESS_LETTERS = 28;
constexpr int PROGRESS_FORMS = LETTER_FORM_LAST - LETTER_FORM_FIRST + 1;
constexpr int PROGRESS_MODES = MATCHING_LAST - MATCHING_FIRST + 1;
constexpr int LEITNER_BOXES = 5;   // box 1: to practise every game ... box 5: every 16th

struct LetterProgress {
    int box = 0;           // 0: never played; else 1 to LEITNER_BOXES
    int lastGame = 0;      // the game (counted from 1) in which it was last played
    int foundAtOnce = 0;   // pairs found with neither card turned before in that game
    int foundLater = 0;    // pairs found after one of their cards had been turned in vain
    int missed = 0;        // times one of its cards was turned and not matched

    bool operator==(const LetterProgress&) const = default;
};

// Two letters taken for each other, both ways and in every mode, in one form.
struct Confusion {
    uint32_t first = 0;   // in table order, first before second
    uint32_t second = 0;
    int times = 0;
};

class LearnerRecord {
public:
    LearnerRecord();

    int games() const { return gamesBegun; }
    bool isEmpty() const;

    // A memory or open game is dealt: the count of games moves on.
    void beginGame();
    // A pair of letter found; atOnce when neither of its cards had been turned before in this game.
    void noteFound(uint32_t letter, LetterForm form, bool atOnce);
    // Two different letters turned as a pair: taken was turned as the partner of meant.
    void noteMismatch(uint32_t meant, uint32_t taken, LetterForm form, int matchingMode);

    // The progress of a letter of the table in a form; a letter that is not in it has none.
    const LetterProgress& letter(uint32_t code, LetterForm form) const;
    // How often taken was turned as the partner of meant.
    int timesTakenFor(uint32_t meant, uint32_t taken, LetterForm form, int matchingMode) const;
    // The pairs of letters taken for each other in the form, most often first (then in table order).
    std::vector<Confusion> confusions(LetterForm form) const;
    // Whether a played letter is due in the next game: box n comes round 2^(n-1) games after
    // the game it was last played in (box 1 in the very next one).
    bool isDue(uint32_t code, LetterForm form) const;

    // For reading a stored record back.
    void setGames(int games) { gamesBegun = games; }
    void setLetter(uint32_t code, LetterForm form, const LetterProgress& progress);
    void setTimesTakenFor(uint32_t meant, uint32_t taken, LetterForm form, int matchingMode, int times);

    // The letters of the table in table order, and a letter's place in it (-1 for none).
    static const std::array<uint32_t, PROGRESS_LETTERS>& letterCodes();
    static int letterIndex(uint32_t code);

    bool operator==(const LearnerRecord&) const = default;

private:
    int gamesBegun = 0;
    std::array<std::array<LetterProgress, PROGRESS_LETTERS>, PROGRESS_FORMS> letters{};
    // [form][meant][taken][mode]
    std::vector<int> takenFor;
};

// A form's or a mode's place among its kind (0 ...), or -1.
int formIndex(LetterForm form);
int modeIndex(int matchingMode);

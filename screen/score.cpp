// The score tally of the current game: pairs found, tries, the score text and the ratings.
#include "screen/score.h"

#include <cstdio>

#include "platform/win32.h"

namespace {

int numCorrect = 0;  // pairs found in the current game
int numTries = 0;    // pairs turned in the current game, right or wrong

const double VERY_GOOD_RATIO = static_cast<double>(0.7f);
const double GOOD_RATIO = static_cast<double>(0.3f);

// With no tries the ratio is not a number, so no rating holds.
bool ratioAbove(double threshold) {
    if (numTries == 0) return false;
    return static_cast<double>(numCorrect) / static_cast<double>(numTries) > threshold;
}

}  // namespace

void countMatch() {
    ++numCorrect;
    ++numTries;
}

void countMismatch() { ++numTries; }

void resetScore() {
    numCorrect = 0;
    numTries = 0;
}

int getNumCorrect() { return numCorrect; }

int getNumTries() { return numTries; }

std::string getScoreText() {
    // TRANSLATORS: the score line before the first two cards of a game are turned.
    if (numTries <= 0) return translate("No Score");
    char text[128];
    // TRANSLATORS: the first number is the pairs found, the second the pairs turned so far.
    std::snprintf(text, sizeof text, translate("Score: %d/%d"), numCorrect, numTries);
    return withLanguageDigits(text);
}

bool isExcellent() { return numCorrect > 0 && numCorrect == numTries; }

bool isVeryGood() { return ratioAbove(VERY_GOOD_RATIO); }

bool isGood() { return ratioAbove(GOOD_RATIO); }

// The score tally of the current game: pairs found, tries, the score text and the ratings.
#include "screen/score.h"

#include <cstdio>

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
    if (numTries <= 0) return "No Score";
    char text[48];
    std::snprintf(text, sizeof text, "Score: %d/%d", numCorrect, numTries);
    return text;
}

bool isExcellent() { return numCorrect > 0 && numCorrect == numTries; }

bool isVeryGood() { return ratioAbove(VERY_GOOD_RATIO); }

bool isGood() { return ratioAbove(GOOD_RATIO); }

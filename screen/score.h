// The score tally of the current game and its ratings.
#pragma once

#include <string>

void countMatch();
void countMismatch();
void resetScore();
int getNumCorrect();
int getNumTries();
std::string getScoreText();    // "Score: %d/%d" or "No Score"
bool isExcellent();
bool isVeryGood();
bool isGood();

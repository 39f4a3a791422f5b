// The learner's progress, once per process: the record kept in the user's progress file, read
// at its first use, told each pair the learner turns, and written back at the save points.
#pragma once

#include <cstdint>

#include "progress/learner_record.h"

// The file's name in the user's data folder.
constexpr const char* PROGRESS_FILE_NAME = "progress";

// A memory or open game is dealt: from here on, pairs count for this game.
void beginProgressGame();
// The two cards of a try, first the one turned first; a pair when both carry one letter.
void noteProgressTry(uint32_t first, uint32_t second, LetterForm form, int matchingMode);
// The record as it stands, read from the file the first time it is asked for.
const LearnerRecord& progressRecord();
// Empties the record; the file follows at the next save.
void forgetProgress();
// Writes the file whole if the record changed since it was read or last saved; a file that
// could not be read is left as it is. False when a write was needed and failed.
bool saveProgress();

void resetProgressForTests();

// The progress file's text: a learner's record as lines a teacher can read and a script can
// collect (the format is described at the top of every file and in the README).
#pragma once

#include <string>

#include "progress/learner_record.h"

std::string formatProgressFile(const LearnerRecord& record);
// The record the text holds; false, with record left empty, for a text that is not a whole
// progress file of this format (a damaged file is never taken in part).
bool parseProgressFile(const std::string& text, LearnerRecord* record);

// A letter as the file writes it (its isolated character, UTF-8), and back; 0 for none.
std::string letterText(uint32_t code);
uint32_t letterFromText(const std::string& text);
// A form's name as the file writes it ("initial" ...), and back; 0 for none.
const char* formName(LetterForm form);
LetterForm formFromName(const std::string& name);

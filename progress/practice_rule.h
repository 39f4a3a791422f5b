// Which letters "Practise these" deals: the letters due in their Leitner box, least known
// first, each beside the letter most often taken for it; then letters never played; then the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "progress/learner_record.h"

// count letters (at most the 28 of the table), each once, for a deal in form.
std::vector<uint32_t> choosePracticeLetters(const LearnerRecord& record, LetterForm form, int count);

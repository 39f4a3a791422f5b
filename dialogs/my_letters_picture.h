// The picture in the My Letters box: the 28 letters in a form, each shaded by how well the
// learner knows it, a legend of the shades, and the letters most often taken for each other.
#pragma once

#include "platform/win32.h"
#include "progress/learner_record.h"

// How well a letter is known, as its shade shows it.
enum class LetterKnowledge { NotPlayed, ToPractise, Learning, Known };
LetterKnowledge knowledgeOf(const LetterProgress& progress);
// The shade of each level, as the picture fills a letter's cell with it.
COLORREF shadeOf(LetterKnowledge knowledge);

// Draws the whole picture into area of dc, as the board lays cards out: alif at the top right.
void drawMyLettersPicture(HDC dc, const RECT& area, const LearnerRecord& record, LetterForm form);

// Where the picture puts letter number index (table order) in area.
RECT letterCell(const RECT& area, int index);
// How many pairs of confused letters the picture lists, at most.
constexpr int CONFUSIONS_SHOWN = 3;

// The whole alphabet laid out for looking and listening, alif at the top right.
#pragma once

#include "board/open_table.h"

class AlphabetExplorer : public OpenTable {
public:
    AlphabetExplorer(HWND window, BusyCursor* cursor);

    void beginPlay() override;
    void setTable(RECT cardRect, int gapX, int gapY) override;
    void pickCard(int index) override;
    void applyLetterForm(LetterForm form) override;

    void showTitle(LetterForm form);
    static const char* titleFor(LetterForm form);

protected:
    bool wouldPick(int index) const override;
};

// The game without a memory phase: every card face up, pairs picked by sight and sound.
#pragma once

#include "board/table.h"

class OpenTable : public Table {
public:
    OpenTable(HWND window, BusyCursor* cursor);

    void beginPlay() override;
    void onMismatch() override;
    void onMatch() override;
    void pickCard(int index) override;
    void turnUpPicked() override;
    void checkPair() override;

    int getPairPosition() const { return pairPosition; }

protected:
    bool wouldPick(int index) const override;

    int pairPosition = 0;
};

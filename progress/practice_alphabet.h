// The letters a practice game is dealt from: the ones the practice rule chose, as an alphabet.
#pragma once

#include <cstdint>
#include <vector>

#include "letters/alphabet.h"

class PracticeAlphabet : public Alphabet {
public:
    // The letters of the Arabic alphabet with these code points, in the order given.
    explicit PracticeAlphabet(const std::vector<uint32_t>& codes);
    void getLetters(Letter* out) override;
    int numLetters() override;

private:
    std::vector<Letter> letters;
};

// The constant table of the 28 Arabic letters and the six that never join forward.
#include "letters/arabic_alphabet.h"

namespace {

// Table order; the code points are not contiguous, so nothing derives a letter from its index.
const Letter letterTable[] = {
    {1575, "alif"}, {1576, "baa"},  {1578, "taa"},   {1579, "thaa"}, {1580, "jiim"}, {1581, "Haa"},
    {1582, "khaa"}, {1583, "daal"}, {1584, "dhaal"}, {1585, "raa"},  {1586, "zaa"},  {1587, "siin"},
    {1588, "shiin"}, {1589, "Saad"}, {1590, "Daad"}, {1591, "Taa"},  {1592, "DHaa"}, {1593, "`ayn"},
    {1594, "ghayn"}, {1601, "faa"},  {1602, "qaaf"}, {1603, "kaaf"}, {1604, "laam"}, {1605, "miim"},
    {1606, "nuun"}, {1607, "haa"},  {1608, "waaw"}, {1610, "yaa"},
};
constexpr int LETTER_COUNT = sizeof(letterTable) / sizeof(letterTable[0]);
static_assert(LETTER_COUNT == 28);

}  // namespace

void ArabicAlphabet::getLetters(Letter* out) {
    for (int i = 0; i < LETTER_COUNT; ++i) out[i] = letterTable[i];
}

int ArabicAlphabet::numLetters() { return LETTER_COUNT; }

bool ArabicAlphabet::isNonConnecting(uint16_t code) const {
    switch (code) {
        case 1575:  // alif
        case 1583:  // daal
        case 1584:  // dhaal
        case 1585:  // raa
        case 1586:  // zaa
        case 1608:  // waaw
            return true;
        default:
            return false;
    }
}

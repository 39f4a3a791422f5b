// The constant table of the 28 Arabic letters and the six that never join forward.
#include "letters/arabic_alphabet.h"

namespace {

// Marks a letter's name for the message catalogue; the name is looked up where it is shown.
constexpr const char* letterName(const char* name) { return name; }

// Table order; the code points are not contiguous, so nothing derives a letter from its index.
const Letter letterTable[] = {
    {1575, letterName("alif")},  {1576, letterName("baa")},   {1578, letterName("taa")},  {1579, letterName("thaa")},
    {1580, letterName("jiim")},  {1581, letterName("Haa")},   {1582, letterName("khaa")}, {1583, letterName("daal")},
    {1584, letterName("dhaal")}, {1585, letterName("raa")},   {1586, letterName("zaa")},  {1587, letterName("siin")},
    {1588, letterName("shiin")}, {1589, letterName("Saad")},  {1590, letterName("Daad")}, {1591, letterName("Taa")},
    {1592, letterName("DHaa")},  {1593, letterName("`ayn")},  {1594, letterName("ghayn")}, {1601, letterName("faa")},
    {1602, letterName("qaaf")},  {1603, letterName("kaaf")},  {1604, letterName("laam")}, {1605, letterName("miim")},
    {1606, letterName("nuun")},  {1607, letterName("haa")},   {1608, letterName("waaw")}, {1610, letterName("yaa")},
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

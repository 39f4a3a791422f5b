// Deals and layouts pinned once for every build of the game: the Linux unit tests deal them on
// our platform, the Windows tests on the real Win32, and both must give these numbers.
#pragma once

#include <cstdint>
#include <vector>

// A client area and the slots a deal of numCards lays out in it.
struct LayoutCase {
    const char* name;
    int width;
    int height;
    int numCards;
    int columns;
    int cardWidth;    // 0: not pinned
    int cardHeight;
    std::vector<int> firstRowLefts;   // pinned left edges of the first row, position order
    int firstRowTop;                  // -1: not pinned
    int secondRowTop;                 // -1: not pinned
};

inline const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases = {
        // k = 157 stops the search: slot 156 x 187, card 149 x 178, then 52 passes of shrinking
        // to 97 x 126 and a move of (30, -21).
        {"784x542_14", 784, 542, 14, 7, 97, 126, {655, 551, 447, 343, 239, 135, 31}, 141, 276},
        {"784x542_4", 784, 542, 4, 4, 162, 212, {573, 398, 223, 48}, 165, -1},
        {"100x100_4", 100, 100, 4, 3, 0, 0, {}, -1, -1},
        // The fourth slot's left edge falls exactly on x = 0 before centring: it still fits the row.
        {"596x542_4", 596, 542, 4, 4, 113, 156, {427, 303, 179, 55}, 193, -1},
        {"400x300_8", 400, 300, 8, 5, 0, 0, {}, -1, -1},
    };
    return cases;
}

// A deal from GOLDEN_DEAL_SEED. The position of a card is its slot in layout order, so the
// map pins where every card lies.
struct GoldenDeal {
    int numCards;
    std::vector<int> positionMap;          // position -> index
    std::vector<uint32_t> letterByIndex;   // the letter of each card, by index
};

constexpr unsigned GOLDEN_DEAL_SEED = 20240601u;

// Checked against a separate model of the two shuffles when first pinned.
inline const std::vector<GoldenDeal>& goldenDeals() {
    static const std::vector<GoldenDeal> deals = {
        {14,
         {9, 2, 10, 0, 12, 8, 7, 4, 3, 1, 6, 5, 13, 11},
         {1581, 1603, 1590, 1582, 1579, 1601, 1594, 1581, 1603, 1590, 1582, 1579, 1601, 1594}},
        {56,
         {51, 15, 42, 33, 9,  35, 45, 24, 29, 21, 7,  52, 55, 32, 49, 54, 44, 31, 8,  4,
          40, 11, 26, 50, 30, 39, 41, 2,  43, 28, 1,  25, 36, 16, 13, 18, 37, 48, 38, 34,
          10, 12, 27, 23, 22, 0,  47, 20, 6,  14, 19, 3,  53, 17, 5,  46},
         {1580, 1608, 1588, 1604, 1582, 1603, 1602, 1601, 1589, 1594, 1591, 1590, 1593, 1581,
          1575, 1605, 1606, 1578, 1576, 1586, 1607, 1579, 1592, 1583, 1587, 1584, 1585, 1610,
          1580, 1608, 1588, 1604, 1582, 1603, 1602, 1601, 1589, 1594, 1591, 1590, 1593, 1581,
          1575, 1605, 1606, 1578, 1576, 1586, 1607, 1579, 1592, 1583, 1587, 1584, 1585, 1610}},
    };
    return deals;
}

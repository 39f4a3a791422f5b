// What a screen reader calls a card: its place on the board and what its face shows.
#pragma once

#include <string>

#include "cards/card.h"

// "Row 1, column 2: face down", "Row 1, column 2: alif, initial form", in the user's language.
std::string spokenNameOf(const Card& card);

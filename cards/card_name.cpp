// What a screen reader calls a card, from what a sighted player sees of it: its place, then
// its back, the headphones of a sound card, or the letter in its form; and the frame of a
// card picked in the open game.
#include "cards/card_name.h"

#include <cstdio>

namespace {

// The face a sighted player sees, as words.
std::string faceOf(const Card& card) {
    if (!card.isFaceUp()) {
        // TRANSLATORS: what a screen reader says a card shows while it lies face down.
        return translate("face down");
    }
    if (!card.showsPicture()) {
        // TRANSLATORS: what a screen reader says a face-up card shows when it only plays its
        // letter's sound (it shows headphones): the letter is heard, not seen.
        return translate("sound card");
    }
    const char* format;
    switch (card.getLetterForm()) {
        // TRANSLATORS: what a screen reader says a face-up card shows: %s is the letter's name,
        // then the form it is written in, as in the Letter Forms menu.
        case LETTER_FORM_INITIAL: format = translate("%s, initial form"); break;
        case LETTER_FORM_MEDIAL: format = translate("%s, medial form"); break;
        case LETTER_FORM_FINAL: format = translate("%s, final form"); break;
        default: format = translate("%s, isolated form"); break;
    }
    char text[256];
    std::snprintf(text, sizeof text, format, translate(card.getName()));
    return text;
}

}  // namespace

std::string spokenNameOf(const Card& card) {
    std::string face = faceOf(card);
    if (card.isSelected()) {
        char text[256];
        // TRANSLATORS: a card of the open game picked as the first of a pair (it shows a black
        // frame); %s is what the card shows.
        std::snprintf(text, sizeof text, translate("%s, selected"), face.c_str());
        face = text;
    }
    char text[320];
    // TRANSLATORS: a card's name for a screen reader: its row on the board (counted from the
    // top), its column (counted from the right, the way the cards are dealt), then what it
    // shows ("face down", "sound card", or a letter and its form).
    std::snprintf(text, sizeof text, translate("Row %d, column %d: %s"), card.getRow(), card.getColumn(),
                  face.c_str());
    return text;
}

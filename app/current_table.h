// The one current board, owned by the window procedure: made by the commands, deleted only here.
#pragma once

class Card;
class Table;

Table* getCurrentTable();
// Takes ownership of a newly made board; the previous one must have been deleted.
void setCurrentTable(Table* board);
// Stops the timers that still hold this card array (a board's, about to be freed).
void stopTimersFor(Card** cards);
// Stops the timers that still hold the board's cards, deletes the board and leaves none.
void deleteCurrentTable();

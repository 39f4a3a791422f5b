// The command and private message numbers of the main window.
#pragma once

enum : unsigned {
    CMD_EXIT = 9001,
    CMD_EXPLORE_ALPHABET = 9003,
    CMD_NEW = 9004,
    CMD_ABOUT = 9006,
    CMD_MATCHING_FIRST = 9010,
    CMD_MATCHING_LAST = 9013,
    CMD_NUM_CARDS_FIRST = 9015,
    CMD_NUM_CARDS_LAST = 9020,
    CMD_SOUND_TOGGLE = 9021,
    CMD_END_GAME = 9024,
    CMD_CONTACT = 9025,
    CMD_LETTER_FORM_FIRST = 9030,
    CMD_LETTER_FORM_LAST = 9033,
    CMD_MEMORY_GAME = 9040,
    CMD_OPEN_GAME = 9041,
    CMD_STUDY_TIME_FIRST = 9060,
    CMD_STUDY_TIME_LAST = 9065,
    CMD_FONT_FIRST = 9070,
};

enum : unsigned {
    MSG_GAME_OVER_SHOWN = 0x0400 + 2,    // WM_USER+2: endGame of a board that shows results
    MSG_TURN_CARDS_DOWN = 0x0400 + 4,    // WM_USER+4: the study time is over
    MSG_BOARD_CLOSED = 0x0400 + 5,       // WM_USER+5: endGame of a board that shows none
    MSG_PLACE_NEXT_CARD = 0x0400 + 6,    // WM_USER+6: place the next card
};

enum : int { MAIN_MENU_ID = 101, ACCELERATORS_ID = 101, ICON_ID = 201, ABOUT_DIALOG_ID = 9022, CONTACT_DIALOG_ID = 9023 };

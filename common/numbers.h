// Every number the program's parts share, each named once: the menu commands, the private
// window messages, the resource numbers and the timings. Renumbering means one edit here.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The Game and About menus' commands, and the one command no menu item carries.
enum : unsigned {
    CMD_EXIT = 9001,
    CMD_EXPLORE_ALPHABET = 9003,
    CMD_NEW = 9004,
    CMD_ABOUT = 9006,
    CMD_SOUND_TOGGLE = 9021,   // the sound cues on or off; reached only from other programs
    CMD_END_GAME = 9024,
    CMD_CONTACT = 9025,
    CMD_MY_LETTERS = 9026,     // the learner's progress: the My Letters box
};

// Matching Mode: the menu items, also the stored setting.
enum : int {
    MATCHING_SOUND_TO_SOUND = 9010,
    MATCHING_PICTURE_TO_PICTURE = 9011,
    MATCHING_PICTURE_AND_SOUND = 9012,
    MATCHING_PICTURE_TO_SOUND = 9013,
    MATCHING_FIRST = MATCHING_SOUND_TO_SOUND,
    MATCHING_LAST = MATCHING_PICTURE_TO_SOUND,
};

// Number of Cards: the menu items; the setting is the count they stand for.
enum : int {
    NUM_CARDS_4 = 9015,
    NUM_CARDS_VERY_FEW = 9016,
    NUM_CARDS_FEW = 9017,
    NUM_CARDS_A_FEW_MORE = 9018,
    NUM_CARDS_MANY = 9019,
    NUM_CARDS_VERY_MANY = 9020,
    NUM_CARDS_FIRST = NUM_CARDS_4,
    NUM_CARDS_LAST = NUM_CARDS_VERY_MANY,
};

// Letter Forms: the letter form is carried everywhere as its menu command.
typedef uint32_t LetterForm;
enum : LetterForm {
    LETTER_FORM_INITIAL = 9030,
    LETTER_FORM_MEDIAL = 9031,
    LETTER_FORM_FINAL = 9032,
    LETTER_FORM_ISOLATED = 9033,
    LETTER_FORM_FIRST = LETTER_FORM_INITIAL,
    LETTER_FORM_LAST = LETTER_FORM_ISOLATED,
};

// The memory mode: no menu item; the commands come from other programs.
enum : int {
    MEMORY_MODE_MEMORY_GAME = 9040,
    MEMORY_MODE_OPEN_GAME = 9041,
    MEMORY_MODE_FIRST = MEMORY_MODE_MEMORY_GAME,
    MEMORY_MODE_LAST = MEMORY_MODE_OPEN_GAME,
};

// Study Time: the menu items, also the stored setting. 60 seconds has no menu item.
enum : int {
    STUDY_TIME_2_SECONDS = 9060,
    STUDY_TIME_4_SECONDS = 9061,
    STUDY_TIME_6_SECONDS = 9062,
    STUDY_TIME_10_SECONDS = 9063,
    STUDY_TIME_15_SECONDS = 9064,
    STUDY_TIME_30_SECONDS = 9065,
    STUDY_TIME_60_SECONDS = 9066,
    STUDY_TIME_FIRST = STUDY_TIME_2_SECONDS,
    STUDY_TIME_LAST = STUDY_TIME_30_SECONDS,
};

// The "F&ont" popup's items follow one another from here, one per font.
enum : unsigned { CMD_FONT_FIRST = 9070 };

// The private window messages, all sent with wParam and lParam 0.
enum : UINT {
    MSG_GAME_OVER_SHOWN = WM_USER + 2,   // endGame of a board that shows results
    MSG_TURN_CARDS_DOWN = WM_USER + 4,   // the study time is over
    MSG_BOARD_CLOSED = WM_USER + 5,      // endGame of a board that shows none
    MSG_PLACE_NEXT_CARD = WM_USER + 6,   // place the next card
};

// The resources the program carries, by number.
enum : int {
    MAIN_MENU_ID = 101,
    ACCELERATORS_ID = 101,
    ICON_ID = 201,
    ABOUT_DIALOG_ID = 9022,
    CONTACT_DIALOG_ID = 9023,
    MY_LETTERS_DIALOG_ID = 9027,
};

// The My Letters box's controls; "Practise these" ends the box with its own id.
enum : int { IDC_MY_LETTERS_PICTURE = 100, IDC_PRACTISE = 101, IDC_FORGET_PROGRESS = 102 };

// The main window's class, by which other programs find the running game.
inline constexpr char MAIN_WINDOW_CLASS[] = "Zarnelo";

// The boards' cues; no WAVE resource carries them, so the default sound answers.
enum : uint16_t { CUE_MATCH = 1611, CUE_MISMATCH = 1612, CUE_GAME_OVER = 1613 };

// Timings. One idle pass of the main loop is the game's unit of time.
constexpr DWORD TICK_MS = 20;
constexpr int TICKS_PER_SECOND = 1000 / TICK_MS;   // 50
constexpr int PLACE_CARD_TICKS = 1;               // the placing timer turns up one card per idle pass
constexpr DWORD SILENT_CUE_MS = 500;               // the pause in place of a cue with the sound cues off
constexpr DWORD HIGHLIGHT_HOLD_MS = 1000;          // a revealed card's highlight; outlasts every recording (410..912 ms)

// The About and Contact boxes: their templates, how they close, and a study time that waits for them.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "board/table.h"
#include "dialogs/about_dialog.h"
#include "dialogs/contact_dialog.h"
#include "platform/resources/resources.h"
#include "tests/app_fixture.h"

namespace {

// Checks the two boxes in three ways: their templates against a table of expected rows, their
// procedures and results through a scripted host, and their effect on the study time in a running
// main loop. No user is needed: host.dialogScript plays the box's life and host.dialogs records
// each box opened, so a script has to be set before the box it is meant for. The constants here
// are the style words that the rows below expect of the box and its controls.
constexpr DWORD BOX = 0x80C800C0, OK_BUTTON = 0x50010001, ICON = 0x50000003, TEXT = 0x50020000;

// Rows are matched with the template's controls by index, so their order counts as well as their
// values. An iconId of 0 is expected of controls that show no icon.
struct ControlRow {
    const char* className;
    int id;
    DWORD style;
    short x, y, cx, cy;
    int iconId;
};

// The OK button must come first and the text last, because the template test reads the button's
// label from the first control and the lines from the last.
struct BoxRow {
    int number;
    const char* title;
    short cx, cy;
    std::vector<ControlRow> controls;
    std::vector<std::string> lines;   // the text's lines; one ending in "to " or ": " is followed by an address
};

// The length check comes first because size() - 3 would wrap round on a shorter line. "Website
// address: " gives true; an empty line gives false and is then compared whole.
bool followedByAddress(const std::string& line) {
    return line.size() >= 3 && (line.compare(line.size() - 3, 3, "to ") == 0 || line.compare(line.size() - 2, 2, ": ") == 0);
}

const BoxRow boxes[] = {
    {9022,
     "About Zarnelo",
     200,
     118,
     {{"BUTTON", 1, OK_BUTTON, 150, 98, 45, 14, 0}, {"STATIC", 201, ICON, 8, 8, 0, 0, 201},
      {"STATIC", 50, TEXT, 35, 8, 144, 88, 0}},
     {"Zarnelo", "Version " ZARNELO_VERSION, "(" ZARNELO_RELEASE_DAY_TEXT ")",
      // the name's spaces are no-break spaces: a line never breaks inside it
      "Copyright (C) " ZARNELO_COPYRIGHT_YEARS " the\u00A0Zarnelo\u00A0developers", "Written by the\u00A0Zarnelo\u00A0developers",
      "Released under the MIT licence.", " ", " Please share it with others."}},
    {9023,
     "Contact the Developer",
     200,
     115,
     {{"BUTTON", 1, OK_BUTTON, 150, 95, 45, 14, 0}, {"STATIC", 50, TEXT, 35, 8, 144, 85, 0}},
     {"To contact the Software Developer send an email to ", "",
      " Comments, suggestions, requests and inquiries are welcome.", "  Thank you for using my software. ", "",
      "Website address: "}},
};

// Empty lines are kept, since the boxes use them for spacing: "a\n\nb" gives "a", "" and "b". The
// closing null ends a line just as a newline does, so the last line is not lost and an empty text
// gives one empty line.
std::vector<std::string> linesOf(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* c = text;; ++c) {
        if (*c == '\n' || *c == '\0') {
            lines.push_back(line);
            line.clear();
            if (*c == '\0') break;
        } else {
            line += *c;
        }
    }
    return lines;
}

class DialogsTest : public MainWindowTest {};

TEST_F(DialogsTest, TemplatesAsTheBoxesShowThem) {
    for (const BoxRow& box : boxes) {
        SCOPED_TRACE(box.number);
        const platform::DialogTemplate* found = platform::findDialogTemplate(box.number);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->style, BOX);
        EXPECT_EQ(found->x, 0);
        EXPECT_EQ(found->y, 0);
        EXPECT_EQ(found->cx, box.cx);
        EXPECT_EQ(found->cy, box.cy);
        EXPECT_STREQ(found->title, box.title);
        EXPECT_STREQ(found->fontName, "MS Shell Dlg");
        EXPECT_EQ(found->pointSize, 8);
        // The loop below indexes both lists with one counter, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(found->controls.size(), box.controls.size());
        for (size_t i = 0; i < box.controls.size(); ++i) {
            const ControlRow& want = box.controls[i];
            const platform::DialogControlTemplate& got = found->controls[i];
            SCOPED_TRACE(want.id);
            EXPECT_STREQ(got.className, want.className);
            EXPECT_EQ(got.id, want.id);
            EXPECT_EQ(got.style, want.style);
            EXPECT_EQ(std::vector<short>({got.x, got.y, got.cx, got.cy}), std::vector<short>({want.x, want.y, want.cx, want.cy}));
            EXPECT_EQ(got.iconId, want.iconId);
        }
        EXPECT_STREQ(found->controls[0].text, "&OK");
        const std::vector<std::string> lines = linesOf(found->controls.back().text);
        ASSERT_EQ(lines.size(), box.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& want = box.lines[i];
            // Only the words before the address are pinned. The line must run on for at least four
            // more characters, so a missing address fails while a changed one passes.
            if (followedByAddress(want)) {
                EXPECT_EQ(lines[i].substr(0, want.size()), want) << i;
                EXPECT_GT(lines[i].size(), want.size() + 3) << i;
            } else {
                EXPECT_EQ(lines[i], want) << i;
            }
        }
    }
}

// The About box tells the truth about the licence the program ships under: the holder and
// years of LICENSE's copyright line, and the licence named in its title.
TEST_F(DialogsTest, TheAboutBoxStatesTheShippedLicence) {
    std::ifstream licenseFile(std::string(ZARNELO_SOURCE_DIR) + "/LICENSE");
    ASSERT_TRUE(licenseFile.is_open());
    std::string title, line, copyright;
    // The title is read on its own first, so the loop starts at the second line.
    std::getline(licenseFile, title);
    while (std::getline(licenseFile, line)) {
        // The prefix is 14 characters long, so substr(14) leaves the years and the holder. The new
        // prefix has the capital C that the box shows, which lets the two lines be compared
        // directly.
        if (line.rfind("Copyright (c) ", 0) == 0) copyright = "Copyright (C) " + line.substr(14);
    }
    ASSERT_EQ(title, "MIT License");
    ASSERT_FALSE(copyright.empty());

    const platform::DialogTemplate* about = platform::findDialogTemplate(9022);
    ASSERT_NE(about, nullptr);
    const std::vector<std::string> lines = linesOf(about->controls.back().text);
    ASSERT_GE(lines.size(), 6u);
    std::string shown = lines[3];   // its no-break spaces read as spaces
    // A no-break space is two bytes in UTF-8, hence the length of 2. Each turn removes one, so the
    // loop ends when none is left.
    for (size_t at; (at = shown.find("\u00A0")) != std::string::npos;) shown.replace(at, 2, " ");
    EXPECT_EQ(shown, copyright);
    EXPECT_NE(lines[5].find("MIT licence"), std::string::npos) << lines[5];
    for (const std::string& each : lines) EXPECT_EQ(each.find("rights reserved"), std::string::npos) << each;
}

TEST_F(DialogsTest, OkEscAndTheCloseBox) {
    // The results are those of DialogBoxParam: 1 is IDOK, 2 is IDCANCEL and -1 means that no box
    // was made. The close box must give the same 2 as Esc.
    const struct {
        const char* name;
        TestWindowHost::DialogScript script;
        INT_PTR result;
    } cases[] = {
        {"OK or Enter", TestWindowHost::pressOk, 1},
        {"Esc", TestWindowHost::pressButton(IDCANCEL), 2},
        {"close box",
         [](HWND dialog, const platform::DialogTemplate&) {
             platform::sendDialogMessage(dialog, WM_INITDIALOG, 0, 0);
             platform::sendDialogMessage(dialog, WM_CLOSE, 0, 0);
             return true;
         },
         2},
        {"the box cannot be made", [](HWND, const platform::DialogTemplate&) { return false; }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.dialogScript = c.script;
        // Records pile up from case to case; without this the count of two would hold only for the
        // first.
        host.dialogs.clear();
        EXPECT_EQ(AboutDialog().show(window), c.result);
        EXPECT_EQ(ContactDialog().show(window), c.result);
        ASSERT_EQ(host.dialogs.size(), 2u);
        EXPECT_EQ(host.dialogs[0].title, "About Zarnelo");
        EXPECT_EQ(host.dialogs[1].title, "Contact the Developer");
        EXPECT_EQ(host.dialogs[0].owner, window);
    }
}

TEST_F(DialogsTest, ProceduresAnswerOnlyTheirMessages) {
    // Both procedures run on the About template, so only the procedure differs between the turns.
    for (DLGPROC procedure : {&aboutDialogProc, &contactDialogProc}) {
        bool stillOpenAfterOtherCommand = false;
        host.dialogScript = [&](HWND dialog, const platform::DialogTemplate&) {
            EXPECT_EQ(platform::sendDialogMessage(dialog, WM_INITDIALOG, 0, 0), TRUE);
            EXPECT_EQ(procedure(dialog, WM_PAINT, 0, 0), FALSE);
            // 50 is the text's id: the command is answered with TRUE, yet the box must stay open.
            EXPECT_EQ(procedure(dialog, WM_COMMAND, 50, 0), TRUE);
            stillOpenAfterOtherCommand = !platform::dialogEnded(dialog);
            // The high word of wParam carries a notification code. With 1 there the value is
            // 0x10001, so the procedure has to compare the low word alone to find IDOK.
            EXPECT_EQ(procedure(dialog, WM_COMMAND, IDOK | (1u << 16), 0), TRUE);
            EXPECT_TRUE(platform::dialogEnded(dialog));
            return true;
        };
        EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(9022), window, procedure, 0), 1);
        EXPECT_TRUE(stillOpenAfterOtherCommand);
    }
}

TEST_F(DialogsTest, TheAboutMenuOpensBothBoxesOwnedByTheWindow) {
    command(9006);
    command(9025);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].title, "About Zarnelo");
    EXPECT_EQ(host.dialogs[1].title, "Contact the Developer");
    EXPECT_EQ(host.dialogs[1].owner, window);
}

// The main loop stands still while a box is open, so the study time counts only passes
// made outside it: the cards turn down after as many passes, later by the box's time.
TEST_F(DialogsTest, AnOpenBoxDelaysTheTurningOfTheCards) {
    constexpr uint64_t boxOpenMs = 5000;
    struct Run {
        size_t passes;
        uint64_t milliseconds;
        bool facedDown;
    };
    // Plays one game through the real message loop, driven by a hook with a step counter: 0 posts
    // the start command, 1 waits for the study timer to run, 2 waits for its end, and 3 does the
    // same once the box has been asked for. Passes are counted by the fake clock's sleeps.
    auto study = [&](bool openBox) {
        Run run{0, 0, false};
        int step = 0;
        size_t studyPass = 0;
        uint64_t studyStart = 0;
        host.dialogScript = [&](HWND dialog, const platform::DialogTemplate& t) {
            // This moves the time on without a sleep, so the box adds milliseconds but no passes.
            fakeClock.advance(boxOpenMs);   // the player reads the box for a while
            return TestWindowHost::pressOk(dialog, t);
        };
        host.onProcessEvents = [&] {
            const size_t passes = fakeClock.sleeps().size();
            if (step == 0) {
                PostMessageA(window, WM_COMMAND, 9004, 0);
                step = 1;
            } else if (step == 1 && FlipOverTimer::isRunning()) {
                studyPass = passes;
                studyStart = fakeClock.nowMilliseconds();
                step = 2;
            } else if (step == 2 && openBox && passes == studyPass + 10) {
                PostMessageA(window, WM_COMMAND, 9006, 0);
                step = 3;
            } else if ((step == 2 || step == 3) && !FlipOverTimer::isRunning()) {
                run.passes = passes - studyPass;
                run.milliseconds = fakeClock.nowMilliseconds() - studyStart;
                run.facedDown = !getCurrentTable()->getCards()[0]->isFaceUp();
                PostQuitMessage(0);
                step = 4;
            }
        };
        EXPECT_EQ(runMessageLoop(window, instance), 0);
        // The hook refers to locals of this call, so it must be gone before they are.
        host.onProcessEvents = nullptr;
        command(9024);
        return run;
    };
    command(9015);   // 4 cards
    command(9011);   // pictures only: no recordings stretch the passes
    command(9060);   // 2 seconds: 100 ticks
    const Run plain = study(false);
    const Run withBox = study(true);
    EXPECT_EQ(plain.passes, 101u);
    EXPECT_EQ(withBox.passes, plain.passes);
    // Equal passes with 5000 ms more on the clock show that the box held the study up and used
    // none of it.
    EXPECT_EQ(withBox.milliseconds, plain.milliseconds + boxOpenMs);
    EXPECT_TRUE(plain.facedDown);
    EXPECT_TRUE(withBox.facedDown);
    // One record for two runs: only the second opened a box.
    EXPECT_EQ(host.dialogs.size(), 1u);
}

}  // namespace

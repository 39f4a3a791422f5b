// The learner's progress: the facts a play leaves, the practice deal's rule, and the progress file.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/current_table.h"
#include "board/open_table.h"
#include "board/table.h"
#include "common/numbers.h"
#include "dialogs/my_letters_picture.h"
#include "platform/user/dialog_model.h"
#include "progress/learner_record.h"
#include "progress/practice_rule.h"
#include "progress/progress.h"
#include "progress/progress_file.h"
#include "progress/progress_table.h"
#include "settings/settings.h"
#include "tests/app_fixture.h"
#include "tests/support/board_fixture.h"
#include "tests/support/year_of_play.h"

namespace {

// The letters the tests use, by their place in the table.
constexpr uint32_t ALIF = 1575, BAA = 1576, TAA = 1578, THAA = 1579, JIIM = 1580, HAA = 1581, KHAA = 1582,
                   DAAL = 1583, NUUN = 1606, YAA = 1610;
// Shorthand for the two forms and two matching modes the tests use most. The record keeps its
// facts apart by form and counts each mistake under its mode, so a check that names another form
// or mode reads another count.
constexpr LetterForm ISOLATED = LETTER_FORM_ISOLATED, INITIAL = LETTER_FORM_INITIAL;
constexpr int PICTURES = MATCHING_PICTURE_TO_PICTURE, SOUNDS = MATCHING_SOUND_TO_SOUND;

// Two cards turned one after the other. Equal letters make a found pair, and different ones a
// mismatch in which first was taken for second.
struct Try {
    uint32_t first, second;
};

// ----- The facts the plays leave -----------------------------------------------------------

struct PlaysCase {
    const char* name;
    std::vector<std::vector<Try>> games;   // the tries of each game, in order
    uint32_t letter;                       // the letter looked at afterwards
    // Filled in the order box, last game, found at once, found later, missed. Box 0 means the
    // letter was never turned, and real boxes run from 1 to 5.
    LetterProgress expected;               // its progress in the isolated form
};

class ProgressPlaysTest : public GameStateTest, public ::testing::WithParamInterface<PlaysCase> {};

// Each inner list is played as a game of its own. The call to beginProgressGame both counts the
// game and forgets which cards were turned before, which decides whether a later find counts as at
// once or as later.
TEST_P(ProgressPlaysTest, EachTryLeavesItsFacts) {
    const PlaysCase& c = GetParam();
    for (const std::vector<Try>& game : c.games) {
        beginProgressGame();
        for (const Try& t : game) noteProgressTry(t.first, t.second, ISOLATED, PICTURES);
    }
    const LetterProgress& got = progressRecord().letter(c.letter, ISOLATED);
    EXPECT_EQ(got.box, c.expected.box);
    EXPECT_EQ(got.lastGame, c.expected.lastGame);
    EXPECT_EQ(got.foundAtOnce, c.expected.foundAtOnce);
    EXPECT_EQ(got.foundLater, c.expected.foundLater);
    EXPECT_EQ(got.missed, c.expected.missed);
    EXPECT_EQ(progressRecord().games(), static_cast<int>(c.games.size()));
}

// Traced for the known letter that is missed: three games found at once take baa through boxes 2,
// 3 and 4. In game 4 the mismatch drops it to box 1, and the find after it counts as later and
// raises nothing, which leaves {1, 4, 3, 1, 1}. In the case of the new game, taa is missed in game
// 1 (box 1), yet its find in game 2 counts as at once and lifts it to box 2.
INSTANTIATE_TEST_SUITE_P(
    Plays, ProgressPlaysTest,
    ::testing::Values(
        PlaysCase{"FoundAtOnceRisesFromTheFirstBox", {{{BAA, BAA}}}, BAA, {2, 1, 1, 0, 0}},
        PlaysCase{"EachGameFoundAtOnceRisesABoxUpToTheLast",
                  {{{BAA, BAA}}, {{BAA, BAA}}, {{BAA, BAA}}, {{BAA, BAA}}, {{BAA, BAA}}},
                  BAA,
                  {5, 5, 5, 0, 0}},
        PlaysCase{"TheLetterTurnedFirstInAMismatchIsMissedAndFoundLater",
                  {{{TAA, THAA}, {TAA, TAA}}},
                  TAA,
                  {1, 1, 0, 1, 1}},
        PlaysCase{"TheLetterTakenForItIsMissedToo", {{{TAA, THAA}, {TAA, TAA}}}, THAA, {1, 1, 0, 0, 1}},
        PlaysCase{"AMissSendsAKnownLetterBackToTheFirstBox",
                  {{{BAA, BAA}}, {{BAA, BAA}}, {{BAA, BAA}}, {{NUUN, BAA}, {BAA, BAA}}},
                  BAA,
                  {1, 4, 3, 1, 1}},
        PlaysCase{"ANewGameForgetsTheCardsTurnedInTheLastOne",
                  {{{TAA, THAA}}, {{TAA, TAA}}},
                  TAA,
                  {2, 2, 1, 0, 1}},
        PlaysCase{"ALetterNeverTurnedHasNoBox", {{{TAA, THAA}, {TAA, TAA}}}, ALIF, {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count has a direction: taa taken for thaa is not thaa taken for taa. The four tries
// therefore land in three separate counters, and only confusions() puts the directions and modes
// together.
TEST_F(GameStateTest, AMismatchNotesWhichLetterWasTakenForWhichInItsFormAndMode) {
    beginProgressGame();
    noteProgressTry(TAA, THAA, ISOLATED, SOUNDS);
    noteProgressTry(TAA, THAA, ISOLATED, SOUNDS);
    noteProgressTry(THAA, TAA, ISOLATED, PICTURES);
    noteProgressTry(TAA, NUUN, INITIAL, SOUNDS);
    const LearnerRecord& record = progressRecord();
    EXPECT_EQ(record.timesTakenFor(TAA, THAA, ISOLATED, SOUNDS), 2);
    EXPECT_EQ(record.timesTakenFor(THAA, TAA, ISOLATED, SOUNDS), 0);
    EXPECT_EQ(record.timesTakenFor(THAA, TAA, ISOLATED, PICTURES), 1);
    EXPECT_EQ(record.timesTakenFor(TAA, NUUN, INITIAL, SOUNDS), 1);
    EXPECT_EQ(record.letter(NUUN, ISOLATED).box, 0) << "a form's facts stay in that form";

    // Both ways and every mode add up, most often first.
    const std::vector<Confusion> isolated = record.confusions(ISOLATED);
    // The taa and nuun mismatch happened in the initial form, so the isolated list holds a single
    // pair.
    ASSERT_EQ(isolated.size(), 1u);
    EXPECT_EQ(isolated[0].first, TAA);
    EXPECT_EQ(isolated[0].second, THAA);
    // 2 by sound with taa turned first, plus 1 by picture with thaa turned first.
    EXPECT_EQ(isolated[0].times, 3);
}

// The board tells the record what the learner turned: one game on each kind of board.
class ProgressFromTheBoardTest : public BoardTest, public ::testing::WithParamInterface<bool> {};

// The clicks go through the real board code rather than noteProgressTry, so this covers the link
// between a board and the record. The parameter picks the board, and both kinds must leave the
// same facts.
TEST_P(ProgressFromTheBoardTest, AMismatchThenThePairsLeaveTheirFacts) {
    const bool openGame = GetParam();
    chooseSettings(4, PICTURES);
    // The game is begun by hand before the deal. The count of 1 at the end also shows that dealing
    // through the fixture begins no second game.
    beginProgressGame();
    if (openGame) deal<OpenTable>();
    else deal<Table>();
    // The memory game has to be brought to its matching stage before it is clicked; the open game
    // is clicked straight after the deal.
    if (!openGame) runToMatching();
    // Cards 0 and 1 carry the two letters; 2 and 3 their partners.
    const uint32_t first = cardAt(0)->getLetter(), second = cardAt(1)->getLetter();
    // The clicks go in twos: 0 with 1 is the mismatch, then 0 with 2 and 1 with 3 are the pairs.
    // Both letters were missed in this game by then, so both finds count as later and not as at
    // once.
    clickCard(0);
    clickCard(1);
    clickCard(0);
    clickCard(2);
    clickCard(1);
    clickCard(3);
    const LearnerRecord& record = progressRecord();
    EXPECT_EQ(record.timesTakenFor(first, second, ISOLATED, PICTURES), 1);
    EXPECT_EQ(record.letter(first, ISOLATED).missed, 1);
    EXPECT_EQ(record.letter(first, ISOLATED).foundLater, 1);
    EXPECT_EQ(record.letter(second, ISOLATED).missed, 1);
    EXPECT_EQ(record.letter(second, ISOLATED).foundLater, 1);
    EXPECT_EQ(record.games(), 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, ProgressFromTheBoardTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OpenGame" : "MemoryGame"); });

// ----- The practice deal's letters -----------------------------------------------------------

struct PracticeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table below can't capture anything. They
    // build their facts on the record they are given.
    void (*play)(LearnerRecord& record);   // the record the rule chooses from
    int count;
    // In the order the rule gives them, since the test compares whole vectors and a right set in a
    // wrong order fails.
    std::vector<uint32_t> expected;
};

class PracticeRuleTest : public ::testing::TestWithParam<PracticeCase> {};

// The rule is called on a record built here, without the program's own record or its file, so a
// case depends only on what its play function notes.
TEST_P(PracticeRuleTest, ChoosesTheLettersTheRuleGives) {
    LearnerRecord record;
    GetParam().play(record);
    EXPECT_EQ(choosePracticeLetters(record, ISOLATED, GetParam().count), GetParam().expected);
}

// A game of its own in which letter was found at once.
void foundInAGame(LearnerRecord& record, uint32_t letter) {
    // The new game must begin before the find is noted, because the find is stamped with the
    // current game and the wait until the letter is due runs from there.
    record.beginGame();
    record.noteFound(letter, ISOLATED, true);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PracticeRuleTest,
    ::testing::Values(
        PracticeCase{"NothingPlayedDealsTheFirstLettersOfTheTable", [](LearnerRecord&) {}, 3, {ALIF, BAA, TAA}},
        PracticeCase{"AMissedLetterComesFirstBesideTheLetterTakenForIt",
                     [](LearnerRecord& r) {
                         // A mismatch counts as a miss for both letters, so jiim is missed 3
                         // times, haa 2 and khaa 1. The fourth place goes to baa, the first letter
                         // of the table with no box yet, ahead of alif in box 2.
                         r.beginGame();
                         r.noteMismatch(JIIM, KHAA, ISOLATED, PICTURES);
                         r.noteMismatch(JIIM, HAA, ISOLATED, PICTURES);
                         r.noteMismatch(JIIM, HAA, ISOLATED, PICTURES);
                         r.noteFound(ALIF, ISOLATED, true);
                     },
                     4,
                     // jiim missed most, then its most frequent partner Haa; khaa is due too
                     // (missed once); alif, in box 2 and played in this game, is not due yet.
                     {JIIM, HAA, KHAA, BAA}},
        PracticeCase{"AHigherBoxComesRoundLess",
                     [](LearnerRecord& r) {
                         // Three games are played in all. Alif has reached its turn and comes
                         // first. Baa has not, so the second place is filled from the lowest box,
                         // which gives taa, never played, and not baa in box 3.
                         foundInAGame(r, ALIF);                     // box 2 in game 1: due in game 3
                         foundInAGame(r, BAA), foundInAGame(r, BAA);   // box 3 in game 3: due in game 7
                     },
                     2,
                     {ALIF, TAA}},
        PracticeCase{"TheRestFillsLowestBoxFirst",
                     [](LearnerRecord& r) {
                         // One game holds all the finds, so every letter has the same last game
                         // and only the boxes differ.
                         r.beginGame();
                         for (uint32_t letter : LearnerRecord::letterCodes()) {
                             r.noteFound(letter, ISOLATED, true);
                             // The record raises a box at each noteFound at once, even twice in
                             // one game; it is left to the caller to report a letter as found at
                             // once only when it was. Daal and yaa tie in box 2 and come out in
                             // table order.
                             if (letter != YAA && letter != DAAL) r.noteFound(letter, ISOLATED, true);
                         }
                     },
                     2,
                     // yaa and daal stayed in box 2, the others rose to box 3: none is due yet.
                     {DAAL, YAA}},
        PracticeCase{"NeverMoreThanTheAlphabet", [](LearnerRecord&) {}, 40,
                     std::vector<uint32_t>(LearnerRecord::letterCodes().begin(), LearnerRecord::letterCodes().end())}),
    [](const auto& info) { return std::string(info.param.name); });

// ----- The progress file ---------------------------------------------------------------------

LearnerRecord aPlayedRecord() {
    // A small record that reaches all the corners of the file format: four forms, letters with and
    // without a miss, a find of each kind, and mistakes in several modes. Several tests compare
    // with it, and two of them spell out lines of its text, so a change here changes what they
    // expect.
    LearnerRecord record;
    record.beginGame();
    record.noteFound(BAA, ISOLATED, true);
    record.noteMismatch(TAA, THAA, ISOLATED, SOUNDS);
    // The same mistake as above in another mode. The file keeps one line for the pair with a count
    // for each mode, which is why the confused line carries two ones.
    record.noteMismatch(TAA, THAA, ISOLATED, MATCHING_PICTURE_TO_SOUND);
    record.beginGame();
    record.noteMismatch(NUUN, YAA, INITIAL, MATCHING_PICTURE_AND_SOUND);
    record.noteFound(NUUN, INITIAL, false);
    record.noteFound(JIIM, LETTER_FORM_MEDIAL, true);
    record.noteFound(DAAL, LETTER_FORM_FINAL, true);
    return record;
}

// The whole record is compared after a round trip, then two lines are pinned as text, so a change
// that writes and reads a new layout consistently still shows up here.
TEST(ProgressFileTest, ARecordReadsBackAsItWasWritten) {
    const LearnerRecord record = aPlayedRecord();
    const std::string text = formatProgressFile(record);
    LearnerRecord read;
    ASSERT_TRUE(parseProgressFile(text, &read)) << text;
    EXPECT_TRUE(read == record);
    // The newlines on both sides pin the entire line. Its numbers are box 2, last game 1, found at
    // once 1, found later 0, missed 0, and the letter itself is written in UTF-8.
    EXPECT_NE(text.find("\nletter \xD8\xA8 2 1 1 0 0\n"), std::string::npos) << "baa, as a teacher reads it:\n" << text;
    EXPECT_NE(text.find("\nconfused \xD8\xAA \xD8\xAB 1 0 0 1\n"), std::string::npos) << text;
}

TEST(ProgressFileTest, ADamagedTextIsNeverTakenInPart) {
    const std::string good = formatProgressFile(aPlayedRecord());
    // Holds what stands before the word games, that is the header. The cases build on it so that
    // each one fails for its own reason and not for a bad header.
    const std::string afterMagic = good.substr(0, good.find("games"));
    const struct {
        // Named in the failure message, since all the cases share one loop.
        const char* name;
        std::string text;
    } damaged[] = {
        {"no header line", "games 3\n"},
        {"a newer format", "zarnelo-progress 2\ngames 3\n"},
        {"an unknown line", afterMagic + "games 3\nscore 12\n"},
        {"a letter before any form", afterMagic + "letter \xD8\xA8 1 1 0 0 1\n"},
        {"a letter outside the table", afterMagic + "form isolated\nletter xy 1 1 0 0 1\n"},
        {"a box past the last", afterMagic + "form isolated\nletter \xD8\xA8 6 1 0 0 1\n"},
        {"a count missing", afterMagic + "form isolated\nletter \xD8\xA8 1 1 0 0\n"},
        {"a negative count", afterMagic + "form isolated\nconfused \xD8\xAA \xD8\xAB 1 -1 0 0\n"},
        {"a letter taken for itself", afterMagic + "form isolated\nconfused \xD8\xAA \xD8\xAA 1 0 0 0\n"},
        {"a good file cut short in a line", good.substr(0, good.rfind(' '))},
    };
    for (const auto& d : damaged) {
        // Starts out filled, so an empty record afterwards proves that a failed parse clears its
        // target and leaves neither the old facts nor the lines read before the damage.
        LearnerRecord read = aPlayedRecord();
        EXPECT_FALSE(parseProgressFile(d.text, &read)) << d.name;
        EXPECT_TRUE(read.isEmpty()) << d.name;
    }
}

// Only the size is a limit here. The time taken is put in the test report and never checked, so a
// slow machine can't fail the test.
TEST(ProgressFileTest, AYearOfPlayStaysUnderAHundredKilobytes) {
    // More kinds of confusion than any learner makes, so the file is as large as it gets.
    const LearnerRecord record = aYearOfPlay();
    // A steady clock, so a change of the system time during the run can't distort the figure.
    const auto started = std::chrono::steady_clock::now();
    const std::string text = formatProgressFile(record);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(text.size(), 100u * 1024u);
    RecordProperty("bytes", static_cast<int>(text.size()));
    RecordProperty("format_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    // A full-sized record must also survive the round trip, not just the small one above.
    LearnerRecord read;
    EXPECT_TRUE(parseProgressFile(text, &read));
    EXPECT_TRUE(read == record);
}

// Traced for taa: it is in all three mismatches, so it is missed 3 times. Thaa counts 2 because
// both directions are added, and nuun counts 1. Its one find came later, so found is 1 and found
// at once is 0. Rows follow the table's order of letters, and a letter with no confusions keeps an
// empty last column.
TEST(ProgressTableTest, ARowPerLetterPlayedInEachFormWithTheLettersConfusedWithIt) {
    LearnerRecord record;
    record.beginGame();
    record.noteMismatch(TAA, THAA, ISOLATED, SOUNDS);
    record.noteMismatch(NUUN, TAA, ISOLATED, PICTURES);
    record.noteMismatch(THAA, TAA, ISOLATED, PICTURES);
    record.noteFound(TAA, ISOLATED, false);
    record.noteFound(BAA, INITIAL, true);
    EXPECT_EQ(progressTable(record),
              "letter\tname\tform\tbox\tfound\tfound at once\tmissed\tconfused with\n"
              "\xD8\xA8\tbaa\tinitial\t2\t1\t1\t0\t\n"
              "\xD8\xAA\ttaa\tisolated\t1\t1\t0\t3\t\xD8\xAB 2, \xD9\x86 1\n"
              "\xD8\xAB\tthaa\tisolated\t1\t0\t0\t2\t\xD8\xAA 2\n"
              "\xD9\x86\tnuun\tisolated\t1\t0\t0\t1\t\xD8\xAA 1\n");
}

// The record in the user's data folder: read at its first use, saved whole when it changed.
class ProgressStoreTest : public GameStateTest {
protected:
    std::string dataFolder() const { return settingsFolder->path() + "/data"; }
    // The default name is the progress file itself; other names reach its neighbours, such as the
    // copy of a damaged file.
    std::string file(const char* name = "progress") const { return dataFolder() + "/" + name; }
    // Makes the folder first, because opening a stream creates no folders. The stream is a
    // temporary, so the text is on disk when the statement ends. Call this before the first use of
    // the record in a test, since the file is read at that first use.
    void write(const std::string& text) const {
        std::filesystem::create_directories(dataFolder());
        std::ofstream(file(), std::ios::binary) << text;
    }
    // A file that is missing or can't be opened gives an empty string rather than an error.
    std::string read(const char* name = "progress") const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Sorted because a directory is listed in no set order. The folder must exist, or the iterator
    // throws.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The smallest change that gives saveProgress something to write.
    void playAMismatch() {
        beginProgressGame();
        noteProgressTry(TAA, THAA, ISOLATED, PICTURES);
    }
};

// Saving an unchanged record succeeds without touching the disk: not even the folder is made.
TEST_F(ProgressStoreTest, NothingPlayedWritesNothing) {
    EXPECT_TRUE(progressRecord().isEmpty());
    EXPECT_TRUE(saveProgress());
    EXPECT_FALSE(std::filesystem::exists(dataFolder()));
}

TEST_F(ProgressStoreTest, APlaySavedIsThereAtTheNextStartWhole) {
    write(formatProgressFile(aPlayedRecord()));
    // The first use of the record, which reads the file just written; this mismatch is then added
    // as the third game.
    playAMismatch();
    ASSERT_TRUE(saveProgress());
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"progress"}) << "no temporary file is left";
    // Masked to the permission bits, which must be read and write for the owner and nothing for
    // anyone else.
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Drops the record held in memory, so the next use has to read the file again. Without it the
    // comparison would only see what was never unloaded.
    resetProgressForTests();   // the next start
    LearnerRecord expected = aPlayedRecord();
    expected.beginGame();
    expected.noteMismatch(TAA, THAA, ISOLATED, PICTURES);
    EXPECT_TRUE(progressRecord() == expected);
}

TEST_F(ProgressStoreTest, ADamagedFileStartsAfreshAndIsKeptAside) {
    // The header and the first lines are good and the last line is not, so this also shows that
    // the 4 games read before the damage are dropped.
    const std::string damaged = "zarnelo-progress 1\ngames 4\nform isolated\nletter ?? 1\n";
    write(damaged);
    EXPECT_TRUE(progressRecord().isEmpty());
    // Checked before anything is played: the damaged text is put aside by the save, not by the
    // read.
    EXPECT_EQ(read(), damaged) << "reading changes nothing";
    playAMismatch();
    ASSERT_TRUE(saveProgress());
    EXPECT_EQ(read("progress.damaged"), damaged);
    LearnerRecord saved;
    ASSERT_TRUE(parseProgressFile(read(), &saved));
    // Only the mismatch just played. With the 4 games of the damaged file carried over it would be
    // 5.
    EXPECT_EQ(saved.games(), 1);
    EXPECT_NE(traceCapture.text().find("progress is damaged"), std::string::npos);
}

TEST_F(ProgressStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    // Something does exist at the path but can't be read as a file, which is a different case from
    // no file at all and from damaged text.
    std::filesystem::create_directories(file());   // a folder where the file should be
    playAMismatch();
    EXPECT_TRUE(progressRecord().letter(TAA, ISOLATED).missed == 1) << "the game goes on with what it sees";
    // Returns true although nothing is stored. The checks below show that the folder stays, with
    // no temporary file or copy beside it.
    EXPECT_TRUE(saveProgress());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"progress"});
    const std::string trace = traceCapture.text();
    // The trace is searched again from one place past the first hit, so a second message from the
    // later read or save would be found.
    const size_t said = trace.find("cannot read the learner's progress");
    ASSERT_NE(said, std::string::npos);
    EXPECT_EQ(trace.find("cannot read the learner's progress", said + 1), std::string::npos) << "said once";
}

TEST_F(ProgressStoreTest, ForgettingEmptiesTheFileAtTheNextSave) {
    write(formatProgressFile(aPlayedRecord()));
    EXPECT_FALSE(progressRecord().isEmpty());
    // Forgetting counts as a change, so the save below writes an empty record over the old file
    // instead of skipping it.
    forgetProgress();
    ASSERT_TRUE(saveProgress());
    // Filled beforehand, so that the emptiness checked below has to come from the file.
    LearnerRecord saved = aPlayedRecord();
    ASSERT_TRUE(parseProgressFile(read(), &saved));
    EXPECT_TRUE(saved.isEmpty());
}

}  // namespace

// ----- The practice game and the save points, in the program's own window ------------------

namespace {

class ProgressWindowTest : public MainWindowTest {
protected:
    // The letters on the current board, sorted.
    std::vector<uint32_t> lettersDealt() const {
        std::vector<uint32_t> letters;
        // There is no board between games. The loop condition tests for that, and the result is
        // then an empty list.
        const Table* board = getCurrentTable();
        for (int i = 0; board != nullptr && i < board->getNumCards(); ++i) letters.push_back(board->getCards()[i]->getLetter());
        std::sort(letters.begin(), letters.end());
        // Each letter lies on more than one card, and unique drops only neighbours that are equal,
        // so the sort has to come first.
        letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
        return letters;
    }
    std::string progressFile() const { return settingsFolder->path() + "/data/progress"; }
};

TEST_F(ProgressWindowTest, PractiseTheseDealsTheChosenLettersAndTheNextNewDealsAsBefore) {
    // The number of cards sets how many letters the practice deal asks the rule for, so it must
    // agree with the 4 passed to choosePracticeLetters below.
    onNumCardsSelect(NUM_CARDS_VERY_FEW);   // 8 cards: 4 letters
    beginProgressGame();
    noteProgressTry(JIIM, HAA, ISOLATED, MATCHING_PICTURE_AND_SOUND);
    noteProgressTry(DAAL, YAA, ISOLATED, MATCHING_PICTURE_AND_SOUND);
    // Worked out before onPractise, which begins a game and so changes the record the rule looks
    // at. It is sorted because lettersDealt gives its letters sorted.
    std::vector<uint32_t> chosen = choosePracticeLetters(progressRecord(), ISOLATED, 4);
    std::sort(chosen.begin(), chosen.end());
    ASSERT_EQ(chosen, (std::vector<uint32_t>{JIIM, HAA, DAAL, YAA}));

    onPractise(window);
    EXPECT_EQ(lettersDealt(), chosen);
    EXPECT_EQ(progressRecord().games(), 2) << "a practice game is a game";

    // New deals from the whole alphabet again: the same deal as New gives for the same seed.
    command(CMD_END_GAME);
    // The same seed before both deals, so a difference between them could only come from what the
    // practice game left behind.
    crt::srand(7);
    command(CMD_NEW);
    const std::vector<uint32_t> afterPractice = lettersDealt();
    // The running game has to end first, as New is not on offer during a game.
    command(CMD_END_GAME);
    resetProgressForTests();
    crt::srand(7);
    command(CMD_NEW);
    EXPECT_EQ(lettersDealt(), afterPractice);
}

TEST_F(ProgressWindowTest, TheProgressIsSavedWhenTheSessionEndsAndWhenTheWindowCloses) {
    beginProgressGame();
    noteProgressTry(TAA, THAA, ISOLATED, PICTURES);
    // TRUE says that the session is really ending. SendMessage returns only when the window has
    // handled it, so the file can be read on the next line.
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    LearnerRecord saved;
    {
        // The block closes this stream before the program writes the file a second time.
        std::ifstream in(progressFile());
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(parseProgressFile(text.str(), &saved));
    }
    EXPECT_EQ(saved.timesTakenFor(TAA, THAA, ISOLATED, PICTURES), 1);

    // Still the same game, in which taa was missed, so this find counts as later. It also changes
    // the record again, which gives the closing window something new to save.
    noteProgressTry(TAA, TAA, ISOLATED, PICTURES);
    DestroyWindow(window);
    std::ifstream in(progressFile());
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(parseProgressFile(text.str(), &saved));
    EXPECT_EQ(saved.letter(TAA, ISOLATED).foundLater, 1);
}

}  // namespace

// ----- The My Letters box ---------------------------------------------------------------------

namespace {

class MyLettersBoxTest : public ProgressWindowTest {
protected:
    // The box's picture as the host would show it, drawn by the box's procedure while it is open.
    struct Picture {
        // Size in device pixels. The pixels lie row after row with no padding between rows.
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        // There is no range check: x and y must lie inside the picture.
        uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    // At scale, in the device pixels a screen of that density shows.
    Picture drawPicture(HWND box, platform::PixelScale scale = {}, int width = 560, int height = 400) {
        // The control is told its logical size and the scale, while the buffer holds device
        // pixels. At 3/2 the usual 560 by 400 becomes 840 by 600.
        const int deviceWidth = static_cast<int>(scale.toDevice(width)), deviceHeight = static_cast<int>(scale.toDevice(height));
        Picture picture{deviceWidth, deviceHeight, std::vector<uint32_t>(static_cast<size_t>(deviceWidth) * deviceHeight)};
        // The control exists only while the box is open, so call this from a dialog script. EXPECT
        // is used because ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(platform::drawOwnerDrawnControl(GetDlgItem(box, IDC_MY_LETTERS_PICTURE), width, height, scale,
                                                    picture.pixels.data()));
        return picture;
    }
    // Our pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
    static uint32_t pixelOf(COLORREF colour) {
        // Swaps red and blue and leaves green in place: 0x00112233 becomes 0x00332211.
        return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    }
};

TEST_F(MyLettersBoxTest, TheMenuItemOpensTheBoxAndPractiseTheseDealsWhenItHasClosed) {
    onNumCardsSelect(NUM_CARDS_4);
    beginProgressGame();
    noteProgressTry(DAAL, YAA, ISOLATED, MATCHING_PICTURE_AND_SOUND);
    // Starts as true, so the check below fails if the script never runs.
    bool boardWhileOpen = true;
    // Runs while the box is open: it notes whether a board is there, then presses Practise these.
    // The deal must wait until the box has closed, so no board may exist yet.
    host.dialogScript = [&](HWND box, const platform::DialogTemplate& t) {
        boardWhileOpen = getCurrentTable() != nullptr;
        return TestWindowHost::pressButton(IDC_PRACTISE)(box, t);
    };
    command(CMD_MY_LETTERS);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].title, "My Letters");
    EXPECT_FALSE(boardWhileOpen);
    // Four cards hold two letters, and the two just confused are the ones due.
    EXPECT_EQ(lettersDealt(), (std::vector<uint32_t>{DAAL, YAA}));
    EXPECT_TRUE(isGreyed(menu, CMD_MY_LETTERS)) << "greyed in a game, as New is";

    command(CMD_END_GAME);
    EXPECT_FALSE(isGreyed(menu, CMD_MY_LETTERS));
    host.dialogScript = TestWindowHost::pressButton(IDCANCEL);
    command(CMD_MY_LETTERS);
    EXPECT_EQ(getCurrentTable(), nullptr) << "closing the box deals nothing";
}

TEST_F(MyLettersBoxTest, ForgettingAsksFirstAndOnlyYesForgets) {
    beginProgressGame();
    noteProgressTry(TAA, THAA, ISOLATED, PICTURES);
    // No comes first, because its round must leave the progress in place for the Yes round to
    // forget.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        host.messageBoxAnswer = answer;
        // Cleared for each round, so that a redraw is counted for the answer that caused it.
        host.redrawnControls.clear();
        HWND picture = nullptr;
        host.dialogScript = [&](HWND box, const platform::DialogTemplate&) {
            // The script plays the part of the host: it sets the box up, presses Forget, which
            // brings up the question, and then closes the box with OK.
            platform::sendDialogMessage(box, WM_INITDIALOG, 0, 0);
            picture = GetDlgItem(box, IDC_MY_LETTERS_PICTURE);
            platform::sendDialogMessage(box, WM_COMMAND, IDC_FORGET_PROGRESS, 0);
            platform::sendDialogMessage(box, WM_COMMAND, IDOK, 0);
            return true;
        };
        command(CMD_MY_LETTERS);
        ASSERT_FALSE(host.messageBoxes.empty());
        EXPECT_EQ(host.messageBoxes.back().type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(progressRecord().isEmpty(), answer == IDYES);
        EXPECT_EQ(host.redrawnControls, answer == IDYES ? std::vector<HWND>{picture} : std::vector<HWND>{})
            << "the picture is drawn again once it has changed";
    }
}

TEST_F(MyLettersBoxTest, ThePictureShadesEachLetterByHowWellItIsKnownFromTheTopRight) {
    // Baa, taa and thaa are played in this first game; alif then takes three games of its own,
    // rising through boxes 2, 3 and 4.
    beginProgressGame();
    noteProgressTry(BAA, BAA, ISOLATED, PICTURES);   // box 2: learning
    noteProgressTry(TAA, THAA, ISOLATED, PICTURES);  // both to practise
    for (int game = 0; game < 3; ++game) {
        beginProgressGame();
        noteProgressTry(ALIF, ALIF, ISOLATED, PICTURES);   // box 4: known
    }
    // The same size as drawPicture uses by default. The cells are computed from it, so the two
    // must stay equal or the samples miss their cells.
    const RECT area{0, 0, 560, 400};
    const struct {
        uint32_t letter;
        // The letter's place in the table, which is also its cell; 27 is the last of the 28.
        int index;
        LetterKnowledge shown;
    } cases[] = {
        {ALIF, 0, LetterKnowledge::Known},       {BAA, 1, LetterKnowledge::Learning},
        {TAA, 2, LetterKnowledge::ToPractise},   {THAA, 3, LetterKnowledge::ToPractise},
        {JIIM, 4, LetterKnowledge::NotPlayed},   {YAA, 27, LetterKnowledge::NotPlayed},
    };
    host.dialogScript = [&](HWND box, const platform::DialogTemplate&) {
        platform::sendDialogMessage(box, WM_INITDIALOG, 0, 0);
        // At 96 dpi and on screens of 150 % and 200 %, drawn at their device pixels.
        for (const platform::PixelScale scale : {platform::PixelScale{1, 1}, platform::PixelScale{3, 2}, platform::PixelScale{2, 1}}) {
            const Picture picture = drawPicture(box, scale);
            // Cells are laid out in logical units while the picture is in device pixels, so each
            // coordinate goes through this before it is looked up.
            auto device = [&scale](int logical) { return static_cast<int>(scale.toDevice(logical)); };
            for (const auto& c : cases) {
                SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(scale.numerator) + "/" +
                             std::to_string(scale.denominator));
                const RECT cell = letterCell(area, c.index);
                // Just inside the cell's outline, clear of the letter.
                const int inside = (cell.right - cell.left) / 16 + 3;
                EXPECT_EQ(picture.at(device(cell.left + inside), device(cell.top + inside)), pixelOf(shadeOf(c.shown)));
                // The letter itself: dark strokes in the middle of the cell.
                int dark = 0;
                for (int y = device(cell.top + inside); y < device(cell.bottom - inside); ++y) {
                    for (int x = device(cell.left + inside); x < device(cell.right - inside); ++x) {
                        // Only the lowest byte, blue, is looked at, and a pixel below 0x40 counts
                        // as part of a stroke. The comparison adds 1 or 0.
                        dark += (picture.at(x, y) & 0xFF) < 0x40;
                    }
                }
                // The number of dark pixels grows with the area, so the limit takes the square of
                // the scale: 10 at 1/1, 22 at 3/2 (90 / 4 in whole numbers) and 40 at 2/1.
                EXPECT_GT(dark, 10 * scale.numerator * scale.numerator / (scale.denominator * scale.denominator))
                    << "no glyph drawn";
            }
        }
        // Alif sits at the top right, as on the board; yaa at the bottom left.
        EXPECT_GT(letterCell(area, 0).left, letterCell(area, 6).left);
        EXPECT_LT(letterCell(area, 0).top, letterCell(area, 27).top);
        platform::sendDialogMessage(box, WM_COMMAND, IDOK, 0);
        return true;
    };
    command(CMD_MY_LETTERS);
    // The checks above live in the script, so without this a box that never opened would pass
    // unnoticed.
    ASSERT_EQ(host.dialogs.size(), 1u);
}

}  // namespace

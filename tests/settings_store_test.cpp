// Settings persistence: the first run, restoring and snapping saved values, broken or unreachable files.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/registry/settings_file.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "tests/app_fixture.h"

namespace {

// Keeps the raw type and bytes of a value, so a test can check how it was stored as well as which
// number it gives.
struct Stored {
    DWORD type;
    std::vector<BYTE> data;
};

// Reads the bytes as little-endian, lowest byte first: 33 23 00 00 gives 0x33 | 0x23 << 8 = 0x2333
// = 9011. Fewer than four bytes leave the upper bits zero, and bytes after the fourth are ignored,
// so the length needs a check of its own.
uint32_t asNumber(const Stored& value) {
    uint32_t number = 0;
    for (size_t i = 0; i < value.data.size() && i < 4; ++i) number |= static_cast<uint32_t>(value.data[i]) << (8 * i);
    return number;
}

// The six values as the program writes them: sound_on binary, the rest DWORDs.
struct Six {
    uint32_t soundOn, matchingMode, numCards, letterForm, memoryMode, studyTime;
};

class SettingsStoreTest : public GameStateTest {
protected:
    // The menu goes to the settings before any test starts up, because applySettingsToMenu() sets
    // its check marks there.
    void SetUp() override {
        GameStateTest::SetUp();
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
        setSettingsMenu(menu);
    }

    std::string keyFolder() const { return settingsFolder->path() + "/Software"; }
    std::string keyFile() const { return keyFolder() + "/Zarnelo.reg"; }

    // Replaces whatever the file held. The stream is a temporary, so it is closed and its bytes
    // are flushed by the end of the statement, before the store opens the file. Binary mode passes
    // zero bytes and line ends through unchanged.
    void writeKeyFile(const std::string& bytes) const {
        std::filesystem::create_directories(keyFolder());
        std::ofstream(keyFile(), std::ios::binary) << bytes;
    }

    // Reads the file back through the platform's own parser. A file that cannot be opened is
    // parsed as empty text, and a name that occurs twice keeps its last value in the map.
    std::map<std::string, Stored> readKeyFile() const {
        std::ifstream in(keyFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, Stored> values;
        for (const platform::StoredValue& value : platform::parseSettingsFile(text.str())) {
            values[value.name] = {value.type, value.data};
        }
        return values;
    }

    // Checks type, length and number of the six values; additional names in the file would go
    // unnoticed.
    void expectKeyFileHolds(const Six& six) const {
        auto values = readKeyFile();
        const struct {
            const char* name;
            DWORD type;
            uint32_t number;
        } expected[] = {{"sound_on", REG_BINARY, six.soundOn},        {"matching_mode", REG_DWORD, six.matchingMode},
                        {"num_cards", REG_DWORD, six.numCards},       {"letter_form_mode", REG_DWORD, six.letterForm},
                        {"memory_mode", REG_DWORD, six.memoryMode},   {"study_time_mode", REG_DWORD, six.studyTime}};
        for (const auto& e : expected) {
            // Stops here on a missing name, since values[e.name] below would insert an empty entry
            // and report misleading differences. The assertion leaves only this helper, not the
            // calling test.
            ASSERT_EQ(values.count(e.name), 1u) << e.name;
            EXPECT_EQ(values[e.name].type, e.type) << e.name;
            EXPECT_EQ(values[e.name].data.size(), 4u) << e.name;
            EXPECT_EQ(asNumber(values[e.name]), e.number) << e.name;
        }
    }

    // Start-up as the window's creation runs it.
    void startUp() {
        // The order matters: opening the key loads the saved numbers, and applying them afterwards
        // snaps the card count and sets the marks.
        openSettingsKey();
        applySettingsToMenu();
    }

    // The sound flag is compared as a whole 32-bit number, not as true or false, because a saved
    // nonzero value is kept as it is.
    void expectHeld(const Six& six) const {
        EXPECT_EQ(isSoundOn(), six.soundOn);
        EXPECT_EQ(getMatchingMode(), static_cast<int>(six.matchingMode));
        EXPECT_EQ(getNumCards(), static_cast<int>(six.numCards));
        EXPECT_EQ(getLetterForm(), static_cast<int>(six.letterForm));
        EXPECT_EQ(getMemoryMode(), static_cast<int>(six.memoryMode));
        EXPECT_EQ(getStudyTime(), static_cast<int>(six.studyTime));
    }

    HMENU menu = nullptr;
};

// The values after start-up has finished. The count is already snapped here: it begins as 0 and
// becomes 8 in applySettingsToMenu().
constexpr Six START_VALUES = {0, 9012, 8, 9033, 9040, 9063};

TEST_F(SettingsStoreTest, FirstRunWritesTheStartValuesAndTheSnappedCountAtClose) {
    openSettingsKey();
    ASSERT_TRUE(isSettingsKeyOpen());
    expectKeyFileHolds({0, 9012, 0, 9033, 9040, 9063});   // the count is snapped only after this
    applySettingsToMenu();
    // Closing saves again, which is what turns the count of 0 in the file into 8.
    closeSettingsKey();
    EXPECT_FALSE(isSettingsKeyOpen());
    expectKeyFileHolds(START_VALUES);
    struct stat info{};
    ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may read and write,
    // nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, ChoicesReachTheFileOnlyWhenTheKeyIsClosed) {
    startUp();
    onMatchingModeSelect(9011);
    onNumCardsSelect(9018);
    setSoundOn(1);
    // Still the numbers written when the key was opened: the three choices above have changed only
    // the values in memory.
    expectKeyFileHolds({0, 9012, 0, 9033, 9040, 9063});
    closeSettingsKey();
    expectKeyFileHolds({1, 9011, 18, 9033, 9040, 9063});

    // The next run: 18 cards come back as "Man&y Cards", 28.
    resetSettingsForTests();
    setSettingsMenu(menu);
    // The menu outlives the reset and still has the mark on 9018 from the first run. With the
    // group cleared, the mark found below can only come from this start-up.
    for (UINT id = 9015; id <= 9020; ++id) CheckMenuItem(menu, id, MF_BYCOMMAND | MF_UNCHECKED);
    startUp();
    expectHeld({1, 9011, 28, 9033, 9040, 9063});
    EXPECT_EQ(checkedIn(menu, 9015, 9020), std::vector<UINT>{9019});
    closeSettingsKey();
    expectKeyFileHolds({1, 9011, 28, 9033, 9040, 9063});
}

// Whatever the file holds, the settings come out in range and the corrected values go back at the end.
// A value that is missing, of the wrong length or unreadable keeps its start value.
TEST_F(SettingsStoreTest, BrokenFilesGiveInRangeValuesWrittenBackCorrected) {
    // Worked numbers for the wide values: 74547 - 65536 = 9011, 74577 - 65536 = 9041, and the low
    // 16 bits of 4294910821 are 9061, so all three are accepted. A count of 65544 is not cut down
    // to 8 but snaps to 56. Binary 1f230000 is 0x231f = 8991, outside the letter forms, hence
    // 9030; 65230000 is 0x2365 = 9061 and is kept.
    const struct {
        const char* name;
        // A std::string with an explicit length can carry the zero byte that opens the garbage
        // case; a plain C string would end there.
        std::string file;
        Six held;   // after start-up; also what the file holds after closing
    } cases[] = {
        {"empty", "", START_VALUES},
        {"cut off mid-line",
         "sound_on binary 01000000\nmatching_mode dword 9011\nnum_cards dword 2", {1, 9011, 8, 9033, 9040, 9063}},
        {"binary garbage", std::string("\x00\xff\xfe\x01zz\n\x80\x81 dword 12\n\t\t\x7f", 20), START_VALUES},
        {"missing matching mode keeps its start value, not the fallback",
         "sound_on binary 00000000\nletter_form_mode dword 9031\n", {0, 9012, 8, 9031, 9040, 9063}},
        {"wrong lengths", "matching_mode binary 1323\nnum_cards binary 1c0000000000\nsound_on binary 01\n",
         START_VALUES},
        {"wrong types are not compared",
         "sound_on dword 1\nletter_form_mode binary 1f230000\nstudy_time_mode binary 65230000\n",
         {1, 9012, 8, 9030, 9040, 9061}},
        {"repeated names: the last wins",
         "study_time_mode dword 9061\nstudy_time_mode dword 9064\nnum_cards dword 56\nnum_cards dword 14\n",
         {0, 9012, 14, 9033, 9040, 9064}},
        {"out of range",
         "sound_on binary ffffffff\nmatching_mode dword 4294967295\nnum_cards dword 4294967295\n"
         "letter_form_mode dword 2147483647\nmemory_mode dword 9066\nstudy_time_mode dword 9066\n",
         {0xFFFFFFFF, 9010, 8, 9030, 9040, 9060}},
        {"saved fallbacks", "matching_mode dword 9014\nletter_form_mode dword 0\nnum_cards dword 57\n",
         {0, 9010, 56, 9030, 9040, 9063}},
        {"only the low 16 bits reach the selectors; the count is taken whole",
         "matching_mode dword 74547\nmemory_mode dword 74577\nstudy_time_mode dword 4294910821\nnum_cards dword 65544\n",
         {0, 9011, 56, 9033, 9041, 9061}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the settings and the store start afresh for each case, otherwise a value the file
        // leaves out would show the previous case's number instead of its start value.
        resetSettingsForTests();
        resetSettingsStoreForTests();
        setSettingsMenu(menu);
        writeKeyFile(c.file);
        startUp();
        expectHeld(c.held);
        closeSettingsKey();
        expectKeyFileHolds(c.held);
    }
}

// A save replaces the file once with all six values: a process killed at any moment leaves
// either the old six or the new six, never some of each.
TEST_F(SettingsStoreTest, ASaveReplacesTheFileOnceWithAllSix) {
    // The first start-up creates the file, so the second one works on an existing file and the
    // save below is a true replacement.
    startUp();
    closeSettingsKey();
    resetSettingsStoreForTests();
    startUp();
    onMatchingModeSelect(9011);
    onNumCardsSelect(9020);
    onLetterFormSelect(9030);
    onStudyTimeSelect(9061);
    setSoundOn(1);
    // Non-blocking, so that read() fails once the queue is empty and ends the loop below; a
    // blocking descriptor would hang the test there.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Both halves of each rename, so that the kernel does not merge repeated replacements into one event.
    ASSERT_GE(inotify_add_watch(watch, keyFolder().c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
    // The watch is added just before this call, so replacements made during the two start-ups are
    // not counted.
    saveSettings();
    int replaced = 0;
    alignas(inotify_event) char events[4096];
    // One read can return several events of different lengths: each is a header followed by len
    // bytes of name, so the step to the next is the header size plus len.
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;
             at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
            const auto* event = reinterpret_cast<inotify_event*>(at);
            // Only the arriving half of a rename counts, and only under the key file's name; the
            // departing half would otherwise make one save look like two.
            if ((event->mask & IN_MOVED_TO) != 0 && std::string(event->name) == "Zarnelo.reg") ++replaced;
        }
    }
    close(watch);
    EXPECT_EQ(replaced, 1);
    expectKeyFileHolds({1, 9011, 56, 9030, 9040, 9061});
    closeSettingsKey();
}

TEST_F(SettingsStoreTest, ValuesAreHandedOnInTheirOrder) {
    writeKeyFile("memory_mode dword 9041\nstudy_time_mode dword 9062\n");
    // Only the key is opened here. applySettingsToMenu() runs the selectors too and would add the
    // same trace lines, which would hide where they came from.
    openSettingsKey();
    const std::string& trace = traceCapture.text();
    const size_t memory = trace.find("inside onMemorySelect \n");
    const size_t study = trace.find("inside onStudyTimeSelect, command 9062\n");
    // Both lines must be present before their positions are compared: npos is the largest size_t,
    // so a missing study line would pass the less-than check.
    ASSERT_NE(memory, std::string::npos);
    ASSERT_NE(study, std::string::npos);
    EXPECT_LT(memory, study);
    closeSettingsKey();
}

// No key can be made: the program runs with the start values and writes nothing.
TEST_F(SettingsStoreTest, AFolderThatIsAFileLeavesTheStartValues) {
    // A regular file takes the folder's name, so no folder can be created at that path.
    std::ofstream(keyFolder()) << "not a folder";
    startUp();
    EXPECT_FALSE(isSettingsKeyOpen());
    onMatchingModeSelect(9011);
    closeSettingsKey();
    // Without a key the choice still takes effect in memory, so only the matching mode differs
    // from the start values.
    expectHeld({0, 9011, 8, 9033, 9040, 9063});
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
    EXPECT_TRUE(std::filesystem::is_regular_file(keyFolder()));
}

// The key's file cannot be read (here: a folder stands in its place): start values, nothing replaced.
TEST_F(SettingsStoreTest, AnUnreadableFileIsNeitherReadNorReplaced) {
    std::filesystem::create_directories(keyFile());
    startUp();
    expectHeld(START_VALUES);
    closeSettingsKey();
    EXPECT_TRUE(std::filesystem::is_directory(keyFile()));
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: folder permissions do not stop root from writing";
    writeKeyFile("matching_mode dword 9011\n");
    // Mode 0500 lets the owner list and enter the folder but not add or rename entries: the old
    // file can still be read, yet not replaced.
    ASSERT_EQ(chmod(keyFolder().c_str(), 0500), 0);
    startUp();
    expectHeld({0, 9011, 8, 9033, 9040, 9063});
    onMatchingModeSelect(9013);
    closeSettingsKey();
    // Write permission has to come back before the test ends, so that the folder's contents can be
    // removed again.
    chmod(keyFolder().c_str(), 0700);
    auto values = readKeyFile();
    // A single value shows that the handwritten file is untouched, since a save would have left
    // six; 9011 rather than 9013 shows the same for its content.
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(asNumber(values["matching_mode"]), 9011u);
}

}  // namespace

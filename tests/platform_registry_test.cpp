// The per-user settings store behind the registry calls: typed values that survive a reopen,
// new and existing keys, whole-file writes with private modes, key paths that cannot leave
// the settings folder, and damaged or unreadable files that read as missing values.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/settings_folder.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

namespace fs = std::filesystem;

// While it lives, the process may write no file bigger than the given size: a write beyond
// fails with EFBIG, whoever runs the test (root too), as a full disk fails it with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

class RegistryStoreTest : public PlatformTest {
protected:
    std::string folder() const { return settingsFolder->path(); }
    std::string keyFile() const { return folder() + "/Software/Zarnelo.reg"; }

    HKEY open(DWORD* disposition = nullptr, const char* path = "Software\\Zarnelo") {
        HKEY key = nullptr;
        DWORD ignored = 0;
        const LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, const_cast<LPSTR>("Application Key"),
                                               REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                               disposition != nullptr ? disposition : &ignored);
        EXPECT_EQ(status, ERROR_SUCCESS) << path;
        return key;
    }
    void writeKeyFile(const std::string& text) {
        fs::create_directories(folder() + "/Software");
        std::ofstream(keyFile(), std::ios::binary) << text;
    }
    static std::vector<std::string> namesIn(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string readKeyFile() const {
        std::ifstream in(keyFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static LSTATUS setDword(HKEY key, const char* name, DWORD value) {
        return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    // The value as a 4-byte read gives it, or the fill byte pattern if the read leaves it alone.
    static LSTATUS query(HKEY key, const char* name, DWORD* value, DWORD* type = nullptr) {
        DWORD size = 4;
        return RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(value), &size);
    }
};

TEST_F(RegistryStoreTest, ValuesKeepTheirTypesAcrossAReopen) {
    DWORD disposition = 0;
    HKEY key = open(&disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    const BYTE soundOn[4] = {1, 0, 0, 0};
    ASSERT_EQ(RegSetValueExA(key, "sound_on", 0, REG_BINARY, soundOn, 4), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key, "matching_mode", 9012), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key, "num_cards", 0), ERROR_SUCCESS);
    ASSERT_EQ(setDword(key, "num_cards", 8), ERROR_SUCCESS);   // replaced in place
    ASSERT_EQ(setDword(key, "odd name @#", 0xFFFFFFFFu), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    EXPECT_EQ(readKeyFile(),
              "# Zarnelo settings (read when the game starts, written whole when it closes)\n"
              "sound_on binary 01000000\n"
              "matching_mode dword 9012\n"
              "num_cards dword 8\n"
              "odd%20name%20%40%23 dword 4294967295\n");

    key = open(&disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    const struct {
        const char* name;
        DWORD type;
        DWORD value;
    } expected[] = {
        {"sound_on", REG_BINARY, 1}, {"matching_mode", REG_DWORD, 9012}, {"num_cards", REG_DWORD, 8},
        {"odd name @#", REG_DWORD, 0xFFFFFFFFu}};
    for (const auto& e : expected) {
        DWORD value = 0;
        DWORD type = REG_NONE;
        EXPECT_EQ(query(key, e.name, &value, &type), ERROR_SUCCESS) << e.name;
        EXPECT_EQ(type, e.type) << e.name;
        EXPECT_EQ(value, e.value) << e.name;
    }
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, QueriesReportSizesAndLeaveTheBufferAloneOnFailure) {
    HKEY key = open();
    const BYTE six[6] = {1, 2, 3, 4, 5, 6};
    RegSetValueExA(key, "six", 0, REG_BINARY, six, 6);

    DWORD value = 0xA5A5A5A5u;
    DWORD size = 4;
    DWORD type = 99;
    EXPECT_EQ(RegQueryValueExA(key, "six", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(value, 0xA5A5A5A5u);

    size = 4;
    type = 99;
    EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 0xA5A5A5A5u);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(type, 99u);

    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "six", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));

    EXPECT_EQ(RegQueryValueExA(nullptr, "six", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(key, "big", 0, REG_BINARY, six, 5000), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "short dword", 0, REG_DWORD, six, 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "text", 0, REG_SZ, six, 6), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, WritesAreWholePrivateFilesWithNothingLeftBeside) {
    HKEY key = open();
    setDword(key, "study_time_mode", 9063);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    struct stat info{};
    ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((folder() + "/Software").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(namesIn(folder() + "/Software"), std::vector<std::string>{"Zarnelo.reg"});   // no temporary file stays

    // A flush that cannot happen (here: the folder has gone) leaves the file as it was; the
    // value stays in memory and the next flush that can happen stores it.
    const std::string before = readKeyFile();
    fs::rename(folder() + "/Software", folder() + "/Moved");
    EXPECT_EQ(setDword(key, "study_time_mode", 9060), ERROR_SUCCESS);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RegFlushKey(key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zarnelo: cannot save settings to " + keyFile() + ": No such file or directory\n");
    EXPECT_FALSE(fs::exists(folder() + "/Software"));
    fs::rename(folder() + "/Moved", folder() + "/Software");
    EXPECT_EQ(readKeyFile(), before);
    DWORD value = 0;
    query(key, "study_time_mode", &value);
    EXPECT_EQ(value, 9060u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_NE(readKeyFile().find("study_time_mode dword 9060\n"), std::string::npos);
}

// Writes stay in memory until the key is flushed or closed; then the whole set is stored in
// one replace, so the file never holds some values of the new set and some of the old.
TEST_F(RegistryStoreTest, TheWholeSetIsStoredInOneReplace) {
    writeKeyFile("a dword 1\nb dword 2\nc dword 3\n");
    const std::string old = readKeyFile();
    struct stat before{};
    ASSERT_EQ(stat(keyFile().c_str(), &before), 0);
    HKEY key = open();
    setDword(key, "a", 10);
    setDword(key, "b", 20);
    EXPECT_EQ(readKeyFile(), old);
    setDword(key, "c", 30);
    EXPECT_EQ(readKeyFile(), old);
    DWORD value = 0;
    query(key, "b", &value);
    EXPECT_EQ(value, 20u);   // the key itself sees its writes at once
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    EXPECT_EQ(readKeyFile(),
              "# Zarnelo settings (read when the game starts, written whole when it closes)\n"
              "a dword 10\nb dword 20\nc dword 30\n");
    struct stat after{};
    ASSERT_EQ(stat(keyFile().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);   // replaced by a rename, not rewritten in place
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryStoreTest, TheLastOfTwoWritersWinsWhole) {
    // Two programs: each keeps the values it read at open time and writes its whole set.
    HKEY first = open();
    HKEY second = open();
    setDword(first, "num_cards", 14);
    setDword(second, "matching_mode", 9011);
    RegCloseKey(first);
    RegCloseKey(second);
    EXPECT_EQ(readKeyFile(),
              "# Zarnelo settings (read when the game starts, written whole when it closes)\n"
              "matching_mode dword 9011\n");
}

TEST_F(RegistryStoreTest, AnUnchangedValueIsNotWrittenAgainUnlessAnotherWriterCameBetween) {
    HKEY first = open();
    setDword(first, "num_cards", 14);
    RegFlushKey(first);
    struct stat before{};
    ASSERT_EQ(stat(keyFile().c_str(), &before), 0);
    EXPECT_EQ(setDword(first, "num_cards", 14), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(first), ERROR_SUCCESS);
    struct stat after{};
    ASSERT_EQ(stat(keyFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);   // the file was not replaced

    // Another program replaces the file: the same unchanged value is written again, so the
    // program that saves last still wins whole.
    HKEY second = open();
    setDword(second, "num_cards", 28);
    RegCloseKey(second);
    EXPECT_EQ(setDword(first, "num_cards", 14), ERROR_SUCCESS);
    RegFlushKey(first);
    EXPECT_NE(readKeyFile().find("num_cards dword 14\n"), std::string::npos);
    RegCloseKey(first);
}

TEST_F(RegistryStoreTest, KeyPathsCannotLeaveTheSettingsFolder) {
    const char* refused[] = {
        "", "..", ".", "Software\\..\\..\\outside", "Software\\.", "Software\\\\Zarnelo", "\\Software",
        "Software\\", "/etc/passwd", "Software/Zarnelo", "..\\outside",
    };
    for (const char* path : refused) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_ACCESS_DENIED)
            << path;
        EXPECT_EQ(key, nullptr) << path;
    }
    EXPECT_TRUE(fs::is_empty(folder()));
    EXPECT_FALSE(fs::exists(fs::path(folder()).parent_path() / "outside.reg"));

    // A subkey of an open key lies below it.
    HKEY parent = open(nullptr, "Software");
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, "Zarnelo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_SUCCESS);
    HKEY refusedChild = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, "..", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &refusedChild, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(child);
    RegCloseKey(parent);
    EXPECT_TRUE(fs::exists(keyFile()));   // a new key's file is made when the key is closed
}

TEST_F(RegistryStoreTest, DamagedLinesReadAsMissing) {
    const struct {
        const char* name;
        std::string file;
        std::vector<std::pair<std::string, DWORD>> present;
        std::vector<std::string> missing;
    } cases[] = {
        {"binary garbage",
         std::string("\x00\xff\x13garbage\x01\n", 12) + "num_cards dword 28\n" + std::string("\xfe\xfe\x00 dword 5\n", 11),
         {{"num_cards", 28}},
         {}},
        {"last line cut off", "num_cards dword 28\nmatching_mode dword 901", {{"num_cards", 28}}, {"matching_mode"}},
        {"bad hex", "sound_on binary 0000000\nmemory_mode binary zz000000\nnum_cards dword 8\n",
         {{"num_cards", 8}},
         {"sound_on", "memory_mode"}},
        {"bad numbers", "a dword -1\nb dword 4294967296\nc dword 12x\nd dword\ne dword 4294967295\n",
         {{"e", 4294967295u}},
         {"a", "b", "c", "d"}},
        {"unknown type and extra fields", "a string hello\nb dword 1 2\nc dword 3\n", {{"c", 3}}, {"a", "b"}},
        {"repeated name: the last wins", "num_cards dword 8\nnum_cards dword 56\n", {{"num_cards", 56}}, {}},
        {"comments, blank lines and CRLF", "# hello\n\r\n\nnum_cards dword 14\r\n", {{"num_cards", 14}}, {}},
        {"bad name escapes", "a%2 dword 1\n%00 dword 2\nb%41 dword 3\n", {{"bA", 3}}, {"a%2", ""}},
    };
    for (const auto& c : cases) {
        writeKeyFile(c.file);
        DWORD disposition = 0;
        HKEY key = open(&disposition);
        EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY)) << c.name;
        for (const auto& [name, value] : c.present) {
            DWORD read = 0;
            EXPECT_EQ(query(key, name.c_str(), &read), ERROR_SUCCESS) << c.name << ": " << name;
            EXPECT_EQ(read, value) << c.name << ": " << name;
        }
        for (const std::string& name : c.missing) {
            DWORD read = 0xA5A5A5A5u;
            EXPECT_EQ(query(key, name.c_str(), &read), ERROR_FILE_NOT_FOUND) << c.name << ": " << name;
            EXPECT_EQ(read, 0xA5A5A5A5u) << c.name << ": " << name;
        }
        // A write puts the readable values back, whole, and drops the damage.
        EXPECT_EQ(setDword(key, "written", 1), ERROR_SUCCESS) << c.name;
        RegCloseKey(key);
        HKEY again = open();
        DWORD read = 0;
        EXPECT_EQ(query(again, "written", &read), ERROR_SUCCESS) << c.name;
        for (const auto& [name, value] : c.present) {
            EXPECT_EQ(query(again, name.c_str(), &read), ERROR_SUCCESS) << c.name << ": " << name;
            EXPECT_EQ(read, value) << c.name << ": " << name;
        }
        RegCloseKey(again);
    }
}

// Something that is not a regular file where the file should be cannot be read by anyone,
// root included: the key opens empty, refuses writes, leaves the thing alone and says why.
TEST_F(RegistryStoreTest, AFileThatCannotBeReadOpensEmptyAndIsNeverReplaced) {
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        bool (*stillThere)(const std::string& path);
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(path); },
         [](const std::string& path) { return fs::is_directory(path); }, "Is a directory"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         [](const std::string& path) { return fs::is_fifo(path); }, "not a regular file"},
        // Good lines all through, one byte over the limit: a part of it would read as a set.
        {"a file over 1 MiB",
         [](const std::string& path) {
             std::ofstream out(path, std::ios::binary);
             const std::string line = "num_cards dword 28\n";
             for (size_t written = 0; written <= (size_t(1) << 20); written += line.size()) out << line;
         },
         [](const std::string& path) { return fs::file_size(path) > (size_t(1) << 20) + 1; },
         "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder() + "/Software");
        fs::create_directories(folder() + "/Software");
        c.make(keyFile());
        testing::internal::CaptureStderr();
        HKEY key = open();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zarnelo: cannot read settings from " + keyFile() + ": " + c.reason + "\n");
        DWORD value = 0xA5A5A5A5u;
        EXPECT_EQ(query(key, "num_cards", &value), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(value, 0xA5A5A5A5u);
        EXPECT_EQ(setDword(key, "num_cards", 8), ERROR_ACCESS_DENIED);
        testing::internal::CaptureStderr();
        EXPECT_EQ(RegCloseKey(key), ERROR_ACCESS_DENIED);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zarnelo: cannot save settings to " + keyFile() + ": " + c.reason + "\n");
        EXPECT_TRUE(c.stillThere(keyFile()));
    }
}

// A write that the file system refuses (here: the process may write no file bigger than 4 KiB,
// and the set is bigger) keeps the old file whole and leaves nothing beside it; so does a first save, which
// then leaves no file at all rather than an empty one. Each failed save says so once.
TEST_F(RegistryStoreTest, ASaveThatFailsKeepsTheOldFileWholeAndSaysWhy) {
    const struct {
        const char* name;
        const char* existing;   // null: no file yet
    } cases[] = {{"an existing file", "num_cards dword 28\n"}, {"the first save", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder() + "/Software");
        if (c.existing != nullptr) writeKeyFile(c.existing);
        HKEY key = open();
        setDword(key, "num_cards", 56);
        const std::vector<BYTE> big(4096, 0x5A);
        RegSetValueExA(key, "big", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size()));
        TraceCapture trace;
        testing::internal::CaptureStderr();
        LSTATUS flushed;
        {
            FileSizeLimit limit(4096);
            flushed = RegFlushKey(key);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(flushed, ERROR_ACCESS_DENIED);
        const std::string line = "zarnelo: cannot save settings to " + keyFile() + ": File too large\n";
        EXPECT_EQ(said, line);
        EXPECT_EQ(trace.text(), line);
        if (c.existing != nullptr) {
            EXPECT_EQ(readKeyFile(), c.existing);
            EXPECT_EQ(namesIn(folder() + "/Software"), std::vector<std::string>{"Zarnelo.reg"});
        } else {
            EXPECT_TRUE(namesIn(folder() + "/Software").empty());
        }
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);   // now it can: the values were kept for it
        EXPECT_NE(readKeyFile().find("num_cards dword 56\n"), std::string::npos);
    }
}

// A save that keeps failing for the same reason (the disk stays full, the link keeps naming
// a folder that is not there) is said once, however often the program tries: at the first
// save, at the session's end and at the close. A new reason is said again.
TEST_F(RegistryStoreTest, AFailingSaveIsSaidOnceForAsLongAsItFailsTheSameWay) {
    const struct {
        const char* name;
        void (*prepare)(const std::string& keyFile);
        const char* reason;
    } cases[] = {
        {"the file cannot grow", [](const std::string&) {}, "File too large"},
        {"a link into a missing folder",
         [](const std::string& keyFile) { fs::create_symlink("missing/Zarnelo.reg", keyFile); },
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder() + "/Software");
        fs::create_directories(folder() + "/Software");
        c.prepare(keyFile());
        const std::vector<BYTE> big(4096, 0x5A);
        testing::internal::CaptureStderr();
        {
            FileSizeLimit limit(4096);
            HKEY key = open();
            RegSetValueExA(key, "big", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size()));
            EXPECT_EQ(RegFlushKey(key), ERROR_ACCESS_DENIED);
            setDword(key, "num_cards", 56);
            EXPECT_EQ(RegFlushKey(key), ERROR_ACCESS_DENIED);
            EXPECT_EQ(RegCloseKey(key), ERROR_ACCESS_DENIED);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zarnelo: cannot save settings to " + keyFile() + ": " + c.reason + "\n");
    }

    // Another reason is another failure, and a save that works ends the first one.
    fs::remove_all(folder() + "/Software");
    HKEY key = open();
    const std::vector<BYTE> big(4096, 0x5A);
    RegSetValueExA(key, "big", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size()));
    testing::internal::CaptureStderr();
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(RegFlushKey(key), ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    setDword(key, "num_cards", 56);
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(RegCloseKey(key), ERROR_ACCESS_DENIED);
    }
    const std::string line = "zarnelo: cannot save settings to " + keyFile() + ": File too large\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line);
}

// With nowhere to keep settings (no XDG_CONFIG_HOME, no HOME, a user the password database
// does not know) the game runs on its start values; it says so once, not at every open.
// The user is changed in a child process, which only root can do.
TEST_F(RegistryStoreTest, NoFolderForTheSettingsIsSaidOnce) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become a user without a password entry";
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(output[1], STDERR_FILENO);
        platform::setSettingsFolder("");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        const uid_t nobodyKnows = 54321;   // no entry in the test machines' password database
        if (setgid(nobodyKnows) != 0 || setuid(nobodyKnows) != 0) _exit(2);
        for (int i = 0; i < 3; ++i) {
            HKEY key = nullptr;
            DWORD disposition = 0;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zarnelo", 0, nullptr, 0, 0, nullptr, &key,
                                &disposition) != ERROR_ACCESS_DENIED) {
                _exit(3);
            }
        }
        _exit(0);
    }
    close(output[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(said,
              "zarnelo: cannot read or save settings: no folder for them (neither XDG_CONFIG_HOME nor HOME is set, "
              "and the user has no home folder in the password database)\n");
}

// People keep their settings in a repository of dotfiles and link them into place: the
// store reads and writes the file the links lead to, in that file's folder, and the links
// stay links.
TEST_F(RegistryStoreTest, ASymbolicLinkIsWrittenThroughToTheFileItNames) {
    const std::string dotfiles = folder() + "/dotfiles";
    fs::create_directories(dotfiles + "/zarnelo");
    fs::create_directories(folder() + "/Software");
    const struct {
        const char* name;
        std::string linkTarget;   // what Software/Zarnelo.reg points at
        std::string file;         // the regular file the links finally name
        const char* existing;     // null: the named file does not exist yet
        DWORD disposition;
    } cases[] = {
        {"a relative link", "../dotfiles/zarnelo/Zarnelo.reg", dotfiles + "/zarnelo/Zarnelo.reg",
         "num_cards dword 28\n", REG_OPENED_EXISTING_KEY},
        {"a link to a link", dotfiles + "/current.reg", dotfiles + "/zarnelo/Zarnelo.reg", "num_cards dword 14\n",
         REG_OPENED_EXISTING_KEY},
        {"a link to a file yet to come", dotfiles + "/zarnelo/new.reg", dotfiles + "/zarnelo/new.reg", nullptr,
         REG_CREATED_NEW_KEY},
    };
    fs::create_symlink("zarnelo/Zarnelo.reg", dotfiles + "/current.reg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(keyFile());
        fs::create_symlink(c.linkTarget, keyFile());
        if (c.existing != nullptr) std::ofstream(c.file, std::ios::binary) << c.existing;
        DWORD disposition = 0;
        HKEY key = open(&disposition);
        EXPECT_EQ(disposition, c.disposition);
        DWORD read = 0;
        if (c.existing != nullptr) {
            EXPECT_EQ(query(key, "num_cards", &read), ERROR_SUCCESS);
        }
        setDword(key, "num_cards", 56);
        ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        EXPECT_TRUE(fs::is_symlink(keyFile()));
        EXPECT_EQ(fs::read_symlink(keyFile()), c.linkTarget);
        std::ifstream in(c.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "# Zarnelo settings (read when the game starts, written whole when it closes)\nnum_cards dword 56\n");
        struct stat info{};
        ASSERT_EQ(lstat(c.file.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        const std::string folderOfFile = fs::path(c.file).parent_path();
        for (const std::string& name : namesIn(folderOfFile)) EXPECT_NE(name[0], '.') << "left beside: " << name;
        fs::remove(c.file);
    }

    // A loop of links names no file: nothing is read or written, and the reason is given.
    fs::remove(keyFile());
    fs::create_symlink("Zarnelo.reg", keyFile());
    testing::internal::CaptureStderr();
    HKEY key = open();
    setDword(key, "num_cards", 56);
    EXPECT_EQ(RegCloseKey(key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zarnelo: cannot read settings from " + keyFile() + ": Too many levels of symbolic links\n"
              "zarnelo: cannot save settings to " + keyFile() + ": Too many levels of symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(keyFile()));
}

TEST_F(RegistryStoreTest, AFileOfModeZeroOpensEmptyAndIsNeverReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    writeKeyFile("num_cards dword 28\n");
    chmod(keyFile().c_str(), 0);
    HKEY key = open();
    DWORD value = 0xA5A5A5A5u;
    EXPECT_EQ(query(key, "num_cards", &value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setDword(key, "num_cards", 8), ERROR_ACCESS_DENIED);
    testing::internal::CaptureStderr();
    RegCloseKey(key);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zarnelo: cannot save settings to " + keyFile() + ": Permission denied\n");
    chmod(keyFile().c_str(), 0600);
    EXPECT_EQ(readKeyFile(), "num_cards dword 28\n");
}

TEST_F(RegistryStoreTest, TheDefaultFolderFollowsXdgConfigHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const std::string home = savedHome ? savedHome : "";
    platform::setSettingsFolder("");
    const struct {
        const char* config;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/tmp/config", "/home/someone", "/tmp/config/zarnelo"},
        {nullptr, "/home/someone", "/home/someone/.config/zarnelo"},
        {"", "/home/someone", "/home/someone/.config/zarnelo"},
        {"relative/config", "/home/someone", "/home/someone/.config/zarnelo"},
    };
    for (const auto& c : cases) {
        if (c.config != nullptr) {
            setenv("XDG_CONFIG_HOME", c.config, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        setenv("HOME", c.home, 1);
        EXPECT_EQ(platform::settingsFolder(), c.expected);
    }
    if (savedConfig) setenv("XDG_CONFIG_HOME", config.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    if (savedHome) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
    platform::setSettingsFolder(folder());
    EXPECT_EQ(platform::settingsFolder(), folder());
}

}  // namespace

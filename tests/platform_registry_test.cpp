// The per-user settings store behind the registry calls: typed values that survive a reopen,
// new and existing keys, whole-file writes with private modes, key paths that cannot leave
// the settings folder, and damaged or unreadable files that read as missing values.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/settings_folder.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"

namespace {

namespace fs = std::filesystem;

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
    struct stat info{};
    ASSERT_EQ(stat(keyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((folder() + "/Software").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder() + "/Software")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Zarnelo.reg"});   // no temporary file stays

    // A write that cannot happen (here: the folder has gone) changes neither the file nor
    // the value in memory.
    const std::string before = readKeyFile();
    fs::rename(folder() + "/Software", folder() + "/Moved");
    EXPECT_EQ(setDword(key, "study_time_mode", 9060), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(fs::exists(folder() + "/Software"));
    fs::rename(folder() + "/Moved", folder() + "/Software");
    EXPECT_EQ(readKeyFile(), before);
    DWORD value = 0;
    query(key, "study_time_mode", &value);
    EXPECT_EQ(value, 9063u);
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, TheLastOfTwoWritersWinsWhole) {
    // Two programs: each keeps the values it read at open time and writes its whole set.
    HKEY first = open();
    HKEY second = open();
    setDword(first, "num_cards", 14);
    setDword(second, "matching_mode", 9011);
    EXPECT_EQ(readKeyFile(),
              "# Zarnelo settings (read when the game starts, written whole when it closes)\n"
              "matching_mode dword 9011\n");
    RegCloseKey(first);
    RegCloseKey(second);
}

TEST_F(RegistryStoreTest, AnUnchangedValueIsNotWrittenAgainUnlessAnotherWriterCameBetween) {
    HKEY first = open();
    setDword(first, "num_cards", 14);
    struct stat before{};
    ASSERT_EQ(stat(keyFile().c_str(), &before), 0);
    EXPECT_EQ(setDword(first, "num_cards", 14), ERROR_SUCCESS);
    struct stat after{};
    ASSERT_EQ(stat(keyFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);   // the file was not replaced

    // Another program replaces the file: the same unchanged value is written again, so the
    // program that saves last still wins whole.
    HKEY second = open();
    setDword(second, "num_cards", 28);
    EXPECT_EQ(setDword(first, "num_cards", 14), ERROR_SUCCESS);
    EXPECT_NE(readKeyFile().find("num_cards dword 14\n"), std::string::npos);
    RegCloseKey(first);
    RegCloseKey(second);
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
    EXPECT_TRUE(fs::exists(keyFile()));
    EXPECT_EQ(RegCreateKeyExA(parent, "..", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(child);
    RegCloseKey(parent);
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

TEST_F(RegistryStoreTest, AFileThatCannotBeReadOpensEmptyAndIsNeverReplaced) {
    // A folder where the file should be cannot be read by anyone, root included.
    fs::create_directories(keyFile());
    HKEY key = open();
    DWORD value = 0xA5A5A5A5u;
    EXPECT_EQ(query(key, "num_cards", &value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 0xA5A5A5A5u);
    EXPECT_EQ(setDword(key, "num_cards", 8), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::is_directory(keyFile()));
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, AFileOfModeZeroOpensEmptyAndIsNeverReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    writeKeyFile("num_cards dword 28\n");
    chmod(keyFile().c_str(), 0);
    HKEY key = open();
    DWORD value = 0xA5A5A5A5u;
    EXPECT_EQ(query(key, "num_cards", &value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setDword(key, "num_cards", 8), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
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

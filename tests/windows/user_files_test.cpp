// The user's data files in %APPDATA%\Zarnelo: read whole, replaced whole with nothing left
// beside, absent files told from unreadable ones, and no name reaching outside the folder.
#include <string>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

// A name of the tests' own, so that a learner's progress in the prefix is never touched.
constexpr char NAME[] = "user-files-test";

class UserFilesTest : public ::testing::Test {
protected:
    void SetUp() override { removeFiles(); }
    void TearDown() override { removeFiles(); }
    static void removeFiles() {
        DeleteFileA(userFilePath(NAME).c_str());
        DeleteFileA((userFilePath(NAME) + ".new").c_str());
    }
};

TEST_F(UserFilesTest, AFileIsReplacedWholeAndReadBack) {
    std::string text, reason;
    EXPECT_EQ(readUserFile(NAME, &text, &reason), UserFileRead::Missing);

    const std::string path = userFilePath(NAME);
    EXPECT_NE(path.find("\\Zarnelo\\user-files-test"), std::string::npos) << path;
    ASSERT_TRUE(writeUserFile(NAME, "first version, longer than the second\n", &reason)) << reason;
    ASSERT_TRUE(writeUserFile(NAME, std::string("second\0with a zero\n", 19), &reason)) << reason;
    ASSERT_EQ(readUserFile(NAME, &text, &reason), UserFileRead::Read) << reason;
    EXPECT_EQ(text, std::string("second\0with a zero\n", 19));
    EXPECT_EQ(GetFileAttributesA((path + ".new").c_str()), INVALID_FILE_ATTRIBUTES) << "the new file is left beside";

    ASSERT_TRUE(writeUserFile(NAME, "", &reason)) << reason;
    ASSERT_EQ(readUserFile(NAME, &text, &reason), UserFileRead::Read) << reason;
    EXPECT_EQ(text, "");
}

TEST_F(UserFilesTest, AFileThatCannotBeReplacedKeepsTheOldOne) {
    std::string text, reason;
    ASSERT_TRUE(writeUserFile(NAME, "kept", &reason)) << reason;
    // Another program holds the file open, sharing nothing: the move over it fails.
    HANDLE held = CreateFileA(userFilePath(NAME).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(writeUserFile(NAME, "lost", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(readUserFile(NAME, &text, &reason), UserFileRead::Failed);
    CloseHandle(held);
    ASSERT_EQ(readUserFile(NAME, &text, &reason), UserFileRead::Read) << reason;
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(GetFileAttributesA((userFilePath(NAME) + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(UserFileNamesTest, OnlyAPlainNameIsAFileOfTheFolder) {
    for (const char* name : {"", ".", "..", "..\\escaped", "../escaped", "C:escaped", "sub\\file"}) {
        std::string text, reason;
        EXPECT_EQ(userFilePath(name), "") << name;
        EXPECT_FALSE(writeUserFile(name, "x", &reason)) << name;
        EXPECT_EQ(readUserFile(name, &text, &reason), UserFileRead::Failed) << name;
    }
}

}  // namespace

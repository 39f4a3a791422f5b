// The program's command line: --help and --version answer on standard output, every other argument is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "start/command_line.h"

namespace {

// Checks start::answerCommandLine by the answer it returns, so no game is started and nothing is
// printed. Each test hands its arguments to answerFor, which puts the program's name in front and
// passes 9.8.7 as the version, the text the --version answer must repeat. The tests then compare
// the fields of the answer: whether to start the game, the exit status and the text for each
// stream.
start::CommandLineAnswer answerFor(std::vector<const char*> arguments) {
    // The list is a copy, so the caller's own stays as it was: {"--help"} becomes {"zarnelo",
    // "--help"} with a count of 2. No null pointer follows the last argument, so only the count
    // marks the end.
    arguments.insert(arguments.begin(), "zarnelo");
    return start::answerCommandLine(static_cast<int>(arguments.size()), arguments.data(), "9.8.7");
}

TEST(CommandLineTest, NoArgumentsStartTheGame) {
    const start::CommandLineAnswer answer = answerFor({});
    EXPECT_TRUE(answer.startGame);
    EXPECT_EQ(answer.output, "");
    EXPECT_EQ(answer.error, "");
}

TEST(CommandLineTest, HelpAndVersionPrintOnStandardOutput) {
    const start::CommandLineAnswer help = answerFor({"--help"});
    EXPECT_FALSE(help.startGame);
    EXPECT_EQ(help.exitStatus, 0);
    // A search backwards from position 0 can match only at the start, so this pins the first line
    // and leaves the rest of the help free to change.
    EXPECT_EQ(help.output.rfind("Usage: zarnelo [--help | --version | --progress [FILE]]\n", 0), 0u) << help.output;
    EXPECT_EQ(help.error, "");

    const start::CommandLineAnswer version = answerFor({"--version"});
    EXPECT_FALSE(version.startGame);
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.output, "zarnelo 9.8.7\n");
    EXPECT_EQ(version.error, "");
}

TEST(CommandLineTest, ProgressAsksForTheTableOfTheUsersOwnFileOrOfTheFileGiven) {
    const start::CommandLineAnswer own = answerFor({"--progress"});
    EXPECT_FALSE(own.startGame);
    EXPECT_TRUE(own.printProgress);
    // The empty path stands for the user's own file; printProgress alone tells that the table was
    // asked for.
    EXPECT_EQ(own.progressFile, "");
    const start::CommandLineAnswer given = answerFor({"--progress", "pupil-3/progress"});
    EXPECT_TRUE(given.printProgress);
    EXPECT_EQ(given.progressFile, "pupil-3/progress");
}

// Qt's own options among them: the toolkit never sees the arguments, so they are ours to refuse.
TEST(CommandLineTest, AnyOtherArgumentIsRefusedInOneLineNamingHelp) {
    // The refused argument is the first that has no place: --help takes nothing after it, so
    // --version is named, and --progress takes one file, so b is. An empty argument still counts
    // as one.
    const struct {
        std::vector<const char*> arguments;
        const char* refused;
    } cases[] = {
        {{"-platform", "offscreen"}, "-platform"},
        {{"-qwindowtitle", "x"}, "-qwindowtitle"},
        {{"-h"}, "-h"},
        {{"--helpx"}, "--helpx"},
        {{""}, ""},
        {{"--help", "--version"}, "--version"},
        {{"--version", "extra"}, "extra"},
        {{"--progress", "a", "b"}, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        const start::CommandLineAnswer answer = answerFor(c.arguments);
        EXPECT_FALSE(answer.startGame);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(answer.output, "");
        // The quotes matter: a bare -h would also be found inside the hint "zarnelo --help", and
        // an empty argument would be found anywhere.
        EXPECT_NE(answer.error.find(std::string("'") + c.refused + "'"), std::string::npos) << answer.error;
        EXPECT_NE(answer.error.find("zarnelo --help"), std::string::npos) << answer.error;
        EXPECT_EQ(std::count(answer.error.begin(), answer.error.end(), '\n'), 1) << answer.error;
        EXPECT_EQ(answer.error.back(), '\n');
    }
}

}  // namespace

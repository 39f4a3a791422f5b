// Kernel and runtime services: the classic random generator, the narrow string helpers,
// Sleep and the tick count on the fake clock, detached threads, and the trace.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

// Checks the kernel-style calls against exact results: random numbers, bounded copies, string
// ordering, elapsed ticks, thread start and trace text. The string tests walk tables of inputs,
// including null pointers, while the clock test compares two tick readings around its sleeps. The
// thread test hands a promise to the thread procedure through a file-level pointer, which must be
// set before the thread is created.
class KernelTest : public PlatformTest {};

TEST_F(KernelTest, RandFromSeedOneGivesTheClassicSequence) {
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(crt::rand(), value);   // seed 1 before any srand
    crt::srand(1);
    EXPECT_EQ(crt::rand(), 41);
    crt::srand(12345);
    const int first = crt::rand();
    crt::srand(12345);
    EXPECT_EQ(crt::rand(), first);
    for (int i = 0; i < 1000; ++i) {
        const int value = crt::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, crt::RAND_MAX_VALUE);
    }
}

TEST_F(KernelTest, LstrcpynCopiesAtMostOneLessThanItsLimitAndTerminates) {
    // With a limit of 32, 31 characters plus the terminator fit exactly, while the 40-character
    // source is cut to 31.
    const std::string thirtyOne(31, 'a');
    const std::string forty(40, 'b');
    const struct {
        const char* source;
        int limit;
        std::string expected;
    } cases[] = {
        {"Times New Roman", 32, "Times New Roman"},
        {"abcdef", 4, "abc"},
        {"abcdef", 1, ""},
        {thirtyOne.c_str(), 32, thirtyOne},
        {forty.c_str(), 32, std::string(31, 'b')},
        {nullptr, 8, ""},
    };
    for (const auto& c : cases) {
        char buffer[64];
        // The filler makes stray writes visible. For "abcdef" with limit 4, the terminator lands
        // at index 3, so index 4 must still hold '#'; padding the rest with zeros would fail too.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(lstrcpynA(buffer, c.source, c.limit), buffer);
        EXPECT_EQ(std::string(buffer), c.expected) << c.limit;
        EXPECT_EQ(buffer[c.expected.size() + 1], '#') << "wrote past the terminator";
    }
    // A limit of 0 leaves no room even for a terminator, so the old contents must stay.
    char untouched[4] = {'x', 'y', 'z', '\0'};
    lstrcpynA(untouched, "abc", 0);
    EXPECT_STREQ(untouched, "xyz");
}

TEST_F(KernelTest, LstrcmpIsCaseSensitiveAndPutsNullFirst) {
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Times New Roman", "Times New Roman", 0},
        {"times new roman", "Times New Roman", 1},
        {"Amiri", "Times New Roman", -1},
        {"Times New Roman Bold", "Times New Roman", 1},
        {nullptr, "", -1},
        {"", nullptr, 1},
        {nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        const int result = lstrcmpA(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because the table fixes the sign and not the
        // magnitude.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << (c.a ? c.a : "NULL") << " vs " << (c.b ? c.b : "NULL");
    }
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA("Good work"), 9);
}

TEST_F(KernelTest, SleepAndTickCountUseTheClock) {
    const DWORD start = GetTickCount();
    Sleep(500);
    Sleep(20);
    EXPECT_EQ(GetTickCount() - start, 520u);
    EXPECT_EQ(fakeClock.sleeps(), (std::vector<DWORD>{500, 20}));
}

// The thread's single parameter is taken up by the value under test, so the promise travels
// through this pointer. It does not own the promise, which lives on the test's stack.
std::promise<std::thread::id>* started = nullptr;
DWORD reportThread(LPVOID parameter) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(parameter), 1588u);
    started->set_value(std::this_thread::get_id());
    return 0;
}

TEST_F(KernelTest, CreateThreadRunsDetachedAndCloseHandleNeverWaits) {
    std::promise<std::thread::id> promise;
    started = &promise;
    DWORD id = 0;
    // 1588 is a plain number carried in the pointer argument; reportThread converts it back and
    // never dereferences it.
    HANDLE thread = CreateThread(nullptr, 0, reportThread, reinterpret_cast<LPVOID>(uintptr_t{1588}), 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(CloseHandle(thread));
    // The first close used up the handle, so a second must report failure.
    EXPECT_FALSE(CloseHandle(thread));
    // Taking the future after the thread has started loses nothing: the promise keeps a value set
    // earlier.
    std::future<std::thread::id> ran = promise.get_future();
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(ran.get(), std::this_thread::get_id());
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

TEST_F(KernelTest, ModuleHandleOfTheProgramIsFixed) {
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
}

TEST_F(KernelTest, TraceFormatsIntoTheCapture) {
    TraceCapture capture;
    trace("Score: %s\n", "No Score");
    trace("Remember where each card is! (Wait %d seconds)", 5);
    trace("%s", "");
    EXPECT_EQ(capture.text(), "Score: No Score\nRemember where each card is! (Wait 5 seconds)");
}

}  // namespace

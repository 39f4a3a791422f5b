// PlaySoundA: a recording found by number, the cue and default sounds that stand in, and
// silence without an output; the RIFF/WAVE reader that refuses malformed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/sound/default_sound.h"
#include "platform/sound/wave_file.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "tests/support/platform_fixture.h"

namespace {

void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

struct WaveShape {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t samples = 100;
};

// A 44-byte header and the samples 0, 1, 2 ...
std::vector<unsigned char> makeWave(const WaveShape& shape) {
    std::vector<unsigned char> out;
    const uint32_t dataBytes = shape.samples * shape.channels * 2;
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, shape.format);
    put16(out, shape.channels);
    put32(out, shape.rate);
    put32(out, shape.rate * shape.channels * 2);
    put16(out, static_cast<uint16_t>(shape.channels * 2));
    put16(out, shape.bits);
    putTag(out, "data");
    put32(out, dataBytes);
    for (uint32_t i = 0; i < shape.samples * shape.channels; ++i) put16(out, static_cast<uint16_t>(i));
    return out;
}

TEST(WaveFileTest, ReadsSixteenBitPcm) {
    const std::vector<unsigned char> file = makeWave({1, 2, 16000, 16, 10});
    platform::WaveSamples sound;
    ASSERT_TRUE(platform::parseWave(file.data(), file.size(), &sound));
    EXPECT_EQ(sound.sampleRate, 16000);
    EXPECT_EQ(sound.channels, 2);
    ASSERT_EQ(sound.samples.size(), 20u);
    EXPECT_EQ(sound.samples[19], 19);
}

TEST(WaveFileTest, RefusesMalformedFiles) {
    const std::vector<unsigned char> good = makeWave({});
    const struct {
        const char* name;
        std::vector<unsigned char> file;
    } cases[] = {
        {"not RIFF", [&] { auto f = good; std::memcpy(f.data(), "RIFX", 4); return f; }()},
        {"not WAVE", [&] { auto f = good; std::memcpy(f.data() + 8, "AVI ", 4); return f; }()},
        {"not PCM", makeWave({3, 1, 22050, 16, 100})},
        {"8-bit", makeWave({1, 1, 22050, 8, 100})},
        {"no channels", makeWave({1, 0, 22050, 16, 100})},
        {"rate 0", makeWave({1, 1, 0, 16, 100})},
        {"data cut short", std::vector<unsigned char>(good.begin(), good.end() - 10)},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 20)},
        {"no data chunk", [&] { auto f = good; std::memcpy(f.data() + 36, "junk", 4); return f; }()},
        {"data claims more than the file", [&] { auto f = good; f[40] = 0xFF; f[41] = 0xFF; f[4] = 0xFF; return f; }()},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        platform::WaveSamples sound;
        sound.sampleRate = 7;
        EXPECT_FALSE(platform::parseWave(c.file.data(), c.file.size(), &sound)) << c.name;
        EXPECT_EQ(sound.sampleRate, 7) << c.name;
    }
}

class PlaySoundTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        recording = makeWave({1, 1, 22050, 16, 2205});   // 100 ms
        cue = makeWave({1, 1, 16000, 16, 800});          // 50 ms
        broken = makeWave({1, 1, 22050, 8, 100});
        resources.binaries = {
            {"WAVE", 1576, recording.data(), recording.size()},
            {"CUE", 1611, cue.data(), cue.size()},
            {"WAVE", 1612, broken.data(), broken.size()},
            {"CUE", 1576, cue.data(), cue.size()},   // a recording comes before a cue of the same number
        };
        platform::installResources(&resources);
    }
    std::vector<unsigned char> recording, cue, broken;
    platform::ResourceSet resources;
};

TEST_F(PlaySoundTest, FindsTheRecordingByNumberElseACueElseTheDefaultSound) {
    const struct {
        int number;
        int rate;
        size_t samples;
        uint64_t durationMs;
    } cases[] = {
        {1576, 22050, 2205, 100},   // its recording
        {1611, 16000, 800, 50},     // no recording: its cue
        {1612, 22050, 3306, 149},   // a malformed recording: the default sound
        {1613, 22050, 3306, 149},   // neither: the default sound, 150 ms
    };
    for (const auto& c : cases) {
        const size_t before = sound.playCount();
        const uint64_t start = fakeClock.nowMilliseconds();
        EXPECT_TRUE(PlaySoundA(MAKEINTRESOURCE(c.number), nullptr, SND_RESOURCE)) << c.number;
        ASSERT_EQ(sound.playCount(), before + 1) << c.number;
        const RecordingSoundOutput::Played played = sound.played().back();
        EXPECT_EQ(played.sampleRate, c.rate) << c.number;
        EXPECT_EQ(played.channels, 1) << c.number;
        EXPECT_EQ(played.sampleCount, c.samples) << c.number;
        EXPECT_EQ(played.thread, std::this_thread::get_id()) << c.number;   // on the calling thread
        // Returns only once the sound has been heard.
        EXPECT_EQ(fakeClock.nowMilliseconds() - start, c.durationMs) << c.number;
    }
}

TEST_F(PlaySoundTest, FailsSilentlyWithoutAnOutput) {
    platform::setSoundOutput(nullptr);
    EXPECT_FALSE(PlaySoundA(MAKEINTRESOURCE(1576), nullptr, SND_RESOURCE));
    platform::setSoundOutput(&sound);
    sound.setFailing(true);
    EXPECT_FALSE(PlaySoundA(MAKEINTRESOURCE(1576), nullptr, SND_RESOURCE));
    EXPECT_EQ(sound.playCount(), 0u);
}

TEST_F(PlaySoundTest, NoDefaultMeansNothingForAMissingNumber) {
    EXPECT_FALSE(PlaySoundA(MAKEINTRESOURCE(1613), nullptr, SND_RESOURCE | SND_NODEFAULT));
    EXPECT_EQ(sound.playCount(), 0u);
    EXPECT_TRUE(PlaySoundA("#1576", nullptr, SND_RESOURCE | SND_NODEFAULT));
    EXPECT_EQ(sound.playCount(), 1u);
}

// A letter's sound plays on a detached thread that nothing waits for, so it may still look
// up its recording (or the default sound) while the process's exit handlers run: what it
// reads must still be there. In a child process, a thread plays the program's sounds over
// and over while the main thread exits; under AddressSanitizer a read of something the
// exit destroyed ends the child with an error instead of status 0.
TEST(SoundAtExitTest, ASoundThreadCanStillReadTheResourcesWhileTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct Silent : platform::SoundOutput {
                bool play(const int16_t*, size_t, int, int) override { return true; }
            };
            platform::setSoundOutput(new Silent);   // as the program's output, never destroyed
            platform::installResources(&programResources());
            std::atomic<int> plays{0};
            std::thread([&plays] {
                for (;;) {
                    PlaySoundA(MAKEINTRESOURCE(1588), nullptr, SND_RESOURCE);   // a recording
                    PlaySoundA(MAKEINTRESOURCE(1613), nullptr, SND_RESOURCE);   // the default sound
                    ++plays;
                }
            }).detach();
            while (plays < 10) std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(DefaultSoundTest, IsASoftFallingTwoToneBeepOfOneHundredFiftyMilliseconds) {
    const platform::WaveSamples& beep = platform::defaultSound();
    EXPECT_EQ(beep.sampleRate, 22050);
    EXPECT_EQ(beep.channels, 1);
    ASSERT_EQ(beep.samples.size(), 3306u);   // 2 x 75 ms
    int peak = 0;
    for (int16_t s : beep.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 / 10);   // heard
    EXPECT_LT(peak, 32767 / 3);    // but soft
    EXPECT_LT(std::abs(beep.samples.front()) + std::abs(beep.samples.back()), 200);   // no click at the ends
    // The second tone is lower: fewer sign changes in the second half.
    auto crossings = [&](size_t from, size_t to) {
        int count = 0;
        for (size_t i = from + 1; i < to; ++i) count += (beep.samples[i - 1] < 0) != (beep.samples[i] < 0);
        return count;
    };
    const size_t half = beep.samples.size() / 2;
    EXPECT_GT(crossings(0, half), crossings(half, beep.samples.size()) + 20);
}

}  // namespace

// Timings of the learner's progress: a save after a year of play, and the My Letters picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/my_letters_picture.h"
#include "platform/files/user_data_folder.h"
#include "platform/host.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/win32.h"
#include "progress/learner_record.h"
#include "progress/progress.h"
#include "progress/progress_file.h"
#include "tests/support/year_of_play.h"

namespace {

// The year of play as the progress file holds it, in a data folder of the benchmark's own.
class ProgressWorld {
public:
    ProgressWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnelo-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        platform::setUserDataFolder(folder);
        std::string reason;
        writeUserFile(PROGRESS_FILE_NAME, formatProgressFile(aYearOfPlay()), &reason);
    }
    ~ProgressWorld() {
        platform::setUserDataFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

ProgressWorld& world() {
    static ProgressWorld instance;
    return instance;
}

// One more pair noted, then the whole file written in one replace, as at a save point.
void BM_SaveAYearOfProgress(benchmark::State& state) {
    world();
    resetProgressForTests();
    progressRecord();   // read once, as the first game of a run does
    for (auto _ : state) {
        noteProgressTry(1576, 1576, LETTER_FORM_ISOLATED, MATCHING_PICTURE_TO_PICTURE);
        if (!saveProgress()) state.SkipWithError("the save failed");
    }
    std::string text, reason;
    readUserFile(PROGRESS_FILE_NAME, &text, &reason);
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveAYearOfProgress)->Unit(benchmark::kMicrosecond);

// The first read of the file in a run.
void BM_ReadAYearOfProgress(benchmark::State& state) {
    world();
    for (auto _ : state) {
        resetProgressForTests();
        benchmark::DoNotOptimize(progressRecord().games());
    }
}
BENCHMARK(BM_ReadAYearOfProgress)->Unit(benchmark::kMicrosecond);

// The My Letters picture at the size the box gives it at 96 dpi, with the real text engine.
void BM_DrawMyLettersPicture(benchmark::State& state) {
    platform::qt::QtTextEngine engine;
    platform::setTextEngine(&engine);
    const LearnerRecord record = aYearOfPlay();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 500, 370);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT area{0, 0, 500, 370};
    for (auto _ : state) drawMyLettersPicture(dc, area, record, LETTER_FORM_ISOLATED);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    platform::setTextEngine(nullptr);
}
BENCHMARK(BM_DrawMyLettersPicture)->Unit(benchmark::kMillisecond);

}  // namespace

// The process's one learner record: read lazily, noted pair by pair, saved whole when it changed.
#include "progress/progress.h"

#include <array>
#include <string>

#include "platform/win32.h"
#include "progress/progress_file.h"

namespace {

enum class FileState { NotRead, Usable, Unreadable };

struct Progress {
    LearnerRecord record;
    FileState file = FileState::NotRead;
    bool changed = false;           // since it was read or saved
    std::string damagedText;        // a damaged file's text, kept aside at the first save
    std::array<bool, PROGRESS_LETTERS> turnedThisGame{};   // a card of the letter turned in a try before
};

Progress& progress() {
    static Progress state;
    return state;
}

void readOnce() {
    Progress& p = progress();
    if (p.file != FileState::NotRead) return;
    std::string text, reason;
    switch (readUserFile(PROGRESS_FILE_NAME, &text, &reason)) {
        case UserFileRead::Missing: p.file = FileState::Usable; return;
        case UserFileRead::Failed:
            // Kept as it is: it is never replaced by what this run alone has seen.
            reportUserFileProblem(PROGRESS_FILE_NAME, ("cannot read the learner's progress: " + reason).c_str());
            p.file = FileState::Unreadable;
            return;
        case UserFileRead::Read: break;
    }
    p.file = FileState::Usable;
    if (!parseProgressFile(text, &p.record)) {
        reportUserFileProblem(PROGRESS_FILE_NAME, "the learner's progress is damaged; it starts afresh, and the damaged "
                                                  "file is kept beside it as progress.damaged");
        p.damagedText = std::move(text);
    }
}

}  // namespace

void beginProgressGame() {
    readOnce();
    Progress& p = progress();
    p.record.beginGame();
    p.turnedThisGame.fill(false);
    p.changed = true;
}

void noteProgressTry(uint32_t first, uint32_t second, LetterForm form, int matchingMode) {
    readOnce();
    Progress& p = progress();
    const int a = LearnerRecord::letterIndex(first), b = LearnerRecord::letterIndex(second);
    if (a < 0 || b < 0) return;
    if (first == second) {
        p.record.noteFound(first, form, !p.turnedThisGame[a]);
    } else {
        p.record.noteMismatch(first, second, form, matchingMode);
        p.turnedThisGame[a] = p.turnedThisGame[b] = true;
    }
    p.changed = true;
}

const LearnerRecord& progressRecord() {
    readOnce();
    return progress().record;
}

void forgetProgress() {
    readOnce();
    Progress& p = progress();
    p.record = LearnerRecord();
    p.turnedThisGame.fill(false);
    p.changed = true;
}

bool saveProgress() {
    Progress& p = progress();
    if (!p.changed || p.file != FileState::Usable) return true;
    std::string reason;
    if (!p.damagedText.empty()) {
        if (!writeUserFile("progress.damaged", p.damagedText, &reason)) {
            reportUserFileProblem("progress.damaged", ("cannot keep the damaged progress: " + reason).c_str());
            return false;   // the damaged file stays where it is rather than be lost
        }
        p.damagedText.clear();
    }
    if (!writeUserFile(PROGRESS_FILE_NAME, formatProgressFile(p.record), &reason)) {
        reportUserFileProblem(PROGRESS_FILE_NAME, ("cannot save the learner's progress: " + reason).c_str());
        return false;
    }
    p.changed = false;
    return true;
}

void resetProgressForTests() { progress() = Progress(); }

// The program's entry on Windows: answers --help and --version, prints the progress table,
// takes the language of the display and the carried font, and runs WinMain with the show
// command Windows gave.
#include <cstdio>

#include "platform/win32.h"
#include "platform/windows/carried_font.h"
#include "platform/windows/program_language.h"
#include "start/command_line.h"
#include "start/progress_report.h"
#include "start/windows/first_paint_exit.h"

int main(int argc, char** argv) {
    const start::CommandLineAnswer answer = start::answerCommandLine(argc, argv, ZARNELO_VERSION);
    if (answer.printProgress) return start::printProgressReport(answer.progressFile);
    if (!answer.startGame) {
        std::fputs(answer.output.c_str(), stdout);
        std::fputs(answer.error.c_str(), stderr);
        return answer.exitStatus;
    }
    // The window thread answers screen readers through COM (the board's accessible object).
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HMODULE module = GetModuleHandleA(nullptr);
    platform::windows::startLanguage(module);
    platform::windows::addCarriedFont(module);
    start::windows::exitAfterFirstPaintIfAsked();

    // A shortcut may ask for the window minimised or maximised.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
    char noArguments[] = "";
    const int status = WinMain(module, nullptr, noArguments, show);
    CoUninitialize();
    return status;
}

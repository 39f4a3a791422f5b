// The program's entry on the Linux desktop: answers --help and --version, opens the display, installs the real window host, text engine and sound output, runs WinMain.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QByteArray>
#include <QString>

#include "command/command_channel.h"
#include "platform/host.h"
#include "platform/pulse/pulse_sound_output.h"
#include "platform/qt/qt_language.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_window_host.h"
#include "platform/resources/resources.h"
#include "platform/win_kernel.h"
#include "resources/program_resources.h"
#include "start/command_line.h"
#include "start/first_paint_exit.h"
#include "start/fontconfig_warmup.h"
#include "start/progress_report.h"
#include "start/session_end.h"
#include "start/termination_signals.h"

namespace {

// What Qt said while it looked for the display: the reason should it fail, else shown after.
std::vector<std::string> startupMessages;

bool haveEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

[[noreturn]] void exitWithoutDisplay(const std::string& reason) {
    std::fprintf(stderr, "zarnelo: cannot open a display: %s\n", reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt ends the process with a long explanation when no platform plugin starts; we say it in one line.
void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    startupMessages.push_back(message.toStdString());
    if (type == QtFatalMsg) exitWithoutDisplay(startupMessages.front());
}

}  // namespace

int main(int argc, char** argv) {
    const start::CommandLineAnswer answer = start::answerCommandLine(argc, argv, ZARNELO_VERSION);
    if (answer.printProgress) return start::printProgressReport(answer.progressFile);
    if (!answer.startGame) {
        std::fputs(answer.output.c_str(), stdout);
        std::fputs(answer.error.c_str(), stderr);
        return answer.exitStatus;
    }
    if (!haveEnvironment("QT_QPA_PLATFORM") && !haveEnvironment("DISPLAY") && !haveEnvironment("WAYLAND_DISPLAY")) {
        exitWithoutDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    start::startFontconfigWarmUp();   // overlaps the display connection below
    QtMessageHandler previousHandler = qInstallMessageHandler(startupMessageHandler);
    // Qt would take options of its own (-platform, -qwindowtitle, ...) from the arguments: it gets none.
    int toolkitArgc = argc > 0 ? 1 : 0;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    qInstallMessageHandler(previousHandler);
    for (const std::string& message : startupMessages) std::fprintf(stderr, "%s\n", message.c_str());
    startupMessages.clear();

    // No display name: Qt would append it to every caption but the one that ends with it.
    QApplication::setApplicationName(QStringLiteral("Zarnelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zarnelo.Zarnelo"));
    QApplication::setQuitOnLastWindowClosed(false);   // the program's own loop decides when it ends
    start::TerminationSignals terminationSignals;
    start::watchSessionEnd();

    platform::qt::startLanguage();   // before the resources are built: their texts are translated then
    platform::installResources(&programResources());
    platform::qt::applyLanguageToApplication();
    platform::qt::QtTextEngine textEngine;
    platform::qt::QtWindowHost windowHost;
    start::exitAfterFirstPaintIfAsked(windowHost);
    // Detached sound threads may still be draining when main returns, so the output is never destroyed.
    auto* soundOutput = new platform::pulse::PulseSoundOutput;
    platform::setTextEngine(&textEngine);
    platform::setWindowHost(&windowHost);
    platform::setSoundOutput(soundOutput);

    command::setCommandChannelEnabled(true);
    char noArguments[] = "";
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOWDEFAULT);

    platform::setWindowHost(nullptr);
    platform::setTextEngine(nullptr);
    // Qt 6.4's Wayland connection can hang for ever in its teardown (the display's destructor
    // waits for its event thread, which waits for a read the window thread began). Everything
    // the game keeps was saved when its window was destroyed, so on Wayland the process ends
    // here, without taking the toolkit down.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

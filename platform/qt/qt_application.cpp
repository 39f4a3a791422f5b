// Makes the Qt application object on demand.
#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

namespace platform::qt {

void ensureApplication(const char* defaultPlatform) {
    if (QCoreApplication::instance() != nullptr) return;
    if (defaultPlatform != nullptr && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray(defaultPlatform));
    }
    static int argc = 1;
    static char name[] = "zarnelo";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);   // lives as long as the process
}

bool applicationExists() { return QCoreApplication::instance() != nullptr; }

std::string applicationPlatformName() {
    return applicationExists() ? QGuiApplication::platformName().toStdString() : std::string();
}

}  // namespace platform::qt

// Makes the Qt application object on demand.
#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QByteArray>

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

}  // namespace platform::qt

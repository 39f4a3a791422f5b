// The benchmark program's Qt application, on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

namespace platform::qt {

BenchmarkApplication::BenchmarkApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    application = std::make_unique<QApplication>(argc, argv);
}

BenchmarkApplication::~BenchmarkApplication() = default;

std::string applicationPlatformName() {
    return QCoreApplication::instance() != nullptr ? QGuiApplication::platformName().toStdString() : std::string();
}

}  // namespace platform::qt

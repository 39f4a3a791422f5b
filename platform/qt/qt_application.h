// The benchmark program's Qt application: made first in its main, gone before the process ends (benchmark build only).
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace platform::qt {

// Owns the process's QApplication for as long as main runs, on the platform plugin that
// QT_QPA_PLATFORM names, or offscreen (no display needed) when it names none. Destroyed
// before main returns, while Qt's own process-wide state still exists.
class BenchmarkApplication {
public:
    BenchmarkApplication(int& argc, char** argv);
    ~BenchmarkApplication();
    BenchmarkApplication(const BenchmarkApplication&) = delete;
    BenchmarkApplication& operator=(const BenchmarkApplication&) = delete;

private:
    std::unique_ptr<QApplication> application;
};

// The platform plugin the application runs on ("xcb", "offscreen" ...), or "" without one.
std::string applicationPlatformName();

}  // namespace platform::qt

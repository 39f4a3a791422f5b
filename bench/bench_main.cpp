// The benchmark program's entry: the Qt application, then the benchmarks the command line selects.
#include <benchmark/benchmark.h>

#include "platform/qt/qt_application.h"

int main(int argc, char** argv) {
    // Made before any benchmark, so that each one also runs alone; destroyed when main returns.
    platform::qt::BenchmarkApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

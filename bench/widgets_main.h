#pragma once

// The main of a benchmark that opens windows: on the offscreen platform, so that it runs
// without a screen and measures no window manager.

#include <QApplication>
#include <benchmark/benchmark.h>

namespace ovane::bench {

inline int runWidgetBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ovane::bench

// The main of a benchmark program whose steps need a widget application (fonts, windows),
// on no screen.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

inline int spustBenchmarky(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

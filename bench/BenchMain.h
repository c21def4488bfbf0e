#pragma once
// The main of a benchmark program: offscreen unless a platform is set, the Qt application
// of the kind `App` the program needs, optionally the program's font substitutions, then the
// benchmarks named on the command line. The substitutions come in as the program's own
// routine, so this header links no library into a program that does without them.
#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

template <class App>
int runBenchmarks(int argc, char** argv, void (*installFonts)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    if (installFonts)
        installFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

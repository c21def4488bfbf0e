// Test entry: one QApplication (offscreen under CTest) for every test program, in a home
// folder of its own, so that no print or setting reaches the home of whoever runs the tests.
#include "support/FreshHome.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<FreshHome> home;
    try {
        home.emplace();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "The tests do not run: %s\n", e.what());
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include "support/collation_guard.h"
#include "support/file_faults.h"

#include <QApplication>

int main(int argc, char **argv) {
    // Widget tests never open a real window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::installFileLayer();
    testsupport::installCollationGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

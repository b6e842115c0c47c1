#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv) {
    // Widget tests never open a real window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

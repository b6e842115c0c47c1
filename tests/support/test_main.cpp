#include <gtest/gtest.h>

#include "platform/pravidla_vstupu.h"
#include "support/collation_guard.h"
#include "support/file_faults.h"
#include "support/jina_kopie.h"
#include "support/podproces.h"
#include "support/print_system_double.h"

#include <QApplication>

int main(int argc, char **argv) {
    if (testsupport::spustJakoJinaKopie(argc, argv)) return 0;
    // Widget tests never open a real window; a child keeps the display its parent gave it.
    const bool podproces = testsupport::jePodproces(argc, argv);
    if (!podproces) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Keys behave as in the program, which installs this at start.
    pravidla_vstupu::zapni(app);
    testsupport::installFileLayer();
    testsupport::installCollationGuard();
    // Print jobs go to a stand-in, never to a print server of the machine.
    testsupport::PrintSystemDouble printSystem;
    if (podproces) return testsupport::spustPodproces(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "pricing/ceny_zakazky.h"
#include "store/paths.h"
#include "window_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

using testsupport::MainWindowTest;

// Until orders can be priced, the status-bar step makes the working copy and shows no price.
TEST_F(MainWindowTest, PriceStepMakesTheWorkingCopyAndShowsNoMadeUpPrice) {
    zakazka("A", "n", "2024-01-01 08:00:00");
    sestava("A", "S1", 1, "");
    auto &w = okno();
    w.zobrazCeny = [] { pricing::ZobrazCenyZakazky(); };
    w.panel(2)->setText(QStringLiteral("stará"));
    w.panel(3)->setText(QStringLiteral("stará"));
    w.txtzakazka->setText(QStringLiteral("A"));
    w.txtSestava->setText(QStringLiteral("S1"));
    EXPECT_TRUE(QFile::exists(path(store::kPracovni)));
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    EXPECT_TRUE(store::HlavniDatabaze.isOpen());
    EXPECT_EQ(w.panel(2)->text(), QString());
    EXPECT_EQ(w.panel(3)->text(), QString());
    EXPECT_TRUE(messages_.messages().empty());
}

}  // namespace

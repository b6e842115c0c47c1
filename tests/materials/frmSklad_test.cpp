// The stock window: its list, command availability, sorting by a heading, the material
// filter, where the current row goes after a fill, and deleting the selected rows.
#include "sklad_fixture.h"
#include "support/kontrast.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QToolBar>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using testsupport::SkladTest;

namespace {

class Sklad : public SkladTest {
protected:
    // Rows are stored in this order, but the list shows them by material. So "Buk" comes first,
    // and the two "DTD bílá" rows, which share a material, follow in their stored order. Later
    // tests rely on that pair to check filtering and stable sorting.
    void zasoba() {
        odrezek(QStringLiteral("MDF 16"), 600, 400, 2);
        odrezek(QStringLiteral("DTD bílá"), 800, 300, 1);
        odrezek(QStringLiteral("Buk"), 123.4, 45, 3);
        odrezek(QStringLiteral("DTD bílá"), 500, 350, 4);
    }
};

}  // namespace

// An empty stock still shows one row with four empty cells. Only the add key "PO" stays enabled,
// and clicking that blank row must not enable edit or delete.
TEST_F(Sklad, AnEmptyStockShowsOneBlankRowAndNothingToEditDeleteOrPrint) {
    vOkne([&](frmSklad &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Sklad odřezků"));
        EXPECT_EQ(radky(w), QStringList{" |  |  | "});
        for (const char *k : {"UO", "SO", "TiskMS"}) EXPECT_FALSE(zapnuto(w, k)) << k;
        EXPECT_TRUE(zapnuto(w, "PO"));
        EXPECT_FALSE(w.mnuUpraveni->isEnabled());
        EXPECT_FALSE(w.mnuSmazani->isEnabled());
        EXPECT_FALSE(w.mnuMaterialVeSkladu->isEnabled());
        EXPECT_FALSE(w.chF->isEnabled());
        klik(w, 0);
        EXPECT_FALSE(zapnuto(w, "UO"));
        EXPECT_FALSE(zapnuto(w, "SO"));
        // Delete and edit on the blank row touch nothing and open nothing.
        w.klavesa(QStringLiteral("SO"))->setEnabled(true);
        // The delete key was forced on just above, so this call is not held back by the key's
        // disabled state. It and the edit call still leave the single blank row.
        w.SmazOdrezkyZeSkladu();
        w.UpraveniOdrezku();
        EXPECT_EQ(radky(w), QStringList{" |  |  | "});
    });
}

// The keys an empty stock disables look plainly faint then, the grey printer too.
TEST_F(Sklad, KeysDisabledByAnEmptyStockLookFaint) {
    vOkne([&](frmSklad &w) {
        // Contrast is measured against the toolbar's own background, at the toolbar's icon size,
        // which is how the keys are actually drawn.
        const QColor pozadi = w.tbVardek->palette().color(QPalette::Window);
        const QSize velikost = w.tbVardek->iconSize();
        for (const char *k : {"UO", "SO", "TiskMS"}) {
            const QIcon ikona = w.klavesa(QString::fromLatin1(k))->icon();
            // The disabled pixmap must reach at most half the contrast of the normal one.
            EXPECT_LE(testsupport::kontrastIkony(ikona.pixmap(velikost, QIcon::Disabled), pozadi),
                      testsupport::kontrastIkony(ikona.pixmap(velikost), pozadi) / 2)
                << k;
        }
    });
}

// The texts come from the Czech locale set by the fixture, hence the decimal comma. Code 0 shows
// millimetres, 1 centimetres (123.4 mm gives 12,34 cm) and 4 inches with "pcs" (600 / 25.4 gives
// 23,622 ").
TEST_F(Sklad, TextsOfTheListInEachUnit) {
    zasoba();
    const struct {
        int jednotky;
        QStringList ocekavane;
    } pripady[] = {
        {0,
         {"Buk | 123,4 mm | 45 mm | 3 ks", "DTD bílá | 800 mm | 300 mm | 1 ks", "DTD bílá | 500 mm | 350 mm | 4 ks",
          "MDF 16 | 600 mm | 400 mm | 2 ks"}},
        {1,
         {"Buk | 12,34 cm | 4,5 cm | 3 ks", "DTD bílá | 80 cm | 30 cm | 1 ks", "DTD bílá | 50 cm | 35 cm | 4 ks",
          "MDF 16 | 60 cm | 40 cm | 2 ks"}},
        {4,
         {"Buk | 4,858 \" | 1,772 \" | 3 pcs", "DTD bílá | 31,496 \" | 11,811 \" | 1 pcs",
          "DTD bílá | 19,685 \" | 13,78 \" | 4 pcs", "MDF 16 | 23,622 \" | 15,748 \" | 2 pcs"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.jednotky);
        // The unit is written before each opening, so every window starts with that case's unit.
        jednotky(p.jednotky);
        vOkne([&](frmSklad &w) {
            EXPECT_EQ(radky(w), p.ocekavane);
            // A fresh fill leaves no row bookmarked.
            EXPECT_FALSE(w.GSklad->bookmark().has_value());
            for (const char *k : {"PO", "UO", "SO", "TiskMS"}) EXPECT_TRUE(zapnuto(w, k)) << k;
            EXPECT_TRUE(w.chF->isEnabled());
            EXPECT_FALSE(w.chF->isChecked());
        });
    }
}

// Beside the longest name a piece may carry, the sizes and the count stay in sight and whole,
// in every unit.
TEST_F(Sklad, SizesAndCountStayInSightBesideALongMaterialName) {
    // "DTD 18 Dub Halifax přírodní " has 28 characters; repeating it four times gives 112, cut to
    // 100. Together with 12345.6 mm and a count of 125, this makes the widest cells the list can
    // meet.
    odrezek(QStringLiteral("DTD 18 Dub Halifax přírodní ").repeated(4).left(100), 12345.6, 2070, 125);
    odrezek(QStringLiteral("Buk"), 600, 400, 2);
    for (int j : {0, 4}) {
        SCOPED_TRACE(j);
        jednotky(j);
        vOkne([&](frmSklad &w) {
            // The window must be shown and its events processed, or the header sections and the
            // scroll bar have no real geometry to check.
            w.show();
            QApplication::processEvents();
            const QHeaderView *h = w.GSklad->horizontalHeader();
            EXPECT_FALSE(w.GSklad->horizontalScrollBar()->isVisible());
            for (int c = 1; c < 4; ++c) {
                // Each of columns 1 to 3 must end inside the viewport, so the material column is
                // the one that gives way.
                EXPECT_LE(h->sectionPosition(c) + h->sectionSize(c), w.GSklad->viewport()->width()) << c;
                const int text = w.GSklad->fontMetrics().horizontalAdvance(w.GSklad->cellText(0, c));
                // The text of row 0 must be narrower than its section, so it is drawn without
                // being cut.
                EXPECT_LT(text, h->sectionSize(c)) << w.GSklad->cellText(0, c).toStdString();
            }
        });
    }
}

TEST_F(Sklad, HeadingsSortAscendingAndCarryTheMark) {
    zasoba();
    vOkne([&](frmSklad &w) {
        // Gathers one column's texts from top to bottom, to compare the order after a sort.
        const auto sloupec = [&](int c) {
            QStringList out;
            for (int r = 0; r < w.GSklad->rowCount(); ++r) out << w.GSklad->cellText(r, c);
            return out;
        };
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(w.GSklad->captionColor(c).has_value());
        // Clicking column 1 sets the sort key "x", refills in ascending order, paints this heading
        // red and the other three navy.
        klikNaZahlavi(w, 1);
        EXPECT_EQ(sklad::RazeniSkladu, QStringLiteral("x"));
        EXPECT_EQ(sloupec(1), (QStringList{"123,4 mm", "500 mm", "600 mm", "800 mm"}));
        EXPECT_EQ(w.GSklad->captionColor(1), QColor(255, 0, 0));
        for (int c : {0, 2, 3}) EXPECT_EQ(w.GSklad->captionColor(c), QColor(0, 0, 128)) << c;

        // The marked heading again: no refill, so a row added meanwhile does not show.
        odrezek(QStringLiteral("Smrk"), 100, 100, 1);
        // Row 2 is chosen first so the bookmark shows whether the second click on the same heading
        // kept the list instead of refilling it.
        klik(w, 2);
        klikNaZahlavi(w, 1);
        EXPECT_EQ(w.GSklad->rowCount(), 4);
        EXPECT_EQ(w.GSklad->bookmark(), std::optional<int>(2));

        const struct {
            int sloupec;
            const char *razeni;
            QStringList poradi;
        } pripady[] = {
            {3, "Pocet", {"1 ks", "1 ks", "2 ks", "3 ks", "4 ks"}},
            {2, "y", {"45 mm", "100 mm", "300 mm", "350 mm", "400 mm"}},
            {0, "Material", {"Buk", "DTD bílá", "DTD bílá", "MDF 16", "Smrk"}},
        };
        // Each new heading re-sorts by its own key and refills, so the "Smrk" row now appears
        // (five rows) and the bookmark is cleared. For the count, DTD 800 and Smrk both hold "1
        // ks".
        for (const auto &p : pripady) {
            SCOPED_TRACE(p.razeni);
            klikNaZahlavi(w, p.sloupec);
            EXPECT_EQ(sklad::RazeniSkladu, QString::fromLatin1(p.razeni));
            EXPECT_EQ(sloupec(p.sloupec), p.poradi);
            EXPECT_EQ(w.GSklad->captionColor(p.sloupec), QColor(255, 0, 0));
            EXPECT_FALSE(w.GSklad->bookmark().has_value());
        }
        // Equal materials keep the table's order.
        EXPECT_EQ(sloupec(1), (QStringList{"123,4 mm", "800 mm", "500 mm", "600 mm", "100 mm"}));
    });
    // Every opening sorts by material again.
    vOkne([&](frmSklad &) { EXPECT_EQ(sklad::RazeniSkladu, QStringLiteral("material")); });
}

// The filter matches the chosen row's material regardless of letter case, so "dtd BÍLÁ" joins the
// two "DTD bílá" rows.
TEST_F(Sklad, TheFilterKeepsTheMaterialOfTheChosenRow) {
    zasoba();
    odrezek(QStringLiteral("dtd BÍLÁ"), 700, 300, 1);
    vOkne([&](frmSklad &w) {
        // Pressed while no row is chosen there is nothing to narrow to: it springs back.
        w.chF->click();
        EXPECT_FALSE(w.chF->isChecked());
        EXPECT_EQ(w.GSklad->rowCount(), 5);

        klik(w, 2);  // a "DTD bílá" row
        w.chF->click();
        EXPECT_TRUE(w.chF->isChecked());
        EXPECT_EQ(radky(w), (QStringList{"DTD bílá | 800 mm | 300 mm | 1 ks", "DTD bílá | 500 mm | 350 mm | 4 ks",
                                         "dtd BÍLÁ | 700 mm | 300 mm | 1 ks"}));
        EXPECT_FALSE(w.GSklad->bookmark().has_value());
        EXPECT_TRUE(w.chF->isEnabled());

        // Deleting a row of the narrowed list keeps the others of the material in sight.
        klik(w, 0);
        // The refill after deleting keeps the filter, so the two other rows of that material
        // remain.
        w.SmazOdrezkyZeSkladu();
        EXPECT_EQ(radky(w), (QStringList{"DTD bílá | 500 mm | 350 mm | 4 ks", "dtd BÍLÁ | 700 mm | 300 mm | 1 ks"}));

        w.chF->click();  // released: the whole stock again
        // Five rows less the one deleted gives four.
        EXPECT_EQ(w.GSklad->rowCount(), 4);

        // A narrowed list that comes out empty disables the toggle while it stays pressed.
        klik(w, 3);  // MDF 16
        w.chF->click();
        EXPECT_EQ(w.GSklad->rowCount(), 1);
        // The MDF row is deleted behind the window's back, and the list is refilled with the
        // toggle still pressed.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku WHERE Material = 'MDF 16' COLLATE CZ"));
        sklad::NaplnSkladOdrezku(QString());
        EXPECT_EQ(radky(w), QStringList{" |  |  | "});
        EXPECT_TRUE(w.chF->isChecked());
        EXPECT_FALSE(w.chF->isEnabled());
        EXPECT_FALSE(zapnuto(w, "TiskMS"));
    });
}

// In the list order Buk, DTD (2), DTD (1), MDF, Smrk, row 1 and row 2 have the same sizes and
// differ only in count. The case {4, {2, 0}} must delete DTD (1) and Buk and keep DTD (2).
TEST_F(Sklad, DeleteUsesTheStoredSizesOfTheSelectedRows) {
    // 100.04 mm shows as 3,939 " and reads back as 100.05 mm: the text would miss the row.
    const struct {
        int jednotky;
        std::vector<int> vybrane;  // rows clicked, the further ones with Ctrl
        QStringList zbyva;
    } pripady[] = {
        {1, {4}, {"Buk 100.04x45 1", "DTD 600x400 2", "DTD 600x400 1", "MDF 0.3x200.1 5"}},
        {1, {3, 0, 2}, {"Smrk 123.4x45 3", "DTD 600x400 2"}},
        {4, {2, 0}, {"Smrk 123.4x45 3", "DTD 600x400 2", "MDF 0.3x200.1 5"}},
        {4, {1, 2, 3, 4}, {"Buk 100.04x45 1"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << "unit " << p.jednotky << ", " << p.vybrane.size() << " rows");
        // The table is emptied for each case so that stav shows just this case's five rows, in the
        // order written below.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        odrezek(QStringLiteral("Smrk"), 123.4, 45, 3);
        odrezek(QStringLiteral("Buk"), 100.04, 45, 1);
        odrezek(QStringLiteral("DTD"), 600, 400, 2);
        odrezek(QStringLiteral("DTD"), 600, 400, 1);
        odrezek(QStringLiteral("MDF"), 0.3, 200.1, 5);
        jednotky(p.jednotky);
        vOkne([&](frmSklad &w) {
            // Listed: Buk, DTD (2), DTD (1), MDF, Smrk.
            for (std::size_t i = 0; i < p.vybrane.size(); ++i)
                klik(w, p.vybrane[i], i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            w.klavesa(QStringLiteral("SO"))->trigger();
            EXPECT_FALSE(w.GSklad->bookmark().has_value());
            // The deleted rows leave the list, but never fewer than one row, because an empty
            // stock still shows its blank row.
            EXPECT_EQ(w.GSklad->rowCount(), std::max(1, 5 - int(p.vybrane.size())));
        });
        EXPECT_EQ(stav(), p.zbyva);
    }
}

// Row B is gone from the database before the delete, yet deleting A and C goes through without any
// message.
TEST_F(Sklad, DeleteSkipsARowThatIsGoneAndKeepsToOneTransaction) {
    odrezek(QStringLiteral("A"), 100, 100, 1);
    odrezek(QStringLiteral("B"), 200, 100, 1);
    odrezek(QStringLiteral("C"), 300, 100, 1);
    vOkne([&](frmSklad &w) {
        klik(w, 0);
        klik(w, 1, Qt::ControlModifier);
        klik(w, 2, Qt::ControlModifier);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku WHERE Material = 'B'"));
        w.SmazOdrezkyZeSkladu();
        EXPECT_TRUE(messages_.messages().empty());
        EXPECT_EQ(radky(w), QStringList{" |  |  | "});

        // A failing write deletes nothing, says so, and keeps the list.
        odrezek(QStringLiteral("D"), 100, 100, 1);
        odrezek(QStringLiteral("E"), 100, 100, 1);
        sklad::NaplnSkladOdrezku(QString());
        // The trigger aborts only the deletion of E. Because D survives in stav afterwards, the
        // two deletions succeed or fail together.
        store::HlavniDatabaze.exec(
            QStringLiteral("CREATE TRIGGER chraneno BEFORE DELETE ON SkladOdrezku WHEN OLD.Material = 'E' "
                           "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END"));
        klik(w, 0);
        klik(w, 1, Qt::ControlModifier);
        w.SmazOdrezkyZeSkladu();
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        // The critical message is the only sign of failure; the list still holds both rows.
        EXPECT_EQ(radky(w).size(), 2);
    });
    EXPECT_EQ(stav(), (QStringList{"D 100x100 1", "E 100x100 1"}));
}

TEST_F(Sklad, MenusKeysAndClosing) {
    zasoba();
    vOkne([&](frmSklad &w) {
        EXPECT_EQ(w.mnuOdrezek->title(), QStringLiteral("&Odřezek"));
        EXPECT_EQ(w.mnuNovy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        EXPECT_EQ(w.mnuMaterialVeSkladu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        const struct {
            const char *key, *tip;
        } tipy[] = {{"PO", "Přidání nového odřezku "}, {"UO", "Upravení odřezku "}, {"SO", "Smazání odřezku "},
                    {"TiskMS", "Tisk obsahu skladu"}, {"Konec", "Zavření skladu"}};
        for (const auto &t : tipy) EXPECT_EQ(w.klavesa(QString::fromLatin1(t.key))->toolTip(), QString::fromUtf8(t.tip));
        klik(w, 3);
        // The Delete key on the grid removes the current row; stav after closing confirms three
        // rows stored.
        QTest::keyClick(w.GSklad, Qt::Key_Delete);
        EXPECT_EQ(w.GSklad->rowCount(), 3);
        QTest::keyClick(w.GSklad, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(stav().size(), 3);
    vOkne([&](frmSklad &w) {
        // Ctrl+Z on the grid closes the window as well.
        QTest::keyClick(w.GSklad, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(w.isVisible());
    });
    vOkne([&](frmSklad &w) {
        w.Check1->setFocus();
        // Escape closes the window even with the focus on the check box rather than on the grid.
        QTest::keyClick(w.Check1, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
}

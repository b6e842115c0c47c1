// Keys, the wheel and clicks in the edit dialog's panels do only what the user asked for.
#include "editor_fixture.h"

#include "orders/desky.h"
#include "orders/formaty.h"
#include "orders/hrany.h"
#include "orders/prislusenstvi.h"
#include "orders/sestavy.h"
#include "orders/zakazky_prikazy.h"
#include "platform/list_grid.h"
#include "support/kolecko.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>

namespace {

using testsupport::EditorTest;
using testsupport::KoleckoDoslo;

class OvladaniTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        zakazka(QStringLiteral("Z"), QStringLiteral("první řádek\ndruhý řádek"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
    // Shift+Tab from the panel's Save until `cil` has the focus, as the user does.
    static void nazpetNa(QPushButton *ulozit, QWidget *cil) {
        ulozit->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 10 && QApplication::focusWidget() != cil; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // Price-list accessories: the name list of an edited accessory holds them.
    static void cenikPrislusenstvi() {
        store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev, Cena, jednotka, skupina) VALUES "
                                                  "(1, 'Madlo', 70, 'Kč/ks', 'P'), (2, 'Pant', 30, 'Kč/ks', 'P'), "
                                                  "(3, 'Pant B', 45, 'Kč/pár', 'P')"));
    }
    // Opens the accessory "Pant" of the assembly for editing and hands the panel to `krok`.
    void upravPant(std::function<void(frmNovy &, fraPris &)> krok) {
        cenikPrislusenstvi();
        prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Pant"), 2, 12.5,
                      QStringLiteral("ks"));
        orders::NactiPrislusenstvi(QString());
        okno().GPR->setBookmark(0);
        potom([krok = std::move(krok)](frmNovy &d) { krok(d, *d.panelPris()); });
        prislusenstvi::OtevriUpravuPrislusenstvi();
    }
};

// Shift+Tab onto "Zpět" with Shift still held, then Enter: the panel closes and stores
// nothing, whatever the modifier.
TEST_F(OvladaniTest, ShiftOrCtrlEnterOnAFocusedZpetStoresNothing) {
    format(QStringLiteral("Z"), QStringLiteral("DTD"), 2800, 2070, 350);
    struct Panel {
        const char *co;
        std::function<void()> otevri;
        // Fills the panel so that its Save is enabled; gives Save and Zpět.
        std::function<std::pair<QPushButton *, QPushButton *>(frmNovy &)> vypln;
        const char *ulozeno;  // the rows a save adds
    };
    const Panel panely[] = {
        {"accessory", &prislusenstvi::OtevriNovePrislusenstvi,
         [](frmNovy &d) {
             fraPris &p = *d.panelPris();
             napis(p.txtNPrislusenstvi, QStringLiteral("Závěs"));
             napis(p.txtCena, QStringLiteral("10"));
             return std::pair{p.cmdUP, p.cmdKP};
         },
         "SELECT COUNT(*) FROM Zakazky WHERE IDFormat = 1"},
        {"format", &formaty::OtevriNovyFormat,
         [](frmNovy &d) {
             fraMaterial &p = *d.panelMaterial();
             napis(p.txtFX, QStringLiteral("2800"));
             napis(p.txtFY, QStringLiteral("2070"));
             napis(p.txtFormat, QStringLiteral("Buk"));
             napis(p.txtFCena, QStringLiteral("350"));
             opust(p.txtFCena);
             return std::pair{p.cmdFormatUlozit, p.cmdFormatStorno};
         },
         "SELECT COUNT(*) FROM ZakazkyMaterialy"},
        {"edge", &hrany::OtevriNovouHranu,
         [](frmNovy &d) {
             fraHrana &p = *d.panelHrana();
             napis(p.cmbHrana, QStringLiteral("ABS"));
             napis(p.txtCenaHrany, QStringLiteral("5"));
             return std::pair{p.cmdUlozeniHrany, p.cmdZpetHrany};
         },
         "SELECT COUNT(*) FROM ZakazkyMaterialy"},
        {"board", &desky::OtevriNovouDesku,
         [](frmNovy &d) {
             fraPlMat &p = *d.panelPlMat();
             napis(p.txtX, QStringLiteral("600"));
             napis(p.txtY, QStringLiteral("300"));
             opust(p.txtY);
             return std::pair{p.cmdUPM, p.Command4};
         },
         "SELECT COUNT(*) FROM Zakazky WHERE IDFormat > 1"},
    };
    for (const Panel &panel : panely) {
        for (const Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier}) {
            SCOPED_TRACE(std::string(panel.co) + (mod == Qt::ShiftModifier ? ", Shift+Enter" : ", Ctrl+Enter"));
            const int predtim = pocet(QString::fromLatin1(panel.ulozeno));
            bool otevreno = true;
            potom([&](frmNovy &d) {
                const auto [ulozit, zpet] = panel.vypln(d);
                ASSERT_TRUE(ulozit->isEnabled());
                ASSERT_EQ(d.vychoziTlacitko(), ulozit);
                nazpetNa(ulozit, zpet);
                ASSERT_TRUE(zpet->hasFocus());
                QTest::keyClick(zpet, Qt::Key_Return, mod);
                otevreno = d.isVisible();
            });
            panel.otevri();
            EXPECT_FALSE(otevreno);
            EXPECT_EQ(pocet(QString::fromLatin1(panel.ulozeno)), predtim);
        }
    }
}

// With the focus in the quantity box, the wheel over the name or the unit box changes
// neither them nor the price: the panel around them gets the wheel.
TEST_F(OvladaniTest, TheWheelOverABoxNotInUseChangesNothing) {
    upravPant([](frmNovy &, fraPris &p) {
        KoleckoDoslo panel(&p);
        QTest::mouseClick(p.txtPocetPrislusenstvi, Qt::LeftButton);
        ASSERT_TRUE(p.txtPocetPrislusenstvi->hasFocus());
        for (QWidget *nad : std::initializer_list<QWidget *>{p.txtNPrislusenstvi, p.txtJednotka}) {
            for (int delta : {-120, 120}) {
                SCOPED_TRACE(nad->objectName().toStdString() + " " + std::to_string(delta));
                testsupport::otocKoleckem(nad, delta);
                EXPECT_EQ(p.txtNPrislusenstvi->currentText(), QStringLiteral("Pant"));
                EXPECT_EQ(p.txtCena->text(), QStringLiteral("12,50"));
                EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("ks"));
                EXPECT_FALSE(p.cmdUP->isEnabled());
                EXPECT_TRUE(p.txtPocetPrislusenstvi->hasFocus());
            }
        }
        EXPECT_EQ(panel.pocet, 4);
    });
}

// The board's format and edge lists keep their choice under a passing wheel.
TEST_F(OvladaniTest, TheWheelOverTheBoardsListsChangesNoChoice) {
    format(QStringLiteral("Z"), QStringLiteral("DTD"), 2800, 2070, 350);
    format(QStringLiteral("Z"), QStringLiteral("MDF"), 2800, 2070, 300);
    hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 5, 0);
    hrana(QStringLiteral("Z"), QStringLiteral("PVC"), 6, 0);
    potom([](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        KoleckoDoslo panel(&p);
        napis(p.txtX, QStringLiteral("600"));
        const QString format = p.cmbMaterial->currentText();
        const QString hrana = p.cmbH[0]->currentText();
        for (QWidget *nad : std::initializer_list<QWidget *>{p.cmbMaterial, p.cmbH[0], p.txtPM}) {
            SCOPED_TRACE(nad->objectName().toStdString());
            testsupport::otocKoleckem(nad, -120);  // down the list: every list has an entry below
            EXPECT_EQ(p.cmbMaterial->currentText(), format);
            EXPECT_EQ(p.cmbH[0]->currentText(), hrana);
            EXPECT_EQ(p.txtPM->currentText(), QString());
            EXPECT_TRUE(p.txtX->hasFocus());
        }
        EXPECT_EQ(panel.pocet, 3);
    });
    desky::OtevriNovouDesku();
}

// Down in the name box holding "Pant" picks the entry after "Pant", not the list's first.
TEST_F(OvladaniTest, DownFromANameStepsToTheNextEntry) {
    upravPant([](frmNovy &, fraPris &p) {
        p.txtNPrislusenstvi->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.txtNPrislusenstvi, Qt::Key_Down);
        EXPECT_EQ(p.txtNPrislusenstvi->currentText(), QStringLiteral("Pant B"));
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("45"));
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("pár"));
        QTest::keyClick(p.txtNPrislusenstvi, Qt::Key_Up);
        EXPECT_EQ(p.txtNPrislusenstvi->currentText(), QStringLiteral("Pant"));
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("30"));
    });
}

// A name typed in another letter case is the same name: Down steps from it to the entry after
// it, with that entry's price and unit, not to the list's first entry.
TEST_F(OvladaniTest, DownFromANameTypedInAnotherCaseStepsFromThatName) {
    upravPant([](frmNovy &, fraPris &p) {
        for (const char *napsano : {"pant", "PANT"}) {
            SCOPED_TRACE(napsano);
            napis(p.txtNPrislusenstvi, QString::fromLatin1(napsano));
            QTest::keyClick(p.txtNPrislusenstvi, Qt::Key_Down);
            EXPECT_EQ(p.txtNPrislusenstvi->currentText(), QStringLiteral("Pant B"));
            EXPECT_EQ(p.txtCena->text(), QStringLiteral("45"));
            EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("pár"));
        }
    });
}

// The assembly count is a number box: the wheel steps it while it has the focus, a step a
// notch (parts of a notch add up), within 1 to 32 767; over it while the name has the focus
// the wheel changes nothing and goes on to the panel.
TEST_F(OvladaniTest, TheWheelStepsTheAssemblyCountOnlyWhileItHasTheFocus) {
    potom([](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        QLineEdit *pocet = p.txtPocetElementuVSestave;
        KoleckoDoslo panel(&p);
        p.txtNT->setFocus(Qt::TabFocusReason);
        testsupport::otocKoleckem(pocet, 120);
        EXPECT_EQ(pocet->text(), QStringLiteral("1"));
        EXPECT_EQ(panel.pocet, 1);
        EXPECT_TRUE(p.txtNT->hasFocus());

        QTest::mouseClick(pocet, Qt::LeftButton);
        ASSERT_TRUE(pocet->hasFocus());
        const struct {
            int delta;
            const char *potom;
        } otoceni[] = {{120, "2"}, {120, "3"}, {-120, "2"}, {60, "2"}, {60, "3"}, {-360, "1"}, {-120, "1"}};
        for (const auto &o : otoceni) {
            SCOPED_TRACE(o.delta);
            testsupport::otocKoleckem(pocet, o.delta);
            EXPECT_EQ(pocet->text(), QString::fromLatin1(o.potom));
        }
        EXPECT_EQ(panel.pocet, 1) << "the focused box keeps the wheel";
        pocet->setText(QStringLiteral("32767"));
        testsupport::otocKoleckem(pocet, 120);
        EXPECT_EQ(pocet->text(), QStringLiteral("32767"));
    });
    sestavy::OtevriUpravuSestavy();
}

// A click places the caret where it was clicked; Tab selects the whole text, so the next key
// replaces it.
TEST_F(OvladaniTest, AClickPlacesTheCaretAndTabSelects) {
    store::HlavniDatabaze.exec(QStringLiteral("UPDATE Zakazky SET popis = ? WHERE Sestava = 'S'"),
                               {QStringLiteral("horní díl\nspodní díl")});
    struct Pripad {
        const char *pole;
        std::function<void()> otevri;
        const char *text;  // the box's text
    };
    const Pripad pripady[] = {
        {"txtPoznamka", &orders::OtevriUpravuZakazky, "první řádek\ndruhý řádek"},
        {"txtZakazka", &orders::OtevriUpravuZakazky, "Z"},
        {"txtP", &sestavy::OtevriUpravuSestavy, "horní díl\nspodní díl"},
        {"txtNT", &sestavy::OtevriUpravuSestavy, "S"},
        {"txtPocetElementuVSestave", &sestavy::OtevriUpravuSestavy, "1"},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.pole);
        const QString text = QString::fromUtf8(c.text);
        potom([&](frmNovy &d) {
            auto *w = d.findChild<QWidget *>(QString::fromLatin1(c.pole));
            ASSERT_TRUE(w);
            QPushButton *zpet =
                d.panelZakazka()->isVisible() ? d.panelZakazka()->cmdZakazkaZpet : d.panelTyp()->cmdStorno;
            zpet->setFocus(Qt::TabFocusReason);
            if (auto *te = qobject_cast<QPlainTextEdit *>(w)) {
                // Into the second line, after its first letter.
                QTextCursor k(te->document()->findBlockByNumber(1));
                k.movePosition(QTextCursor::NextCharacter);
                const QPoint kde = te->cursorRect(k).center() + QPoint(1, 0);
                QTest::mouseClick(te->viewport(), Qt::LeftButton, {}, kde);
                QCoreApplication::processEvents();
                ASSERT_TRUE(te->hasFocus());
                EXPECT_FALSE(te->textCursor().hasSelection());
                EXPECT_EQ(te->textCursor().blockNumber(), 1);
                QTest::keyClicks(te, QStringLiteral("X"));
                EXPECT_TRUE(te->toPlainText().startsWith(text.section(u'\n', 0, 0))) << te->toPlainText().toStdString();
                te->setPlainText(text);
            } else {
                auto *le = qobject_cast<QLineEdit *>(w);
                QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(le->width() - 6, le->height() / 2));
                QCoreApplication::processEvents();
                ASSERT_TRUE(le->hasFocus());
                EXPECT_FALSE(le->hasSelectedText());
                EXPECT_EQ(le->cursorPosition(), le->text().size());
            }
            // Tab round to the box selects everything.
            zpet->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 10 && QApplication::focusWidget() != w; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w);
            QCoreApplication::processEvents();
            if (auto *te = qobject_cast<QPlainTextEdit *>(w))
                EXPECT_EQ(te->textCursor().selectedText().size(), text.size());
            else
                EXPECT_EQ(qobject_cast<QLineEdit *>(w)->selectedText(), text);
        });
        c.otevri();
    }
}

// A length box clicked shows its bare number with the caret where it was clicked.
TEST_F(OvladaniTest, AClickIntoALengthBoxStripsTheUnitAndKeepsTheCaret) {
    format(QStringLiteral("Z"), QStringLiteral("DTD"), 2800, 2070, 350);
    orders::NactiFormaty(QString());
    okno().GridFormaty->setBookmark(0);
    potom([](frmNovy &d) {
        fraMaterial &p = *d.panelMaterial();
        p.cmdFormatStorno->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(p.txtFY->text(), QStringLiteral("2070 mm"));
        QTest::mouseClick(p.txtFY, Qt::LeftButton, {}, QPoint(p.txtFY->width() - 4, p.txtFY->height() / 2));
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.txtFY->hasFocus());
        EXPECT_EQ(p.txtFY->text(), QStringLiteral("2070"));
        EXPECT_FALSE(p.txtFY->hasSelectedText());
        QTest::keyClick(p.txtFY, Qt::Key_5);
        EXPECT_EQ(p.txtFY->text().size(), 5);
    });
    formaty::OtevriUpravuFormatu();
}

// A name refused after Enter in its box comes back selected: the next key replaces it.
TEST_F(OvladaniTest, ANameRefusedAfterEnterIsSelectedForTheNextKey) {
    const qint64 dtd = format(QStringLiteral("Z"), QStringLiteral("DTD"), 2800, 2070, 350);
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Pant"));
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), dtd);
    struct Pripad {
        const char *co;
        std::function<void()> otevri;
        std::function<QComboBox *(frmNovy &)> vypln;  // all but the name, which it gives
        const char *nazev;
    };
    const Pripad pripady[] = {
        {"accessory", &prislusenstvi::OtevriNovePrislusenstvi,
         [](frmNovy &d) {
             napis(d.panelPris()->txtCena, QStringLiteral("10"));
             return static_cast<QComboBox *>(d.panelPris()->txtNPrislusenstvi);
         },
         "Pant"},
        {"board", &desky::OtevriNovouDesku,
         [](frmNovy &d) {
             napis(d.panelPlMat()->txtX, QStringLiteral("500"));
             napis(d.panelPlMat()->txtY, QStringLiteral("400"));
             return d.panelPlMat()->txtPM;
         },
         "bok"},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.co);
        messages_.clear();
        potom([&](frmNovy &d) {
            QComboBox *nazev = c.vypln(d);
            napis(nazev, QString::fromLatin1(c.nazev));
            QTest::keyClick(nazev, Qt::Key_Return);
            ASSERT_EQ(messages_.messages().size(), 1u);
            ASSERT_EQ(QApplication::focusWidget(), nazev);
            QTest::keyClicks(nazev, QStringLiteral("X"));
            EXPECT_EQ(nazev->currentText(), QStringLiteral("X"));
        });
        c.otevri();
    }
}

// The assembly count box shows its largest value whole.
TEST_F(OvladaniTest, TheAssemblyCountBoxShowsFiveDigits) {
    potom([](frmNovy &d) {
        QLineEdit *box = d.panelTyp()->txtPocetElementuVSestave;
        box->setText(QStringLiteral("32767"));
        QStyleOptionFrame o;
        o.initFrom(box);
        o.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box);
        const QRect obsah = box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box);
        // The line edit keeps a margin of 2 pixels on either side of its text.
        EXPECT_GE(obsah.width() - 4, box->fontMetrics().horizontalAdvance(box->text()));
        // The name box beside it keeps its room.
        EXPECT_LT(d.panelTyp()->txtNT->geometry().right(), box->geometry().left());
    });
    sestavy::OtevriNovouSestavu();
}

}  // namespace

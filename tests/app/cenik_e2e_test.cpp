// The price list with the program's own wiring: opened from the main window's commands, and
// picked from the edit dialog's panels, whose fields the picked item fills.
#include "materials/cenik_data.h"
#include "materials/frmCenik.h"
#include "materials/frmGalerie.h"
#include "materials/galerie_data.h"
#include "orders/editor_fixture.h"
#include "orders/formaty.h"
#include "orders/hrany.h"
#include "orders/prislusenstvi.h"
#include "orders/sestavy.h"
#include "platform/modalni.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

class CenikZOkna : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The items are added before the handler and the order exist, and each test finds them by
        // name alone: "DTD dub" for the format panel, "ABS buk" for the edge panel, "Pant 110°"
        // for the accessory panel.
        for (const cenik::Polozka &p : {
                 cenik::Polozka{20, QStringLiteral("DTD dub"), 450, QStringLiteral("m2"), QStringLiteral("PM")},
                 cenik::Polozka{10, QStringLiteral("ABS buk"), 12.5, QStringLiteral("bm"), QStringLiteral("H")},
                 cenik::Polozka{30, QStringLiteral("Pant 110°"), 25.5, QStringLiteral("pár 2 ks"), QStringLiteral("P")},
             })
            cenik::pridejPolozku(p);
        // Every modal dialog is recorded by object name before any step runs, so otevrena_ also
        // lists dialogs no step was queued for. A dialog that finds the queue empty is returned at
        // once, untouched.
        modalni::setHandler([this](QDialog &d) {
            otevrena_ << d.objectName();
            if (okna_.empty()) return;
            // The step is popped before it is called, so a step may queue further steps, as the
            // preview test does, without the current call consuming them.
            auto krok = std::move(okna_.front());
            okna_.pop_front();
            krok(d);
        });
        // Order Z with assembly S is created and selected, so the edit dialog's panels have an
        // order and an assembly to work in.
        zakazka(QStringLiteral("Z"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
    void TearDown() override {
        // This is checked while the handler is still installed: a step left in the queue means a
        // dialog the test expected never appeared.
        EXPECT_TRUE(okna_.empty()) << "a window the test meant to drive never opened";
        // The handler is cleared so later tests do not record dialogs or run steps through this
        // fixture's members.
        modalni::setHandler({});
        EditorTest::TearDown();
    }
    // The next window of the price list or a gallery runs `krok`.
    void pak(std::function<void(QDialog &)> krok) { okna_.push_back(std::move(krok)); }
    // The price list picks the item of that name.
    void vyberPolozku(const QString &nazev) {
        pak([nazev](QDialog &d) {
            // A cast to a reference throws std::bad_cast when the next window is not the price
            // list, so the test fails instead of driving the wrong dialog.
            auto &c = dynamic_cast<frmCenik &>(d);
            c.vyberPolozku(nazev);
            // cmdVlozit confirms the selected item; the panel reads the pick once the modal call
            // returns.
            c.cmdVlozit->click();
        });
    }

    // Object names of all opened dialogs, in the order they opened.
    QStringList otevrena_;
    // Steps for the coming dialogs, first in first out.
    std::deque<std::function<void(QDialog &)>> okna_;
};

TEST_F(CenikZOkna, TheMainWindowsCommandsOpenThePriceListAndTheGalleries) {
    // Steps are queued in the order the actions fire below: the price list for CTM, then one
    // gallery each for DOC and DSS.
    pak([this](QDialog &d) {
        auto &c = dynamic_cast<frmCenik &>(d);
        EXPECT_TRUE(c.Tag.isEmpty());
        EXPECT_EQ(c.lstCenik->count(), 3);
        // The main window is the list's parent.
        EXPECT_EQ(c.parentWidget(), static_cast<QWidget *>(&okno()));
    });
    for (const char *g : {"frmObr", "frmSchema"}) {
        pak([g](QDialog &d) {
            auto &o = dynamic_cast<frmGalerie &>(d);
            EXPECT_EQ(o.objectName(), QString::fromLatin1(g));
            // Opened from the main window, both galleries start with cmdV and Command1 disabled
            // and only cmdN enabled.
            EXPECT_FALSE(o.cmdV->isEnabled());
            EXPECT_FALSE(o.Command1->isEnabled());
            EXPECT_TRUE(o.cmdN->isEnabled());
        });
    }
    for (QAction *a : {okno().CTM, okno().DOC, okno().DSS}) {
        ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        a->trigger();
    }
    EXPECT_EQ(otevrena_, (QStringList{"frmCenik", "frmObr", "frmSchema"}));
    // Browsing from the main window leaves Setting2/Vyber at "VSE". After a pick from the
    // accessory panel it holds "P" instead, as the third test checks.
    EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Vyber")), QStringLiteral("VSE"));
}

TEST_F(CenikZOkna, TheDetailPictureOpensInThePicturePreview) {
    QImage img(700, 500, QImage::Format_RGB32);
    img.fill(Qt::darkYellow);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    // The 700×500 JPEG goes into the picture table. Its id fills both picture fields of the new
    // item "Dub masiv".
    const qint64 detail = galerie::ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("detail.jpg"), b);
    cenik::pridejPolozku({40, QStringLiteral("Dub masiv"), 900, QStringLiteral("m2"), QStringLiteral("PM"), detail, detail});
    pak([this](QDialog &d) {
        auto &c = dynamic_cast<frmCenik &>(d);
        c.vyberPolozku(QStringLiteral("Dub masiv"));
        // The preview's step is queued from inside the list's step. It runs when the click on img1
        // opens the preview as a second modal dialog on top of the list.
        pak([](QDialog &n) {
            EXPECT_EQ(n.objectName(), QStringLiteral("frmNahled"));
            EXPECT_EQ(n.windowTitle(), QStringLiteral("Dub masiv"));
        });
        QTest::mouseClick(c.img1, Qt::LeftButton);
    });
    okno().CTM->trigger();
    // The list itself is closed without a pick, so no third dialog opens.
    EXPECT_EQ(otevrena_, (QStringList{"frmCenik", "frmNahled"}));
}

TEST_F(CenikZOkna, APickedItemFillsTheFieldsOfThePanel) {
    // Format: the name with an empty list, the price per area.
    potom([&](frmNovy &d) {
        // The step runs on the edit dialog that the command after it opens.
        fraMaterial &p = *d.panelMaterial();
        // A stale entry in the format combo shows that a pick empties its list, leaving the count
        // at 0.
        p.txtFormat->addItem(QStringLiteral("stará položka"));
        vyberPolozku(QStringLiteral("DTD dub"));
        p.cmdCenikFormat->click();
        EXPECT_EQ(p.txtFormat->currentText(), QStringLiteral("DTD dub"));
        EXPECT_EQ(p.txtFormat->count(), 0);
        // The price is formatted with two decimals, a decimal comma, "Kč/" and the item's unit:
        // 450 with "m2" gives "450,00 Kč/m2".
        EXPECT_EQ(p.txtFCena->text(), QStringLiteral("450,00 Kč/m2"));
        // Closing the price list without a pick changes nothing.
        pak([](QDialog &d) { d.reject(); });
        // Opening the combo's popup also opens the price list. A rejected list leaves the name
        // picked a moment earlier.
        p.txtFormat->showPopup();
        EXPECT_EQ(p.txtFormat->currentText(), QStringLiteral("DTD dub"));
    });
    formaty::OtevriNovyFormat();
    // Edge: the name, the price per length, in inches per foot.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("4"));
    potom([&](frmNovy &d) {
        fraHrana &p = *d.panelHrana();
        vyberPolozku(QStringLiteral("ABS buk"));
        p.cmbHrana->showPopup();
        EXPECT_EQ(p.cmbHrana->currentText(), QStringLiteral("ABS buk"));
        EXPECT_EQ(p.txtCenaHrany->text(), QStringLiteral("12,50 Kč/ft"));
    });
    hrany::OtevriNovouHranu();
    // Jednotky is set back to 0 so the accessory below shows no unit conversion.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("0"));
    // Accessory: the name keeps the box's list, the bare price, a unit outside the unit list.
    potom([&](frmNovy &d) {
        fraPris &p = *d.panelPris();
        // The size of the accessory combo's list is taken first. Unlike the format combo, a pick
        // here must leave the list as it was.
        const int seznam = p.txtNPrislusenstvi->count();
        vyberPolozku(QStringLiteral("Pant 110°"));
        p.cmdCenikPrislusenstvi->click();
        EXPECT_EQ(p.txtNPrislusenstvi->currentText(), QStringLiteral("Pant 110°"));
        EXPECT_EQ(p.txtNPrislusenstvi->count(), seznam);
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("25,50"));
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("pár 2 ks"));
        EXPECT_TRUE(p.cmdUP->isEnabled());
        // Saving the accessory writes a Zakazky row whose Oznaceni is the picked name, which the
        // query below reads back.
        QTest::mouseClick(p.cmdUP, Qt::LeftButton);
    });
    prislusenstvi::OtevriNovePrislusenstvi();
    EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Vyber")), QStringLiteral("P"));
    db::Recordset r = radky(QStringLiteral("SELECT Cena, jednotka FROM Zakazky WHERE Oznaceni = ?"), {QStringLiteral("Pant 110°")});
    ASSERT_FALSE(r.eof());
    // The stored price is the number 25.5, not the "25,50" shown in the panel.
    EXPECT_EQ(r.number(QStringLiteral("Cena")), 25.5);
    EXPECT_EQ(r.text(QStringLiteral("jednotka")), QStringLiteral("pár 2 ks"));
}

TEST_F(CenikZOkna, TheAssemblyPanelTakesItsSchemaFromTheGallery) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // A first schema is stored so that the wanted image is not the only one. The test expects
    // scrolling the gallery to 2 to select skrin.png.
    galerie::ulozObrazek(obrazky::Tabulka::Schemata, QStringLiteral("a.png"), b);
    const qint64 schema = galerie::ulozObrazek(obrazky::Tabulka::Schemata, QStringLiteral("skrin.png"), b);
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        pak([](QDialog &g) {
            auto &o = dynamic_cast<frmGalerie &>(g);
            EXPECT_EQ(o.objectName(), QStringLiteral("frmSchema"));
            o.HScroll1->setValue(2);
            o.cmdV->click();
        });
        QTest::mouseClick(p.Picture1, Qt::LeftButton);
        // lblSchema holds the picked image's id as text.
        EXPECT_EQ(p.lblSchema->text(), QString::number(schema));
        EXPECT_TRUE(p.imgSchema->isVisible());
        napis(p.txtNT, QStringLiteral("Skříň"));
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
    });
    sestavy::OtevriNovouSestavu();
    // The saved assembly stores the gallery id in its schema column.
    EXPECT_EQ(pocet(QStringLiteral("SELECT schema FROM Zakazky WHERE Sestava = ?"), {QStringLiteral("Skříň")}), schema);
}

}  // namespace

// When each panel's "Uložit" may be pressed, driven through the real openers.
#include "editor_fixture.h"

#include "orders/desky.h"
#include "orders/formaty.h"
#include "orders/hrany.h"
#include "orders/nahled.h"
#include "orders/prislusenstvi.h"
#include "orders/sestavy.h"

namespace {

using testsupport::EditorTest;

// Each test starts from order Z with assembly S and a format Buk of 2800 by 2070 at 350, with Z
// and S selected, so every opener works on that selection.
class PravidlaTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        zakazka(QStringLiteral("Z"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
        // The selection is made last, after the rows it names exist.
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
};

TEST_F(PravidlaTest, AssemblySaveNeedsANameOutsideFilling) {
    struct R {
        const char *tag;
        const char *nazev;
        bool povoleno;
    };
    // A name alone decides under NovaSestava, while Najeti refuses Save even with a name. Under
    // UpraveniSestavy a single space is enough, so that tag does not trim the name.
    const R pripady[] = {{"NovaSestava", "S2", true}, {"NovaSestava", "", false}, {"Najeti", "S2", false},
                         {"UpraveniSestavy", " ", true}};
    for (const auto &c : pripady) {
        // Each pass hands potom a fresh check before calling the opener, so every case runs in a
        // newly opened panel.
        potom([&](frmNovy &d) {
            fraTyp &p = *d.panelTyp();
            // The tag is set after opening, so the rule below is evaluated under the case's tag
            // rather than the one the opener chose.
            d.Tag = QString::fromUtf8(c.tag);
            p.txtNT->setText(QStringLiteral("x"));
            // Writing x first makes this second call a real change even when the case's name is
            // empty, so the rule runs again.
            p.txtNT->setText(QString::fromUtf8(c.nazev));
            EXPECT_EQ(p.cmdUlozitP->isEnabled(), c.povoleno) << c.tag << " '" << c.nazev << "'";
        });
        sestavy::OtevriNovouSestavu();
    }
}

TEST_F(PravidlaTest, AssemblyNameIsCutToSevenAndTheCountIsAWholeNumberOfAtLeastOne) {
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        EXPECT_EQ(p.txtPocetElementuVSestave->text(), QStringLiteral("1"));
        napis(p.txtNT, QStringLiteral("Skrinka"));
        QTest::keyClick(p.txtNT, Qt::Key_X);
        EXPECT_EQ(p.txtNT->text(), QStringLiteral("Skrinka"));
        p.txtNT->setText(QStringLiteral("Desetpísmen"));
        // The seven-character limit also cuts text set by code: the eleven letters become their
        // first seven.
        EXPECT_EQ(p.txtNT->text(), QStringLiteral("Desetpí"));

        struct C {
            const char *napsano;
            const char *potom;
        };
        // The count is fixed only when the box is left. Non-digits are dropped, leading zeros go,
        // and anything below 1, including an empty box, becomes 1. For example, 12a,5 keeps only
        // its digits, giving 125.
        for (const C &c : {C{"0", "1"}, C{"", "1"}, C{"007", "7"}, C{"12a,5", "125"}}) {
            napis(p.txtPocetElementuVSestave, QString::fromUtf8(c.napsano));
            // The empty case is cleared explicitly, so the box is left holding no text at all.
            if (!*c.napsano) p.txtPocetElementuVSestave->clear();
            opust(p.txtPocetElementuVSestave);
            EXPECT_EQ(p.txtPocetElementuVSestave->text(), QString::fromUtf8(c.potom)) << c.napsano;
        }
    });
    sestavy::OtevriNovouSestavu();
}

TEST_F(PravidlaTest, FormatSaveFollowsThePreviewWhenABoxIsLeft) {
    struct R {
        const char *x, *y, *nazev, *cena;
        bool povoleno, nakresleno;
    };
    // Save needs both sizes, a name and a price other than zero. The preview rectangle needs only
    // the two sizes to be above zero, so a missing name or price still draws.
    const R pripady[] = {
        {"2800", "2070", "Buk", "350", true, true},   {"2800", "2070", "Buk", "", false, true},
        {"2800", "2070", "", "350", false, true},     {"2800", "", "Buk", "350", false, false},
        {"0", "2070", "Buk", "350", false, false},    {"2800", "2070", "Buk", "0", false, true},
    };
    for (const auto &c : pripady) {
        potom([&](frmNovy &d) {
            fraMaterial &p = *d.panelMaterial();
            napis(p.txtFX, QString::fromUtf8(c.x));
            napis(p.txtFY, QString::fromUtf8(c.y));
            napis(p.txtFormat, QString::fromUtf8(c.nazev));
            napis(p.txtFCena, QString::fromUtf8(c.cena));
            EXPECT_FALSE(p.cmdFormatUlozit->isEnabled());  // nothing decides before a box is left
            opust(p.txtFCena);
            EXPECT_EQ(p.cmdFormatUlozit->isEnabled(), c.povoleno) << c.x << " " << c.y << " " << c.nazev << " " << c.cena;
            // The rectangle shows or hides together with both sizes, independently of the name and
            // price.
            EXPECT_EQ(p.pctDF->obdelnik->isVisible(), c.nakresleno) << c.x << " " << c.y;
        });
        formaty::OtevriNovyFormat();
    }
}

TEST_F(PravidlaTest, FormatBoxesShowTheirUnitsAtRest) {
    potom([&](frmNovy &d) {
        fraMaterial &p = *d.panelMaterial();
        napis(p.txtFX, QStringLiteral("2800"));
        napis(p.txtFCena, QStringLiteral("12,5"));
        opust(p.txtFCena);
        EXPECT_EQ(p.txtFX->text(), QStringLiteral("2800 mm"));
        // A price at rest gets two decimals and its unit, so 12,5 becomes 12,50 Kč/m2.
        EXPECT_EQ(p.txtFCena->text(), QStringLiteral("12,50 Kč/m2"));
        napis(p.txtFX, QStringLiteral("0"));
        opust(p.txtFX);
        // A zero length shows as an empty box, not as 0 mm.
        EXPECT_TRUE(p.txtFX->text().isEmpty());
        // Letters never reach a length box.
        napis(p.txtFY, QStringLiteral("2a0-7,55"));
        // The minus sign goes with the letters, and only one digit after the comma is kept, so
        // 2a0-7,55 becomes 207,5.
        EXPECT_EQ(p.txtFY->text(), QStringLiteral("207,5"));
    });
    formaty::OtevriNovyFormat();
}

TEST_F(PravidlaTest, EdgeSaveNeedsANameAndAPriceOtherThanZero) {
    struct R {
        const char *tag, *nazev, *cena;
        bool povoleno;
    };
    // Any price above zero counts, 0,5 included. An empty price or name refuses Save, and so does
    // the tag Najeti.
    const R pripady[] = {{"NovaHrana", "ABS", "12", true},   {"NovaHrana", "ABS", "0", false},
                         {"NovaHrana", "ABS", "0,5", true},  {"NovaHrana", "", "12", false},
                         {"NovaHrana", "ABS", "", false},    {"Najeti", "ABS", "12", false}};
    for (const auto &c : pripady) {
        potom([&](frmNovy &d) {
            fraHrana &p = *d.panelHrana();
            d.Tag = QString::fromUtf8(c.tag);
            p.cmbHrana->setEditText(QString::fromUtf8(c.nazev));
            p.txtCenaHrany->setText(QString::fromUtf8(c.cena));
            EXPECT_EQ(p.cmdUlozeniHrany->isEnabled(), c.povoleno) << c.tag << " " << c.nazev << " " << c.cena;
        });
        hrany::OtevriNovouHranu();
    }
    // 0,5 stays savable once the box shows its price text.
    potom([&](frmNovy &d) {
        fraHrana &p = *d.panelHrana();
        p.cmbHrana->setEditText(QStringLiteral("ABS"));
        napis(p.txtCenaHrany, QStringLiteral("0,5"));
        opust(p.txtCenaHrany);
        // The price text with its two decimals and unit still reads as 0,5, so Save stays enabled.
        EXPECT_EQ(p.txtCenaHrany->text(), QStringLiteral("0,50 Kč/m"));
        EXPECT_TRUE(p.cmdUlozeniHrany->isEnabled());
    });
    hrany::OtevriNovouHranu();
}

TEST_F(PravidlaTest, EditedEdgeIsSavableOnlyAfterAChange) {
    // The colour value 255 comes back from the panel as pure red, as checked below.
    hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
    orders::NactiHrany(QStringLiteral("Novy zaznam"));
    // krok is shared by reference between the loop and zmena, so each reopened panel gets a
    // different kind of change.
    int krok = 0;
    auto zmena = [&](fraHrana &p) {
        switch (krok) {
        case 0: p.txtCenaHrany->setFocus(); break;  // entering the price strips its text
        case 1: p.txtPresahHrany->setFocus(); break;
        default:
            // VyberBarvy is a static hook, so this replacement stays in place after the test body
            // and is used by the click below instead of a real colour dialog.
            fraHrana::VyberBarvy = [](const QColor &) { return std::optional<QColor>(Qt::blue); };
            QTest::mouseClick(p.pctBarvaHrany, Qt::LeftButton);
            break;
        }
    };
    // Each pass reopens the edit panel and first checks it shows the stored values with Save
    // disabled. Loading an edge is therefore no change; only the step's own action enables Save.
    for (krok = 0; krok < 3; ++krok) {
        potom([&](frmNovy &d) {
            fraHrana &p = *d.panelHrana();
            EXPECT_EQ(d.Tag, QStringLiteral("UpraveniHrany"));
            EXPECT_EQ(p.cmbHrana->currentText(), QStringLiteral("ABS"));
            EXPECT_EQ(p.txtCenaHrany->text(), QStringLiteral("12,50 Kč/m"));
            EXPECT_EQ(p.txtPresahHrany->text(), QStringLiteral("2 mm"));
            EXPECT_EQ(p.pctBarvaHrany->barva(), QColor(Qt::red));
            EXPECT_FALSE(p.cmdUlozeniHrany->isEnabled());
            zmena(p);
            EXPECT_TRUE(p.cmdUlozeniHrany->isEnabled()) << krok;
        });
        hrany::OtevriUpravuHrany();
    }
    // A cancelled colour dialog changes nothing.
    potom([&](frmNovy &d) {
        fraHrana &p = *d.panelHrana();
        // An empty optional stands for a cancelled dialog: the colour stays red and Save stays
        // disabled.
        fraHrana::VyberBarvy = [](const QColor &) { return std::optional<QColor>(); };
        QTest::mouseClick(p.pctBarvaHrany, Qt::LeftButton);
        EXPECT_EQ(p.pctBarvaHrany->barva(), QColor(Qt::red));
        EXPECT_FALSE(p.cmdUlozeniHrany->isEnabled());
    });
    hrany::OtevriUpravuHrany();
}

TEST_F(PravidlaTest, BoardSaveFollowsTheBoardPreview) {
    struct R {
        const char *x, *y, *pocet;
        bool format;
        bool povoleno, nakresleno;
    };
    // Save needs both sizes, a count above zero and a chosen format. The drawing depends on the
    // sizes alone, so a missing count or format still draws.
    const R pripady[] = {
        {"600", "300", "1", true, true, true},   {"600", "300", "0", true, false, true},
        {"600", "300", "", true, false, true},   {"600", "", "1", true, false, false},
        {"600", "0", "1", true, false, false},   {"600", "300", "1", false, false, true},
    };
    // The same with an order that has edge materials: filling the edge lists is no edit.
    for (const bool sHranami : {false, true}) {
        // The edge is added once before the second pass, so the order then has exactly one edge
        // material in each list.
        if (sHranami) hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
        for (const auto &c : pripady) {
            potom([&](frmNovy &d) {
                fraPlMat &p = *d.panelPlMat();
                ASSERT_EQ(p.cmbH[0]->count(), sHranami ? 1 : 0);
                // Enabled at opening; the save ignores an empty panel.
                EXPECT_TRUE(p.cmdUPM->isEnabled()) << "edges: " << sHranami;
                // Index −1 leaves the format list with no choice.
                if (!c.format) p.cmbMaterial->setCurrentIndex(-1);
                napis(p.txtX, QString::fromUtf8(c.x));
                napis(p.txtY, QString::fromUtf8(c.y));
                napis(p.txtPocetMaterial, QString::fromUtf8(c.pocet));
                // The empty case is cleared explicitly, so the count box is left holding no text.
                if (!*c.pocet) p.txtPocetMaterial->clear();
                opust(p.txtPocetMaterial);
                EXPECT_EQ(p.cmdUPM->isEnabled(), c.povoleno)
                    << c.x << " " << c.y << " " << c.pocet << " " << c.format << " edges: " << sHranami;
                EXPECT_EQ(p.pctZB->isVisible(), c.nakresleno) << c.x << " " << c.y;
            });
            desky::OtevriNovouDesku();
        }
    }
}

TEST_F(PravidlaTest, BoardPreviewDrawsSizesGrainAndEdgeStrips) {
    const qint64 cervena = hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
    Q_UNUSED(cervena);
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        // The count starts at 1 and shows its unit at rest.
        EXPECT_EQ(p.txtPocetMaterial->text(), QStringLiteral("1 ks"));
        napis(p.txtX, QStringLiteral("600"));
        napis(p.txtY, QStringLiteral("300"));
        opust(p.txtY);
        EXPECT_EQ(p.txtX->text(), QStringLiteral("600 mm"));
        EXPECT_EQ(p.pctZB->popisekX->text(), QStringLiteral("600"));
        EXPECT_EQ(p.pctZB->popisekY->text(), QStringLiteral("300"));
        // This is the same rectangle geometrieDesky gives for 600 by 300 in a 4470 by 3990 box.
        EXPECT_EQ(p.pctZB->geometrie().obdelnik, QRectF(690, 1217.5, 3070, 1535));

        // For each of the four edge lists, choosing its first entry, the red ABS edge, shows that
        // strip. The strip is red both as a stored colour and in the grabbed image, which checks
        // it is actually painted.
        for (int i = 0; i < 4; ++i) {
            p.cmbH[i]->setCurrentIndex(0);
            EXPECT_TRUE(p.pctZB->pruhy[i]->isVisible()) << i;
            EXPECT_EQ(p.pctZB->barvaPruhu(i), QColor(Qt::red)) << i;
            const QImage obraz = p.pctZB->grab().toImage();
            EXPECT_EQ(obraz.pixelColor(p.pctZB->pruhy[i]->geometry().center()), QColor(Qt::red)) << i;
            // Text typed over it that names no edge leaves the strip as it was.
            p.cmbH[i]->setEditText(QStringLiteral("ABS"));
            EXPECT_TRUE(p.pctZB->pruhy[i]->isVisible()) << i;
            p.cmbH[i]->setEditText(QString());
            // Emptying the list's text hides the strip again.
            EXPECT_FALSE(p.pctZB->pruhy[i]->isVisible()) << i;
        }

        // A click on the preview, here near its corner, checks chOV and lays the picture exactly
        // over the rectangle. A click on the picture then unchecks it and hides the picture.
        QTest::mouseClick(p.pctZB, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(p.chOV->isChecked());
        EXPECT_TRUE(p.pctZB->obrazek->isVisible());
        EXPECT_EQ(p.pctZB->obrazek->geometry(), p.pctZB->obdelnik->geometry());
        QTest::mouseClick(p.pctZB->obrazek, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(p.chOV->isChecked());
        EXPECT_FALSE(p.pctZB->obrazek->isVisible());
    });
    desky::OtevriNovouDesku();
}

TEST_F(PravidlaTest, AccessorySaveNeedsEveryFieldAndPositiveNumbers) {
    struct R {
        const char *tag, *nazev, *pocet, *cena, *jednotka;
        bool povoleno;
    };
    // The tags empty and UP allow Save, while Najeti refuses it. The count must be above zero in
    // three decimals, so 0,000 fails and 0,001 passes. Price 0, an empty unit or an empty name
    // each refuse Save.
    const R pripady[] = {
        {"", "Pant", "2", "12,5", "ks", true},      {"", "Pant", "0,000", "12,5", "ks", false},
        {"", "Pant", "0,001", "12,5", "ks", true},  {"", "Pant", "2", "0", "ks", false},
        {"", "Pant", "2", "12,5", "", false},       {"", "", "2", "12,5", "ks", false},
        {"UP", "Pant", "2", "12,5", "ks", true},    {"Najeti", "Pant", "2", "12,5", "ks", false},
    };
    for (const auto &c : pripady) {
        potom([&](frmNovy &d) {
            fraPris &p = *d.panelPris();
            // The unit starts as ks in a new accessory panel.
            EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("ks"));
            d.Tag = QString::fromUtf8(c.tag);
            // The tag is set before the fields, so their changes run the rule under it.
            p.txtNPrislusenstvi->setEditText(QString::fromUtf8(c.nazev));
            p.txtPocetPrislusenstvi->setText(QString::fromUtf8(c.pocet));
            p.txtCena->setText(QString::fromUtf8(c.cena));
            p.txtJednotka->setEditText(QString::fromUtf8(c.jednotka));
            EXPECT_EQ(p.cmdUP->isEnabled(), c.povoleno)
                << c.tag << " " << c.nazev << " " << c.pocet << " " << c.cena << " " << c.jednotka;
        });
        prislusenstvi::OtevriNovePrislusenstvi();
    }
}

TEST_F(PravidlaTest, EnterSavesThroughTheDefaultButtonOnlyWhileItIsEnabled) {
    potom([&](frmNovy &d) {
        fraPris &p = *d.panelPris();
        EXPECT_EQ(d.vychoziTlacitko(), p.cmdUP);
        napis(p.txtNPrislusenstvi, QStringLiteral("Pant"));
        // Without a price the default button is disabled, so this Enter stores nothing.
        QTest::keyClick(p.txtNPrislusenstvi->lineEdit(), Qt::Key_Return);  // no price yet: nothing
        napis(p.txtCena, QStringLiteral("12,5"));
        QTest::keyClick(p.txtCena, Qt::Key_Return);
        // After the save through Enter the dialog is still open.
        EXPECT_TRUE(d.isVisible());
    });
    prislusenstvi::OtevriNovePrislusenstvi();
    // Exactly one row shows that the first Enter stored nothing and the second stored once.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Oznaceni = 'Pant'")), 1);
}

}  // namespace

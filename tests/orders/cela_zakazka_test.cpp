// A whole order typed in through the menus and the edit dialog alone.
#include "editor_fixture.h"

#include "platform/list_grid.h"

#include <QAction>
#include <QDir>

namespace {

using testsupport::EditorTest;

// Helpers that fill the edit dialog's panels as a user would, by typing, choosing from combos and
// clicking, with an optional screenshot just before saving.
class CelaZakazkaTest : public EditorTest {
protected:
    // With VARDEK_SNIMKY set to a folder, the dialog is saved there as a picture.
    static void snimek(QWidget *w, const QString &jmeno) {
        const QString slozka = qEnvironmentVariable("VARDEK_SNIMKY");
        // Without the variable nothing is grabbed, so normal runs write no image files.
        if (slozka.isEmpty()) return;
        // Pending events are processed first, so the grab shows the latest typed values.
        QCoreApplication::processEvents();
        w->grab().save(QDir(slozka).filePath(jmeno));
    }
    // Fills one board and saves it with cmdUPM. Each entry of hrany sets the combo in cmbH at the
    // same position. A negative entry leaves that combo as it is, and combos past the end of the
    // list are not touched.
    static void deska(fraPlMat &p, const QString &nazev, const QString &x, const QString &y, const QString &kusy,
                      std::initializer_list<int> hrany, bool vzor = false, const QString &snimekJmeno = {}) {
        napis(p.txtPM, nazev);
        napis(p.txtX, x);
        napis(p.txtY, y);
        napis(p.txtPocetMaterial, kusy);
        int i = 0;
        for (int h : hrany) {
            if (h >= 0) p.cmbH[i]->setCurrentIndex(h);
            ++i;
        }
        // chOV is clicked only when its state differs from vzor, because a click toggles it.
        if (p.chOV->isChecked() != vzor) p.chOV->click();
        // Focus leaves the count field before the screenshot and the save click, so anything done
        // on leaving the field has already happened.
        opust(p.txtPocetMaterial);
        if (!snimekJmeno.isEmpty()) snimek(p.window(), snimekJmeno);
        QTest::mouseClick(p.cmdUPM, Qt::LeftButton);
    }
    static void prislusenstvi(fraPris &p, const QString &nazev, const QString &pocet, const QString &cena,
                              const QString &jednotka) {
        napis(p.txtNPrislusenstvi, nazev);
        napis(p.txtPocetPrislusenstvi, pocet);
        napis(p.txtCena, cena);
        // The unit combo is editable, so its text is set directly.
        p.txtJednotka->setEditText(jednotka);
        snimek(p.window(), QStringLiteral("prislusenstvi.png"));
        QTest::mouseClick(p.cmdUP, Qt::LeftButton);
    }
};

// Builds a complete order through the menus, then checks the stored rows. The order holds one
// format, two edges and two assemblies: the first has three boards and a hinge, the second has two
// boards and a handle. The main window is also checked.
TEST_F(CelaZakazkaTest, OrderWithTwoAssembliesFormatEdgesBoardsAndAccessories) {
    // New order; saving it opens the new-format panel.
    potom([&](frmNovy &d) {
        fraZakazka &p = *d.panelZakazka();
        napis(p.txtZakazka, QStringLiteral("Kuchyn Novak"));
        p.txtPoznamka->setPlainText(QStringLiteral("dodat do patku"));
        snimek(&d, QStringLiteral("zakazka.png"));
        QTest::mouseClick(p.cmdZakazkaPouzit, Qt::LeftButton);
    });
    potom([&](frmNovy &d) {
        fraMaterial &p = *d.panelMaterial();
        napis(p.txtFX, QStringLiteral("2800"));
        napis(p.txtFY, QStringLiteral("2070"));
        napis(p.txtFormat, QStringLiteral("Buk 18"));
        napis(p.txtFCena, QStringLiteral("385,5"));
        p.chOVFormat->click();
        opust(p.txtFCena);
        snimek(&d, QStringLiteral("format.png"));
        QTest::mouseClick(p.cmdFormatUlozit, Qt::LeftButton);
        // Storno right after the save closes the format panel with exactly one format stored.
        QTest::mouseClick(p.cmdFormatStorno, Qt::LeftButton);
    });
    okno().NZakazka->trigger();

    // Two edges in one opening.
    potom([&](frmNovy &d) {
        fraHrana &p = *d.panelHrana();
        const QColor barvy[2] = {QColor(200, 0, 0), QColor(0, 120, 0)};
        const char *nazvy[2] = {"ABS buk 2", "ABS buk 0,5"};
        const char *ceny[2] = {"18,9", "9,5"};
        for (int i = 0; i < 2; ++i) {
            napis(p.cmbHrana, QString::fromUtf8(nazvy[i]));
            napis(p.txtCenaHrany, QString::fromUtf8(ceny[i]));
            napis(p.txtPresahHrany, QStringLiteral("20"));
            // The colour chooser is replaced, so clicking the colour box returns a fixed colour,
            // different for each edge, instead of opening a dialog.
            fraHrana::VyberBarvy = [c = barvy[i]](const QColor &) { return std::optional<QColor>(c); };
            QTest::mouseClick(p.pctBarvaHrany, Qt::LeftButton);
            if (i == 0) snimek(&d, QStringLiteral("hrana.png"));
            QTest::mouseClick(p.cmdUlozeniHrany, Qt::LeftButton);
        }
        // Escape in the name box ends the edge panel after the two saves.
        QTest::keyClick(p.cmbHrana, Qt::Key_Escape);
    });
    okno().NH->trigger();

    // First assembly; saving it opens the board panel: three boards.
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        napis(p.txtNT, QStringLiteral("Horni"));
        napis(p.txtPocetElementuVSestave, QStringLiteral("2"));
        p.txtP->setPlainText(QStringLiteral("horní skříňka"));
        snimek(&d, QStringLiteral("sestava.png"));
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
    });
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        deska(p, QStringLiteral("bok"), QStringLiteral("720"), QStringLiteral("320"), QStringLiteral("2"), {0, 0, -1, 1},
              true, QStringLiteral("deska.png"));
        deska(p, QStringLiteral("police"), QStringLiteral("564"), QStringLiteral("300"), QStringLiteral("1"), {0});
        // A board with an empty name; the checks below expect it stored as 'deska 1' in the first
        // assembly.
        deska(p, QString(), QStringLiteral("600"), QStringLiteral("564"), QStringLiteral("2"), {});
        QTest::mouseClick(p.Command4, Qt::LeftButton);
    });
    okno().NSestava->trigger();
    potom([&](frmNovy &d) {
        prislusenstvi(*d.panelPris(), QStringLiteral("Pant"), QStringLiteral("4"), QStringLiteral("45,9"), QStringLiteral("ks"));
        d.zavri();
    });
    okno().NoveP->trigger();

    // Second assembly: two boards and one accessory.
    potom([&](frmNovy &d) {
        fraTyp &p = *d.panelTyp();
        napis(p.txtNT, QStringLiteral("Dolni"));
        QTest::mouseClick(p.cmdUlozitP, Qt::LeftButton);
    });
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        deska(p, QStringLiteral("dvířka"), QStringLiteral("716"), QStringLiteral("396"), QStringLiteral("2"), {1, 1, 1, 1});
        deska(p, QStringLiteral("záda"), QStringLiteral("720"), QStringLiteral("800"), QStringLiteral("1"), {});
        // Escape in the size field ends this board panel instead of Command4.
        QTest::keyClick(p.txtX, Qt::Key_Escape);
    });
    okno().NSestava->trigger();
    potom([&](frmNovy &d) {
        prislusenstvi(*d.panelPris(), QStringLiteral("Úchytka"), QStringLiteral("2"), QStringLiteral("89"), QStringLiteral("ks"));
        d.zavri();
    });
    okno().NoveP->trigger();

    const db::Params z{QStringLiteral("Kuchyn Novak")};
    // One format row and two edge rows are expected in the order's materials.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy WHERE Zakazka = ? AND pouziti = 'format'"), z), 1);
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy WHERE Zakazka = ? AND pouziti = 'hrana'"), z), 2);
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(DISTINCT Sestava) FROM Zakazky WHERE Zakazka = ?"), z), 2);
    // Five board rows carry a real format id above 1, and the two accessories are stored with
    // IDFormat 1.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ? AND IDFormat > 1"), z), 5);
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ? AND IDFormat = 1"), z), 2);
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ?"), z), 7);  // no header row left
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ? AND Poznamka = 'dodat do patku'"), z), 7);
    EXPECT_EQ(
        pocet(QStringLiteral(
            "SELECT COUNT(*) FROM Zakazky WHERE Oznaceni = 'deska 1' COLLATE CZ AND Sestava = 'Horni' COLLATE CZ")),
        1);
    // The first board has the same edge on both X sides, none on the first Y side, and the other
    // edge on the second Y side.
    EXPECT_EQ(pocet(QStringLiteral(
                  "SELECT COUNT(*) FROM Zakazky WHERE Oznaceni = 'bok' COLLATE CZ AND OV = 1 AND IDHX1 > 0 AND "
                  "IDHX1 = IDHX2 AND IDHY1 = 0 AND IDHY2 > 0 AND IDHY2 <> IDHX1")),
              1);
    // The main window shows the last assembly with its items.
    EXPECT_EQ(okno().txtSestava->text(), QStringLiteral("Dolni"));
    // The grids show the second assembly: its two boards in GPM and its one accessory in GPR.
    EXPECT_EQ(okno().GPM->rowCount(), 2);
    EXPECT_EQ(okno().GPR->cellText(0, 0), QStringLiteral("Úchytka"));
}

}  // namespace

/*
 * Checks the gallery dialog that stores pictures or schemas and lets the opener pick one. Each
 * test seeds a table through the fixture, registers a step with potom<frmGalerie> that runs inside
 * the dialog, and only then opens the dialog through galerie::OtevriGalerii. It opens either with
 * a target that supplies the starting id and receives the picked one (otevri), or with none for
 * plain browsing (prohlizej). Inside the step the tests script file-dialog and message answers
 * through dialogy_ and messages_, press buttons or move HScroll1, and read lblN ("position /
 * count"), lblN1 (name), Image1 and aktualniId(). Afterwards they query the stored table through
 * the galerie functions.
 */
#include "cenik_fixture.h"

#include "materials/frmGalerie.h"
#include "materials/galerie_data.h"
#include "store/database_store.h"
#include "support/file_faults.h"
#include "support/fotky.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;
using obrazky::Tabulka;

namespace {

// Fixture over CenikTest whose helpers open the gallery with or without a target and seed a table
// whose ids skip one.
class Galerie : public CenikTest {
protected:
    // Opens the gallery with a target holding `id`; returns what was written into it
    // (nullopt: nothing).
    std::optional<QString> otevri(Tabulka t, const QString &id, std::function<void(frmGalerie &)> krok) {
        std::optional<QString> zapsano;
        // The step is registered before the gallery opens, since the dialog does its work inside
        // OtevriGalerii: zapsano is read as soon as that call returns.
        potom<frmGalerie>(std::move(krok));
        // The target reads back `id` as the current value and stores whatever the gallery writes;
        // the setter holds a reference to the local zapsano, so it may only fire during this call.
        galerie::OtevriGalerii(t, nullptr, galerie::Cil{[id] { return id; }, [&](const QString &v) { zapsano = v; }});
        return zapsano;
    }
    void prohlizej(Tabulka t, std::function<void(frmGalerie &)> krok) {
        potom<frmGalerie>(std::move(krok));
        // With std::nullopt as the target the gallery only browses: pick (cmdV) and pick-none
        // (Command1) are disabled, as the paging case checks.
        galerie::OtevriGalerii(t, nullptr, std::nullopt);
    }
    // Five pictures, ids 1, 2, 4, 5, 6 (3 was deleted).
    void pet(Tabulka t) {
        // Six pictures named p1.bmp to p6.bmp, each 10 high and 10·i wide; once 3 is deleted,
        // position and id differ from the third position on (position 3 holds id 4).
        for (int i = 1; i <= 6; ++i) ulozObrazek(t, QStringLiteral("p%1.bmp").arg(i), 10 * i, 10);
        galerie::smazObrazek(t, 3);
    }
};

TEST_F(Galerie, TheTwoGalleriesDifferInTheirTexts) {
    // Both tables go through the same dialog, which takes its object name, title and button texts
    // from the table.
    for (Tabulka t : {Tabulka::Obrazky, Tabulka::Schemata}) {
        prohlizej(t, [&](frmGalerie &g) {
            const bool obr = t == Tabulka::Obrazky;
            EXPECT_EQ(g.objectName(), obr ? QStringLiteral("frmObr") : QStringLiteral("frmSchema"));
            EXPECT_EQ(g.windowTitle(), obr ? QStringLiteral("Databáze obrázků ") : QStringLiteral("Databáze schemat sestav"));
            EXPECT_EQ(g.Command1->text(), obr ? QStringLiteral("Zpět bez obrázku") : QStringLiteral("Zpět bez schematu"));
            EXPECT_EQ(g.cmdV->toolTip(),
                      obr ? QStringLiteral("vložení obrázku do ceníku") : QStringLiteral("vložení schematu do sestavy"));
            // Each button must lie wholly inside the dialog for either set of texts, so a longer
            // caption must not push a button out.
            for (QPushButton *b : {g.cmdN, g.Command2, g.Command1, g.cmdV, g.cmdS})
                EXPECT_TRUE(g.rect().contains(b->geometry())) << b->objectName().toStdString();
        });
    }
}

TEST_F(Galerie, OpensAtThePictureTheOpenerHolds) {
    pet(Tabulka::Obrazky);
    struct Pripad {
        const char *id;
        const char *pozice;
        const char *aktualni;
    };
    // A held id that exists opens at its position: id 4 is third and id 6 fifth of the five. "0",
    // an empty id, the deleted 3 and the unknown 99 all fall back to position 1, id 1.
    const Pripad pripady[] = {
        {"4", "3 / 5", "4"}, {"6", "5 / 5", "6"}, {"0", "1 / 5", "1"}, {"", "1 / 5", "1"}, {"3", "1 / 5", "1"}, {"99", "1 / 5", "1"},
    };
    for (const Pripad &p : pripady) {
        const auto zapsano = otevri(Tabulka::Obrazky, QString::fromUtf8(p.id), [&](frmGalerie &g) {
            EXPECT_EQ(g.lblN->text(), QString::fromUtf8(p.pozice)) << p.id;
            EXPECT_EQ(g.aktualniId(), QString::fromUtf8(p.aktualni)) << p.id;
            EXPECT_TRUE(g.cmdV->isEnabled());
            // Picking writes the current id back into the target.
            g.cmdV->click();
        });
        EXPECT_EQ(zapsano, QString::fromUtf8(p.aktualni)) << p.id;
    }
}

TEST_F(Galerie, PagingShowsEachPictureWithItsNameAndFittedSize) {
    ulozObrazek(Tabulka::Schemata, QStringLiteral("maly.bmp"), 100, 50);
    ulozObrazek(Tabulka::Schemata, QStringLiteral("siroky.bmp"), 400, 100);
    prohlizej(Tabulka::Schemata, [&](frmGalerie &g) {
        EXPECT_EQ(g.lblN1->text(), QStringLiteral("maly.bmp"));
        // 100 × 50 pixels is 1500 × 750 twips, narrower than 3935, so it is shown at its own size.
        EXPECT_EQ(g.Image1->size(), QSize(100, 50));
        // The scroll value is the 1-based position: 2 shows the second picture.
        g.HScroll1->setValue(2);
        EXPECT_EQ(g.lblN->text(), QStringLiteral("2 / 2"));
        EXPECT_EQ(g.lblN1->text(), QStringLiteral("siroky.bmp"));
        // 6000 x 1500 twips shrunk to 3935 wide.
        EXPECT_EQ(g.Image1->size(), QSize(262, 66));
        // Browsing: nothing to pick into.
        EXPECT_FALSE(g.cmdV->isEnabled());
        EXPECT_FALSE(g.Command1->isEnabled());
        EXPECT_TRUE(g.cmdN->isEnabled());
        EXPECT_TRUE(g.Command2->isEnabled());
    });
}

TEST_F(Galerie, AddingThePictureOfAFile) {
    // The JPEG written here is the file the scripted file dialog returns below.
    const QString jpg = soubor(QStringLiteral("dvirka.jpg"), obrazek(120, 80, "JPG"));
    const auto zapsano = otevri(Tabulka::Obrazky, QStringLiteral("0"), [&](frmGalerie &g) {
        // An empty table: nothing shown, nothing to pick or delete.
        EXPECT_EQ(g.lblN->text(), QStringLiteral("0 / 0"));
        EXPECT_FALSE(g.cmdV->isEnabled());
        EXPECT_FALSE(g.Command2->isEnabled());
        // Cancelled dialog: nothing.
        g.cmdN->click();
        EXPECT_TRUE(messages_.texts().isEmpty());
        // No to the question: nothing stored, the empty gallery again.
        dialogy_.answerNext(jpg);
        messages_.answerNext(msgbox::Answer::No);
        g.cmdN->click();
        EXPECT_EQ(messages_.last(), QStringLiteral("Chcete obrázek uložit do databáze?  "));
        EXPECT_FALSE(g.Image1->isVisible());
        EXPECT_EQ(galerie::pocetObrazku(Tabulka::Obrazky), 0);
        // Yes: stored as picture 1 and shown as the last position.
        dialogy_.answerNext(jpg);
        g.cmdN->click();
        // A new picture becomes the last position and the current id, so picking now writes "1".
        EXPECT_EQ(g.lblN->text(), QStringLiteral("1 / 1"));
        EXPECT_EQ(g.lblN1->text(), QStringLiteral("dvirka.jpg"));
        EXPECT_EQ(g.aktualniId(), QStringLiteral("1"));
        EXPECT_TRUE(g.Image1->isVisible());
        g.cmdV->click();
    });
    EXPECT_EQ(zapsano, QStringLiteral("1"));
    // The first recorded file-dialog request carries the filter, in the "description|patterns"
    // form, and the must-exist flag the gallery asked for.
    const auto r = dialogy_.requests().front();
    EXPECT_EQ(r.filter, QStringLiteral("Soubory obrázků  (*.jpg,*.bmp,*.gif,*.wmf)|*.jpg;*.bmp;*.gif;*.wmf"));
    EXPECT_TRUE(r.mustExist);
    // The stored bytes are the file's, unchanged.
    EXPECT_EQ(galerie::obrazekNaPozici(Tabulka::Obrazky, 1)->bajty, obrazek(120, 80, "JPG"));
}

// A file name may hold a TAB or a line end: the stored picture name takes a blank for it.
TEST_F(Galerie, ThePictureNameGoesWithoutControlCharacters) {
    // The TAB and the LF in the file name each become a blank in the stored name.
    const QString jpg = soubor(QStringLiteral("dvi\trka\n.jpg"), obrazek(120, 80, "JPG"));
    otevri(Tabulka::Obrazky, QStringLiteral("0"), [&](frmGalerie &g) {
        dialogy_.answerNext(jpg);
        g.cmdN->click();
        EXPECT_EQ(g.lblN1->text(), QStringLiteral("dvi rka .jpg"));
    });
    // Exactly one picture is stored, under the cleaned name.
    ASSERT_EQ(galerie::pocetObrazku(Tabulka::Obrazky), 1);
    EXPECT_EQ(galerie::obrazekNaPozici(Tabulka::Obrazky, 1)->nazev, QStringLiteral("dvi rka .jpg"));
}

TEST_F(Galerie, AFileThatIsNoPictureIsRefused) {
    ulozObrazek(Tabulka::Schemata, QStringLiteral("stary.bmp"));
    // Two files the gallery must refuse: a short .wmf and an empty .bmp.
    const QString wmf = soubor(QStringLiteral("plan.wmf"), QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0", 8));
    const QString prazdny = soubor(QStringLiteral("prazdny.bmp"), QByteArray());
    for (const QString &f : {wmf, prazdny}) {
        // Messages are cleared per file, so the one-message check counts only that file's refusal.
        messages_.clear();
        prohlizej(Tabulka::Schemata, [&](frmGalerie &g) {
            dialogy_.answerNext(f);
            g.cmdN->click();
            // One message only: the refusal comes before the storing question, which is never
            // asked.
            ASSERT_EQ(messages_.messages().size(), 1u) << f.toStdString();
            EXPECT_TRUE(messages_.last().contains(QFileInfo(f).fileName()));
            EXPECT_TRUE(messages_.last().contains(QStringLiteral("nebyl uložen")));
            // The picture shown before stays shown.
            EXPECT_EQ(g.lblN1->text(), QStringLiteral("stary.bmp"));
        });
        EXPECT_EQ(galerie::pocetObrazku(Tabulka::Schemata), 1);
    }
}

TEST_F(Galerie, APhonePhotoIsStoredAndShownALargerPictureIsRefusedAsTooLarge) {
    const QString fotka = soubor(QStringLiteral("IMG_20240611.jpg"), fotkaZTelefonu());
    const QString velka = soubor(QStringLiteral("panorama.jpg"), jpegSHlavickou(12000, 9000));
    prohlizej(Tabulka::Obrazky, [&](frmGalerie &g) {
        dialogy_.answerNext(fotka);
        g.cmdN->click();
        // Only the storing question appears, so the phone photo passes both the format and the
        // size checks.
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Chcete obrázek uložit do databáze?  ")});
        EXPECT_EQ(g.lblN->text(), QStringLiteral("1 / 1"));
        EXPECT_EQ(g.lblN1->text(), QStringLiteral("IMG_20240611.jpg"));
        // 120000 x 90000 twips shrunk to 3935 wide.
        EXPECT_TRUE(g.Image1->isVisible());
        // 3935 / 15 = 262.3 → 262 wide; 90000 × 3935 / 120000 = 2951.25 twips, / 15 = 196.75 → 197
        // high.
        EXPECT_EQ(g.Image1->size(), QSize(262, 197));

        messages_.clear();
        dialogy_.answerNext(velka);
        g.cmdN->click();
        // 12000 × 9000 = 108 million points, over the 64 million the message names, so the file is
        // refused without the question and the earlier photo stays shown.
        EXPECT_EQ(messages_.texts(),
                  QStringList{QStringLiteral(
                      "Obrázek ze souboru panorama.jpg je příliš velký (12000 × 9000 bodů), nebyl uložen.\n"
                      "Program zobrazí obrázky do 64 milionů bodů; zmenšete jej a vložte znovu.")});
        EXPECT_EQ(g.lblN1->text(), QStringLiteral("IMG_20240611.jpg"));
        EXPECT_TRUE(g.Image1->isVisible());
    });
    EXPECT_EQ(galerie::pocetObrazku(Tabulka::Obrazky), 1);
    const auto ulozena = galerie::obrazekNaPozici(Tabulka::Obrazky, 1);
    ASSERT_TRUE(ulozena);
    // The stored bytes are compared whole with the file's, so the photo is kept as read.
    EXPECT_TRUE(ulozena->bajty == fotkaZTelefonu()) << "the file's bytes, unchanged";
}

TEST_F(Galerie, APictureThatAnotherProgramKeepsFromBeingStoredIsReportedOnce) {
    const QString jpg = soubor(QStringLiteral("novy.jpg"), obrazek(120, 80, "JPG"));
    // Runs once on an empty table and once with one picture already shown, since the gallery falls
    // back to a different state in each.
    for (const bool prazdna : {true, false}) {
        SCOPED_TRACE(prazdna ? "empty gallery" : "a picture shown");
        if (!prazdna) ulozObrazek(Tabulka::Schemata, QStringLiteral("stary.bmp"), 40, 20);
        messages_.clear();
        prohlizej(Tabulka::Schemata, [&](frmGalerie &g) {
            Fault jinyProgram;
            // The Fault keeps the database at path(store::kCenik) write-locked, with the database
            // password, for the whole step, so storing the new picture fails.
            jinyProgram.holdWriteLock(path(store::kCenik), store::HesloDatabaze);
            dialogy_.answerNext(jpg);
            g.cmdN->click();
            // The question, then the one report.
            ASSERT_EQ(messages_.messages().size(), 2u);
            EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Databáze programu je používána jiným programem!")));
            // The preview is gone: the gallery shows what it showed before.
            EXPECT_EQ(g.lblN->text(), prazdna ? QStringLiteral("0 / 0") : QStringLiteral("1 / 1"));
            EXPECT_EQ(g.Image1->isVisible(), !prazdna);
            if (!prazdna) {
                EXPECT_EQ(g.Image1->size(), QSize(40, 20));
            }
        });
        // Nothing was stored in either run.
        EXPECT_EQ(galerie::pocetObrazku(Tabulka::Schemata), prazdna ? 0 : 1);
    }
}

TEST_F(Galerie, DeletingKeepsThePositionOrMovesToTheNewLast) {
    pet(Tabulka::Obrazky);
    struct Pripad {
        int pozice;
        const char *potom;
        const char *aktualni;
    };
    // The rows run one after another on the same table, each deleting one more picture, so every
    // row starts from what the row before left.
    const Pripad pripady[] = {
        {5, "4 / 4", "5"},  // ids 1 2 4 5 6: the last (6) goes, 5 is the new last
        {2, "2 / 3", "4"},  // ids 1 2 4 5: 2 goes, 4 moves up to position 2
        {1, "1 / 2", "4"},
    };
    for (const Pripad &p : pripady) {
        prohlizej(Tabulka::Obrazky, [&](frmGalerie &g) {
            g.HScroll1->setValue(p.pozice);
            g.Command2->click();
            EXPECT_EQ(messages_.last(), QStringLiteral("Chcete opravdu obrázek smazat z databáze? "));
            EXPECT_EQ(g.lblN->text(), QString::fromUtf8(p.potom));
            EXPECT_EQ(g.aktualniId(), QString::fromUtf8(p.aktualni));
        });
    }
    // No: nothing goes. Deleting the last picture leaves nothing pickable.
    otevri(Tabulka::Obrazky, QStringLiteral("5"), [&](frmGalerie &g) {
        // The first click is answered No and changes nothing; the next two take the default answer
        // and delete both pictures.
        messages_.answerNext(msgbox::Answer::No);
        g.Command2->click();
        EXPECT_EQ(g.lblN->text(), QStringLiteral("2 / 2"));
        g.Command2->click();
        g.Command2->click();
        EXPECT_EQ(g.lblN->text(), QStringLiteral("0 / 0"));
        EXPECT_FALSE(g.cmdV->isEnabled());
        EXPECT_FALSE(g.Command2->isEnabled());
        EXPECT_FALSE(g.Image1->isVisible());
        // Esc closes the dialog.
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_FALSE(g.isVisible());
    });
    EXPECT_EQ(galerie::pocetObrazku(Tabulka::Obrazky), 0);
}

TEST_F(Galerie, BackWithoutPickingWritesNothing) {
    ulozObrazek(Tabulka::Schemata, QStringLiteral("a.bmp"));
    // Closing with cmdS, or with Esc even when pressed in the scroll bar, leaves the target
    // unwritten; Command1 (back without a picture) writes "0".
    EXPECT_FALSE(otevri(Tabulka::Schemata, QStringLiteral("1"), [](frmGalerie &g) { g.cmdS->click(); }));
    EXPECT_FALSE(otevri(Tabulka::Schemata, QStringLiteral("1"), [](frmGalerie &g) { QTest::keyClick(g.HScroll1, Qt::Key_Escape); }));
    EXPECT_EQ(otevri(Tabulka::Schemata, QStringLiteral("1"), [](frmGalerie &g) { g.Command1->click(); }), QStringLiteral("0"));
}

}  // namespace

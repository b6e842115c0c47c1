/*
 * These tests cover the pictures of the price list and their two tables. Ids given by ulozObrazek
 * are never handed out again after a deletion, even in files without the CitacIDE table. Stored
 * bytes are decoded into images, with any failure giving a null image. A photo stored on its side
 * must show upright in the gallery, the price list and the item editor. The tests also check how
 * each window fits a picture into its area, that deleting a picture clears every item reference in
 * one transaction, and that positions follow the order of adding. cenikDb writes rows and triggers
 * directly, next to the code under test.
 */
#include "cenik_fixture.h"

#include "materials/frmCenik.h"
#include "materials/frmGalerie.h"
#include "materials/frmPolozka.h"
#include "materials/galerie_data.h"
#include "store/database_store.h"
#include "store/obrazky_ceniku.h"
#include "support/fotky.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using namespace testsupport;
using obrazky::Tabulka;

namespace {

using ObrazkyCeniku = CenikTest;

db::Database &cenikDb() { return store::DatabazeCeniku; }

// Both tables start again at 1, so each counts its own ids. Deleting id 3 still gives 4 next, and
// deleting id 1 then gives 5.
TEST_F(ObrazkyCeniku, AnIdIsNeverGivenTwice) {
    for (Tabulka t : {Tabulka::Obrazky, Tabulka::Schemata}) {
        EXPECT_EQ(ulozObrazek(t, QStringLiteral("a.bmp")), 1);
        EXPECT_EQ(ulozObrazek(t, QStringLiteral("b.bmp")), 2);
        EXPECT_EQ(ulozObrazek(t, QStringLiteral("c.bmp")), 3);
        // Deleting the highest id does not hand it out again.
        galerie::smazObrazek(t, 3);
        EXPECT_EQ(ulozObrazek(t, QStringLiteral("d.bmp")), 4);
        galerie::smazObrazek(t, 1);
        EXPECT_EQ(ulozObrazek(t, QStringLiteral("e.bmp")), 5);
    }
}

TEST_F(ObrazkyCeniku, AnAssemblyWhoseSchemaWasDeletedShowsNoOtherSchema) {
    const qint64 schema = ulozObrazek(Tabulka::Schemata, QStringLiteral("skrin.bmp"), 40, 20);
    galerie::smazObrazek(Tabulka::Schemata, schema);
    const qint64 dalsi = ulozObrazek(Tabulka::Schemata, QStringLiteral("regal.bmp"), 20, 40);
    EXPECT_NE(dalsi, schema);
    // Since the old id is not reused, loading it yields a null image instead of the new schema.
    EXPECT_TRUE(obrazky::NactiObrazekZDatabaze(Tabulka::Schemata, schema).isNull());
    EXPECT_EQ(obrazky::NactiObrazekZDatabaze(Tabulka::Schemata, dalsi).size(), QSize(20, 40));
}

// Ids 2, 7 and 4 are written with no CitacIDE table. The first save takes 7 + 1 = 8, and after
// deleting 8 and 7 the next save gives 9, so the highest id is read once and kept from then on.
TEST_F(ObrazkyCeniku, AFileMadeBeforeTakesItsHighestIdOnce) {
    // Pictures written by an earlier version: ids as they were, no record of the highest.
    for (int ide : {2, 7, 4})
        cenikDb().exec(QStringLiteral("INSERT INTO Obrazky (IDE, nazev, OBR) VALUES (?, 'x', ?)"), {ide, obrazek(5, 5)});
    ASSERT_FALSE(cenikDb().tableExists(QStringLiteral("CitacIDE")));
    EXPECT_EQ(ulozObrazek(Tabulka::Obrazky, QStringLiteral("n.bmp")), 8);
    galerie::smazObrazek(Tabulka::Obrazky, 8);
    galerie::smazObrazek(Tabulka::Obrazky, 7);
    EXPECT_EQ(ulozObrazek(Tabulka::Obrazky, QStringLiteral("m.bmp")), 9);
}

TEST_F(ObrazkyCeniku, StoredPicturesAreDecodedFromTheirBytes) {
    const qint64 velky = galerie::ulozObrazek(Tabulka::Obrazky, QStringLiteral("velky.jpg"), obrazek(300, 200, "JPG"));
    const qint64 maly = galerie::ulozObrazek(Tabulka::Obrazky, QStringLiteral("maly.png"), obrazek(8, 6, "PNG", Qt::blue));
    const qint64 vadny = galerie::ulozObrazek(Tabulka::Obrazky, QStringLiteral("vadny.wmf"), QByteArray("\xd7\xcd\xc6\x9a", 4));
    const qint64 fotka = galerie::ulozObrazek(Tabulka::Obrazky, QStringLiteral("fotka.jpg"), fotkaZTelefonu());
    const qint64 prilisVelka =
        galerie::ulozObrazek(Tabulka::Obrazky, QStringLiteral("obri.jpg"), jpegSHlavickou(12000, 9000));
    struct Pripad {
        QString id;
        QSize velikost;  // invalid: no picture
    };
    // Ids are passed as text. Besides real ids, a " (detail)" suffix still loads, while "0",
    // empty, non-numeric, unknown and fractional ids give no picture.
    const Pripad pripady[] = {
        {QString::number(velky), {300, 200}},
        // A small picture right after a large one is whole.
        {QString::number(maly), {8, 6}},
        {QString::number(maly) + QStringLiteral(" (detail)"), {8, 6}},
        {QString::number(vadny), {}},
        // A phone's photo; one beyond the size limit, stored by an earlier version, shows nothing.
        {QString::number(fotka), {8000, 6000}},
        {QString::number(prilisVelka), {}},
        {QStringLiteral("0"), {}},
        {QString(), {}},
        {QStringLiteral("abc"), {}},
        {QStringLiteral("99"), {}},
        {QString::number(maly) + QStringLiteral(".5"), {}},
    };
    for (const Pripad &p : pripady) {
        const QImage img = obrazky::NactiObrazekZDatabaze(Tabulka::Obrazky, p.id);
        // A null image is compared as an invalid size, to match cases with no picture.
        EXPECT_EQ(img.isNull() ? QSize() : img.size(), p.velikost) << p.id.toStdString();
    }
    // Checking a pixel proves the small picture was decoded from its own bytes and not left over
    // from the large one.
    EXPECT_EQ(obrazky::NactiObrazekZDatabaze(Tabulka::Obrazky, maly).pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ObrazkyCeniku, APhotoOnItsSideStandsUprightInEveryWindowEachKeepingTheSizeItShows) {
    // 1600 x 1200 upright, stored 1200 x 1600 with the tag that turns it.
    const qint64 fotka = galerie::ulozObrazek(Tabulka::Obrazky, QStringLiteral("IMG_0031.jpg"), ctvrtinyNaBoku(1600, 1200));
    {
        SCOPED_TRACE("picture gallery");
        // The gallery step is queued before OtevriGalerii opens the window modally. Width above
        // height shows the 1200 x 1600 stored photo is turned.
        potom<frmGalerie>([](frmGalerie &g) {
            EXPECT_EQ(stitekJinak(g.Image1), QString());
            EXPECT_GT(g.Image1->width(), g.Image1->height());
            // The clipboard gets the whole photo, upright.
            g.UDS->trigger();
            const QImage kopie = QGuiApplication::clipboard()->image();
            // The clipboard receives the photo at its full upright 1600 x 1200, not at the size
            // shown.
            EXPECT_EQ(kopie.size(), QSize(1600, 1200));
            EXPECT_EQ(ctvrtinyJinak(kopie), QString());
        });
        galerie::OtevriGalerii(Tabulka::Obrazky, nullptr, std::nullopt);
    }
    // The item uses the photo as both of its pictures.
    pridej(polozka(80, QStringLiteral("dub"), 1, QStringLiteral("PM"), QStringLiteral("m2"), fotka, fotka));
    auto w = okno();
    {
        SCOPED_TRACE("price list");
        w->vyberPolozku(QStringLiteral("dub"));
        EXPECT_EQ(stitekJinak(w->img1), QString());
    }
    {
        SCOPED_TRACE("item editor");
        frmPolozka d(w.get());
        d.nastavO1(QString::number(fotka));
        EXPECT_EQ(stitekJinak(d.Image1), QString());
    }
}

TEST_F(ObrazkyCeniku, PicturesAreFittedIntoEachWindowsArea) {
    struct Pripad {
        const char *kde;
        QRectF (*umisteni)(double, double);
        double w, h;
        QRectF ocekavano;
    };
    auto cenik = [](double w, double h) {
        // A 5775 x 4575 area where the longer side is divided by 4575. 9150 x 4575 scales to 4575
        // x 2287.5, shown as 2288.
        return obrazky::umisteniVPlose(QSizeF(w, h), QSizeF(5775, 4575), 4575, false);
    };
    const Pripad pripady[] = {
        // Price list: the longer side is divided by the area's height; never enlarged.
        {"cenik", cenik, 3000, 1500, {1387.5, 1537.5, 3000, 1500}},
        {"cenik", cenik, 9150, 4575, {(5775 - 4575) / 2.0, (4575 - 2288) / 2.0, 4575, 2288}},
        {"cenik", cenik, 4575, 9150, {(5775 - 2288) / 2.0, 0, 2288, 4575}},
        // Sizes beyond 16 bits are shown scaled like any other.
        {"cenik", cenik, 91500, 45750, {(5775 - 4575) / 2.0, (4575 - 2288) / 2.0, 4575, 2288}},
        // Item editor: the longer side becomes 1700 twips, small pictures are enlarged.
        {"polozka", &frmPolozka::umisteniVSlotu, 850, 425, {177.5, 422.5, 1700, 850}},
        {"polozka", &frmPolozka::umisteniVSlotu, 3400, 6800, {602.5, -2.5, 850, 1700}},
        // Galleries: the area less 1000 twips; small pictures keep their size.
        {"galerie", &frmGalerie::umisteni, 6000, 2000, {(4935 - 3935) / 2.0, (4935 - 1312) / 2.0, 3935, 1312}},
        {"galerie", &frmGalerie::umisteni, 3000, 1000, {967.5, 1967.5, 3000, 1000}},
        {"galerie", &frmGalerie::umisteni, 1000, 39350, {(4935 - 100) / 2.0, 500, 100, 3935}},
    };
    for (const Pripad &p : pripady)
        EXPECT_EQ(p.umisteni(p.w, p.h), p.ocekavano) << p.kde << " " << p.w << " x " << p.h;
}

TEST_F(ObrazkyCeniku, DeletingAPictureClearsEveryItemThatUsesItInOneTransaction) {
    const qint64 a = ulozObrazek(Tabulka::Obrazky, QStringLiteral("a.bmp"));
    const qint64 b = ulozObrazek(Tabulka::Obrazky, QStringLiteral("b.bmp"));
    pridej(polozka(1, QStringLiteral("jedna"), 1, QStringLiteral("PM"), QStringLiteral("m2"), a, b));
    pridej(polozka(2, QStringLiteral("dvě"), 1, QStringLiteral("PM"), QStringLiteral("m2"), a, 0));
    pridej(polozka(3, QStringLiteral("tři"), 1, QStringLiteral("PM"), QStringLiteral("m2"), b, a));

    // A failure half way (the items cannot be written) leaves the picture and every reference.
    cenikDb().exec(QStringLiteral("CREATE TRIGGER zamek BEFORE UPDATE OF obr2 ON Cenik BEGIN SELECT RAISE(ABORT, 'zamceno'); END"));
    // Item three's obr2 holds a, so the trigger aborts the clearing. The exception leaves both
    // pictures and every reference as they were.
    EXPECT_THROW(galerie::smazObrazek(Tabulka::Obrazky, a), db::Error);
    EXPECT_EQ(galerie::pocetObrazku(Tabulka::Obrazky), 2);
    EXPECT_EQ(cenik::polozkaPodleKodu(1)->obr1, a);
    EXPECT_EQ(cenik::polozkaPodleKodu(3)->obr2, a);
    cenikDb().exec(QStringLiteral("DROP TRIGGER zamek"));

    // With the trigger dropped, each reference to a becomes 0 and the references to b remain.
    galerie::smazObrazek(Tabulka::Obrazky, a);
    const cenik::Polozka jedna = *cenik::polozkaPodleKodu(1), dve = *cenik::polozkaPodleKodu(2), tri = *cenik::polozkaPodleKodu(3);
    EXPECT_EQ(std::pair(jedna.obr1, jedna.obr2), std::pair(qint64(0), b));
    EXPECT_EQ(std::pair(dve.obr1, dve.obr2), std::pair(qint64(0), qint64(0)));
    EXPECT_EQ(std::pair(tri.obr1, tri.obr2), std::pair(b, qint64(0)));
    EXPECT_EQ(galerie::pocetObrazku(Tabulka::Obrazky), 1);
}

TEST_F(ObrazkyCeniku, PositionsCountInTheOrderOfAdding) {
    for (int i = 0; i < 4; ++i) ulozObrazek(Tabulka::Schemata, QStringLiteral("s%1.bmp").arg(i));
    // Ids 1 to 4 are stored and 2 is deleted, so a deleted id or id 0 has position 0.
    galerie::smazObrazek(Tabulka::Schemata, 2);
    // Ids 1, 3, 4 at positions 1, 2, 3.
    EXPECT_EQ(galerie::poziceObrazku(Tabulka::Schemata, 3), 2);
    EXPECT_EQ(galerie::poziceObrazku(Tabulka::Schemata, 2), 0);
    EXPECT_EQ(galerie::poziceObrazku(Tabulka::Schemata, 0), 0);
    EXPECT_EQ(galerie::obrazekNaPozici(Tabulka::Schemata, 3)->nazev, QStringLiteral("s3.bmp"));
    // Positions count from 1, so 0 and any position past the last picture give nothing.
    EXPECT_FALSE(galerie::obrazekNaPozici(Tabulka::Schemata, 4));
    EXPECT_FALSE(galerie::obrazekNaPozici(Tabulka::Schemata, 0));
}

}  // namespace

// The workshop lists and the price offer written as PDF and read back with poppler's text
// extraction.
#include "reports/dokumenty_soupisu.h"

#include "materials/galerie_data.h"
#include "platform/page_render.h"
#include "support/dokumenty_fixture.h"
#include "support/fotky.h"
#include "support/pdf_tools.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace {

using namespace testsupport;

class PdfSoupisu : public DokumentTest {
protected:
    // The texts of the document that begin with `zacatek` stand whole in their cells above the
    // page's foot; how many of them end cut short before `rozmery`.
    int zkracenychPredRozmery(const QString &zacatek, const QString &rozmery) const {
        int radku = 0;
        for (int strana = 1; strana <= d_.pageCount(); ++strana)
            for (const Text &t : texty(d_, strana)) {
                if (!t.text.startsWith(zacatek)) continue;
                SCOPED_TRACE(t.text.right(60).toStdString());
                EXPECT_TRUE(celyVBunce(t)) << t.font.size;
                EXPECT_LE(t.bunka().bottom(), d_.pageHeight() - d_.marginBottom() + 1e-6) << "page " << strana;
                if (t.text.endsWith(QString(QChar(0x2026)) + QLatin1Char(' ') + rozmery)) ++radku;
            }
        return radku;
    }
};

TEST_F(PdfSoupisu, EachDocumentReadsWithItsTitleOrderAssemblyMaterialsAndAmounts) {
    format(100, "DTD bílá", 2800, 2070, 400);
    material({.id = 200, .material = QStringLiteral("ABS bílá"), .pouziti = QStringLiteral("hrana"),
              .cenaBezDph = 12, .barvaVnp = 0x0000FF, .presahHrany = 2});
    sestava(QStringLiteral("Skříň"), 2, QStringLiteral("horní"));
    deska(QStringLiteral("Skříň"), "Bok", 100, 720, 560, 2, {.x1 = 200});
    prislusenstvi(QStringLiteral("Skříň"), "Pant", 25, 4);
    const QString spolecne[] = {QStringLiteral("Zakázka: Z1"), QStringLiteral("Skříň - 2 ks - horní")};
    const struct {
        const char *nazev;
        Sestaveni sestav;
        const char *titul;
        std::vector<QString> texty;
    } pripady[] = {
        // 2 boards and 4 hinges per piece; the edge 0.724 m on one side of 4 boards.
        {"workshop list", &reports::SestavSoupisProDilnu, "SOUPIS MATERIÁLU PRO DÍLNU",
         {"Poznámka: poznámka", "DTD bílá (2800 mm x 2070 mm)", "Bok (720 mm x 560 mm)", "4 ks", "Pant", "8 ks",
          "ABS bílá", "0,724 m"}},
        {"workshop list with schemas", &reports::SestavSoupisProDilnuSeSchematy, "SOUPIS MATERIÁLU PRO DÍLNU",
         {"Poznámka: poznámka", "DTD bílá (2800 mm x 2070 mm)", "Bok", "720", "560", "4 ks", "Pant", "8 ks",
          "ABS bílá", "0,724 m"}},
        // One piece: 0.4 m2 x 2 x 400 = 320, edge 0.724 m x 2 x 12 = 17.38, hinges 100.
        {"price offer", &reports::SestavCenovouNabidku, "CENOVÁ NABÍDKA",
         {"Sestavy: Skříň (2 ks)", "cena za 1 ks sestavy (bez DPH):", "437,38 Kč",
          "cena celkem za 2 ks (bez DPH):", "874,76 Kč", "celkem s DPH:", "Základ daně 874,76 Kč", "DPH ( 19% ) 166,20 Kč",
          "Celkem včetně DPH 1040,96 Kč"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), 2}}));
        store::PracovniDatabaze.close();
        const QString soubor = dir_.path() + QStringLiteral("/soupis.pdf");
        ASSERT_EQ(pg::savePdf(d_, soubor), pg::SaveError::None);
        const QString text = pdfText(soubor).simplified();
        QStringList hledane{QString::fromUtf8(p.titul)};
        for (const QString &t : spolecne) hledane << t;
        for (const QString &t : p.texty) hledane << t;
        for (const QString &t : hledane) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}

// Figures of a huge order read whole: amounts of millions and of hundreds of billions in the
// offer's blocks and totals, counts of billions in the workshop lists.
TEST_F(PdfSoupisu, FiguresOfHugeOrdersReadWhole) {
    format(100, "DTD", 1000, 1000, 1000000);
    format(101, "DTD velká", 50000, 30000, 1000000);
    hrana(200, "ABS", 12, 2);
    sestava(QStringLiteral("Skříň"), 1);
    deska(QStringLiteral("Skříň"), "Bok", 100, 1000, 1000, 10);
    const struct {
        const char *nazev;
        Sestaveni sestav;
        std::function<void(orders::model::Polozka &)> deska;
        int kusu;  // pieces of the assembly
        std::vector<const char *> texty;
    } pripady[] = {
        {"price offer of millions", &reports::SestavCenovouNabidku, {}, 1,
         {"10000000,00 Kč", "1900000,00 Kč", "11900000,00 Kč"}},
        {"price offer of hundreds of billions", &reports::SestavCenovouNabidku,
         [](orders::model::Polozka &p) {
             p.idFormat = 101;
             p.x = 50000;
             p.y = 30000;
             p.pocet = 100;
         },
         1, {"150000000000,00 Kč", "28500000000,00 Kč", "178500000000,00 Kč"}},
        // Edged on both long sides: twice the boards' count.
        {"workshop list of billions", &reports::SestavSoupisProDilnu,
         [](orders::model::Polozka &p) {
             p.pocet = 32767;
             p.idhx1 = p.idhx2 = 200;
         },
         32767, {"1073676289 ks", "2147352578 ks"}},
        {"workshop list with schemas of billions", &reports::SestavSoupisProDilnuSeSchematy, {}, 32767,
         {"1073676289 ks", "2147352578 ks"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        if (p.deska) upravPolozku(QStringLiteral("Bok"), p.deska);
        store::HlavniDatabaze.exec("UPDATE Zakazky SET pocetelementuVsestave = ?", {p.kusu});
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), p.kusu}}));
        store::PracovniDatabaze.close();
        celaCisla(textPdf(), p.texty);
    }
}

// A figure of a huge order set smaller to stand on one line leaves its row as high as the
// row's texts as they are set and the 80 twips, not as high as the lines it would have
// wrapped into at 8 pt.
TEST_F(PdfSoupisu, ARowWhoseFigureWasSetSmallerIsAsHighAsItsTextsAsSet) {
    format(100, "DTD velká", 50000, 30000, 1000000);
    sestava(QStringLiteral("Skříň"), 32767);
    deska(QStringLiteral("Skříň"), "Bok", 100, 50000, 30000, 32767);
    const struct {
        const char *nazev;
        Sestaveni sestav;
        const char *cislo;  // a figure too wide for its column at 8 pt
    } pripady[] = {
        {"workshop list", &reports::SestavSoupisProDilnu, "1073676289 ks"},
        {"assembly calculation", &pricing::SestavKalkulaciSestav, "49150500000000,00 Kč"},
        {"purchase list", &pricing::SestavNakupMaterialu, "1610514433500,000 m2"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), 32767}}));
        store::PracovniDatabaze.close();
        const QString cislo = QString::fromUtf8(p.cislo);
        const std::optional<Text> t = najdi(d_, 1, cislo);
        ASSERT_TRUE(t) << "on one line";
        EXPECT_LT(t->font.size, 8);
        // The tallest text of the figure's row, as set.
        double vyska = 0;
        for (const Text &u : texty(d_, 1))
            if (std::fabs(u.box.top() - t->box.top()) < 1e-6 && std::fabs(u.box.height() - t->box.height()) < 1e-6) {
                const QStringList radky = pg::layoutLines(u.font, u.text, u.box.width());
                vyska = std::max(vyska, double(radky.size()) * pg::lineHeight(u.font));
            }
        EXPECT_NEAR(t->box.height(), vyska + 80, 1e-6);
        EXPECT_TRUE(textPdf().contains(cislo));
    }
}

// The longest order name that saving under a new name allows ends with "…" inside the right
// margin in the header of every printed list; nothing is drawn beyond the margin.
TEST_F(PdfSoupisu, ALongOrderNameEndsInsideTheMarginOfEveryList) {
    const QString nazev = QStringLiteral("W").repeated(50);
    data_.zakazka(nazev, QStringLiteral("poznámka"), QString());
    DataZakazek().material(nazev, {.id = 100, .material = QStringLiteral("DTD bílá"), .pouziti = QStringLiteral("format"),
                                   .rozmerX = 2800, .rozmerY = 2070, .cenaBezDph = 400});
    sestava(QStringLiteral("Skříň"), 1, QString(), 0, nazev);
    deska(QStringLiteral("Skříň"), "Bok", 100, 720, 560, 1, {}, nazev);
    pricing::VyberVypisu v = vyber({{QStringLiteral("Skříň"), 1}});
    v.zakazka = nazev;
    const int dpi = 100;
    for (const Vypis &p : kVypisy) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, v);
        store::PracovniDatabaze.close();
        const QString soubor = dir_.path() + QStringLiteral("/soupis.pdf");
        ASSERT_EQ(pg::savePdf(d_, soubor), pg::SaveError::None);
        const QString text = pdfText(soubor, 1);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Zakázka:\\s+W{10,49}…")))) << text.toStdString();
        const QImage stranka = pdfPageImage(soubor, 1, dpi);
        ASSERT_FALSE(stranka.isNull());
        // From a pixel past the right margin (200 mm) to the paper's edge: white.
        const int odX = int(std::ceil(200 / 25.4 * dpi)) + 1;
        int inkoust = 0;
        for (int y = 0; y < stranka.height(); ++y)
            for (int x = odX; x < stranka.width(); ++x)
                if (qGray(stranka.pixel(x, y)) < 200) ++inkoust;
        EXPECT_EQ(inkoust, 0);
    }
}

// A board's name of thousands of words is cut short wherever a list names the board, and the
// board's sizes read whole after it: in its own row, stopped at the page's foot, and in the
// low row of its edge.
TEST_F(PdfSoupisu, ABoardsSizesReadWholeAfterItsNameCutShort) {
    const QString jmeno = QStringLiteral("levý bok skříně s drážkou pro záda ").repeated(300);
    const QString rozmery = QStringLiteral("(500 mm x 400 mm)");
    format(100, "DTD", 2800, 2070, 400);
    hrana(200, QStringLiteral("ABS"), 12, 2);
    sestava(QStringLiteral("Skříň"), 1);
    deska(QStringLiteral("Skříň"), jmeno, 100, 500, 400, 1, {.x1 = 200});
    const struct {
        const char *nazev;
        Sestaveni sestav;
        int radku;  // rows that name the board with its sizes
    } pripady[] = {
        {"workshop list", &reports::SestavSoupisProDilnu, 2},
        // The board's own row there names it under its sketch, without sizes.
        {"workshop list with schemas", &reports::SestavSoupisProDilnuSeSchematy, 1},
        {"order calculation", &pricing::SestavKalkulaciZakazky, 2},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), 1}}));
        store::PracovniDatabaze.close();
        EXPECT_EQ(zkracenychPredRozmery(QStringLiteral("levý bok"), rozmery), p.radku);
        const QString text = textPdf();
        EXPECT_EQ(text.count(rozmery), p.radku) << text.right(2000).toStdString();
    }
}

// A sheet material's name of thousands of words is cut short wherever a list names the
// material, and the sheet's sizes read whole after it, in the form each list writes them:
// in a row that grows with its texts and stops at the page's foot, and in the low bar of the
// order calculation and the 20 mm board row beside a sketch.
TEST_F(PdfSoupisu, ASheetsSizesReadWholeAfterItsMaterialNameCutShort) {
    const QString jmeno = QStringLiteral("dřevotřísková deska laminovaná bílá s hranou ").repeated(300);
    format(100, jmeno, 2800, 2070, 400);
    sestava(QStringLiteral("Skříň"), 1);
    deska(QStringLiteral("Skříň"), "Bok", 100, 720, 560, 1);
    const QString mezerou = QStringLiteral("(2800 mm x 2070 mm)"), bezMezery = QStringLiteral("(2800mm x 2070mm)");
    const struct {
        const char *nazev;
        Sestaveni sestav;
        QString rozmery;
    } pripady[] = {
        {"purchase list", &pricing::SestavNakupMaterialu, bezMezery},
        {"workshop list", &reports::SestavSoupisProDilnu, mezerou},
        {"workshop list with schemas", &reports::SestavSoupisProDilnuSeSchematy, mezerou},
        {"order calculation", &pricing::SestavKalkulaciZakazky, bezMezery},
        {"assembly calculation", &pricing::SestavKalkulaciSestav, mezerou},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), 1}}));
        store::PracovniDatabaze.close();
        EXPECT_EQ(zkracenychPredRozmery(QStringLiteral("dřevotřísková"), p.rozmery), 1);
        const QString text = textPdf();
        EXPECT_EQ(text.count(p.rozmery), 1) << text.right(2000).toStdString();
    }
}

TEST_F(PdfSoupisu, APhotoInTheSchemaBoxGoesInUprightAtThePixelsItIsPrintedAt) {
    // 12 megapixels of fine detail, stored on its side with the tag that stands it upright:
    // whole, it would add some 10 MB to every document.
    const qint64 fotka = galerie::ulozObrazek(obrazky::Tabulka::Schemata, QStringLiteral("IMG_0031.jpg"),
                                              fotkaPlnaDetailu(4000, 3000, 6));
    format(100, "DTD bílá", 2800, 2070, 400);
    sestava(QStringLiteral("Skříň"), 1, QStringLiteral("horní"), fotka);
    deska(QStringLiteral("Skříň"), "Bok", 100, 720, 560, 1);
    prislusenstvi(QStringLiteral("Skříň"), "Pant", 25, 4);
    const struct {
        const char *nazev;
        Sestaveni sestav;
        double sirkaBoxu;  // twips; every box is 1300 high
    } pripady[] = {
        {"assembly calculation", &pricing::SestavKalkulaciSestav, 1200},
        {"workshop list", &reports::SestavSoupisProDilnu, 1500},
        {"workshop list with schemas", &reports::SestavSoupisProDilnuSeSchematy, 1500},
        {"price offer", &reports::SestavCenovouNabidku, 1500},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), 1}}));
        store::PracovniDatabaze.close();
        const QString soubor = dir_.path() + QStringLiteral("/fotka.pdf");
        ASSERT_EQ(pg::savePdf(d_, soubor), pg::SaveError::None);
        EXPECT_LT(QFileInfo(soubor).size(), 500 * 1024);
        const std::vector<PdfPicture> obrazky = pdfPictures(soubor);
        ASSERT_EQ(obrazky.size(), 1u);
        const PdfPicture &o = obrazky[0];
        // Upright (3 wide to 4 high) and fitted into the box with its proportions: as many
        // pixels to the inch across as down, the box's height filled at 300 to the inch.
        EXPECT_NEAR(double(o.width) / o.height, 0.75, 0.01);
        EXPECT_NEAR(o.xPpi, o.yPpi, 1);
        EXPECT_LE(o.yPpi, 301);
        EXPECT_GE(o.yPpi, 295);
        EXPECT_NEAR(o.height, 1300 / 1440.0 * 300, 1);
        EXPECT_LT(o.width * 1440.0 / o.xPpi, p.sirkaBoxu + 15);
    }
}

}  // namespace

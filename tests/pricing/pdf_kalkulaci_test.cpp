// The calculation documents written as PDF and read back with poppler's text extraction.
#include "support/dokumenty_fixture.h"

#include "platform/page_render.h"
#include "support/pdf_tools.h"

#include <span>

namespace {

using namespace testsupport;

class PdfKalkulaci : public DokumentTest {};

TEST_F(PdfKalkulaci, EachDocumentReadsWithItsTitleOrderMaterialsAndTotals) {
    format(100, "DTD bílá", 2800, 2070, 400);
    hrana(200, "ABS bílá", 12, 2);
    sestava(QStringLiteral("Skříň"), 2, QStringLiteral("horní"));
    deska(QStringLiteral("Skříň"), "Bok", 100, 720, 560, 2, {.x1 = 200});
    prislusenstvi(QStringLiteral("Skříň"), "Pant", 25, 4);
    const struct {
        const char *nazev;
        Sestaveni sestav;
        const char *titul;
        const char *celkem;
    } pripady[] = {
        // 0.4 m2 x 4 x 400 = 640, edge 0.724 m x 4 x 12 = 34.75, hinges 8 x 25 = 200; priced
        // per piece the edge is 17.38 twice.
        {"order calculation", &pricing::SestavKalkulaciZakazky, "KALKULACE", "1040,95 Kč"},
        {"assembly calculation", &pricing::SestavKalkulaciSestav, "KALKULACE SESTAV", "1040,96 Kč"},
        {"purchase list", &pricing::SestavNakupMaterialu, "NÁKUP MATERIÁLU", "1040,96 Kč"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.sestav, vyber({{QStringLiteral("Skříň"), 2}}));
        const QString soubor = dir_.path() + QStringLiteral("/doklad.pdf");
        ASSERT_EQ(pg::savePdf(d_, soubor), pg::SaveError::None);
        const QString text = pdfText(soubor).simplified();
        // The order calculation's title is spaced out letter by letter.
        EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains(QString::fromUtf8(p.titul).remove(QLatin1Char(' '))));
        for (const QString &hledany : {QStringLiteral("Zakázka: Z1"), QStringLiteral("Skříň (2 ks)"),
                                       QStringLiteral("DTD bílá"), QStringLiteral("ABS bílá"), QStringLiteral("Pant"),
                                       QStringLiteral("Základ daně"), QStringLiteral("DPH ( 19% )"),
                                       QStringLiteral("Celkem včetně DPH"), QString::fromUtf8(p.celkem)})
            EXPECT_TRUE(text.contains(hledany)) << hledany.toStdString() << "\n" << text.toStdString();
    }
}

// Amounts of millions and of hundreds of billions read whole, in the item rows, the sums and
// the totals: a figure wider than its cell is set smaller, never cut short.
TEST_F(PdfKalkulaci, AmountsOfMillionsAndOfHundredsOfBillionsReadWhole) {
    const struct {
        const char *nazev;
        qint64 format;  // of 1 000 000 Kč/m2, the board its own size
        double x, y, kusu;
        std::vector<const char *> castky;
    } zakazky[] = {
        {"millions", 100, 1000, 1000, 10, {"10000000,00 Kč", "1900000,00 Kč", "11900000,00 Kč"}},
        {"hundreds of billions", 101, 50000, 30000, 100,
         {"150000000000,00 Kč", "28500000000,00 Kč", "178500000000,00 Kč"}},
    };
    for (const auto &z : zakazky) format(z.format, QStringLiteral("DTD %1").arg(z.format), z.x, z.y, 1000000);
    sestava(QStringLiteral("Skříň"), 1);
    deska(QStringLiteral("Skříň"), "Bok", 100, 1000, 1000, 1);
    for (const auto &z : zakazky) {
        upravPolozku(QStringLiteral("Bok"), [&](orders::model::Polozka &p) {
            p.idFormat = z.format;
            p.x = z.x;
            p.y = z.y;
            p.pocet = z.kusu;
        });
        for (const Vypis &dokument : std::span(kVypisy).first(3)) {
            SCOPED_TRACE(std::string(z.nazev) + ", " + dokument.nazev);
            sestav(dokument.sestav, vyber({{QStringLiteral("Skříň"), 1}}));
            celaCisla(textPdf(), z.castky);
        }
    }
}

}  // namespace

// The workshop lists and the price offer written as PDF and read back with poppler's text
// extraction.
#include "reports/dokumenty_soupisu.h"

#include "platform/page_render.h"
#include "support/dokumenty_fixture.h"
#include "support/pdf_tools.h"

namespace {

using namespace testsupport;

class PdfSoupisu : public DokumentTest {};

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

}  // namespace

/*
 * Tests the price list printout: pdf() writes the selection and order options, composes the list
 * into a page document and saves it as a PDF, and the tests read the result twice, as pdftotext's
 * text and as the composed text operations, since extraction merges blanks and can read a short
 * table column by column. The last test drives the price list window instead, reading the preview
 * its print action opens.
 */
#include "cenik_fixture.h"

#include "materials/tisk_ceniku.h"
#include "store/frmVSP.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "platform/page_document.h"
#include "platform/page_render.h"
#include "store/verze.h"
#include "support/pdf_tools.h"

using namespace testsupport;

namespace {

// The texts drawn on a page, as composed (blanks kept).
QStringList texty(const pg::Document &d, int strana) {
    QStringList out;
    // Only Text and TextBox operations count, in the order they were composed; other drawing is
    // skipped.
    for (const pg::Op &o : d.ops(strana)) {
        if (const auto *t = std::get_if<pg::op::Text>(&o)) out << t->text;
        if (const auto *t = std::get_if<pg::op::TextBox>(&o)) out << t->text;
    }
    return out;
}

class TiskCeniku : public CenikTest {
protected:
    QString pdf(const QString &vyber, const QString &razeni) {
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Vyber"), vyber);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Razeni"), razeni);
        // A fresh document each call, so d_ holds only the last composition, which texty reads;
        // the PDF path is the same each time and is overwritten.
        d_ = pg::Document();
        cenik::SestavVypisCeniku(d_, cenik::polozkyVypisu());
        const QString cesta = dir_.path() + QStringLiteral("/vypis.pdf");
        EXPECT_EQ(pg::savePdf(d_, cesta), pg::SaveError::None);
        return cesta;
    }
    // pdftotext's text of a page with runs of blanks as one blank (0: every page).
    static QString text(const QString &soubor, int strana = 0) {
        return pdfText(soubor, strana).simplified();
    }

    pg::Document d_;
};

TEST_F(TiskCeniku, EveryPageHasItsFooterAndTheRowsComeInTheChosenOrder) {
    // Prices fall as codes rise, so the two orders differ.
    for (int i = 1; i <= 150; ++i)
        pridej(polozka(i, QStringLiteral("Deska %1").arg(i, 3, 10, QLatin1Char('0')), 1000 - i, i % 2 ? "PM" : "H",
                       QStringLiteral("m2")));
    const QString soubor = pdf(QStringLiteral("PM"), QStringLiteral("Cena"));
    const int stran = int(pdfPageSizes(soubor).size());
    ASSERT_GE(stran, 2);
    for (int s = 1; s <= stran; ++s) {
        const QString strana = text(soubor, s);
        EXPECT_TRUE(strana.contains(QStringLiteral("Strana %1 / %2").arg(s).arg(stran))) << s;
        // The composed footer has two blanks after Strana; in the extracted text simplified() has
        // merged them into one.
        EXPECT_TRUE(texty(d_, s).contains(QStringLiteral("Strana  %1 / %2").arg(s).arg(stran))) << s;
        EXPECT_TRUE(strana.contains(verze::CompanyName() + QStringLiteral(" - ") + verze::ProductName())) << s;
        EXPECT_TRUE(strana.contains(verze::Comments())) << s;
        EXPECT_TRUE(strana.contains(QStringLiteral("Zařazení"))) << s;  // the heading on every page
    }
    const QString vse = text(soubor);
    // The heading is composed letter-spaced, so the extracted text is compared with its blanks
    // removed.
    EXPECT_TRUE(text(soubor, 1).remove(QLatin1Char(' ')).startsWith(QStringLiteral("VÝPISZCENÍKU")));
    EXPECT_TRUE(texty(d_, 1).contains(QStringLiteral("V Ý P I S   Z   C E N Í K U")));
    // Group PM only (odd codes), ascending by price: code 149 first, code 1 last.
    int predchozi = -1;
    // Code 149 costs 851 and code 1 costs 999, so ascending price walks the odd codes downward.
    for (int i = 149; i >= 1; i -= 2) {
        const int kde = int(vse.indexOf(QStringLiteral("Deska %1").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_GT(kde, predchozi) << i;
        predchozi = kde;
    }
    // Code 2 is in group H, which the selection leaves out.
    EXPECT_FALSE(vse.contains(QStringLiteral("Deska 002")));
}

TEST_F(TiskCeniku, ARowShowsThePriceWithoutAndWithVat) {
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QStringLiteral("19"));
    pridej(polozka(42, QStringLiteral("Úchytka"), 100, QStringLiteral("P"), QStringLiteral("ks")));
    pridej(polozka(7, QStringLiteral("Buk"), 12.35, QStringLiteral("PM"), QStringLiteral("m2")));
    const QString t = text(pdf(QStringLiteral("VSE"), QStringLiteral("Kod")));
    // With 19 % VAT, 100 becomes 119,00 and 12,35 becomes 14,6965, shown as 14,70.
    EXPECT_TRUE(t.contains(QStringLiteral("42 Úchytka 100,00 119,00 ks P"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("7 Buk 12,35 14,70 m2 PM")));
    // Ordered by code, 7 comes before 42.
    EXPECT_LT(t.indexOf(QStringLiteral("Buk")), t.indexOf(QStringLiteral("Úchytka")));
    EXPECT_TRUE(t.contains(QStringLiteral("Kód Materiál bez DPH s DPH Jedn. Zařazení")));
    // Two rows fit on one page.
    EXPECT_EQ(pdfPageSizes(pdf(QStringLiteral("VSE"), QStringLiteral("Kod"))).size(), 1u);
}

TEST_F(TiskCeniku, PricesAreRoundedHalvesAwayFromZero) {
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QStringLiteral("19"));
    const struct {
        double cena;
        const char *radek;
    } pripady[] = {
        {10.5, "1 Položka 1 10,50 12,50 ks P"},    // 12,495
        {2.5, "2 Položka 2 2,50 2,98 ks P"},       // 2,975
        {1.005, "3 Položka 3 1,01 1,20 ks P"},     // 1,005 and 1,19595
        {0.125, "4 Položka 4 0,13 0,15 ks P"},     // a half in binary too; 0,14875
        // VAT on the price as stored, not as shown: 12,346 x 1,19 = 14,69174.
        {12.346, "5 Položka 5 12,35 14,69 ks P"},
        {100, "6 Položka 6 100,00 119,00 ks P"},
    };
    for (std::size_t i = 0; i < std::size(pripady); ++i)
        pridej(polozka(qint64(i) + 1, QStringLiteral("Položka %1").arg(i + 1), pripady[i].cena, "P", QStringLiteral("ks")));
    const QString t = text(pdf(QStringLiteral("VSE"), QStringLiteral("Kod")));
    for (const auto &p : pripady) EXPECT_TRUE(t.contains(QString::fromUtf8(p.radek))) << p.radek << "\n" << t.toStdString();
    // The cells as composed, before any PDF text extraction.
    const QStringList bunky = texty(d_, 1);
    for (const char *c : {"12,50", "2,98", "1,01", "1,20", "0,13", "0,15", "14,69"})
        EXPECT_TRUE(bunky.contains(QString::fromUtf8(c))) << c;
    // The rounded-down cells for 12,495 and 2,975 must not appear.
    EXPECT_FALSE(bunky.contains(QStringLiteral("12,49")));
    EXPECT_FALSE(bunky.contains(QStringLiteral("2,97")));
}

// The largest code and price the item editor takes, with the largest VAT, read whole.
TEST_F(TiskCeniku, TheLargestCodeAndPricesReadWhole) {
    // 100 % VAT doubles the price: 1000000 becomes 2000000,00.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("DPH"), QStringLiteral("100"));
    pridej(polozka(100000, QStringLiteral("Deska"), 1000000, "PM", QStringLiteral("m2")));
    const QString t = text(pdf(QStringLiteral("VSE"), QStringLiteral("Kod")));
    // pdftotext reads the cells of so short a table column by column.
    for (const QString &cislo : {QStringLiteral("100000"), QStringLiteral("1000000,00"), QStringLiteral("2000000,00")}) {
        EXPECT_TRUE(t.contains(cislo)) << cislo.toStdString() << "\n" << t.toStdString();
        EXPECT_TRUE(texty(d_, 1).contains(cislo)) << cislo.toStdString();
    }
    // No cell is cut short with an ellipsis.
    EXPECT_FALSE(t.contains(QChar(0x2026)));
}

TEST_F(TiskCeniku, ThePriceListPrintsItsStoredGroupIntoThePreview) {
    for (int i = 1; i <= 90; ++i) pridej(polozka(i, QStringLiteral("Hrana %1").arg(i), 10, "H", QStringLiteral("bm")));
    pridej(polozka(100, QStringLiteral("Dub"), 450, "PM", QStringLiteral("m2")));
    auto w = okno();
    w->DM->trigger();
    // A search and a filter in the window do not narrow the printout.
    w->txtMaterial->setText(QStringLiteral("Hrana 7"));
    w->chVyber->click();
    struct Vysledek {
        QString titulek, strana;
        bool zpet, dal;
        QStringList texty;
    } v;
    // The callback records the preview's title, page label, the MINUS and PLUS keys' states and
    // every page's texts, so they can be checked after the print action returns.
    potom<app::frmVSP>([&](app::frmVSP &n) {
        v = {n.windowTitle(), n.Text1->text(), n.klavesa(QStringLiteral("MINUS"))->isEnabled(),
             n.klavesa(QStringLiteral("PLUS"))->isEnabled(), {}};
        for (int s = 1; s <= n.dokument().pageCount(); ++s) v.texty << texty(n.dokument(), s);
    });
    w->TiskPK->trigger();
    EXPECT_EQ(v.titulek, QStringLiteral("Výpis z ceníku vardekových materiálů"));
    // The 90 H items take two pages, so the preview opens on page 1 with only the forward key
    // enabled.
    EXPECT_EQ(v.strana, QStringLiteral("1 / 2"));
    EXPECT_FALSE(v.zpet);
    EXPECT_TRUE(v.dal);
    EXPECT_TRUE(v.texty.contains(QStringLiteral("Hrana 1")));
    EXPECT_TRUE(v.texty.contains(QStringLiteral("Hrana 90")));
    // Dub is in PM, not the stored group.
    EXPECT_FALSE(v.texty.contains(QStringLiteral("Dub")));
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w->lstCenik->count(), 11);  // the filtered list as it was: 7, 70 to 79
}

}  // namespace

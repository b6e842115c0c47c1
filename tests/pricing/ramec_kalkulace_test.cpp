// The frame of the calculation documents on composed pages: the totals with VAT, the header
// and footer of every page, the assembly list that wraps, blocks kept together.
#include "pricing/ramec_kalkulace.h"
#include "store/verze.h"
#include "support/stranky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testsupport;

class RamecKalkulace : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    void TearDown() override { QLocale::setDefault(puvodni_); }

    // A frame around a body of `radku` rows 5 mm high, its header with the assembly list
    // or, when one is given, the note.
    static void dokument(pg::Document &d, const QStringList &sestavy, int radku,
                         const std::optional<QString> &poznamka = std::nullopt) {
        const pricing::RamecKalkulace r{QStringLiteral("T I T U L"), QStringLiteral("Titulek"),
                                        QStringLiteral("Zakázka 7"), sestavy, pg::mm(55), 8, poznamka};
        pricing::ZahajeniKalkulace(d, r);
        pg::Table t = d.startTable({"190mm"}, radku);
        for (int i = 1; i <= radku; ++i) {
            t.setText(i, 1, QStringLiteral("řádek %1").arg(i));
            t.setRowHeight(i, "5mm");
        }
        d.table(t);
        pricing::DokonceniKalkulace(d, r);
    }

    QLocale puvodni_ = QLocale();
};

TEST_F(RamecKalkulace, TotalsAddUpInTheirPrintedDigits) {
    const struct {
        const char *nazev;
        double zaklad, sazba;
        const char *mena;
        std::vector<QStringList> radky;
    } pripady[] = {
        {"total rounded from 119.00476", 100.004, 19, "Kč",
         {{"Základ daně", "100,00 Kč"}, {"DPH ( 19% )", "19,00 Kč"}, {"Celkem včetně DPH", "119,00 Kč"}}},
        {"round thousand", 1000, 19, "Kč",
         {{"Základ daně", "1000,00 Kč"}, {"DPH ( 19% )", "190,00 Kč"}, {"Celkem včetně DPH", "1190,00 Kč"}}},
        {"half a cent without VAT", 0.125, 0, "Kč",
         {{"Základ daně", "0,13 Kč"}, {"DPH ( 0% )", "0,00 Kč"}, {"Celkem včetně DPH", "0,13 Kč"}}},
        {"half a cent with VAT", 14.985, 19, "Kč",
         {{"Základ daně", "14,99 Kč"}, {"DPH ( 19% )", "2,85 Kč"}, {"Celkem včetně DPH", "17,84 Kč"}}},
        {"rate with decimals", 100, 19.5, "€",
         {{"Základ daně", "100,00 €"}, {"DPH ( 19,5% )", "19,50 €"}, {"Celkem včetně DPH", "119,50 €"}}},
        {"no currency", 12.5, 0, "",
         {{"Základ daně", "12,50 "}, {"DPH ( 0% )", "0,00 "}, {"Celkem včetně DPH", "12,50 "}}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        d.setMargins("10mm", "52mm", "10mm", "20mm");
        d.startDoc();
        pricing::TabulkaCelkem(d, pricing::SpoctiCelkem(p.zaklad, p.sazba), QString::fromUtf8(p.mena), p.sazba,
                               {.mezera = 0, .sirkaPopisu = pg::mm(45), .sirkaCastky = pg::mm(30)});
        d.endDoc();
        EXPECT_EQ(radkyStranky(d, 1), p.radky);
    }
}

TEST_F(RamecKalkulace, TotalsTableStandsAtTheRightMarginInTheDocumentsLook) {
    const struct {
        const char *nazev;
        pricing::VzhledCelkem vzhled;
        bool zluta;
    } pripady[] = {
        {"order calculation", {.mezera = 500, .velikostPisma = 12, .tucne = true, .sirkaPopisu = pg::mm(45),
                               .sirkaCastky = pg::mm(30)}, false},
        {"purchase list", {.mezera = 0, .velikostPisma = 10, .tucne = false, .sirkaPopisu = pg::mm(50),
                           .sirkaCastky = pg::mm(25), .zvyraznitCelek = true}, true},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        d.setMargins("10mm", "52mm", "10mm", "20mm");
        d.startDoc();
        d.setCurrentY(5000);
        pricing::TabulkaCelkem(d, pricing::SpoctiCelkem(10, 19), QStringLiteral("Kč"), 19, p.vzhled);
        d.endDoc();
        const double pravy = d.pageWidth() - d.marginRight();
        const std::optional<Text> zaklad = najdi(d, 1, QStringLiteral("Základ daně"));
        const std::optional<Text> celek = najdi(d, 1, QStringLiteral("11,90 Kč"));
        ASSERT_TRUE(zaklad && celek);
        EXPECT_NEAR(zaklad->bunka().top(), 5000 + p.vzhled.mezera, 1e-6);
        EXPECT_NEAR(zaklad->bunka().left(), pravy - p.vzhled.sirkaPopisu - p.vzhled.sirkaCastky, 1e-6);
        EXPECT_NEAR(celek->bunka().right(), pravy, 1e-6);
        EXPECT_NEAR(celek->bunka().width(), p.vzhled.sirkaCastky, 1e-6);
        EXPECT_NEAR(celek->bunka().top() - zaklad->bunka().top(), pg::mm(14), 1e-6);  // rows of 7 mm
        EXPECT_EQ(celek->font.size, p.vzhled.velikostPisma);
        EXPECT_EQ(celek->font.bold, p.vzhled.tucne);
        EXPECT_EQ(celek->align, pg::Align::RightMiddle);
        EXPECT_EQ(zaklad->align, pg::Align::RightMiddle);
        EXPECT_EQ(pozadi(d, 1, celek->box.center()), p.zluta ? std::optional<QColor>(QColor(255, 255, 0)) : std::nullopt);
        EXPECT_EQ(pozadi(d, 1, zaklad->box.center()), std::nullopt);
    }
}

// The three rows stand on one page: where they do not all fit above the bottom margin, the
// table begins at the top of the next page.
TEST_F(RamecKalkulace, TotalsTableIsNeverSplitAcrossPages) {
    const double PH = pg::Document().pageHeight(), MB = pg::mm(20), MT = pg::mm(52), tabulka = 3 * pg::mm(7);
    const struct {
        const char *nazev;
        double mezera, y;  // the gap before the table and the current y before the gap
        int strana;
    } pripady[] = {
        {"room for all three rows and a twip", 0, PH - MB - tabulka - 1, 1},
        {"room for two rows", 0, PH - MB - 2 * pg::mm(7) - 100, 2},
        {"room for one row", 0, PH - MB - pg::mm(7) - 100, 2},
        {"the gap leaves room for one row", 300, PH - MB - pg::mm(7) - 400, 2},
        {"well above the foot", 300, PH - MB - 3000, 1},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        d.setMargins("10mm", "52mm", "10mm", "20mm");
        d.startDoc();
        d.paragraph(QStringLiteral("tělo"));
        d.setCurrentY(p.y);
        pricing::TabulkaCelkem(d, pricing::SpoctiCelkem(10, 19), QStringLiteral("Kč"), 19,
                               {.mezera = p.mezera, .sirkaPopisu = pg::mm(45), .sirkaCastky = pg::mm(30)});
        d.endDoc();
        ASSERT_EQ(d.pageCount(), p.strana);
        const std::optional<Text> zaklad = najdi(d, p.strana, QStringLiteral("Základ daně"));
        const std::optional<Text> celek = najdi(d, p.strana, QStringLiteral("Celkem včetně DPH"));
        ASSERT_TRUE(zaklad && celek) << "all three rows on one page";
        EXPECT_TRUE(najdi(d, p.strana, QStringLiteral("DPH ( 19% )")));
        EXPECT_NEAR(zaklad->bunka().top(), p.strana == 1 ? p.y + p.mezera : MT, 1e-6);
        EXPECT_LE(celek->bunka().bottom(), PH - MB + 1e-6);
        EXPECT_NEAR(d.currentY(), zaklad->bunka().top() + tabulka, 1e-6);
    }
}

// The header variants: the ticked assemblies (underlined, from 30 mm) or the order's note
// (not underlined, from 35 mm).
struct Hlavicka {
    const char *nazev;
    std::optional<QString> poznamka;
    QString popisek, text;
    double hodnoty;
    bool podtrzeny;
};

TEST_F(RamecKalkulace, EveryPageCarriesTheHeaderAndTheFooter) {
    const Hlavicka varianty[] = {
        {"assembly list", std::nullopt, "Sestavy:", "A (2 ks) , B (1 ks) ", pg::mm(30), true},
        {"note", QStringLiteral("lakovat"), "Poznámka:", "lakovat", pg::mm(35), false},
    };
    for (const Hlavicka &h : varianty) {
        SCOPED_TRACE(h.nazev);
        pg::Document d;
        dokument(d, {QStringLiteral("A (2 ks) "), QStringLiteral("B (1 ks) ")}, 100, h.poznamka);
        ASSERT_EQ(d.pageCount(), 3);
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(s);
            const std::vector<QStringList> r = radkyStranky(d, s);
            EXPECT_EQ(r.front(), QStringList{"T I T U L"});
            EXPECT_GE(poloha(r, {"Zakázka:", "Zakázka 7"}), 0);
            EXPECT_GE(poloha(r, {h.popisek, h.text}), 0);
            const QStringList pata = r[r.size() - 2];
            ASSERT_EQ(pata.size(), 3);
            EXPECT_EQ(pata[1], QStringLiteral("Strana  %1 / 3").arg(s));
            EXPECT_EQ(pata[2], verze::CompanyName() + QStringLiteral(" - ") + verze::ProductName());
            EXPECT_EQ(r.back(), QStringList{verze::Comments()});
            EXPECT_NEAR(najdi(d, s, QStringLiteral("Zakázka 7"))->box.left(), h.hodnoty, 1e-6);
            const std::optional<Text> text = najdi(d, s, h.text);
            EXPECT_NEAR(text->box.left(), h.hodnoty, 1e-6);
            EXPECT_NEAR(text->box.top(), pg::mm(40), 1e-6);
            EXPECT_EQ(text->font.underline, h.podtrzeny);
            EXPECT_EQ(text->font.size, 12);

            const std::optional<Text> titul = najdi(d, s, QStringLiteral("T I T U L"));
            EXPECT_EQ(titul->font.size, 14);
            EXPECT_TRUE(titul->font.bold);
            EXPECT_NEAR(titul->box.center().x(), d.pageWidth() / 2 + 10, 1e-6);
            EXPECT_NEAR(titul->box.top(), pg::mm(20), 1e-6);
            EXPECT_TRUE(najdi(d, s, QStringLiteral("Zakázka 7"))->font.underline);
            EXPECT_FALSE(najdi(d, s, QStringLiteral("Zakázka:"))->font.underline);
            EXPECT_TRUE(najdi(d, s, QStringLiteral("Strana  %1 / 3").arg(s))->font.italic);

            // The thick rule at 30 mm and the thin one under it.
            std::vector<std::pair<double, double>> cary;
            for (const pg::Op &o : d.ops(s))
                if (const auto *l = std::get_if<pg::op::Line>(&o)) {
                    EXPECT_NEAR(l->from.x(), pg::mm(10), 1e-6);
                    EXPECT_NEAR(l->to.x(), pg::mm(200), 1e-6);
                    cary.emplace_back(l->from.y(), l->pen.width);
                }
            ASSERT_EQ(cary.size(), 2u);
            EXPECT_NEAR(cary[0].first, pg::mm(30), 1e-6);
            EXPECT_NEAR(cary[0].second, pg::mm(1), 1e-6);
            EXPECT_NEAR(cary[1].first, pg::mm(31), 1e-6);
            EXPECT_NEAR(cary[1].second, pg::mm(0.1), 1e-6);
        }
    }
}

TEST_F(RamecKalkulace, WithNothingTickedOnlySestavyIsPrinted) {
    pg::Document d;
    dokument(d, {}, 1);
    EXPECT_GE(poloha(radkyStranky(d, 1), {"Sestavy:", ""}), 0);
}

TEST_F(RamecKalkulace, ALongHeaderWrapsAndEveryPageBodyStartsBelowIt) {
    QStringList sestavy;
    for (int i = 1; i <= 12; ++i) sestavy << QStringLiteral("Skříňka kuchyňská %1 (2 ks) ").arg(i);
    const QString dlouha = QStringLiteral("Hrany lepit PUR lepidlem, dvířka lakovat bezbarvým matným lakem ve dvou "
                                          "vrstvách, korpusy dodat smontované a úchytky přiložit zvlášť v krabici; "
                                          "montáž u zákazníka v pondělí od osmi hodin, klíče u sousedky.");
    const struct {
        const char *nazev;
        QStringList sestavy;
        std::optional<QString> poznamka;
        int radku;  // of the list or note in the header
    } pripady[] = {
        {"a list of one line", {QStringLiteral("A (1 ks) ")}, std::nullopt, 1},
        {"a list of many lines", sestavy, std::nullopt, 5},
        {"a short note", {}, QStringLiteral("lakovat"), 1},
        {"a long note", {}, dlouha, 3},
        {"a note of three lines", {}, QStringLiteral("první řádek\r\ndruhý řádek\r\ntřetí řádek"), 3},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        dokument(d, p.sestavy, 150, p.poznamka);
        ASSERT_GE(d.pageCount(), 2);
        for (int s = 1; s <= d.pageCount(); ++s) {
            SCOPED_TRACE(s);
            const std::optional<Text> box = najdi(d, s, p.poznamka.value_or(pricing::TextSestav(p.sestavy)));
            ASSERT_TRUE(box);
            const double radek = pg::lineHeight(box->font);
            EXPECT_EQ(int(pg::layoutLines(box->font, box->text, box->box.width()).size()), p.radku);
            // Inside the page, and the box holds every line of the text.
            EXPECT_LE(box->box.right(), d.pageWidth() - d.marginRight());
            EXPECT_NEAR(box->box.height(), p.radku * radek + 300, 1e-6);
            const std::vector<Text> t = texty(d, s);
            const auto prvni = std::find_if(t.begin(), t.end(), [](const Text &x) { return x.text.startsWith("řádek"); });
            ASSERT_NE(prvni, t.end());
            EXPECT_GE(prvni->box.top(), box->box.bottom());
            // The body starts where it would under a header of one line, moved down by the
            // further lines.
            EXPECT_NEAR(prvni->box.top(), (s == 1 ? pg::mm(55) : pg::mm(52)) + (p.radku - 1) * radek, 1e-6);
        }
    }
}

// The text box of the header's note or list: the one that starts 40 mm down at 35 mm
// (note) or 30 mm.
std::optional<Text> textHlavicky(const pg::Document &d, int strana) {
    for (const Text &t : texty(d, strana))
        if (std::fabs(t.box.top() - pg::mm(40)) < 1e-6 && t.box.left() > pg::mm(29)) return t;
    return std::nullopt;
}

// The header's note or list takes at most a third of the body's height (the page between
// the margins of 52 and 20 mm) on every page: a longer one ends at the last whole line that
// fits there, marked with "…", and the body of every page begins under it; one that fits
// is shown as it is.
TEST_F(RamecKalkulace, ALongHeaderTextStopsAtAThirdOfThePageAtItsLastWholeLine) {
    QStringList body;
    for (int i = 1; i <= 60; ++i) body << QStringLiteral("bod %1 – doplnit kování a zkontrolovat rozměry").arg(i);
    QStringList sestavy;
    for (int i = 1; i <= 400; ++i) sestavy << QStringLiteral("Skříňka %1 (2 ks) ").arg(i);
    const QString odstavec = QStringLiteral("Hrany lepit PUR lepidlem a dvířka lakovat. ").repeated(120);
    const struct {
        const char *nazev;
        QStringList sestavy;
        std::optional<QString> poznamka;
    } pripady[] = {
        {"a note of 60 lines", {}, body.join(QStringLiteral("\r\n"))},
        {"a note of one long paragraph", {}, odstavec},
        {"a list of 400 assemblies", sestavy, std::nullopt},
    };
    int vejdeSe = 0;  // whole lines the header holds
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString cely = p.poznamka.value_or(pricing::TextSestav(p.sestavy));
        pg::Document d;
        dokument(d, p.sestavy, 150, p.poznamka);
        ASSERT_GE(d.pageCount(), 2);
        const std::optional<Text> box = textHlavicky(d, 1);
        ASSERT_TRUE(box);
        const QStringList radky = pg::layoutLines(box->font, box->text, box->box.width());
        const double radek = pg::lineHeight(box->font);
        if (!vejdeSe) vejdeSe = int(radky.size());
        // As many whole lines as a third of the body holds, the box's 300 twips under them left free.
        const double tretina = (d.pageHeight() - pg::mm(52) - pg::mm(20)) / 3;
        EXPECT_LE(radky.size() * radek, tretina);
        EXPECT_GT((radky.size() + 1) * radek, tretina) << "no whole line more would fit";
        EXPECT_NEAR(radky.size() * radek, box->box.height() - 300, 1e-6);
        for (const QString &r : radky) EXPECT_LE(pg::textWidth(box->font, r), box->box.width() + 1e-6);
        const QStringList vse = pg::layoutLines(box->font, cely, box->box.width());
        for (qsizetype i = 0; i + 1 < radky.size(); ++i) EXPECT_EQ(radky[i], vse[i]);
        ASSERT_TRUE(radky.back().endsWith(QChar(0x2026)));
        const QString posledni = radky.back().chopped(1);
        EXPECT_TRUE(vse[radky.size() - 1].startsWith(posledni)) << posledni.toStdString();
        for (int s = 1; s <= d.pageCount(); ++s) {
            const std::optional<Text> dalsi = textHlavicky(d, s);
            ASSERT_TRUE(dalsi);
            EXPECT_EQ(dalsi->text, box->text) << "page " << s;
            // The body begins where it would under a header of one line, lower by the others.
            const std::vector<Text> t = texty(d, s);
            const auto telo = std::find_if(t.begin(), t.end(), [](const Text &x) { return x.text.startsWith("řádek"); });
            ASSERT_NE(telo, t.end());
            EXPECT_NEAR(telo->bunka().top(), (s == 1 ? pg::mm(55) : pg::mm(52)) + (radky.size() - 1) * radek, 1e-6)
                << "page " << s;
        }
    }
    // A note of as many lines as the header holds is shown whole and unmarked.
    const QString plna = body.mid(0, vejdeSe).join(QStringLiteral("\r\n"));
    pg::Document d;
    dokument(d, {}, 3, plna);
    const std::optional<Text> box = textHlavicky(d, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, plna);
}

// A block's table across the body at the current y: one row of each height given.
pg::TablePlacement tabulkaBloku(pg::Document &d, const std::vector<double> &vysky) {
    pg::Table t = d.startTable({"190mm"}, int(vysky.size()));
    for (int r = 1; r <= t.rows(); ++r) {
        t.setText(r, 1, QStringLiteral("blok"));
        t.setRowHeight(r, vysky[std::size_t(r - 1)]);
    }
    return d.table(t);
}

TEST_F(RamecKalkulace, ABlockNearThePageFootBeginsOnTheNextPage) {
    const double PH = pg::Document().pageHeight(), MB = pg::mm(20);
    const struct {
        const char *nazev;
        double y;
        int strana;
    } pripady[] = {
        {"2000 twips above the bottom margin", PH - MB - 2000, 2},
        {"exactly 2500 above", PH - MB - 2500, 1},
        {"3000 above", PH - MB - 3000, 1},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        d.setMargins("10mm", "52mm", "10mm", "20mm");
        d.startDoc();
        d.setCurrentY(p.y);
        const double zacatek = pricing::ZacatekBloku(d).horni;
        const pg::TablePlacement kde = tabulkaBloku(d, {pg::mm(7)});
        EXPECT_EQ(kde.row(1).page, p.strana);
        EXPECT_NEAR(kde.row(1).rect.top(), zacatek, 1e-6);
        EXPECT_NEAR(zacatek, p.strana == 1 ? p.y : d.marginTop(), 1e-6);
    }
}

TEST_F(RamecKalkulace, ABlockTakesAtLeast2200TwipsAndALongerOneIsFollowedBy200) {
    const double PH = pg::Document().pageHeight(), MB = pg::mm(20), MT = pg::mm(52);
    const struct {
        const char *nazev;
        double zacatek;
        std::vector<double> radky;  // row heights of the block's table
        double konec;
        int strana;  // where the next block begins
    } pripady[] = {
        {"short block", 4000, {500}, 4000 + 2200, 1},
        {"long block", 4000, {3000}, 4000 + 3000 + 200, 1},
        // Its last row runs onto the next page, above the block's top there: the next block
        // follows it on that page instead of leaving the page to that row alone.
        {"block running onto the next page", PH - MB - 3000, {2000, 2000}, MT + 2000 + 200, 2},
        // Longer than a page: it ends on the next page lower than it began on its own, and
        // is still followed there 200 twips under its last row.
        {"block longer than a page", MT + 1000, {PH - MB - MT - 2000, 2500}, MT + 2500 + 200, 2},
        {"short block moved to the next page", PH - MB - 2000, {500}, MT + 2200, 2},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        d.setMargins("10mm", "52mm", "10mm", "20mm");
        d.startDoc();
        d.setCurrentY(p.zacatek);
        const pricing::Blok zacatek = pricing::ZacatekBloku(d);
        tabulkaBloku(d, p.radky);
        pricing::KonecBloku(d, zacatek);
        EXPECT_NEAR(d.currentY(), p.konec, 1e-6);

        const double dalsi = pricing::ZacatekBloku(d).horni;
        const pg::TablePlacement kde = tabulkaBloku(d, {pg::mm(7)});
        EXPECT_EQ(kde.row(1).page, p.strana);
        EXPECT_NEAR(kde.row(1).rect.top(), dalsi, 1e-6);
    }
}

}  // namespace

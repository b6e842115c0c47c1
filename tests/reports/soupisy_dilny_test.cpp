// The two workshop lists on their composed pages: rows by kind with their joined cells and
// quantities, the board sketches fitted into their rows, also on a following page.
#include "reports/dokumenty_soupisu.h"

#include "support/dokumenty_fixture.h"

#include <cmath>

namespace {

using namespace testsupport;

const QString S1 = QStringLiteral("S1");
constexpr qint64 kZelena = 0x00FF00;  // 0x00BBGGRR

class SoupisDilny : public DokumentTest {
protected:
    qint64 hrana(qint64 id, const char *nazev, double presah, qint64 barva) {
        return material({.id = id, .material = QString::fromUtf8(nazev), .pouziti = QStringLiteral("hrana"),
                         .barvaVnp = barva, .presahHrany = presah});
    }
    // One assembly of 2 pieces: a grained board with an edge on one X side, a board without
    // grain, accessories with a part of a unit, a whole count and a small quantity.
    void zakazka() {
        format(100, "DTD", 2800, 2070, 0);
        hrana(200, "ABS", 16, kZelena);
        sestava(S1, 2, QStringLiteral("skříň"));
        deska(S1, "Bok", 100, 600, 400, 3, {.x1 = 200});
        upravPolozku("Bok", [](orders::model::Polozka &p) { p.ov = true; });
        deska(S1, "Police (horní)", 100, 564, 300, 1);
        prislusenstvi(S1, "Lišta", 0, 1.25, "bm");
        prislusenstvi(S1, "Pant", 0, 6);
        prislusenstvi(S1, "Lepidlo", 0, 0.2, "kg");
    }
    // The text box of a cell and the cell around it.
    QRectF bunka(const QString &text, int strana = 1) const {
        const std::optional<Text> t = najdi(d_, strana, text);
        EXPECT_TRUE(t) << text.toStdString();
        return t ? t->bunka() : QRectF();
    }
    double pravyOkraj() const { return d_.pageWidth() - d_.marginRight(); }
};

TEST_F(SoupisDilny, RowsByKindWithTheirJoinedCellsAndQuantities) {
    zakazka();
    sestav(&reports::SestavSoupisProDilnu, vyber({{S1, 2}}));
    const QString DTD = QStringLiteral("DTD (2800 mm x 2070 mm)"), BOK = QStringLiteral("Bok (600 mm x 400 mm)");
    const std::vector<QStringList> ocekavane = {
        {"S1 - 2 ks - skříň"},
        {DTD, BOK, "x", "6 ks"},
        {DTD, "Police (horní) (564 mm x 300 mm)", "-", "2 ks"},
        {"Lišta", "2,5 bm"},
        {"Pant", "12 ks"},
        {"Lepidlo", "0,4 kg"},
        // (600 + 2 x 16) mm of edge on 3 boards of 2 pieces.
        {"ABS", BOK, "0,632 m", "6 ks"},
    };
    EXPECT_EQ(telo(), ocekavane);
    EXPECT_EQ(radkyStranky(d_, 1)[2], (QStringList{"Poznámka:", "poznámka"}));

    // Columns of 82, 45, 10, 7 and 15 mm at the right margin; joined cells as wide as their
    // columns together, each with the alignment of its first column.
    const QRectF lista = bunka(QStringLiteral("Lišta"));
    EXPECT_NEAR(lista.left(), pravyOkraj() - pg::mm(159), 1e-6);
    EXPECT_NEAR(lista.width(), pg::mm(144), 1e-6) << "an accessory's name over columns 1 to 4";
    EXPECT_NEAR(bunka(BOK).width(), pg::mm(55), 1e-6) << "a board's text over columns 2 and 3";
    const QRectF delka = bunka(QStringLiteral("0,632 m"));
    EXPECT_NEAR(delka.left(), pravyOkraj() - pg::mm(32), 1e-6);
    EXPECT_NEAR(delka.width(), pg::mm(17), 1e-6) << "an edge's length over columns 3 and 4";
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("0,632 m"))->align, pg::Align::RightMiddle);
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("x"))->align, pg::Align::CenterMiddle);
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("2,5 bm"))->align, pg::Align::CenterMiddle);
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("Lišta"))->align, pg::Align::LeftMiddle);
    const std::optional<Text> pant = najdi(d_, 1, QStringLiteral("Pant"));
    EXPECT_EQ(pant->font.size, 8);
    EXPECT_FALSE(pant->font.bold);
    // Each row 80 twips taller than its text.
    EXPECT_NEAR(pant->bunka().height(), pg::lineHeight(pant->font) + 80, 1e-6);
    EXPECT_NEAR(bunka(QStringLiteral("Lepidlo")).top(), pant->bunka().bottom(), 1e-6);
}

TEST_F(SoupisDilny, AnAssemblyOfOneRowStillTakesItsSchemasHeight) {
    format(100, "DTD", 2800, 2070, 0);
    sestava(QStringLiteral("A"), 1);
    sestava(QStringLiteral("B"), 1);
    prislusenstvi(QStringLiteral("A"), "Pant", 0, 2);
    prislusenstvi(QStringLiteral("B"), "Pant", 0, 2);
    sestav(&reports::SestavSoupisProDilnu, vyber({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}}));
    EXPECT_NEAR(bunka(QStringLiteral("B - 1 ks - ")).top() - bunka(QStringLiteral("A - 1 ks - ")).top(), 2200, 1e-6);
}

TEST_F(SoupisDilny, WithSchemasRowsByKindSwatchesAndBoardNames) {
    zakazka();
    sestav(&reports::SestavSoupisProDilnuSeSchematy, vyber({{S1, 2}}));
    const QString BOK = QStringLiteral("Bok (600 mm x 400 mm)");
    // Board rows hold the sheet material and the board's name; the sizes stand in the sketch.
    QStringList vse;
    for (const Text &t : texty(d_, 1)) vse << t.text;
    for (const QString &t : {QStringLiteral("DTD (2800 mm x 2070 mm)"), QStringLiteral("Bok"),
                             QStringLiteral("Police"), QStringLiteral("600"), QStringLiteral("400"),
                             QStringLiteral("564"), QStringLiteral("300"), QStringLiteral("6 ks"),
                             QStringLiteral("2,5 bm"), QStringLiteral("0,4 kg"), QStringLiteral("0,632 m"), BOK})
        EXPECT_TRUE(vse.contains(t)) << t.toStdString();
    EXPECT_FALSE(vse.contains(QStringLiteral("Police (horní)"))) << "the name is cut at its first bracket";
    EXPECT_FALSE(vse.contains(QStringLiteral("x"))) << "grain only in the sketch";

    const double pravy = pravyOkraj();
    const QRectF bok = bunka(QStringLiteral("Bok"));
    EXPECT_NEAR(bok.left(), pravy - pg::mm(77), 1e-6);
    EXPECT_NEAR(bok.width(), pg::mm(62), 1e-6) << "columns 3 to 5";
    EXPECT_NEAR(bok.height(), pg::mm(20), 1e-6);
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("Bok"))->align, pg::Align::CenterBottom);
    EXPECT_NEAR(bunka(QStringLiteral("DTD (2800 mm x 2070 mm)")).width(), pg::mm(82), 1e-6);
    const QRectF lista = bunka(QStringLiteral("Lišta"));
    EXPECT_NEAR(lista.width(), pg::mm(144), 1e-6) << "an accessory's name over columns 1 to 5";
    EXPECT_NEAR(lista.height(), pg::mm(5), 1e-6);

    // The edge row: the swatch in column 1, the material, the board text left-aligned in
    // column 3 and the length over columns 4 and 5.
    const QRectF abs = bunka(QStringLiteral("ABS"));
    EXPECT_NEAR(abs.left(), pravy - pg::mm(154), 1e-6);
    EXPECT_EQ(pozadi(d_, 1, QPointF(pravy - pg::mm(156.5), abs.center().y())), QColor(0, 255, 0));
    EXPECT_EQ(pozadi(d_, 1, QPointF(pravy - pg::mm(156.5), lista.center().y())), std::nullopt);
    const std::optional<Text> deska = najdi(d_, 1, BOK);
    EXPECT_NEAR(deska->bunka().width(), pg::mm(45), 1e-6);
    EXPECT_EQ(deska->align, pg::Align::LeftMiddle);
    EXPECT_NEAR(bunka(QStringLiteral("0,632 m")).width(), pg::mm(17), 1e-6);
}

// Rows of 5 mm hold one line of 8 pt: a board text too long for the 45 mm column of an
// edge line is set smaller instead of being clipped by its row; an accessory's name of 100
// characters, the longest there is, reads whole as well.
TEST_F(SoupisDilny, WithSchemasLongTextsReadWholeInTheirRows) {
    format(100, "DTD", 2800, 2070, 0);
    hrana(200, "ABS", 2, kZelena);
    sestava(S1, 2);
    deska(S1, "Police (stavitelná)", 100, 760, 300, 2, {.x1 = 200});
    const QString dlouhy = QStringLiteral("Zásuvka Blum Tandembox antaro 500 mm, bílá, s tlumeným dojezdem, "
                                          "úchytem a se sadou pro montáž čela.");
    ASSERT_EQ(dlouhy.size(), 100);
    prislusenstvi(S1, dlouhy, 0, 3);
    prislusenstvi(S1, "Pant", 0, 4);
    sestav(&reports::SestavSoupisProDilnuSeSchematy, vyber({{S1, 2}}));
    const QString desky[] = {QStringLiteral("Police (stavitelná) (760 mm x 300 mm)"), dlouhy, QStringLiteral("ABS"),
                             QStringLiteral("0,764 m"), QStringLiteral("8 ks"), QStringLiteral("Pant")};
    for (const QString &text : desky) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<Text> t = najdi(d_, 1, text);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->bunka().height(), pg::mm(5), 1e-6);
        EXPECT_TRUE(celyVBunce(*t)) << t->font.size;
        EXPECT_GE(t->font.size, 5);
    }
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("Pant"))->font.size, 8) << "a text that fits keeps its size";
}

// The frame of a sketch drawn on a page: its outline is the only unfilled rectangle with a
// 1-twip pen that is not a table cell's border.
std::vector<QRectF> nacrty(const pg::Document &d, int strana) {
    std::vector<QRectF> out;
    for (const pg::Op &o : d.ops(strana))
        if (const auto *r = std::get_if<pg::op::Rect>(&o); r && r->brush.style == pg::BrushStyle::Transparent) {
            // A cell border is as wide as a column or more; a sketch stands inside columns 3 to 5.
            if (r->rect.left() >= d.pageWidth() - d.marginRight() - pg::mm(77) + 99 &&
                r->rect.right() < d.pageWidth() - d.marginRight() - pg::mm(15))
                out.push_back(r->rect);
        }
    return out;
}

TEST_F(SoupisDilny, SketchFittedIntoItsRow) {
    // Columns 3 to 5 are 62 mm wide and the row 20 mm high: 3314.96 x 733.86 twips for the
    // sketch, 100 twips below the row's top; 7.105's worked cases.
    const struct {
        const char *nazev, *sestava;
        double x, y;
        double vlevo, sirka, vyska;  // left of the sketch from the left of column 3
    } pripady[] = {
        {"600 x 400 fitted by height", "A600", 600, 400, 1207.10031496063, 1100, 733},
        {"3000 x 600 fitted by width", "A3000", 3000, 600, 99.98031496063, 3315, 663},
        {"2000 x 20 too slim for its size: the square", "A2000", 2000, 20, 1407.48031496063, 700, 700},
        {"50 x 30 enlarged", "A50", 50, 30, 1145.93281496063, 1223, 733},
        {"no width: the square", "A0", 500, 0, 1407.48031496063, 700, 700},
    };
    format(100, "DTD", 2800, 2070, 0);
    for (const auto &p : pripady) {
        sestava(QString::fromLatin1(p.sestava), 1);
        deska(QString::fromLatin1(p.sestava), "D", 100, p.x, p.y, 1);
    }
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString ses = QString::fromLatin1(p.sestava);
        sestav(&reports::SestavSoupisProDilnuSeSchematy, vyber({{ses, 1}}));
        const QRectF radek = bunka(QStringLiteral("D"));
        const std::vector<QRectF> n = nacrty(d_, 1);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(n[0].left() - radek.left(), p.vlevo, 1e-6);
        EXPECT_NEAR(n[0].top() - radek.top(), 100, 1e-6);
        EXPECT_NEAR(n[0].width(), p.sirka, 1e-6);
        EXPECT_NEAR(n[0].height(), p.vyska, 1e-6);
    }
}

// A board's name keeps to the 300 twips its sketch leaves at the bottom of the row: a long
// one is set smaller, and one too long even at 5 pt is cut short with "…", so neither its
// sketch's bottom edge and grain marks nor the name are drawn over.
TEST_F(SoupisDilny, WithSchemasABoardsNameStaysUnderItsSketch) {
    const struct {
        const char *nazev;
        QString jmeno;
        bool zmenseny, zkraceny;
    } pripady[] = {
        {"a short name", QStringLiteral("Bok levý"), false, false},
        {"70 characters", QStringLiteral("Bok levý korpusu vysoké skříně u lednice, dýha dub, hrana dokola ABS"),
         true, false},
        {"240 characters",
         QStringLiteral("Bok pravý korpusu vysoké vestavné skříně v předsíni u vchodových dveří, dýha dub "
                        "přírodní, hrany dokola ABS 2 mm, otvory pro police po 32 mm, vrtat až po olepení, "
                        "pozor na směr dýhy na pohledové straně, uložit zvlášť a označit štítkem zakázky"),
         true, true},
        {"80 characters without a blank", QStringLiteral("Bok").leftJustified(80, QLatin1Char('x')), true, true},
    };
    format(100, "DTD", 2800, 2070, 0);
    int i = 0;
    for (const auto &p : pripady) {
        // Grained, so its marks stand right above the sketch's bottom edge.
        const QString ses = QStringLiteral("S%1").arg(++i);
        sestava(ses, 1);
        deska(ses, p.jmeno, 100, 600, 400, 1);
        upravPolozku(p.jmeno, [](orders::model::Polozka &d) { d.ov = true; });
    }
    i = 0;
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(&reports::SestavSoupisProDilnuSeSchematy, vyber({{QStringLiteral("S%1").arg(++i), 1}}));
        store::PracovniDatabaze.close();
        std::optional<Text> jmeno;
        for (const Text &t : texty(d_, 1))
            if (std::fabs(t.bunka().height() - pg::mm(20)) < 1e-6 && std::fabs(t.bunka().width() - pg::mm(62)) < 1e-6)
                jmeno = t;
        ASSERT_TRUE(jmeno);

        EXPECT_EQ(jmeno->align, pg::Align::CenterBottom);
        EXPECT_EQ(jmeno->font.size < 8, p.zmenseny) << jmeno->font.size;
        EXPECT_GE(jmeno->font.size, 5);
        const QStringList radky = pg::layoutLines(jmeno->font, jmeno->text, jmeno->box.width());
        for (const QString &r : radky) EXPECT_LE(pg::textWidth(jmeno->font, r), jmeno->box.width() + 1e-6);
        const double vrch = jmeno->box.bottom() - double(radky.size()) * pg::lineHeight(jmeno->font);
        EXPECT_GE(vrch, jmeno->box.bottom() - 300 - 1e-6) << "inside the band at the bottom of the cell";
        const std::vector<QRectF> n = nacrty(d_, 1);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_LE(n[0].bottom(), vrch + 1e-6) << "under the sketch";
        for (const pg::Op &o : d_.ops(1))
            if (const auto *l = std::get_if<pg::op::Line>(&o); l && n[0].contains(l->from)) {
                EXPECT_LT(l->from.y(), vrch);
            }

        if (p.zkraceny) {
            EXPECT_TRUE(jmeno->text.endsWith(QChar(0x2026))) << jmeno->text.toStdString();
            EXPECT_TRUE(p.jmeno.startsWith(jmeno->text.chopped(1).section(QLatin1Char('\n'), 0, 0)));
        } else {
            EXPECT_EQ(jmeno->text, p.jmeno) << "the whole name";
        }
    }
}

TEST_F(SoupisDilny, BoardRowsOnTheNextPageCarryTheirSketches) {
    format(100, "DTD", 2800, 2070, 0);
    sestava(S1, 1);
    for (int i = 1; i <= 12; ++i) deska(S1, QStringLiteral("Deska %1").arg(i), 100, 600, 400, 1);
    sestav(&reports::SestavSoupisProDilnuSeSchematy, vyber({{S1, 1}}));
    ASSERT_EQ(d_.pageCount(), 2);
    for (int strana = 1; strana <= 2; ++strana) {
        SCOPED_TRACE(strana);
        std::vector<QRectF> radky;
        for (const Text &t : texty(d_, strana))
            if (t.text.startsWith(QLatin1String("Deska "))) radky.push_back(t.bunka());
        const std::vector<QRectF> n = nacrty(d_, strana);
        ASSERT_EQ(n.size(), radky.size());
        ASSERT_FALSE(radky.empty());
        for (std::size_t i = 0; i < radky.size(); ++i) {
            EXPECT_NEAR(n[i].top(), radky[i].top() + 100, 1e-6);
            EXPECT_TRUE(radky[i].contains(n[i]));
        }
    }
    // The rows that did not fit start at the top margin of page 2.
    EXPECT_NEAR(bunka(QStringLiteral("Deska 11"), 2).top(), pg::mm(52), 1e-6);
}

// A code without blanks wider than its column and a long edge name, in both lists: every
// text stays inside its cell, set smaller down to 5 pt and then cut short at a whole
// character with "…"; an edge row is at most two lines high.
TEST_F(SoupisDilny, LongNamesStayInsideTheirCellsAndEdgeRowsTwoLinesHigh) {
    const QString kod = QStringLiteral("KB").leftJustified(80, QLatin1Char('8'));
    const QString hranaKod = QStringLiteral("ABS").leftJustified(80, QLatin1Char('W'));
    const QString hranaDlouha = QStringLiteral("ABS hrana dub sonoma tloušťka dva milimetry lepená PUR ").repeated(4);
    format(100, "DTD", 2800, 2070, 0);
    hrana(200, hranaKod.toUtf8().constData(), 2, kZelena);
    hrana(201, hranaDlouha.toUtf8().constData(), 2, kZelena);
    sestava(S1, 1);
    deska(S1, kod, 100, 760, 300, 1, {.x1 = 200, .y1 = 201});
    const QString ellipsis(QChar(0x2026));
    const struct {
        const char *nazev;
        Sestaveni dokument;
        double vyskaHrany;  // the highest an edge row may be
    } pripady[] = {
        {"workshop list", &reports::SestavSoupisProDilnu, 2 * pg::lineHeight(pg::Font{.size = 8}) + 80},
        {"workshop list with schemas", &reports::SestavSoupisProDilnuSeSchematy, pg::mm(5)},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        sestav(p.dokument, vyber({{S1, 1}}));
        ASSERT_EQ(d_.pageCount(), 1);
        int zkraceno = 0;
        for (const Text &t : texty(d_, 1)) {
            SCOPED_TRACE(t.text.toStdString());
            EXPECT_TRUE(celyVBunce(t)) << t.font.size;
            if (!t.text.contains(ellipsis)) continue;
            ++zkraceno;
            EXPECT_EQ(t.font.size, 5);
            EXPECT_TRUE(t.text.startsWith(QStringLiteral("KB88")) || t.text.startsWith(QStringLiteral("ABS")));
        }
        EXPECT_GE(zkraceno, 3) << "the code in its board row and edge rows, the edge's code";
        const std::vector<Text> vse = texty(d_, 1);
        for (const QString &hrana : {QStringLiteral("ABSWWW"), QStringLiteral("ABS hrana")}) {
            const auto t = std::find_if(vse.begin(), vse.end(), [&](const Text &x) { return x.text.startsWith(hrana); });
            ASSERT_NE(t, vse.end()) << hrana.toStdString();
            EXPECT_LE(t->bunka().height(), p.vyskaHrany + 1e-6);
        }
    }
}

// A name of thousands of words never makes a row taller than a page: the row stops at the
// page's foot and the name ends in "…" (before the board's sizes where the row shows them);
// the next row follows on its own page.
TEST_F(SoupisDilny, ARowEndsAboveThePageFootWhateverItsName) {
    const QString dlouhy = QStringLiteral("levý bok skříně s drážkou pro záda ").repeated(300);
    format(100, "DTD", 2800, 2070, 0);
    sestava(S1, 1);
    deska(S1, dlouhy, 100, 760, 300, 1);
    deska(S1, QStringLiteral("Police"), 100, 564, 300, 1);
    const std::pair<Sestaveni, QString> dokumenty[] = {
        {&reports::SestavSoupisProDilnu, QStringLiteral("… (760 mm x 300 mm)")},
        {&reports::SestavSoupisProDilnuSeSchematy, QStringLiteral("…")},
    };
    for (const auto &[dokument, konec] : dokumenty) {
        sestav(dokument, vyber({{S1, 1}}));
        const double pata = d_.pageHeight() - d_.marginBottom();
        bool jmeno = false, police = false;
        for (int strana = 1; strana <= d_.pageCount(); ++strana) {
            for (const Text &t : texty(d_, strana)) {
                SCOPED_TRACE(t.text.left(40).toStdString());
                if (t.text.startsWith(QStringLiteral("levý bok"))) {
                    jmeno = true;
                    EXPECT_TRUE(t.text.endsWith(konec));
                    EXPECT_TRUE(celyVBunce(t));
                    EXPECT_LE(t.bunka().bottom(), pata + 1e-6) << "page " << strana;
                }
                police = police || t.text.startsWith(QStringLiteral("Police"));
            }
        }
        EXPECT_TRUE(jmeno);
        EXPECT_TRUE(police);
    }
}

}  // namespace

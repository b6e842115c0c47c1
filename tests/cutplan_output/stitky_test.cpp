#include "cutplan_output/nacrt_desky.h"
#include "cutplan_output/stitky.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plantest;

namespace {

class StitkyTest : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        hrana(11, QStringLiteral("ABS bílá"), 0x0000FF);  // red
        doc.startDoc();
    }
    // A drawing context whose text measures are a fake: at size s every character is 10·s
    // wide and every text 20·s high.
    np::KontextKresleni falesneMereni() {
        np::KontextKresleni k(doc, kZakazka, 0);
        k.sirka = [](const pg::Font &f, const QString &t) { return t.size() * f.size * 10; };
        k.vyska = [](const pg::Font &f, const QString &) { return f.size * 20; };
        return k;
    }
    pg::Document doc;
};

TEST_F(StitkyTest, LabelsStandOnTheGridPageByPage) {
    np::MrizkaStitku dvaVRade;
    dvaVRade.delka = 100;
    dvaVRade.mezeraX = 0;
    dvaVRade.sloupcu = 2;
    dvaVRade.radku = 1;
    const struct {
        const char *mrizka;
        np::MrizkaStitku m;
        int stitek, strana;
        double x, y;
    } pripady[] = {
        {"defaults", {}, 1, 1, 736.905, 736.905},
        {"defaults", {}, 3, 1, 8105.955, 736.905},
        {"defaults", {}, 4, 1, 736.905, 2720.88},
        {"defaults", {}, 24, 1, 8105.955, 14624.73},
        {"defaults", {}, 25, 2, 736.905, 736.905},
        {"defaults", {}, 52, 3, 736.905, 2720.88},
        {"2 x 1", dvaVRade, 2, 1, 736.905 + 5668.5, 736.905},
        {"2 x 1", dvaVRade, 3, 2, 736.905, 736.905},
    };
    for (const auto &p : pripady) {
        const auto pozice = np::rozmisteniStitku(p.m, p.stitek);
        ASSERT_EQ(int(pozice.size()), p.stitek);
        const np::PoziceStitku &s = pozice.back();
        EXPECT_EQ(s.strana, p.strana) << p.mrizka << " label " << p.stitek;
        EXPECT_NEAR(s.roh.x(), p.x, 1e-6) << p.mrizka << " label " << p.stitek;
        EXPECT_NEAR(s.roh.y(), p.y, 1e-6) << p.mrizka << " label " << p.stitek;
    }
}

TEST_F(StitkyTest, PlacedPiecesByTheirSheetThenDownThenAcross) {
    kopie();
    deska({.tabule = 2, .XD = 0, .YD = 0, .oznaceni = "d"});
    deska({.tabule = 1, .XD = 0, .YD = 500, .oznaceni = "c"});
    deska({.tabule = 1, .XD = 900, .YD = 0, .oznaceni = "b"});
    deska({.oznaceni = "nepoužitá", .umistena = false});
    deska({.tabule = 1, .XD = 100, .YD = 0, .oznaceni = "a"});
    QStringList poradi;
    for (const np::DeskaStitku &d : np::deskyProStitky(store::PracovniDatabaze)) poradi << d.oznaceni;
    EXPECT_EQ(poradi, QStringList({"a", "b", "c", "d"}));
}

// The label document: no margins, labels where the grid puts them, the 25th on page 2.
TEST_F(StitkyTest, DocumentOfLabels) {
    std::vector<np::DeskaStitku> desky(25);
    for (int i = 0; i < 25; ++i) desky[std::size_t(i)].oznaceni = QString::number(i + 1);
    np::KontextKresleni k(doc, kZakazka, 0);
    np::SlozeniStitku(k, {}, desky, np::pismoDesky(), true);
    EXPECT_TRUE(doc.isFinished());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.orientation(), pg::Orientation::Portrait);
    EXPECT_EQ(doc.marginLeft(), 0);
    EXPECT_EQ(doc.marginTop(), 0);
    const auto ramy1 = opsOf<pg::op::Rect>(doc, 1), ramy2 = opsOf<pg::op::Rect>(doc, 2);
    ASSERT_EQ(ramy1.size(), 24u);
    ASSERT_EQ(ramy2.size(), 1u);
    // Whole twips of the frame: the right and bottom sides are the label's size rounded down.
    EXPECT_EQ(ramy1[3].rect, QRectF(QPointF(736.905, 2720.88), QPointF(736.905 + 3117, 2720.88 + 1247)));
    EXPECT_EQ(ramy2[0].rect.topLeft(), QPointF(736.905, 736.905));
    EXPECT_EQ(ramy2[0].brush.style, pg::BrushStyle::Transparent);
    EXPECT_EQ(ramy2[0].pen.color, QColor(0, 0, 255)) << "the frame in the piece text colour";

    doc.startDoc();
    np::SlozeniStitku(k, {}, {}, np::pismoDesky(), true);
    EXPECT_EQ(doc.pageCount(), 0) << "no placed piece: an empty document";
}

// What one label shows of its piece: sizes as it lies on the sheet, grain marks, edges.
TEST_F(StitkyTest, LabelShowsThePieceAsItLiesOnTheSheet) {
    const struct {
        const char *pripad;
        bool otoc, ov, hrany;
        const char *nahore, *vlevo;
        int znacek;
        int caraStrana;  // 0 none, else the line expected: 1 bottom, 2 left
    } pripady[] = {
        {"as entered", false, false, true, "720", "350", 0, 1},
        {"turned", true, false, true, "350", "720", 0, 2},
        {"grained", false, true, true, "720", "350", 3, 1},
        {"edges not shown", false, false, false, "720", "350", 0, 0},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        doc.startDoc();
        np::DeskaStitku d;
        d.x = 7200;
        d.y = 3500;
        d.otoc = p.otoc;
        d.OV = p.ov;
        d.oznaceni = QStringLiteral("Bok");
        d.sestava = QStringLiteral("S");
        d.hrany.IDHX1 = 11;  // X bottom: the bottom side, or the right side when turned
        np::KontextKresleni k(doc, kZakazka, 0);
        np::SlozeniStitku(k, {}, {d}, np::pismoDesky(), p.hrany);
        QString nahore, vlevo;
        for (const auto &t : opsOf<pg::op::Text>(doc, 1)) {
            if (t.angle == 900) vlevo = t.text;
            else if (std::abs(t.ref.y() - 736.905) < 1e-6) nahore = t.text;
        }
        EXPECT_EQ(nahore, QLatin1String(p.nahore));
        EXPECT_EQ(vlevo, QLatin1String(p.vlevo));
        int znacek = 0;
        std::vector<pg::op::Line> hrany;
        for (const auto &c : opsOf<pg::op::Line>(doc, 1)) {
            if (c.pen.width == 30) hrany.push_back(c);
            else if (c.pen.color == QColor(0, 0, 0) && c.from.y() == c.to.y()) ++znacek;
        }
        EXPECT_EQ(znacek, p.znacek);
        ASSERT_EQ(hrany.size(), p.caraStrana ? 1u : 0u);
        if (p.caraStrana == 1) {
            EXPECT_NEAR(hrany[0].from.y(), 736.905 + 1247 - 20, 1e-6);
        } else if (p.caraStrana == 2) {
            EXPECT_NEAR(hrany[0].from.x(), 736.905 + 3117 - 20, 1e-6);
        }
    }
}

TEST_F(StitkyTest, EdgeLinesOfALabelTurnWithThePiece) {
    // Label 3000 x 1200 at (1000, 2000): right side 4000, bottom 3200; lines 30 wide.
    const struct {
        int odkaz;  // 0 IDHX1, 1 IDHX2, 2 IDHY1, 3 IDHY2
        bool otoc;
        QLineF cara;
    } pripady[] = {
        {0, false, {1015, 3180, 3985, 3180}}, {1, false, {1015, 2020, 3985, 2020}},
        {2, false, {1020, 2015, 1020, 3185}}, {3, false, {3980, 2015, 3980, 3185}},
        {0, true, {3980, 2015, 3980, 3185}},  {1, true, {1020, 2015, 1020, 3185}},
        {2, true, {1015, 3180, 3985, 3180}},  {3, true, {1015, 2020, 3985, 2020}},
    };
    for (const auto &p : pripady) {
        doc.startDoc();
        np::HranyDesky h;
        qint64 *odkazy[4] = {&h.IDHX1, &h.IDHX2, &h.IDHY1, &h.IDHY2};
        *odkazy[p.odkaz] = 11;
        np::KontextKresleni k(doc, kZakazka, 0);
        np::VykresleniDeskyNaStitek(k, np::pismoDesky(), 3000, 1200, 1000, 2000, 7200, 3500, 1, "Bok",
                                    np::priznakyDesky(true, p.otoc), "S", false, h);
        const auto cary = opsOf<pg::op::Line>(doc, 1);
        ASSERT_EQ(cary.size(), 1u) << p.odkaz << " turned " << p.otoc;
        EXPECT_EQ(QLineF(cary[0].from, cary[0].to), p.cara) << p.odkaz << " turned " << p.otoc;
        EXPECT_EQ(cary[0].pen.color, QColor(255, 0, 0));
        EXPECT_EQ(doc.penWidth(), 1);
    }
}

TEST_F(StitkyTest, GrainMarksStandAboveTheBottomOfTheLabel) {
    np::KontextKresleni k(doc, kZakazka, 0);
    np::VykresleniDeskyNaStitek(k, np::pismoDesky(), 3000, 1200, 1000, 2000, 7200, 3500, 1, "Bok", "00", "S", true,
                                {});
    std::vector<QLineF> znacky;
    for (const auto &c : opsOf<pg::op::Line>(doc, 1)) znacky.push_back(QLineF(c.from, c.to));
    const std::vector<QLineF> ocekavane = {
        {2300, 3100, 2900, 3100}, {2300, 3000, 2900, 3000}, {2300, 2900, 2900, 2900}};
    EXPECT_EQ(znacky, ocekavane);
    EXPECT_EQ(doc.pen().color, QColor(0, 0, 255)) << "the pen is back in the text colour";
}

// The five text layouts of a label and "no text", measured by the fake. Sizes "600" and
// "300", name "Bok (S)", one line "300 x 600 Bok (S)". Label at (1000, 2000).
TEST_F(StitkyTest, TextLayoutsOfALabelAtTheirThresholds) {
    const struct {
        const char *pripad;
        double L, W, start;
        double velikost;      // where the fitting settled
        const char *jmeno;    // the middle text printed ("" none), or the one line
        QPointF poziceJmena;  // its reference point
        bool rozmery;         // the sizes printed along the top and the left
    } pripady[] = {
        {"1: name centred", 1100, 600, 10, 10, "Bok (S)", {1200, 2200}, true},
        {"2: a line too low for 1", 1100, 599, 10, 10, "Bok (S)", {1200, 2299.5}, true},
        {"3: a unit too short for 1", 1099, 600, 10, 10, "Bok (S)", {1299.5, 2200}, true},
        {"4: the least for a block", 900, 400, 10, 10, "Bok (S)", {1200, 2200}, true},
        {"5: one line", 1700, 399, 10, 10, "300 x 600 Bok (S)", {1000, 2099.5}, false},
        {"smaller font: 2 at 9 points", 1699, 399, 10, 9, "Bok (S)", {1534.5, 2199.5}, true},
        {"name dropped at 5 points", 449, 200, 10, 5, "", {1224.5, 2100}, true},
        {"9.5 never reaches 5: tried at 4.5 with the name", 449, 200, 9.5, 4.5, "Bok (S)", {1112, 2100}, true},
        {"no text", 100, 50, 10, 5, nullptr, {}, false},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        doc.startDoc();
        np::KontextKresleni k = falesneMereni();
        np::PismoPopisu pismo = np::pismoDesky();
        pismo.velikost = p.start;
        np::VykresleniDeskyNaStitek(k, pismo, p.L, p.W, 1000, 2000, 6000, 3000, 1, "Bok", "00", "S", false, {});
        EXPECT_EQ(np::VelikostPismaPopisu, p.velikost);
        const auto texty = opsOf<pg::op::Text>(doc, 1);
        if (!p.jmeno) {
            EXPECT_TRUE(texty.empty());
            continue;
        }
        ASSERT_EQ(texty.size(), p.rozmery ? 3u : 1u);
        EXPECT_EQ(texty[0].text, QString::fromUtf8(p.jmeno));
        EXPECT_EQ(texty[0].ref, p.poziceJmena);
        EXPECT_EQ(texty[0].angle, 0);
        EXPECT_EQ(texty[0].font.size, p.velikost);
        if (p.rozmery) {
            const double s = p.velikost;
            EXPECT_EQ(texty[1].text, QStringLiteral("600"));
            EXPECT_EQ(texty[1].ref, QPointF(1000 + p.L / 2 - 15 * s, 2000));
            EXPECT_EQ(texty[1].angle, 0);
            EXPECT_EQ(texty[2].text, QStringLiteral("300"));
            EXPECT_EQ(texty[2].ref, QPointF(1000, 2000 + p.W / 2 + 15 * s));
            EXPECT_EQ(texty[2].angle, 900);
        }
        EXPECT_EQ(doc.textAngle(), 0);
    }
}

// Sizes far longer than the name stay inside the label: a size longer than the side it runs
// along is never printed past the label's edge, where the paper's gap or the next label
// would take it. Measured by the fake; label at (1000, 2000).
TEST_F(StitkyTest, LongSizesStayInsideTheLabel) {
    const struct {
        const char *pripad;
        double L, W;
        double A, B;  // tenths of a millimetre
        const char *oznaceni, *sestava;
        double velikost;
        const char *jedenRadek;  // the one line printed, or nullptr: sizes along the sides
    } pripady[] = {
        {"short sizes along the sides", 3000, 600, 6000, 3000, "D", "S", 10, nullptr},
        {"the upright size longer than the side: one line", 3000, 600, 999999, 999999, "D", "S", 10,
         "99999.9 x 99999.9 D (S)"},
        // The name " ()" leaves room beside the sizes from 10 points; the size along the top
        // first fits its side at 8.
        {"the size along the top longer than the side: smaller", 600, 600, 999999, 60, "", "", 8, nullptr},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        doc.startDoc();
        np::KontextKresleni k = falesneMereni();
        np::PismoPopisu pismo = np::pismoDesky();
        pismo.velikost = 10;
        np::VykresleniDeskyNaStitek(k, pismo, p.L, p.W, 1000, 2000, p.A, p.B, 1, QString::fromUtf8(p.oznaceni), "00",
                                    QString::fromUtf8(p.sestava), false, {});
        EXPECT_EQ(np::VelikostPismaPopisu, p.velikost);
        const auto texty = opsOf<pg::op::Text>(doc, 1);
        ASSERT_FALSE(texty.empty());
        if (p.jedenRadek) {
            ASSERT_EQ(texty.size(), 1u);
            EXPECT_EQ(texty[0].text, QLatin1String(p.jedenRadek));
        } else {
            EXPECT_EQ(texty.size(), 3u);
        }
        const QRectF stitek(1000, 2000, p.L, p.W);
        for (const auto &t : texty) {
            const double delka = k.sirka(t.font, t.text), vyska = k.vyska(t.font, t.text);
            // Upright text stands on its reference point, reading upwards.
            const QRectF misto = t.angle == 900 ? QRectF(t.ref.x(), t.ref.y() - delka, vyska, delka)
                                                : QRectF(t.ref.x(), t.ref.y(), delka, vyska);
            EXPECT_TRUE(stitek.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(misto))
                << t.text.toStdString() << " at " << misto.x() << ", " << misto.y() << " " << misto.width() << " x "
                << misto.height();
        }
    }
}

// The largest piece on the default label, in the real font: both sizes whole and inside it.
TEST_F(StitkyTest, TheLargestPieceReadsWholeOnTheDefaultLabel) {
    QLocale::setDefault(QLocale(QLocale::Czech));
    np::DeskaStitku d;
    d.x = d.y = 999999;
    d.oznaceni = QStringLiteral("Bok");
    d.sestava = QStringLiteral("S");
    np::KontextKresleni k(doc, kZakazka, 0);
    np::SlozeniStitku(k, {}, {d}, np::pismoDesky(), false);
    const QRectF stitek(736.905, 736.905, 3117, 1247);
    int rozmery = 0;
    for (const auto &t : opsOf<pg::op::Text>(doc, 1)) {
        const double delka = pg::textWidth(t.font, t.text), vyska = pg::textHeight(t.font, t.text);
        const QRectF misto = t.angle == 900 ? QRectF(t.ref.x(), t.ref.y() - delka, vyska, delka)
                                            : QRectF(t.ref.x(), t.ref.y(), delka, vyska);
        EXPECT_TRUE(stitek.contains(misto)) << t.text.toStdString();
        if (t.text == QStringLiteral("99999,9")) ++rozmery;
    }
    EXPECT_EQ(rozmery, 2);
}

}  // namespace

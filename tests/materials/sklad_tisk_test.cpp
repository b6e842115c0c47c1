// The stock printout: the document on paper (its PDF) and its layout.
#include "materials/sklad_tisk.h"
#include "platform/page_render.h"
#include "platform/page_table.h"
#include "sklad_fixture.h"
#include "store/frmVSP.h"
#include "support/pdf_tools.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using testsupport::SkladTest;

namespace {

// The PDF text extraction spaces words unpredictably, so all whitespace is removed before
// comparing.
QString bezMezer(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

class Vypis : public SkladTest {
protected:
    // The document of the rows, as PDF text page by page (blanks removed).
    QStringList strany(const std::vector<sklad::Odrezek> &radky) {
        // The document is kept in doc_ so a test can also inspect its drawing operations after
        // saving.
        sklad::SlozVypisSkladu(doc_, radky);
        const QString soubor = path(QStringLiteral("\\vypis.pdf"));
        EXPECT_EQ(pg::savePdf(doc_, soubor), pg::SaveError::None);
        QStringList out;
        // Pages count from 1.
        for (int p = 1; p <= doc_.pageCount(); ++p) out << bezMezer(testsupport::pdfText(soubor, p));
        return out;
    }
    pg::Document doc_;
};

}  // namespace

// Code 0 gives "mm" and "ks", 1 gives "cm", and 4 gives inches with "pcs". Each case checks the
// title, the three headings, the row and the footer "Strana 1/1".
TEST_F(Vypis, OneOffcutInEachUnit) {
    const struct {
        int jednotky;
        const char *rozmery, *pocet;
    } pripady[] = {
        {0, "600mmx400mm", "2ks"},
        {1, "60cmx40cm", "2ks"},
        {4, "23,622\"x15,748\"", "2pcs"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.jednotky);
        jednotky(p.jednotky);
        const QStringList s = strany({{QStringLiteral("DTD bílá"), 600, 400, 2}});
        ASSERT_EQ(s.size(), 1);
        for (const QString &t : {QStringLiteral("VÝPISZESKLADUODŘEZKŮ"), QStringLiteral("Materiálodřezku"),
                                 QStringLiteral("Rozměry"), QStringLiteral("Počet"), QStringLiteral("DTDbílá"),
                                 QString::fromUtf8(p.rozmery), QString::fromUtf8(p.pocet), QStringLiteral("Strana1/1")})
            EXPECT_TRUE(s[0].contains(t)) << t.toStdString() << " in " << s[0].toStdString();
    }
}

// The largest offcut and count the stock takes read whole in every unit.
TEST_F(Vypis, TheLargestOffcutReadsWholeInEachUnit) {
    const struct {
        int jednotky;
        const char *rozmery;
    } pripady[] = {{0, "100000mmx99999,9mm"}, {3, "100mx99,9999m"}, {4, "3937,008\"x3937,004\""}};
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.jednotky);
        jednotky(p.jednotky);
        const QStringList s = strany({{QStringLiteral("DTD bílá"), 100000, 99999.9, 32767}});
        ASSERT_EQ(s.size(), 1);
        EXPECT_TRUE(s[0].contains(QString::fromUtf8(p.rozmery))) << s[0].toStdString();
        EXPECT_TRUE(s[0].contains(QStringLiteral("32767"))) << s[0].toStdString();
        // No ellipsis appears, so no text was cut to fit.
        EXPECT_FALSE(s[0].contains(QChar(0x2026)));
    }
}

// Sizes too wide for one line at 10 pt are set smaller to stand on one; their row is then as
// high as its texts as set: one line of the material's 10 pt and the 120 twips, no more.
TEST_F(Vypis, ARowWhoseSizesWereSetSmallerIsAsHighAsItsOneLine) {
    // This is the box text as drawn, spaces included; the PDF check uses the same text without
    // spaces.
    const QString rozmery = QStringLiteral("100000 mm x 99999,9 mm");
    const QStringList s =
        strany({{QStringLiteral("DTD bílá"), 100000, 99999.9, 3}, {QStringLiteral("MDF"), 600, 400, 1}});
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains(bezMezer(rozmery))) << s[0].toStdString();
    std::optional<pg::op::TextBox> velky, material;
    for (const pg::Op &o : doc_.ops(1))
        if (const auto *t = std::get_if<pg::op::TextBox>(&o)) {
            if (t->text == rozmery) velky = *t;
            if (t->text == QStringLiteral("DTD bílá")) material = *t;
        }
    ASSERT_TRUE(velky) << "on one line";
    ASSERT_TRUE(material);
    EXPECT_LT(velky->font.size, 10);
    // The row is one line of the material's 10 pt font plus the 120-twip padding, and the material
    // cell matches that height.
    EXPECT_NEAR(velky->size.height(), pg::lineHeight(material->font) + 120, 1e-6);
    EXPECT_NEAR(material->size.height(), velky->size.height(), 1e-6);
}

TEST_F(Vypis, ALongStockRunsOverPagesWithTitleHeadingAndFooterOnEach) {
    std::vector<sklad::Odrezek> radky;
    // Names are zero-padded ("Kus 001"), so the search for "Kus1" cannot find a match inside
    // "Kus10".
    for (int i = 1; i <= 110; ++i) radky.push_back({QStringLiteral("Kus %1").arg(i, 3, 10, QLatin1Char('0')), 100.0 + i, 50, 1});
    const QStringList s = strany(radky);
    ASSERT_EQ(s.size(), 3);
    int dalsi = 1;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(s[p].startsWith(QStringLiteral("VÝPISZESKLADUODŘEZKŮMateriálodřezkuRozměry")));
        EXPECT_TRUE(s[p].contains(QStringLiteral("Strana%1/3").arg(p + 1)));
        // Every row once, in order, on consecutive pages.
        while (dalsi <= 110 && s[p].contains(QStringLiteral("Kus%1").arg(dalsi, 3, 10, QLatin1Char('0')))) ++dalsi;
    }
    EXPECT_EQ(dalsi, 111);
}

TEST_F(Vypis, PageFrameTitleAndTable) {
    sklad::SlozVypisSkladu(doc_, {{QStringLiteral("MDF"), 600, 400, 2}, {QStringLiteral("Buk"), 300, 200, 1}});
    EXPECT_EQ(doc_.orientation(), pg::Orientation::Portrait);
    EXPECT_NEAR(doc_.marginTop(), pg::mm(30), 0.5);
    EXPECT_NEAR(doc_.marginLeft(), pg::mm(10), 0.5);
    EXPECT_NEAR(doc_.marginBottom(), pg::mm(20), 0.5);
    ASSERT_EQ(doc_.pageCount(), 1);
    const pg::op::TextBox *titulek = nullptr;
    std::vector<const pg::op::TextBox *> hlavicka;
    std::vector<QRectF> zlute;
    for (const pg::Op &o : doc_.ops(1)) {
        if (const auto *r = std::get_if<pg::op::Rect>(&o); r && r->brush.color == QColor(255, 255, 0)) zlute.push_back(r->rect);
        const auto *t = std::get_if<pg::op::TextBox>(&o);
        if (!t) continue;
        if (t->text == QStringLiteral("VÝPIS ZE SKLADU ODŘEZKŮ")) titulek = t;
        if (t->text == QStringLiteral("Materiál odřezku") || t->text == QStringLiteral("Rozměry") ||
            t->text == QStringLiteral("600 mm x 400 mm"))
            hlavicka.push_back(t);
    }
    ASSERT_NE(titulek, nullptr);
    EXPECT_TRUE(titulek->font.bold);
    EXPECT_EQ(titulek->font.size, 14);
    EXPECT_NEAR(titulek->ref.y(), pg::mm(20), 0.5);
    // Subtracting 20 from the width puts the title's centre at the middle of the page.
    EXPECT_NEAR(titulek->ref.x() + (titulek->size.width() - 20) / 2, doc_.pageWidth() / 2, 0.5);
    // The heading row: on yellow at the top margin, columns of 125, 40 and 25 mm.
    ASSERT_EQ(zlute.size(), 3u);
    const double sirky[] = {125, 40, 25};
    double x = pg::mm(10);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(zlute[c].left(), x, 1) << c;
        EXPECT_NEAR(zlute[c].top(), pg::mm(30), 1) << c;
        EXPECT_NEAR(zlute[c].width(), pg::mm(sirky[c]), 1) << c;
        x += pg::mm(sirky[c]);
    }
    // The list collects two heading cells and the first row's sizes, which the table aligns to the
    // right.
    ASSERT_EQ(hlavicka.size(), 3u);
    EXPECT_EQ(hlavicka[0]->align, pg::Align::LeftMiddle);
    EXPECT_EQ(hlavicka[1]->align, pg::Align::CenterMiddle);
    EXPECT_EQ(hlavicka[2]->align, pg::Align::RightMiddle);  // the sizes of a row
    EXPECT_FALSE(hlavicka[0]->font.bold);
    EXPECT_EQ(hlavicka[0]->font.size, 10);
    // Rows are 120 twips taller than their text needs.
    EXPECT_GE(zlute[0].height(), pg::lineHeight(hlavicka[0]->font) + 120);
}

TEST_F(Vypis, TheCommandPrintsTheWholeStockOrTheNarrowedMaterial) {
    odrezek(QStringLiteral("MDF"), 600, 400, 2);
    odrezek(QStringLiteral("DTD"), 800, 300, 1);
    odrezek(QStringLiteral("dtd"), 500, 350, 4);
    odrezek(QStringLiteral("DTD"), 500, 200, 1);
    // The sizes of the printed rows, in their order.
    const auto rozmery = [](const pg::Document &d) {
        QStringList out;
        for (const pg::Op &o : d.ops(1))
            if (const auto *t = std::get_if<pg::op::TextBox>(&o); t && t->text.contains(QStringLiteral(" x ")))
                out << t->text;
        return out;
    };
    vOkne([&](frmSklad &w) {
        // Sorting the list by count does not change the printout: the expected order groups DTD
        // and dtd first by size (500 x 200, 500 x 350, 800 x 300) and MDF last.
        klikNaZahlavi(w, 3);  // the list by count: the printout keeps its own order
        int nahledu = 0;
        // Queues a preview step that counts the previews and checks a single page with paging
        // disabled, the given sizes, and the window showing the wait cursor while the preview is
        // open.
        const auto nahled = [&](const QStringList &ocekavane) {
            potomOkno<app::frmVSP>([&, ocekavane](app::frmVSP &v) {
                ++nahledu;
                EXPECT_EQ(v.windowTitle(), QStringLiteral("Výpis materiálů ze skladu odřezků"));
                EXPECT_EQ(v.Text1->text(), QStringLiteral("1 / 1"));
                EXPECT_FALSE(v.klavesa(QStringLiteral("MINUS"))->isEnabled());
                EXPECT_FALSE(v.klavesa(QStringLiteral("PLUS"))->isEnabled());
                EXPECT_EQ(rozmery(v.dokument()), ocekavane);
                EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
            });
        };
        nahled({"500 mm x 200 mm", "500 mm x 350 mm", "800 mm x 300 mm", "600 mm x 400 mm"});
        w.klavesa(QStringLiteral("TiskMS"))->trigger();
        // After the preview closes, the cursor is the arrow again and column 0 is current.
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(w.GSklad->col(), 0);

        klik(w, 3);  // a "DTD" row
        w.chF->click();
        // Narrowed to the chosen row's material, the menu command prints just the three DTD/dtd
        // rows.
        nahled({"500 mm x 200 mm", "500 mm x 350 mm", "800 mm x 300 mm"});
        w.mnuMaterialVeSkladu->trigger();
        EXPECT_EQ(nahledu, 2);

        // Nothing listed: nothing printed.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        sklad::NaplnSkladOdrezku(QString());
        // With nothing listed, no preview opens and the count stays at two.
        w.TiskSkladuOdrezku();
        EXPECT_EQ(nahledu, 2);
    });
}

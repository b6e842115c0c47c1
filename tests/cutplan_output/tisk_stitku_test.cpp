// The labels from the cut-plan window: the shared preview with the label document, saved
// as PDF from there; and the label grid as the settings give it.
#include "cutplan_output/tisk_stitku.h"

#include "cutplan_output/frmNP.h"
#include "cutplan_output/vykresleni_np.h"
#include "plan_fixture.h"
#include "platform/modalni.h"
#include "platform/page_preview.h"
#include "store/frmVSP.h"
#include "support/filedialog_double.h"
#include "support/pdf_tools.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>

using namespace plantest;

namespace {

// Fixture for the label tests: each test installs a modal-dialog handler and receives the preview
// dialog in it, so the test reads and drives the dialog from inside that handler while it is open.
class TiskStitku : public PlanFixture {
protected:
    void TearDown() override {
        // The handlers capture the test's locals by reference, so the handler is cleared before
        // the base teardown; otherwise a later dialog could call into a finished test's stack.
        modalni::setHandler({});
        PlanFixture::TearDown();
    }
    // Queues the paths the save dialog returns; each answerNext serves one request, in order.
    testsupport::FileDialogDouble files_;
};

TEST_F(TiskStitku, LabelsOfThePlanInThePreviewAndItsPdf) {
    format(kFormat, QStringLiteral("DTD 18 dub"), 2800, 2070);
    kopie();
    tabule(1, 1, 28000, 20700);
    tabule(2, 2, 28000, 20700);
    // 25 pieces: 24 on sheet 2 fill page 1 after the first of sheet 1; the 25th, last of
    // sheet 2, goes to page 2.
    for (int i = 0; i < 24; ++i)
        deska({.tabule = 2, .XD = 1000 * (i % 6), .YD = 1000 * (i / 6), .oznaceni = QStringLiteral("D%1").arg(i + 2)});
    // Added after the 24 pieces of sheet 2, yet expected first on page 1, so labels follow sheet
    // order, not insertion order. With the default grid of 3 columns by 8 rows, 24 labels fill
    // page 1 and the 25th, D25, opens page 2.
    deska({.tabule = 1, .XD = 5000, .YD = 5000, .oznaceni = "D1"});
    np::PlanNP plan;
    plan.zakazka = kZakazka;
    plan.idFormat = kFormat;
    np::frmNP okno;
    okno.sloz(plan);

    const QString pdf = path(QStringLiteral("PDF/stitky.pdf"));
    int oken = 0;
    QStringList jmena[2];
    // Runs while the preview is modal. It checks that the dialog opens on page 1 of 2 with only
    // the forward key enabled, and collects each page's texts ending " (S)" with that 4-character
    // suffix cut off. It then queues the PDF path and presses the save key before the dialog
    // closes.
    modalni::setHandler([&](QDialog &d) {
        auto *vsp = qobject_cast<app::frmVSP *>(&d);
        ASSERT_NE(vsp, nullptr);
        ++oken;
        EXPECT_EQ(vsp->windowTitle(), QStringLiteral("Tisk štítků"));
        EXPECT_EQ(vsp->Text1->text(), QStringLiteral("1 / 2"));
        EXPECT_FALSE(vsp->klavesa(QStringLiteral("MINUS"))->isEnabled());
        EXPECT_TRUE(vsp->klavesa(QStringLiteral("PLUS"))->isEnabled());
        for (int strana = 1; strana <= vsp->dokument().pageCount(); ++strana)
            for (const QString &t : texty(vsp->dokument(), strana))
                if (t.endsWith(QStringLiteral(" (S)"))) jmena[strana - 1] << t.chopped(4);
        files_.answerNext(pdf);
        vsp->tbVardek_ButtonClick(QStringLiteral("Ulozeni"));
    });
    okno.tbvardek_ButtonClick(QStringLiteral("TiskStitku"));
    // Exactly one dialog: the window's key opens one preview, and saving from it opens no other.
    ASSERT_EQ(oken, 1);

    const auto strany = testsupport::pdfPageSizes(pdf);
    ASSERT_EQ(strany.size(), 2u);
    // 595 x 842 points, within one point, is A4 portrait.
    EXPECT_NEAR(strany[0].width(), 595, 1) << "A4 portrait";
    EXPECT_NEAR(strany[0].height(), 842, 1);
    QStringList prvni{"D1"};
    for (int i = 2; i <= 24; ++i) prvni << QStringLiteral("D%1").arg(i);
    EXPECT_EQ(jmena[0], prvni) << "sheet 1 first, then down and across sheet 2";
    EXPECT_EQ(jmena[1], QStringList{"D25"});
    // The saved file carries the second page's label as well, so the PDF holds the same pages as
    // the preview.
    EXPECT_TRUE(testsupport::pdfText(pdf, 2).contains(QStringLiteral("D25 (S)")));
}

// Names stored before may hold control characters: a label prints none of them.
TEST_F(TiskStitku, LabelsPrintNamesWithoutControlCharacters) {
    format(kFormat, QStringLiteral("DTD"), 2800, 2070);
    kopie();
    tabule(1, 1, 28000, 20700);
    // A NUL inside the name, a tab and an ESC in the other field. The expected label "bokjmeno (Sk
    // rin)" shows the NUL and ESC dropped and the tab printed as a space.
    deska({.x = 7200, .y = 3500, .oznaceni = QStringLiteral("bok") + QChar(0) + QStringLiteral("jmeno"),
           .sestava = QStringLiteral("Sk\trin") + QChar(0x1b)});
    np::PlanNP plan;
    plan.zakazka = kZakazka;
    plan.idFormat = kFormat;
    np::frmNP okno;
    okno.sloz(plan);
    QStringList napisy;
    modalni::setHandler([&](QDialog &d) {
        auto *vsp = qobject_cast<app::frmVSP *>(&d);
        ASSERT_NE(vsp, nullptr);
        napisy = texty(vsp->dokument(), 1);
    });
    okno.tbvardek_ButtonClick(QStringLiteral("TiskStitku"));
    EXPECT_TRUE(napisy.join(QLatin1Char('|')).contains(QStringLiteral("bokjmeno (Sk rin)")))
        << napisy.join(QLatin1Char('|')).toStdString();
    // Every character of every text is checked against the C0 controls (below 0x20), DEL, and the
    // C1 range up to 0x9f.
    for (const QString &t : napisy)
        for (const QChar c : t) EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)) << t.toStdString();
}

TEST_F(TiskStitku, PlanWithoutPlacedPiecesGivesAnEmptyPreview) {
    kopie();
    deska({.umistena = false});
    np::PlanNP plan;
    plan.zakazka = kZakazka;
    // Starts at -1 so that the final 0 also proves the handler ran.
    int stran = -1;
    modalni::setHandler([&](QDialog &d) {
        auto *vsp = qobject_cast<app::frmVSP *>(&d);
        ASSERT_NE(vsp, nullptr);
        EXPECT_EQ(vsp->windowTitle(), QStringLiteral("Tisk štítků"));
        stran = vsp->dokument().pageCount();
    });
    // Called directly with an empty second argument. The preview still opens, with no page and no
    // message box.
    np::TiskStitkuDesek(plan, {});
    EXPECT_EQ(stran, 0);
    EXPECT_TRUE(messages_.messages().empty());
}

// Each row gives a settings key, its stored text, a pointer to the double or the int field it sets
// (the other pointer is null) and the value expected. Comma and point decimals both read under the
// Czech locale. Zero stands for margins and gaps, but not for a length or a count. Negative,
// empty, non-numeric or fractional counts fall back to the defaults, e.g. "2,5" rows reads as 8.
TEST_F(TiskStitku, GridValuesOutOfRangeReadAsTheirDefaults) {
    QLocale::setDefault(QLocale(QLocale::Czech));
    const struct {
        const char *klic, *hodnota;
        double np::MrizkaStitku::*delka;
        int np::MrizkaStitku::*pocet;
        double ocekavano;
    } pripady[] = {
        {"DelkaStitkuTisk", "60,5", &np::MrizkaStitku::delka, nullptr, 60.5},
        {"DelkaStitkuTisk", "60.5", &np::MrizkaStitku::delka, nullptr, 60.5},
        {"DelkaStitkuTisk", "0", &np::MrizkaStitku::delka, nullptr, 55},
        {"SirkaStitkuTisk", "-3", &np::MrizkaStitku::sirka, nullptr, 22},
        {"SirkaStitkuTisk", "", &np::MrizkaStitku::sirka, nullptr, 22},
        {"OkrajZlevaTisk", "0", &np::MrizkaStitku::zleva, nullptr, 0},
        {"OkrajShoraTisk", "abc", &np::MrizkaStitku::shora, nullptr, 13},
        {"MezeraXMeziStitkyTisk", "0", &np::MrizkaStitku::mezeraX, nullptr, 0},
        {"MezeraYMeziStitkyTisk", "-1", &np::MrizkaStitku::mezeraY, nullptr, 13},
        {"PocetSloupcuStitkuTisk", "4", nullptr, &np::MrizkaStitku::sloupcu, 4},
        {"PocetSloupcuStitkuTisk", "0", nullptr, &np::MrizkaStitku::sloupcu, 3},
        {"PocetRadkuStitkuTisk", "2,5", nullptr, &np::MrizkaStitku::radku, 8},
        {"PocetRadkuStitkuTisk", "x", nullptr, &np::MrizkaStitku::radku, 8},
    };
    for (const auto &p : pripady) {
        // Defaults are rewritten before every row, so a value set by the row before cannot leak
        // into this one.
        nastaveni::ZapisVychozichNastaveni();
        nastav("Setting", p.klic, QString::fromUtf8(p.hodnota));
        const np::MrizkaStitku m = np::mrizkaStitkuZNastaveni();
        // The non-null member pointer picks the field; an int count is widened to compare with the
        // expected double.
        const double hodnota = p.delka ? m.*p.delka : double(m.*p.pocet);
        EXPECT_EQ(hodnota, p.ocekavano) << p.klic << " = \"" << p.hodnota << "\"";
    }
}

}  // namespace

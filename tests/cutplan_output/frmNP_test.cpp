/*
 * Tests the cut-plan window np::frmNP by driving its toolbar handler tbvardek_ButtonClick, key
 * clicks and its preview VSP. The OknoNP fixture registers a board format and opens a working copy
 * in SetUp. otevri then seeds n sheets, composes the plan with sloz and shows the window. Save
 * dialogs go through the FileDialogDouble files_ and message boxes through the fixture's
 * messages_, so tests check recorded requests and messages rather than real dialogs. TearDown
 * destroys the window before it clears the process-wide print-dialog handler and the prikazyNP
 * command table, so no installed double reaches the next test.
 */
#include "cutplan_output/frmNP.h"

#include "cutplan_output/vykresleni_np.h"
#include "plan_fixture.h"
#include "platform/page_preview.h"
#include "platform/printdialog.h"
#include "store/frmVSP.h"
#include "store/paths.h"
#include "support/filedialog_double.h"
#include "support/pdf_tools.h"
#include "support/print_system_double.h"
#include "support/print_to_pdf.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QToolBar>

using namespace plantest;

namespace {

class OknoNP : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        // Registers the format that plan.idFormat refers to, then opens the working copy with
        // kopie(). The Esc test shows a closed window takes that copy with it, so a test that
        // opens windows in turn has to reopen it.
        format(kFormat, QStringLiteral("DTD 18 dub"), 2800, 2070);
        kopie();
        plan.zakazka = kZakazka;
        plan.idFormat = kFormat;
    }
    void TearDown() override {
        // The window goes first, then the global print handler and command table are emptied. A
        // leftover UlozeniOdrezkuDoSkladu would leave the Sklad key enabled in every later window.
        w_.reset();
        printdialog::setHandler({});
        np::prikazyNP() = {};
        PlanFixture::TearDown();
    }
    // A plan of n used sheets composed one a page into a new window, shown.
    void otevri(int n, const QString &rezim = QStringLiteral("PodelneRezy")) {
        // Sheet i holds one piece named "Bok i", so the composed plan has one page per sheet and
        // page i shows "Bok i". The print test reads those names back from the PDF.
        for (int i = 1; i <= n; ++i) {
            tabule(i, i, 28000, 20700, i);
            deska({.tabule = i, .x = 10000, .y = 5000, .oznaceni = QStringLiteral("Bok %1").arg(i)});
        }
        w_ = std::make_unique<np::frmNP>();
        w_->rezim = rezim;
        w_->zakazka = kZakazka;
        w_->setWindowTitle(np::titulekNP(rezim));
        // A failed ASSERT here returns only from otevri, and the calling test then goes on.
        ASSERT_TRUE(w_->sloz(plan));
        w_->show();
        // Lets show() and the first layout run before a test reads focus, zoom or visibility.
        QApplication::processEvents();
    }
    // klavesa finds the toolbar key by its object name, the same names the toolbar test checks.
    bool enabled(const char *key) const { return w_->klavesa(QString::fromLatin1(key))->isEnabled(); }

    np::PlanNP plan;
    std::unique_ptr<np::frmNP> w_;
    // answerNext primes the path the next save dialog returns, and requests() records every dialog
    // that was opened.
    testsupport::FileDialogDouble files_;
};

TEST_F(OknoNP, ToolbarKeysInTheirPlaces) {
    w_ = std::make_unique<np::frmNP>();
    for (const char *name : {"tbvardek", "Text1", "VSP", "PDF", "Picture1"})
        EXPECT_NE(w_->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    // Positions 2 to 4 are disabled blanks and 6, 9 and 11 are separators, both checked after this
    // table.
    const struct {
        int position;
        const char *key;
        const char *tooltip;
    } keys[] = {
        {1, "MINUS", "posunutí o stranu zpět (šipka doleva]"},
        {5, "PLUS", "posunutí o stranu dál  (šipka doprava]"},
        {7, "ZoomMinus", "oddálení nářezového plánu"},
        {8, "ZoomPlus", "přiblížení nářezového plánu"},
        {10, "UNP", "uložení NP do *.pdf souboru"},
        {12, "TiskStitku", "tisk štítků"},
        {13, "Sklad", "uložení vzniklých odřezků do skladu"},
        {14, "CNC", "vygenerování CNC kódu"},
        {15, "TiskNP", "tisk nářezového plánu"},
    };
    for (const auto &k : keys) {
        ASSERT_NE(w_->tlacitko(k.position), nullptr) << k.key;
        EXPECT_EQ(w_->tlacitko(k.position)->objectName(), QString::fromLatin1(k.key));
        EXPECT_EQ(w_->tlacitko(k.position)->toolTip(), QString::fromUtf8(k.tooltip));
    }
    for (int blank : {2, 3, 4}) EXPECT_FALSE(w_->tlacitko(blank)->isEnabled());
    for (int sep : {6, 9, 11}) EXPECT_TRUE(w_->tlacitko(sep)->isSeparator());
    EXPECT_TRUE(w_->Text1->isReadOnly());
    EXPECT_FALSE(w_->Picture1->isVisible());
    EXPECT_EQ(w_->Picture1->pixmap().size(), QSize(94, 49)) << "the default wood grain";
    // The one-sheet document composes within the window's margins.
    EXPECT_EQ(w_->dokument().marginLeft(), 1000);
    EXPECT_EQ(w_->dokument().marginTop(), 600);
    EXPECT_EQ(w_->dokument().marginRight(), 1000);
    EXPECT_EQ(w_->dokument().marginBottom(), 600);
}

TEST_F(OknoNP, KeysOfOtherCommandsWorkOnlyOnceTheirCommandExists) {
    // Labels and the CNC file need a composed plan; the stock booking its command.
    w_ = std::make_unique<np::frmNP>();
    // With no plan composed and no booking command installed, these keys are disabled and a click
    // does nothing. The empty request list shows that the CNC key never reached its save dialog.
    for (const char *key : {"TiskStitku", "Sklad", "CNC"}) {
        EXPECT_FALSE(enabled(key)) << key;
        w_->tbvardek_ButtonClick(QString::fromLatin1(key));  // nothing happens
    }
    EXPECT_TRUE(files_.requests().empty()) << "no CNC save dialog";
    // The command only shows on a window built after it is installed, which is why a new window is
    // created below.
    QStringList volano;
    np::prikazyNP().UlozeniOdrezkuDoSkladu = [&](const QString &, qint64, bool) {  // answered No: nothing booked
        volano << "Sklad";
        return false;
    };
    w_ = std::make_unique<np::frmNP>();
    EXPECT_TRUE(enabled("Sklad"));
    // Each press calls the command, even after it answered No and booked nothing.
    for (const char *key : {"Sklad", "Sklad"}) w_->tbvardek_ButtonClick(QString::fromLatin1(key));
    EXPECT_EQ(volano, (QStringList{"Sklad", "Sklad"}));
    // Composing a one-sheet plan is what enables the label and CNC keys.
    otevri(1);
    EXPECT_TRUE(enabled("TiskStitku"));
    EXPECT_TRUE(enabled("CNC"));
}

// Once the window's plan is booked, the key stays and the next press says so: the command
// is told that this plan has been booked already.
TEST_F(OknoNP, APlanBookedIntoTheStockAsksBeforeItIsBookedAgain) {
    QStringList volani;
    np::prikazyNP().UlozeniOdrezkuDoSkladu = [&](const QString &zakazka, qint64 idFormat, bool znovu) {
        volani << QStringLiteral("%1 / %2 / %3").arg(zakazka).arg(idFormat).arg(QString::fromUtf8(znovu ? "znovu" : "poprvé"));
        return volani.size() != 1 && volani.size() != 3;  // No, Yes, No, Yes
    };
    w_ = std::make_unique<np::frmNP>();
    w_->zakazka = QStringLiteral("Kuchyně");
    w_->idFormat = 1700000100;
    // Press 1 passes poprvé and gets No, so nothing is booked. Press 2 still passes poprvé, and
    // Yes books the plan. Presses 3 and 4 pass znovu whatever the answer, and the key stays
    // enabled throughout.
    for (int i = 0; i < 4; ++i) {
        w_->tbvardek_ButtonClick(QStringLiteral("Sklad"));
        EXPECT_TRUE(enabled("Sklad"));
    }
    EXPECT_EQ(volani, (QStringList{"Kuchyně / 1700000100 / poprvé", "Kuchyně / 1700000100 / poprvé",
                                   "Kuchyně / 1700000100 / znovu", "Kuchyně / 1700000100 / znovu"}));
    // The next plan's window books its own plan as a first booking.
    volani.clear();
    // A new window starts unbooked, so its first press is a first booking even though the previous
    // window's plan was booked.
    w_ = std::make_unique<np::frmNP>();
    w_->tbvardek_ButtonClick(QStringLiteral("Sklad"));
    ASSERT_EQ(volani.size(), 1);
    EXPECT_TRUE(volani[0].endsWith(QStringLiteral("poprvé")));
}

TEST_F(OknoNP, PagingByKeysAndToolbar) {
    struct Case {
        int sheets;
        std::vector<int> keys;  // Qt keys, or -1 / -2 for the toolbar's MINUS / PLUS
        int page;
    } cases[] = {
        {1, {}, 1},
        {1, {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left, -1, -2}, 1},
        {3, {}, 1},
        {3, {Qt::Key_PageUp}, 2},  // Page Up goes forward
        {3, {Qt::Key_Right, Qt::Key_Right, Qt::Key_PageUp}, 3},
        {3, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 2},
        {3, {-2, -2, -1, Qt::Key_PageDown, Qt::Key_PageDown}, 1},
    };
    for (const Case &c : cases) {
        // Emptying both tables keeps the previous case's sheets from adding pages to this plan.
        store::PracovniDatabaze.exec("DELETE FROM SoupisTabuli");
        store::PracovniDatabaze.exec("DELETE FROM SoupisDesek");
        otevri(c.sheets);
        // Keys are sent to the page box Text1, so it must hold the focus first.
        w_->Text1->setFocus();
        for (int k : c.keys) {
            if (k == -1) w_->tbvardek_ButtonClick(QStringLiteral("MINUS"));
            else if (k == -2) w_->tbvardek_ButtonClick(QStringLiteral("PLUS"));
            else QTest::keyClick(w_->Text1, Qt::Key(k));
        }
        SCOPED_TRACE(testing::Message() << c.sheets << " sheets, " << c.keys.size() << " keys");
        EXPECT_EQ(w_->VSP->page(), c.page);
        EXPECT_EQ(w_->Text1->text(), QStringLiteral("%1 / %2").arg(c.page).arg(c.sheets));
        // MINUS is enabled only away from the first page and PLUS only away from the last, so with
        // one sheet both are disabled.
        EXPECT_EQ(enabled("MINUS"), c.page != 1);
        EXPECT_EQ(enabled("PLUS"), c.page != c.sheets);
        EXPECT_TRUE(w_->isVisible());
    }

    // Paging inside the preview itself.
    emit w_->VSP->beforeUserPage(3);
    // The last case left a three-sheet plan open, so page 3 is its last page: MINUS stays enabled
    // and PLUS does not.
    EXPECT_EQ(w_->Text1->text(), QStringLiteral("3 / 3"));
    EXPECT_TRUE(enabled("MINUS"));
    EXPECT_FALSE(enabled("PLUS"));
}

TEST_F(OknoNP, PlanWithoutPagesDisablesPaging) {
    w_ = std::make_unique<np::frmNP>();
    // With no sheets seeded, sloz still succeeds and composes no page.
    ASSERT_TRUE(w_->sloz(plan));
    EXPECT_EQ(w_->VSP->pageCount(), 0);
    EXPECT_EQ(w_->Text1->text(), QStringLiteral("0 / 0"));
    EXPECT_FALSE(enabled("MINUS"));
    EXPECT_FALSE(enabled("PLUS"));
}

TEST_F(OknoNP, PlanWithoutPagesIsNeitherSavedNorPrinted) {
    w_ = std::make_unique<np::frmNP>();
    w_->zakazka = kZakazka;
    ASSERT_TRUE(w_->sloz(plan));
    w_->show();
    const QString slozka = path(QStringLiteral("\\Nářezové plány"));
    const struct {
        const char *key;
        const char *hlaseni;
    } cases[] = {
        {"UNP", "Nářezový plán nemá žádnou stranu, není co uložit."},
        {"TiskNP", "Nářezový plán nemá žádnou stranu, není co tisknout."},
    };
    for (const auto &c : cases) {
        messages_.clear();
        // The dialog is primed with a path, so a dialog that did open would write prazdny.pdf. No
        // request and no file show the key stopped before asking.
        files_.answerNext(slozka + QStringLiteral("/prazdny.pdf"));
        bool tiskOtevren = false;
        // The handler only records that the print dialog was asked for.
        printdialog::setHandler([&](printdialog::Request &) { return tiskOtevren = true; });
        w_->tbvardek_ButtonClick(QString::fromLatin1(c.key));
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(files_.requests().empty());
        EXPECT_FALSE(tiskOtevren);
        EXPECT_FALSE(QFileInfo::exists(slozka + QStringLiteral("/prazdny.pdf")));
        // Exactly one message is shown, the one naming why nothing happened.
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QString::fromUtf8(c.hlaseni));
        EXPECT_TRUE(w_->isVisible());
    }
}

// The cut plan's print goes the one road of every print job: without a printer, or when the
// print system does not take the job, "Chyba tisku" names the plan and the reason.
TEST_F(OknoNP, APlanThatCannotBePrintedSaysWhy) {
    otevri(2);
    // The dialog always accepts, so each failure comes from the print system double as f.apply set
    // it up.
    printdialog::setHandler([](printdialog::Request &) { return true; });
    for (const testsupport::PrintFailure &f : testsupport::printFailures()) {
        SCOPED_TRACE(f.what);
        // A fresh double for each failure keeps one failure's setup from carrying over into the
        // next.
        testsupport::PrintSystemDouble tisk;
        f.apply(tisk);
        messages_.clear();
        w_->tbvardek_ButtonClick(QStringLiteral("TiskNP"));
        testsupport::expectPrintFailure(messages_, "Nářezový plán se nepodařilo vytisknout.", f);
        EXPECT_TRUE(tisk.jobs.empty());
        EXPECT_TRUE(w_->isVisible());
    }
}

TEST_F(OknoNP, ZoomStepsAndResize) {
    otevri(2);
    w_->resize(900, 650);
    QApplication::processEvents();
    // After the resize the preview sits at its whole-page zoom. That zoom, rounded by
    // app::zaokrouhliZoom, becomes the lower limit, so ZoomMinus starts out disabled.
    const double whole = w_->VSP->zoom();
    EXPECT_DOUBLE_EQ(whole, w_->VSP->wholePageZoom());
    EXPECT_EQ(w_->VSP->minZoom(), app::zaokrouhliZoom(whole));
    EXPECT_EQ(w_->VSP->maxZoom(), 200);
    EXPECT_FALSE(enabled("ZoomMinus"));

    // From 62, ZoomPlus adds 25 each time: 87, 112, 137, 162, 187. The next step is held at the
    // maximum 200, which disables PLUS. Going down gives 175 through 75, and the last step is held
    // at the minimum 62, which disables MINUS.
    w_->VSP->setMinZoom(62);
    w_->VSP->setZoom(62);
    struct Step {
        const char *key;
        double zoom;
        bool minus, plus;
    } steps[] = {
        {"ZoomPlus", 87, true, true},  {"ZoomPlus", 112, true, true},  {"ZoomPlus", 137, true, true},
        {"ZoomPlus", 162, true, true}, {"ZoomPlus", 187, true, true},  {"ZoomPlus", 200, true, false},
        {"ZoomMinus", 175, true, true}, {"ZoomMinus", 150, true, true}, {"ZoomMinus", 125, true, true},
        {"ZoomMinus", 100, true, true}, {"ZoomMinus", 75, true, true},  {"ZoomMinus", 62, false, true},
    };
    for (const Step &s : steps) {
        w_->tbvardek_ButtonClick(QString::fromLatin1(s.key));
        // Scroll bars come and go after the click; the zoom must outlive them.
        QApplication::processEvents();
        SCOPED_TRACE(s.key);
        EXPECT_DOUBLE_EQ(w_->VSP->zoom(), s.zoom);
        EXPECT_EQ(enabled("ZoomMinus"), s.minus);
        EXPECT_EQ(enabled("ZoomPlus"), s.plus);
    }

    // From the minimum 62, one step up gives 87 again.
    w_->tbvardek_ButtonClick(QStringLiteral("ZoomPlus"));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w_->VSP->zoom(), 87);
    // A larger window returns the preview to whole-page mode, which drops the manual zoom and
    // disables ZoomMinus again.
    w_->resize(1100, 900);
    QApplication::processEvents();
    EXPECT_EQ(w_->VSP->zoomMode(), pg::Preview::ZoomMode::WholePage);
    EXPECT_DOUBLE_EQ(w_->VSP->zoom(), w_->VSP->wholePageZoom());
    EXPECT_FALSE(enabled("ZoomMinus"));
}

TEST_F(OknoNP, EscClosesTheWindowAndItsWorkingCopy) {
    for (int cesta = 0; cesta < 3; ++cesta) {
        // The previous pass closed the working copy, so it is reopened before the tables are
        // cleared.
        if (!store::PracovniDatabaze.isOpen()) kopie();
        store::PracovniDatabaze.exec("DELETE FROM SoupisTabuli");
        store::PracovniDatabaze.exec("DELETE FROM SoupisDesek");
        otevri(3);
        ASSERT_TRUE(store::PracovniDatabaze.isOpen());
        w_->activateWindow();
        // The three passes are: Esc in the page box after the preview hands it the focus, Esc in
        // the preview, and the close box.
        if (cesta == 0) {
            w_->VSP->setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(w_->Text1->hasFocus()) << "the preview hands the focus to the page box";
            EXPECT_EQ(w_->Text1->selectedText(), QStringLiteral("1 / 3"));
            QTest::keyClick(w_->Text1, Qt::Key_Escape);
        } else if (cesta == 1) {
            QTest::keyClick(w_->VSP, Qt::Key_Escape);
        } else {
            w_->close();  // the close box
        }
        EXPECT_FALSE(w_->isVisible()) << cesta;
        EXPECT_FALSE(store::PracovniDatabaze.isOpen()) << cesta;
    }
}

TEST_F(OknoNP, PdfNameFollowsTheOrderAndTheMode) {
    const struct {
        const char *zakazka;
        const char *rezim;
        const char *nazev;
    } cases[] = {
        {"Kuchyň", "PodelneRezy", "Kuchyň-podélně.pdf"},
        {"Kuchyň", "PricneRezy", "Kuchyň-příčně.pdf"},
        {"Kuchyň", "Kombinovane", "Kuchyň-kombinovaně.pdf"},
        {"Byt 2/3", "PodelneRezy", "Byt 2_3-podélně.pdf"},
        {"../..", "PricneRezy", ".._..-příčně.pdf"},
        {"a\\b", "Kombinovane", "a_b-kombinovaně.pdf"},
    };
    // Slash and backslash in the order name become underscores, dots are kept, and the mode picks
    // the suffix.
    for (const auto &c : cases)
        EXPECT_EQ(np::navrhNazvuPdf(QString::fromUtf8(c.zakazka), QLatin1String(c.rezim)), QString::fromUtf8(c.nazev));
}

TEST_F(OknoNP, SavePdfIntoTheCutPlanFolder) {
    otevri(2, QStringLiteral("PricneRezy"));
    w_->zakazka = QStringLiteral("Byt 2/3");
    const QString slozka = path(QStringLiteral("\\Nářezové plány"));
    // The folder does not exist yet, so the save itself must create it.
    ASSERT_FALSE(QFileInfo::exists(slozka));
    files_.answerNext(slozka + QStringLiteral("/Byt 2_3-příčně.pdf"));
    w_->tbvardek_ButtonClick(QStringLiteral("UNP"));

    ASSERT_EQ(files_.requests().size(), 1u);
    const auto &r = files_.requests()[0];
    EXPECT_EQ(r.title, QStringLiteral("Uložení nářezového plánu..."));
    EXPECT_EQ(r.fileName, QStringLiteral("Byt 2_3-příčně.pdf"));
    // Canonical paths are compared because the folder is given with a leading backslash while the
    // request may use other separators.
    EXPECT_EQ(QFileInfo(r.initialFolder).canonicalFilePath(), QFileInfo(slozka).canonicalFilePath());
    // The filter is given as "description|pattern".
    EXPECT_EQ(r.filter, QStringLiteral("Adobe PDF files (*.pdf)|*.pdf"));
    const QStringList soubory = QDir(slozka).entryList(QDir::Files);
    EXPECT_EQ(soubory, QStringList{QStringLiteral("Byt 2_3-příčně.pdf")});
    const QString soubor = slozka + QStringLiteral("/Byt 2_3-příčně.pdf");
    // Two sheets give a two-page PDF.
    EXPECT_EQ(testsupport::pdfPageSizes(soubor).size(), 2u);
    EXPECT_EQ(messages_.last(), QStringLiteral("Nářezový plán byl uložen do ") + QDir::toNativeSeparators(soubor));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Uloženo.."));

    // Saving again asks first; No keeps the file as it was.
    const QByteArray pred = [&] {
        QFile f(soubor);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The zoom changes between the saves, yet after No the file must keep its earlier bytes.
    w_->tbvardek_ButtonClick(QStringLiteral("ZoomPlus"));
    files_.answerNext(soubor);
    // Answers No to the overwrite question asked once the same name is chosen.
    messages_.answerNext(msgbox::Answer::No);
    w_->tbvardek_ButtonClick(QStringLiteral("UNP"));
    EXPECT_EQ(messages_.last(), QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"));
    QFile f(soubor);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), pred);

    // Cancel: nothing at all.
    messages_.clear();
    w_->tbvardek_ButtonClick(QStringLiteral("UNP"));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_TRUE(w_->isVisible());
}

TEST_F(OknoNP, PrintsTheChosenPagesUnderTheCaption) {
    otevri(5, QStringLiteral("Kombinovane"));
    const QString out = path(QStringLiteral("tisk.pdf"));
    int nabidnuto = 0;
    // The print-dialog double picks pages 2 to 3 and records how many pages were offered, here all
    // 5.
    testsupport::tiskniDoPdf(out, 2, 3, &nabidnuto);
    w_->tbvardek_ButtonClick(QStringLiteral("TiskNP"));
    EXPECT_EQ(nabidnuto, 5);
    ASSERT_EQ(testsupport::pdfPageSizes(out).size(), 2u);
    EXPECT_TRUE(testsupport::pdfText(out, 1).contains(QStringLiteral("Bok 2")));
    EXPECT_TRUE(testsupport::pdfText(out, 2).contains(QStringLiteral("Bok 3")));
    EXPECT_EQ(testsupport::pdfTitle(out), QStringLiteral("Nářezový plán - kombinovaně"));

    std::remove(out.toLocal8Bit().constData());
    // A cancelled print dialog writes nothing and shows no message.
    printdialog::setHandler([](printdialog::Request &) { return false; });
    w_->tbvardek_ButtonClick(QStringLiteral("TiskNP"));
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(messages_.messages().empty());
}

}  // namespace

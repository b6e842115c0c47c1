/*
 * Exercises the preview window frmVSP through GoogleTest fixtures. PreviewWindow builds a fresh
 * window for each test on top of the program-folder fixture, composes numbered pages into its
 * document, recounts the pages and shows it. Tests then drive it with tbVardek_ButtonClick, key
 * clicks or direct calls, and check the page box text, which toolbar keys are enabled, and the
 * zoom. PdfSaving and Printing reuse that setup. They script dialog answers through the file
 * dialog, message, print dialog and print system doubles, then read the written PDFs back to check
 * pages, text and title.
 */
#include "platform/page_document.h"
#include "platform/page_preview.h"
#include "platform/printdialog.h"
#include "store/frmVSP.h"
#include "store/zamek_dat.h"
#include "support/bindfs.h"
#include "support/filedialog_double.h"
#include "support/fixture.h"
#include "support/pdf_tools.h"
#include "support/print_system_double.h"
#include "support/print_to_pdf.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <unistd.h>

namespace {

using app::frmVSP;

// Page 1 is the page startDoc opens, so newPage is called only before pages 2 and up. Each page
// holds one line at 20mm/30mm, so pages = 3 gives "Strana cislo 1" to "Strana cislo 3". The PDF
// and print tests search for these strings to tell which pages came out.
void compose(pg::Document &d, int pages, const QString &word = QStringLiteral("Strana")) {
    d.startDoc();
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) d.newPage();
        d.setCurrentX("20mm");
        d.setCurrentY("30mm");
        d.printText(QStringLiteral("%1 cislo %2").arg(word).arg(p));
    }
    d.endDoc();
}

// Returns the whole contents of a file so a test can compare it before and after a refused or
// declined save. A file that cannot be opened reads as an empty array.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The window is created after the program folder is set up and destroyed before it is torn down,
// so it never outlives that folder. files_ queues the answer for the next file dialog through
// answerNext and records each request it receives.
class PreviewWindow : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        w_ = std::make_unique<frmVSP>();
    }
    void TearDown() override {
        w_.reset();
        ProgramFolder::TearDown();
    }
    // The order matters. The document is composed first, ObnovStrankovani then recounts the pages
    // for the page box and keys, and processEvents lets showing and layout finish before any
    // assertion. Calling it again on the same window composes a new document into it.
    void open(int pages) {
        compose(w_->dokument(), pages);
        w_->ObnovStrankovani();
        w_->setWindowTitle(QStringLiteral("Soupis materiálu pro dílnu"));
        w_->show();
        QApplication::processEvents();
    }
    // Looks a toolbar key up by its object name and dereferences the result without a check, so
    // the name must exist on the toolbar.
    bool enabled(const char *key) const { return w_->klavesa(QString::fromLatin1(key))->isEnabled(); }
    std::unique_ptr<frmVSP> w_;
    testsupport::FileDialogDouble files_;
};

// Toolbar positions run from 1 to 11. Positions 2 to 4 are disabled blanks, and 6 and 9 are
// separators between the paging, zoom and file groups.
TEST_F(PreviewWindow, ControlsKeepTheirNamesAndToolbarOrder) {
    for (const char *name : {"tbVardek", "Text1", "VSP", "PDF", "Picture1"})
        EXPECT_NE(w_->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    const struct {
        int position;
        const char *key;
        const char *tooltip;
    } keys[] = {
        {1, "MINUS", "posunutí o stranu zpět"}, {5, "PLUS", "posunutí o stranu dál"},
        {7, "ZoomMinus", "oddálení dokumentu"}, {8, "ZoomPlus", "přiblížení dokumentu"},
        {10, "Ulozeni", "uložení do *.pdf souboru"}, {11, "TISK", "tisk dokumentu"},
    };
    for (const auto &k : keys) {
        ASSERT_NE(w_->tlacitko(k.position), nullptr) << k.key;
        EXPECT_EQ(w_->tlacitko(k.position)->objectName(), QString::fromLatin1(k.key));
        EXPECT_EQ(w_->tlacitko(k.position)->toolTip(), QString::fromUtf8(k.tooltip));
    }
    for (int blank : {2, 3, 4}) EXPECT_FALSE(w_->tlacitko(blank)->isEnabled());
    for (int sep : {6, 9}) EXPECT_TRUE(w_->tlacitko(sep)->isSeparator());
    EXPECT_TRUE(w_->Text1->isReadOnly());
    EXPECT_FALSE(w_->Picture1->isVisible());
}

// Each case starts from page 1, applies its keys in order, and expects the page to stay clamped to
// 1..pages. For example, 3 pages with three Page Up presses and a Right arrow end on page 3, not
// page 5.
TEST_F(PreviewWindow, PagingByKeysAndToolbar) {
    struct Case {
        int pages;
        std::vector<int> keys;  // Qt keys, or -1 / -2 for the toolbar's MINUS / PLUS
        int page;
    } cases[] = {
        {1, {}, 1},
        {1, {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left, -1, -2}, 1},
        {3, {Qt::Key_PageUp}, 2},  // Page Up goes forward
        {3, {Qt::Key_Right, Qt::Key_Right}, 3},
        {3, {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_Right}, 3},
        {3, {Qt::Key_PageDown, Qt::Key_Left}, 1},
        {3, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 2},
        {3, {-2, -2, -1}, 2},
        {3, {-1}, 1},
    };
    for (const Case &c : cases) {
        // The window is rebuilt for every case so no page or zoom state carries over from the
        // previous case.
        w_ = std::make_unique<frmVSP>();
        open(c.pages);
        w_->Text1->setFocus();
        for (int k : c.keys) {
            if (k == -1) w_->tbVardek_ButtonClick(QStringLiteral("MINUS"));
            else if (k == -2) w_->tbVardek_ButtonClick(QStringLiteral("PLUS"));
            else QTest::keyClick(w_->Text1, Qt::Key(k));
        }
        SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.keys.size() << " keys");
        EXPECT_EQ(w_->VSP->page(), c.page);
        EXPECT_EQ(w_->Text1->text(), QStringLiteral("%1 / %2").arg(c.page).arg(c.pages));
        // MINUS is disabled only on the first page and PLUS only on the last, so a one-page
        // document has both disabled.
        EXPECT_EQ(enabled("MINUS"), c.page != 1);
        EXPECT_EQ(enabled("PLUS"), c.page != c.pages);
        EXPECT_TRUE(w_->isVisible());
    }
}

// The emitted signal stands in for the preview paging by itself. The page box and keys must follow
// it without any toolbar action.
TEST_F(PreviewWindow, PagingInsideThePreviewUpdatesThePageBox) {
    open(3);
    emit w_->VSP->beforeUserPage(3);
    EXPECT_EQ(w_->Text1->text(), QStringLiteral("3 / 3"));
    EXPECT_TRUE(enabled("MINUS"));
    EXPECT_FALSE(enabled("PLUS"));
}

// Each zoom click moves by 25 and is clamped to the limits. Starting from 62, the zoom goes 87,
// 112 and so on up to 187; the next requested 212 is stored as 200. Going back down from 200 gives
// 175 through 75, and the requested 50 is stored as the minimum 62.
TEST_F(PreviewWindow, ZoomStepsStopAtTheLimits) {
    open(2);
    w_->VSP->setMinZoom(62);
    w_->VSP->setMaxZoom(200);
    w_->VSP->setZoom(62);
    EXPECT_FALSE(enabled("ZoomMinus"));
    struct Step {
        const char *key;
        double zoom;
        bool minus, plus;
    } steps[] = {
        {"ZoomPlus", 87, true, true},   {"ZoomPlus", 112, true, true}, {"ZoomPlus", 137, true, true},
        {"ZoomPlus", 162, true, true},  {"ZoomPlus", 187, true, true},
        {"ZoomPlus", 200, true, false},  // 212 requested, kept at the maximum
        {"ZoomPlus", 200, true, false},  // a disabled key does nothing
        {"ZoomMinus", 175, true, true}, {"ZoomMinus", 150, true, true}, {"ZoomMinus", 125, true, true},
        {"ZoomMinus", 100, true, true}, {"ZoomMinus", 75, true, true},
        {"ZoomMinus", 62, false, true},  // 50 requested, kept at the minimum
    };
    for (const Step &s : steps) {
        w_->tbVardek_ButtonClick(QString::fromLatin1(s.key));
        // Scroll bars come and go after the click; the zoom must outlive them.
        QApplication::processEvents();
        SCOPED_TRACE(s.key);
        EXPECT_DOUBLE_EQ(w_->VSP->zoom(), s.zoom);
        EXPECT_EQ(enabled("ZoomMinus"), s.minus);
        EXPECT_EQ(enabled("ZoomPlus"), s.plus);
    }
    // The user's own zooming inside the preview updates the keys too.
    w_->VSP->setZoom(200);
    QApplication::processEvents();
    EXPECT_FALSE(enabled("ZoomPlus"));
    EXPECT_TRUE(enabled("ZoomMinus"));
}

TEST(PreviewZoom, WholePageZoomRoundsHalvesToEven) {
    const struct {
        double zoom;
        int minimum;
    } cases[] = {{37.5, 38}, {36.5, 36}, {62.4, 62}, {62.6, 63}, {62, 62}};
    for (const auto &c : cases) EXPECT_EQ(app::zaokrouhliZoom(c.zoom), c.minimum) << c.zoom;
}

// A resize puts the preview into whole-page zoom and sets the minimum zoom to that value rounded.
// The whole page then fits without scroll bars. After one ZoomPlus (whole + 25), a larger window
// switches back to WholePage mode at a bigger zoom and disables ZoomMinus again.
TEST_F(PreviewWindow, ResizeReturnsToTheWholePage) {
    open(2);
    w_->resize(850, 611);
    QApplication::processEvents();
    const double whole = w_->VSP->zoom();
    EXPECT_DOUBLE_EQ(whole, w_->VSP->wholePageZoom());
    EXPECT_EQ(w_->VSP->minZoom(), app::zaokrouhliZoom(whole));
    EXPECT_EQ(w_->VSP->maxZoom(), 200);
    EXPECT_FALSE(enabled("ZoomMinus"));
    EXPECT_EQ(w_->VSP->verticalScrollBar()->maximum(), 0) << "the whole page needs no scrolling";
    EXPECT_EQ(w_->VSP->horizontalScrollBar()->maximum(), 0);

    w_->tbVardek_ButtonClick(QStringLiteral("ZoomPlus"));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(w_->VSP->zoom(), whole + 25);
    EXPECT_TRUE(enabled("ZoomMinus"));
    w_->resize(1100, 900);
    QApplication::processEvents();
    EXPECT_EQ(w_->VSP->zoomMode(), pg::Preview::ZoomMode::WholePage);
    EXPECT_DOUBLE_EQ(w_->VSP->zoom(), w_->VSP->wholePageZoom());
    EXPECT_GT(w_->VSP->zoom(), whole);
    EXPECT_FALSE(enabled("ZoomMinus"));
}

// Focus given to the preview is passed on to the page box with its text selected. Esc hides the
// window whether it is pressed in the page box or in the preview.
TEST_F(PreviewWindow, FocusGoesToThePageBoxAndEscCloses) {
    open(3);
    w_->activateWindow();
    w_->VSP->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w_->Text1->hasFocus());
    EXPECT_EQ(w_->Text1->selectedText(), QStringLiteral("1 / 3"));
    QTest::keyClick(w_->Text1, Qt::Key_Escape);
    EXPECT_FALSE(w_->isVisible());

    open(3);
    QTest::keyClick(w_->VSP, Qt::Key_Escape);
    EXPECT_FALSE(w_->isVisible());
}

// The save dialog's default folder is "PDF" inside the program folder. Some tests create it first
// and some expect the window to create it.
class PdfSaving : public PreviewWindow {
protected:
    QString pdfFolder() const { return path(QStringLiteral("PDF")); }
};

// The dialog request must be a Save with no preset name, start in the PDF folder, and use a filter
// in the form "description|pattern". The single information message names the target, and the
// written file must hold all 3 pages with page 2 text on page 2.
TEST_F(PdfSaving, FirstSaveMakesTheFolderAndReports) {
    open(3);
    const QString target = pdfFolder() + QStringLiteral("/vypis.pdf");
    files_.answerNext(target);
    w_->tbVardek_ButtonClick(QStringLiteral("Ulozeni"));

    ASSERT_EQ(files_.requests().size(), 1u);
    const auto &r = files_.requests()[0];
    EXPECT_EQ(r.kind, filedialog::Kind::Save);
    EXPECT_EQ(r.title, QStringLiteral("Uložení..."));
    EXPECT_TRUE(r.fileName.isEmpty());
    EXPECT_EQ(QDir(r.initialFolder).absolutePath(), QDir(pdfFolder()).absolutePath());
    EXPECT_EQ(r.filter, QStringLiteral("Adobe PDF files (*.pdf)|*.pdf"));

    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last(), QStringLiteral("Výpis byl uložen do ") + target);
    EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Uloženo.."));
    EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Information);
    EXPECT_EQ(testsupport::pdfPageSizes(target).size(), 3u);
    EXPECT_TRUE(testsupport::pdfText(target, 2).contains(QStringLiteral("Strana cislo 2")));
    // The wait cursor set during saving must be removed on every path, so each saving test ends
    // with no override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// With no queued answer the dialog returns an empty name, which counts as a cancel. Nothing is
// reported or written, but the PDF folder has already been created. A name without an extension is
// saved as given, with no ".pdf" appended.
TEST_F(PdfSaving, CancelAndNamesWithoutExtension) {
    open(1);
    w_->tbVardek_ButtonClick(QStringLiteral("Ulozeni"));  // the double answers "" = cancel
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_TRUE(QDir(pdfFolder()).exists()) << "the folder exists after a cancel too";
    EXPECT_TRUE(QDir(pdfFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const QString bare = pdfFolder() + QStringLiteral("/bez_pripony");
    files_.answerNext(bare);
    w_->UlozVypisDoPdf();
    EXPECT_TRUE(QFile::exists(bare));
    EXPECT_FALSE(QFile::exists(bare + QStringLiteral(".pdf")));
}

// An existing target triggers a Yes/No question, asked while the wait cursor is still shown.
// Answering No leaves the old bytes untouched and removes the cursor.
TEST_F(PdfSaving, OverwriteQuestionNoKeepsTheFileYesReplacesIt) {
    open(2);
    const QString target = pdfFolder() + QStringLiteral("/dvakrat.pdf");
    QDir().mkpath(pdfFolder());
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    bool hourglassDuringQuestion = false;
    msgbox::setHandler([&](const msgbox::Message &m) {
        if (m.buttons == msgbox::Buttons::YesNo) {
            hourglassDuringQuestion = QApplication::overrideCursor() &&
                                      QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            EXPECT_EQ(m.text, QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"));
            EXPECT_EQ(m.title, QStringLiteral("Upozornění !!!"));
            EXPECT_EQ(m.icon, msgbox::Icon::Warning);
            return msgbox::Answer::No;
        }
        ADD_FAILURE() << "unexpected message " << m.text.toStdString();
        return msgbox::Answer::Ok;
    });
    files_.answerNext(target);
    w_->UlozVypisDoPdf();
    EXPECT_TRUE(hourglassDuringQuestion);
    EXPECT_EQ(bytesOf(target), QByteArray("old contents"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // This double answers Yes to the question and records both the question and the success
    // report, hence two messages.
    testsupport::MessageDouble yes;  // answers Yes, then records the report
    files_.answerNext(target);
    w_->UlozVypisDoPdf();
    ASSERT_EQ(yes.messages().size(), 2u);
    EXPECT_EQ(yes.last(), QStringLiteral("Výpis byl uložen do ") + target);
    EXPECT_EQ(testsupport::pdfPageSizes(target).size(), 2u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A PDF saved over a file that the running program holds would lose the orders (its
// databases) or let a second copy in (its lock file): refused before the overwrite question,
// naming the file, by the real path or through a share of the folder.
TEST_F(PdfSaving, TheProgramsOwnDataFilesAreRefusedNamingThem) {
    // While the program's data is held, saving over its lock file or order database is refused
    // with one critical message. The refusal comes before the overwrite question and names the
    // file. A path through ".." is resolved to the same file. A path through the bindfs share is
    // named in full, while the direct path is named relative to the program folder. Afterwards the
    // lock stays empty and the database bytes are unchanged.
    open(1);
    const store::ZamekDat drzi;  // this test runs as the program, holding its data
    QFile zamek(path(QStringLiteral("Data/Vardek.lock")));
    const QByteArray data = bytesOf(path(QStringLiteral("Data/DataS.mdb")));
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    const QString sdilena = jinde.path() + QStringLiteral("/sdilena");
    testsupport::PripojeniBindfs mount(dir_.path(), sdilena);
    const QString nelze = QStringLiteral("Vybraný soubor je %1.\nDo něj PDF uložit nelze, zvolte jiný soubor.");
    const struct {
        QString soubor;
        QString text;
    } pripady[] = {
        {dir_.path() + QStringLiteral("/Data/Vardek.lock"), nelze.arg(QStringLiteral("zámek dat programu (Data/Vardek.lock)"))},
        {dir_.path() + QStringLiteral("/Data/../Data/DataS.mdb"),
         nelze.arg(QStringLiteral("databáze zakázek programu (Data/DataS.mdb)"))},
        {sdilena + QStringLiteral("/Data/Vardek.lock"),
         nelze.arg(QStringLiteral("zámek dat programu (%1/Data/Vardek.lock)").arg(sdilena))},
        {sdilena + QStringLiteral("/Data/DataS.mdb"),
         nelze.arg(QStringLiteral("databáze zakázek programu (%1/Data/DataS.mdb)").arg(sdilena))},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.soubor.toStdString());
        // Cases going through the share are skipped when the mount did not succeed.
        if (p.soubor.startsWith(sdilena) && !mount.pripojeno()) continue;  // FUSE cannot be mounted here
        messages_.clear();
        files_.answerNext(p.soubor);
        w_->UlozVypisDoPdf();
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), p.text);
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba při zápisu"));
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QFileInfo(zamek.fileName()).size(), 0);
    EXPECT_EQ(bytesOf(path(QStringLiteral("Data/DataS.mdb"))), data);
}

// Makes a folder refuse new files, also for root; false when this machine cannot.
bool protectFolder(const QString &folder, bool on) {
    if (::geteuid() != 0) {
        return QFile::setPermissions(folder, on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    }
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), folder}) == 0;
}

// The save is answered Yes at the overwrite question and then fails. The second message must be
// the write-protection error. The old file keeps its bytes, and no other file, hidden ones
// included, is left in the folder.
TEST_F(PdfSaving, WriteProtectedFolderReportsAndKeepsTheOldFile) {
    open(2);
    const QString folder = pdfFolder() + QStringLiteral("/chraneny");
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/stary.pdf");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    if (!protectFolder(folder, true)) GTEST_SKIP() << "cannot write-protect a folder here";

    files_.answerNext(target);
    w_->UlozVypisDoPdf();  // the double answers Yes to the overwrite question
    // Protection is lifted before any assertion so that a failed ASSERT cannot leave the folder
    // locked against teardown.
    protectFolder(folder, false);

    ASSERT_EQ(messages_.messages().size(), 2u);
    EXPECT_EQ(messages_.last(), QStringLiteral("Disk je chráněn proti zápisu!!!"));
    EXPECT_EQ(messages_.messages()[1].title, QStringLiteral("Chyba zápisu"));
    EXPECT_EQ(messages_.messages()[1].icon, msgbox::Icon::Critical);
    EXPECT_EQ(bytesOf(target), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stary.pdf")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Missing intermediate folders are not created. The save fails with the general message instead of
// a write-protection one.
TEST_F(PdfSaving, UnwritablePathGivesTheGeneralMessage) {
    open(1);
    files_.answerNext(pdfFolder() + QStringLiteral("/chybi/slozka/x.pdf"));
    w_->UlozVypisDoPdf();
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last(), QStringLiteral("Nebylo možné soubor uložit..."));
    EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba při zápisu"));
}

// The handler is cleared after each test so a lambda capturing a test's locals is not called after
// that test ends.
class Printing : public PreviewWindow {
protected:
    void TearDown() override {
        printdialog::setHandler({});
        PreviewWindow::TearDown();
    }
};

// tiskniDoPdf scripts the print dialog to print pages 2 to 3 into a file and records the highest
// page offered, which must equal the page count 5. The printed output carries the caption as its
// title, and the document name is set to the caption as well.
TEST_F(Printing, ChosenRangeWithTheCaptionAsJobName) {
    open(5);
    w_->setWindowTitle(QStringLiteral("Výpis z ceníku vardekových materiálů"));
    const QString out = path(QStringLiteral("tisk.pdf"));
    int offeredMax = 0;
    testsupport::tiskniDoPdf(out, 2, 3, &offeredMax);
    w_->tbVardek_ButtonClick(QStringLiteral("TISK"));
    EXPECT_EQ(offeredMax, 5);
    ASSERT_EQ(testsupport::pdfPageSizes(out).size(), 2u);
    EXPECT_TRUE(testsupport::pdfText(out, 1).contains(QStringLiteral("Strana cislo 2")));
    EXPECT_TRUE(testsupport::pdfText(out, 2).contains(QStringLiteral("Strana cislo 3")));
    EXPECT_EQ(testsupport::pdfTitle(out), QStringLiteral("Výpis z ceníku vardekových materiálů"));
    EXPECT_EQ(w_->dokument().docName(), w_->windowTitle());
}

// Printed into a file, the document may not go over a file the running program holds.
TEST_F(Printing, IntoAFileOfTheDataOfTheProgramIsRefusedNamingIt) {
    open(2);
    const QString zamek = path(QStringLiteral("Data/Vardek.lock"));
    {
        QFile f(zamek);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int offeredMax = 0;
    testsupport::tiskniDoPdf(zamek, 1, 2, &offeredMax);
    w_->tbVardek_ButtonClick(QStringLiteral("TISK"));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last(), QStringLiteral("Vybraný soubor je zámek dat programu (Data/Vardek.lock).\n"
                                               "Do něj tisknout nelze, zvolte jiný soubor."));
    EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba při zápisu"));
    EXPECT_EQ(QFileInfo(zamek).size(), 0);
}

// The chosen pages reach the print system as one job named by the caption, on the paper the
// pages are made for.
TEST_F(Printing, ATakenJobHoldsTheChosenPagesUnderTheCaption) {
    // The job is captured by the print system double instead of reaching a real printer. The
    // dialog handler selects pages 2 to 3. The job must carry the caption as its title and A4 as
    // its media option, and writePdf turns it back into a file for checking.
    testsupport::PrintSystemDouble tisk;
    open(5);
    w_->setWindowTitle(QStringLiteral("Výpis ze skladu odřezků"));
    printdialog::setHandler([](printdialog::Request &r) {
        r.fromPage = 2;
        r.toPage = 3;
        return true;
    });
    w_->tbVardek_ButtonClick(QStringLiteral("TISK"));

    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
    ASSERT_EQ(tisk.jobs.size(), 1u);
    const testsupport::PrintSystemDouble::Job &job = tisk.jobs[0];
    EXPECT_EQ(job.printer, QStringLiteral("Tiskárna v dílně"));
    EXPECT_EQ(job.title, QStringLiteral("Výpis ze skladu odřezků"));
    EXPECT_TRUE(job.options.contains({QByteArray("media"), QByteArray("A4")}));
    const QString pdf = testsupport::PrintSystemDouble::writePdf(job, dir_.path());
    ASSERT_EQ(testsupport::pdfPageSizes(pdf).size(), 2u);
    EXPECT_TRUE(testsupport::pdfText(pdf, 1).contains(QStringLiteral("Strana cislo 2")));
    EXPECT_TRUE(testsupport::pdfText(pdf, 2).contains(QStringLiteral("Strana cislo 3")));
}

// A job that cannot be printed is not lost without a word: "Chyba tisku" says why. Without
// any printer the dialog is not offered at all.
TEST_F(Printing, AJobThatCannotBePrintedShowsChybaTiskuWithTheReason) {
    open(2);
    bool dialog = false;
    // The assignment both records that the dialog was shown and returns true to accept it.
    printdialog::setHandler([&dialog](printdialog::Request &) { return dialog = true; });
    // Each scripted failure must produce the "Dokument se nepodařilo vytisknout." report with its
    // reason and leave no job behind. The dialog is shown only when a printer is installed, and
    // the window stays open in every case.
    for (const testsupport::PrintFailure &f : testsupport::printFailures()) {
        SCOPED_TRACE(f.what);
        testsupport::PrintSystemDouble tisk;
        f.apply(tisk);
        messages_.clear();
        dialog = false;
        w_->tbVardek_ButtonClick(QStringLiteral("TISK"));
        testsupport::expectPrintFailure(messages_, "Dokument se nepodařilo vytisknout.", f);
        EXPECT_EQ(dialog, f.printerInstalled);
        EXPECT_TRUE(tisk.jobs.empty());
        EXPECT_TRUE(w_->isVisible());
    }
}

TEST_F(Printing, CancelPrintsNothingAndStillRefreshes) {
    open(3);
    // Moving the preview directly leaves the page box on "1 / 3". After a cancelled print it must
    // read "3 / 3" with PLUS disabled, which shows the refresh also runs when printing is
    // cancelled.
    w_->VSP->setPage(3);  // moved without the window's paging
    printdialog::setHandler([](printdialog::Request &) { return false; });
    w_->tbVardek_ButtonClick(QStringLiteral("TISK"));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(w_->Text1->text(), QStringLiteral("3 / 3"));
    EXPECT_FALSE(enabled("PLUS"));
}

}  // namespace

/*
 * Drives the splash screen, the About box and the picture preview through their public functions
 * and widgets, using QTest for keys and mouse. The fixtures create each window with
 * WA_DeleteOnClose and hold it in a QPointer, so a close that deletes the window shows up as a
 * null pointer once processDeletes has run the deferred deletions. About sends http and https
 * opening to a UrlCatcher, so clicks are recorded instead of starting a browser. Nahled loads a
 * generated picture with coloured corner markers and reads print jobs from a print-system double
 * and error boxes from a message double.
 */
#include "app/frmAbout.h"
#include "app/frmNahled.h"
#include "app/frmSplash.h"
#include "store/settings.h"
#include "store/verze.h"
#include "support/pdf_tools.h"
#include "support/print_system_double.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Deferred deletions, from deleteLater or a WA_DeleteOnClose close, are sent explicitly because
// processEvents alone does not deliver them outside a running event loop; the second call then
// runs whatever those deletions posted.
void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// QDesktopServices::setUrlHandler calls the handler by the slot name "open", so this must stay a
// slot taking a const QUrl reference.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST(Splash, KeyClosesItEarlyAndStartUpsCloseThenDoesNothing) {
    app::UkazUvodniOkno();
    ASSERT_NE(app::uvodniOkno(), nullptr);
    EXPECT_TRUE(app::uvodniOkno()->isVisible());
    EXPECT_EQ(app::uvodniOkno()->size(), QSize(397, 254));
    EXPECT_TRUE(app::uvodniOkno()->windowFlags() & Qt::FramelessWindowHint);

    // Any key closes the splash early; the pointer is only checked after the deferred deletion has
    // run.
    QTest::keyClick(app::uvodniOkno(), Qt::Key_A);
    processDeletes();
    EXPECT_EQ(app::uvodniOkno(), nullptr);
    // Start-up's own close comes after the key has already closed the window, and it must leave
    // nothing behind.
    app::ZavriUvodniOkno();  // start-up's own close
    EXPECT_EQ(app::uvodniOkno(), nullptr);

    // A later showing starts a fresh window, which start-up closes.
    app::UkazUvodniOkno();
    ASSERT_NE(app::uvodniOkno(), nullptr);
    app::ZavriUvodniOkno();
    processDeletes();
    EXPECT_EQ(app::uvodniOkno(), nullptr);
}

TEST(Splash, ShowingAgainBeforeTheClosedOneIsDeletedMakesAFreshWindow) {
    app::UkazUvodniOkno();
    // The first window's deleteLater is still queued here; the new showing must not be the window
    // that deletion then removes.
    app::ZavriUvodniOkno();  // its deletion is still pending
    app::UkazUvodniOkno();
    processDeletes();
    ASSERT_NE(app::uvodniOkno(), nullptr);
    EXPECT_TRUE(app::uvodniOkno()->isVisible());
    app::ZavriUvodniOkno();
    processDeletes();
    EXPECT_EQ(app::uvodniOkno(), nullptr);
}

class About : public ::testing::Test {
protected:
    void SetUp() override {
        box = new app::frmAbout;
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        // Handlers are registered per scheme, so both http and https are caught.
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        QDesktopServices::setUrlHandler("https", &catcher, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        // A test may already have closed the box, and then WA_DeleteOnClose deleted it and the
        // QPointer became null; only a live box is deleted here.
        if (box) delete box;
        processDeletes();
    }
    bool underlined() const { return box->Label1->font().underline(); }
    QColor colour() const { return box->Label1->palette().color(QPalette::WindowText); }

    QPointer<app::frmAbout> box;
    UrlCatcher catcher;
};

TEST_F(About, ShowsTheVersionOfTheCaptionAndTheWebAddress) {
    EXPECT_EQ(box->windowTitle(), "O programu Vardek");
    // The main window's caption is "Vardek V " + the same version text.
    const QString version = nastaveni::verzeProgramu();
    // The version text must be exactly three dotted numbers and match the build's version macros.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
    EXPECT_EQ(version, QStringLiteral("%1.%2.%3").arg(VARDEK_VERSION_MAJOR).arg(VARDEK_VERSION_MINOR).arg(VARDEK_VERSION_PATCH));
    EXPECT_EQ(box->lblVersion->text(), "Verze " + version);
    EXPECT_EQ(box->Label1->text(), verze::Comments());
    EXPECT_TRUE(box->lblVersion->font().italic());
    EXPECT_EQ(box->lblVersion->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(box->size(), QSize(374, 223));
    // The box has no close button; the clicks tested below close it.
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(About, LinkFollowsTheMouseAndOpensTheAddress) {
    EXPECT_FALSE(underlined());
    EXPECT_EQ(colour(), QColor(Qt::black));

    // (3, 3) lies inside the link label, so the move counts as hovering over it.
    QTest::mouseMove(box->Label1, QPoint(3, 3));
    EXPECT_TRUE(underlined());
    EXPECT_EQ(colour(), QColor(0, 0, 255));
    EXPECT_EQ(box->Label1->cursor().shape(), Qt::WhatsThisCursor);

    // Moving to the box's bottom-left background ends the hover and removes the underline, but the
    // colour is not reset to black.
    QTest::mouseMove(box, QPoint(2, box->height() - 2));
    EXPECT_FALSE(underlined());
    EXPECT_EQ(colour(), QColor(0, 0, 255)) << "the link stays blue";

    QTest::mouseClick(box->Label1, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front(), QUrl("http://" + verze::Comments()));
    EXPECT_TRUE(box->isVisible());
}

TEST_F(About, ClicksOnBackgroundAndVersionCloseButPicturesDoNot) {
    QTest::mouseClick(box->Image1, Qt::LeftButton);
    QTest::mouseClick(box->Image3, Qt::LeftButton);
    EXPECT_TRUE(box->isVisible());

    QTest::mouseClick(box->lblVersion, Qt::LeftButton);
    // Clicking the version label only hides the box; it is shown again below.
    EXPECT_FALSE(box->isVisible());

    box->show();
    // The background click is a real close, so WA_DeleteOnClose deletes the box and the QPointer
    // is null after processDeletes.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() - 2));
    processDeletes();
    EXPECT_EQ(box, nullptr) << "the background click releases the box";
}

class Nahled : public ::testing::Test {
protected:
    // The 10 x 10 markers let the clipboard and print checks tell that the picture came through
    // whole and unflipped: red must stay at the top-left and blue at the bottom-right.
    static QPixmap picture(int w, int h) {
        QPixmap pm(w, h);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.fillRect(0, 0, 10, 10, Qt::red);           // top-left marker
        p.fillRect(w - 10, h - 10, 10, 10, Qt::blue);  // bottom-right marker
        return pm;
    }
    // Each call makes a new window and overwrites the pointer, so a test that opens again must
    // first let the previous window close or delete it.
    void open(int w, int h) {
        window = new app::frmNahled;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->nactiObrazek(picture(w, h), "Dub přírodní");
        window->show();
    }
    void TearDown() override {
        if (window) delete window;
        processDeletes();
    }
    // "Tisk obrázku" of a 300 x 200 picture, with the print system's two queues and the
    // default printer named defaultName.
    void printPicture(testsupport::PrintSystemDouble &tisk, const QString &defaultName) {
        // Two queues are installed; defaultName may name one of them, a missing queue or none.
        tisk.installed.names = QStringList{QStringLiteral("Kancelář"), QStringLiteral("Dílna")};
        tisk.installed.defaultName = defaultName;
        open(300, 200);
        window->TiskObrazku->trigger();
    }
    QPointer<app::frmNahled> window;
    testsupport::MessageDouble messages_;
};

TEST_F(Nahled, BarsStepFromTheTopLeftToTheBottomRightCorner) {
    open(1000, 800);
    EXPECT_EQ(window->windowTitle(), "Dub přírodní");
    EXPECT_EQ(window->size(), QSize(545, 401));
    EXPECT_TRUE(window->HScroll1->isVisible());
    EXPECT_TRUE(window->VScroll1->isVisible());
    const int viewW = window->Picture1->width(), viewH = window->Picture1->height();

    struct Case { int h, v; QPoint pos; };
    // Both bars step from 0 to 10: 10 shifts the picture by its whole overflow, and 5 by half of
    // it, so h = 5 gives x = -(1000 - viewW) / 2 with integer division.
    const Case cases[] = {
        {10, 10, QPoint(-(1000 - viewW), -(800 - viewH))},
        {5, 0, QPoint(-(1000 - viewW) / 2, 0)},
        {0, 0, QPoint(0, 0)},
    };
    for (const Case &c : cases) {
        window->HScroll1->setValue(c.h);
        window->VScroll1->setValue(c.v);
        EXPECT_EQ(window->Image1->pos(), c.pos) << c.h << "/" << c.v;
    }
    // At 10/10 the picture's bottom-right corner is the view's.
    window->HScroll1->setValue(10);
    window->VScroll1->setValue(10);
    EXPECT_EQ(window->Image1->geometry().bottomRight(), window->Picture1->rect().bottomRight());
}

TEST_F(Nahled, SmallPictureShrinksTheWindowAndHidesTheBars) {
    open(120, 70);
    // A picture this small sets the window to the picture's own size, with no room kept for bars.
    EXPECT_EQ(window->size(), QSize(120, 70));
    EXPECT_EQ(window->Picture1->size(), QSize(120, 70));
    EXPECT_FALSE(window->HScroll1->isVisible());
    EXPECT_FALSE(window->VScroll1->isVisible());
}

// The window fits itself to a picture no larger than its view of 8240 x 6080 twips (549 x 405
// pixels), also when the picture is larger than what the bars leave of the view.
TEST_F(Nahled, APictureNoLargerThanTheViewHasNoBars) {
    struct Case {
        int w, h;
        bool fits;
    };
    // The limits are 549 x 405: 300 x 405 and 549 x 405 still fit, while one more pixel in either
    // direction (300 x 406, 550 x 300) gives the fixed 545 x 401 window with both bars.
    const Case cases[] = {{300, 333, true},  {300, 400, true},  {300, 405, true}, {300, 406, false},
                          {300, 467, false}, {540, 300, true},  {549, 405, true}, {550, 300, false}};
    for (const Case &c : cases) {
        open(c.w, c.h);
        EXPECT_EQ(window->size(), c.fits ? QSize(c.w, c.h) : QSize(545, 401)) << c.w << " x " << c.h;
        EXPECT_EQ(window->VScroll1->isVisible(), !c.fits) << c.w << " x " << c.h;
        EXPECT_EQ(window->HScroll1->isVisible(), !c.fits) << c.w << " x " << c.h;
        // Deleted before the next case so that open does not lose a live window.
        delete window;
        processDeletes();
    }
}

TEST_F(Nahled, ClickOrEscCloses) {
    open(1000, 800);
    QTest::mouseClick(window->Image1, Qt::LeftButton);
    // window && ... also passes when the close has already deleted the window.
    EXPECT_FALSE(window && window->isVisible());
    processDeletes();

    open(120, 70);
    QTest::mouseClick(window->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window && window->isVisible());
    processDeletes();

    open(1000, 800);
    // Focus is needed so the Escape key event reaches the view.
    window->Picture1->setFocus();
    QTest::keyClick(window->Picture1, Qt::Key_Escape);
    EXPECT_FALSE(window && window->isVisible());
}

// A bar that has nothing to scroll is disabled; a click on it must not reach the view
// behind it, whose click closes the window. Nor does a click on a working bar.
TEST_F(Nahled, AClickOnEitherBarOrTheCornerBetweenThemNeverCloses) {
    struct Case {
        int w, h;
        bool hEnabled, vEnabled;
    };
    // 300 x 700 overflows only in height, so the horizontal bar is disabled; 700 x 300 is the
    // other way round; 1000 x 800 enables both.
    const Case cases[] = {{300, 700, false, true}, {700, 300, true, false}, {1000, 800, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        open(c.w, c.h);
        ASSERT_EQ(window->HScroll1->isEnabled(), c.hEnabled);
        ASSERT_EQ(window->VScroll1->isEnabled(), c.vEnabled);
        for (QScrollBar *bar : {window->HScroll1, window->VScroll1}) {
            const QRect r = bar->rect();
            // Both arrows, the groove between them and the bar's middle.
            const QPoint body = bar->orientation() == Qt::Horizontal ? QPoint(r.width() * 3 / 4, r.height() / 2)
                                                                      : QPoint(r.width() / 2, r.height() * 3 / 4);
            // Points near the start arrow, near the end arrow, three quarters along the groove and
            // at the centre.
            for (const QPoint &at : {QPoint(2, 2), r.bottomRight() - QPoint(2, 2), body, r.center()}) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, at);
                // Events are processed so that a close posted by the click would take effect
                // before the check.
                QCoreApplication::processEvents();
                ASSERT_TRUE(window && window->isVisible()) << bar->objectName().toStdString() << " at " << at.x()
                                                           << "," << at.y();
            }
        }
        // Nor the box in the corner between them.
        ASSERT_TRUE(window->Picture2->isVisible());
        // Picture2 fills the corner between the two bars and must not pass the click to the view
        // either.
        QTest::mouseClick(window->Picture2, Qt::LeftButton, {}, window->Picture2->rect().center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(window && window->isVisible()) << "the corner";
        delete window;
        processDeletes();
    }
}

TEST_F(Nahled, RightButtonOffersPrintAndClipboard) {
    open(300, 200);
    QTest::mousePress(window->Image1, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window->TiskObr->isVisible());
    EXPECT_TRUE(window->isVisible()) << "the right button does not close";
    // The context menu is hidden again before its clipboard action is triggered directly.
    window->TiskObr->hide();

    window->UDS->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copied image keeps the picture's 300 x 200 size; the marker pixels at (2, 2) and (297,
    // 197) show it is neither scaled nor flipped.
    EXPECT_EQ(copied.size(), QSize(300, 200));
    EXPECT_EQ(QColor(copied.pixel(2, 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(copied.pixel(297, 197)), QColor(Qt::blue));
}

// The picture goes to the default printer at its own size in the page's top-left corner,
// as a job named after the picture.
TEST_F(Nahled, PrintingSendsThePictureToTheDefaultPrinterUnderItsName) {
    testsupport::PrintSystemDouble tisk;
    printPicture(tisk, QStringLiteral("Dílna"));

    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
    ASSERT_EQ(tisk.jobs.size(), 1u);
    EXPECT_EQ(tisk.jobs[0].printer, QStringLiteral("Dílna"));
    EXPECT_EQ(tisk.jobs[0].title, QStringLiteral("Dub přírodní"));
    QTemporaryDir dir;
    // The job is written to a PDF and its first page is rendered at 96 dpi, so one picture pixel
    // maps to one page pixel.
    const QImage strana = testsupport::pdfPageImage(testsupport::PrintSystemDouble::writePdf(tisk.jobs[0], dir.path()), 1, 96);
    ASSERT_FALSE(strana.isNull());
    // The PDF may keep the picture compressed: colours near, not equal.
    auto barva = [&strana](int x, int y, QColor c) {
        const QColor b(strana.pixel(x, y));
        return std::abs(b.red() - c.red()) < 40 && std::abs(b.green() - c.green()) < 40 &&
               std::abs(b.blue() - c.blue()) < 40;
    };
    EXPECT_TRUE(barva(3, 3, Qt::red));
    EXPECT_TRUE(barva(296, 196, Qt::blue));
    // (303, 203) lies just outside the 300 x 200 picture, so white there shows the picture was not
    // stretched.
    EXPECT_TRUE(barva(303, 203, Qt::white));
}

// Without a default printer the picture goes to no printer, and the message says why: a
// default kept in the user's settings after its queue was removed is named as missing, and
// with no default anywhere no printer is picked for the user.
TEST_F(Nahled, PrintingWithoutADefaultPrinterSaysSoAndPrintsNowhere) {
    const struct {
        const char *what;
        const char *defaultName;
        const char *reason;
    } cases[] = {
        {"the default is gone", "Sklad", "Výchozí tiskárna „Sklad“ v tiskovém systému není."},
        {"no default anywhere", "", "Není nastavena žádná výchozí tiskárna."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::PrintSystemDouble tisk;
        // Messages from the previous case are cleared so that exactly one box is counted per case.
        messages_.clear();
        printPicture(tisk, QString::fromUtf8(c.defaultName));

        EXPECT_TRUE(tisk.jobs.empty());
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(),
                  QStringLiteral("Obrázek se nepodařilo vytisknout.\n") + QString::fromUtf8(c.reason));
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba tisku"));
        // messages_.busy(0) must be false for the single error box shown.
        EXPECT_FALSE(messages_.busy(0));
        EXPECT_TRUE(window->isVisible());
        delete window;
        processDeletes();
    }
}

TEST_F(Nahled, PrintingThatCannotHappenSaysWhyAndKeepsTheWindow) {
    // Each failure is applied to a fresh double, so no failure carries over into the next case.
    for (const testsupport::PrintFailure &f : testsupport::printFailures()) {
        SCOPED_TRACE(f.what);
        testsupport::PrintSystemDouble tisk;
        f.apply(tisk);
        messages_.clear();
        open(300, 200);
        window->TiskObrazku->trigger();
        testsupport::expectPrintFailure(messages_, "Obrázek se nepodařilo vytisknout.", f);
        EXPECT_TRUE(tisk.jobs.empty());
        EXPECT_TRUE(window->isVisible());
        delete window;
        processDeletes();
    }
}

}  // namespace

#include "male_okna_test.moc"

#include "platform/printdialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Calls back when a window (the properties of the print dialog) is polished as a child of the
// watched one.
class ChildWindowWatch : public QObject {
public:
    explicit ChildWindowWatch(std::function<void()> seen) : seen_(std::move(seen)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ChildPolished &&
            qobject_cast<QDialog *>(static_cast<QChildEvent *>(event)->child()))
            seen_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> seen_;
};

// The print dialog offers the whole document, so a user who changes only "od" prints from
// there to the last page; its free "Stránky" field, which refuses every entry, is not offered.
TEST(PrintDialog, OffersTheWholeDocumentAndTakesAChangedFirstPage) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer the dialog prints to a file, which must be named.
    printer.setOutputFileName(dir.filePath(QStringLiteral("tisk.pdf")));
    printdialog::Request request;
    request.printer = &printer;
    request.minPage = 1;
    request.maxPage = 3;
    request.fromPage = 1;
    request.toPage = 3;

    int od = -1, po = -1;
    bool stranky = true;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
        auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
        auto *pages = dialog->findChild<QWidget *>(QStringLiteral("pagesRadioButton"));
        auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
        if (!from || !to || !range) {
            ADD_FAILURE() << "the dialog's range controls are not found";
            dialog->reject();
            return;
        }
        od = from->value();
        po = to->value();
        stranky = pages && pages->isVisibleTo(dialog);
        range->setChecked(true);
        from->setValue(2);
        dialog->accept();
    });
    ASSERT_TRUE(printdialog::show(request));

    EXPECT_EQ(od, 1);
    EXPECT_EQ(po, 3);
    EXPECT_FALSE(stranky);
    EXPECT_EQ(request.fromPage, 2);
    EXPECT_EQ(request.toPage, 3);
}

// The queue comes from the dialog's own list: QPrinter puts its default in place of a queue
// it does not know, such as one removed while the dialog was open.
TEST(PrintDialog, TakesTheQueueChosenInItsOwnList) {
    QPrinter printer(QPrinter::HighResolution);
    printdialog::Request request;
    request.printer = &printer;
    request.maxPage = 2;
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *queues = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        if (!queues) {
            ADD_FAILURE() << "the dialog's list of printers is not found";
            dialog->reject();
            return;
        }
        queues->insertItem(0, QStringLiteral("Kancelář"));  // a queue the print system no longer has
        queues->setCurrentIndex(0);
        dialog->accept();
    });
    ASSERT_TRUE(printdialog::show(request));
    EXPECT_EQ(request.queue, QStringLiteral("Kancelář"));
    EXPECT_NE(printer.printerName(), QStringLiteral("Kancelář"));
}

// Collation is offered, as it reaches the job. The pages print full page on the paper and in
// the orientation they are composed for, so "Vlastnosti" shows those and does not offer
// other paper, orientation or margins.
TEST(PrintDialog, OffersCollationAndShowsThePaperThePagesPrintOn) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("tisk.pdf")));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    printdialog::Request request;
    request.printer = &printer;
    request.maxPage = 2;

    bool collateOffered = false, propertiesSeen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *collate = dialog->findChild<QCheckBox *>(QStringLiteral("collate"));
        collateOffered = collate && !collate->isHidden();
        auto *properties = dialog->findChild<QAbstractButton *>(QStringLiteral("properties"));
        if (!properties) {
            ADD_FAILURE() << "the dialog's properties button is not found";
            dialog->reject();
            return;
        }
        QTimer::singleShot(0, [&] {
            QWidget *p = QApplication::activeModalWidget();
            ASSERT_NE(p, nullptr);
            propertiesSeen = p != dialog;
            auto *size = p->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            auto *landscape = p->findChild<QRadioButton *>(QStringLiteral("landscape"));
            ASSERT_TRUE(size && landscape);
            EXPECT_EQ(size->currentText(), QStringLiteral("A4"));
            EXPECT_TRUE(landscape->isChecked());
            for (const char *name : {"pageSizeCombo", "pageWidth", "pageHeight", "portrait", "landscape", "topMargin",
                                     "bottomMargin", "leftMargin", "rightMargin"}) {
                auto *w = p->findChild<QWidget *>(QLatin1String(name));
                EXPECT_TRUE(w && !w->isEnabled()) << name;
            }
            static_cast<QDialog *>(p)->reject();
        });
        properties->click();
        dialog->reject();
    });
    printdialog::show(request);
    EXPECT_TRUE(collateOffered);
    EXPECT_TRUE(propertiesSeen);
}

// Picking another printer in the dialog, or opening "Vlastnosti", makes Qt look the printer up
// again on libcups' shared connection: the user waits for that under the busy pointer, and has
// the arrow again once it is done.
TEST(PrintDialog, QtsLookUpsWhileTheDialogIsOpenWaitUnderTheBusyPointer) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("tisk.pdf")));
    printdialog::Request request;
    request.printer = &printer;
    request.maxPage = 2;

    bool busyAtProperties = false, arrowOverProperties = false, busyAtPrinterChange = false, arrowAfter = false;
    ChildWindowWatch propertiesWatch(
        [&busyAtProperties] { busyAtProperties = QGuiApplication::overrideCursor() != nullptr; });
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *queues = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *properties = dialog->findChild<QAbstractButton *>(QStringLiteral("properties"));
        if (!queues || !properties) {
            ADD_FAILURE() << "the dialog's list of printers or its properties button is not found";
            dialog->reject();
            return;
        }
        dialog->installEventFilter(&propertiesWatch);
        QTimer::singleShot(0, [&arrowOverProperties, dialog] {
            QWidget *p = QApplication::activeModalWidget();
            ASSERT_TRUE(p && p != dialog);
            QCoreApplication::processEvents();
            arrowOverProperties = QGuiApplication::overrideCursor() == nullptr;
            static_cast<QDialog *>(p)->reject();
        });
        QTest::mouseClick(properties, Qt::LeftButton);

        queues->insertItem(0, QStringLiteral("Dílna"));
        queues->insertItem(0, QStringLiteral("Kancelář"));
        queues->setCurrentIndex(0);
        QObject::connect(queues, &QComboBox::currentIndexChanged, [&busyAtPrinterChange] {
            busyAtPrinterChange = QGuiApplication::overrideCursor() != nullptr;
        });
        QTest::keyClick(queues, Qt::Key_Down);
        QCoreApplication::processEvents();
        arrowAfter = QGuiApplication::overrideCursor() == nullptr;
        EXPECT_EQ(queues->currentText(), QStringLiteral("Dílna"));
        dialog->reject();
    });
    printdialog::show(request);
    EXPECT_TRUE(busyAtProperties);
    EXPECT_TRUE(arrowOverProperties);
    EXPECT_TRUE(busyAtPrinterChange);
    EXPECT_TRUE(arrowAfter);
}

}  // namespace

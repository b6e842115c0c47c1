#include "platform/printdialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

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

}  // namespace

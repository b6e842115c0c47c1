#include "platform/printdialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace printdialog {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}
}  // namespace

bool show(Request &r) {
    if (handler()) return handler()(r);
    QPrintDialog d(r.printer, QApplication::activeWindow());
    d.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                 QAbstractPrintDialog::PrintShowPageSize);
    d.setMinMax(r.minPage, r.maxPage);
    // The range starts as the whole document, so a user who changes only "od" prints from
    // there to the last page.
    r.printer->setPrintRange(QPrinter::AllPages);
    r.printer->setFromTo(r.minPage, r.maxPage);
    // The dialog's free "Stránky" field refuses every entry ("3", "1,3") in this Qt; the range
    // "od" - "do" stays the way to choose pages.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"})
        if (auto *w = d.findChild<QWidget *>(QLatin1String(name))) w->hide();
    if (d.exec() != QDialog::Accepted) return false;
    if (d.printRange() == QAbstractPrintDialog::PageRange && r.printer->fromPage() > 0) {
        r.fromPage = r.printer->fromPage();
        r.toPage = r.printer->toPage();
    } else {
        r.fromPage = r.minPage;
        r.toPage = r.maxPage;
    }
    return true;
}

void setHandler(Handler h) { handler() = std::move(h); }

}  // namespace printdialog

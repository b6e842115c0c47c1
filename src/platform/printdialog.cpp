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
    r.printer->setFromTo(0, 0);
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

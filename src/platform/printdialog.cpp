#include "platform/printdialog.h"

#include "platform/hourglass.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace printdialog {

namespace {
Handler &handler() {
    static Handler h;
    return h;
}

// The pages are composed for their paper and orientation and printed full page: the paper,
// orientation and margins of the dialog's "Vlastnosti" are shown as they come out, and not
// offered for change.
class PaperFixed : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto *properties = qobject_cast<QDialog *>(static_cast<QChildEvent *>(event)->child()))
                for (const char *name : {"pageSizeCombo", "pageWidth", "pageHeight", "portrait", "landscape",
                                         "reverseLandscape", "reversePortrait", "topMargin", "bottomMargin",
                                         "leftMargin", "rightMargin"})
                    if (auto *w = properties->findChild<QWidget *>(QLatin1String(name))) w->setEnabled(false);
        return QObject::eventFilter(watched, event);
    }
};

// Qt looks the printer up again, on libcups' shared connection, when the user picks another
// one in the dialog or opens its "Vlastnosti"; the user waits for that under the busy pointer,
// which goes once the key or click is handled (or the properties window is up).
class BusyWhileQtLooksUp : public QObject {
public:
    explicit BusyWhileQtLooksUp(QDialog &dialog) {
        if (auto *queues = dialog.findChild<QComboBox *>(QStringLiteral("printers"))) {
            queues->installEventFilter(this);
            queues->view()->viewport()->installEventFilter(this);
        }
        if (auto *properties = dialog.findChild<QPushButton *>(QStringLiteral("properties")))
            properties->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type t = event->type();
        if ((t == QEvent::KeyPress || t == QEvent::MouseButtonRelease || t == QEvent::Wheel) && !busy_) {
            busy_.emplace();
            QTimer::singleShot(0, this, [this] { busy_.reset(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::optional<Hourglass> busy_;
};

bool confirmed(Request &r) { return !r.confirm || r.confirm(r.queue); }

// Qt looks the chosen printer up again when the dialog is confirmed, on libcups' shared
// connection that waits a minute a request. The confirmation's own bounded question comes
// first, so a print service gone silent since the dialog opened is caught before; and the
// user waits for both under the busy pointer.
class Dialog : public QPrintDialog {
public:
    Dialog(QPrinter *printer, QWidget *parent, Request &r) : QPrintDialog(printer, parent), r_(r) {}

    void accept() override {
        Hourglass busy;
        auto *file = findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!(file && file->isEnabled())) {
            if (auto *queues = findChild<QComboBox *>(QStringLiteral("printers"))) r_.queue = queues->currentText();
            if (!confirmed(r_)) {
                busy.release();
                reject();
                return;
            }
        }
        QPrintDialog::accept();
    }

private:
    Request &r_;
};
}  // namespace

bool show(Request &r) {
    if (handler()) {
        if (!handler()(r)) return false;
        const bool toFile = r.printer && r.printer->outputFormat() == QPrinter::PdfFormat &&
                            !r.printer->outputFileName().isEmpty();
        Hourglass busy;
        return toFile || confirmed(r);
    }
    // Qt looks up the printers and the chosen one's properties while it builds the dialog.
    Hourglass busy;
    Dialog d(r.printer, QApplication::activeWindow(), r);
    d.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                 QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    d.setMinMax(r.minPage, r.maxPage);
    // The range starts as the whole document, so a user who changes only "od" prints from
    // there to the last page.
    r.printer->setPrintRange(QPrinter::AllPages);
    r.printer->setFromTo(r.minPage, r.maxPage);
    // The dialog's free "Stránky" field refuses every entry ("3", "1,3") in this Qt; the range
    // "od" - "do" stays the way to choose pages.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"})
        if (auto *w = d.findChild<QWidget *>(QLatin1String(name))) w->hide();
    PaperFixed paperFixed;
    d.installEventFilter(&paperFixed);
    BusyWhileQtLooksUp lookUps(d);
    busy.release();
    if (d.exec() != QDialog::Accepted) return false;
    // The queue as the user chose it (read at the confirmation): QPrinter replaces a queue it
    // does not know (one removed while the dialog was open) with its default.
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

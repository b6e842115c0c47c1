#include "platform/printdialog.h"

#include "platform/hourglass.h"
#include "platform/msgbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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

// Whether the file is refused for printing into; the user reads why.
bool refused(const Request &r, const QString &file) {
    const QString reason = r.refusedFile ? r.refusedFile(file) : QString();
    if (reason.isEmpty()) return false;
    msgbox::show(reason, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba při zápisu"));
    return true;
}

printsys::Choices startOn(const Request &r, const QString &queue) {
    return r.start ? r.start(queue) : printsys::Choices{};
}

// The choices on the printer (the range as the dialog shows it when it opens) and in the request.
void put(Request &r, const printsys::Choices &c) {
    r.fromPage = c.fromPage ? c.fromPage : r.minPage;
    r.toPage = c.fromPage ? c.toPage : r.maxPage;
    r.pagesPerSheet = c.pagesPerSheet;
    if (!r.printer) return;
    QPrinter &p = *r.printer;
    p.setCopyCount(c.copies);
    p.setCollateCopies(c.collate);
    p.setPageOrder(c.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    p.setDuplex(c.duplex);
    p.setPrintRange(c.fromPage ? QPrinter::PageRange : QPrinter::AllPages);
    p.setFromTo(r.fromPage, r.toPage);
}

// The number of pages per sheet an item of the properties window offers ("2 (2x1)").
int pagesOf(const QString &item) { return item.section(QLatin1Char(' '), 0, 0).toInt(); }

// The dialog starts from the choices of the destination it shows; when the user picks another
// one, each choice still shown as it started follows the new destination, and what the user
// changed stays. Qt puts the printer's copies, collation, order and sides back on the dialog
// when the destination changes, so the printer follows the dialog. The pages per sheet live in
// the properties window, which Qt makes anew for each destination and reverts to its own start
// on "Zrušit"; they are kept here and put on each window.
class SavedChoices : public QObject {
public:
    SavedChoices(QPrintDialog &d, Request &r)
        : r_(r), queues_(d.findChild<QComboBox *>(QStringLiteral("printers"))),
          copies_(d.findChild<QSpinBox *>(QStringLiteral("copies"))),
          collate_(d.findChild<QCheckBox *>(QStringLiteral("collate"))),
          reverse_(d.findChild<QCheckBox *>(QStringLiteral("reverse"))),
          oneSided_(d.findChild<QRadioButton *>(QStringLiteral("noDuplex"))),
          longEdge_(d.findChild<QRadioButton *>(QStringLiteral("duplexLong"))),
          shortEdge_(d.findChild<QRadioButton *>(QStringLiteral("duplexShort"))),
          all_(d.findChild<QRadioButton *>(QStringLiteral("printAll"))),
          range_(d.findChild<QRadioButton *>(QStringLiteral("printRange"))),
          from_(d.findChild<QSpinBox *>(QStringLiteral("from"))), to_(d.findChild<QSpinBox *>(QStringLiteral("to"))) {
        if (!(queues_ && copies_ && collate_ && reverse_ && oneSided_ && longEdge_ && shortEdge_ && all_ && range_ &&
              from_ && to_)) {
            put(r, started_);
            return;
        }
        QPrinter *p = r.printer;
        connect(copies_, &QSpinBox::valueChanged, this, [p](int n) { p->setCopyCount(n); });
        connect(collate_, &QAbstractButton::toggled, this, [p](bool on) { p->setCollateCopies(on); });
        connect(reverse_, &QAbstractButton::toggled, this,
                [p](bool on) { p->setPageOrder(on ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst); });
        for (const auto &[side, mode] : {std::pair{oneSided_, QPrinter::DuplexNone},
                                         std::pair{longEdge_, QPrinter::DuplexLongSide},
                                         std::pair{shortEdge_, QPrinter::DuplexShortSide}})
            connect(side, &QAbstractButton::toggled, this, [p, mode = mode](bool on) {
                if (on) p->setDuplex(mode);
            });
        started_ = shown();
        connect(queues_, &QComboBox::currentIndexChanged, this, [this] { follow(queues_->currentText()); });
        // The destination offered, named in any letter case (Qt knows no default that comes
        // from LPDEST, and starts on the first printer).
        if (!r.queue.isEmpty())
            if (const int i = queues_->findText(r.queue, Qt::MatchFixedString); i >= 0) queues_->setCurrentIndex(i);
        follow(queues_->currentText());
        d.installEventFilter(this);
    }

    const printsys::Choices &started() const { return started_; }
    int pagesPerSheet() const { return pagesPerSheet_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto *properties = qobject_cast<QDialog *>(static_cast<QChildEvent *>(event)->child()))
                if (auto *pages = properties->findChild<QComboBox *>(QStringLiteral("pagesPerSheetCombo"))) {
                    showPagesPerSheet(*pages);
                    connect(properties, &QDialog::accepted, this,
                            [this, pages] { pagesPerSheet_ = pagesOf(pages->currentText()); });
                    connect(properties, &QDialog::rejected, this, [this, pages] { showPagesPerSheet(*pages); });
                }
        return QObject::eventFilter(watched, event);
    }

private:
    printsys::Choices shown() const {
        printsys::Choices c;
        c.copies = copies_->value();
        c.collate = collate_->isChecked();
        c.reverse = reverse_->isChecked();
        c.duplex = longEdge_->isChecked()    ? QPrinter::DuplexLongSide
                   : shortEdge_->isChecked() ? QPrinter::DuplexShortSide
                                             : QPrinter::DuplexNone;
        if (range_->isChecked()) {
            c.fromPage = from_->value();
            c.toPage = to_->value();
        }
        c.pagesPerSheet = pagesPerSheet_;
        return c;
    }

    QRadioButton *side(QPrinter::DuplexMode duplex) const {
        return duplex == QPrinter::DuplexLongSide    ? longEdge_
               : duplex == QPrinter::DuplexShortSide ? shortEdge_
                                                     : oneSided_;
    }

    void follow(const QString &queue) {
        const printsys::Choices now = shown();
        printsys::Choices next = startOn(r_, queue);
        // Sides the printer does not have are not offered, and the printer would not take them.
        if (!side(next.duplex)->isEnabled()) next.duplex = QPrinter::DuplexNone;
        printsys::Choices c = next;
        if (now.copies != started_.copies) c.copies = now.copies;
        if (now.collate != started_.collate) c.collate = now.collate;
        if (now.reverse != started_.reverse) c.reverse = now.reverse;
        if (now.duplex != started_.duplex) c.duplex = now.duplex;
        if (now.fromPage != started_.fromPage || now.toPage != started_.toPage) {
            c.fromPage = now.fromPage;
            c.toPage = now.toPage;
        }
        if (now.pagesPerSheet != started_.pagesPerSheet) c.pagesPerSheet = now.pagesPerSheet;
        started_ = next;
        put(r_, c);
        copies_->setValue(c.copies);
        collate_->setChecked(c.collate);
        reverse_->setChecked(c.reverse);
        side(c.duplex)->setChecked(true);
        (c.fromPage ? range_ : all_)->setChecked(true);
        from_->setValue(r_.fromPage);
        to_->setValue(r_.toPage);
        pagesPerSheet_ = c.pagesPerSheet;
    }

    void showPagesPerSheet(QComboBox &pages) const {
        for (int i = 0; i < pages.count(); ++i)
            if (pagesOf(pages.itemText(i)) == pagesPerSheet_) pages.setCurrentIndex(i);
    }

    Request &r_;
    QComboBox *queues_;
    QSpinBox *copies_;
    QCheckBox *collate_, *reverse_;
    QRadioButton *oneSided_, *longEdge_, *shortEdge_, *all_, *range_;
    QSpinBox *from_, *to_;
    printsys::Choices started_;
    int pagesPerSheet_ = 1;
};

// Qt looks the chosen printer up again when the dialog is confirmed, on libcups' shared
// connection that waits a minute a request. The confirmation's own bounded question comes
// first, so a print service gone silent since the dialog opened is caught before; and the
// user waits for both under the busy pointer.
class Dialog : public QPrintDialog {
public:
    Dialog(QPrinter *printer, QWidget *parent, Request &r) : QPrintDialog(printer, parent), r_(r) {
        // Before its confirmation Qt checks the file of "print to file" on its own: it asks
        // whether to overwrite it, and opens and closes it, which drops the locks this process
        // holds on a database file. A refused file is turned down before that.
        auto *buttons = findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        if (buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
            connect(buttons, &QDialogButtonBox::accepted, this, [this] {
                if (!fileRefused()) QMetaObject::invokeMethod(this, "_q_checkFields");
            });
    }

    void accept() override {
        if (fileRefused()) return;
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
    // Whether the user prints into a file that is refused; the dialog stays open for another.
    bool fileRefused() const {
        auto *file = findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!(file && file->isEnabled())) return false;
        // Qt writes a relative name into the home folder.
        QString path = file->text();
        if (QDir::isRelativePath(path)) path = QDir::homePath() + QLatin1Char('/') + path;
        return refused(r_, path);
    }

    Request &r_;
};
}  // namespace

void pick(Request &r, const QString &queue) {
    r.queue = queue;
    r.started = startOn(r, queue);
    put(r, r.started);
}

bool show(Request &r) {
    if (handler()) {
        pick(r, r.queue);
        if (!handler()(r)) return false;
        r.rangeChosen = r.printer && r.printer->printRange() == QPrinter::PageRange;
        const bool toFile = r.printer && r.printer->outputFormat() == QPrinter::PdfFormat &&
                            !r.printer->outputFileName().isEmpty();
        if (toFile && refused(r, r.printer->outputFileName())) return false;
        Hourglass busy;
        return toFile || confirmed(r);
    }
    // Qt looks up the printers and the chosen one's properties while it builds the dialog.
    Hourglass busy;
    Dialog d(r.printer, QApplication::activeWindow(), r);
    d.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                 QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    d.setMinMax(r.minPage, r.maxPage);
    // Without a saved range, the range starts as the whole document, so a user who changes only
    // "od" prints from there to the last page.
    SavedChoices choices(d, r);
    // The dialog's free "Stránky" field refuses every entry ("3", "1,3") in this Qt; the range
    // "od" - "do" stays the way to choose pages.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"})
        if (auto *w = d.findChild<QWidget *>(QLatin1String(name))) w->hide();
    PaperFixed paperFixed;
    d.installEventFilter(&paperFixed);
    BusyWhileQtLooksUp lookUps(d);
    busy.release();
    if (d.exec() != QDialog::Accepted) return false;
    r.started = choices.started();
    r.pagesPerSheet = choices.pagesPerSheet();
    // The queue as the user chose it (read at the confirmation): QPrinter replaces a queue it
    // does not know (one removed while the dialog was open) with its default.
    r.rangeChosen = d.printRange() == QAbstractPrintDialog::PageRange && r.printer->fromPage() > 0;
    if (r.rangeChosen) {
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

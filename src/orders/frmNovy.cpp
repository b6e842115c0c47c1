/*
 * Hosts the record panels of the edit dialog and runs it modally. The constructor creates all six
 * order panels as children and strips default behaviour from every button. An opener then calls
 * ukazPanel to place one panel and size the dialog, nastavVychoziTlacitko to choose Enter's
 * target, and zobrazModalne. zobrazModalne records the dialog in a file-level list, which aktualni
 * reads, and installs an application-wide key filter for Esc. Both are undone by zavri, by the end
 * of zobrazModalne and by the destructor. NovyPanel places its children in twips.
 */
#include "orders/frmNovy.h"

#include "orders/fraHrana.h"
#include "orders/fraMaterial.h"
#include "orders/fraPlMat.h"
#include "orders/fraPris.h"
#include "orders/fraTyp.h"
#include "orders/fraZakazka.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVector>

namespace {

// Open dialogs in opening order, so the last entry is the innermost one.
QVector<frmNovy *> &otevreneDialogy() {
    static QVector<frmNovy *> v;
    return v;
}

// Empty by default, in which case zobrazModalne blocks in exec().
frmNovy::ModalniObsluha &modalniObsluha() {
    static frmNovy::ModalniObsluha h;
    return h;
}

// The title bar and borders that the outer size includes.
constexpr int kRamSirkaTw = 90;
constexpr int kRamVyskaTw = 400;
// Outer design size; the initial client size is this minus the frame, e.g. 29910 − 90 = 29820 by
// 19620 − 400 = 19220 twips before conversion.
constexpr int kNavrhSirkaTw = 29910;
constexpr int kNavrhVyskaTw = 19620;

}  // namespace

frmNovy::frmNovy(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmNovy"));
    // Fixed border, no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("dd"));
    setModal(true);
    resize(twips::toPixels(kNavrhSirkaTw - kRamSirkaTw), twips::toPixels(kNavrhVyskaTw - kRamVyskaTw));

    // Parented to the dialog, so Qt deletes the panels together with it.
    fraZakazka_ = new fraZakazka(this);
    fraTyp_ = new fraTyp(this);
    fraMaterial_ = new fraMaterial(this);
    fraHrana_ = new fraHrana(this);
    fraPlMat_ = new fraPlMat(this);
    fraPris_ = new fraPris(this);

    // Enter in a box presses only the default button that an opener names; a button that has
    // the focus takes Enter itself (enter_tlacitko).
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

// A dialog that goes out of scope while still listed or filtering would otherwise leave a dangling
// pointer in the list and the application.
frmNovy::~frmNovy() {
    otevreneDialogy().removeAll(this);
    qApp->removeEventFilter(this);
}

void frmNovy::ukazPanel(QWidget *panel, int leftTw, int topTw, int plusSirkaTw, int plusVyskaTw,
                        const QString &caption) {
    // A null panel leaves size, caption and default button untouched.
    if (!panel) return;
    if (panel->parentWidget() != this) panel->setParent(this);
    for (QPushButton *b : panel->findChildren<QPushButton *>()) {
        // Buttons added after construction lose auto-default here too, except the chosen default
        // button.
        if (b != vychozi_) b->setAutoDefault(false);
    }
    int sirka = int(twips::fromPixels(panel->width()));
    int vyska = int(twips::fromPixels(panel->height()));
    // A NovyPanel gives its design size; any other widget's current pixel size is converted to
    // twips.
    if (auto *np = qobject_cast<NovyPanel *>(panel)) {
        sirka = np->sirkaTw();
        vyska = np->vyskaTw();
    }
    panel->move(twips::toPixels(leftTw), twips::toPixels(topTw));
    panel->setVisible(true);
    panel->raise();
    // Keeps the requested outer size, not the clamped client size set below.
    velikostTw_ = QSize(sirka + plusSirkaTw, vyska + plusVyskaTw);
    // The client area must hold the panel even where the margins are thin.
    const int klientSirka = std::max(velikostTw_.width() - kRamSirkaTw, leftTw + sirka + 30);
    const int klientVyska = std::max(velikostTw_.height() - kRamVyskaTw, topTw + vyska + 30);
    setFixedSize(twips::toPixels(klientSirka), twips::toPixels(klientVyska));
    setWindowTitle(caption);
}

void frmNovy::nastavVychoziTlacitko(QPushButton *button) {
    // vychozi_ is a QPointer, so a deleted button reads as null and is skipped.
    if (vychozi_) vychozi_->setDefault(false);
    vychozi_ = button;
    if (button) {
        button->setAutoDefault(false);
        button->setDefault(true);
    }
}

// otevreny_ is set before the loop and cleared by zavri or closeEvent. After the loop the filter
// and list entry are removed again, in case the dialog was closed without zavri.
void frmNovy::zobrazModalne() {
    otevreny_ = true;
    otevreneDialogy().append(this);
    // The dialog previews every key (Esc closes it from any control).
    qApp->installEventFilter(this);
    if (modalniObsluha()) {
        // With a handler the dialog is shown without blocking and the handler drives it; if it
        // leaves the dialog open, zavri closes it.
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        modalniObsluha()(*this);
        if (otevreny_) zavri();
    } else {
        exec();
        if (otevreny_) zavri();
    }
    qApp->removeEventFilter(this);
    otevreneDialogy().removeAll(this);
}

// A second call finds nothing to remove, and the dialog is already hidden. done() ends a running
// exec(), and hide() covers the handler-driven case.
void frmNovy::zavri() {
    otevreny_ = false;
    otevreneDialogy().removeAll(this);
    qApp->removeEventFilter(this);
    if (isVisible()) done(QDialog::Rejected);
    hide();
}

frmNovy *frmNovy::aktualni() {
    const auto &v = otevreneDialogy();
    return v.isEmpty() ? nullptr : v.last();
}

void frmNovy::nastavModalniObsluhu(ModalniObsluha obsluha) { modalniObsluha() = std::move(obsluha); }

bool frmNovy::eventFilter(QObject *watched, QEvent *event) {
    // The filter sees keys for every widget in the application. Esc closes this dialog only when
    // the target widget's window is this dialog, so Esc in another window passes on.
    if (otevreny_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (k->key() == Qt::Key_Escape && w && w->window() == this) {
            zavri();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNovy::keyPressEvent(QKeyEvent *event) {
    // Both keys return without calling QDialog, so its own Esc and default-button handling never
    // runs. Without an enabled, visible default button, Enter does nothing.
    if (event->key() == Qt::Key_Escape) {
        zavri();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only the default button saves on Enter, and only while it is enabled.
        if (vychozi_ && vychozi_->isVisible() && vychozi_->isEnabled()) vychozi_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNovy::closeEvent(QCloseEvent *event) {
    // A close from the window frame clears the flag, so zobrazModalne skips its own zavri.
    otevreny_ = false;
    QDialog::closeEvent(event);
}

NovyPanel::NovyPanel(QWidget *dialog, const QString &jmeno, int sirkaTw, int vyskaTw)
    : QFrame(dialog), sirkaTw_(sirkaTw), vyskaTw_(vyskaTw) {
    setObjectName(jmeno);
    setFrameShape(QFrame::NoFrame);
    // Fixed to the design size and hidden until ukazPanel shows it.
    setFixedSize(twips::toPixels(sirkaTw), twips::toPixels(vyskaTw));
    hide();
}

// window() is the top-level widget; the cast gives null when that widget is no frmNovy.
frmNovy *NovyPanel::dialog() const { return qobject_cast<frmNovy *>(window()); }

QLabel *NovyPanel::popisek(const QString &text, int l, int t, int sirka, int vyska) {
    auto *lbl = new QLabel(text, this);
    lbl->move(twips::toPixels(l), twips::toPixels(t));
    // A zero dimension takes the size hint; for example sirka 1200 with vyska 0 gives 1200 twips
    // in pixels by the hint's height. When both are zero, adjustSize is used.
    if (sirka > 0 || vyska > 0) {
        lbl->resize(sirka > 0 ? twips::toPixels(sirka) : lbl->sizeHint().width(),
                    vyska > 0 ? twips::toPixels(vyska) : lbl->sizeHint().height());
    } else {
        lbl->adjustSize();
    }
    return lbl;
}

void NovyPanel::umistiWidget(QWidget *w, const QString &jmeno, int l, int t, int sirka, int vyska) {
    w->setParent(this);
    if (!jmeno.isEmpty()) w->setObjectName(jmeno);
    w->move(twips::toPixels(l), twips::toPixels(t));
    // A height of 0 keeps the widget's hinted height, while the width is always taken from sirka.
    w->resize(twips::toPixels(sirka), vyska > 0 ? twips::toPixels(vyska) : w->sizeHint().height());
}

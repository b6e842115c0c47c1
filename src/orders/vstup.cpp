/*
 * Attaches focus filters to a box, each a child QObject of the box so Qt deletes it with the box.
 * FocusHook runs a callback on one chosen focus event, and Oznaceni selects the whole text when a
 * visit starts. On an editable combo box both are also installed on its line edit. Every filter
 * returns false, so the box still handles each event itself.
 */
#include "orders/vstup.h"

#include "platform/pravidla_vstupu.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vstup {

namespace {

class FocusHook : public QObject {
public:
    FocusHook(QWidget *w, QEvent::Type type, std::function<void()> fn)
        : QObject(w), type_(type), fn_(std::move(fn)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == type_) fn_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> fn_;
};

// Selects the box's text when a visit starts from the keyboard or the program.
class Oznaceni : public QObject {
public:
    explicit Oznaceni(QWidget *w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FocusIn) {
            const auto *f = static_cast<QFocusEvent *>(e);
            // Selects only when navsteva_ counts this FocusIn as the start of a visit and the
            // rules accept its reason; each FocusOut goes to navsteva_ so it can end the visit.
            if (navsteva_.zacina(*f) && pravidla_vstupu::oznacitPriFokusu(f->reason())) oznacCelyText(w_);
        } else if (e->type() == QEvent::FocusOut) {
            navsteva_.konci(*static_cast<QFocusEvent *>(e));
        }
        return false;
    }

private:
    QWidget *w_;
    pravidla_vstupu::Navsteva navsteva_;
};

void instaluj(QWidget *w, QObject *filtr) {
    w->installEventFilter(filtr);
    // An editable combo box takes the focus through its line edit.
    if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) cb->lineEdit()->installEventFilter(filtr);
}

void pripoj(QWidget *w, QEvent::Type type, std::function<void()> fn) {
    if (w) instaluj(w, new FocusHook(w, type, std::move(fn)));
}

}  // namespace

void priVstupu(QWidget *w, std::function<void()> fn) { pripoj(w, QEvent::FocusIn, std::move(fn)); }

void priOpusteni(QWidget *w, std::function<void()> fn) { pripoj(w, QEvent::FocusOut, std::move(fn)); }

void oznacCelyText(QWidget *w) {
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        le->selectAll();
    } else if (auto *te = qobject_cast<QPlainTextEdit *>(w)) {
        te->selectAll();
    } else if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) {
        cb->lineEdit()->selectAll();
    }
}

void oznacitPriVstupu(QWidget *w) {
    if (w) instaluj(w, new Oznaceni(w));
}

void vratDoPole(QWidget *w) {
    // Selects explicitly rather than relying on the Oznaceni filter, because a box that kept the
    // focus gets no FocusIn.
    w->setFocus(Qt::OtherFocusReason);
    oznacCelyText(w);
}

void zkrat(QLineEdit *box, int n) {
    // A text of n or fewer is left as it is, caret included.
    if (box->text().size() > n) {
        box->setText(box->text().left(n));
        box->setCursorPosition(int(box->text().size()));
    }
}

}  // namespace vstup

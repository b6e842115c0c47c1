#include "orders/vstup.h"


#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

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

void pripoj(QWidget *w, QEvent::Type type, std::function<void()> fn) {
    if (!w) return;
    auto *hook = new FocusHook(w, type, std::move(fn));
    w->installEventFilter(hook);
    // An editable combo box takes the focus through its line edit.
    if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) cb->lineEdit()->installEventFilter(hook);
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
    priVstupu(w, [w] {
        oznacCelyText(w);
        // A mouse click that gave the focus places the caret after this; select again then.
        QTimer::singleShot(0, w, [w] {
            if (w->hasFocus() || (w->focusProxy() && w->focusProxy()->hasFocus())) oznacCelyText(w);
        });
    });
}

void zkrat(QLineEdit *box, int n) {
    if (box->text().size() > n) {
        box->setText(box->text().left(n));
        box->setCursorPosition(int(box->text().size()));
    }
}

}  // namespace vstup

#include "platform/opakovani_klaves.h"

#include "platform/filtr_aplikace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace opakovani_klaves {

namespace {

struct Uvolneni {
    int klavesa = 0;
    quint32 kod = 0;  // the key on the keyboard, 0 when the window system gives none
    quint64 cas = 0;
};

Uvolneni &posledni() {
    static Uvolneni u;
    return u;
}

class Hlidka : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyRelease && event->spontaneous()) {
            const auto *k = static_cast<QKeyEvent *>(event);
            posledni() = {k->key(), k->nativeScanCode(), k->timestamp()};
        }
        return false;
    }
};

}  // namespace

void zapni(QApplication &app) { filtr_aplikace::instalujJednou<Hlidka>(app, QStringLiteral("opakovani_klaves")); }

bool jeOpakovani(const QKeyEvent &stisk) {
    if (stisk.isAutoRepeat()) return true;
    const Uvolneni &u = posledni();
    // Events made up without a time (timestamp 0) say nothing about repeats.
    if (stisk.timestamp() == 0 || stisk.timestamp() != u.cas) return false;
    return stisk.nativeScanCode() != 0 ? stisk.nativeScanCode() == u.kod : stisk.key() == u.klavesa;
}

JenNoveStisky::JenNoveStisky(QWidget *okno) : okno_(okno) { qApp->installEventFilter(this); }

JenNoveStisky::~JenNoveStisky() { qApp->removeEventFilter(this); }

bool JenNoveStisky::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto *w = qobject_cast<QWidget *>(watched);
    const auto *k = static_cast<QKeyEvent *>(event);
    if (!w || w->window() != okno_ || !jeOpakovani(*k)) return false;
    // Keys that answer: Enter and Esc anywhere, any key on a button (Space). A held key
    // still types and moves in a text box.
    const bool odpovida = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
    return odpovida || qobject_cast<const QAbstractButton *>(w);
}

}  // namespace opakovani_klaves

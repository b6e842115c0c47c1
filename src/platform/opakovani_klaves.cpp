#include "platform/opakovani_klaves.h"

#include "platform/filtr_aplikace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace opakovani_klaves {

namespace {

struct Uvolneni {
    Klavesa klavesa;
    quint64 cas = 0;
};

Uvolneni &posledni() {
    static Uvolneni u;
    return u;
}

Klavesa klavesaUdalosti(const QKeyEvent &k) { return {k.key(), k.nativeScanCode()}; }

bool stejnaKlavesa(const QKeyEvent &k, const Klavesa &x) {
    return k.nativeScanCode() != 0 ? k.nativeScanCode() == x.kod : k.key() == x.klavesa;
}

class Hlidka : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyRelease && event->spontaneous()) {
            const auto *k = static_cast<QKeyEvent *>(event);
            posledni() = {klavesaUdalosti(*k), k->timestamp()};
        }
        return false;
    }
};

// Swallows the repeats of the key that closed a box, everywhere, while it is held. X sends a
// release between two repeats too, so the hold is over only when a press of the key is new.
class Dozvuk : public QObject {
public:
    using QObject::QObject;
    void drz(const Klavesa &k) { klavesa_ = k; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (!klavesa_ || !event->spontaneous()) return false;
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        if (!stejnaKlavesa(*k, *klavesa_)) return false;
        // A release not marked may be the real one; the window behind never saw its press.
        if (event->type() == QEvent::KeyRelease) return k->isAutoRepeat();
        if (jeOpakovani(*k)) return true;
        klavesa_.reset();
        return false;
    }

private:
    std::optional<Klavesa> klavesa_;
};

void dozni(const Klavesa &k) {
    static QPointer<Dozvuk> dozvuk;
    if (!dozvuk) dozvuk = new Dozvuk(qApp);
    // Ahead of the key rules of the windows behind (Esc closes a panel).
    qApp->removeEventFilter(dozvuk);
    qApp->installEventFilter(dozvuk);
    dozvuk->drz(k);
}

}  // namespace

void zapni(QApplication &app) { filtr_aplikace::instalujJednou<Hlidka>(app, QStringLiteral("opakovani_klaves")); }

bool jeOpakovani(const QKeyEvent &stisk) {
    if (stisk.isAutoRepeat()) return true;
    const Uvolneni &u = posledni();
    // Events made up without a time (timestamp 0) say nothing about repeats.
    if (stisk.timestamp() == 0 || stisk.timestamp() != u.cas) return false;
    return stejnaKlavesa(stisk, u.klavesa);
}

JenNoveStisky::JenNoveStisky(QWidget *okno) : okno_(okno) { qApp->installEventFilter(this); }

JenNoveStisky::~JenNoveStisky() {
    qApp->removeEventFilter(this);
    if (posledniVstup_) dozni(*posledniVstup_);
}

bool JenNoveStisky::eventFilter(QObject *watched, QEvent *event) {
    const auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != okno_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: posledniVstup_.reset(); return false;
    case QEvent::Close:
        // Closed by the window manager.
        if (event->spontaneous()) posledniVstup_.reset();
        return false;
    case QEvent::KeyRelease: {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (event->spontaneous() && !k->isAutoRepeat()) posledniVstup_ = klavesaUdalosti(*k);
        return false;
    }
    case QEvent::KeyPress: break;
    default: return false;
    }
    const auto *k = static_cast<QKeyEvent *>(event);
    if (!jeOpakovani(*k)) {
        if (event->spontaneous()) posledniVstup_ = klavesaUdalosti(*k);
        return false;
    }
    // Keys that answer: Enter and Esc anywhere, any key on a button (Space). A held key
    // still types and moves in a text box.
    const bool odpovida = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
    return odpovida || qobject_cast<const QAbstractButton *>(w);
}

}  // namespace opakovani_klaves

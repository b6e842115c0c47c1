/*
 * A filter on the whole application turns Enter on a focused, enabled push-style button into a
 * click and eats the key, so the window never sees it. zapni installs it once under a fixed name,
 * and proOtevrenySeznam tells whether a receiver sits in a popup window.
 */
#include "platform/enter_tlacitko.h"

#include "platform/filtr_aplikace.h"
#include "platform/opakovani_klaves.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace enter_tlacitko {

namespace {

class Pravidlo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        auto *b = qobject_cast<QAbstractButton *>(watched);
        // Checkable buttons, check boxes and option buttons return false, so Enter goes on to the
        // window as usual.
        if (!b || b->isCheckable() || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) return false;
        if (!b->hasFocus() || !b->isEnabled()) return false;
        // A held key presses once, as a click does.
        if (!opakovani_klaves::jeOpakovani(*k)) b->click();
        // A repeat also returns true, so a held Enter neither clicks again nor reaches the default
        // button.
        return true;
    }
};

}  // namespace

bool proOtevrenySeznam(const QObject *prijemce) {
    const auto *w = qobject_cast<const QWidget *>(prijemce);
    return w && w->window()->windowType() == Qt::Popup;
}

void zapni(QApplication &app) { filtr_aplikace::instalujJednou<Pravidlo>(app, QStringLiteral("enter_tlacitko")); }

}  // namespace enter_tlacitko

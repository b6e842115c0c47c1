#include "platform/pravidla_vstupu.h"

#include "platform/enter_tlacitko.h"
#include "platform/filtr_aplikace.h"
#include "platform/opakovani_klaves.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <QWidget>

namespace pravidla_vstupu {

namespace {

// A control whose value the wheel changes; a scroll bar only scrolls.
bool meniHodnotuKoleckem(const QObject *o) {
    if (qobject_cast<const QScrollBar *>(o)) return false;
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o) ||
           qobject_cast<const QAbstractSlider *>(o);
}

bool maFokus(const QWidget *w) {
    const QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

class Kolecko : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives such a control the focus when the wheel turns over it, which would
            // put it in use; a click or Tab still does.
            if (meniHodnotuKoleckem(watched)) {
                auto *w = static_cast<QWidget *>(watched);
                if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
            }
            return false;
        case QEvent::Wheel:
            if (meniHodnotuKoleckem(watched) && !maFokus(static_cast<QWidget *>(watched))) {
                // Not taken here: the application hands the wheel on to the parent.
                event->ignore();
                return true;
            }
            return false;
        default: return false;
        }
    }
};

}  // namespace

void zapni(QApplication &app) {
    opakovani_klaves::zapni(app);
    enter_tlacitko::zapni(app);
    filtr_aplikace::instalujJednou<Kolecko>(app, QStringLiteral("pravidla_vstupu_kolecko"));
}

bool oznacitPriFokusu(Qt::FocusReason reason) {
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

namespace {

bool jenNaChvili(const QFocusEvent &event) {
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

}  // namespace

bool Navsteva::zacina(const QFocusEvent &event) {
    // The first focus of a dialog that has just been shown also arrives as a window
    // activation: that one starts a visit like any other.
    const bool nova = !(probiha_ && jenNaChvili(event));
    probiha_ = true;
    return nova;
}

bool Navsteva::konci(const QFocusEvent &event) {
    if (jenNaChvili(event)) return false;
    probiha_ = false;
    return true;
}

}  // namespace pravidla_vstupu

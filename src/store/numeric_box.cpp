#include "store/numeric_box.h"

#include "store/units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

NumericBox::NumericBox(QLineEdit *box, Kind kind, int limit) : QObject(box), box_(box), kind_(kind), limit_(limit) {
    box->installEventFilter(this);
}

NumericBox *NumericBox::pripoj(QLineEdit *box, Kind kind, int limit) { return new NumericBox(box, kind, limit); }

void NumericBox::priZiskani() {
    box_->setText(jednotky::CisloZPole(box_));
    jednotky::OznacCelyText(box_);
    // A mouse click that brought the focus places the caret after this; select again
    // once it is done so the first key still replaces the value.
    QTimer::singleShot(0, box_, [box = box_] {
        if (box->hasFocus() && !box->hasSelectedText()) jednotky::OznacCelyText(box);
    });
}

void NumericBox::priOpusteni() {
    const QString text = box_->text();
    try {
        switch (kind_) {
        case Kind::Delka: box_->setText(jednotky::PridejJednotku(text)); break;
        case Kind::CenaZaPlochu: box_->setText(jednotky::FormatujCenuZaPlochu(text)); break;
        case Kind::CenaZaDelku: box_->setText(jednotky::FormatujCenuZaDelku(text)); break;
        case Kind::Pocet:
            if (!text.isEmpty()) {
                const std::optional<double> v = jednotky::CisloZTextu(text);
                if (v) box_->setText(jednotky::TextPoctu(*v));
            }
            break;
        case Kind::Cislo:
        case Kind::CeleCislo: break;
        }
    } catch (const jednotky::ChybaPrevodu &) {
        // A pasted text that is no number stays as typed; the saver refuses it.
    }
    emit opusteno();
}

bool NumericBox::propustitZnak(int &kod) {
    switch (kind_) {
    case Kind::CeleCislo:
        jednotky::FiltrCelehoCisla(box_, kod, limit_ >= 0 ? limit_ : box_->maxLength());
        break;
    case Kind::Delka:
        jednotky::FiltrCisla(box_, kod, limit_ >= 0 ? limit_ : jednotky::PocetDesetinnychMist());
        break;
    case Kind::CenaZaPlochu:
    case Kind::CenaZaDelku: jednotky::FiltrCisla(box_, kod, limit_ >= 0 ? limit_ : 2); break;
    case Kind::Pocet:
    case Kind::Cislo: jednotky::FiltrCisla(box_, kod, limit_ >= 0 ? limit_ : 0); break;
    }
    return kod != 0;
}

bool NumericBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != box_) return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back from a message box or a context menu is not a new visit.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) priZiskani();
        return false;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) priOpusteni();
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts (copy, paste, undo) are the box's own; a filter would clear a selected
        // value on Ctrl+C.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        int kod;
        if (key->key() == Qt::Key_Backspace) kod = 8;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32) kod = key->text().at(0).unicode();
        else return false;  // navigation, Delete, Enter, Escape, Tab
        return !propustitZnak(kod);
    }
    default: return false;
    }
}

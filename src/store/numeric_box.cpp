#include "store/numeric_box.h"

#include "platform/msgbox.h"
#include "platform/pravidla_vstupu.h"
#include "store/meze.h"
#include "store/units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

NumericBox::NumericBox(QLineEdit *box, Kind kind, int limit) : QObject(box), box_(box), kind_(kind), limit_(limit) {
    box->installEventFilter(this);
}

NumericBox *NumericBox::pripoj(QLineEdit *box, Kind kind, int limit) { return new NumericBox(box, kind, limit); }

void NumericBox::priZiskani(Qt::FocusReason reason) {
    box_->setText(jednotky::CisloZPole(box_));
    // A click places the caret in the bare number where it was clicked.
    if (pravidla_vstupu::oznacitPriFokusu(reason)) jednotky::OznacCelyText(box_);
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

QString NumericBox::pripona() const {
    switch (kind_) {
    case Kind::Delka: return jednotky::PriponaDelky();
    case Kind::CenaZaPlochu: return jednotky::PriponaCeny(true);
    case Kind::CenaZaDelku: return jednotky::PriponaCeny(false);
    case Kind::Pocet: return jednotky::PriponaPoctu();
    case Kind::Cislo:
    case Kind::CeleCislo: break;
    }
    return {};
}

QString NumericBox::holeCislo(const QLineEdit *box) {
    const QString text = box->text();
    const auto *adaptor = box->findChild<NumericBox *>(QString(), Qt::FindDirectChildrenOnly);
    const QString pripona = adaptor ? adaptor->pripona() : QString();
    QString cast = text;
    if (!pripona.isEmpty() && text.endsWith(pripona)) cast.chop(pripona.size());
    return cast;
}

QString NumericBox::cislo(const QLineEdit *box) {
    const QString text = box->text();
    if (text.isEmpty()) return text;
    const QString cast = holeCislo(box);
    if (cast.contains(QLatin1Char(' ')) || !jednotky::CisloZTextu(cast)) throw jednotky::ChybaPrevodu(text);
    return cast;
}

double NumericBox::delkaMm(const QLineEdit *box) { return jednotky::PrevodNaMm(cislo(box)); }

namespace {

// A number too large for a double ("1e309") reads as infinity: a length above every bound,
// not a text that is no number.
bool prilisVelkeCislo(const QString &text) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    return !ok && v > 0 && std::isinf(v);
}

}  // namespace

bool NumericBox::delkaMimoPlan(QLineEdit *box, const QString &nazev) {
    if (box->text().isEmpty()) return false;
    // Nor between a bound and its unit.
    const QString mm = QStringLiteral("\u00a0mm");
    const QString nejmene = jednotky::TextCislaVeZprave(meze::kDesetinaMilimetru) + mm;
    const QString nejvyse = jednotky::TextCislaVeZprave(meze::kNejvetsiDelka) + mm;
    const QString text = holeCislo(box);
    const std::optional<double> v = text.contains(QLatin1Char(' ')) ? std::nullopt : jednotky::CisloZTextu(text);
    QString zprava;
    if (v ? *v > 0 && jednotky::PrevodNaMm(text) > meze::kNejvetsiDelka : prilisVelkeCislo(text))
        zprava = QStringLiteral("%1 %2%3 je větší, než nářezový plán pojme: nejvýše %4.")
                     .arg(nazev, text, jednotky::PriponaDelky(), nejvyse);
    else if (!v)
        zprava = QStringLiteral("%1 „%2“ není číslo: nářezový plán počítá s délkou nejméně %3 a nejvýše %4.")
                     .arg(nazev, box->text(), nejmene, nejvyse);
    else if (*v > 0 && !meze::delkaProPlan(jednotky::PrevodNaMm(text)))
        zprava = QStringLiteral("%1 %2%3 je menší, než nářezový plán rozliší: počítá na desetiny milimetru, "
                                "nejméně %4.")
                     .arg(nazev, text, jednotky::PriponaDelky(), nejmene);
    if (zprava.isEmpty()) return false;
    msgbox::show(zprava, msgbox::Icon::Critical);
    // A visit of the box keeps the text up to its first blank: "300 cm" stays as pasted.
    if (text.contains(QLatin1Char(' '))) return true;
    // Also when Enter was pressed in this box: the next key replaces the refused value.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return true;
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
        // Coming back from a message box or a context menu is no new visit; the first focus
        // of a dialog just shown is one, or the unit would stay in the box while it is edited.
        const auto *f = static_cast<QFocusEvent *>(event);
        if (navsteva_.zacina(*f)) priZiskani(f->reason());
        return false;
    }
    case QEvent::FocusOut:
        if (navsteva_.konci(*static_cast<QFocusEvent *>(event))) priOpusteni();
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts (copy, paste, undo) are the box's own; a filter would clear a selected
        // value on Ctrl+C.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        int kod;
        if (key->key() == Qt::Key_Backspace) kod = 8;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32) kod = key->text().at(0).unicode();
        else return false;  // navigation, Delete, Enter, Escape, Tab
        const int napsano = kod;
        if (!propustitZnak(kod)) return true;
        if (kod == napsano) return false;
        // The filter took the key for another character (a full stop for the decimal comma).
        box_->insert(QString(QChar(kod)));
        return true;
    }
    default: return false;
    }
}

/*
 * Gives an editable list and its tool button a price-list picker, which opens in place of the
 * drop-down whenever the shared CenikCombo::VyberZCeniku callback is set.
 */
#include "orders/cenik_combo.h"

#include <QLineEdit>

CenikCombo::CenikCombo(const QString &rezim, QWidget *parent) : UpravitelnySeznam(parent), rezim_(rezim) {}

void CenikCombo::showPopup() {
    // Without the callback, the usual drop-down opens.
    if (VyberZCeniku) {
        vyber();
        return;
    }
    UpravitelnySeznam::showPopup();
}

void CenikCombo::vyber() {
    if (!VyberZCeniku) return;
    const std::optional<VyberCeniku> p = VyberZCeniku(window(), rezim_, currentText());
    if (!p) return;
    // In mode "EP" the list keeps its entries; other modes clear them before the chosen name is
    // set.
    if (rezim_ != QLatin1String("EP")) clear();
    setEditText(p->nazev);
    emit vybrano(*p);
}

CenikTlacitko::CenikTlacitko(CenikCombo *combo, QWidget *parent) : QToolButton(parent) {
    setText(QStringLiteral("..."));
    setToolTip(QStringLiteral("Výběr z ceníku"));
    // The button's enabled state follows the callback as it stood when the button was made.
    setEnabled(bool(CenikCombo::VyberZCeniku));
    connect(this, &QToolButton::clicked, combo, &CenikCombo::vyber);
}

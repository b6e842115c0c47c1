#include "orders/cenik_combo.h"

#include <QLineEdit>

CenikCombo::CenikCombo(const QString &rezim, QWidget *parent) : QComboBox(parent), rezim_(rezim) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, qOverload<int>(&QComboBox::activated), this, &CenikCombo::klikPolozky);
}

void CenikCombo::showPopup() {
    if (VyberZCeniku) {
        vyber();
        return;
    }
    QComboBox::showPopup();
}

void CenikCombo::vyber() {
    if (!VyberZCeniku) return;
    const std::optional<VyberCeniku> p = VyberZCeniku(window(), rezim_, currentText());
    if (!p) return;
    if (rezim_ != QLatin1String("EP")) clear();
    setEditText(p->nazev);
    emit vybrano(*p);
}

CenikTlacitko::CenikTlacitko(CenikCombo *combo, QWidget *parent) : QToolButton(parent) {
    setText(QStringLiteral("..."));
    setToolTip(QStringLiteral("Výběr z ceníku"));
    setEnabled(bool(CenikCombo::VyberZCeniku));
    connect(this, &QToolButton::clicked, combo, &CenikCombo::vyber);
}

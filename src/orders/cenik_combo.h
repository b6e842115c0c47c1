// Name boxes of the edit dialog whose drop-down opens the price list in a pick mode
// ("VF" format, "VH" edge, "EP" accessory, "VM" offcut material). Until the price list is
// wired in (VyberZCeniku set), the pick button beside the box stays visible but disabled
// and the drop-down shows the box's own list.
#pragma once

#include "platform/upravitelny_seznam.h"

#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>

// What a pick from the price list hands back: the item's name, its price as "0.00"
// without currency, its unit.
struct VyberCeniku {
    QString nazev;
    QString cena;
    QString jednotka;
    bool operator==(const VyberCeniku &) const = default;
};

class CenikCombo : public UpravitelnySeznam {
    Q_OBJECT
public:
    CenikCombo(const QString &rezim, QWidget *parent = nullptr);
    QString rezim() const { return rezim_; }

    // The price-list pick (filled by the program): shows the price list modally over the
    // box's window in the box's mode with the entry equal to the box's text selected, and
    // gives the item chosen, or none when the window was closed without a pick.
    static inline std::function<std::optional<VyberCeniku>(QWidget *okno, const QString &rezim, const QString &text)>
        VyberZCeniku;

    void showPopup() override;
    // Opens the price list (nothing while it is not wired in). A pick becomes the box's
    // text; the box's own list is emptied except in mode "EP"; then vybrano() tells the
    // panel, which writes its other fields.
    void vyber();

signals:
    // An item picked from the price list, already written into the box.
    void vybrano(const VyberCeniku &polozka);

private:
    QString rezim_;
};

// The pick button beside a CenikCombo.
class CenikTlacitko : public QToolButton {
    Q_OBJECT
public:
    CenikTlacitko(CenikCombo *combo, QWidget *parent = nullptr);
};

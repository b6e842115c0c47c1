// Name boxes of the edit dialog whose drop-down opens the price list in a pick mode
// ("VF" format, "VH" edge, "EP" accessory). Until the price list is wired in
// (VyberZCeniku set), the pick button beside the box stays visible but disabled and the
// drop-down shows the box's own list.
#pragma once

#include <QComboBox>
#include <QToolButton>
#include <functional>

class frmNovy;

class CenikCombo : public QComboBox {
    Q_OBJECT
public:
    CenikCombo(const QString &rezim, QWidget *parent = nullptr);
    QString rezim() const { return rezim_; }

    // The price-list pick: gets the dialog and the pick mode, shows the price list
    // modally and writes the chosen item into the dialog's boxes.
    static inline std::function<void(frmNovy &, const QString &rezim)> VyberZCeniku;

    void showPopup() override;
    // Opens the price list (nothing while it is not wired in).
    void vyber();

signals:
    // A click on an entry of the box's own list.
    void klikPolozky(int index);

private:
    QString rezim_;
};

// The pick button beside a CenikCombo.
class CenikTlacitko : public QToolButton {
    Q_OBJECT
public:
    CenikTlacitko(CenikCombo *combo, QWidget *parent = nullptr);
};

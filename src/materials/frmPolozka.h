// The item editor of the price list: code, name, price, unit, group and two pictures of a
// new item or of the item selected in the price-list window.
#pragma once

#include "platform/upravitelny_seznam.h"

#include <QDialog>
#include <QString>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class frmCenik;

class frmPolozka : public QDialog {
    Q_OBJECT
public:
    explicit frmPolozka(frmCenik *cenik);

    QString Tag;  // "UPoložky" while an existing item is edited, "" for a new one

    QFrame *fraNCenik;  // objectName "fraNCeník"
    QString fraNCenikTag;  // "N" preview slot, "D" detail slot: where the gallery's choice goes
    QLineEdit *txtKod, *txtMaterial, *txtCenaCenik;
    UpravitelnySeznam *cmbJednotka;
    QRadioButton *optCZ[3];  // "plošný materiál", "hrana", "příslušenství"
    QWidget *Picture1, *Picture3;
    QLabel *Image1, *Image2;
    QLabel *lblO1, *lblO2;
    QPushButton *cmdUlozitC;  // objectName "cmdUložitC"
    QPushButton *cmdKonecC;

    // The item under edit, as stored: found by this name until it is saved.
    QString ulozenyNazev;
    qint64 ulozenyKod = 0;

    // Picture ids of the two slots; a changed text runs the Save check and redraws the slot.
    void nastavO1(const QString &id);
    void nastavO2(const QString &id);

    void pravidloUlozeni();
    // Validates and stores; the refusals show their messages and store nothing.
    void UlozeniPolozky();
    // A click on a picture slot: the picture gallery for that slot ("N" or "D").
    void otevriGalerii(const QString &slot);

    // Where a picture of w x h twips is shown in a 2055 x 1695 slot (longer side 1700).
    static QRectF umisteniVSlotu(double w, double h);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void prekresliSlot(QLabel *id, QLabel *obrazek);
    // Esc closes, Enter saves while Save is enabled; true when the key was used up.
    bool klavesa(QKeyEvent *event);
    QString skupina() const;
    void odmitni(const QString &text, const QString &titulek, QLineEdit *pole, bool zakazatUlozeni);

    frmCenik *cenik_;
};

namespace cenik {

// The editor for a new item, modal over the price list.
void NovaPolozka(frmCenik &cenik);
// The editor filled from the selected item (nothing when none is selected).
void UpraveniPolozky(frmCenik &cenik);
// Deletes the selected item after a question and selects its neighbour.
void OdstraneniPolozky(frmCenik &cenik);

}  // namespace cenik

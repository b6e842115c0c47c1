// The offcut panel of the edit dialog: length, width, material and count of a stock piece,
// a preview of it to scale over the wood grain, and Save, which adds the piece or rewrites
// the edited one (asking before two equal pieces are put together). After a save the stock
// window's list is refilled.
#pragma once

#include "orders/frmNovy.h"

class CenikCombo;
class NahledBox;
class QLineEdit;
class QPushButton;

class fraNSklad : public NovyPanel {
    Q_OBJECT
public:
    explicit fraNSklad(frmNovy *dlg);

    QLineEdit *txtXSklad;
    QLineEdit *txtYSklad;
    CenikCombo *txtMaterialSklad;  // picks from the price list in mode "VM"; its list stays empty
    QLineEdit *txtPocetSklad;
    QLabel *Label46;
    NahledBox *pctDeskaSklad;
    QPushButton *cmdKonecS;
    QPushButton *cmdUSklad;

    // Decides from the boxes whether Save is available and draws the preview.
    void NahledOdrezku();

private:
    void zmena();
    void uloz();
};

namespace sklad {

// The longest material name the stock takes (characters).
constexpr int kNejdelsiMaterial = 100;

// Saves the panel's piece as a new one; the dialog stays open for the next size.
void PridejOdrezekDoSkladu(fraNSklad &p);
// Saves the edited piece (its former key parked in the settings, section Sklad); a save
// that is carried out closes the dialog.
void UpravOdrezekVeSkladu(fraNSklad &p);

}  // namespace sklad

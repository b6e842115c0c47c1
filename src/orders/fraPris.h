// The accessory panel of the edit dialog: name, quantity, unit and unit price.
#pragma once

#include "orders/frmNovy.h"
#include "platform/upravitelny_seznam.h"

class QLineEdit;
class QPushButton;
class CenikCombo;
class CenikTlacitko;

class fraPris : public NovyPanel {
    Q_OBJECT
public:
    explicit fraPris(frmNovy *dlg);

    CenikCombo *txtNPrislusenstvi;
    CenikTlacitko *cmdCenikPrislusenstvi;
    QLineEdit *txtPocetPrislusenstvi;
    QLineEdit *txtCena;
    UpravitelnySeznam *txtJednotka;
    QPushButton *cmdKP;
    QPushButton *cmdUP;

    void pravidloUlozeni();

private:
    void uloz();
};

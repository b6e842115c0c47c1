// The sheet-format panel of the edit dialog.
#pragma once

#include "orders/frmNovy.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class CenikCombo;
class CenikTlacitko;
class NahledBox;

class fraMaterial : public NovyPanel {
    Q_OBJECT
public:
    // Takes the dialog the panel belongs to. The widget pointers below are public, so code outside
    // the panel can read and fill them directly.
    explicit fraMaterial(frmNovy *dlg);

    QLineEdit *txtFX;
    QLineEdit *txtFY;
    CenikCombo *txtFormat;
    CenikTlacitko *cmdCenikFormat;
    QLineEdit *txtFCena;
    QCheckBox *chOVFormat;
    NahledBox *pctDF;
    QPushButton *cmdFormatStorno;
    QPushButton *cmdFormatUlozit;

private:
    // Private, so only the panel's own code can call it.
    void uloz();
};

// The order panel of the edit dialog: name and note of an order.
#pragma once

#include "orders/frmNovy.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class fraZakazka : public NovyPanel {
    Q_OBJECT
public:
    explicit fraZakazka(frmNovy *dlg);

    QLineEdit *txtZakazka;
    QPlainTextEdit *txtPoznamka;
    QPushButton *cmdZakazkaZpet;
    QPushButton *cmdZakazkaPouzit;

    // The save routines of the two order modes belong to the order commands, which set
    // them once at start-up.
    static inline std::function<void(frmNovy &)> UlozNovouZakazku;
    static inline std::function<void(frmNovy &)> UlozUpravuZakazky;

    void pravidloUlozeni();

private:
    void uloz();
};

// The two cut-plan panels of the edit dialog: the choice of sheet format, cutting mode
// and alternative start (fraVolbaNP), and the run's progress with its cancel (fraOptimalizace).
#pragma once

#include "orders/frmNovy.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

class fraVolbaNP : public NovyPanel {
    Q_OBJECT
public:
    explicit fraVolbaNP(frmNovy *dlg);

    QComboBox *cmbMaterialNP;
    QComboBox *cmbZpusobRezani;
    QSlider *slVolba;
    QPushButton *cmdStornoVNP;
    QPushButton *cmdOKNP;

    // Adds a sheet format; the item keeps the format's ID, so two formats with equal
    // texts stay apart.
    void pridejFormat(const QString &text, qint64 id);

    void cmbMaterialNP_Click();
    void cmdOKNP_Click();
    void cmdStornoVNP_Click();
};

class fraOptimalizace : public NovyPanel {
    Q_OBJECT
public:
    explicit fraOptimalizace(frmNovy *dlg);

    QLabel *imgIkona;
    QProgressBar *ProgressBar1;
    QLabel *lblNP;
    QPushButton *cmdStornoNP;

    void nastavText(const QString &text);  // lblNP, centred and sized to its text
    void cmdStornoNP_Click();
};

namespace cutplan {

// The main window's mode tag (a stand-in when there is no main window, as in tests).
QString &tagHlavnihoOkna();

}  // namespace cutplan

// The two cut-plan panels of the edit dialog: the choice of sheet format, cutting mode
// and alternative start (fraVolbaNP), and the run's progress with its cancel (fraOptimalizace).
#pragma once

#include "cutplan/cutplan_command.h"
#include "orders/frmNovy.h"

#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

class fraVolbaNP : public NovyPanel {
    Q_OBJECT
public:
    fraVolbaNP(frmNovy *dlg, const QString &zakazka);

    QComboBox *cmbMaterialNP;
    QComboBox *cmbZpusobRezani;
    QSlider *slVolba;
    QPushButton *cmdStornoVNP;
    QPushButton *cmdOKNP;

    // Adds a sheet format; the item keeps the format's ID, so two formats with equal
    // texts stay apart.
    void pridejFormat(const QString &text, qint64 id);
    // The choice once "Pokračuj" closed the panel; nothing when it was abandoned.
    std::optional<cutplan::ZadaniNP> volba() const;

    void cmbMaterialNP_Click();
    void cmdOKNP_Click();
    void cmdStornoVNP_Click();

private:
    QString zakazka_;
    bool pokracovat_ = false;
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

// The main window's mode tag: the choice recorded as the mode's text, or "Storno" when
// it was abandoned; kept until the next choice (a stand-in when there is no main window).
QString &tagHlavnihoOkna();

}  // namespace cutplan

// The board panel of the edit dialog: sizes, name, count, sheet format, grain, the four
// edges and the preview.
#pragma once

#include "orders/frmNovy.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class NahledBox;

class fraPlMat : public NovyPanel {
    Q_OBJECT
public:
    explicit fraPlMat(frmNovy *dlg);

    QLineEdit *txtX;
    QLineEdit *txtY;
    QComboBox *txtPM;
    QLineEdit *txtPocetMaterial;
    QComboBox *cmbMaterial;  // item data: the format's ID
    QCheckBox *chOV;
    std::array<QComboBox *, 4> cmbH{};  // item data: the edge's ID
    NahledBox *pctZB;
    QPushButton *Command4;
    QPushButton *cmdUPM;

private:
    void uloz();
};

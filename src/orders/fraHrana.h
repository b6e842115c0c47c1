// The edge-material panel of the edit dialog.
#pragma once

#include "orders/frmNovy.h"

#include <QColor>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class CenikCombo;
class CenikTlacitko;

// The colour box: its background is the edge's colour; a click asks for another.
class BarvaBox : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    QColor barva() const;
    void nastavBarvu(const QColor &c);
signals:
    void klik();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class fraHrana : public NovyPanel {
    Q_OBJECT
public:
    explicit fraHrana(frmNovy *dlg);

    CenikCombo *cmbHrana;
    CenikTlacitko *cmdCenikHrana;
    QLineEdit *txtCenaHrany;
    BarvaBox *pctBarvaHrany;
    QLineEdit *txtPresahHrany;
    QPushButton *cmdZpetHrany;
    QPushButton *cmdUlozeniHrany;

    // The colour dialog, opened on the box's colour; nullopt on Cancel or failure.
    static inline std::function<std::optional<QColor>(const QColor &)> VyberBarvy;

    void pravidloUlozeni();

private:
    void vyberBarvu();
    void uloz();
};

// The options dialog "Možnosti...": every control shows one settings key; "Použít" writes
// them all, the font and colour pickers write theirs at once.
#pragma once

#include "platform/page_document.h"

#include <QDialog>
#include <QVector>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace app {

// The page-composition control of the label page: page 1 of its document shown whole.
class NahledStranky : public QWidget {
    Q_OBJECT
public:
    explicit NahledStranky(QWidget *parent = nullptr);
    pg::Document &dokument() { return dokument_; }
    // Where the page lies in the widget and how many pixels a twip is.
    QRectF oblastStranky() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    pg::Document dokument_;
};

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget *owner = nullptr);

    QTabWidget *tabNastaveni;
    QPushButton *cmdStorno, *cmdPouzit;

    // "Kalkulace"
    QComboBox *cmbMena;
    QLineEdit *txtDPH;
    QVector<QLineEdit *> txtSleva;  // 0 sheet material, 1 edges, 2 accessories
    QCheckBox *chZCR;               // never shown
    QLabel *lblCR;                  // never shown
    QLineEdit *txtCR;               // never shown
    // "Odřezky"
    QLineEdit *txtXZbytku, *txtYZbytku;
    QCheckBox *chOdrezky;
    // "Nářezové plány"
    QVector<QFrame *> pct;          // colour samples: boards, offcuts, waste
    QVector<QLabel *> lblRozmer;    // caption samples inside pct(0) and pct(1)
    QLineEdit *txtSR;
    QComboBox *cmbRozmery;
    QCheckBox *chZHran, *chZF;
    QVector<QRadioButton *> optVT;  // 1, 2, 4 sheets per A4
    // "Štítky"
    QVector<QLineEdit *> txtS;      // 0-5 paper, 7-12 print, 13-16 printer margins; [6] is null
    QVector<QLineEdit *> txtPS;     // paper columns, print columns, print rows
    NahledStranky *VSP;
    // "CNC"
    QLineEdit *txtSamovani;

    struct Zapis {
        QString section, key, value;
    };
    // What "Použít" writes, in its order, converted from the controls. Throws
    // jednotky::ChybaPrevodu when a number box holds no number.
    std::vector<Zapis> hodnotyKZapisu() const;

    void Form_Load();
    void Form_Activate();
    void cmdPouzit_Click();
    void cmdStorno_Click();
    // "Použít" is enabled exactly when txtDPH and txtCR hold text.
    void PravidloPouzit();
    void NahledRozvrzeniStitku();
    void lblRozmer_Click(int index);
    void pct_Click(int index);
    void tabNastaveni_Switch(int page);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void vytvorKalkulaci(QWidget *page);
    void vytvorOdrezky(QWidget *page);
    void vytvorNarezovePlany(QWidget *page);
    void vytvorStitky(QWidget *page);
    void vytvorCnc(QWidget *page);
    void vycentrujPopis(int index);
    bool aktivovano_ = false;
};

// Shows the options dialog modally over the owner; it is discarded when closed.
void ZobrazMoznosti(QWidget *owner);

}  // namespace app

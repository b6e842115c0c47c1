// The picture gallery frmObr (item pictures) and the schema gallery frmSchema (assembly
// schemas): one picture of the table at a time, paged by the scroll bar, with adding from
// an image file, deleting, copying to the clipboard and, when opened for picking, handing
// the chosen id back to the opener.
#pragma once

#include "store/obrazky_ceniku.h"

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;

namespace galerie {

// Where a pick goes: the id the opener holds now (its start position) and how the chosen
// id ("0" for none) is written back.
struct Cil {
    std::function<QString()> id;
    std::function<void(const QString &)> zapis;
};

}  // namespace galerie

struct RozdilyGalerie;

class frmGalerie : public QDialog {
    Q_OBJECT
public:
    frmGalerie(obrazky::Tabulka tabulka, QWidget *owner = nullptr);

    QWidget *Picture1;
    QLabel *Image1, *lblN, *lblN1;
    QScrollBar *HScroll1;
    QPushButton *cmdN, *Command2, *Command1, *cmdV, *cmdS;
    QMenu *menuSchranka;
    QAction *UDS;

    obrazky::Tabulka tabulka() const { return tabulka_; }
    void setCil(std::optional<galerie::Cil> cil) { cil_ = std::move(cil); }
    // The id of the picture shown ("" before one is shown).
    QString aktualniId() const { return HScroll1Tag_; }

    // Opening: position maximum, start position from the opener's id, first picture.
    void nacti();
    // Shows the picture at position k (1..n).
    void ukaz(int k);

    void cmdN_Click();      // "Přidat"
    void Command2_Click();  // "Smazat"
    void Command1_Click();  // pick none
    void cmdV_Click();      // "Vložit"
    void UDS_Click();       // "Uložení do schránky"

    // Where a picture of w x h twips is shown in the 4935 x 4935 area (small ones keep
    // their size).
    static QRectF umisteni(double w, double h);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void nastav(const RozdilyGalerie &rozdily);

private:
    obrazky::Zobrazeni priprav(const QByteArray &bajty) const;
    void prazdna();
    void zapis(const QString &id);

    obrazky::Tabulka tabulka_;
    std::optional<galerie::Cil> cil_;
    QString HScroll1Tag_;
};

// The two galleries: captions, sizes and texts of their own.
class frmObr : public frmGalerie {
    Q_OBJECT
public:
    explicit frmObr(QWidget *owner = nullptr);
};

class frmSchema : public frmGalerie {
    Q_OBJECT
public:
    explicit frmSchema(QWidget *owner = nullptr);
};

namespace galerie {

// Shows the gallery modally; with a target it picks into it, without one it is opened for
// browsing ("Vložit" and the pick-none button disabled).
void OtevriGalerii(obrazky::Tabulka tabulka, QWidget *owner, std::optional<Cil> cil);

}  // namespace galerie

// The price-list window: items of one group or of all, in the stored order, with the
// selected item's code, prices and picture; searched by name or code, filtered by a
// contained text. Browse mode (Tag "") edits, prints, backs up and restores the price
// list; pick mode (Tag "VF", "VH", "EP", "VM") hands the chosen item back to its caller.
#pragma once

#include "orders/cenik_combo.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QKeyEvent;
class QToolBar;
class QPixmap;

namespace cenik {

// The item whose details were shown last (for the whole run).
extern QString ZobrazenaPolozkaCeniku;

// What a pick hands back: the item's name, its price as "0.00" without currency, its unit.
using Vyber = ::VyberCeniku;

}  // namespace cenik

class frmCenik : public QDialog {
    Q_OBJECT
public:
    explicit frmCenik(QWidget *owner = nullptr);
    ~frmCenik() override;

    QString Tag;  // "" browse, "VM", "VF", "VH", "EP" pick

    QMenuBar *menuBar;
    QMenu *Polozka, *VB, *RZ, *Hled, *Data, *TiskN, *TiskObr;
    QAction *Nova, *Upravit, *Smazat, *KC;
    QAction *PM, *DM, *Prislusenstvi, *VSE;
    QAction *N, *K, *J, *C;
    QAction *HNazev, *HKod;  // objectNames "HNázev", "HKód"
    QAction *ZD, *OZ, *TiskPK, *TiskObrazku, *UDS;
    QToolBar *tbVardek;
    QLineEdit *txtMaterial;
    QPushButton *chVyber;
    QListWidget *lstCenik;
    QLabel *lblKod, *lblCena, *lblDPHNazev, *lblCenaDPH;
    QPushButton *cmdVlozit;  // objectName "cmdVložit"
    QWidget *Picture2;
    QLabel *img1;
    QLineEdit *txtCena, *txtJednotka;
    QLabel *lblObr1, *lblObr2;

    // Toolbar button by key ("NPoložka", "UPoložky", "OPoložky", "ZD", "OZ", "TiskPC", "Konec").
    QAction *klavesa(const QString &key) const;

    // Refills the list from the stored group and order and selects its first entry.
    void NaplneniCeniku();
    // Stores the checked group and order (Setting2 Vyber, Razeni).
    void UlozeniVyberuCeniku();
    void ZakazaniPrikazuCeniku();
    void PovoleniPrikazuCeniku();

    // Selects the entry of exactly that text (none: the selection stays).
    void vyberPolozku(const QString &nazev);
    // The selected entry's text, "" when none.
    QString vybranyNazev() const;

    // Picture ids of the selected item; a changed text redraws the preview or the
    // detail affordance.
    void nastavObr1(const QString &id);
    void nastavObr2(const QString &id);

    // Backup and restore of the price list ("&Data" menu, keys "ZD" and "OZ").
    void ZD_Click();
    void OZ_Click();
    void cmdVlozit_Click();
    void img1_Click();
    void chVyber_Click();
    // The pick made (pick mode), none before one is made.
    std::optional<cenik::Vyber> vyber() const { return vyber_; }

    // The detail picture view (the program's picture preview), filled by the program.
    static inline std::function<void(QWidget *owner, const QPixmap &obrazek, const QString &titulek)> ZobrazDetail;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void vytvorMenu();
    void vytvorNastrojovouListu();
    void zaskrtniJedno(QAction *a, const QList<QAction *> &skupina);
    void volbaSkupinyNeboRazeni(QAction *a, const QList<QAction *> &skupina);
    void volbaHledani(QAction *a);
    void lstCenik_Change();
    void txtMaterial_Change();
    void prvniZnak(const QString &znak);
    void vyberPodlePredpony(const QString &predpona);
    void prekresliNahled();
    void prekresliDetail();
    void TiskObrazku_Click();
    void UDS_Click();
    // Runs a command; a database failure is reported (as a failed read when `jenCteni`).
    void spust(const std::function<void()> &prikaz, bool jenCteni = false);
    // Esc, Enter and the first-character search; true when the key was used up.
    bool obsluhaKlavesy(QKeyEvent *k);

    QList<QAction *> tlacitka_;
    std::optional<cenik::Vyber> vyber_;
    bool plneni_ = false;
};

namespace cenik {

// Opens the price list for browsing over the main window (all groups, search by name).
void OtevreniCeniku(QWidget *hlavniOkno);
// Opens the price list for picking in mode "VF", "VH", "EP" or "VM" with the entry equal
// to the calling field's text selected; the pick, or none when the window was closed.
std::optional<Vyber> VyberZCeniku(QWidget *owner, const QString &rezim, const QString &textPole);
// The accessory panel's preparation: the group "P" is stored, the order is kept; gives the
// names of the items of that group in that order (a failed read is reported, none given).
QStringList PripravCenikProPrislusenstvi();
// The group item that a pick mode checks ("VM", "VF" PM; "VH" DM; "EP" Prislusenstvi).
QString skupinaRezimu(const QString &rezim);

}  // namespace cenik

/*
 * Runs the price list dialog of materials: a list of item names filtered by group and sorted by a
 * column, with the selected item's code, price, VAT price and picture beside it. The group and
 * sort choices live in settings section Setting2, under the keys Vyber and Razeni. Menu choices
 * write them, and NaplneniCeniku reads them back, ticks the matching actions and refills the list.
 * A selection change then fills the labels and hidden fields through lstCenik_Change. Toolbar
 * buttons only trigger the matching menu actions, and spust reports database errors of the item
 * commands. The cenik functions open the window to browse, to pick an item for a mode kept in Tag
 * (with the insert button shown), or only to read the accessory names.
 */
#include "materials/frmCenik.h"

#include "materials/cenik_data.h"
#include "materials/frmPolozka.h"
#include "materials/tisk_ceniku.h"
#include "platform/db.h"
#include "platform/faded_icon.h"
#include "platform/modalni.h"
#include "platform/tisk_obrazku.h"
#include "platform/twips.h"
#include "store/castky.h"
#include "store/chyby_databaze.h"
#include "store/obrazky_ceniku.h"
#include "store/settings.h"
#include "store/units.h"
#include "store/zaloha.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <cmath>

namespace cenik {
// Name of the item whose details were shown last, shared by every window; lstCenik_Change falls
// back to it when the selection empties or the selected name can't be read.
QString ZobrazenaPolozkaCeniku;
}

namespace {

// Settings section that holds the list's group (Vyber), its sort column (Razeni) and the currency
// (Mena).
const QString kSekce = QStringLiteral("Setting2");

// The preview area Picture2 (twips).
constexpr double kPlochaSirka = 5775;
constexpr double kPlochaVyska = 4575;

// Currency text appended to the shown prices, read afresh from the settings on each call.
QString mena() { return nastaveni::CteniNastaveni(kSekce, QStringLiteral("Mena")); }

// The main window's pointer: the hourglass while the list is filled and the window is open.
class Presypaci {
public:
    // Climbs to the top-level window so the hourglass covers the whole main window, not just the
    // widget passed; a null widget means no cursor change at all.
    explicit Presypaci(QWidget *okno) : okno_(okno) {
        while (okno_ && okno_->parentWidget()) okno_ = okno_->parentWidget();
        if (okno_) okno_->setCursor(Qt::WaitCursor);
    }
    // Restores the pointer when the guard leaves scope, also when an exception leaves it.
    ~Presypaci() {
        if (okno_) okno_->unsetCursor();
    }

private:
    QWidget *okno_;
};

// Builds the boxed, centred value label used for the code and the prices; the tooltip names the
// value.
QLabel *ramecek(QWidget *rodic, const QString &jmeno, const QString &tip) {
    auto *l = new QLabel(rodic);
    l->setObjectName(jmeno);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    return l;
}

// Places a widget by the twips coordinates of the layout, each value converted to pixels on its
// own.
void umisti(QWidget *w, double l, double t, double sirka, double vyska) {
    w->setGeometry(twips::toPixels(l), twips::toPixels(t), twips::toPixels(sirka), twips::toPixels(vyska));
}

}  // namespace

// vytvorMenu must run before the toolbar is built, because the toolbar buttons trigger its actions
// and the client area starts below the menu bar's height.
frmCenik::frmCenik(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmCenik"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Ceník vardekových materiálů"));

    vytvorMenu();
    auto *klient = new QWidget(this);
    klient->setObjectName(QStringLiteral("klient"));
    const int menuVyska = menuBar->sizeHint().height();
    // Everything up to the list's bottom edge (6615 twips) and a margin below it.
    const int sirka = twips::toPixels(10815 - 90);
    const int vyska = twips::toPixels(6615 + 150);
    klient->setGeometry(0, menuVyska, sirka, vyska);
    menuBar->setGeometry(0, 0, sirka, menuVyska);
    // The window is exactly the menu bar plus the client area and cannot be resized.
    setFixedSize(sirka, menuVyska + vyska);

    tbVardek = new QToolBar(klient);
    tbVardek->setObjectName(QStringLiteral("tbVardek"));
    tbVardek->setGeometry(0, 0, sirka, twips::toPixels(540));
    vytvorNastrojovouListu();

    auto popisek = [&](const QString &text, double l, double t) {
        auto *p = new QLabel(text, klient);
        p->move(twips::toPixels(l), twips::toPixels(t));
        p->adjustSize();
        return p;
    };
    popisek(QStringLiteral("Vyber vše co obsahuje:"), 120, 600);
    txtMaterial = new QLineEdit(klient);
    txtMaterial->setObjectName(QStringLiteral("txtMaterial"));
    umisti(txtMaterial, 120, 795, 2655, 360);
    chVyber = new QPushButton(QStringLiteral("Vyber"), klient);
    chVyber->setObjectName(QStringLiteral("chVyber"));
    chVyber->setCheckable(true);
    // Enabled only while the search box has text (see txtMaterial_Change); when checked, it
    // narrows the list to names containing that text.
    chVyber->setEnabled(false);
    chVyber->setAutoDefault(false);
    umisti(chVyber, 3000, 795, 1335, 375);
    popisek(QStringLiteral("Položka:"), 120, 1245);
    lstCenik = new QListWidget(klient);
    lstCenik->setObjectName(QStringLiteral("lstCenik"));
    lstCenik->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCenik->setContextMenuPolicy(Qt::CustomContextMenu);
    umisti(lstCenik, 120, 1485, 4215, 5130);

    popisek(QStringLiteral("Kód:"), 4530, 600);
    lblKod = ramecek(klient, QStringLiteral("lblKod"), QStringLiteral("Kód položky"));
    umisti(lblKod, 4530, 795, 1335, 360);
    popisek(QStringLiteral("bez DPH:"), 6030, 600);
    lblCena = ramecek(klient, QStringLiteral("lblCena"), QStringLiteral("Cena položky bez DPH"));
    umisti(lblCena, 6030, 795, 2055, 360);
    // The caption carries the VAT rate as it is when the window is built.
    lblDPHNazev = popisek(QStringLiteral("Cena s DPH (") + jednotky::TextCisla(castky::SazbaDph()) + QStringLiteral("%)"),
                          8250, 600);
    lblDPHNazev->setObjectName(QStringLiteral("lblDPHNazev"));
    lblCenaDPH = ramecek(klient, QStringLiteral("lblCenaDPH"), QStringLiteral("Cena položky s DPH"));
    QFont tucne = lblCenaDPH->font();
    tucne.setBold(true);
    lblCenaDPH->setFont(tucne);
    umisti(lblCenaDPH, 8250, 795, 2055, 360);

    cmdVlozit = new QPushButton(klient);
    cmdVlozit->setObjectName(QStringLiteral("cmdVložit"));
    cmdVlozit->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdVlozit->setIconSize(QSize(20, 20));
    cmdVlozit->setToolTip(QStringLiteral("Vložení vybraného materiálu..."));
    cmdVlozit->setAutoDefault(false);
    umisti(cmdVlozit, 4530, 1320, 5835, 420);
    // Only VyberZCeniku shows it, so the insert button and Enter-to-insert exist only in pick
    // mode.
    cmdVlozit->hide();

    Picture2 = new QWidget(klient);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    umisti(Picture2, 4560, 1920, kPlochaSirka, kPlochaVyska);
    img1 = new QLabel(Picture2);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setScaledContents(true);
    img1->setFrameShape(QFrame::Box);
    img1->setContextMenuPolicy(Qt::CustomContextMenu);
    img1->hide();
    // Clicks on the picture reach eventFilter, which opens the detail picture.
    img1->installEventFilter(this);

    // These hidden fields carry the shown item's price text, its unit and its two picture ids.
    // cmdVlozit_Click hands back the first two, and nastavObr1 and nastavObr2 compare against the
    // last two to skip reloading.
    txtCena = new QLineEdit(klient);
    txtCena->setObjectName(QStringLiteral("txtCena"));
    txtCena->hide();
    txtJednotka = new QLineEdit(klient);
    txtJednotka->setObjectName(QStringLiteral("txtJednotka"));
    txtJednotka->hide();
    lblObr1 = new QLabel(klient);
    lblObr1->setObjectName(QStringLiteral("lblObr1"));
    lblObr1->hide();
    lblObr2 = new QLabel(klient);
    lblObr2->setObjectName(QStringLiteral("lblObr2"));
    lblObr2->hide();

    // The selection, not the current row: a mouse press moves the current row before it
    // selects, so the current row alone may still be unselected.
    connect(lstCenik, &QListWidget::itemSelectionChanged, this, [this] {
        // plneni_ is set while the list is cleared and refilled, so the many selection changes of
        // a refill don't each load an item; the row chosen afterwards loads once.
        if (!plneni_) lstCenik_Change();
    });
    // A double click edits the item; its database errors are reported as read errors.
    connect(lstCenik, &QListWidget::itemDoubleClicked, this,
            [this] { spust([this] { cenik::UpraveniPolozky(*this); }, true); });
    connect(lstCenik, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Polozka->popup(lstCenik->viewport()->mapToGlobal(p)); });
    connect(img1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { TiskObr->popup(img1->mapToGlobal(p)); });
    connect(txtMaterial, &QLineEdit::textChanged, this, &frmCenik::txtMaterial_Change);
    connect(chVyber, &QPushButton::clicked, this, &frmCenik::chVyber_Click);
    connect(cmdVlozit, &QPushButton::clicked, this, &frmCenik::cmdVlozit_Click);
    // Clearing the mode on close makes any later cmdVlozit_Click return without storing a choice.
    connect(this, &QDialog::finished, this, [this] { Tag.clear(); });

    // Keys typed in these controls pass through eventFilter first, so Esc, Enter and first-letter
    // search work wherever the focus is.
    for (QWidget *w : std::initializer_list<QWidget *>{txtMaterial, chVyber, lstCenik, cmdVlozit})
        w->installEventFilter(this);
    // Toolbar buttons get the same filter; widgetForAction gives null for an action without a
    // button, and such an action is skipped.
    for (QAction *a : tlacitka_)
        if (QWidget *b = tbVardek->widgetForAction(a)) b->installEventFilter(this);
}

frmCenik::~frmCenik() = default;

void frmCenik::vytvorMenu() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto menu = [this](const QString &jmeno, const QString &text) {
        QMenu *m = menuBar->addMenu(text);
        m->setObjectName(jmeno);
        return m;
    };
    // Each action's shortcut works in the whole window; an empty key sequence means the action has
    // no shortcut.
    auto polozka = [this](QMenu *m, const QString &jmeno, const QString &text, const QKeySequence &klavesa = {}) {
        QAction *a = m->addAction(text);
        a->setObjectName(jmeno);
        a->setShortcut(klavesa);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    // Checkable actions for the group, sort and search choices; after each click,
    // volbaSkupinyNeboRazeni and volbaHledani leave one action of its set ticked.
    auto volba = [&](QMenu *m, const QString &jmeno, const QString &text) {
        QAction *a = polozka(m, jmeno, text);
        a->setCheckable(true);
        return a;
    };

    Polozka = menu(QStringLiteral("Polozka"), QStringLiteral("&Položka"));
    Nova = polozka(Polozka, QStringLiteral("Nová"), QStringLiteral("&Nová "), QKeySequence(Qt::CTRL | Qt::Key_N));
    Polozka->addSeparator();
    Upravit = polozka(Polozka, QStringLiteral("Upravit"), QStringLiteral("&Upravit"), QKeySequence(Qt::CTRL | Qt::Key_U));
    Polozka->addSeparator();
    Smazat = polozka(Polozka, QStringLiteral("Smazat"), QStringLiteral("&Smazat"), QKeySequence(Qt::Key_Delete));
    Polozka->addSeparator();
    KC = polozka(Polozka, QStringLiteral("KC"), QStringLiteral("&Zavřít"), QKeySequence(Qt::CTRL | Qt::Key_Z));

    VB = menu(QStringLiteral("VB"), QStringLiteral("&Výběr"));
    PM = volba(VB, QStringLiteral("PM"), QStringLiteral("&Plošný materiál"));
    VB->addSeparator();
    DM = volba(VB, QStringLiteral("DM"), QStringLiteral("&Hrany"));
    VB->addSeparator();
    Prislusenstvi = volba(VB, QStringLiteral("Prislusenstvi"), QStringLiteral("Pří&slušenství"));
    VB->addSeparator();
    VSE = volba(VB, QStringLiteral("VSE"), QStringLiteral("&Vše"));

    RZ = menu(QStringLiteral("RZ"), QStringLiteral("Ř&azení"));
    N = volba(RZ, QStringLiteral("N"), QStringLiteral("&Název"));
    RZ->addSeparator();
    K = volba(RZ, QStringLiteral("K"), QStringLiteral("&Kód"));
    RZ->addSeparator();
    J = volba(RZ, QStringLiteral("J"), QStringLiteral("&Jednotka"));
    RZ->addSeparator();
    C = volba(RZ, QStringLiteral("C"), QStringLiteral("&Cena"));

    Hled = menu(QStringLiteral("Hled"), QStringLiteral("&Hledání"));
    HNazev = volba(Hled, QStringLiteral("HNázev"), QStringLiteral("dle &názvu položky"));
    Hled->addSeparator();
    HKod = volba(Hled, QStringLiteral("HKód"), QStringLiteral("dle &kódu"));

    Data = menu(QStringLiteral("Data"), QStringLiteral("&Data"));
    ZD = polozka(Data, QStringLiteral("ZD"), QStringLiteral("&Vytvoření zálohy"), QKeySequence(Qt::CTRL | Qt::Key_H));
    Data->addSeparator();
    OZ = polozka(Data, QStringLiteral("OZ"), QStringLiteral("&Vložení zálohovaných dat"), QKeySequence(Qt::CTRL | Qt::Key_V));

    TiskN = menu(QStringLiteral("TiskN"), QStringLiteral("&Tisk"));
    TiskPK = polozka(TiskN, QStringLiteral("TiskPK"), QStringLiteral("&Výpis položek"), QKeySequence(Qt::CTRL | Qt::Key_T));

    // The preview picture's context menu, not on the menu bar.
    TiskObr = new QMenu(QStringLiteral("TiskObr"), this);
    TiskObr->setObjectName(QStringLiteral("TiskObr"));
    TiskObrazku = polozka(TiskObr, QStringLiteral("TiskObrazku"), QStringLiteral("Tisk obrázku"));
    TiskObr->addSeparator();
    UDS = polozka(TiskObr, QStringLiteral("UDS"), QStringLiteral("Uložení do schránky"));

    // The menu bar's actions are the window's: their shortcuts act from every control.
    for (QAction *a : {Nova, Upravit, Smazat, KC, ZD, OZ, TiskPK}) addAction(a);

    // Item commands run through spust, so a database error is reported instead of escaping the
    // slot; adding and deleting count as writing, editing and printing as reading.
    connect(Nova, &QAction::triggered, this, [this] { spust([this] { cenik::NovaPolozka(*this); }); });
    connect(Upravit, &QAction::triggered, this, [this] { spust([this] { cenik::UpraveniPolozky(*this); }, true); });
    connect(Smazat, &QAction::triggered, this, [this] { spust([this] { cenik::OdstraneniPolozky(*this); }); });
    connect(KC, &QAction::triggered, this, &QDialog::close);
    const QList<QAction *> skupiny{PM, DM, Prislusenstvi, VSE};
    const QList<QAction *> razeni{N, K, J, C};
    // Each action captures its own set, so a click unticks only the rest of that set.
    for (QAction *a : skupiny)
        connect(a, &QAction::triggered, this, [this, a, skupiny] { volbaSkupinyNeboRazeni(a, skupiny); });
    for (QAction *a : razeni)
        connect(a, &QAction::triggered, this, [this, a, razeni] { volbaSkupinyNeboRazeni(a, razeni); });
    for (QAction *a : {HNazev, HKod}) connect(a, &QAction::triggered, this, [this, a] { volbaHledani(a); });
    connect(ZD, &QAction::triggered, this, &frmCenik::ZD_Click);
    connect(OZ, &QAction::triggered, this, &frmCenik::OZ_Click);
    connect(TiskPK, &QAction::triggered, this, [this] { spust([this] { cenik::TiskCeniku(*this); }, true); });
    connect(TiskObrazku, &QAction::triggered, this, &frmCenik::TiskObrazku_Click);
    connect(UDS, &QAction::triggered, this, &frmCenik::UDS_Click);
}

void frmCenik::vytvorNastrojovouListu() {
    // Toolbar buttons are separate actions that only trigger the menu action, so each command has
    // one handler; klavesa finds them by key, and they are enabled and disabled separately from
    // the menu actions.
    auto tlacitko = [this](const QString &key, const QString &tip, QStyle::StandardPixmap ikona, QAction *jako,
                           bool novy = false) {
        const QIcon obrazek = style()->standardIcon(ikona);
        // Disabled buttons show a faded icon, and the new-item button also carries a mark.
        QAction *a = tbVardek->addAction(platform::withFadedDisabled(novy ? platform::withNewMark(obrazek) : obrazek),
                                         QString());
        a->setObjectName(key);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, jako, &QAction::trigger);
        tlacitka_ << a;
    };
    tlacitko(QStringLiteral("NPoložka"), QStringLiteral("Přidání nové položky (CTRL+N)"), QStyle::SP_FileIcon, Nova,
             true);
    tlacitko(QStringLiteral("UPoložky"), QStringLiteral("Upravení položky (CTRL+U)"), QStyle::SP_FileDialogDetailedView,
             Upravit);
    tlacitko(QStringLiteral("OPoložky"), QStringLiteral("Odstranění položky (Del)"), QStyle::SP_TrashIcon, Smazat);
    tbVardek->addSeparator();
    tlacitko(QStringLiteral("ZD"), QStringLiteral("Vytvoření zálohy (Ctrl+H)"), QStyle::SP_DialogSaveButton, ZD);
    tlacitko(QStringLiteral("OZ"), QStringLiteral("Vložení zálohovaných dat (Ctrl+V)"), QStyle::SP_DialogOpenButton, OZ);
    tbVardek->addSeparator();
    tlacitko(QStringLiteral("TiskPC"), QStringLiteral("Tisk položek ceníku (CTRL+T)"), QStyle::SP_FileDialogContentsView,
             TiskPK);
    tlacitko(QStringLiteral("Konec"), QStringLiteral("Zavření ceníku"), QStyle::SP_DialogCloseButton, KC);
}

// Finds a toolbar action by its object name and returns null when no button has that name.
QAction *frmCenik::klavesa(const QString &key) const {
    for (QAction *a : tlacitka_)
        if (a->objectName() == key) return a;
    return nullptr;
}

// Runs a command and turns a database error into a report instead of an exception; jenCteni only
// decides whether the report calls it reading or writing. Other exception types pass through.
void frmCenik::spust(const std::function<void()> &prikaz, bool jenCteni) {
    try {
        prikaz();
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, jenCteni ? store::Operace::Cteni : store::Operace::Zapis);
    }
}

void frmCenik::zaskrtniJedno(QAction *a, const QList<QAction *> &skupina) {
    // Ticks a and unticks every other action of the set.
    for (QAction *b : skupina) b->setChecked(b == a);
}

void frmCenik::volbaSkupinyNeboRazeni(QAction *a, const QList<QAction *> &skupina) {
    // The action toggled itself: a checked one that was clicked is now unchecked.
    if (!a->isChecked()) {
        // Ticking it again keeps one choice of the set ticked, and the list is not refilled
        // because nothing changed.
        a->setChecked(true);
        return;
    }
    // The choice is saved before the refill because NaplneniCeniku reads it back from the
    // settings, not from the actions.
    zaskrtniJedno(a, skupina);
    UlozeniVyberuCeniku();
    NaplneniCeniku();
}

void frmCenik::volbaHledani(QAction *a) {
    if (!a->isChecked()) {
        a->setChecked(true);
        return;
    }
    zaskrtniJedno(a, {HNazev, HKod});
    // Search mode only changes how txtMaterial_Change reads the box, so the list is left as it is.
    UlozeniVyberuCeniku();
}

void frmCenik::UlozeniVyberuCeniku() {
    // Writes the first ticked group, in this order, as its stored code (Hrany as H, Příslušenství
    // as P); with none ticked, the stored value stays as it was.
    const std::pair<QAction *, const char *> skupiny[] = {{PM, "PM"}, {DM, "H"}, {Prislusenstvi, "P"}, {VSE, "VSE"}};
    for (const auto &[a, kod] : skupiny) {
        if (a->isChecked()) {
            nastaveni::ZapisNastaveni(kSekce, QStringLiteral("Vyber"), QString::fromLatin1(kod));
            break;
        }
    }
    // The sort column follows the same rule: with no sort action ticked, as OtevreniCeniku leaves
    // it, the stored column survives and NaplneniCeniku ticks it again.
    const std::pair<QAction *, const char *> razeni[] = {{N, "nazev"}, {K, "Kod"}, {C, "Cena"}, {J, "Jednotka"}};
    for (const auto &[a, sloupec] : razeni) {
        if (a->isChecked()) {
            nastaveni::ZapisNastaveni(kSekce, QStringLiteral("Razeni"), QString::fromLatin1(sloupec));
            break;
        }
    }
}

void frmCenik::NaplneniCeniku() {
    const QString skupina = nastaveni::CteniNastaveni(kSekce, QStringLiteral("Vyber"));
    const QString razeni = nastaveni::CteniNastaveni(kSekce, QStringLiteral("Razeni"));
    const std::pair<QAction *, const char *> razeniPolozky[] = {{N, "nazev"}, {K, "Kod"}, {C, "Cena"}, {J, "Jednotka"}};
    // Ticks the actions that match the stored values but unticks none; the others stay unticked
    // through zaskrtniJedno or because the window is fresh.
    for (const auto &[a, sloupec] : razeniPolozky)
        if (razeni == QLatin1String(sloupec)) a->setChecked(true);
    const std::pair<QAction *, const char *> skupiny[] = {{PM, "PM"}, {DM, "H"}, {Prislusenstvi, "P"}, {VSE, "VSE"}};
    for (const auto &[a, kod] : skupiny)
        if (skupina == QLatin1String(kod)) a->setChecked(true);

    QStringList nazvy;
    try {
        // Names come filtered by the stored group code and sorted by the stored column.
        nazvy = cenik::nazvyPolozek(skupina, razeni);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;  // the list as it was
    }
    // Drawn once, when it is whole.
    lstCenik->setUpdatesEnabled(false);
    plneni_ = true;
    lstCenik->clear();
    lstCenik->addItems(nazvy);
    plneni_ = false;
    // An empty list disables the item, backup and print commands and the choice menus, and clears
    // the labels; New and Close stay available.
    if (nazvy.isEmpty()) {
        ZakazaniPrikazuCeniku();
    } else {
        // Selecting row 0 after plneni_ is cleared lets the selection signal load and show the
        // first item.
        lstCenik->setCurrentRow(0);
        PovoleniPrikazuCeniku();
    }
    lstCenik->setUpdatesEnabled(true);
}

void frmCenik::ZakazaniPrikazuCeniku() {
    // Each key here names a button made in vytvorNastrojovouListu, so klavesa finds one for each.
    for (const char *k : {"UPoložky", "OPoložky", "ZD", "TiskPC"}) klavesa(QString::fromUtf8(k))->setEnabled(false);
    for (QAction *a : {Upravit, Smazat, ZD, TiskPK}) a->setEnabled(false);
    for (QMenu *m : {VB, RZ, Hled, TiskN}) m->menuAction()->setEnabled(false);
    lstCenik->setEnabled(false);
    lblKod->clear();
    lblCena->clear();
    lblCenaDPH->clear();
}

void frmCenik::PovoleniPrikazuCeniku() {
    for (const char *k : {"UPoložky", "OPoložky", "ZD", "TiskPC"}) klavesa(QString::fromUtf8(k))->setEnabled(true);
    for (QAction *a : {Upravit, Smazat, ZD, TiskPK}) a->setEnabled(true);
    for (QMenu *m : {VB, RZ, Hled, TiskN}) m->menuAction()->setEnabled(true);
    lstCenik->setEnabled(true);
}

// Returns the single selected name, or an empty string when nothing is selected.
QString frmCenik::vybranyNazev() const {
    const QList<QListWidgetItem *> vybrane = lstCenik->selectedItems();
    return vybrane.isEmpty() ? QString() : vybrane.front()->text();
}

// Selects the first row whose text equals the name exactly; when no row matches, the selection
// stays as it is.
void frmCenik::vyberPolozku(const QString &nazev) {
    for (int i = 0; i < lstCenik->count(); ++i) {
        if (lstCenik->item(i)->text() == nazev) {
            lstCenik->setCurrentRow(i);
            return;
        }
    }
}

// Loads the selected item by its name and fills the code, both prices, the hidden price and unit
// fields and the picture ids; after a read error everything stays as it was.
void frmCenik::lstCenik_Change() {
    const QString nazev = vybranyNazev();
    std::optional<cenik::Polozka> p;
    try {
        if (!nazev.isEmpty()) p = cenik::polozkaPodleNazvu(nazev);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    // When the remembered name is not in the current list, the fallback changes nothing and the
    // labels keep showing the last item.
    if (!p) {
        // Nothing (or nothing readable) is selected: back to the item shown last.
        vyberPolozku(cenik::ZobrazenaPolozkaCeniku);
        return;
    }
    const double sazba = castky::SazbaDph();
    const QString m = mena();
    const QString cena = cenik::textCeny(p->cena);
    lblKod->setText(QString::number(p->kod));
    lblCena->setText(cenik::popisCeny(cena, m, p->jednotka));
    // VAT on the price as shown, rounded to two decimals.
    lblCenaDPH->setText(cenik::popisCeny(cenik::textCenySDph(castky::Zaokrouhli(p->cena, 2), sazba), m, p->jednotka));
    txtJednotka->setText(p->jednotka);
    txtCena->setText(cena);
    // The name is remembered only after its item was read, so the fallback always names an item
    // that was actually shown.
    cenik::ZobrazenaPolozkaCeniku = nazev;
    nastavObr1(QString::number(p->obr1));
    // A second picture id of 0 means there is no detail picture; the empty id turns off the detail
    // cursor and tip.
    nastavObr2(p->obr2 != 0 ? QString::number(p->obr2) : QString());
}

void frmCenik::nastavObr1(const QString &id) {
    // The same id as before skips the redraw, so moving between items that share a picture reads
    // nothing from the database.
    if (lblObr1->text() == id) return;
    lblObr1->setText(id);
    prekresliNahled();
}

void frmCenik::nastavObr2(const QString &id) {
    if (lblObr2->text() == id) return;
    lblObr2->setText(id);
    prekresliDetail();
}

void frmCenik::prekresliNahled() {
    QByteArray bajty;
    try {
        // After a read error the bytes stay empty and are still passed on to the label.
        bajty = obrazky::BajtyObrazku(obrazky::Tabulka::Obrazky, lblObr1->text());
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
    }
    // Large pictures are shrunk to the area's height, small ones keep their size.
    obrazky::ZobrazVeStitku(img1, bajty, [](QSizeF v) {
        return obrazky::umisteniVPlose(v, QSizeF(kPlochaSirka, kPlochaVyska), kPlochaVyska, false);
    });
}

void frmCenik::prekresliDetail() {
    // The picture shows a help cursor and a tip only when there is a detail picture to open.
    if (lblObr2->text().isEmpty()) {
        img1->setCursor(Qt::ArrowCursor);
        img1->setToolTip(QString());
    } else {
        img1->setCursor(Qt::WhatsThisCursor);
        img1->setToolTip(QStringLiteral("kliknutím zobrazíte detail vybraného materiálu"));
    }
}

void frmCenik::img1_Click() {
    // Opens the detail picture through the ZobrazDetail callback; with no detail id, no readable
    // picture or no callback set, the click does nothing.
    if (lblObr2->text().isEmpty()) return;
    const QPixmap obr = obrazky::CelyObrazek(obrazky::Tabulka::Obrazky, lblObr2->text());
    if (obr.isNull() || !ZobrazDetail) return;
    ZobrazDetail(this, obr, vybranyNazev());
}

// Backs up the price list's data.
void frmCenik::ZD_Click() { store::VytvoreniZalohy(store::zalohaCeniku()); }

void frmCenik::OZ_Click() {
    store::DruhZalohy cenik = store::zalohaCeniku();
    // After the restore, the list is refilled from the restored data.
    cenik.poObnove = [this] { NaplneniCeniku(); };
    store::ObnovaZalohy(cenik);
}

void frmCenik::TiskObrazku_Click() {
    // Prints the full-size preview picture under the item's name; does nothing while no picture is
    // shown.
    if (img1->isHidden()) return;
    const QPixmap obr = obrazky::CelyObrazek(obrazky::Tabulka::Obrazky, lblObr1->text());
    if (!obr.isNull()) tiskobrazku::tiskni(obr, vybranyNazev());
}

void frmCenik::UDS_Click() {
    // Copies the full-size preview picture to the clipboard, under the same condition.
    if (img1->isHidden()) return;
    const QPixmap obr = obrazky::CelyObrazek(obrazky::Tabulka::Obrazky, lblObr1->text());
    if (!obr.isNull()) tiskobrazku::doSchranky(obr);
}

// Selects the first row whose name starts with the prefix, ignoring case; with rows Buk, Dub and
// dubová deska, "du" selects Dub. An empty prefix selects row 0, and no match leaves no current
// row.
void frmCenik::vyberPodlePredpony(const QString &predpona) {
    if (lstCenik->count() == 0) return;
    if (predpona.isEmpty()) {
        lstCenik->setCurrentRow(0);
        return;
    }
    for (int i = 0; i < lstCenik->count(); ++i) {
        if (lstCenik->item(i)->text().startsWith(predpona, Qt::CaseInsensitive)) {
            lstCenik->setCurrentRow(i);
            return;
        }
    }
    lstCenik->setCurrentRow(-1);
}

void frmCenik::txtMaterial_Change() {
    const QString text = txtMaterial->text();
    // In name mode the whole text is a prefix, and the focus returns to the box after the list
    // selection.
    if (HNazev->isChecked()) {
        vyberPodlePredpony(text);
        txtMaterial->setFocus();
    } else {
        // In code mode the leading number of the text is a code: "125" looks up item 125 and
        // selects the first row that starts with its name. Zero, fractions such as 12.5 and
        // magnitudes from 9e15 up are not looked up; the bound keeps whole doubles exact and
        // inside qint64.
        const double n = nastaveni::uvodniCislo(text);
        std::optional<cenik::Polozka> p;
        try {
            if (n != 0 && n == std::trunc(n) && std::fabs(n) < 9e15) p = cenik::polozkaPodleKodu(qint64(n));
        } catch (const db::Error &e) {
            store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        }
        // No item for the code leaves the selection as it is.
        if (p) {
            vyberPodlePredpony(p->nazev);
            txtMaterial->setFocus();
        }
    }
    // Changing the text while the filter is on turns it off and refills the whole list, so the
    // filter never shows names for an older text.
    chVyber->setEnabled(!text.isEmpty());
    if (chVyber->isChecked()) {
        chVyber->setChecked(false);
        chVyber_Click();
    }
}

void frmCenik::chVyber_Click() {
    // When checked, the list holds only names containing the box text and command enabling is left
    // alone; an empty result leaves the labels showing the last item.
    if (chVyber->isChecked()) {
        QStringList nazvy;
        try {
            nazvy = cenik::nazvyObsahujici(txtMaterial->text());
        } catch (const db::Error &e) {
            store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
            return;
        }
        plneni_ = true;
        lstCenik->clear();
        lstCenik->addItems(nazvy);
        plneni_ = false;
        if (!nazvy.isEmpty()) lstCenik->setCurrentRow(0);
    } else {
        // When unchecked, the full list returns under the hourglass, from the stored group and
        // sort.
        Presypaci kurzor(parentWidget());
        NaplneniCeniku();
    }
}

void frmCenik::prvniZnak(const QString &znak) {
    // Called for each printable key typed in a watched control; moves the focus to the list unless
    // the list is disabled.
    vyberPodlePredpony(znak);
    if (lstCenik->isEnabled()) lstCenik->setFocus();
}

void frmCenik::cmdVlozit_Click() {
    const QString nazev = vybranyNazev();
    if (nazev.isEmpty()) return;
    if (cenik::skupinaRezimu(Tag).isEmpty()) return;  // browse mode: nothing to hand back
    // The price text and unit come from the hidden fields, which lstCenik_Change filled for this
    // selection; accept ends the modal run so the caller can read them.
    vyber_ = cenik::Vyber{nazev, txtCena->text(), txtJednotka->text()};
    accept();
}

// Keys that reach the window itself get the same handling as keys typed in the watched controls.
void frmCenik::keyPressEvent(QKeyEvent *event) {
    if (!obsluhaKlavesy(event)) QDialog::keyPressEvent(event);
}

// Returns true only for Esc and Enter, which it uses up: Esc closes, and Enter inserts in pick
// mode and otherwise does nothing, so Enter never presses a default button. A printable key
// without Ctrl or Alt searches by its first character and still goes on to the control.
bool frmCenik::obsluhaKlavesy(QKeyEvent *k) {
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (cmdVlozit->isVisible()) cmdVlozit_Click();
        return true;
    }
    const QString text = k->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    prvniZnak(text.left(1));
    return false;
}

bool frmCenik::eventFilter(QObject *watched, QEvent *event) {
    // Picture clicks act on left-button release, and the event always continues to the label.
    if (watched == img1) {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            img1_Click();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && watched == txtMaterial) {
        // The window's shortcuts (Del, Ctrl+V, Ctrl+Z...) win over the search box's own.
        const QKeySequence stisk(static_cast<QKeyEvent *>(event)->keyCombination());
        // Eating the override stops the box from claiming the key, so the window action with that
        // shortcut fires instead.
        for (QAction *a : actions())
            if (a->shortcut() == stisk) return true;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // The window sees every key of its controls first.
    const bool hotovo = obsluhaKlavesy(static_cast<QKeyEvent *>(event));
    // The list takes a character as the search just made; the search box adds it to its
    // text and searches with the whole text.
    return hotovo || (watched == lstCenik && !static_cast<QKeyEvent *>(event)->text().isEmpty() &&
                      static_cast<QKeyEvent *>(event)->text().at(0).isPrint());
}

namespace cenik {

// Maps a pick mode to the object name of the group action the window opens with: VM and VF to PM,
// VH to DM, EP to Prislusenstvi. Any other mode, the empty one included, means browsing.
QString skupinaRezimu(const QString &rezim) {
    if (rezim == QLatin1String("VM") || rezim == QLatin1String("VF")) return QStringLiteral("PM");
    if (rezim == QLatin1String("VH")) return QStringLiteral("DM");
    if (rezim == QLatin1String("EP")) return QStringLiteral("Prislusenstvi");
    return {};
}

// Opens the list to browse all groups, searching by name; the stored group becomes VSE, while the
// stored sort column is kept.
void OtevreniCeniku(QWidget *hlavniOkno) {
    frmCenik okno(hlavniOkno);
    for (QAction *a : {okno.PM, okno.DM, okno.Prislusenstvi}) a->setChecked(false);
    okno.VSE->setChecked(true);
    okno.HNazev->setChecked(true);
    okno.UlozeniVyberuCeniku();
    Presypaci kurzor(hlavniOkno);
    okno.NaplneniCeniku();
    modalni::exec(okno);
}

// Opens the list for picking in the mode's group and preselects the item named textPole when it is
// listed, then returns what cmdVlozit_Click stored. An unknown mode returns nullopt without
// opening a window.
std::optional<Vyber> VyberZCeniku(QWidget *owner, const QString &rezim, const QString &textPole) {
    const QString skupina = skupinaRezimu(rezim);
    if (skupina.isEmpty()) return std::nullopt;
    frmCenik okno(owner);
    okno.Tag = rezim;
    okno.cmdVlozit->show();
    // The mode's group is written to the settings as well, so this filling and later windows read
    // it from there.
    okno.findChild<QAction *>(skupina)->setChecked(true);
    okno.HNazev->setChecked(true);
    okno.UlozeniVyberuCeniku();
    {
        Presypaci kurzor(owner);
        okno.NaplneniCeniku();
        okno.vyberPolozku(textPole);
        modalni::exec(okno);
        QCoreApplication::processEvents();
    }
    return okno.vyber();
}

// Builds a window that is never shown, only to store the accessory group together with the kept
// sort column, then returns those names. A read error gives an empty list, and the stored group
// stays P afterwards.
QStringList PripravCenikProPrislusenstvi() {
    frmCenik okno;
    okno.Prislusenstvi->setChecked(true);
    okno.HNazev->setChecked(true);
    okno.UlozeniVyberuCeniku();
    try {
        return nazvyPolozek(nastaveni::CteniNastaveni(kSekce, QStringLiteral("Vyber")),
                            nastaveni::CteniNastaveni(kSekce, QStringLiteral("Razeni")));
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return {};
    }
}

}  // namespace cenik

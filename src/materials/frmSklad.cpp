/*
 * Builds and runs the offcut stock window: a toolbar of drawn icons, a material-filter toggle, a
 * four-column grid, and a menu whose shortcuts work without a menu bar. NaplnSkladOdrezku reads
 * the rows through NactiOdrezky, using the sort field RazeniSkladu and the optional material
 * filter. radky_ keeps those stored rows in grid order, so a grid row index leads back to its
 * Odrezek. zobraz registers the window in a static slot for the length of its modal run, so the
 * free functions NaplnSkladOdrezku and SmazOdrezkyZeSkladu can reach it; with no window open they
 * do nothing. Grid clicks and refills switch the commands for the current row on and off through
 * nastavPrikazy.
 */
#include "materials/frmSklad.h"

#include "materials/fraNSklad.h"
#include "materials/sklad_tisk.h"
#include "orders/cenik_combo.h"
#include "platform/faded_icon.h"
#include "platform/list_grid.h"
#include "platform/modalni.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/nahled_ovladani.h"
#include "store/settings.h"
#include "store/units.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>

namespace sklad {

// Set back to "material" by each OtevriSkladOdrezku; SeradPodleSloupce replaces it with the field
// name of the clicked column.
QString RazeniSkladu = QStringLiteral("material");

namespace {

// A function-local static, so the slot exists on first use. zobraz sets it and then restores the
// earlier value, and the destructor clears it while it still points at the window being destroyed.
frmSklad *&otevreneOkno() {
    static frmSklad *w = nullptr;
    return w;
}

// The four texts of a grid row.
QVector<QVariant> textyRadku(const Odrezek &o) {
    // The sizes pass through the length formatter, so the grid shows rounded texts;
    // UpraveniOdrezku therefore takes the exact values from radky_ rather than from the grid.
    return {o.material, jednotky::FormatujDelku(o.x), jednotky::FormatujDelku(o.y), jednotky::TextPoctu(double(o.pocet))};
}

// Paints a 24 x 24 icon for a toolbar key on a transparent pixmap; a key not listed here gives a
// blank icon.
QIcon ikona(const QString &key) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor deska(210, 170, 110), hrana(120, 80, 30), ink(30, 60, 120);
    // The board shape shared by the add, edit and delete icons, each of which draws its own mark
    // over it.
    auto kus = [&] {
        p.setPen(QPen(hrana, 1));
        p.setBrush(deska);
        p.drawRect(QRectF(2, 7, 16, 11));
    };
    if (key == QLatin1String("PO")) {
        kus();
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(QPointF(18, 2), QPointF(18, 12));
        p.drawLine(QPointF(13, 7), QPointF(23, 7));
    } else if (key == QLatin1String("UO")) {
        kus();
        p.setPen(QPen(ink, 3));
        p.drawLine(QPointF(10, 21), QPointF(22, 5));
    } else if (key == QLatin1String("SO")) {
        kus();
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(QPointF(12, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(12, 22));
    } else if (key == QLatin1String("TiskMS")) {
        app::kresliIkonuNahledu(p, QStringLiteral("TISK"));
    } else if (key == QLatin1String("Konec")) {
        p.setPen(QPen(hrana, 1));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(5, 2, 12, 20));
        p.setBrush(QColor(240, 200, 80));
        p.drawEllipse(QPointF(14, 12), 1.5, 1.5);
    }
    return platform::withFadedDisabled(QIcon(pm));
}

// The dialog's outer size (8040 x 6240 twips) less its title bar and borders.
constexpr int kSirkaTw = 8040 - 90;
constexpr int kVyskaTw = 6240 - 400;
// Height of the toolbar strip; the grid starts just below it and fills the rest of the height.
constexpr int kNastrojeTw = 480;

}  // namespace

// The sort is reset before the first fill, so every opening starts by material. The window lives
// on the stack: the call blocks until it is closed, and the window is destroyed on return. An
// empty mode leaves no row current.
void OtevriSkladOdrezku(QWidget *owner) {
    RazeniSkladu = QStringLiteral("material");
    frmSklad okno(owner);
    okno.NaplnSkladOdrezku(QString());
    okno.zobraz();
}

// Does nothing while no stock window is open.
void NaplnSkladOdrezku(const QString &mode) {
    if (frmSklad *w = frmSklad::aktualni()) w->NaplnSkladOdrezku(mode);
}

void SmazOdrezkyZeSkladu() {
    if (frmSklad *w = frmSklad::aktualni()) w->SmazOdrezkyZeSkladu();
}

}  // namespace sklad

using namespace sklad;

frmSklad::frmSklad(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSklad"));
    setWindowTitle(QStringLiteral("Sklad odřezků"));
    // Only a title bar and a close button; setFixedSize below keeps the twip layout from being
    // resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips::toPixels(kSirkaTw), twips::toPixels(kVyskaTw));

    tbVardek = new QToolBar(this);
    tbVardek->setObjectName(QStringLiteral("tbVardek"));
    tbVardek->setIconSize(QSize(24, 24));
    tbVardek->setGeometry(0, 0, width(), twips::toPixels(kNastrojeTw));
    // Each action's objectName is its key, which is how klavesa finds it later to enable or
    // disable it.
    auto tlacitko = [this](const QString &key, const QString &tip) {
        QAction *a = tbVardek->addAction(ikona(key), QString());
        a->setObjectName(key);
        a->setToolTip(tip);
        return a;
    };
    connect(tlacitko(QStringLiteral("PO"), QStringLiteral("Přidání nového odřezku ")), &QAction::triggered, this,
            &frmSklad::NovyOdrezek);
    connect(tlacitko(QStringLiteral("UO"), QStringLiteral("Upravení odřezku ")), &QAction::triggered, this,
            &frmSklad::UpraveniOdrezku);
    connect(tlacitko(QStringLiteral("SO"), QStringLiteral("Smazání odřezku ")), &QAction::triggered, this,
            &frmSklad::SmazOdrezkyZeSkladu);
    tbVardek->addSeparator();
    connect(tlacitko(QStringLiteral("TiskMS"), QStringLiteral("Tisk obsahu skladu")), &QAction::triggered, this,
            &frmSklad::TiskSkladuOdrezku);
    tbVardek->addSeparator();
    connect(tlacitko(QStringLiteral("Konec"), QStringLiteral("Zavření skladu")), &QAction::triggered, this,
            &QDialog::close);

    chF = new QPushButton(QStringLiteral("Materiálový filtr"), tbVardek);
    chF->setObjectName(QStringLiteral("chF"));
    chF->setCheckable(true);
    chF->setAutoDefault(false);
    // Placed inside the toolbar strip, to the right of the buttons, in twip coordinates.
    chF->setGeometry(twips::toPixels(3600), twips::toPixels(120), twips::toPixels(1575), twips::toPixels(315));
    connect(chF, &QPushButton::clicked, this, &frmSklad::chF_Click);
    // Out of sight under the toolbar's edge; Esc in it closes the window like anywhere else.
    Check1 = new QCheckBox(QStringLiteral("Check1"), tbVardek);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(0, twips::toPixels(525), twips::toPixels(555), twips::toPixels(195));

    GSklad = new platform::ListGrid(this);
    GSklad->setObjectName(QStringLiteral("GSklad"));
    // Fills the window below the toolbar strip.
    GSklad->setGeometry(0, twips::toPixels(kNastrojeTw), width(), height() - twips::toPixels(kNastrojeTw));
    GSklad->setColumns({QStringLiteral("Materiál"), QStringLiteral("Délka"), QStringLiteral("Šířka"),
                        QStringLiteral("Počet")});
    // Fixed widths: a long material name is cut short in its own column instead of pushing
    // the sizes and the count out of sight; the count takes the rest.
    GSklad->setColumnWidths({3600, 1400, 1400});
    connect(GSklad, &platform::ListGrid::gridClicked, this, &frmSklad::GSklad_Click);
    // A double click opens the edit dialog, the same as the edit button and Ctrl+U.
    connect(GSklad, &platform::ListGrid::gridDoubleClicked, this, &frmSklad::UpraveniOdrezku);
    connect(GSklad->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmSklad::SeradPodleSloupce);

    mnuOdrezek = new QMenu(QStringLiteral("&Odřezek"), this);
    mnuOdrezek->setObjectName(QStringLiteral("mnuOdrezek"));
    // Adds an item to a menu and also to the window itself, so its shortcut fires anywhere in this
    // window.
    auto polozka = [this](QMenu *menu, const QString &jmeno, const QString &text, const QKeySequence &klavesa) {
        QAction *a = menu->addAction(text);
        a->setObjectName(jmeno);
        a->setShortcut(klavesa);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // the shortcuts work without a menu bar
        return a;
    };
    mnuNovy = polozka(mnuOdrezek, QStringLiteral("mnuNovy"), QStringLiteral("&Nový"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOdrezek->addSeparator();
    mnuUpraveni = polozka(mnuOdrezek, QStringLiteral("mnuUpraveni"), QStringLiteral("&Upravení"),
                          QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuOdrezek->addSeparator();
    mnuSmazani = polozka(mnuOdrezek, QStringLiteral("mnuSmazani"), QStringLiteral("&Smazání"), QKeySequence(Qt::Key_Delete));
    mnuOdrezek->addSeparator();
    mnuZavrit = polozka(mnuOdrezek, QStringLiteral("mnuZavrit"), QStringLiteral("&Zavřít"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The print menu's only item is reached through its Ctrl+T shortcut, which polozka registers
    // on the window.
    mnuTisk = new QMenu(QStringLiteral("&Tisk"), this);
    mnuTisk->setObjectName(QStringLiteral("mnuTisk"));
    mnuMaterialVeSkladu = polozka(mnuTisk, QStringLiteral("mnuMaterialVeSkladu"), QStringLiteral("&Materiál ve skladu"),
                                  QKeySequence(Qt::CTRL | Qt::Key_T));
    // Edit and delete start disabled; a fill with rows or a click on a non-empty cell enables
    // them.
    mnuUpraveni->setEnabled(false);
    mnuSmazani->setEnabled(false);
    connect(mnuNovy, &QAction::triggered, this, &frmSklad::NovyOdrezek);
    connect(mnuUpraveni, &QAction::triggered, this, &frmSklad::UpraveniOdrezku);
    connect(mnuSmazani, &QAction::triggered, this, &frmSklad::SmazOdrezkyZeSkladu);
    connect(mnuZavrit, &QAction::triggered, this, &QDialog::close);
    connect(mnuMaterialVeSkladu, &QAction::triggered, this, &frmSklad::TiskSkladuOdrezku);
    // A right click on the grid pops up the item menu at the point the grid reports.
    connect(GSklad, &platform::ListGrid::rightClicked, this, [this](const QPoint &kde) { mnuOdrezek->popup(kde); });
}

frmSklad::~frmSklad() {
    // Clears the slot only if it still names this window, so a registration that zobraz has
    // already restored is left alone.
    if (otevreneOkno() == this) otevreneOkno() = nullptr;
}

// Linear search over the toolbar actions by objectName; an unknown key gives nullptr, and
// nastavPrikazy uses the result without a check, so it may only be called with the five keys set
// in the constructor.
QAction *frmSklad::klavesa(const QString &key) const {
    for (QAction *a : tbVardek->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

frmSklad *frmSklad::aktualni() { return otevreneOkno(); }

// Keeps the previously open window and restores it after the modal run, so a stacked pair of stock
// windows unwinds in order.
int frmSklad::zobraz() {
    frmSklad *predchozi = otevreneOkno();
    otevreneOkno() = this;
    const int vysledek = modalni::exec(*this);
    otevreneOkno() = predchozi;
    return vysledek;
}

std::optional<Odrezek> frmSklad::aktualniRadek() const {
    const std::optional<int> r = GSklad->bookmark();
    // Either no grid row is current or the grid shows the blank row of an empty list, where radky_
    // is empty; in both cases there is no stored row.
    if (!r || *r < 0 || std::size_t(*r) >= radky_.size()) return std::nullopt;
    return radky_[std::size_t(*r)];
}

// filtr_ counts only while the toggle is pressed; a material kept from an earlier narrowing is
// ignored once it is released.
std::optional<QString> frmSklad::filtr() const { return chF->isChecked() ? filtr_ : std::nullopt; }

// With vcetneTisku false, the print button and menu item keep their state; grid clicks use this,
// so printing stays tied to whether the list has rows.
void frmSklad::nastavPrikazy(bool zapnout, bool vcetneTisku) {
    klavesa(QStringLiteral("UO"))->setEnabled(zapnout);
    klavesa(QStringLiteral("SO"))->setEnabled(zapnout);
    mnuUpraveni->setEnabled(zapnout);
    mnuSmazani->setEnabled(zapnout);
    chF->setEnabled(zapnout);
    if (vcetneTisku) {
        klavesa(QStringLiteral("TiskMS"))->setEnabled(zapnout);
        mnuMaterialVeSkladu->setEnabled(zapnout);
    }
}

void frmSklad::NaplnSkladOdrezku(const QString &mode) {
    // Read before the grid is replaced, so the edit mode can put the cursor back on the same row
    // index.
    const std::optional<int> predchozi = GSklad->bookmark();
    if (chF->isChecked()) {
        // Narrowed to the material of the row that is current now; with no row current it
        // stays on the material it was narrowed to.
        if (const std::optional<Odrezek> r = aktualniRadek()) filtr_ = r->material;
    } else {
        filtr_.reset();
    }
    std::vector<Odrezek> radky;
    try {
        // On a read error, the method returns before radky_ or the grid change, so the two stay in
        // step with each other.
        radky = NactiOdrezky(store::HlavniDatabaze, razeniPodleSloupce(RazeniSkladu), filtr());
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;  // the list stays as it was
    }
    radky_ = std::move(radky);
    platform::ListGrid::Array pole;
    if (radky_.empty()) {
        // One blank row of four empty texts stands for an empty list; all commands, printing
        // included, are disabled, and the filter toggle with them.
        pole.append(QVector<QVariant>(4, QString()));
        nastavPrikazy(false, true);
    } else {
        for (const Odrezek &o : radky_) pole.append(textyRadku(o));
        // While the list is narrowed, the command states are left as they were, so the toggle
        // stays usable for releasing the filter.
        if (!chF->isChecked()) nastavPrikazy(true, true);
    }
    GSklad->setArray(pole);
    // New-record mode moves to the last row (5 rows gives row 4), edit mode returns to the
    // previous index, and any other mode, deletion included, leaves no row current.
    if (mode == kNovyZaznam && !radky_.empty()) GSklad->setBookmark(int(radky_.size()) - 1);
    else if (mode == kUpraveniZaznamu) GSklad->setBookmark(predchozi);
    else GSklad->setBookmark(std::nullopt);
}

// A click on the blank row of an empty list reads an empty cell, so the commands stay disabled;
// the print commands are not touched.
void frmSklad::GSklad_Click() { nastavPrikazy(!GSklad->text().isEmpty(), false); }

void frmSklad::chF_Click() {
    // Nothing to narrow to while no row is chosen: the toggle springs back.
    if (chF->isChecked() && !aktualniRadek()) {
        chF->setChecked(false);
        return;
    }
    // The fill reads the current row's material before it replaces the grid, so pressing the
    // toggle narrows the list to that material.
    NaplnSkladOdrezku(QString());
}

void frmSklad::SeradPodleSloupce(int c) {
    // Clicks on anything but columns 0 to 3, and on the column already marked, are ignored, so
    // clicking the marked column again does not refill.
    if (c < 0 || c > 3 || c == oznacenySloupec_) return;
    oznacenySloupec_ = c;
    GSklad->setCaptionColor(c, QColor(255, 0, 0));
    // Column index to sort field: 0 Material, 1 x, 2 y, 3 Pocet, turned into the SQL order by
    // razeniPodleSloupce.
    static const char *const pole[] = {"Material", "x", "y", "Pocet"};
    RazeniSkladu = QString::fromLatin1(pole[c]);
    NaplnSkladOdrezku(QString());
    // The other headings are recoloured after the refill, so only the new sort column stays red.
    for (int i = 0; i < 4; ++i)
        if (i != c) GSklad->setCaptionColor(i, QColor(0, 0, 128));
}

void frmSklad::SmazOdrezkyZeSkladu() {
    QList<int> vybrane = GSklad->selectedRows();
    // The current row joins the selection unless it is already in it, so no row is deleted twice.
    if (const std::optional<int> r = GSklad->bookmark(); r && !vybrane.contains(*r)) vybrane.append(*r);
    std::vector<Odrezek> mazat;
    for (int i : vybrane) {
        if (i < 0 || std::size_t(i) >= radky_.size()) return;  // the blank row of an empty list
        mazat.push_back(radky_[std::size_t(i)]);
    }
    try {
        // Every deletion runs in one transaction that is committed only after all rows are done;
        // on an error, the error is reported and the list is not refilled.
        db::Transaction t(store::HlavniDatabaze);
        // A row that is no longer in the table is skipped.
        for (const Odrezek &o : mazat) SmazOdrezek(store::HlavniDatabaze, o);
        t.commit();
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return;
    }
    // Clears the cursor before the refill; together with the delete mode, this leaves no row
    // current.
    GSklad->setBookmark(std::nullopt);
    NaplnSkladOdrezku(kOdstraneniZaznamu);
}

void frmSklad::TiskSkladuOdrezku() { sklad::TiskSkladuOdrezku(*this); }

void frmSklad::NovyOdrezek() {
    frmNovy dlg(this);
    // The panel is a child of the dialog and is destroyed with it; the count starts at 1 and the
    // panel's save button is the default.
    auto *panel = new fraNSklad(&dlg);
    dlg.ukazPanel(panel, 100, 100, 200, 500, QStringLiteral("Přidání nového odřezku do skladu..."));
    panel->txtPocetSklad->setText(jednotky::TextPoctu(1));
    dlg.nastavVychoziTlacitko(panel->cmdUSklad);
    dlg.zobrazModalne();
}

void frmSklad::UpraveniOdrezku() {
    const std::optional<int> r = GSklad->bookmark();
    const std::optional<Odrezek> o = aktualniRadek();
    // Needs a current grid row that has a stored row behind it and a non-empty material cell;
    // otherwise nothing opens.
    if (!r || !o || GSklad->cellText(*r, 0).isEmpty()) return;
    frmNovy dlg(this);
    auto *panel = new fraNSklad(&dlg);
    // Tag reads "Najeti" while the panel is shown and its boxes are filled, and is set to
    // "UOSKLAD" only once they hold the row.
    dlg.Tag = QStringLiteral("Najeti");
    dlg.ukazPanel(panel, 100, 100, 200, 500, QStringLiteral("Upravení parametrů odřezku..."));
    panel->txtMaterialSklad->setEditText(GSklad->cellText(*r, 0));
    panel->txtXSklad->setText(GSklad->cellText(*r, 1));
    panel->txtYSklad->setText(GSklad->cellText(*r, 2));
    panel->txtPocetSklad->setText(GSklad->cellText(*r, 3));
    // The former key of the piece, as stored (the boxes show it rounded to the unit).
    const QString sekce = QStringLiteral("Sklad");
    nastaveni::ZapisNastaveni(sekce, QStringLiteral("Material"), o->material);
    // The exact sizes go to the "Sklad" settings section through TextCisla, while the boxes above
    // hold the rounded grid texts.
    nastaveni::ZapisNastaveni(sekce, QStringLiteral("x"), jednotky::TextCisla(o->x));
    nastaveni::ZapisNastaveni(sekce, QStringLiteral("y"), jednotky::TextCisla(o->y));
    nastaveni::ZapisNastaveni(sekce, QStringLiteral("Pocet"), QString::number(o->pocet));
    dlg.Tag = QStringLiteral("UOSKLAD");
    dlg.nastavVychoziTlacitko(panel->cmdUSklad);
    dlg.zobrazModalne();
}

/*
 * Builds and runs the program's main window: a menu bar and toolbar generated from a command
 * table, a status bar of five panels, the tree of orders and assemblies, and four grids on two tab
 * pages. A selection made in the tree, by mouse or keyboard, is written into two hidden line
 * edits, and their textChanged signals start the refreshes. A refresh reads everything through
 * store::proved before changing the screen, and puts the selection back to what is displayed when
 * the read fails. Commands are enabled through povol, which combines a requested state with
 * whether the command's slot in prikazy::prikazy() is filled. Layout is computed in twips by the
 * layout functions and applied in pixels; Form_Load must run after construction to open the
 * databases, load the tree and restore the stored placement.
 */
#include "app/frmVardek.h"

#include "app/tabulka_prikazu.h"
#include "orders/dostupnost.h"
#include "orders/mrizky.h"
#include "orders/strom_zakazek.h"
#include "orders/zakazky_prikazy.h"
#include "platform/faded_icon.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "pricing/ceny_zakazky.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/prikazy.h"
#include "store/settings.h"
#include "store/zaloha.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>

#include <optional>

namespace app {

namespace {

// The single main window. The constructor sets it, the destructor clears it only while it still
// points at that window, and hlavniFormular hands it out.
frmVardek *g_hlavni = nullptr;

// Converts a widget-local pixel position into twips, the unit the tree and splitter handlers work
// in.
QPointF naTwipy(QPointF px) { return px * twips::kPerPixel; }

int px(double tw) { return twips::toPixels(tw); }

// Negative widths or heights coming from the layout are clamped to zero, so setGeometry never
// receives a negative size; the position is passed through as it is.
void umisti(QWidget *w, const Obdelnik &r) {
    w->setGeometry(px(r.left), px(r.top), std::max(0, px(r.width)), std::max(0, px(r.height)));
}

// A field of the first row the query finds (nullopt: none). Without an order nothing is read.
std::optional<QString> prvniRadek(const QString &sql, const db::Params &params, const QString &pole) {
    // Only the first parameter, the order, is checked, so an assembly query with an empty order is
    // skipped as well.
    if (params.value(0).toString().isEmpty()) return std::nullopt;
    db::Recordset rs = store::HlavniDatabaze.query(sql, params);
    // No row gives nullopt, which the refreshes treat as leaving the note panel's text as it was.
    if (rs.eof()) return std::nullopt;
    return rs.text(pole);
}

// The available areas of the screens, the primary screen's first.
QList<QRect> plochyObrazovek() {
    QList<QRect> plochy;
    // primaryScreen may be null; the list then holds only the other screens, possibly none.
    const QScreen *hlavni = QGuiApplication::primaryScreen();
    if (hlavni) plochy << hlavni->availableGeometry();
    for (const QScreen *s : QGuiApplication::screens())
        if (s != hlavni) plochy << s->availableGeometry();
    return plochy;
}

// A grid's records, or none at all while no order is selected.
orders::ObsahMrizky obsah(Mrizka m, const QString &zakazka, const QString &sestava) {
    // The empty result is a single blank row with its flag false, the same array the grids are
    // created with in vytvorKlient.
    if (zakazka.isEmpty()) return {{{QString()}}, false};
    return orders::CteniMrizky(m, zakazka, sestava);
}

}  // namespace

frmVardek *hlavniFormular() { return g_hlavni; }

// ---------------------------------------------------------------------------------------
// The order tree.

StromZakazek::StromZakazek(QWidget *parent) : QTreeWidget(parent) {
    // Current-item changes are forwarded only while keyPressEvent has klavesnice_ set, so mouse
    // selections, which go through naStisk, and setCurrentItem calls made by the program are not
    // reported here.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
                if (klavesnice_ && current && naPosunKlavesnici) naPosunKlavesnici(current);
            });
}

void StromZakazek::mousePressEvent(QMouseEvent *e) {
    // The base handler runs first, so the tree's own selection has happened before naStisk is
    // called.
    QTreeWidget::mousePressEvent(e);
    if (naStisk) naStisk(e->button(), naTwipy(e->position()));
}

void StromZakazek::mouseMoveEvent(QMouseEvent *e) {
    // The base handler is not called, so the tree's built-in handling of mouse movement does not
    // run; naPohyb alone sees the movement.
    if (naPohyb) naPohyb(e->buttons(), naTwipy(e->position()));
}

void StromZakazek::mouseReleaseEvent(QMouseEvent *e) {
    QTreeWidget::mouseReleaseEvent(e);
    if (naUvolneni) naUvolneni(e->button(), naTwipy(e->position()));
}

void StromZakazek::focusInEvent(QFocusEvent *e) {
    QTreeWidget::focusInEvent(e);
    if (naFokus) naFokus();
}

void StromZakazek::keyPressEvent(QKeyEvent *e) {
    // The flag brackets the base handler, so a currentItemChanged it emits is recognised as a
    // keyboard move by the constructor's connection.
    klavesnice_ = true;
    QTreeWidget::keyPressEvent(e);
    klavesnice_ = false;
}

// ---------------------------------------------------------------------------------------
// Building the window.

frmVardek::frmVardek(QWidget *parent) : QMainWindow(parent) {
    // The global pointer and nastavHlavniOkno are set first; the destructor undoes both.
    g_hlavni = this;
    nastavHlavniOkno(this);
    AktualniZakazka.clear();
    AktualniSestava.clear();
    setObjectName(QStringLiteral("frmVardek"));
    setWindowTitle(QStringLiteral("Vardek"));
    // The default price display; the refreshes and prepocitejCeny call it only while it is set.
    zobrazCeny = [] { pricing::ZobrazCenyZakazky(); };

    klient_ = new QWidget(this);
    klient_->setObjectName(QStringLiteral("klient"));
    setCentralWidget(klient_);

    // Order matters: vytvorPrikazy fills the menu fields that vytvorKlient hands to the grid
    // context menus, and propojTlacitka needs the buttons vytvorKlient creates.
    vytvorPrikazy();
    vytvorStavovyRadek();
    vytvorKlient();

    // The hidden line edits hold the current order and assembly names; setting their text is how
    // the tree and other code change the selection.
    txtzakazka = new QLineEdit(klient_);
    txtzakazka->setObjectName(QStringLiteral("txtzakazka"));
    txtzakazka->hide();
    txtSestava = new QLineEdit(klient_);
    txtSestava->setObjectName(QStringLiteral("txtSestava"));
    txtSestava->hide();
    // textChanged comes only when the text really changes.
    connect(txtzakazka, &QLineEdit::textChanged, this, [this] { txtzakazka_Change(); });
    connect(txtSestava, &QLineEdit::textChanged, this, [this] { txtSestava_Change(); });

    propojTlacitka();
    // An initial size of 10000 by 8000 twips; Form_Load replaces it with the stored placement.
    resize(px(10000), px(8000));
}

frmVardek::~frmVardek() {
    // The globals are cleared only if they still point here, so destroying one window does not
    // unregister another.
    if (g_hlavni == this) {
        g_hlavni = nullptr;
        nastavHlavniOkno(nullptr);
    }
}

// Builds the menu bar, the toolbar and the command map from tabulkaPrikazu in one pass. Each row
// is a submenu, a menu item, a toolbar button, or a menu item that is also a button. Rows find
// their parent menu by name in the local map, so a parent must appear earlier in the table than
// its children; an item row whose parent is missing has no menu to add to.
void frmVardek::vytvorPrikazy() {
    cbvardek = new QWidget(klient_);
    cbvardek->setObjectName(QStringLiteral("cbvardek"));
    tbvardek = new QToolBar(cbvardek);
    tbvardek->setObjectName(QStringLiteral("tbvardek"));
    tbvardek->setMovable(false);
    tbvardek->setFloatable(false);
    tbvardek->setIconSize(QSize(16, 16));
    tbvardek->move(0, 0);

    auto &p = prikazy::prikazy();
    QHash<QString, QMenu *> menu;
    // Index 0 stays unused: button positions count from 1 to kPocetTlacitek.
    tlacitka_.fill(nullptr, kPocetTlacitek + 1);
    tipy_.fill(QString(), kPocetTlacitek + 1);
    for (const RadekPrikazu &r : tabulkaPrikazu()) {
        const QString nazev = QString::fromUtf8(r.nazev);
        QMenu *rodic = menu.value(QString::fromUtf8(r.menu));
        // A separator needs a parent menu; a top-level row ignores oddelit.
        if (r.oddelit && rodic) rodic->addSeparator();
        if (r.podmenu) {
            QMenu *m = rodic ? rodic->addMenu(QString::fromUtf8(r.text)) : menuBar()->addMenu(QString::fromUtf8(r.text));
            m->setObjectName(nazev);
            m->menuAction()->setObjectName(nazev);
            menu[nazev] = m;
            // The row's pointer-to-member stores the new menu in the window's own field, so fields
            // named in the table are filled before vytvorKlient uses them.
            this->*r.podmenu = m;
            prikazy_[nazev] = m->menuAction();
            continue;
        }
        QList<QAction *> akce;
        if (r.text) {
            QAction *a = rodic->addAction(QString::fromUtf8(r.text));
            a->setObjectName(nazev);
            a->setIconVisibleInMenu(false);
            if (r.klavesy != QKeyCombination()) a->setShortcut(QKeySequence(r.klavesy));
            a->setCheckable(r.zaskrtavaci);
            a->setChecked(r.zaskrtnuto);
            if (r.polozka) this->*r.polozka = a;
            prikazy_[nazev] = a;
            akce << a;
        }
        if (r.pozice) {
            // The button shares the menu item's action unless there is no item or the row asks for
            // its own button; a separate action gets a position-based object name and is wired
            // like the item below.
            QAction *b = akce.isEmpty() || r.vlastniTlacitko ? new QAction(tbvardek) : akce.first();
            if (b != akce.value(0)) {
                b->setObjectName(QStringLiteral("tbvardek_%1").arg(r.pozice));
                akce << b;
            }
            b->setData(QString::fromUtf8(r.klic));
            const QIcon obrazek = style()->standardIcon(r.ikona);
            // Disabled icons are drawn faded; rows with znackaNovy get the new-mark overlay first.
            b->setIcon(platform::withFadedDisabled(r.znackaNovy ? platform::withNewMark(obrazek) : obrazek));
            tlacitka_[r.pozice] = b;
            tipy_[r.pozice] = QString::fromUtf8(r.tip);
            b->setToolTip(tipy_[r.pozice]);
        }
        for (QAction *a : akce) {
            // Every action of the row runs spust with that row; the lambda keeps a reference to
            // the table entry, so the table must outlive the window.
            connect(a, &QAction::triggered, this, [this, &r] { spust(r); });
            // Rows with a slot make their actions depend on that slot being filled; rows marked
            // vypnuty start requested off, which obnovPropojeni applies later.
            if (r.slot) propojeni_[a] = [&p, slot = r.slot] { return bool(p.*slot); };
            if (r.vypnuty) pozadovanyStav_[a] = false;
        }
    }

    // The toolbar by positions; a position no row takes is a blank button that does nothing.
    for (int i = 1; i <= kPocetTlacitek; ++i) {
        QAction *a = tlacitka_[i];
        // Positions listed in kOddelovaceListy always become separators, even when a row claimed
        // the position; that row's action then stays in its menu only and is replaced in
        // tlacitka_.
        if (std::find(std::begin(kOddelovaceListy), std::end(kOddelovaceListy), i) != std::end(kOddelovaceListy)) {
            a = tbvardek->addSeparator();
            a->setObjectName(QStringLiteral("tbvardek_%1").arg(i));
        } else if (a) {
            tbvardek->addAction(a);
            QWidget *b = tbvardek->widgetForAction(a);
            b->setObjectName(QStringLiteral("tbvardek_%1").arg(i));
            // The event filter lets eventFilter suppress the tooltip of a button whose tip is
            // empty.
            b->installEventFilter(this);
        } else {
            a = tbvardek->addAction(QString());
            a->setObjectName(QStringLiteral("tbvardek_%1").arg(i));
            // An empty data key makes tbvardek_ButtonClick ignore this button.
            a->setData(QString());
        }
        tlacitka_[i] = a;
    }
    // The holder is at least 510 twips high even when the toolbar's size hint is smaller.
    cbvardek->setFixedHeight(std::max(tbvardek->sizeHint().height(), px(510)));
}

// A row's own handler takes precedence over its slot; a row with neither does nothing.
void frmVardek::spust(const RadekPrikazu &r) {
    if (r.obsluha)
        r.obsluha(*this);
    else if (r.slot)
        prikazy::spust(prikazy::prikazy().*r.slot);
}

// Creates the five status panels and keeps them in panely_ from index 1, matching the panel
// numbers used by panel, stvardek_PanelClick and the refreshes.
void frmVardek::vytvorStavovyRadek() {
    stvardek = new QStatusBar(klient_);
    stvardek->setObjectName(QStringLiteral("stvardek"));
    stvardek->setSizeGripEnabled(false);
    // One null entry at index 0, so panel numbers start at 1.
    panely_.fill(nullptr, 1);
    const struct {
        QString tip;
        double width;  // twips; 0 = the widest panel
    } design[] = {{QStringLiteral("Cena za celou sestavu"), 0},
                  {QStringLiteral("Cena zakázky s DPH"), 1440},
                  {QStringLiteral("Cena za 1ks sestavy s DPH"), 1440},
                  {QStringLiteral("Datum"), 1000},
                  {QStringLiteral("Čas"), 600}};
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(stvardek);
        l->setObjectName(QStringLiteral("stvardek_panel%1").arg(i + 1));
        l->setToolTip(design[i].tip);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        // Width 0 marks the stretching panel on the left; the panels with a width are permanent
        // widgets on the right, each at least that wide.
        if (design[i].width > 0) {
            l->setMinimumWidth(px(design[i].width));
            stvardek->addPermanentWidget(l);
        } else {
            stvardek->addWidget(l, 1);
        }
        // The filter turns presses and double clicks on a panel into stvardek_PanelClick.
        l->installEventFilter(this);
        panely_.append(l);
    }
    // The date and time panels keep themselves current.
    auto hodiny = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        // Panels 4 and 5 show date and time; the timer ticks every second while the text shows
        // minutes, so a new minute appears at most a second late.
        panely_[4]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        panely_[5]->setText(now.time().toString(QStringLiteral("H:mm")));
    };
    // Called once now, so the panels are filled before the first tick.
    hodiny();
    auto *t = new QTimer(this);
    t->setInterval(1000);
    connect(t, &QTimer::timeout, this, hodiny);
    t->start();
}

// Creates the label, the tree, the picture, the two splitters and the two tab pages with four
// framed grids, each frame with its column of buttons.
void frmVardek::vytvorKlient() {
    lblNapis1 = new QLabel(QStringLiteral("Zakázka / Sestava"), klient_);
    lblNapis1->setObjectName(QStringLiteral("lblNapis1"));

    tvzakazky = new StromZakazek(klient_);
    tvzakazky->setObjectName(QStringLiteral("tvzakazky"));
    tvzakazky->setHeaderHidden(true);
    tvzakazky->setColumnCount(1);
    // The tree's callbacks route presses, movement, releases, focus and keyboard moves into the
    // window's handlers, positions in twips.
    tvzakazky->naStisk = [this](Qt::MouseButton b, QPointF p) { tvzakazky_MouseDown(b, p); };
    tvzakazky->naPohyb = [this](Qt::MouseButtons b, QPointF p) { tvzakazky_MouseMove(b, p); };
    tvzakazky->naUvolneni = [this](Qt::MouseButton b, QPointF p) { tvzakazky_MouseUp(b, p); };
    tvzakazky->naFokus = [this] { tvzakazky_GotFocus(); };
    tvzakazky->naPosunKlavesnici = [this](QTreeWidgetItem *item) { vyberKlavesnici(item); };

    pct1 = new QLabel(klient_);
    pct1->setObjectName(QStringLiteral("pct1"));
    pct1->setFrameShape(QFrame::Panel);
    pct1->setFrameShadow(QFrame::Sunken);
    pct1->installEventFilter(this);
    // img1 is a child of pct1 and is sized to pct1's contents in aplikujRozlozeni; both are
    // filtered, so a left release on either opens the assembly edit.
    img1 = new QLabel(pct1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->installEventFilter(this);

    // The splitters are plain widgets; eventFilter drives their dragging from their mouse events.
    imgSplitter = new QWidget(klient_);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    imgSplitter->installEventFilter(this);
    imgsplitter2 = new QWidget(klient_);
    imgsplitter2->setObjectName(QStringLiteral("imgsplitter2"));
    imgsplitter2->setCursor(Qt::SplitVCursor);
    imgsplitter2->installEventFilter(this);

    stZakazky = new QTabWidget(klient_);
    stZakazky->setObjectName(QStringLiteral("stZakazky"));
    auto *strana0 = new QWidget;
    auto *strana1 = new QWidget;
    stZakazky->addTab(strana0, QStringLiteral("&Formáty a hrany"));
    stZakazky->addTab(strana1, QStringLiteral("&Plošný materiál a příslušenství v jedné sestavě"));

    auto ramec = [](QWidget *page, const char *name, const QString &caption) {
        auto *g = new QGroupBox(caption, page);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    auto tlacitko = [](QWidget *frame, const char *name, const QString &caption, double top) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(QString::fromLatin1(name));
        // Each button is 1095 by 375 twips at its design top; its left edge is set by
        // aplikujRozlozeni.
        b->setGeometry(0, px(top), px(1095), px(375));
        return b;
    };
    auto mrizka = [](QWidget *frame, const char *name, const QStringList &captions) {
        auto *g = new platform::ListGrid(frame);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(captions);
        // Every grid starts with one blank row.
        g->setArray({{QString()}});
        return g;
    };

    fraFormat = ramec(strana0, "fraFormat", QStringLiteral("Formáty:"));
    GridFormaty = mrizka(fraFormat, "GridFormaty",
                         {QStringLiteral("ID"), QStringLiteral("Materiál"), QStringLiteral("Délka"),
                          QStringLiteral("Šířka"), QStringLiteral("OV"), QStringLiteral("Cena bez DPH"),
                          QStringLiteral("Cena s DPH")});
    cmdNovyFormat = tlacitko(fraFormat, "cmdNovyFormat", QStringLiteral("Nový"), 360);
    cmdUpravitFormat = tlacitko(fraFormat, "cmdUpravitFormat", QStringLiteral("Upravit"), 840);
    cmdSmazatFormat = tlacitko(fraFormat, "cmdSmazatFormat", QStringLiteral("Smazat"), 1320);

    fraHrany = ramec(strana0, "fraHrany", QStringLiteral("Hrany:"));
    GridHrany = mrizka(fraHrany, "GridHrany",
                       {QStringLiteral("ID"), QStringLiteral("Materiál"), QStringLiteral("Cena bez DPH"),
                        QStringLiteral("Přesah hrany"), QStringLiteral("Barva hrany v NP")});
    cmdNovaHrana = tlacitko(fraHrany, "cmdNovaHrana", QStringLiteral("Nová"), 360);
    cmdUpravitHrana = tlacitko(fraHrany, "cmdUpravitHrana", QStringLiteral("Upravit"), 840);
    cmdSmazatHrana = tlacitko(fraHrany, "cmdSmazatHrana", QStringLiteral("Smazat"), 1320);

    fraPM = ramec(strana1, "fraPM", QStringLiteral("Plošný materiál:"));
    GPM = mrizka(fraPM, "GPM",
                 {QStringLiteral("ID"), QStringLiteral("Název pl. materiálu"), QStringLiteral("Délka"),
                  QStringLiteral("Šířka"), QStringLiteral("OV"), QStringLiteral("Počet"),
                  QStringLiteral("Formát")});
    cmdNovyPM = tlacitko(fraPM, "cmdNovyPM", QStringLiteral("Nový"), 360);
    cmdUpravitPM = tlacitko(fraPM, "cmdUpravitPM", QStringLiteral("Upravit"), 840);
    cmdSmazatPM = tlacitko(fraPM, "cmdSmazatPM", QStringLiteral("Smazat"), 1320);
    cmdImport = tlacitko(fraPM, "cmdImport", QStringLiteral("Import"), 1920);

    fraPrislusenstvi = ramec(strana1, "fraPrislusenstvi", QStringLiteral("Příslušenství:"));
    GPR = mrizka(fraPrislusenstvi, "GPR",
                 {QStringLiteral("Název příslušenství"), QStringLiteral("Množství"),
                  QStringLiteral("Cena bez DPH")});
    cmdNovePrislusenstvi = tlacitko(fraPrislusenstvi, "cmdNovePrislusenstvi", QStringLiteral("Nové"), 360);
    cmdUpravitPrislusenstvi = tlacitko(fraPrislusenstvi, "cmdUpravitPrislusenstvi", QStringLiteral("Upravit"), 840);
    cmdSmazatPrislusenstvi = tlacitko(fraPrislusenstvi, "cmdSmazatPrislusenstvi", QStringLiteral("Smazat"), 1320);

    // Design widths: a long name does not push the other columns out of view.
    GridFormaty->setColumnWidths({1000, 2400, 1100, 1100, 500, 1700, 1700});
    GridHrany->setColumnWidths({1000, 2400, 1700, 1400, 1800});
    GPM->setColumnWidths({1000, 2400, 1100, 1100, 500, 900, 3600});
    GPR->setColumnWidths({3000, 1400, 1700});

    // Identifier columns mean nothing to the user; the colour column shows a block.
    GridFormaty->setColumnHidden(0, true);
    GridHrany->setColumnHidden(0, true);
    GPM->setColumnHidden(0, true);

    // Each edge's colour cell is painted in the colour it holds.
    GridHrany->setCellStyleHandler(4, [this](int row, platform::ListGrid::CellStyle &s) {
        // Only a cell that parses as an integer gets colour; the number goes to
        // nastaveni::naQColor as an unsigned value, and text and background share the colour.
        bool ok = false;
        const qlonglong n = GridHrany->cellText(row, 4).trimmed().toLongLong(&ok);
        if (!ok) return;  // the blank row of an empty grid has no colour, not black
        const QColor c = nastaveni::naQColor(static_cast<unsigned int>(n));
        s.background = c;
        s.foreground = c;
        s.colourOnly = true;
    });

    // Context menus and double clicks of the grids.
    auto kontext = [this](platform::ListGrid *g, QMenu *menu) {
        // A right click on a grid pops up the matching menu that vytvorPrikazy created.
        connect(g, &platform::ListGrid::rightClicked, this,
                [menu](const QPoint &pos) { menu->popup(pos); });
    };
    kontext(GridFormaty, Format);
    kontext(GridHrany, Hrana);
    kontext(GPM, PlMaterial);
    kontext(GPR, Prislusenstvi);
    auto &p = prikazy::prikazy();
    // Double clicks open the edit of the grid's record through the same commands as the Upravit
    // buttons.
    connect(GridFormaty, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuFormatu); });
    connect(GridHrany, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuHrany); });
    connect(GPM, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuDesky); });
    connect(GPR, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuPrislusenstvi); });
}

// The buttons beside the grids run the commands of their menu items; each stays disabled
// while its slot is empty.
void frmVardek::propojTlacitka() {
    using P = prikazy::Prikazy;
    auto &p = prikazy::prikazy();
    // Each button is paired with a pointer to its command member, so one loop wires them all.
    const std::pair<QPushButton *, prikazy::Prikaz P::*> tlacitka[] = {
        {cmdNovyFormat, &P::OtevriNovyFormat},
        {cmdUpravitFormat, &P::OtevriUpravuFormatu},
        {cmdSmazatFormat, &P::SmazFormat},
        {cmdNovaHrana, &P::OtevriNovouHranu},
        {cmdUpravitHrana, &P::OtevriUpravuHrany},
        {cmdSmazatHrana, &P::SmazHranu},
        {cmdNovyPM, &P::OtevriNovouDesku},
        {cmdUpravitPM, &P::OtevriUpravuDesky},
        {cmdSmazatPM, &P::SmazDesku},
        {cmdImport, &P::OtevriImport},
        {cmdNovePrislusenstvi, &P::OtevriNovePrislusenstvi},
        {cmdUpravitPrislusenstvi, &P::OtevriUpravuPrislusenstvi},
        {cmdSmazatPrislusenstvi, &P::SmazPrislusenstvi},
    };
    for (const auto &[b, slot] : tlacitka) {
        // The slot is read when the button is clicked, so a command filled in after start-up still
        // runs.
        connect(b, &QPushButton::clicked, this, [&p, slot] { prikazy::spust(p.*slot); });
        // The button is registered for slot tracking and under its object name, so povol with a
        // button's name works like povol with an action's.
        propojeni_[b] = [&p, slot] { return bool(p.*slot); };
        prikazy_[b->objectName()] = b;
    }
    // Applies the requested and connected states to every registered action and button at once.
    obnovPropojeni();
}

// Only actions and widgets can be enabled; any other object is left as it is.
void frmVardek::nastavZnamyStav(QObject *o, bool on) {
    if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(on);
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(on);
}

void frmVardek::povol(QObject *command, bool on) {
    if (!command) return;
    // The requested state is remembered even while the slot is empty, so a later obnovPropojeni
    // enables the command once its slot is filled.
    pozadovanyStav_[command] = on;
    nastavZnamyStav(command, on && jePropojen(command));
}

// An unknown name gives null, which povol ignores.
void frmVardek::povol(const QString &prikaz, bool on) { povol(prikazy_.value(prikaz), on); }

void frmVardek::povolTlacitko(int pozice, bool on) { povol(tlacitko(pozice), on); }

// A command with no slot dependency counts as connected.
bool frmVardek::jePropojen(QObject *command) const {
    auto it = propojeni_.find(command);
    return it == propojeni_.end() || it.value()();
}

// First pass: each slot-dependent command is on unless requested off, and only while its slot is
// filled. Second pass: commands with only a requested state take it as it is.
void frmVardek::obnovPropojeni() {
    for (auto it = propojeni_.begin(); it != propojeni_.end(); ++it)
        nastavZnamyStav(it.key(), pozadovanyStav_.value(it.key(), true) && it.value()());
    for (auto it = pozadovanyStav_.begin(); it != pozadovanyStav_.end(); ++it)
        if (!propojeni_.contains(it.key())) nastavZnamyStav(it.key(), it.value());
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down.

bool frmVardek::Form_Load(const MoznostiStartu &moznosti) {
    auto &p = prikazy::prikazy();
    // A restore cut short by a power loss is finished or taken back before anything else.
    store::HesloDatabaze = nastaveni::hesloDatabaze();
    for (const store::SouboryVymeny &s : {store::souboryObnovyHlavnichDat(), store::souboryObnovyCeniku()}) {
        try {
            const QString obnova = store::DokonceniPreruseneVymeny(s);
            // A non-empty text tells what the recovery did; an error ends start-up before the
            // splash is shown.
            if (!obnova.isEmpty()) msgbox::show(obnova, msgbox::Icon::Information);
        } catch (const db::Error &e) {
            msgbox::show(store::textNedokonceneVymeny(e), msgbox::Icon::Critical);
            return false;
        }
    }
    prikazy::spust(p.UkazUvodniOkno);
    tbvardek->move(0, 0);
    // A database that cannot be used: which file and why, and the program ends.
    QString soubor = store::kHlavni;
    try {
        store::HlavniDatabaze = store::otevriDataProgramu(store::kHlavni, store::schemaHlavni());
        soubor = store::kCenik;
        store::DatabazeCeniku = store::otevriDataProgramu(store::kCenik, store::schemaCeniku());
        // Only now that the files open: a replaced file that is not kept (the price list's),
        // left by a restore cut short, goes.
        for (const store::SouboryVymeny &s : {store::souboryObnovyHlavnichDat(), store::souboryObnovyCeniku()})
            store::odstranNahrazeny(s);
        nastaveni::KontrolaVerzeNastaveni();
        soubor = store::kHlavni;
        orders::NactiStromZakazek(tvzakazky);
    } catch (const db::Error &e) {
        prikazy::spust(p.ZavriUvodniOkno);
        msgbox::show(store::textChybyPriStartu(soubor, e), msgbox::Icon::Critical);
        return false;
    }
    setTabOrder(stZakazky, tvzakazky);
    stZakazky->setTabEnabled(1, true);
    // Pending events, such as paints of the splash and the tree, are processed before the optional
    // pause.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The pause is in milliseconds and blocks the GUI thread.
    if (moznosti.pauzaUvodnihoOkna > 0) QThread::msleep(moznosti.pauzaUvodnihoOkna);
    prikazy::spust(p.ZavriUvodniOkno);

    // A missing key has its fallback; a stored value out of its range reads as the default.
    auto misto = [](const char *key, double fallback) {
        return nastaveni::existuje(QStringLiteral("Settings"), QString::fromLatin1(key))
                   ? nastaveni::cislo(QStringLiteral("Settings"), QString::fromLatin1(key))
                   : fallback;
    };
    // Each missing key falls back on its own: 1000 and 1000 for the position, 6500 by 6500 twips
    // for the size.
    umisteni_.emplace(UmisteniOkna::Hodnoty{misto("MainLeft", 1000), misto("MainTop", 1000),
                                            misto("MainWidth", 6500), misto("MainHeight", 6500)});
    // A placement stored on a larger screen, or on a monitor that is gone, comes onto the
    // screen the window opens on, whole.
    umisteni_->vejdiSeDo(plochaObrazovky(umisteni_->vnejsi(), plochyObrazovek()));
    // Before it is shown, a window's position is that of its frame.
    move(umisteni_->vnejsi().topLeft());
    // The client size is the stored outer size less the frame known now; dorovnejNaRam corrects it
    // once the shown window has its frame.
    resize(umisteni_->klient(ramOkna()));

    orders::ZakazPrikazyZakazky();
    orders::ZakazPrikazySestavy();
    show();
    dorovnejNaRam();
    tvzakazky->setFocus();
    // The title gains the program version only once start-up has succeeded.
    setWindowTitle(QStringLiteral("Vardek V ") + nastaveni::verzeProgramu());
    return true;
}

// Frame thickness per side: the differences between the frame rectangle and the client rectangle.
QMargins frmVardek::ramOkna() const {
    const QRect f = frameGeometry(), g = geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// The stored size is the outer size: the frame comes off the client once it is known,
// which under a window manager is only after the window is shown.
void frmVardek::dorovnejNaRam() {
    if (!umisteni_ || !isVisible()) return;
    const std::optional<QSize> klient = umisteni_->ramZnamy(ramOkna());
    // Only a window in the normal state is resized, so a maximised or full-screen window keeps its
    // size; ramZnamy gives a size only when there is one to apply.
    if (klient && windowState() == Qt::WindowNoState) resize(*klient);
}

void frmVardek::closeEvent(QCloseEvent *e) {
    // Other windows first, the most recent first.
    const auto okna = QApplication::topLevelWidgets();
    // Hidden top-level widgets are left alone.
    for (auto it = okna.rbegin(); it != okna.rend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    // A minimised window's geometry is not stored, so the placement saved before stays.
    if (!isMinimized()) {
        const QRect r = frameGeometry();
        // Without a loaded placement the frame rectangle is converted to twips directly.
        const UmisteniOkna::Hodnoty h = umisteni_ ? umisteni_->kUlozeni(r) : UmisteniOkna::vTwipech(r);
        const char *klice[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        for (int i = 0; i < 4; ++i)
            nastaveni::ZapisNastaveni(QStringLiteral("Settings"), QLatin1String(klice[i]), QString::number(h[i], 'g', 15));
    }
    e->accept();
}

void frmVardek::Konec_Click() { store::konecProgramu(0); }

// ---------------------------------------------------------------------------------------
// Refresh hub.

// What the assembly refresh shows, read before anything on the screen changes.
struct frmVardek::CteniSestavy {
    std::optional<QString> poznamka;  // the assembly's description, or the order's note
    orders::ObsahMrizky desky, prislusenstvi;

    // With an assembly the assembly's popis is read, otherwise the order's Poznamka; both grids
    // come from obsah, so an empty order reads nothing.
    CteniSestavy(const QString &zakazka, const QString &sestava)
        : poznamka(
              sestava.isEmpty()
                  ? prvniRadek(QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = ? COLLATE CZ LIMIT 1"),
                               {zakazka}, QStringLiteral("Poznamka"))
                  : prvniRadek(
                        QStringLiteral(
                            "SELECT popis FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ LIMIT 1"),
                        {zakazka, sestava}, QStringLiteral("popis"))),
          desky(obsah(Mrizka::Desky, zakazka, sestava)),
          prislusenstvi(obsah(Mrizka::Prislusenstvi, zakazka, sestava)) {}
};

// A refresh reads everything it will show first. When that fails (another program holds
// the data, the disk is gone) the failure is reported once, the screen keeps the grids it
// showed and the selection goes back to them: the grids never belong to another order than
// the selection, which the commands act on.
void frmVardek::txtzakazka_Change() {
    // AktualniZakazka is set before the read, and vratVyber puts it back when the read fails.
    AktualniZakazka = txtzakazka->text();
    std::optional<QString> poznamka;
    orders::ObsahMrizky formaty, hrany;
    std::optional<CteniSestavy> sestava;
    // All reads run inside one store::proved call; a false result means the failure was reported
    // and nothing on screen is touched.
    if (!store::proved(
            [&] {
                const QString z = txtzakazka->text();
                poznamka = prvniRadek(QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = ? COLLATE CZ"), {z},
                                      QStringLiteral("Poznamka"));
                formaty = obsah(Mrizka::Formaty, z, {});
                hrany = obsah(Mrizka::Hrany, z, {});
                // The assembly part is read in the same call with the assembly text as it stands,
                // so order and assembly grids change together or not at all.
                sestava.emplace(z, txtSestava->text());
            },
            store::Operace::Cteni)) {
        vratVyber();
        return;
    }
    // No row means the note panel keeps its text; the tooltip still switches to the order note.
    if (poznamka) {
        panely_[1]->setText(radekPoznamky(*poznamka));
        if (zobrazCeny) zobrazCeny();
    }
    panely_[1]->setToolTip(QStringLiteral("Poznámka k zakázce"));
    orders::UkazMrizku(Mrizka::Formaty, formaty, QString());
    orders::UkazMrizku(Mrizka::Hrany, hrany, QString());
    // Order commands follow whether an order is selected.
    if (!AktualniZakazka.isEmpty())
        orders::PovolPrikazyZakazky();
    else
        orders::ZakazPrikazyZakazky();
    // Recorded only after the grids show the new order, so vratVyber returns to what is really
    // displayed.
    zobrazenaZakazka_ = AktualniZakazka;
    ukazSestavu(*sestava);
}

void frmVardek::txtSestava_Change() {
    std::optional<CteniSestavy> sestava;
    // An assembly change alone reads only the assembly part.
    if (!store::proved([&] { sestava.emplace(txtzakazka->text(), txtSestava->text()); }, store::Operace::Cteni)) {
        vratVyber();
        return;
    }
    ukazSestavu(*sestava);
}

// Applies a finished read to the note panel, the assembly grids, the schema, the tab page and the
// assembly commands; it runs only after a successful read.
void frmVardek::ukazSestavu(const CteniSestavy &cteni) {
    AktualniSestava = txtSestava->text();
    if (!AktualniSestava.isEmpty()) {
        if (cteni.poznamka) {
            panely_[1]->setText(radekPoznamky(*cteni.poznamka));
            if (zobrazCeny) zobrazCeny();
        }
        panely_[1]->setToolTip(QStringLiteral("Poznámka k sestavě"));
    } else {
        // Without an assembly the note, if any, shows without a price recomputation, and the price
        // panel 3 is cleared.
        if (cteni.poznamka) panely_[1]->setText(radekPoznamky(*cteni.poznamka));
        panely_[1]->setToolTip(QStringLiteral("Poznámka k zakázce"));
        panely_[3]->setText(QString());
    }
    orders::UkazMrizku(Mrizka::Desky, cteni.desky, QString());
    orders::UkazMrizku(Mrizka::Prislusenstvi, cteni.prislusenstvi, QString());
    zobrazenaSestava_ = AktualniSestava;
    prikazy::spust(prikazy::prikazy().ZobrazSchemaSestavy);
    if (!AktualniSestava.isEmpty()) {
        // Page 1 can be reached only while an assembly is selected.
        stZakazky->setTabEnabled(1, true);
        stZakazky->setCurrentIndex(1);
        orders::PovolPrikazySestavy();
    } else {
        stZakazky->setTabEnabled(1, false);
        stZakazky->setCurrentIndex(0);
        orders::ZakazPrikazySestavy();
    }
}

void frmVardek::vratVyber() {
    AktualniZakazka = zobrazenaZakazka_;
    AktualniSestava = zobrazenaSestava_;
    // Going back is no change of the selection: no refresh runs.
    const QSignalBlocker z(txtzakazka), s(txtSestava), t(tvzakazky);
    txtzakazka->setText(zobrazenaZakazka_);
    txtSestava->setText(zobrazenaSestava_);
    // The node is looked up from the displayed names; a null result leaves the tree with no
    // current item.
    tvzakazky->setCurrentItem(zobrazenaSestava_.isEmpty()
                                  ? orders::uzelZakazky(tvzakazky, zobrazenaZakazka_)
                                  : orders::uzelSestavy(tvzakazky, zobrazenaZakazka_, zobrazenaSestava_));
}

// ---------------------------------------------------------------------------------------
// Tree events.

void frmVardek::tvzakazky_GotFocus() {
    // Focusing the tree without a current item clears only the assembly and keeps the order.
    QTreeWidgetItem *uzel = tvzakazky->currentItem();
    if (!uzel) {
        txtSestava->setText(QString());
        return;
    }
    // An empty tag marks an order node whose text is the order name; otherwise the tag is the
    // assembly name and the order text is left as it is.
    if (orders::tagUzlu(uzel).isEmpty()) {
        txtzakazka->setText(uzel->text(0));
        txtSestava->setText(QString());
    } else {
        txtSestava->setText(orders::tagUzlu(uzel));
    }
}

void frmVardek::tvzakazky_MouseDown(Qt::MouseButton button, QPointF pos) {
    // The position arrives in twips and is turned back into viewport pixels for itemAt.
    QTreeWidgetItem *uzel = tvzakazky->itemAt((pos / twips::kPerPixel).toPoint());
    if (uzel) {
        tvzakazky->setCurrentItem(uzel);
        UzelStisku = uzel;
        // Kinds are told by the parent: an order name may contain "\".
        AktualniZakazka = orders::zakazkaUzlu(uzel);
        AktualniSestava = orders::sestavaUzlu(uzel);
        // The assembly is set first, so its own refresh runs against the old order text; the order
        // change that follows, if any, refreshes both with the new pair.
        txtSestava->setText(AktualniSestava);
        txtzakazka->setText(AktualniZakazka);
        stZakazky->setCurrentIndex(AktualniSestava.isEmpty() ? 0 : 1);
        if (!txtSestava->text().isEmpty()) {
            // Only an assembly node can be dragged; the press point is kept in twips for the move
            // handler.
            PripravaTazeni = true;
            TazeniX = pos.x();
            TazeniY = pos.y();
        } else {
            PripravaTazeni = false;
            Tazeni = false;
        }
    } else {
        PripravaTazeni = false;
    }
    // A right press selects the node first, then pops up the order or assembly menu depending on
    // the assembly text.
    if (button == Qt::RightButton) {
        QMenu *menu = txtSestava->text().isEmpty() ? Zakazka : Sestava;
        menu->popup(tvzakazky->viewport()->mapToGlobal((pos / twips::kPerPixel).toPoint()));
    }
}

void frmVardek::vyberKlavesnici(QTreeWidgetItem *uzel) {
    // A key that moves to another node selects it as a press would, without a drag.
    AktualniZakazka = orders::zakazkaUzlu(uzel);
    AktualniSestava = orders::sestavaUzlu(uzel);
    txtSestava->setText(AktualniSestava);
    txtzakazka->setText(AktualniZakazka);
    stZakazky->setCurrentIndex(AktualniSestava.isEmpty() ? 0 : 1);
    PripravaTazeni = false;
    Tazeni = false;
}

void frmVardek::tvzakazky_MouseMove(Qt::MouseButtons buttons, QPointF pos) {
    // A drag starts on a move with the left button held after a press on an assembly, and only
    // once until the button is released.
    if (!(buttons & Qt::LeftButton) || !PripravaTazeni) return;
    if (pos.x() == TazeniX || pos.y() == TazeniY) return;
    if (Tazeni) return;
    Tazeni = true;
    // The drag itself is left to the command.
    prikazy::spust(prikazy::prikazy().ZacniTazeniSestavy);
}

void frmVardek::tvzakazky_MouseUp(Qt::MouseButton, QPointF) {
    // A release ends both the drag preparation and any drag.
    PripravaTazeni = false;
    Tazeni = false;
}

// ---------------------------------------------------------------------------------------
// Commands with handlers of their own.

void frmVardek::Moznosti_Click() { prikazy::spust(prikazy::prikazy().Moznosti); }

void frmVardek::Temata_Click() {
    // Only a message box appears; no help is opened.
    msgbox::show(QStringLiteral("Na aktualizaci nápovědy se pracuje..."), msgbox::Icon::Information);
}

void frmVardek::KS_Click() { prikazy::spust(prikazy::prikazy().KS); }

// The two language items act as a pair: the chosen one is checked and the other unchecked, then
// the language setting command runs.
void frmVardek::zvolJazyk(QAction *polozka) {
    cestina->setChecked(polozka == cestina);
    Anglictina->setChecked(polozka == Anglictina);
    prikazy::spust(prikazy::prikazy().NastaveniJazyka);
}

void frmVardek::RychlaKalkulace_Click() { prikazy::spust(prikazy::prikazy().RychlaKalkulace); }

QAction *frmVardek::tlacitko(int index) const {
    // Valid indices run from 1 to kPocetTlacitek; any other value gives null.
    return index >= 1 && index < tlacitka_.size() ? tlacitka_[index] : nullptr;
}

QString frmVardek::klicTlacitka(int index) const {
    auto *a = tlacitko(index);
    return a ? a->data().toString() : QString();
}

// QList::value gives an empty string for an index out of range; index 0 is empty as well.
QString frmVardek::tipTlacitka(int index) const { return tipy_.value(index); }

void frmVardek::nastavTipTlacitka(int index, const QString &tip) {
    // Out-of-range indices are ignored; the tip is stored even for a separator, whose tooltip is
    // set as well.
    if (index < 1 || index >= tipy_.size()) return;
    tipy_[index] = tip;
    if (QAction *a = tlacitko(index)) a->setToolTip(tip);
}

bool frmVardek::jeOddelovac(int index) const {
    auto *a = tlacitko(index);
    // A blank button is not a separator; only positions in kOddelovaceListy are.
    return a && a->isSeparator();
}

// The row is found by the key stored in the button's data; blank buttons, separators and unknown
// keys do nothing, and the first matching row wins.
void frmVardek::tbvardek_ButtonClick(int index) {
    const QString key = klicTlacitka(index);
    if (key.isEmpty()) return;
    for (const RadekPrikazu &r : tabulkaPrikazu())
        if (r.klic && key == QString::fromUtf8(r.klic)) return spust(r);
}

QLabel *frmVardek::panel(int index) const {
    return index >= 1 && index < panely_.size() ? panely_[index] : nullptr;
}

// Panel 1 opens the assembly edit when an assembly is selected, else the order edit; panel 2 runs
// the quick calculation for an order; panel 3 runs KS for an assembly; other panels and empty
// selections do nothing.
void frmVardek::stvardek_PanelClick(int index) {
    auto &p = prikazy::prikazy();
    if (index == 1 && !AktualniSestava.isEmpty()) {
        prikazy::spust(p.OtevriUpravuSestavy);
    } else if (index == 1 && !AktualniZakazka.isEmpty()) {
        prikazy::spust(p.OtevriUpravuZakazky);
    } else if (index == 2 && !AktualniZakazka.isEmpty()) {
        RychlaKalkulace_Click();
    } else if (index == 3 && !AktualniSestava.isEmpty()) {
        KS_Click();
    }
}

// A click on the picture does nothing while no assembly is selected.
void frmVardek::pct1_Click() {
    if (!AktualniSestava.isEmpty()) prikazy::spust(prikazy::prikazy().OtevriUpravuSestavy);
}

// ---------------------------------------------------------------------------------------
// What the subsystems use of the window.

QString frmVardek::zakazka() const { return txtzakazka->text(); }

QString frmVardek::sestava() const { return txtSestava->text(); }

// Setting the text starts a refresh only when it differs from the current text.
void frmVardek::nastavZakazku(const QString &nazev) { txtzakazka->setText(nazev); }

void frmVardek::nastavSestavu(const QString &nazev) { txtSestava->setText(nazev); }

void frmVardek::prepocitejCeny() {
    if (zobrazCeny) zobrazCeny();
}

// The enum maps onto the four grids: Desky is GPM and Prislusenstvi is GPR; an unlisted value
// gives null.
platform::ListGrid *frmVardek::mrizka(Mrizka m) {
    switch (m) {
    case Mrizka::Formaty: return GridFormaty;
    case Mrizka::Hrany: return GridHrany;
    case Mrizka::Desky: return GPM;
    case Mrizka::Prislusenstvi: return GPR;
    }
    return nullptr;
}

void frmVardek::stranka(int index) { stZakazky->setCurrentIndex(index); }

// ---------------------------------------------------------------------------------------
// Layout.

RozmeryOkna frmVardek::rozmery() const {
    // Measures the current widgets in twips for the layout functions.
    RozmeryOkna r;
    r.W = twips::fromPixels(klient_->width());
    r.H = twips::fromPixels(klient_->height());
    r.T = twips::fromPixels(cbvardek->height());
    r.S = twips::fromPixels(stvardek->height());
    r.vyskaNapisu = twips::fromPixels(lblNapis1->sizeHint().height());
    r.sirkaTlacitka = twips::fromPixels(cmdNovyFormat->width());
    return r;
}

void frmVardek::SizeControls(double &x) {
    // The new layout is computed from the previous one and the current measurements, applied, and
    // the assembly schema is then redrawn.
    rozlozeni_ = app::SizeControls(x, rozmery(), rozlozeni_);
    aplikujRozlozeni();
    prikazy::spust(prikazy::prikazy().ZobrazSchemaSestavy);
}

void frmVardek::SizeControls2(double &y) {
    // The same as SizeControls, for the horizontal splitter's position.
    rozlozeni_ = app::SizeControls2(y, rozmery(), rozlozeni_);
    aplikujRozlozeni();
    prikazy::spust(prikazy::prikazy().ZobrazSchemaSestavy);
}

void frmVardek::aplikujRozlozeni() {
    const auto &l = rozlozeni_;
    // The label keeps its natural size and is only moved.
    lblNapis1->adjustSize();
    lblNapis1->move(px(l.lblNapis1.left), px(l.lblNapis1.top));
    umisti(tvzakazky, l.tvzakazky);
    umisti(pct1, l.pct1);
    umisti(imgSplitter, l.imgSplitter);
    umisti(imgsplitter2, l.imgsplitter2);
    umisti(stZakazky, l.stZakazky);
    umisti(fraFormat, l.fraFormat);
    umisti(fraHrany, l.fraHrany);
    umisti(fraPM, l.fraPM);
    umisti(fraPrislusenstvi, l.fraPrislusenstvi);
    umisti(GridFormaty, l.GridFormaty);
    umisti(GridHrany, l.GridHrany);
    umisti(GPM, l.GPM);
    umisti(GPR, l.GPR);
    // Buttons keep their design top and move only horizontally, one left edge per tab page.
    for (QPushButton *b : {cmdNovyFormat, cmdUpravitFormat, cmdSmazatFormat, cmdNovaHrana,
                           cmdUpravitHrana, cmdSmazatHrana})
        b->move(px(l.leftTlacitekStrana0), b->y());
    for (QPushButton *b : {cmdNovyPM, cmdUpravitPM, cmdSmazatPM, cmdImport, cmdNovePrislusenstvi,
                           cmdUpravitPrislusenstvi, cmdSmazatPrislusenstvi})
        b->move(px(l.leftTlacitekStrana1), b->y());
    // The status bar picks up its panels' widths and stays docked below.
    img1->setGeometry(pct1->contentsRect());
}

void frmVardek::Form_Resize() {
    // The holder of the toolbar and the status bar are docked to the client's edges.
    cbvardek->setGeometry(0, 0, klient_->width(), cbvardek->height());
    tbvardek->resize(klient_->width(), tbvardek->sizeHint().height());
    const int s = stvardek->sizeHint().height();
    stvardek->setGeometry(0, klient_->height() - s, klient_->width(), s);
    // The first resize puts the vertical splitter at 1920 twips; later ones keep its current left
    // edge.
    double x = rozlozeniHotovo_ ? rozlozeni_.imgSplitter.left : 1920;
    rozlozeniHotovo_ = true;
    SizeControls(x);
}

void frmVardek::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    // The layout is redone for the new client size, then the frame correction is retried.
    Form_Resize();
    dorovnejNaRam();
}

void frmVardek::moveEvent(QMoveEvent *e) {
    QMainWindow::moveEvent(e);
    // A move can be the first point at which the frame is known, so the correction is retried here
    // too.
    dorovnejNaRam();
}

void frmVardek::imgSplitter_MouseDown() { PosunSplitteru = true; }

void frmVardek::imgSplitter_MouseMove(double X) {
    if (!PosunSplitteru) return;
    // The new splitter position comes from posunSvislehoSplitteru given the current position, the
    // mouse x within the splitter and the client width.
    double p = posunSvislehoSplitteru(rozlozeni_.imgSplitter.left, X, rozmery().W);
    rozlozeni_.picSplitter.left = p;
    SizeControls(p);
}

void frmVardek::imgSplitter_MouseUp() { PosunSplitteru = false; }

void frmVardek::imgsplitter2_MouseDown() { PosunSplitteru2 = true; }

void frmVardek::imgsplitter2_MouseMove(double Y) {
    if (!PosunSplitteru2) return;
    const auto r = rozmery();
    // The horizontal splitter's position also depends on the client height and the status bar
    // height.
    double p = posunVodorovnehoSplitteru(rozlozeni_.imgsplitter2.top, Y, r.H, r.S);
    rozlozeni_.picSplitter2.top = p;
    SizeControls2(p);
}

void frmVardek::imgsplitter2_MouseUp() { PosunSplitteru2 = false; }

bool frmVardek::eventFilter(QObject *watched, QEvent *event) {
    const auto typ = event->type();
    // Tooltip events of the toolbar's button widgets are checked against the stored tips.
    if (typ == QEvent::ToolTip && watched->parent() == tbvardek) {
        // An empty tip shows nothing: an action's tooltip would fall back to its menu caption.
        for (int i = 1; i < tlacitka_.size(); ++i)
            if (tbvardek->widgetForAction(tlacitka_[i]) == watched && tipy_[i].isEmpty()) {
                QToolTip::hideText();
                return true;
            }
    }
    if (typ == QEvent::MouseButtonDblClick) {
        // A second quick click on a status panel is a click of its own.
        for (int i = 1; i < panely_.size(); ++i)
            if (watched == panely_[i]) {
                stvardek_PanelClick(i);
                return true;
            }
    }
    // Mouse events of the two splitters are consumed entirely; positions are in twips local to the
    // splitter widget.
    if (typ == QEvent::MouseButtonPress || typ == QEvent::MouseMove || typ == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPointF tw = naTwipy(me->position());
        if (watched == imgSplitter) {
            if (typ == QEvent::MouseButtonPress) imgSplitter_MouseDown();
            else if (typ == QEvent::MouseMove) imgSplitter_MouseMove(tw.x());
            else imgSplitter_MouseUp();
            return true;
        }
        if (watched == imgsplitter2) {
            if (typ == QEvent::MouseButtonPress) imgsplitter2_MouseDown();
            else if (typ == QEvent::MouseMove) imgsplitter2_MouseMove(tw.y());
            else imgsplitter2_MouseUp();
            return true;
        }
        // The picture acts on a left release, not on a press.
        if ((watched == pct1 || watched == img1) && typ == QEvent::MouseButtonRelease &&
            me->button() == Qt::LeftButton) {
            pct1_Click();
            return true;
        }
        // A press on a status panel is handled here; other presses go on to the base filter.
        if (typ == QEvent::MouseButtonPress) {
            for (int i = 1; i < panely_.size(); ++i)
                if (watched == panely_[i]) {
                    stvardek_PanelClick(i);
                    return true;
                }
        }
    }
    // Events not consumed above go on to the base filter unchanged.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

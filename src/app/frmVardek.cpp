#include "app/frmVardek.h"

#include "orders/dostupnost.h"
#include "orders/mrizky.h"
#include "orders/strom_zakazek.h"
#include "orders/zakazky_prikazy.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "pricing/ceny_zakazky.h"
#include "store/database_store.h"
#include "store/prikazy.h"
#include "store/settings.h"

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
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace app {

namespace {

frmVardek *g_hlavni = nullptr;

QPointF naTwipy(QPointF px) { return px * twips::kPerPixel; }

int px(double tw) { return twips::toPixels(tw); }

void umisti(QWidget *w, const Obdelnik &r) {
    w->setGeometry(px(r.left), px(r.top), std::max(0, px(r.width)), std::max(0, px(r.height)));
}

// A grid that cannot be filled keeps its previous content; the refresh goes on.
void naplnMrizku(void (*fill)(const QString &)) {
    try {
        fill(QString());
    } catch (const std::exception &) {
    }
}

}  // namespace

frmVardek *hlavniFormular() { return g_hlavni; }

// ---------------------------------------------------------------------------------------
// The order tree.

StromZakazek::StromZakazek(QWidget *parent) : QTreeWidget(parent) {
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
                if (klavesnice_ && current && naPosunKlavesnici) naPosunKlavesnici(current);
            });
}

void StromZakazek::mousePressEvent(QMouseEvent *e) {
    QTreeWidget::mousePressEvent(e);
    if (naStisk) naStisk(e->button(), naTwipy(e->position()));
}

void StromZakazek::mouseMoveEvent(QMouseEvent *e) {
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
    klavesnice_ = true;
    QTreeWidget::keyPressEvent(e);
    klavesnice_ = false;
}

// ---------------------------------------------------------------------------------------
// Building the window.

frmVardek::frmVardek(QWidget *parent) : QMainWindow(parent) {
    g_hlavni = this;
    nastavHlavniOkno(this);
    AktualniZakazka.clear();
    AktualniSestava.clear();
    setObjectName(QStringLiteral("frmVardek"));
    setWindowTitle(QStringLiteral("Vardek"));
    zobrazCeny = [] { pricing::ZobrazCenyZakazky(); };

    klient_ = new QWidget(this);
    klient_->setObjectName(QStringLiteral("klient"));
    setCentralWidget(klient_);

    vytvorMenu();
    vytvorNastrojovouListu();
    vytvorStavovyRadek();
    vytvorKlient();

    txtzakazka = new QLineEdit(klient_);
    txtzakazka->setObjectName(QStringLiteral("txtzakazka"));
    txtzakazka->hide();
    txtSestava = new QLineEdit(klient_);
    txtSestava->setObjectName(QStringLiteral("txtSestava"));
    txtSestava->hide();
    // textChanged comes only when the text really changes.
    connect(txtzakazka, &QLineEdit::textChanged, this, [this] { txtzakazka_Change(); });
    connect(txtSestava, &QLineEdit::textChanged, this, [this] { txtSestava_Change(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    TimIkona = new QTimer(this);
    TimIkona->setObjectName(QStringLiteral("TimIkona"));
    TimIkona->setInterval(400);
    connect(TimIkona, &QTimer::timeout, this, [this] { TimIkona_Timer(); });

    evidujPrikazy();
    propojPrikazy();
    resize(px(10000), px(8000));
}

frmVardek::~frmVardek() {
    if (g_hlavni == this) {
        g_hlavni = nullptr;
        nastavHlavniOkno(nullptr);
    }
}

void frmVardek::vytvorMenu() {
    auto polozka = [this](QMenu *menu, const char *name, const QString &caption,
                          const QKeySequence &key = {}) {
        auto *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    auto podmenu = [](QMenu *parent, const char *name, const QString &caption) {
        auto *m = parent->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto hlavni = [this](const char *name, const QString &caption) {
        auto *m = menuBar()->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    Zakazky = hlavni("Zakazky", QStringLiteral("&Zakázky"));
    Zakazka = podmenu(Zakazky, "Zakazka", QStringLiteral("&Zakázka"));
    NZakazka = polozka(Zakazka, "NZakazka", QStringLiteral("&Nová zakázka"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    UpraveniZakazky = polozka(Zakazka, "UpraveniZakazky", QStringLiteral("U&pravení zakázky"), QKeySequence(Qt::CTRL | Qt::Key_P));
    UlozeniJakoZ = polozka(Zakazka, "UlozeniJakoZ", QStringLiteral("Uložit j&ako..."), QKeySequence(Qt::CTRL | Qt::Key_T));
    SmazaniZakazky = polozka(Zakazka, "SmazaniZakazky", QStringLiteral("&Smazání zakázky"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    Zakazky->addSeparator();
    Sestava = podmenu(Zakazky, "Sestava", QStringLiteral("&Sestava"));
    NSestava = polozka(Sestava, "NSestava", QStringLiteral("&Nová sestava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    USestava = polozka(Sestava, "USestava", QStringLiteral("&Upravení sestavy"), QKeySequence(Qt::CTRL | Qt::Key_U));
    UlozeniSestavyJako = polozka(Sestava, "UlozeniSestavyJako", QStringLiteral("Uložit j&ako..."), QKeySequence(Qt::CTRL | Qt::Key_J));
    SmazaniSestavy = polozka(Sestava, "SmazaniSestavy", QStringLiteral("&Smazání sestavy"), QKeySequence(Qt::Key_Delete));
    Zakazky->addSeparator();
    Format = podmenu(Zakazky, "Format", QStringLiteral("&Formát"));
    NF = polozka(Format, "NF", QStringLiteral("Nový formát"), QKeySequence(Qt::CTRL | Qt::Key_F));
    UF = polozka(Format, "UF", QStringLiteral("Upravení formátu"));
    SF = polozka(Format, "SF", QStringLiteral("Smazání formátu"));
    Zakazky->addSeparator();
    Hrana = podmenu(Zakazky, "Hrana", QStringLiteral("&Hrana"));
    NH = polozka(Hrana, "NH", QStringLiteral("Nová hrana"), QKeySequence(Qt::CTRL | Qt::Key_H));
    UH = polozka(Hrana, "UH", QStringLiteral("Upravení hrany"));
    SH = polozka(Hrana, "SH", QStringLiteral("Smazání hrany"));
    Zakazky->addSeparator();
    PlMaterial = podmenu(Zakazky, "PlMaterial", QStringLiteral("Pl&ošný materiál"));
    NovyPloM = polozka(PlMaterial, "NovyPloM", QStringLiteral("&Nový PM"), QKeySequence(Qt::Key_F2));
    UpraveniPM = polozka(PlMaterial, "UpraveniPM", QStringLiteral("&Upravení PM"), QKeySequence(Qt::Key_F3));
    SmazaniPM = polozka(PlMaterial, "SmazaniPM", QStringLiteral("&Smazání PM"), QKeySequence(Qt::Key_F4));
    Zakazky->addSeparator();
    Prislusenstvi = podmenu(Zakazky, "Prislusenstvi", QStringLiteral("Přísluše&nství"));
    NoveP = polozka(Prislusenstvi, "NoveP", QStringLiteral("&Nové příslušenství"), QKeySequence(Qt::Key_F5));
    UpraveniP = polozka(Prislusenstvi, "UpraveniP", QStringLiteral("&Upravení příslušenství"), QKeySequence(Qt::Key_F6));
    SmazaniP = polozka(Prislusenstvi, "SmazaniP", QStringLiteral("&Smazání příslušenství"), QKeySequence(Qt::Key_F7));
    Zakazky->addSeparator();
    Moznosti = polozka(Zakazky, "Moznosti", QStringLiteral("&Možnosti..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    Zakazky->addSeparator();
    Konec = polozka(Zakazky, "Konec", QStringLiteral("&Konec"), QKeySequence(Qt::CTRL | Qt::Key_X));

    Doplnky = hlavni("Doplnky", QStringLiteral("Do&plňky"));
    SO = polozka(Doplnky, "SO", QStringLiteral("&Sklad odřezků"), QKeySequence(Qt::CTRL | Qt::Key_D));
    Doplnky->addSeparator();
    CTM = polozka(Doplnky, "CTM", QStringLiteral("&Ceník vardekových materiálů"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Doplnky->addSeparator();
    DSS = polozka(Doplnky, "DSS", QStringLiteral("Databáze schemat sestav"));
    DOC = polozka(Doplnky, "DOC", QStringLiteral("Databáze obrázků pro ceník"));

    Data = hlavni("Data", QStringLiteral("&Data"));
    Vz = polozka(Data, "Vz", QStringLiteral("Vytvoření &zálohy"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Data->addSeparator();
    OD = polozka(Data, "OD", QStringLiteral("&Vložení zálohovaných dat"), QKeySequence(Qt::CTRL | Qt::Key_V));

    Vypisy = hlavni("Vypisy", QStringLiteral("&Výpisy"));
    NP = polozka(Vypisy, "NP", QStringLiteral("&Nářezový plán"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Vypisy->addSeparator();
    SMZ = polozka(Vypisy, "SMZ", QStringLiteral("Soupis materiálu pro dílnu"), QKeySequence(Qt::CTRL | Qt::Key_E));
    SMDS = polozka(Vypisy, "SMDS", QStringLiteral("Soupis materiálu pro dílnu se schematy"));
    Vypisy->addSeparator();
    RychlaKalkulace = polozka(Vypisy, "RychlaKalkulace", QStringLiteral("&Kalkulace"), QKeySequence(Qt::CTRL | Qt::Key_W));
    KS = polozka(Vypisy, "KS", QStringLiteral("Kalkulace sestav"));
    Vypisy->addSeparator();
    NM = polozka(Vypisy, "NM", QStringLiteral("Nákup materiálu"));
    Vypisy->addSeparator();
    CN = polozka(Vypisy, "CN", QStringLiteral("Cenová nabídka"));

    JazykNastaveni = hlavni("JazykNastaveni", QStringLiteral("&Jazyk"));
    cestina = polozka(JazykNastaveni, "cestina", QStringLiteral("Č&eština"));
    cestina->setCheckable(true);
    cestina->setChecked(true);
    Anglictina = polozka(JazykNastaveni, "Anglictina", QStringLiteral("&Angličtina"));
    Anglictina->setCheckable(true);

    Napoveda = hlavni("Napoveda", QStringLiteral("&O programu"));
    OProgramu = polozka(Napoveda, "OProgramu", QStringLiteral("&O programu..."));
}

void frmVardek::vytvorNastrojovouListu() {
    cbvardek = new QWidget(klient_);
    cbvardek->setObjectName(QStringLiteral("cbvardek"));
    tbvardek = new QToolBar(cbvardek);
    tbvardek->setObjectName(QStringLiteral("tbvardek"));
    tbvardek->setMovable(false);
    tbvardek->setFloatable(false);
    tbvardek->setIconSize(QSize(16, 16));
    tbvardek->move(0, 0);

    struct Tlacitko {
        const char *key;
        QString tip;
        QStyle::StandardPixmap icon;
    };
    const auto sep = Tlacitko{nullptr, {}, QStyle::SP_CustomBase};
    const auto blank = Tlacitko{"", {}, QStyle::SP_CustomBase};
    const QVector<Tlacitko> tabulka = {
        {"NZ", QStringLiteral("Založení nové zakázky (CTRL+Z)"), QStyle::SP_FileDialogNewFolder},
        {"OZ", QStringLiteral("Odstranění zakázky (Shift+Del)"), QStyle::SP_TrashIcon},
        sep,
        {"NPZ", QStringLiteral("Vytvoření nové sestavy (CTRL+S)"), QStyle::SP_FileIcon},
        {"UPZ", QStringLiteral("Upravení sestavy (CTRL+U)"), QStyle::SP_FileDialogDetailedView},
        {"OPZ", QStringLiteral("Odstranění sestavy (Del)"), QStyle::SP_DialogDiscardButton},
        sep,
        {"NPM", QStringLiteral("Nový plošný materiál (CTRL+F)"), QStyle::SP_FileDialogListView},
        {"UPM", QStringLiteral("Upravení plošného materiálu"), QStyle::SP_FileDialogInfoView},
        {"OPM", QStringLiteral("Odstranění označeného plošného materiálu"), QStyle::SP_DialogCancelButton},
        sep,
        {"NPR", QStringLiteral("Nové příslušenství (CTRL+R)"), QStyle::SP_FileDialogContentsView},
        {"UPR", QStringLiteral("Upravení příslušenství"), QStyle::SP_FileDialogToParent},
        {"OPR", QStringLiteral("Odstranění označení položky příslušenství"), QStyle::SP_DialogNoButton},
        sep,
        {"Moznosti", QStringLiteral("Možnosti... (CTRL+M)"), QStyle::SP_ComputerIcon},
        sep,
        {"ZD", QStringLiteral("Vytvoření zálohy (CTRL+L)"), QStyle::SP_DialogSaveButton},
        {"ODZ", QStringLiteral("Vložení zálohovaných dat (CTRL+V)"), QStyle::SP_DialogOpenButton},
        sep,
        {"Sklad", QStringLiteral("Sklad odřezků (CTRL+D)"), QStyle::SP_DriveHDIcon},
        {"CTM", QStringLiteral("Ceník vardekových materiálů (CTRL+C)"), QStyle::SP_FileDialogStart},
        sep,
        {"NP", QStringLiteral("Nářezový plán (CTRL+N)"), QStyle::SP_MediaPlay},
        blank, blank, blank,
        {"Nápověda", QStringLiteral("Nápověda (F1)"), QStyle::SP_MessageBoxQuestion},
    };
    tlacitka_.fill(nullptr, 1);
    for (int i = 0; i < tabulka.size(); ++i) {
        const int index = i + 1;
        const auto &t = tabulka[i];
        QAction *a;
        if (!t.key) {
            a = tbvardek->addSeparator();
        } else {
            a = tbvardek->addAction(QString());
            a->setData(QString::fromUtf8(t.key));
            if (*t.key) {
                a->setIcon(style()->standardIcon(t.icon));
                a->setToolTip(t.tip);
            } else {
                a->setToolTip(QString());  // a blank button: no picture, no tooltip
            }
            connect(a, &QAction::triggered, this, [this, index] { tbvardek_ButtonClick(index); });
        }
        a->setObjectName(QStringLiteral("tbvardek_%1").arg(index));
        tlacitka_.append(a);
    }
    cbvardek->setFixedHeight(std::max(tbvardek->sizeHint().height(), px(510)));
}

void frmVardek::vytvorStavovyRadek() {
    stvardek = new QStatusBar(klient_);
    stvardek->setObjectName(QStringLiteral("stvardek"));
    stvardek->setSizeGripEnabled(false);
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
        if (design[i].width > 0) {
            l->setMinimumWidth(px(design[i].width));
            stvardek->addPermanentWidget(l);
        } else {
            stvardek->addWidget(l, 1);
        }
        l->installEventFilter(this);
        panely_.append(l);
    }
    // The date and time panels keep themselves current.
    auto hodiny = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        panely_[4]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        panely_[5]->setText(now.time().toString(QStringLiteral("H:mm")));
    };
    hodiny();
    auto *t = new QTimer(this);
    t->setInterval(1000);
    connect(t, &QTimer::timeout, this, hodiny);
    t->start();
}

void frmVardek::vytvorKlient() {
    lblNapis1 = new QLabel(QStringLiteral("Zakázka / Sestava"), klient_);
    lblNapis1->setObjectName(QStringLiteral("lblNapis1"));

    tvzakazky = new StromZakazek(klient_);
    tvzakazky->setObjectName(QStringLiteral("tvzakazky"));
    tvzakazky->setHeaderHidden(true);
    tvzakazky->setColumnCount(1);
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
    img1 = new QLabel(pct1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->installEventFilter(this);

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
        b->setGeometry(0, px(top), px(1095), px(375));
        return b;
    };
    auto mrizka = [](QWidget *frame, const char *name, const QStringList &captions) {
        auto *g = new platform::ListGrid(frame);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(captions);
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

    // Identifier columns mean nothing to the user; the colour column shows a block.
    GridFormaty->setColumnHidden(0, true);
    GridHrany->setColumnHidden(0, true);
    GPM->setColumnHidden(0, true);

    // Each edge's colour cell is painted in the colour it holds.
    GridHrany->setCellStyleHandler(4, [this](int row, platform::ListGrid::CellStyle &s) {
        bool ok = false;
        const qlonglong n = GridHrany->cellText(row, 4).trimmed().toLongLong(&ok);
        const QColor c = nastaveni::naQColor(ok ? static_cast<unsigned int>(n) : 0u);
        s.background = c;
        s.foreground = c;
    });

    // Context menus and double clicks of the grids.
    auto kontext = [this](platform::ListGrid *g, QMenu *menu) {
        connect(g, &platform::ListGrid::rightClicked, this,
                [menu](const QPoint &pos) { menu->popup(pos); });
    };
    kontext(GridFormaty, Format);
    kontext(GridHrany, Hrana);
    kontext(GPM, PlMaterial);
    kontext(GPR, Prislusenstvi);
    auto &p = prikazy::prikazy();
    connect(GridFormaty, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuFormatu); });
    connect(GridHrany, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuHrany); });
    connect(GPM, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuDesky); });
    connect(GPR, &platform::ListGrid::gridDoubleClicked, this, [&p] { prikazy::spust(p.OtevriUpravuPrislusenstvi); });
}

// Every command and what runs it; a command with a slot of the table stays disabled
// while its slot is empty.
void frmVardek::propojPrikazy() {
    using P = prikazy::Prikazy;
    auto &p = prikazy::prikazy();
    auto vazba = [this, &p](QObject *command, prikazy::Prikaz P::*slot) {
        propojeni_[command] = [&p, slot] { return bool(p.*slot); };
        auto run = [&p, slot] { prikazy::spust(p.*slot); };
        if (auto *a = qobject_cast<QAction *>(command))
            connect(a, &QAction::triggered, this, run);
        else if (auto *b = qobject_cast<QPushButton *>(command))
            connect(b, &QPushButton::clicked, this, run);
    };
    auto vlastni = [this](QObject *command, auto handler) {
        if (auto *a = qobject_cast<QAction *>(command))
            connect(a, &QAction::triggered, this, handler);
        else if (auto *b = qobject_cast<QPushButton *>(command))
            connect(b, &QPushButton::clicked, this, handler);
    };

    vazba(NZakazka, &P::OtevriNovouZakazku);
    vazba(UpraveniZakazky, &P::OtevriUpravuZakazky);
    vazba(UlozeniJakoZ, &P::UlozitZakazkuJako);
    vlastni(SmazaniZakazky, [] { orders::SmazZakazku(); });
    vazba(NSestava, &P::OtevriNovouSestavu);
    vazba(USestava, &P::OtevriUpravuSestavy);
    vazba(UlozeniSestavyJako, &P::UlozitSestavuJako);
    vazba(SmazaniSestavy, &P::SmazSestavu);
    vazba(NF, &P::OtevriNovyFormat);
    vazba(UF, &P::OtevriUpravuFormatu);
    vazba(SF, &P::SmazFormat);
    vazba(NH, &P::OtevriNovouHranu);
    vazba(UH, &P::OtevriUpravuHrany);
    vazba(SH, &P::SmazHranu);
    vazba(NovyPloM, &P::OtevriNovouDesku);
    vazba(UpraveniPM, &P::OtevriUpravuDesky);
    vazba(SmazaniPM, &P::SmazDesku);
    vazba(NoveP, &P::OtevriNovePrislusenstvi);
    vazba(UpraveniP, &P::OtevriUpravuPrislusenstvi);
    vazba(SmazaniP, &P::SmazPrislusenstvi);
    propojeni_[Moznosti] = [&p] { return bool(p.Moznosti); };
    vlastni(Moznosti, [this] { Moznosti_Click(); });
    vlastni(Konec, [this] { Konec_Click(); });
    vazba(SO, &P::OtevriSkladOdrezku);
    vazba(CTM, &P::OtevreniCeniku);
    vazba(DSS, &P::GalerieSchemat);
    vazba(DOC, &P::GalerieObrazku);
    vazba(Vz, &P::VytvoreniZalohy);
    vazba(OD, &P::ObnovaZalohy);
    vazba(NP, &P::TvorbaNarezovehoPlanu);
    vazba(SMZ, &P::SMZ);
    vazba(SMDS, &P::SMDS);
    propojeni_[RychlaKalkulace] = [&p] { return bool(p.RychlaKalkulace); };
    vlastni(RychlaKalkulace, [this] { RychlaKalkulace_Click(); });
    propojeni_[KS] = [&p] { return bool(p.KS); };
    vlastni(KS, [this] { KS_Click(); });
    vazba(NM, &P::NM);
    vazba(CN, &P::CN);
    propojeni_[cestina] = [&p] { return bool(p.NastaveniJazyka); };
    vlastni(cestina, [this, &p] {
        cestina->setChecked(true);
        Anglictina->setChecked(false);
        prikazy::spust(p.NastaveniJazyka);
    });
    propojeni_[Anglictina] = propojeni_[cestina];
    vlastni(Anglictina, [this, &p] {
        Anglictina->setChecked(true);
        cestina->setChecked(false);
        prikazy::spust(p.NastaveniJazyka);
    });
    vazba(OProgramu, &P::OProgramu);

    vazba(cmdNovyFormat, &P::OtevriNovyFormat);
    vazba(cmdUpravitFormat, &P::OtevriUpravuFormatu);
    vazba(cmdSmazatFormat, &P::SmazFormat);
    vazba(cmdNovaHrana, &P::OtevriNovouHranu);
    vazba(cmdUpravitHrana, &P::OtevriUpravuHrany);
    vazba(cmdSmazatHrana, &P::SmazHranu);
    vazba(cmdNovyPM, &P::OtevriNovouDesku);
    vazba(cmdUpravitPM, &P::OtevriUpravuDesky);
    vazba(cmdSmazatPM, &P::SmazDesku);
    vazba(cmdImport, &P::OtevriImport);
    vazba(cmdNovePrislusenstvi, &P::OtevriNovePrislusenstvi);
    vazba(cmdUpravitPrislusenstvi, &P::OtevriUpravuPrislusenstvi);
    vazba(cmdSmazatPrislusenstvi, &P::SmazPrislusenstvi);

    // Toolbar buttons follow the slots of their commands.
    const QHash<QString, prikazy::Prikaz P::*> klice = {
        {QStringLiteral("NZ"), &P::OtevriNovouZakazku},
        {QStringLiteral("NPZ"), &P::OtevriNovouSestavu},
        {QStringLiteral("UPZ"), &P::OtevriUpravuSestavy},
        {QStringLiteral("OPZ"), &P::SmazSestavu},
        {QStringLiteral("NPM"), &P::OtevriNovouDesku},
        {QStringLiteral("UPM"), &P::OtevriUpravuDesky},
        {QStringLiteral("OPM"), &P::SmazDesku},
        {QStringLiteral("NPR"), &P::OtevriNovePrislusenstvi},
        {QStringLiteral("UPR"), &P::OtevriUpravuPrislusenstvi},
        {QStringLiteral("OPR"), &P::SmazPrislusenstvi},
        {QStringLiteral("Moznosti"), &P::Moznosti},
        {QStringLiteral("ZD"), &P::VytvoreniZalohy},
        {QStringLiteral("ODZ"), &P::ObnovaZalohy},
        {QStringLiteral("Sklad"), &P::OtevriSkladOdrezku},
        {QStringLiteral("CTM"), &P::OtevreniCeniku},
        {QStringLiteral("NP"), &P::TvorbaNarezovehoPlanu},
    };
    for (int i = 1; i < tlacitka_.size(); ++i) {
        auto it = klice.find(klicTlacitka(i));
        if (it == klice.end()) continue;
        const auto slot = it.value();
        propojeni_[tlacitka_[i]] = [&p, slot] { return bool(p.*slot); };
    }

    // Design states: the edit and delete items of boards and accessories start disabled.
    for (QObject *o : {static_cast<QObject *>(UpraveniPM), static_cast<QObject *>(SmazaniPM),
                       static_cast<QObject *>(UpraveniP), static_cast<QObject *>(SmazaniP)})
        pozadovanyStav_[o] = false;
    obnovPropojeni();
}

void frmVardek::evidujPrikazy() {
    for (QMenu *m : findChildren<QMenu *>()) {
        prikazy_[m->objectName()] = m->menuAction();
        for (QAction *a : m->actions())
            if (!a->isSeparator() && !a->menu()) prikazy_[a->objectName()] = a;
    }
    for (QPushButton *b : findChildren<QPushButton *>()) prikazy_[b->objectName()] = b;
}

void frmVardek::nastavZnamyStav(QObject *o, bool on) {
    if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(on);
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(on);
}

void frmVardek::povol(QObject *command, bool on) {
    if (!command) return;
    pozadovanyStav_[command] = on;
    nastavZnamyStav(command, on && jePropojen(command));
}

void frmVardek::povol(const QString &prikaz, bool on) { povol(prikazy_.value(prikaz), on); }

void frmVardek::povolTlacitko(int pozice, bool on) { povol(tlacitko(pozice), on); }

bool frmVardek::jePropojen(QObject *command) const {
    auto it = propojeni_.find(command);
    return it == propojeni_.end() || it.value()();
}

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
    prikazy::spust(p.UkazUvodniOkno);
    store::HesloDatabaze = nastaveni::hesloDatabaze();
    tbvardek->move(0, 0);
    try {
        store::HlavniDatabaze = store::otevri(store::kHlavni);
        store::DatabazeCeniku = store::otevri(store::kCenik);
        nastaveni::KontrolaVerzeNastaveni();
        orders::NactiStromZakazek(tvzakazky);
    } catch (const db::Error &e) {
        // A database that cannot be used: the engine's own text, and the program ends.
        prikazy::spust(p.ZavriUvodniOkno);
        msgbox::show(e.text(), msgbox::Icon::Critical);
        return false;
    }
    setTabOrder(stZakazky, tvzakazky);
    stZakazky->setTabEnabled(1, true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (moznosti.pauzaUvodnihoOkna > 0) QThread::msleep(moznosti.pauzaUvodnihoOkna);
    prikazy::spust(p.ZavriUvodniOkno);

    auto misto = [](const char *key, double fallback) {
        const QString s = nastaveni::CteniNastaveni(QStringLiteral("Settings"), QString::fromLatin1(key));
        return s.isEmpty() && !nastaveni::existuje(QStringLiteral("Settings"), QString::fromLatin1(key))
                   ? fallback
                   : nastaveni::uvodniCislo(s);
    };
    const double left = misto("MainLeft", 1000), top = misto("MainTop", 1000);
    const double width = misto("MainWidth", 6500), height = misto("MainHeight", 6500);
    move(px(left), px(top));
    resize(std::max(1, px(width)), std::max(1, px(height)));

    orders::ZakazPrikazyZakazky();
    orders::ZakazPrikazySestavy();
    show();
    // The stored size is the outer size: take the frame off once it is known.
    const QSize ram = frameGeometry().size() - size();
    if (!ram.isEmpty() && (ram.width() > 0 || ram.height() > 0))
        resize(std::max(1, px(width) - ram.width()), std::max(1, px(height) - ram.height()));
    tvzakazky->setFocus();
    setWindowTitle(QStringLiteral("Vardek V ") + nastaveni::verzeProgramu());
    return true;
}

QRect frmVardek::umisteniVTwipech() const {
    const QRect r = frameGeometry();
    return QRect(int(twips::fromPixels(r.left())), int(twips::fromPixels(r.top())),
                 int(twips::fromPixels(r.width())), int(twips::fromPixels(r.height())));
}

void frmVardek::closeEvent(QCloseEvent *e) {
    // Other windows first, the most recent first.
    const auto okna = QApplication::topLevelWidgets();
    for (auto it = okna.rbegin(); it != okna.rend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    if (!isMinimized()) {
        const QRect r = umisteniVTwipech();
        nastaveni::ZapisNastaveni(QStringLiteral("Settings"), QStringLiteral("MainLeft"), QString::number(r.left()));
        nastaveni::ZapisNastaveni(QStringLiteral("Settings"), QStringLiteral("MainTop"), QString::number(r.top()));
        nastaveni::ZapisNastaveni(QStringLiteral("Settings"), QStringLiteral("MainWidth"), QString::number(r.width()));
        nastaveni::ZapisNastaveni(QStringLiteral("Settings"), QStringLiteral("MainHeight"), QString::number(r.height()));
    }
    e->accept();
}

void frmVardek::Konec_Click() { store::konecProgramu(0); }

// ---------------------------------------------------------------------------------------
// Refresh hub.

void frmVardek::txtzakazka_Change() {
    AktualniZakazka = txtzakazka->text();
    bool radky = false;
    QString poznamka;
    try {
        db::Recordset rs = store::HlavniDatabaze.query(
            QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = ?"), {txtzakazka->text()});
        radky = !rs.eof();
        if (radky) poznamka = rs.text(QStringLiteral("Poznamka"));
    } catch (const db::Error &) {
        radky = false;
    }
    if (radky) {
        panely_[1]->setText(poznamka);
        if (zobrazCeny) zobrazCeny();
    }
    panely_[1]->setToolTip(QStringLiteral("Poznámka k zakázce"));
    naplnMrizku(&orders::NactiFormaty);
    naplnMrizku(&orders::NactiHrany);
    if (!AktualniZakazka.isEmpty())
        orders::PovolPrikazyZakazky();
    else
        orders::ZakazPrikazyZakazky();
    txtSestava_Change();
}

void frmVardek::txtSestava_Change() {
    AktualniSestava = txtSestava->text();
    if (!AktualniSestava.isEmpty()) {
        try {
            db::Recordset rs = store::HlavniDatabaze.query(
                QStringLiteral("SELECT popis FROM Zakazky WHERE Zakazka = ? AND Sestava = ? LIMIT 1"),
                {txtzakazka->text(), txtSestava->text()});
            if (!rs.eof()) {
                panely_[1]->setText(rs.text(QStringLiteral("popis")));
                if (zobrazCeny) zobrazCeny();
            }
        } catch (const db::Error &) {
        }
        panely_[1]->setToolTip(QStringLiteral("Poznámka k sestavě"));
    } else {
        try {
            db::Recordset rs = store::HlavniDatabaze.query(
                QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = ? LIMIT 1"),
                {txtzakazka->text()});
            if (!rs.eof()) panely_[1]->setText(rs.text(QStringLiteral("Poznamka")));
        } catch (const db::Error &) {
        }
        panely_[1]->setToolTip(QStringLiteral("Poznámka k zakázce"));
        panely_[3]->setText(QString());
    }
    naplnMrizku(&orders::NactiDesky);
    naplnMrizku(&orders::NactiPrislusenstvi);
    prikazy::spust(prikazy::prikazy().ZobrazSchemaSestavy);
    if (!AktualniSestava.isEmpty()) {
        stZakazky->setTabEnabled(1, true);
        stZakazky->setCurrentIndex(1);
        orders::PovolPrikazySestavy();
    } else {
        stZakazky->setTabEnabled(1, false);
        stZakazky->setCurrentIndex(0);
        orders::ZakazPrikazySestavy();
    }
}

// ---------------------------------------------------------------------------------------
// Tree events.

void frmVardek::tvzakazky_GotFocus() {
    QTreeWidgetItem *uzel = tvzakazky->currentItem();
    if (!uzel) {
        txtSestava->setText(QString());
        return;
    }
    if (orders::tagUzlu(uzel).isEmpty()) {
        txtzakazka->setText(uzel->text(0));
        txtSestava->setText(QString());
    } else {
        txtSestava->setText(orders::tagUzlu(uzel));
    }
}

void frmVardek::tvzakazky_MouseDown(Qt::MouseButton button, QPointF pos) {
    QTreeWidgetItem *uzel = tvzakazky->itemAt((pos / twips::kPerPixel).toPoint());
    if (uzel) {
        tvzakazky->setCurrentItem(uzel);
        UzelStisku = uzel;
        // Kinds are told by the parent: an order name may contain "\".
        AktualniZakazka = orders::zakazkaUzlu(uzel);
        AktualniSestava = orders::sestavaUzlu(uzel);
        txtSestava->setText(AktualniSestava);
        txtzakazka->setText(AktualniZakazka);
        stZakazky->setCurrentIndex(AktualniSestava.isEmpty() ? 0 : 1);
        if (!txtSestava->text().isEmpty()) {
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
    if (!(buttons & Qt::LeftButton) || !PripravaTazeni) return;
    if (pos.x() == TazeniX || pos.y() == TazeniY) return;
    if (Tazeni) return;
    Tazeni = true;
    prikazy::spust(prikazy::prikazy().ZacniTazeniSestavy);
}

void frmVardek::tvzakazky_MouseUp(Qt::MouseButton, QPointF) {
    PripravaTazeni = false;
    Tazeni = false;
}

// ---------------------------------------------------------------------------------------
// Commands with handlers of their own.

void frmVardek::Moznosti_Click() { prikazy::spust(prikazy::prikazy().Moznosti); }

void frmVardek::Temata_Click() {
    msgbox::show(QStringLiteral("Na aktualizaci nápovědy se pracuje..."), msgbox::Icon::Information);
}

void frmVardek::KS_Click() { prikazy::spust(prikazy::prikazy().KS); }

void frmVardek::RychlaKalkulace_Click() { prikazy::spust(prikazy::prikazy().RychlaKalkulace); }

QAction *frmVardek::tlacitko(int index) const {
    return index >= 1 && index < tlacitka_.size() ? tlacitka_[index] : nullptr;
}

QString frmVardek::klicTlacitka(int index) const {
    auto *a = tlacitko(index);
    return a ? a->data().toString() : QString();
}

bool frmVardek::jeOddelovac(int index) const {
    auto *a = tlacitko(index);
    return a && a->isSeparator();
}

void frmVardek::tbvardek_ButtonClick(int index) {
    const QString key = klicTlacitka(index);
    auto &p = prikazy::prikazy();
    const QHash<QString, std::function<void()>> prikazyKlicu = {
        {QStringLiteral("NZ"), [&p] { prikazy::spust(p.OtevriNovouZakazku); }},
        {QStringLiteral("OZ"), [] { orders::SmazZakazku(); }},
        {QStringLiteral("NPZ"), [&p] { prikazy::spust(p.OtevriNovouSestavu); }},
        {QStringLiteral("UPZ"), [&p] { prikazy::spust(p.OtevriUpravuSestavy); }},
        {QStringLiteral("OPZ"), [&p] { prikazy::spust(p.SmazSestavu); }},
        {QStringLiteral("NPM"), [&p] { prikazy::spust(p.OtevriNovouDesku); }},
        {QStringLiteral("UPM"), [&p] { prikazy::spust(p.OtevriUpravuDesky); }},
        {QStringLiteral("OPM"), [&p] { prikazy::spust(p.SmazDesku); }},
        {QStringLiteral("NPR"), [&p] { prikazy::spust(p.OtevriNovePrislusenstvi); }},
        {QStringLiteral("UPR"), [&p] { prikazy::spust(p.OtevriUpravuPrislusenstvi); }},
        {QStringLiteral("OPR"), [&p] { prikazy::spust(p.SmazPrislusenstvi); }},
        {QStringLiteral("Moznosti"), [this] { Moznosti_Click(); }},
        {QStringLiteral("ZD"), [&p] { prikazy::spust(p.VytvoreniZalohy); }},
        {QStringLiteral("ODZ"), [&p] { prikazy::spust(p.ObnovaZalohy); }},
        {QStringLiteral("Sklad"), [&p] { prikazy::spust(p.OtevriSkladOdrezku); }},
        {QStringLiteral("CTM"), [&p] { prikazy::spust(p.OtevreniCeniku); }},
        {QStringLiteral("NP"), [&p] { prikazy::spust(p.TvorbaNarezovehoPlanu); }},
        {QStringLiteral("Nápověda"), [this] { Temata_Click(); }},
    };
    auto it = prikazyKlicu.find(key);
    if (it != prikazyKlicu.end()) it.value()();
}

QLabel *frmVardek::panel(int index) const {
    return index >= 1 && index < panely_.size() ? panely_[index] : nullptr;
}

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

void frmVardek::pct1_Click() {
    if (!AktualniSestava.isEmpty()) prikazy::spust(prikazy::prikazy().OtevriUpravuSestavy);
}

// ---------------------------------------------------------------------------------------
// What the subsystems use of the window.

QString frmVardek::zakazka() const { return txtzakazka->text(); }

QString frmVardek::sestava() const { return txtSestava->text(); }

void frmVardek::nastavZakazku(const QString &nazev) { txtzakazka->setText(nazev); }

void frmVardek::nastavSestavu(const QString &nazev) { txtSestava->setText(nazev); }

void frmVardek::prepocitejCeny() {
    if (zobrazCeny) zobrazCeny();
}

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

void frmVardek::spustCasovacBehu() { Timer1->start(); }

void frmVardek::zastavIkonuBehu() { TimIkona->stop(); }

// ---------------------------------------------------------------------------------------
// Timers of the cut-plan run.

void frmVardek::Timer1_Timer() {
    Timer1->stop();
    TimIkona->start();
    auto &p = prikazy::prikazy();
    if (QWidget *ikona = p.IkonaPostupu ? p.IkonaPostupu() : nullptr) {
        IkonaTop = twips::fromPixels(ikona->y());
        IkonaLeft = twips::fromPixels(ikona->x());
    }
    prikazy::spust(p.ZpracovaniNarezovehoPlanu);
}

void frmVardek::TimIkona_Timer() {
    auto &p = prikazy::prikazy();
    QWidget *ikona = p.IkonaPostupu ? p.IkonaPostupu() : nullptr;
    if (!TimIkonaTag.isEmpty()) {
        if (ikona) ikona->move(px(IkonaLeft), px(IkonaTop));
        TimIkonaTag.clear();
    } else {
        if (ikona) ikona->move(px(IkonaLeft - 50), px(IkonaTop + 50));
        TimIkonaTag = QStringLiteral("1");
    }
}

// ---------------------------------------------------------------------------------------
// Layout.

RozmeryOkna frmVardek::rozmery() const {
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
    rozlozeni_ = app::SizeControls(x, rozmery(), rozlozeni_);
    aplikujRozlozeni();
    prikazy::spust(prikazy::prikazy().ZobrazSchemaSestavy);
}

void frmVardek::SizeControls2(double &y) {
    rozlozeni_ = app::SizeControls2(y, rozmery(), rozlozeni_);
    aplikujRozlozeni();
    prikazy::spust(prikazy::prikazy().ZobrazSchemaSestavy);
}

void frmVardek::aplikujRozlozeni() {
    const auto &l = rozlozeni_;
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
    double x = rozlozeniHotovo_ ? rozlozeni_.imgSplitter.left : 1920;
    rozlozeniHotovo_ = true;
    SizeControls(x);
}

void frmVardek::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmVardek::imgSplitter_MouseDown() { PosunSplitteru = true; }

void frmVardek::imgSplitter_MouseMove(double X) {
    if (!PosunSplitteru) return;
    double p = posunSvislehoSplitteru(rozlozeni_.imgSplitter.left, X, rozmery().W);
    rozlozeni_.picSplitter.left = p;
    SizeControls(p);
}

void frmVardek::imgSplitter_MouseUp() { PosunSplitteru = false; }

void frmVardek::imgsplitter2_MouseDown() { PosunSplitteru2 = true; }

void frmVardek::imgsplitter2_MouseMove(double Y) {
    if (!PosunSplitteru2) return;
    const auto r = rozmery();
    double p = posunVodorovnehoSplitteru(rozlozeni_.imgsplitter2.top, Y, r.H, r.S);
    rozlozeni_.picSplitter2.top = p;
    SizeControls2(p);
}

void frmVardek::imgsplitter2_MouseUp() { PosunSplitteru2 = false; }

bool frmVardek::eventFilter(QObject *watched, QEvent *event) {
    const auto typ = event->type();
    if (typ == QEvent::MouseButtonDblClick) {
        // A second quick click on a status panel is a click of its own.
        for (int i = 1; i < panely_.size(); ++i)
            if (watched == panely_[i]) {
                stvardek_PanelClick(i);
                return true;
            }
    }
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
        if ((watched == pct1 || watched == img1) && typ == QEvent::MouseButtonRelease &&
            me->button() == Qt::LeftButton) {
            pct1_Click();
            return true;
        }
        if (typ == QEvent::MouseButtonPress) {
            for (int i = 1; i < panely_.size(); ++i)
                if (watched == panely_[i]) {
                    stvardek_PanelClick(i);
                    return true;
                }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace app

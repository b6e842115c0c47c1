// The main window: menus, toolbar, order tree, the four material grids, status bar.
// Controls are public members under their form names (objectName too), so the other
// windows and the tests reach them the way the forms of the program do.
#pragma once

#include "app/rozlozeni.h"
#include "platform/list_grid.h"
#include "store/hlavni_okno.h"
#include "store/zamek_dat.h"

#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QVector>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;

namespace app {

struct RadekPrikazu;

// The order tree; reports presses, moves, releases, focus and keyboard moves to the window.
class StromZakazek : public QTreeWidget {
public:
    explicit StromZakazek(QWidget *parent = nullptr);

    std::function<void(Qt::MouseButton, QPointF)> naStisk;     // X, Y in twips
    std::function<void(Qt::MouseButtons, QPointF)> naPohyb;
    std::function<void(Qt::MouseButton, QPointF)> naUvolneni;
    std::function<void()> naFokus;
    std::function<void(QTreeWidgetItem *)> naPosunKlavesnici;  // current node moved by a key

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool klavesnice_ = false;
};

struct MoznostiStartu {
    int pauzaUvodnihoOkna = 1000;  // ms the splash stays after the tree is filled
    int intervalKontrolyZamku = store::kIntervalKontrolyZamku;  // ms between checks of the lock file
};

class frmVardek : public QMainWindow, public HlavniOkno {
    Q_OBJECT
public:
    explicit frmVardek(QWidget *parent = nullptr);
    ~frmVardek() override;

    // Start-up: opens the databases, brings the settings to this version, fills the
    // tree, restores the placement and shows the window. False (after the engine's error
    // text was shown) when a database cannot be opened: the program then ends.
    bool Form_Load(const MoznostiStartu &moznosti = {});
    // "&Konec": ends the program at once, storing nothing.
    void Konec_Click();

    // Refresh hub: run by a real change of the mirrors' texts, callable directly.
    void txtzakazka_Change();
    void txtSestava_Change();

    // Layout in twips (x: tree width, y: picture box top; both come back clamped).
    void SizeControls(double &x);
    void SizeControls2(double &y);
    const RozlozeniOkna &rozlozeni() const { return rozlozeni_; }
    RozmeryOkna rozmery() const;

    // Commands reached from elsewhere.
    void Moznosti_Click();
    void Temata_Click();
    void KS_Click();
    void RychlaKalkulace_Click();
    // A language item checks itself, unchecks the other one and loads the texts.
    void zvolJazyk(QAction *polozka);

    // Toolbar: button by index 1..28, its key ("" for separators and blank buttons).
    QAction *tlacitko(int index) const;
    QString klicTlacitka(int index) const;
    // A button's tooltip is its own, also where the button shares its action with a menu
    // item (whose caption would stand in for an empty tooltip).
    QString tipTlacitka(int index) const;
    void nastavTipTlacitka(int index, const QString &tip);
    bool jeOddelovac(int index) const;
    void tbvardek_ButtonClick(int index);

    // Status bar panels 1..5 (1 note, 2 order price, 3 assembly piece price, date, time).
    QLabel *panel(int index) const override;
    void stvardek_PanelClick(int index);

    // Tree events (X, Y in twips of the tree).
    void tvzakazky_GotFocus();
    void tvzakazky_MouseDown(Qt::MouseButton button, QPointF twipsPos);
    void tvzakazky_MouseMove(Qt::MouseButtons buttons, QPointF twipsPos);
    void tvzakazky_MouseUp(Qt::MouseButton button, QPointF twipsPos);

    // Splitter drags (X, Y relative to the strip, in twips).
    void imgSplitter_MouseDown();
    void imgSplitter_MouseMove(double X);
    void imgSplitter_MouseUp();
    void imgsplitter2_MouseDown();
    void imgsplitter2_MouseMove(double Y);
    void imgsplitter2_MouseUp();

    // Assembly picture click.
    void pct1_Click();


    // Enabled state as the availability procedures want it; a command whose procedure
    // is not connected stays disabled.
    void povol(QObject *command, bool on);
    // The same by the command's name or the toolbar position.
    void povol(const QString &prikaz, bool on) override;
    void povolTlacitko(int pozice, bool on) override;
    bool jePropojen(QObject *command) const;
    // Re-applies the wanted enabled states after commands were connected.
    void obnovPropojeni();

    // The price step of the refresh (tests count it); defaults to ZobrazCenyZakazky.
    std::function<void()> zobrazCeny;

    // Menus.
    QMenu *Zakazky, *Zakazka, *Sestava, *Format, *Hrana, *PlMaterial, *Prislusenstvi;
    QMenu *Doplnky, *Data, *Vypisy, *JazykNastaveni, *Napoveda;
    QAction *NZakazka, *UpraveniZakazky, *UlozeniJakoZ, *SmazaniZakazky;
    QAction *NSestava, *USestava, *UlozeniSestavyJako, *SmazaniSestavy;
    QAction *NF, *UF, *SF, *NH, *UH, *SH;
    QAction *NovyPloM, *UpraveniPM, *SmazaniPM, *NoveP, *UpraveniP, *SmazaniP;
    QAction *Moznosti, *Konec, *SO, *CTM, *DSS, *DOC, *Vz, *OD;
    QAction *NP, *SMZ, *SMDS, *RychlaKalkulace, *KS, *NM, *CN;
    QAction *cestina, *Anglictina, *OProgramu;

    // Toolbar and its holder, status bar.
    QWidget *cbvardek;
    QToolBar *tbvardek;
    QStatusBar *stvardek;

    // Left column.
    QLabel *lblNapis1;
    StromZakazek *tvzakazky;
    QLabel *pct1;  // assembly picture box
    QLabel *img1;  // the picture inside it
    QWidget *imgSplitter, *imgsplitter2;

    // Tab container with the four grids.
    QTabWidget *stZakazky;
    QGroupBox *fraFormat, *fraHrany, *fraPM, *fraPrislusenstvi;
    platform::ListGrid *GridFormaty, *GridHrany, *GPM, *GPR;
    QPushButton *cmdNovyFormat, *cmdUpravitFormat, *cmdSmazatFormat;
    QPushButton *cmdNovaHrana, *cmdUpravitHrana, *cmdSmazatHrana;
    QPushButton *cmdNovyPM, *cmdUpravitPM, *cmdSmazatPM, *cmdImport;
    QPushButton *cmdNovePrislusenstvi, *cmdUpravitPrislusenstvi, *cmdSmazatPrislusenstvi;

    // Hidden selection mirrors.
    QLineEdit *txtzakazka, *txtSestava;


    // The last cut-plan choice ("Kombinovane", "PodelneRezy", "PricneRezy", "Storno").
    QString Tag;

    // Tree drag state (shared with the drop handling of assembly copies).
    bool PripravaTazeni = false;
    bool Tazeni = false;
    double TazeniX = 0, TazeniY = 0;
    QTreeWidgetItem *UzelStisku = nullptr;

    // Splitter drag flags.
    bool PosunSplitteru = false;
    bool PosunSplitteru2 = false;

    // What the subsystems use of the window.
    QWidget *okno() override { return this; }
    QString zakazka() const override;
    QString sestava() const override;
    void nastavZakazku(const QString &nazev) override;
    void nastavSestavu(const QString &nazev) override;
    void prepocitejCeny() override;
    QTreeWidget *strom() override { return tvzakazky; }
    platform::ListGrid *mrizka(Mrizka m) override;
    void stranka(int index) override;
    QLabel *obrazekSestavy() override { return pct1; }
    QLabel *schemaSestavy() override { return img1; }
    bool &pripravaTazeni() override { return PripravaTazeni; }
    bool &tazeni() override { return Tazeni; }
    QTreeWidgetItem *&uzelStisku() override { return UzelStisku; }
    QString &tag() override { return Tag; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void vytvorPrikazy();
    void vytvorStavovyRadek();
    void vytvorKlient();
    void propojTlacitka();
    void spust(const RadekPrikazu &r);
    void Form_Resize();
    void aplikujRozlozeni();
    void vyberKlavesnici(QTreeWidgetItem *item);
    struct CteniSestavy;
    void ukazSestavu(const CteniSestavy &cteni);
    void vratVyber();
    void nastavZnamyStav(QObject *o, bool on);
    QMargins ramOkna() const;
    void dorovnejNaRam();

    QWidget *klient_ = nullptr;
    QVector<QAction *> tlacitka_;  // index 1..28
    QVector<QString> tipy_;        // index 1..28
    QVector<QLabel *> panely_;     // index 1..5
    QHash<QString, QObject *> prikazy_;  // menus, menu items and grid buttons by name
    QHash<QObject *, std::function<bool()>> propojeni_;
    QHash<QObject *, bool> pozadovanyStav_;
    RozlozeniOkna rozlozeni_;
    bool rozlozeniHotovo_ = false;
    std::optional<UmisteniOkna> umisteni_;  // as restored at start
    // The order and assembly whose data the grids and the status bar show: where the
    // selection goes back when a refresh cannot read the new one.
    QString zobrazenaZakazka_, zobrazenaSestava_;
};

// The one main window of the program (nullptr before it is made and after it is gone).
frmVardek *hlavniFormular();

}  // namespace app

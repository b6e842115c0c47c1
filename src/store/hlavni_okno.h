// What the subsystems use of the main window: the current selection, the selection
// mirrors whose change refreshes the window, the status bar, the order tree, the material
// grids and their tab pages, the assembly picture, the tree's drag state and the enabled
// state of the window's commands. The main window (src/app) implements it and registers
// itself; it sits here, below the subsystems, so they reach the window without knowing it.
// Without a main window (a subsystem used alone, as in its tests) hlavniOkno() is nullptr
// and the selection is just the two texts.
#pragma once

#include <QString>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform {
class ListGrid;
}

namespace app {

// The current order and the current assembly ("" when the order itself, or nothing, is
// selected). The mirrors txtzakazka and txtSestava of the main window follow them.
extern QString AktualniZakazka;
extern QString AktualniSestava;

enum class Mrizka { Formaty, Hrany, Desky, Prislusenstvi };

class HlavniOkno {
public:
    // The window as a widget: owner of the dialogs, its palette and cursor.
    virtual QWidget *okno() = 0;

    // The selection mirrors txtzakazka and txtSestava. Writing a text that differs from
    // the mirror's runs the window's refresh (status bar, grids, tab page, commands).
    virtual QString zakazka() const = 0;
    virtual QString sestava() const = 0;
    virtual void nastavZakazku(const QString &nazev) = 0;
    virtual void nastavSestavu(const QString &nazev) = 0;

    // Status bar panels 1..5: 1 note, 2 order price, 3 price of one assembly, date, time.
    virtual QLabel *panel(int index) const = 0;
    // The price step of the refresh: recomputes panels 2 and 3.
    virtual void prepocitejCeny() = 0;

    virtual QTreeWidget *strom() = 0;  // tvzakazky
    virtual platform::ListGrid *mrizka(Mrizka m) = 0;
    // Current page of the material tabs: 0 formats and edges, 1 boards and accessories.
    virtual void stranka(int index) = 0;
    virtual QLabel *obrazekSestavy() = 0;  // pct1, the box under the tree
    virtual QLabel *schemaSestavy() = 0;   // img1, the schema picture inside it

    // The tree's drag: armed by a press on an assembly, running once the pointer moved;
    // the node pressed last.
    virtual bool &pripravaTazeni() = 0;
    virtual bool &tazeni() = 0;
    virtual QTreeWidgetItem *&uzelStisku() = 0;

    // Enabled state of a command by its name (menu item, submenu, button beside a grid),
    // or of a toolbar button by its position 1..28. A command whose procedure is not
    // connected stays disabled whatever is asked.
    virtual void povol(const QString &prikaz, bool on) = 0;
    virtual void povolTlacitko(int pozice, bool on) = 0;

    // The mode text of the last cut-plan choice ("Storno" when abandoned); a record only,
    // the run gets its mode as a value.
    virtual QString &tag() = 0;

protected:
    ~HlavniOkno() = default;
};

// What panel 1 of the status bar shows of a note or description: its first line (the
// status bar keeps one line; the whole text is in the edit dialog).
QString radekPoznamky(const QString &poznamka);

// The main window, or nullptr when there is none.
HlavniOkno *hlavniOkno();
void nastavHlavniOkno(HlavniOkno *okno);
// The owner of a dialog opened from the main window: the window, or nullptr when none.
QWidget *rodicDialogu();

}  // namespace app

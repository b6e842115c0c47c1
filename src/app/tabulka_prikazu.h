// The main window's menus and commands, one row each: where a command sits in the menus
// (menu, caption, shortcut) and on the toolbar (position, key, tip, picture), and what runs
// it. The window makes one QAction per row; it is the menu item and the toolbar button at
// once, so enabling the command enables both, and a command whose slot is empty stays
// disabled in both.
//
// A new command of a subsystem: its slot in prikazy::Prikazy (store/prikazy.h), a row here
// naming that slot, and the line in propojPrikazy (app/propojeni.cpp) that fills the slot
// with the subsystem's procedure. The availability rules address the command by the row's
// name (or the toolbar position). Rows are in menu order; a menu row comes before its items.
#pragma once

#include "store/prikazy.h"

#include <QKeyCombination>
#include <QStyle>
#include <vector>

class QAction;
class QMenu;

namespace app {

class frmVardek;

struct RadekPrikazu {
    const char *nazev = nullptr;      // objectName of the menu or item; none for a toolbar-only button
    const char *menu = nullptr;       // the menu the row sits in; a menu without one is on the menu bar
    const char *text = nullptr;       // caption
    QKeyCombination klavesy = {};     // shortcut
    bool oddelit = false;             // a separator before the row in its menu
    int pozice = 0;                   // toolbar position 1..kPocetTlacitek; 0: not on the toolbar
    const char *klic = nullptr;       // toolbar key
    const char *tip = nullptr;        // toolbar tooltip
    QStyle::StandardPixmap ikona = QStyle::SP_CustomBase;
    bool znackaNovy = false;  // the picture carries the green plus of a command that makes something new
    // What runs it: the slot (the command stays disabled while the slot is empty), or the
    // window's own handler, which may also run the slot.
    prikazy::Prikaz prikazy::Prikazy::*slot = nullptr;
    void (*obsluha)(frmVardek &) = nullptr;
    QAction *frmVardek::*polozka = nullptr;  // the window's member that keeps the item
    QMenu *frmVardek::*podmenu = nullptr;    // set for a menu: the member that keeps it
    bool zaskrtavaci = false;
    bool zaskrtnuto = false;
    bool vypnuty = false;  // disabled at start
    // The toolbar button keeps an enabled state of its own (a separate action running the
    // same command): the availability rules switch the menu item and the button apart.
    bool vlastniTlacitko = false;
};

// Toolbar positions: separators at these, blank buttons at those no row takes.
inline constexpr int kPocetTlacitek = 28;
inline constexpr int kOddelovaceListy[] = {3, 7, 11, 15, 17, 20, 23};

const std::vector<RadekPrikazu> &tabulkaPrikazu();

}  // namespace app

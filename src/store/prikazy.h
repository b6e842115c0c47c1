// Commands of the main window whose procedures live in the subsystems. Each slot is filled
// with the subsystem's procedure by the program's wiring (propojPrikazy, src/app); a menu
// item or button whose slot is empty stays disabled, so nothing pretends to work. The table
// sits below the subsystems, so one subsystem can run a command of another through it.
#pragma once

#include <functional>

namespace prikazy {

using Prikaz = std::function<void()>;

struct Prikazy {
    // Orders (edit dialog, order panel).
    Prikaz OtevriNovouZakazku;
    Prikaz OtevriUpravuZakazky;
    Prikaz UlozitZakazkuJako;  // order menu "Uložit j&ako..."
    // Assemblies.
    Prikaz OtevriNovouSestavu;
    Prikaz OtevriUpravuSestavy;
    Prikaz UlozitSestavuJako;  // assembly menu "Uložit j&ako..."
    Prikaz SmazSestavu;
    // Materials of the order and the assembly.
    Prikaz OtevriNovyFormat;
    Prikaz OtevriUpravuFormatu;
    Prikaz SmazFormat;
    Prikaz OtevriNovouHranu;
    Prikaz OtevriUpravuHrany;
    Prikaz SmazHranu;
    Prikaz OtevriNovouDesku;
    Prikaz OtevriUpravuDesky;
    Prikaz SmazDesku;
    Prikaz OtevriNovePrislusenstvi;
    Prikaz OtevriUpravuPrislusenstvi;
    Prikaz SmazPrislusenstvi;
    Prikaz OtevriImport;  // shows frmImport modally over the main window
    // The schema picture of the current assembly under the tree (fits it to pct1).
    Prikaz ZobrazSchemaSestavy;
    // Dragging an assembly node onto another order: called when a drag really starts.
    Prikaz ZacniTazeniSestavy;

    // Options, language, About, splash.
    Prikaz Moznosti;          // the options dialog, modal
    Prikaz NastaveniJazyka;   // relabels the window after the language menu changed
    Prikaz OProgramu;         // the About box, modal
    Prikaz UkazUvodniOkno;    // splash: show and paint at once
    Prikaz ZavriUvodniOkno;   // splash: close (may already be closed)

    // Data backup and restore.
    Prikaz VytvoreniZalohy;
    Prikaz ObnovaZalohy;

    // Materials: stock, price list, galleries opened for browsing.
    Prikaz OtevriSkladOdrezku;
    Prikaz OtevreniCeniku;
    Prikaz GalerieSchemat;  // frmSchema for browsing (pick buttons disabled)
    Prikaz GalerieObrazku;  // frmObr for browsing (pick buttons disabled)

    // Cut plan of the current order.
    Prikaz TvorbaNarezovehoPlanu;

    // Printed lists (report selection).
    Prikaz SMZ;
    Prikaz SMDS;
    Prikaz RychlaKalkulace;
    Prikaz KS;
    Prikaz NM;
    Prikaz CN;
};

// The one table of the program.
Prikazy &prikazy();

// Runs the command when it is connected. Each command reports its own database failures
// and keeps the screen as it was; one that a command lets through is reported here, so no
// exception ever reaches the event loop.
void spust(const Prikaz &p);

}  // namespace prikazy

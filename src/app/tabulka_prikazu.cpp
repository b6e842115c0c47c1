/*
 * Builds, once, the table of rows from which the main window's menus and toolbar are made. A row
 * names its menu by the nazev of its parent row, and in this table each parent row comes before
 * its items. podmenu and polozka point at members of frmVardek, slot at a member of the Prikazy
 * table that propojPrikazy fills; a row with obsluha instead calls into the window or a subsystem
 * directly. Rows with pozice, klic, tip and ikona are also toolbar buttons, and the last row is a
 * button only.
 */
#include "app/tabulka_prikazu.h"

#include "app/frmVardek.h"
#include "orders/zakazky_prikazy.h"

namespace app {

namespace {

using P = prikazy::Prikazy;
using W = frmVardek;

// The rows use designated initializers, so fields not given keep their defaults, and those given
// must follow the declared order of RadekPrikazu.
std::vector<RadekPrikazu> vytvorTabulku() {
    // Four edit and delete rows for plate material and accessories start disabled through vypnuty,
    // and four rows carry vlastniTlacitko: new plate material, new accessory, backup creation and
    // the cut plan. Deleting an order goes through obsluha to orders::SmazZakazku rather than a
    // Prikazy slot; plain Del deletes an assembly, Shift+Del the order. The two language rows are
    // checkable, Čeština starting checked, and each gives both the NastaveniJazyka slot and an
    // obsluha that passes its own item to zvolJazyk. The closing row has no nazev or menu, so it
    // makes no menu item.
    return {
        {.nazev = "Zakazky", .text = "&Zakázky", .podmenu = &W::Zakazky},
        {.nazev = "Zakazka", .menu = "Zakazky", .text = "&Zakázka", .podmenu = &W::Zakazka},
        {.nazev = "NZakazka", .menu = "Zakazka", .text = "&Nová zakázka", .klavesy = Qt::CTRL | Qt::Key_Z,
         .pozice = 1, .klic = "NZ", .tip = "Založení nové zakázky (CTRL+Z)", .ikona = QStyle::SP_FileDialogNewFolder,
         .slot = &P::OtevriNovouZakazku, .polozka = &W::NZakazka},
        {.nazev = "UpraveniZakazky", .menu = "Zakazka", .text = "U&pravení zakázky", .klavesy = Qt::CTRL | Qt::Key_P,
         .slot = &P::OtevriUpravuZakazky, .polozka = &W::UpraveniZakazky},
        {.nazev = "UlozeniJakoZ", .menu = "Zakazka", .text = "Uložit j&ako...", .klavesy = Qt::CTRL | Qt::Key_T,
         .slot = &P::UlozitZakazkuJako, .polozka = &W::UlozeniJakoZ},
        {.nazev = "SmazaniZakazky", .menu = "Zakazka", .text = "&Smazání zakázky", .klavesy = Qt::SHIFT | Qt::Key_Delete,
         .pozice = 2, .klic = "OZ", .tip = "Odstranění zakázky (Shift+Del)", .ikona = QStyle::SP_TrashIcon,
         .obsluha = [](W &) { orders::SmazZakazku(); }, .polozka = &W::SmazaniZakazky},

        {.nazev = "Sestava", .menu = "Zakazky", .text = "&Sestava", .oddelit = true, .podmenu = &W::Sestava},
        {.nazev = "NSestava", .menu = "Sestava", .text = "&Nová sestava", .klavesy = Qt::CTRL | Qt::Key_S,
         .pozice = 4, .klic = "NPZ", .tip = "Vytvoření nové sestavy (CTRL+S)", .ikona = QStyle::SP_FileIcon,
         .znackaNovy = true, .slot = &P::OtevriNovouSestavu, .polozka = &W::NSestava},
        {.nazev = "USestava", .menu = "Sestava", .text = "&Upravení sestavy", .klavesy = Qt::CTRL | Qt::Key_U,
         .pozice = 5, .klic = "UPZ", .tip = "Upravení sestavy (CTRL+U)", .ikona = QStyle::SP_FileDialogDetailedView,
         .slot = &P::OtevriUpravuSestavy, .polozka = &W::USestava},
        {.nazev = "UlozeniSestavyJako", .menu = "Sestava", .text = "Uložit j&ako...", .klavesy = Qt::CTRL | Qt::Key_J,
         .slot = &P::UlozitSestavuJako, .polozka = &W::UlozeniSestavyJako},
        {.nazev = "SmazaniSestavy", .menu = "Sestava", .text = "&Smazání sestavy", .klavesy = Qt::Key_Delete,
         .pozice = 6, .klic = "OPZ", .tip = "Odstranění sestavy (Del)", .ikona = QStyle::SP_DialogDiscardButton,
         .slot = &P::SmazSestavu, .polozka = &W::SmazaniSestavy},

        {.nazev = "Format", .menu = "Zakazky", .text = "&Formát", .oddelit = true, .podmenu = &W::Format},
        {.nazev = "NF", .menu = "Format", .text = "Nový formát", .klavesy = Qt::CTRL | Qt::Key_F,
         .slot = &P::OtevriNovyFormat, .polozka = &W::NF},
        {.nazev = "UF", .menu = "Format", .text = "Upravení formátu", .slot = &P::OtevriUpravuFormatu, .polozka = &W::UF},
        {.nazev = "SF", .menu = "Format", .text = "Smazání formátu", .slot = &P::SmazFormat, .polozka = &W::SF},

        {.nazev = "Hrana", .menu = "Zakazky", .text = "&Hrana", .oddelit = true, .podmenu = &W::Hrana},
        {.nazev = "NH", .menu = "Hrana", .text = "Nová hrana", .klavesy = Qt::CTRL | Qt::Key_H,
         .slot = &P::OtevriNovouHranu, .polozka = &W::NH},
        {.nazev = "UH", .menu = "Hrana", .text = "Upravení hrany", .slot = &P::OtevriUpravuHrany, .polozka = &W::UH},
        {.nazev = "SH", .menu = "Hrana", .text = "Smazání hrany", .slot = &P::SmazHranu, .polozka = &W::SH},

        {.nazev = "PlMaterial", .menu = "Zakazky", .text = "Pl&ošný materiál", .oddelit = true,
         .podmenu = &W::PlMaterial},
        {.nazev = "NovyPloM", .menu = "PlMaterial", .text = "&Nový PM", .klavesy = Qt::Key_F2, .pozice = 8,
         .klic = "NPM", .tip = "Nový plošný materiál (CTRL+F)", .ikona = QStyle::SP_FileDialogListView,
         .slot = &P::OtevriNovouDesku, .polozka = &W::NovyPloM, .vlastniTlacitko = true},
        {.nazev = "UpraveniPM", .menu = "PlMaterial", .text = "&Upravení PM", .klavesy = Qt::Key_F3, .pozice = 9,
         .klic = "UPM", .tip = "Upravení plošného materiálu", .ikona = QStyle::SP_FileDialogInfoView,
         .slot = &P::OtevriUpravuDesky, .polozka = &W::UpraveniPM, .vypnuty = true},
        {.nazev = "SmazaniPM", .menu = "PlMaterial", .text = "&Smazání PM", .klavesy = Qt::Key_F4, .pozice = 10,
         .klic = "OPM", .tip = "Odstranění označeného plošného materiálu", .ikona = QStyle::SP_DialogCancelButton,
         .slot = &P::SmazDesku, .polozka = &W::SmazaniPM, .vypnuty = true},

        {.nazev = "Prislusenstvi", .menu = "Zakazky", .text = "Přísluše&nství", .oddelit = true,
         .podmenu = &W::Prislusenstvi},
        {.nazev = "NoveP", .menu = "Prislusenstvi", .text = "&Nové příslušenství", .klavesy = Qt::Key_F5, .pozice = 12,
         .klic = "NPR", .tip = "Nové příslušenství (CTRL+R)", .ikona = QStyle::SP_FileDialogContentsView,
         .slot = &P::OtevriNovePrislusenstvi, .polozka = &W::NoveP, .vlastniTlacitko = true},
        {.nazev = "UpraveniP", .menu = "Prislusenstvi", .text = "&Upravení příslušenství", .klavesy = Qt::Key_F6,
         .pozice = 13, .klic = "UPR", .tip = "Upravení příslušenství", .ikona = QStyle::SP_FileDialogToParent,
         .slot = &P::OtevriUpravuPrislusenstvi, .polozka = &W::UpraveniP, .vypnuty = true},
        {.nazev = "SmazaniP", .menu = "Prislusenstvi", .text = "&Smazání příslušenství", .klavesy = Qt::Key_F7,
         .pozice = 14, .klic = "OPR", .tip = "Odstranění označení položky příslušenství",
         .ikona = QStyle::SP_DialogNoButton, .slot = &P::SmazPrislusenstvi, .polozka = &W::SmazaniP, .vypnuty = true},

        {.nazev = "Moznosti", .menu = "Zakazky", .text = "&Možnosti...", .klavesy = Qt::CTRL | Qt::Key_M,
         .oddelit = true, .pozice = 16, .klic = "Moznosti", .tip = "Možnosti... (CTRL+M)",
         .ikona = QStyle::SP_ComputerIcon, .slot = &P::Moznosti, .polozka = &W::Moznosti},
        {.nazev = "Konec", .menu = "Zakazky", .text = "&Konec", .klavesy = Qt::CTRL | Qt::Key_X, .oddelit = true,
         .obsluha = [](W &w) { w.Konec_Click(); }, .polozka = &W::Konec},

        {.nazev = "Doplnky", .text = "Do&plňky", .podmenu = &W::Doplnky},
        {.nazev = "SO", .menu = "Doplnky", .text = "&Sklad odřezků", .klavesy = Qt::CTRL | Qt::Key_D, .pozice = 21,
         .klic = "Sklad", .tip = "Sklad odřezků (CTRL+D)", .ikona = QStyle::SP_DriveHDIcon,
         .slot = &P::OtevriSkladOdrezku, .polozka = &W::SO},
        {.nazev = "CTM", .menu = "Doplnky", .text = "&Ceník vardekových materiálů", .klavesy = Qt::CTRL | Qt::Key_C,
         .oddelit = true, .pozice = 22, .klic = "CTM", .tip = "Ceník vardekových materiálů (CTRL+C)",
         .ikona = QStyle::SP_FileDialogStart, .slot = &P::OtevreniCeniku, .polozka = &W::CTM},
        {.nazev = "DSS", .menu = "Doplnky", .text = "Databáze schemat sestav", .oddelit = true,
         .slot = &P::GalerieSchemat, .polozka = &W::DSS},
        {.nazev = "DOC", .menu = "Doplnky", .text = "Databáze obrázků pro ceník", .slot = &P::GalerieObrazku,
         .polozka = &W::DOC},

        {.nazev = "Data", .text = "&Data", .podmenu = &W::Data},
        {.nazev = "Vz", .menu = "Data", .text = "Vytvoření &zálohy", .klavesy = Qt::CTRL | Qt::Key_L, .pozice = 18,
         .klic = "ZD", .tip = "Vytvoření zálohy (CTRL+L)", .ikona = QStyle::SP_DialogSaveButton,
         .slot = &P::VytvoreniZalohy, .polozka = &W::Vz, .vlastniTlacitko = true},
        {.nazev = "OD", .menu = "Data", .text = "&Vložení zálohovaných dat", .klavesy = Qt::CTRL | Qt::Key_V,
         .oddelit = true, .pozice = 19, .klic = "ODZ", .tip = "Vložení zálohovaných dat (CTRL+V)",
         .ikona = QStyle::SP_DialogOpenButton, .slot = &P::ObnovaZalohy, .polozka = &W::OD},

        {.nazev = "Vypisy", .text = "&Výpisy", .podmenu = &W::Vypisy},
        {.nazev = "NP", .menu = "Vypisy", .text = "&Nářezový plán", .klavesy = Qt::CTRL | Qt::Key_N, .pozice = 24,
         .klic = "NP", .tip = "Nářezový plán (CTRL+N)", .ikona = QStyle::SP_MediaPlay,
         .slot = &P::TvorbaNarezovehoPlanu, .polozka = &W::NP, .vlastniTlacitko = true},
        {.nazev = "SMZ", .menu = "Vypisy", .text = "Soupis materiálu pro dílnu", .klavesy = Qt::CTRL | Qt::Key_E,
         .oddelit = true, .slot = &P::SMZ, .polozka = &W::SMZ},
        {.nazev = "SMDS", .menu = "Vypisy", .text = "Soupis materiálu pro dílnu se schematy", .slot = &P::SMDS,
         .polozka = &W::SMDS},
        {.nazev = "RychlaKalkulace", .menu = "Vypisy", .text = "&Kalkulace", .klavesy = Qt::CTRL | Qt::Key_W,
         .oddelit = true, .slot = &P::RychlaKalkulace, .polozka = &W::RychlaKalkulace},
        {.nazev = "KS", .menu = "Vypisy", .text = "Kalkulace sestav", .slot = &P::KS, .polozka = &W::KS},
        {.nazev = "NM", .menu = "Vypisy", .text = "Nákup materiálu", .oddelit = true, .slot = &P::NM,
         .polozka = &W::NM},
        {.nazev = "CN", .menu = "Vypisy", .text = "Cenová nabídka", .oddelit = true, .slot = &P::CN,
         .polozka = &W::CN},

        {.nazev = "JazykNastaveni", .text = "&Jazyk", .podmenu = &W::JazykNastaveni},
        {.nazev = "cestina", .menu = "JazykNastaveni", .text = "Č&eština", .slot = &P::NastaveniJazyka,
         .obsluha = [](W &w) { w.zvolJazyk(w.cestina); }, .polozka = &W::cestina, .zaskrtavaci = true,
         .zaskrtnuto = true},
        {.nazev = "Anglictina", .menu = "JazykNastaveni", .text = "&Angličtina", .slot = &P::NastaveniJazyka,
         .obsluha = [](W &w) { w.zvolJazyk(w.Anglictina); }, .polozka = &W::Anglictina, .zaskrtavaci = true},

        {.nazev = "Napoveda", .text = "&O programu", .podmenu = &W::Napoveda},
        {.nazev = "OProgramu", .menu = "Napoveda", .text = "&O programu...", .slot = &P::OProgramu,
         .polozka = &W::OProgramu},

        // On the toolbar only.
        {.pozice = 28, .klic = "Nápověda", .tip = "Nápověda (F1)", .ikona = QStyle::SP_MessageBoxQuestion,
         .obsluha = [](W &w) { w.Temata_Click(); }},
    };
}

}  // namespace

// Returns the one table for the whole run; every caller sees the same rows, and the reference
// stays valid until the program ends.
const std::vector<RadekPrikazu> &tabulkaPrikazu() {
    // A function-local static is built on the first call, and C++ makes that build happen once
    // even when callers arrive concurrently.
    static const std::vector<RadekPrikazu> t = vytvorTabulku();
    return t;
}

}  // namespace app

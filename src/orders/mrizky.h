// The four material grids of the main window, each refilled completely from the main
// database. The hint says which row is current afterwards: "Novy zaznam" the last row,
// the grid's own edit hint keeps the current row ("Upraveni zaznamu" for formats and
// edges, "Upravení záznamu" for boards and accessories), anything else none. Each fill
// enables the edit and delete commands of its grid exactly when it has rows.
#pragma once

#include "platform/list_grid.h"
#include "store/hlavni_okno.h"

#include <QString>

namespace orders {

inline const QString kNovyZaznam = QStringLiteral("Novy zaznam");
inline const QString kOdstraneniZaznamu = QStringLiteral("Odstraneni zaznamu");
inline const QString kUpraveniZaznamu = QStringLiteral("Upraveni zaznamu");   // formats, edges
inline const QString kUpraveniZaznamuPolozky = QStringLiteral("Upravení záznamu");  // boards, accessories

// What a grid shows: a row per record, or a single empty row when there is none.
struct ObsahMrizky {
    platform::ListGrid::Array radky;
    bool maRadky = false;
};
// Reads a grid's records of the order (and assembly) without touching the window; a failure
// throws db::Error. The refresh reads every grid first, so one that fails changes nothing.
ObsahMrizky CteniMrizky(app::Mrizka m, const QString &zakazka, const QString &sestava);
// Shows what was read with the hint and enables the grid's edit and delete commands.
void UkazMrizku(app::Mrizka m, const ObsahMrizky &obsah, const QString &hint);

// Reading and showing in one (the current order and assembly).
// Formats and edges of the current order.
void NactiFormaty(const QString &hint);
void NactiHrany(const QString &hint);
// Boards and accessories of the current assembly.
void NactiDesky(const QString &hint);
void NactiPrislusenstvi(const QString &hint = {});

}  // namespace orders

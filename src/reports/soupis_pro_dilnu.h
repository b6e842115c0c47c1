// The lines of the workshop material list in SoupisProDilnu: one line per board and
// accessory of the chosen assemblies, then one per board, edge material and axis where the
// board carries that edge, numbered by cislo in that order.
#pragma once

#include "platform/db.h"
#include "pricing/kalkulace.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace reports {

// Refills SoupisProDilnu of `d` (the working copy) from the order in one transaction. A
// board whose format or edge material is missing throws pricing::ChybaKalkulace, a database
// failure db::Error; the table is then as it was.
void VytvorSoupisProDilnu(db::Database &d, const QString &zakazka, const pricing::VyberSestav &vyber);

// A line of SoupisProDilnu as the lists read it.
struct RadekDilny {
    int cislo = 0;
    QString sestava, material, oznaceni, jednotka, poznamka, popis;
    bool ov = false;
    double rozmerX = 0, rozmerY = 0, mnozstvi = 0, delka = 0;
    int pocetSestav = 0;
    qint64 schema = 0;
    // Edge colours (0x00BBGGRR) of a board's X bottom, X top, Y left and Y right side, and
    // an edge line's own; none where there is no edge.
    std::array<std::optional<qint64>, 4> barvy;
    std::optional<qint64> barvaHrany;

    enum class Druh { Deska, Prislusenstvi, Hrana };
    // An edge line by its length, an accessory line by its empty board text.
    Druh druh() const;
};

// The assemblies of the table by name, each with its lines by cislo.
std::vector<std::vector<RadekDilny>> SestavyDilny(db::Database &d);

}  // namespace reports

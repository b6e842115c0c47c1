// An order as the lists of its items read it: the item rows of its assemblies and its
// materials, and the walk over the lines every such list is made of (the items of the
// chosen assemblies, then each board's edge uses). The calculation tables and the workshop
// list are built from the same walk, so they agree line for line.
#pragma once

#include "platform/db.h"
#include "pricing/kalkulace.h"

#include <QHash>
#include <QString>
#include <vector>

namespace pricing {

// An item row of Zakazky.
struct PolozkaZakazky {
    QString oznaceni, jednotka, popis, poznamka;
    qint64 idFormat = 0, idhx1 = 0, idhx2 = 0, idhy1 = 0, idhy2 = 0, schema = 0;
    double x = 0, y = 0, pocet = 0, cena = 0;
    int pocetSestav = 0;
    bool ov = false;
};

struct SestavaZakazky {
    QString nazev;
    std::vector<PolozkaZakazky> polozky;  // boards by format (highest ID first), then accessories; each in creation order
};

// A row of ZakazkyMaterialy.
struct MaterialZakazky {
    QString nazev;
    bool format = false, hrana = false;
    double rozmerX = 0, rozmerY = 0, cena = 0, presah = 0;
    qint64 barva = 0;  // an edge's colour, 0x00BBGGRR
};

struct DataZakazky {
    std::vector<SestavaZakazky> sestavy;  // ascending by name
    QHash<qint64, MaterialZakazky> materialy;
    std::vector<qint64> hrany;  // IDs of the edge materials in creation order

    // The edge material of a reference, or null (no edge, or a reference to none).
    const MaterialZakazky *hrana(qint64 id) const;
};

DataZakazky NactiZakazku(db::Database &d, const QString &zakazka);

enum class DruhRadku { Deska, Hrana, Prislusenstvi };

// One line of an order's list.
struct RadekPolozky {
    DruhRadku druh = DruhRadku::Deska;
    const SestavaZakazky *sestava = nullptr;
    const PolozkaZakazky *polozka = nullptr;  // the item; on an edge line the board
    const MaterialZakazky *material = nullptr;  // a board's format, an edge line's edge material
    int strany = 0;     // edge line: how many sides of its axis carry the edge (1 or 2)
    double delka = 0;   // edge line: one edge piece in metres (the board's side and both overhangs), 3 decimals
};

// The lines of the chosen assemblies: per assembly (by name) its items, then per edge
// material (in creation order) and assembly each board that carries it, an X line before a
// Y line. A board whose format or edge material is not in the order stops the walk with
// ChybaKalkulace, naming the board, and `dusledek` ("ceny bez ní nelze spočítat") says
// what cannot be done.
std::vector<RadekPolozky> RadkyPolozek(const DataZakazky &z, const VyberSestav &vyber, const QString &dusledek);

}  // namespace pricing

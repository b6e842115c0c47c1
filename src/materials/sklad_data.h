// The offcut stock SkladOdrezku of the main database: one row per material and size, no key.
// A row is found by its material and by its length and width compared as whole tenths of a
// millimetre (rounded, the way the cut plan's pool converts them), never as floating values.
// Material names are always bound parameters, so any text is a valid name.
#pragma once

#include "platform/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace sklad {

struct Odrezek {
    QString material;
    double x = 0, y = 0;  // millimetres
    qint64 pocet = 0;
};

// A stored row with the row it is in (valid until the table changes).
struct RadekSkladu {
    qint64 rowid = 0;
    Odrezek odrezek;
};

// Orders of the lists; ties keep the table's order.
enum class Razeni {
    Material,            // the stock window's columns
    Delka,
    Sirka,
    Pocet,
    MaterialDelkaSirka,  // the printout of the whole stock
    DelkaSirka,          // the printout of one material
};
// The window's sort field ("Material", "x", "y", "Pocet"; "material" at opening).
Razeni razeniPodleSloupce(const QString &razeniSkladu);

// The rows in that order; with a material only the rows of that material (the table's
// comparison: Czech, letter case ignored).
std::vector<Odrezek> NactiOdrezky(db::Database &d, Razeni razeni, const std::optional<QString> &material = {});

// How a material name is matched: as the table compares names, or letter for letter (a
// name read from the table itself).
enum class Shoda { Nazev, Presne };

// The first row (in table order) of the material whose length and width are x and y
// tenths of a millimetre.
std::optional<RadekSkladu> NajdiOdrezek(db::Database &d, const QString &material, qint64 x, qint64 y,
                                        Shoda shoda = Shoda::Nazev);

void PridejRadek(db::Database &d, const Odrezek &o);
// Rewrites the row (material, sizes and count).
void PrepisRadek(db::Database &d, qint64 rowid, const Odrezek &o);
void SmazRadek(db::Database &d, qint64 rowid);

// "Odřezek materiálu „DTD“ (600 mm x 400 mm)": how a message names a stock piece, its
// sizes in the display unit.
QString PopisOdrezku(const Odrezek &o);

// Pieces added to a row would take its count beyond meze::kNejvetsiPocet, which the cut
// plan refuses to take from the stock.
struct PrilisMnohoKusu {
    Odrezek radek;  // the row as it was before the piece
};

// Adds one piece of the material and size (tenths of a millimetre): to the first equal row,
// or as a new row of count 1 whose sizes carry the tenth. Throws PrilisMnohoKusu, with
// nothing written, when the row holds meze::kNejvetsiPocet pieces already.
void PripisKus(db::Database &d, const QString &material, qint64 x, qint64 y);
// Takes one piece away from the first row of exactly that material text and size; the row
// goes with its last piece. False when there is no such row.
bool OdepisKus(db::Database &d, const QString &material, qint64 x, qint64 y);

// Deletes the first row equal to the stored row (material letter for letter, sizes as
// tenths, count). False when there is none any more.
bool SmazOdrezek(db::Database &d, const Odrezek &o);

}  // namespace sklad

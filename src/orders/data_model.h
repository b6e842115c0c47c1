// The order data of the main database: Zakazky (orders, assemblies, items in one flat
// table) and ZakazkyMaterialy (formats and edges of each order). Every writer of order
// rows goes through these functions so the header-row rules hold:
//  - an order without assemblies keeps one order header row (Sestava "", Oznaceni "");
//  - an assembly without items keeps one assembly header row (Oznaceni "");
//  - header rows have IDFormat 0 and cas 0, item rows cas > 0 (the calculations and
//    printed lists take exactly the rows with cas > 0 as items);
//  - order values (Zakazka, datum, Poznamka) and assembly values (Sestava, popis,
//    pocetelementuVsestave, schema) stand on every row of the order / assembly.
// Names are matched as whole values, ignoring letter case; any text is a valid name.
// Every function works on `d`, the main database unless another is given; multi-row
// changes run in one transaction. Failures of the database throw db::Error.
#pragma once

#include "platform/db.h"
#include "store/database_store.h"

#include <QHash>
#include <QString>
#include <optional>

namespace orders::model {

// The values of an assembly.
struct HodnotySestavy {
    QString sestava;     // name
    QString popis;       // description
    int pocet = 1;       // pocetelementuVsestave, pieces made
    qint64 schema = 0;   // IDE of the schema picture, 0 none
};

// A board (idFormat = ID of its sheet format, above 1) or an accessory (idFormat = 1).
struct Polozka {
    QString oznaceni{};
    qint64 idFormat = 1;
    double x = 0, y = 0;  // board length and width, mm
    double pocet = 0;     // board count or accessory quantity
    bool ov = false;      // board grain
    qint64 idhx1 = 0, idhx2 = 0, idhy1 = 0, idhy2 = 0;  // edge IDs, 0 none
    double cena = 0;      // accessory unit price without VAT
    QString jednotka{};   // accessory unit
    double cas = 0;       // creation time; 0 takes casNyni()
    bool deska() const { return idFormat > 1; }
};

// A sheet format (pouziti "format") or an edge material (pouziti "hrana").
struct Material {
    qint64 id = 0;  // 0: a new identifier from the clock
    QString material{};
    QString pouziti{};
    double rozmerX = 0, rozmerY = 0;  // format size, mm
    bool ov = false;                  // format grain
    double cenaBezDph = 0;            // per m2 (format) or per running metre (edge)
    qint64 barvaVnp = 0;              // edge colour 0x00BBGGRR
    double presahHrany = 0;           // edge overhang, mm
};

// Now as the program's clock value: local date-time as days since 30 December 1899,
// times 86400 (seconds). Item rows take it as `cas`, new materials its whole seconds as ID.
double casNyni();
// The `datum` text of a new order: local date-time "yyyy-MM-ddTHH:mm:ss" (sorts by time).
QString datumNyni();

// New order: its header row with the note and the date text `datum` (empty: now).
void NovaZakazka(const QString &zakazka, const QString &poznamka, db::Database &d = store::HlavniDatabaze,
                 const QString &datum = {});
// Edit of an order: writes the (new) name and the note on every row of the order and the
// name on every material row of the order. Returns the Zakazky rows changed.
int UpravZakazku(const QString &stara, const QString &nova, const QString &poznamka,
                 db::Database &d = store::HlavniDatabaze);
// Deletes every row of the order in both tables.
void SmazZakazku(const QString &zakazka, db::Database &d = store::HlavniDatabaze);

// New assembly: reuses the order header row when it is the order's only row, else adds
// an assembly header row with the order values of the order's first row. False when the
// order has no row.
bool NovaSestava(const QString &zakazka, const HodnotySestavy &s, db::Database &d = store::HlavniDatabaze);
// Edit of an assembly: writes the four assembly values on every row of the assembly
// `stara`. Returns the rows changed.
int UpravSestavu(const QString &zakazka, const QString &stara, const HodnotySestavy &s,
                 db::Database &d = store::HlavniDatabaze);
// Deletes an assembly. When it is the order's last one, one of its rows stays as the
// order header row (assembly and item values cleared).
void SmazSestavu(const QString &zakazka, const QString &sestava, db::Database &d = store::HlavniDatabaze);
// After rows of an assembly were copied into the order: removes the order header row,
// but only when the order now has assembly rows. Returns the rows removed.
int OdstranHlavickuZakazky(const QString &zakazka, db::Database &d = store::HlavniDatabaze);

// New board or accessory: reuses the assembly header row when it is the assembly's only
// row, else adds a row with the order and assembly values of the assembly's first row.
// Returns the `cas` written, or 0 when the assembly has no row (nothing written).
double NovaPolozka(const QString &zakazka, const QString &sestava, const Polozka &p,
                   db::Database &d = store::HlavniDatabaze);
// The same in two steps, for a caller that adds many items and reads the assembly once:
// where the next item goes (the header row to take over, and the values a new row copies),
// or nothing when the assembly has no row; then the write, which moves `misto` on.
struct MistoPolozky {
    qint64 hlavicka = 0;  // rowid of the header row the next item takes over, 0 none
    db::Params hodnoty;   // Zakazka, Sestava, datum, Poznamka, popis, pocetelementuVsestave, schema
};
std::optional<MistoPolozky> MistoNovePolozky(const QString &zakazka, const QString &sestava,
                                             db::Database &d = store::HlavniDatabaze);
double ZapisPolozku(MistoPolozky &misto, const Polozka &p, db::Database &d = store::HlavniDatabaze);
// Edit of the item in row `radek` (found by its name): writes the item values of a board
// or an accessory; its creation time and the order and assembly values stay.
void UpravPolozku(qint64 radek, const Polozka &p, db::Database &d = store::HlavniDatabaze);
// Deletes an item. When it is the assembly's only row, the row is turned back into the
// assembly header row (item values and cas cleared). False when no such item exists.
bool SmazPolozku(const QString &zakazka, const QString &sestava, const QString &oznaceni,
                 db::Database &d = store::HlavniDatabaze);

// A material identifier free in the order: `pozadovane` (or the clock when it is not
// above 1, since 1 marks accessories), plus 1 while the order already has a material
// with it.
qint64 VolneIdMaterialu(const QString &zakazka, qint64 pozadovane, db::Database &d = store::HlavniDatabaze);
// Adds a material row. Its ID is m.id (or the clock when not above 1), made free in the order as
// above; returns the ID written. A caller that carries rows over from another order must
// re-point its boards' references when the returned ID differs from m.id.
qint64 PridejMaterial(const QString &zakazka, const Material &m, db::Database &d = store::HlavniDatabaze);
// Edit of the material m.id of the order: a format (m.pouziti not "hrana") takes its name,
// size, grain and price, an edge its name, price, colour and overhang. Returns the rows changed.
int UpravMaterial(const QString &zakazka, const Material &m, db::Database &d = store::HlavniDatabaze);
// Deletes the material `id` of the order; returns the rows deleted.
int SmazMaterial(const QString &zakazka, qint64 id, db::Database &d = store::HlavniDatabaze);
// Merges format `id` into format `cil` of the same order: the boards move to `cil`, `id` goes.
void SloucFormaty(const QString &zakazka, qint64 id, qint64 cil, db::Database &d = store::HlavniDatabaze);

// Copies, each adding rows only (no source row changes), row by row in the source's order.
// The whole order under a new name, with every material and one date of now; one transaction.
void ZkopirujZakazku(const QString &zdroj, const QString &nova, db::Database &d = store::HlavniDatabaze);
// An assembly into a new assembly `nova` of the same order; one transaction.
void ZkopirujSestavu(const QString &zakazka, const QString &zdroj, const QString &nova,
                     db::Database &d = store::HlavniDatabaze);
// The values every row of an order carries: its name as stored, the note and the date.
struct HodnotyZakazky {
    QString zakazka, poznamka, datum;
};
// Assembly `sestava` of order `zdroj` into order `cil` as assembly `nova`: the rows take the
// target's order values, and their material references (a board's format and edges) the IDs
// of `preved` where it has one. Within the caller's transaction.
void VlozKopiiSestavy(const QString &zdroj, const QString &sestava, const HodnotyZakazky &cil, const QString &nova,
                      const QHash<qint64, qint64> &preved, db::Database &d = store::HlavniDatabaze);

}  // namespace orders::model

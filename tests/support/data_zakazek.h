// Orders, their materials, assemblies and items written into the main data the way the
// program writes them: through the order model (orders/data_model.h), so the header rows,
// the order and assembly values on every row and the creation times follow its rules.
// Tests seed their orders here.
#pragma once

#include "orders/data_model.h"

#include <QString>
#include <functional>

namespace testsupport {

class DataZakazek {
public:
    // Items written without a creation time get times from a moment before any test runs,
    // one second apart in the order they are written: items the program adds sort after.
    static constexpr double kPrvniCas = 3900000000.0;
    // The date of an order written without one: such orders sort by name.
    static inline const QString kDatum = QStringLiteral("2024-01-01T10:00:00");

    explicit DataZakazek(db::Database &d = store::HlavniDatabaze) : d_(&d) {}

    // An order and its header row.
    void zakazka(const QString &nazev, const QString &poznamka = {}, const QString &datum = kDatum);
    // A material of the order (an ID of 0 takes the clock); returns the ID written.
    qint64 material(const QString &zakazka, const orders::model::Material &m);
    qint64 format(const QString &zakazka, const QString &nazev, double x, double y, double cena = 0,
                  bool ov = false, qint64 id = 0);
    qint64 hrana(const QString &zakazka, const QString &nazev, double cena = 0, double presah = 0,
                 qint64 barva = 0, qint64 id = 0);
    // An assembly; the order is written first when it has no row.
    void sestava(const QString &zakazka, const QString &nazev, int kusu = 1, const QString &popis = {},
                 qint64 schema = 0);
    // A board (idFormat above 1) or an accessory (idFormat 1); the assembly is written first
    // (one piece) when it has no row. Returns the creation time written.
    double polozka(const QString &zakazka, const QString &sestava, orders::model::Polozka p);
    // The same as its own row beside the assembly's header row, which stays: the rows of
    // older data files, which the model itself never writes (its first item takes the
    // header row over). The row carries the assembly's values, or `kusuSestavy` pieces of
    // the assembly where given: such data may also disagree within an assembly.
    double polozkaVedleHlavicky(const QString &zakazka, const QString &sestava, orders::model::Polozka p,
                                int kusuSestavy = -1);
    // The pieces made of the assembly, as its first row says (0 when it has no row).
    int kusu(const QString &zakazka, const QString &sestava) const;
    // Changes every item of that name in the order (any assembly) through the model.
    void upravPolozku(const QString &zakazka, const QString &oznaceni,
                      const std::function<void(orders::model::Polozka &)> &zmena);
    // Deletes every material of the order.
    void bezMaterialu(const QString &zakazka);
    // Deletes every order with its materials.
    void bezZakazek();
    // Whether the order (any row) or the assembly has a row.
    bool ma(const QString &zakazka) const;
    bool ma(const QString &zakazka, const QString &sestava) const;

private:
    db::Database *d_;
    double cas_ = 0;
};

}  // namespace testsupport

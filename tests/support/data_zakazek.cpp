/*
 * Builds and changes order data in a test database through the model functions, all working on the
 * database that d_ points to. Missing parents are made on demand: an item creates its assembly,
 * and an assembly creates its order, each checked with ma against Zakazky. An item given no
 * positive cas takes the next value of the counter cas_, which polozka and polozkaVedleHlavicky
 * share, so such times rise in call order. bezMaterialu and bezZakazek empty the data again.
 */
#include "support/data_zakazek.h"

namespace testsupport {

using namespace orders;

void DataZakazek::zakazka(const QString &nazev, const QString &poznamka, const QString &datum) {
    model::NovaZakazka(nazev, poznamka, *d_, datum);
}

qint64 DataZakazek::material(const QString &zakazka, const model::Material &m) {
    return model::PridejMaterial(zakazka, m, *d_);
}

// Shortcut for a board material: pouziti is "format", with its sizes, the ov flag and the price.
qint64 DataZakazek::format(const QString &zakazka, const QString &nazev, double x, double y, double cena, bool ov,
                           qint64 id) {
    return material(zakazka, {.id = id, .material = nazev, .pouziti = QStringLiteral("format"), .rozmerX = x,
                              .rozmerY = y, .ov = ov, .cenaBezDph = cena});
}

// Shortcut for an edge material: pouziti is "hrana", with price, overhang and colour.
qint64 DataZakazek::hrana(const QString &zakazka, const QString &nazev, double cena, double presah, qint64 barva,
                          qint64 id) {
    return material(zakazka, {.id = id, .material = nazev, .pouziti = QStringLiteral("hrana"), .cenaBezDph = cena,
                              .barvaVnp = barva, .presahHrany = presah});
}

void DataZakazek::sestava(const QString &zakazka, const QString &nazev, int kusu, const QString &popis,
                          qint64 schema) {
    // ma looks only at Zakazky, so an order that so far has only materials is also passed to
    // zakazka here.
    if (!ma(zakazka)) this->zakazka(zakazka);
    model::NovaSestava(zakazka, {nazev, popis, kusu, schema}, *d_);
}

double DataZakazek::polozka(const QString &zakazka, const QString &sestava, model::Polozka p) {
    if (!ma(zakazka, sestava)) this->sestava(zakazka, sestava);
    // Suppose the first two items come with cas 0. They get kPrvniCas and then kPrvniCas + 1. An
    // item given cas 5 keeps 5 and leaves the counter as it was.
    if (p.cas <= 0) p.cas = cas_ = cas_ > 0 ? cas_ + 1 : kPrvniCas;
    return model::NovaPolozka(zakazka, sestava, p, *d_);
}

void DataZakazek::upravPolozku(const QString &zakazka, const QString &oznaceni,
                               const std::function<void(model::Polozka &)> &zmena) {
    // All matching rows are read into memory first, so no update runs while the recordset over
    // Zakazky is still being stepped.
    std::vector<std::pair<qint64, model::Polozka>> radky;
    for (db::Recordset r = d_->query(QStringLiteral("SELECT rowid AS r, * FROM Zakazky WHERE Zakazka = ? AND Oznaceni = ?"),
                                     {zakazka, oznaceni});
         !r.eof(); r.moveNext())
        radky.push_back({r.integer(QStringLiteral("r")),
                         {.oznaceni = r.text(QStringLiteral("Oznaceni")), .idFormat = r.integer(QStringLiteral("IDFormat")),
                          .x = r.number(QStringLiteral("x")), .y = r.number(QStringLiteral("y")),
                          .pocet = r.number(QStringLiteral("Pocet")), .ov = r.flag(QStringLiteral("OV")),
                          .idhx1 = r.integer(QStringLiteral("IDHX1")), .idhx2 = r.integer(QStringLiteral("IDHX2")),
                          .idhy1 = r.integer(QStringLiteral("IDHY1")), .idhy2 = r.integer(QStringLiteral("IDHY2")),
                          .cena = r.number(QStringLiteral("Cena")), .jednotka = r.text(QStringLiteral("jednotka")),
                          .cas = r.number(QStringLiteral("cas"))}});
    // Each row with this Oznaceni gets the same change and is written back by its rowid; when no
    // row matches, nothing happens.
    for (auto &[radek, p] : radky) {
        zmena(p);
        model::UpravPolozku(radek, p, *d_);
    }
}

void DataZakazek::bezMaterialu(const QString &zakazka) {
    QList<qint64> id;
    // The IDs are collected before any delete, so the deletes run only after the query has been
    // read through.
    for (db::Recordset rs = d_->query(QStringLiteral("SELECT ID FROM ZakazkyMaterialy WHERE Zakazka = ?"), {zakazka});
         !rs.eof(); rs.moveNext())
        id << rs.integer(QStringLiteral("ID"));
    for (qint64 i : id) model::SmazMaterial(zakazka, i, *d_);
}

double DataZakazek::polozkaVedleHlavicky(const QString &zakazka, const QString &sestava, model::Polozka p,
                                         int kusuSestavy) {
    if (!ma(zakazka, sestava)) this->sestava(zakazka, sestava);
    if (p.cas <= 0) p.cas = cas_ = cas_ > 0 ? cas_ + 1 : kPrvniCas;
    // The header values come from the assembly's first row by rowid; the new row copies them
    // instead of going through model::NovaPolozka.
    db::Recordset s = d_->query(QStringLiteral("SELECT datum, Poznamka, popis, pocetelementuVsestave, schema FROM Zakazky "
                                               "WHERE Zakazka = ? AND Sestava = ? ORDER BY rowid LIMIT 1"),
                                {zakazka, sestava});
    // For a non-board item, IDFormat is 1, the sizes, OV and edges are 0, and cena and jednotka
    // are kept. A board item keeps its sizes and edges but gets price 0 and an empty unit. A
    // kusuSestavy of zero or more replaces the copied count.
    d_->exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, Sestava, datum, Poznamka, popis, pocetelementuVsestave, schema, "
                            "Oznaceni, IDFormat, x, y, Pocet, OV, IDHX1, IDHX2, IDHY1, IDHY2, Cena, jednotka, cas) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {zakazka, sestava, s.text(QStringLiteral("datum")), s.text(QStringLiteral("Poznamka")),
              s.text(QStringLiteral("popis")),
              kusuSestavy >= 0 ? qint64(kusuSestavy) : s.integer(QStringLiteral("pocetelementuVsestave")),
              s.integer(QStringLiteral("schema")), p.oznaceni, p.deska() ? p.idFormat : qint64(1),
              p.deska() ? p.x : 0.0, p.deska() ? p.y : 0.0, p.pocet, p.deska() && p.ov ? 1 : 0,
              p.deska() ? p.idhx1 : 0, p.deska() ? p.idhx2 : 0, p.deska() ? p.idhy1 : 0, p.deska() ? p.idhy2 : 0,
              p.deska() ? 0.0 : p.cena, p.deska() ? QString() : p.jednotka, p.cas});
    return p.cas;
}

int DataZakazek::kusu(const QString &zakazka, const QString &sestava) const {
    // The count is read from the assembly's first row by rowid.
    return d_->scalar(QStringLiteral("SELECT pocetelementuVsestave FROM Zakazky WHERE Zakazka = ? AND Sestava = ? "
                                     "ORDER BY rowid LIMIT 1"),
                      {zakazka, sestava})
        .toInt();
}

void DataZakazek::bezZakazek() {
    QStringList zakazky;
    // UNION yields each order name once, so an order that has only materials is also deleted.
    for (db::Recordset rs = d_->query(QStringLiteral("SELECT Zakazka FROM Zakazky UNION SELECT Zakazka FROM ZakazkyMaterialy"));
         !rs.eof(); rs.moveNext())
        zakazky << rs.text(QStringLiteral("Zakazka"));
    for (const QString &z : zakazky) model::SmazZakazku(z, *d_);
}

bool DataZakazek::ma(const QString &zakazka) const {
    // The result is true when a row was found, judged by whether scalar returned a valid value.
    return d_->scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? LIMIT 1"), {zakazka}).isValid();
}

bool DataZakazek::ma(const QString &zakazka, const QString &sestava) const {
    return d_->scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? AND Sestava = ? LIMIT 1"),
                      {zakazka, sestava})
        .isValid();
}

}  // namespace testsupport

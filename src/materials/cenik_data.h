// The price list (table Cenik of Data/Cenik.mdb): reading it in the chosen group and order,
// finding items, the checks and writes of the item editor, and the price texts the
// windows and the printout show. Every function works on store::DatabazeCeniku and
// throws db::Error when the database fails.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cenik {

// Group codes; "VSE" selects every group and is never stored.
inline const QString kVse = QStringLiteral("VSE");

struct Polozka {
    qint64 kod = 0;
    QString nazev;
    double cena = 0;  // without VAT
    QString jednotka;
    QString skupina;  // "PM", "H" or "P"
    qint64 obr1 = 0;  // preview picture (Obrazky.IDE), 0 = none
    qint64 obr2 = 0;  // detail picture
};

// The sort column for a stored choice: one of "nazev", "Kod", "Cena", "Jednotka" (letter
// case aside); anything else sorts by name.
QString sloupecRazeni(const QString &razeni);

// Names of the items of the group ("VSE": all) in ascending order of the sort column;
// texts in Czech order, equal values in the order they were added.
QStringList nazvyPolozek(const QString &skupina, const QString &razeni);
// Items of the group in that order (the printout).
QList<Polozka> polozky(const QString &skupina, const QString &razeni);
// Names of all items, in the order they were added, whose lower-case name contains the
// lower-case text.
QStringList nazvyObsahujici(const QString &text);

// The item of exactly that name.
std::optional<Polozka> polozkaPodleNazvu(const QString &nazev);
std::optional<Polozka> polozkaPodleKodu(qint64 kod);

// True when an item has that name, compared without regard to letter case (Czech letters
// too: "Čalouník" is "čalouník").
bool nazevObsazen(const QString &nazev);
bool kodObsazen(qint64 kod);

void pridejPolozku(const Polozka &p);
// Rewrites the item stored under that name.
void upravPolozku(const QString &ulozenyNazev, const Polozka &p);
void smazPolozku(const QString &nazev);

// "0.00" in the user's number form, halves away from zero.
QString textCeny(double cena);
// The price with VAT of `sazba` percent, rounded to two decimals, "0.00".
QString textCenySDph(double cena, double sazba);
// "450,00 Kč/m2": price text, blank, currency, "/", unit.
QString popisCeny(const QString &textCeny, const QString &mena, const QString &jednotka);

}  // namespace cenik

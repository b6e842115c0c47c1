// The calculation tables of an order: every board (by area), edge use (by running length)
// and accessory (by quantity) of the chosen assemblies priced with the three discounts of
// section Setting into SoupisProKalkulaci, and those lines summed into
// SoupisProKalkulaciCelkem. Prices are without VAT.
//
// A line's kind is told by its marks: Oznaceni is empty exactly on accessory lines, delka is
// above 0 exactly on edge lines; every other line is a board line.
#pragma once

#include "platform/db.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace pricing {

// The assemblies a fill prices: every assembly of the order, or only those named (stored
// names, compared exactly).
class VyberSestav {
public:
    static VyberSestav vsechny() { return VyberSestav(); }
    static VyberSestav jen(const QStringList &jmena);
    bool zahrnuje(const QString &sestava) const;

private:
    std::optional<QSet<QString>> jmena_;
};

// Data a fill cannot price: a board whose format is missing, an edge reference to no edge
// material of the order, a discount out of range. text() tells the user what and where.
class ChybaKalkulace : public std::runtime_error {
public:
    explicit ChybaKalkulace(const QString &text);
    QString text() const { return text_; }

private:
    QString text_;
};

// Where a fill writes: the tables of the database file (the working copy), or TEMP tables
// of the same names on the connection (VytvorDocasneSoupisy), which leave the file as it is.
enum class Soupisy { Trvale, Docasne };

// The fills. Each reads the order `zakazka` from `d` and writes its tables in one
// transaction: a data fault (ChybaKalkulace) or a database failure (db::Error) is thrown
// before anything is changed or rolls the change back, so no table is ever left half
// filled.
//
// Order fill: SoupisProKalkulaci with the quantities of all pieces of each assembly.
void VytvorSoupisProKalkulaci(db::Database &d, const QString &zakazka, const VyberSestav &vyber,
                              Soupisy kam = Soupisy::Trvale);
// Per-piece fill: SoupisProKalkulaci with the lines of one piece of each assembly (sheet
// sizes of board materials in the display unit), then one SoupisProKalkulaciCelkem row per
// assembly and material text.
void VytvorSoupisProKalkulaciSestav(db::Database &d, const QString &zakazka, const VyberSestav &vyber,
                                    Soupisy kam = Soupisy::Trvale);
// Purchase fill: the per-piece lines with sheet sizes in plain millimetres, then one
// SoupisProKalkulaciCelkem row per material text over the order, weighted by the piece
// counts, with the category "PM", "Hrana" or "Prislusenstvi" in popis and, on a board
// material's row, the sheet's length and width in RozmerX and RozmerY.
void VytvorSoupisProNakup(db::Database &d, const QString &zakazka, const VyberSestav &vyber,
                          Soupisy kam = Soupisy::Trvale);

// Makes the TEMP tables SoupisProKalkulaci and SoupisProKalkulaciCelkem on the connection,
// defined as the file's own, when they are not there yet.
void VytvorDocasneSoupisy(db::Database &d);

}  // namespace pricing

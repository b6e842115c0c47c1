// The CNC file of a cut plan for the control program of a panel saw: a text of sections
// ([COMMON], [MATERIAL], [PARTS], [RESTS], [SHEET1]..) of key=value lines in Windows-1250,
// every line ending CR LF. Pieces and offcuts are referred to by numbers stored in the
// working tables first: one part number per assembly and board name, and numbers R..1 for
// the usable offcuts. Lengths and positions are tenths of a millimetre; the trim width is
// added to positions only.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <stdexcept>

namespace db {
class Database;
}

namespace np {

// A plan that cannot be written (a numbered sheet without its row in the sheet pool).
class ChybaCnc : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes SoupisDesek.Part of every placed piece and SoupisZbytku.Part of every usable
// offcut (closed, longer than minDelka and wider than minSirka millimetres, both strictly),
// in one transaction. False, and nothing written, when no piece is placed.
bool CislovaniCnc(db::Database &pracovni, double minDelka, double minSirka);

struct HlavickaCnc {
    QString zakazka;           // the order's name
    QString material;          // material of the plan's sheet format
    double sirkaSamovani = 0;  // trim width, tenths of a millimetre
    QDateTime cas;             // time of the export
    QString program;           // product name and version
    QString serial;            // installation identifier (may be empty)
};

// The file's bytes for a plan numbered by CislovaniCnc. Dates, times and decimal
// separators as the locale writes them. Throws ChybaCnc or db::Error.
QByteArray TextCnc(db::Database &pracovni, const HlavickaCnc &h, const QLocale &locale = QLocale());

}  // namespace np

// The prices of the current order and assembly in the main window's status bar.
#pragma once

#include "platform/db.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace pricing {

// Prices with VAT (Setting2/DPH), rounded to two decimals.
struct CenyZakazky {
    double zakazka = 0;  // the whole order, every assembly with all its pieces
    double sestava = 0;  // one piece of the assembly asked for (0 when it has no lines)
};

// Prices the order on TEMP tables of the connection `d`, so the data file is not touched.
// None when the order cannot be priced (a data fault or a database failure); nothing is
// reported.
std::optional<CenyZakazky> SpoctiCenyZakazky(db::Database &d, const QString &zakazka, const QString &sestava);

// A price as the status bar shows it: rounded to two decimals, the shortest number (no
// trailing zeros, the locale's decimal separator), a blank and the currency: "1190 Kč",
// "120,3 Kč".
QString TextCenyVRadku(double cena, const QString &mena, const QLocale &locale = QLocale());

// Panel 2: the order's price with VAT; panel 3: one piece of the current assembly, empty
// when an order node is selected. Both stay empty when the order cannot be priced.
void ZobrazCenyZakazky();

}  // namespace pricing

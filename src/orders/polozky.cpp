/*
 * Answers two questions about the Zakazky rows of one order and assembly, each by a single-row
 * query on the main database that compares names under the CZ collation. nazevObsazen reports a
 * clash by whether the query yields any value, and radekPolozky returns the lowest matching rowid.
 */
#include "orders/polozky.h"

#include "store/database_store.h"


namespace polozky {

namespace {
db::Database &hlavni() { return store::HlavniDatabaze; }
}  // namespace

bool nazevObsazen(const QString &zakazka, const QString &sestava, const QString &nazev, const QString &krome) {
    // Only a null krome skips the exclusion clause, so a call with the default argument checks the
    // name against every row of the assembly.
    if (krome.isNull())
        return hlavni()
            .scalar(
                QStringLiteral(
                    "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND Oznaceni = ? COLLATE CZ LIMIT 1"),
                {zakazka, sestava, nazev})
            .isValid();
    return hlavni()
        .scalar(
            QStringLiteral(
                "SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND Oznaceni = ? COLLATE CZ "
                "AND Oznaceni <> ? COLLATE CZ LIMIT 1"),
            {zakazka, sestava, nazev, krome})
        .isValid();
}

qint64 radekPolozky(const QString &zakazka, const QString &sestava, const QString &nazev) {
    const QVariant v = hlavni().scalar(
        QStringLiteral(
            "SELECT rowid FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND Oznaceni = ? COLLATE CZ ORDER BY rowid "
            "LIMIT 1"),
        {zakazka, sestava, nazev});
    // -1 means no row of that name exists in the assembly.
    return v.isValid() ? v.toLongLong() : -1;
}

}  // namespace polozky

#include "orders/polozky.h"

#include "store/database_store.h"

#include <QDateTime>
#include <cmath>

namespace polozky {

namespace {
db::Database &hlavni() { return store::HlavniDatabaze; }
}  // namespace

double casTed() {
    const QDateTime ted = QDateTime::currentDateTime();
    const QDateTime pocatek(QDate(1899, 12, 30), QTime(0, 0));
    // Local wall-clock seconds, as the stamp of a local date-time value.
    const qint64 dny = pocatek.date().daysTo(ted.date());
    return double(dny) * 86400.0 + ted.time().msecsSinceStartOfDay() / 1000.0;
}

qint64 noveIdMaterialu(const QString &zakazka) {
    qint64 id = qint64(std::floor(casTed()));
    while (hlavni().scalar(QStringLiteral("SELECT 1 FROM ZakazkyMaterialy WHERE Zakazka = ? AND ID = ? LIMIT 1"),
                           {zakazka, id})
               .isValid())
        ++id;
    return id;
}

void pridejPolozku(const QString &zakazka, const QString &sestava, const QVariantMap &hodnoty) {
    db::Recordset rs = hlavni().query(
        QStringLiteral("SELECT rowid AS r, Oznaceni, Zakazka, Sestava, pocetelementuVsestave, popis, schema, "
                       "Poznamka, datum FROM Zakazky WHERE Zakazka = ? AND Sestava = ? ORDER BY rowid"),
        {zakazka, sestava});
    QStringList sloupce;
    db::Params hodnotyParams;
    for (auto it = hodnoty.begin(); it != hodnoty.end(); ++it) {
        sloupce << it.key();
        hodnotyParams << it.value();
    }
    if (rs.count() == 1 && rs.text(QStringLiteral("Oznaceni")).isEmpty()) {
        QStringList set;
        for (const QString &s : sloupce) set << s + QStringLiteral(" = ?");
        db::Params p = hodnotyParams;
        p << rs.integer(QStringLiteral("r"));
        hlavni().exec(QStringLiteral("UPDATE Zakazky SET %1 WHERE rowid = ?").arg(set.join(QStringLiteral(", "))), p);
        return;
    }
    const QStringList kopie = {QStringLiteral("Zakazka"), QStringLiteral("Sestava"),
                               QStringLiteral("pocetelementuVsestave"), QStringLiteral("popis"),
                               QStringLiteral("schema"), QStringLiteral("Poznamka"), QStringLiteral("datum")};
    db::Params p;
    QStringList vsechny;
    for (const QString &k : kopie) {
        vsechny << k;
        p << (rs.eof() ? QVariant() : rs.value(k));
    }
    if (rs.eof()) {
        p[0] = zakazka;
        p[1] = sestava;
    }
    vsechny << sloupce;
    p << hodnotyParams;
    QStringList otazniky;
    for (int i = 0; i < vsechny.size(); ++i) otazniky << QStringLiteral("?");
    hlavni().exec(QStringLiteral("INSERT INTO Zakazky (%1) VALUES (%2)")
                      .arg(vsechny.join(QStringLiteral(", ")), otazniky.join(QStringLiteral(", "))),
                  p);
}

bool nazevObsazen(const QString &zakazka, const QString &sestava, const QString &nazev, const QString &krome) {
    if (krome.isNull())
        return hlavni()
            .scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? AND Sestava = ? AND Oznaceni = ? LIMIT 1"),
                    {zakazka, sestava, nazev})
            .isValid();
    return hlavni()
        .scalar(QStringLiteral("SELECT 1 FROM Zakazky WHERE Zakazka = ? AND Sestava = ? AND Oznaceni = ? "
                               "AND Oznaceni <> ? LIMIT 1"),
                {zakazka, sestava, nazev, krome})
        .isValid();
}

qint64 radekPolozky(const QString &zakazka, const QString &sestava, const QString &nazev) {
    const QVariant v = hlavni().scalar(
        QStringLiteral("SELECT rowid FROM Zakazky WHERE Zakazka = ? AND Sestava = ? AND Oznaceni = ? ORDER BY rowid "
                       "LIMIT 1"),
        {zakazka, sestava, nazev});
    return v.isValid() ? v.toLongLong() : -1;
}

int pocetRadku(const QString &zakazka, const QString &sestava) {
    return hlavni()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = ? AND Sestava = ?"), {zakazka, sestava})
        .toInt();
}

}  // namespace polozky

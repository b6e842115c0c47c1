#include "support/collation_guard.h"

#include "platform/db.h"
#include "support/sqlcipher_shell.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace testsupport {

namespace {

std::mutex zamek;
QSet<QString> &pouziti() {
    static QSet<QString> s;
    return s;
}

// The statements running on the connection when the collation was used: the report names
// them. (A trace callback would do, but the copy of sqlcipher_export clears it badly.)
QString bezici(sqlite3 *db) {
    QStringList out;
    for (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        if (sqlite3_stmt_busy(st) && sqlite3_sql(st)) out << QString::fromUtf8(sqlite3_sql(st));
    return out.join(QStringLiteral(" / "));
}

int znamenko(int v) { return (v > 0) - (v < 0); }

// Orders as CZ; a use is recorded where the answer differs from a comparison letter by
// letter, which is what the query gets from the real files.
int hlidac(void *arg, int lenA, const void *a, int lenB, const void *b) {
    const int cz = db::compareCzech(QString::fromUtf8(static_cast<const char *>(a), lenA),
                                    QString::fromUtf8(static_cast<const char *>(b), lenB));
    const int spolecna = std::memcmp(a, b, std::size_t(std::min(lenA, lenB)));
    const int binarne = spolecna != 0 ? spolecna : lenA - lenB;
    if (znamenko(cz) != znamenko(binarne)) {
        const QString sql = bezici(static_cast<sqlite3 *>(arg));
        std::lock_guard<std::mutex> l(zamek);
        pouziti().insert(sql);
    }
    return cz;
}

int pripoj(sqlite3 *db, char **, const void *) {
    sqlite3_create_collation(db, "HLIDAC", SQLITE_UTF8, db, hlidac);
    return SQLITE_OK;
}

// The name columns of each table: those the earlier builds gave the collation CZ.
QMap<QString, QStringList> sloupceJmen() {
    static const QMap<QString, QStringList> mapa = [] {
        QMap<QString, QStringList> m;
        for (const char *soubor : {"schema_main_earlier.sql", "schema_cenik_earlier.sql"}) {
            QString tabulka;
            for (const QString &radek : starsiSchema(soubor).split(QLatin1Char('\n'))) {
                static const QRegularExpression zacatek(QStringLiteral("^CREATE TABLE (\\w+)"));
                static const QRegularExpression jmeno(QStringLiteral("^\\s+(\\w+) TEXT COLLATE CZ"));
                if (auto z = zacatek.match(radek); z.hasMatch())
                    tabulka = z.captured(1);
                else if (auto j = jmeno.match(radek); j.hasMatch())
                    m[tabulka] << j.captured(1);
            }
        }
        return m;
    }();
    return mapa;
}

}  // namespace

void installCollationGuard() {
    static const bool hotovo = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(pripoj));
        return true;
    }();
    (void)hotovo;
}

void guardNameColumns(const QString &file, const QString &password) {
    installCollationGuard();
    db::Database d = db::Database::open(file, password);
    const QMap<QString, QStringList> jmena = sloupceJmen();
    d.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    db::Recordset rs =
        d.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    for (; !rs.eof(); rs.moveNext()) {
        const QStringList sloupce = jmena.value(rs.text("tbl_name"));
        if (sloupce.isEmpty()) continue;
        QString sql = rs.text("sql");
        for (const QString &s : sloupce) {
            if (rs.text("type") == QLatin1String("table")) {
                // The column keeps its own collation; the indexes below are ordered exactly.
                sql.replace(QRegularExpression(QStringLiteral("(\\n\\s+%1 TEXT)\\b").arg(s)),
                            QStringLiteral("\\1 COLLATE HLIDAC"));
            } else {
                sql.replace(QRegularExpression(QStringLiteral("([(,]\\s*%1)(?=\\s*[,)])").arg(s)),
                            QStringLiteral("\\1 COLLATE BINARY"));
            }
        }
        d.exec(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = ?"), {sql, rs.text("name")});
    }
    const qint64 verze = d.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    d.exec(QStringLiteral("PRAGMA schema_version = %1").arg(verze + 1));
    d.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}

QStringList takeGuardedUses() {
    std::lock_guard<std::mutex> l(zamek);
    QStringList out = pouziti().values();
    pouziti().clear();
    out.sort();
    return out;
}

}  // namespace testsupport

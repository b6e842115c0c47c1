#include "store/database_store.h"

#include "store/chyby_databaze.h"
#include "store/paths.h"
#include "store/vymena_souboru.h"

#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>

// The resources live in a static library: without this call the linker may drop them.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace store {

db::Database HlavniDatabaze;
db::Database DatabazeCeniku;
db::Database PracovniDatabaze;
db::Database OverovaciDatabaze;
QString HesloDatabaze;

static QString readResource(const QString &name) {
    static const bool initialised = (initSchemaResource(), true);
    (void)initialised;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        throw db::Error(db::ErrGeneral, QStringLiteral("Chybí definice tabulek '%1'.").arg(name));
    return QString::fromUtf8(f.readAll());
}

QString schemaHlavni() { return readResource(QStringLiteral(":/schema/main.sql")); }
QString schemaCeniku() { return readResource(QStringLiteral(":/schema/cenik.sql")); }

db::Database otevri(const QString &relativePath) {
    return db::Database::open(cesty::cesta(relativePath), HesloDatabaze);
}

void KontrolaStruktury(db::Database &d, const QString &schema) {
    const QStringList chybi = chybejiciCasti(d, schema);
    if (chybi.isEmpty()) return;
    if (d.tables().isEmpty())
        throw db::Error(db::ErrNotDatabase, QStringLiteral("Soubor je prázdný, nejsou v něm žádná data programu."));
    throw db::Error(db::ErrNotDatabase, QStringLiteral("V souboru chybí části dat programu (%1).")
                                            .arg(chybi.join(QStringLiteral(", "))));
}

db::Database otevriDataProgramu(const QString &relativePath, const QString &schema) {
    db::Database d = otevri(relativePath);
    try {
        PrevodStarsihoSchematu(d);
    } catch (const db::Error &) {
        // Intended: a file that cannot be converted now (read-only, in use, disk full) is
        // left as it was and serves the program all the same; the next start retries.
    }
    KontrolaStruktury(d, schema);
    return d;
}

QString textChybyPriStartu(const QString &relativePath, const db::Error &e) {
    QString duvod;
    switch (db::fileProblem(e)) {
    case db::FileProblem::NotADatabase:
        duvod = QStringLiteral("Soubor není databází tohoto programu, nebo má jiné heslo.");
        break;
    case db::FileProblem::Damaged:
        duvod = QStringLiteral("Soubor je poškozený.");
        break;
    case db::FileProblem::InUse:
        duvod = textChybyPodleCisla(db::ErrInUse);
        break;
    case db::FileProblem::Unreadable:
        duvod = QStringLiteral("Soubor nelze přečíst: program k němu nemá přístup, nebo jej nelze načíst z disku.");
        break;
    case db::FileProblem::Other:
        // The engine's own words only where no reason of ours fits.
        duvod = textChybyPodleCisla(e.number());
        if (duvod.isEmpty()) duvod = e.text();
        break;
    }
    return QStringLiteral("Databázi programu %1 nelze otevřít.\n").arg(nazevProUzivatele(relativePath)) + duvod;
}

namespace {

QString bezKolaceCz(QString sql) {
    static const QRegularExpression cz(QStringLiteral("\\s+COLLATE\\s+(\"CZ\"|CZ)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return sql.remove(cz);
}

QString vUvozovkach(QString nazev) {
    return QLatin1Char('"') + nazev.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

bool PrevodStarsihoSchematu(db::Database &d) {
    db::Recordset tabulky = d.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
    QStringList stare;
    for (; !tabulky.eof(); tabulky.moveNext())
        if (bezKolaceCz(tabulky.text(QStringLiteral("sql"))) != tabulky.text(QStringLiteral("sql")))
            stare << tabulky.text(QStringLiteral("name"));
    if (stare.isEmpty()) return false;
    db::Transaction t(d);
    for (const QString &nazev : stare) {
        const QString sql =
            d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {nazev})
                .toString();
        QStringList indexy;
        db::Recordset rs = d.query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
            {nazev});
        for (; !rs.eof(); rs.moveNext()) indexy << rs.text(QStringLiteral("sql"));
        QStringList sloupce;
        for (const QString &s : d.columns(nazev)) sloupce << vUvozovkach(s);
        const QString docasna = vUvozovkach(nazev + QStringLiteral("_pred_prevodem"));
        d.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(vUvozovkach(nazev), docasna));
        d.exec(bezKolaceCz(sql));
        // The rowids too: lists keep the order in which rows were written.
        d.exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                   .arg(vUvozovkach(nazev), sloupce.join(QStringLiteral(", ")), docasna));
        d.exec(QStringLiteral("DROP TABLE ") + docasna);
        for (const QString &index : indexy) d.exec(bezKolaceCz(index));
    }
    t.commit();
    return true;
}

static void createIfMissing(const QString &relativePath, const QString &schema, const QString &password) {
    const QString path = cesty::cesta(relativePath);
    if (QFileInfo::exists(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Build under a temporary name so a half-made file never passes for a database.
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        db::Database d = db::Database::create(temp, password);
        d.execScript(schema);
    } catch (const db::Error &) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw db::Error(db::ErrWriteProtected, QStringLiteral("Nelze vytvořit soubor '%1'.").arg(path));
    }
}

void vytvorDatabazeKdyzChybi(const QString &password) {
    createIfMissing(kHlavni, schemaHlavni(), password);
    createIfMissing(kCenik, schemaCeniku(), password);
}

}  // namespace store

namespace store {

static std::function<void(int)> &endHandler() {
    static std::function<void(int)> h;
    return h;
}

void setKonecProgramu(std::function<void(int)> handler) { endHandler() = std::move(handler); }

void konecProgramu(int exitCode) {
    if (endHandler()) {
        endHandler()(exitCode);
        return;
    }
    std::exit(exitCode);
}

QString textDatabazePouzivana() {
    return textChybyPodleCisla(db::ErrInUse) + QStringLiteral("\nUkončete toto používání!!!");
}

// Removes a file that is ours to remove; a file that stays is a file access error.
static void odstran(const QString &path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw db::Error(db::ErrFileAccess, QStringLiteral("Soubor '%1' nelze odstranit.").arg(path));
}

static void zahodPracovniKopii() {
    PracovniDatabaze.close();
    const QString kopie = cesty::cesta(kPracovni);
    for (const char *side : {"-journal", "-wal", "-shm"}) QFile::remove(kopie + QLatin1String(side));
    QFile::remove(kopie);
}

void ZavreniPracovniKopiePoChybe(const db::Error &chyba) {
    if (chyba.number() == db::ErrDiskFull)
        zahodPracovniKopii();
    else
        PracovniDatabaze.close();
}

bool VytvoreniPracovniKopie(const std::function<bool()> &zrusit) {
    // Each step takes a key derivation or a copy of the whole main data: a cancel between
    // them is answered without waiting for the rest.
    const auto zruseno = [&] {
        if (!zrusit || !zrusit()) return false;
        zahodPracovniKopii();
        return true;
    };
    try {
        // The old copy is scratch data nobody else uses: its journal files go with it. The
        // journal of the main database is left alone: a hot journal is what repairs the main
        // data after a crash.
        PracovniDatabaze.close();
        const QString kopie = cesty::cesta(kPracovni);
        for (const char *side : {"-journal", "-wal", "-shm"}) odstran(kopie + QLatin1String(side));
        odstran(kopie);
        // The copy is read through the open main handle, which therefore stays usable
        // whatever happens to the copy.
        if (!HlavniDatabaze.isOpen()) HlavniDatabaze = otevri(kHlavni);
        if (zruseno()) return false;
        HlavniDatabaze.compactInto(kopie, HesloDatabaze);
        if (zruseno()) return false;
        PracovniDatabaze = otevri(kPracovni);
        // The cut plan renumbers, draws and books its tables sheet by sheet: looked up by
        // sheet, not scanned, each sheet costs the same however large the plan. Made on the
        // copy, so main data of any age serves, and without the program's collation, so the
        // standard shell reads the copy too. The pages of a large plan are kept in memory
        // (up to 64 MB) instead of being read and decrypted again for every sheet.
        PracovniDatabaze.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        db::Transaction indexy(PracovniDatabaze);
        PracovniDatabaze.execScript(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS SoupisDesekTabule ON SoupisDesek (tabule);"
            "CREATE INDEX IF NOT EXISTS SoupisZbytkuCT ON SoupisZbytku (CT);"
            "CREATE INDEX IF NOT EXISTS SoupisTabuliNCT ON SoupisTabuli (NCT);"));
        indexy.commit();
        return true;
    } catch (const db::Error &e) {
        ZavreniPracovniKopiePoChybe(e);
        // A full disk, a read-only folder or another program's lock leaves the main data
        // as they were: the user is told why and the program goes on.
        if (e.number() != db::ErrFileAccess && HlavniDatabaze.isOpen()) {
            HlaseniChybyDatabaze(e);
            return false;
        }
        msgbox::show(e.number() == db::ErrFileAccess ? QStringLiteral("Porucha databáze - restartujte PC!")
                                                     : textDatabazePouzivana(),
                     msgbox::Icon::Critical);
    } catch (const std::exception &) {
        msgbox::show(textDatabazePouzivana(), msgbox::Icon::Critical);
    }
    konecProgramu(1);
    return false;
}

}  // namespace store

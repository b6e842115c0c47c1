#include "store/vymena_souboru.h"

#include "store/database_store.h"
#include "store/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

namespace store {

namespace {

bool existuje(const QString &path) { return QFileInfo::exists(path); }

// A file removed together with the engine's side files, which would otherwise be taken for
// the journal of the next file of that name.
void smazSVedlejsimi(const QString &path) {
    smazSoubor(path);
    for (const char *side : {"-journal", "-wal", "-shm"}) smazSoubor(path + QLatin1String(side));
}

bool pouzitelny(const QString &path, const QString &schema) {
    try {
        db::Database d = db::Database::open(path, HesloDatabaze);
        return chybejiciCasti(d, schema).isEmpty();
    } catch (const db::Error &) {
        return false;  // not ours, damaged or cut short: the other road is taken
    }
}

}  // namespace

QStringList chybejiciCasti(db::Database &d, const QString &schema) {
    db::Database vzor = db::Database::inMemory();
    vzor.execScript(schema);
    QStringList chybi;
    for (const QString &tabulka : vzor.tables()) {
        if (!d.tableExists(tabulka)) {
            chybi << tabulka;
            continue;
        }
        const QStringList ma = d.columns(tabulka);
        for (const QString &sloupec : vzor.columns(tabulka))
            if (!ma.contains(sloupec, Qt::CaseInsensitive)) chybi << tabulka + QLatin1Char('.') + sloupec;
    }
    return chybi;
}

void smazSoubor(const QString &path) {
    if (!existuje(path) || std::remove(QFile::encodeName(path).constData()) == 0) return;
    const int cislo = db::errorNumberFromErrno(errno);
    throw db::Error(cislo == db::ErrGeneral ? db::ErrWriteProtected : cislo,
                    QStringLiteral("Soubor '%1' nelze smazat.").arg(path));
}

void prejmenujSoubor(const QString &z, const QString &na) {
    if (std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) != 0)
        throw db::Error(db::errorNumberFromErrno(errno),
                        QStringLiteral("Soubor '%1' nelze přejmenovat na '%2'.").arg(z, na));
}

QString nazevProUzivatele(const QString &relativePath) {
    QString n = relativePath;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (n.startsWith(QLatin1Char('/'))) n.remove(0, 1);
    return n;
}

void vymenSoubory(const SouboryVymeny &s, const std::function<void()> &zavri, const std::function<void()> &otevri,
                  const std::function<void(const QString &)> &krok) {
    const QString zivy = cesty::cesta(s.zivy), novy = cesty::cesta(s.novy);
    const QString bezpecnostni = cesty::cesta(s.bezpecnostni), odlozeny = cesty::cesta(s.odlozeny);
    std::vector<std::pair<QString, QString>> hotovo;
    const auto prejmenuj = [&](const QString &z, const QString &na) {
        prejmenujSoubor(z, na);
        hotovo.emplace_back(z, na);
    };
    const auto dalsi = [&](const char *nazev) {
        if (krok) krok(QLatin1String(nazev));
    };
    // Declared before the renames so that it is let go only after they are taken back.
    db::Database zamek;
    try {
        // Exclusive, not only a write lock: a reader's later write would land in the
        // renamed file as well. The engine's wait for a lock lets another program's short
        // transaction end first.
        zamek = db::Database::open(zivy, HesloDatabaze);
        zamek.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } catch (const db::Error &e) {
        if (e.number() == db::ErrInUse) throw ChybaVymeny(e, true);
        // A live file the engine cannot read any more (damaged) is no file another program
        // works in; it is the very file a restore is for.
        zamek.close();
    }
    try {
        zavri();
        dalsi("bezpecnostni");
        smazSVedlejsimi(odlozeny);
        if (existuje(bezpecnostni)) prejmenuj(bezpecnostni, odlozeny);
        dalsi("zivy");
        prejmenuj(zivy, bezpecnostni);
        dalsi("novy");
        prejmenuj(novy, zivy);
        dalsi("otevreni");
        otevri();
    } catch (const db::Error &e) {
        bool vraceno = true;
        for (auto it = hotovo.rbegin(); it != hotovo.rend(); ++it) {
            try {
                prejmenujSoubor(it->second, it->first);
            } catch (const db::Error &) {
                vraceno = false;  // told to the caller; the rest is still taken back
            }
        }
        throw ChybaVymeny(e, vraceno);
    }
    zamek.close();  // its transaction wrote nothing; closing ends it and lets the lock go
    QFile::remove(odlozeny);
    odstranNahrazeny(s);
}

void odstranNahrazeny(const SouboryVymeny &s) {
    if (s.ponechatBezpecnostni) return;
    const QString bezpecnostni = cesty::cesta(s.bezpecnostni);
    for (const char *side : {"", "-journal", "-wal", "-shm"}) QFile::remove(bezpecnostni + QLatin1String(side));
}

QString DokonceniPreruseneVymeny(const SouboryVymeny &s) {
    const QString zivy = cesty::cesta(s.zivy), novy = cesty::cesta(s.novy);
    const QString bezpecnostni = cesty::cesta(s.bezpecnostni), odlozeny = cesty::cesta(s.odlozeny);
    // The earlier safety copy goes back to its name unless a newer one took it.
    const auto vratOdlozeny = [&] {
        if (!existuje(odlozeny)) return;
        if (existuje(bezpecnostni)) smazSoubor(odlozeny);
        else prejmenujSoubor(odlozeny, bezpecnostni);
    };
    const QString uvod = QStringLiteral("Obnova zálohovaných dat byla přerušena.\n");
    if (existuje(zivy)) {
        vratOdlozeny();
        smazSVedlejsimi(novy);
        return {};
    }
    if (existuje(novy) && pouzitelny(novy, s.schema)) {
        prejmenujSoubor(novy, zivy);
        vratOdlozeny();
        return uvod + QStringLiteral("Nyní byla dokončena: soubor %1 obsahuje obnovená data.").arg(nazevProUzivatele(s.zivy));
    }
    if (existuje(bezpecnostni)) {
        prejmenujSoubor(bezpecnostni, zivy);
        if (existuje(odlozeny)) prejmenujSoubor(odlozeny, bezpecnostni);
        smazSVedlejsimi(novy);
        return uvod + QStringLiteral("Soubor %1 byl vrácen do stavu před obnovou.").arg(nazevProUzivatele(s.zivy));
    }
    return {};
}

}  // namespace store

#include "store/vymena_souboru.h"

#include "store/database_store.h"
#include "store/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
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

namespace {

// "rw-rw-r--", as ls shows it.
QString textPrav(mode_t m) {
    QString t;
    for (int posun = 6; posun >= 0; posun -= 3) {
        t += (m >> posun) & 4 ? QLatin1Char('r') : QLatin1Char('-');
        t += (m >> posun) & 2 ? QLatin1Char('w') : QLatin1Char('-');
        t += (m >> posun) & 1 ? QLatin1Char('x') : QLatin1Char('-');
    }
    return t;
}

QString duvod(int e) {
    switch (e) {
    case EPERM:
    case EACCES: return QStringLiteral("program k tomu nemá oprávnění");
    case EROFS: return QStringLiteral("disk je chráněn proti zápisu");
    case ENOENT: return QStringLiteral("soubor neexistuje");
    default: return QString::fromLocal8Bit(std::strerror(e));
    }
}

// Why a file of a folder could not be removed or renamed: a file of another user in a
// folder that lets only owners do it says whose it is.
QString duvodSouboru(int e, const QString &path) {
    struct stat st {};
    if ((e == EPERM || e == EACCES) && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
        st.st_uid != ::geteuid()) {
        const passwd *pw = ::getpwuid(st.st_uid);
        const QString vlastnik = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
        return QStringLiteral("patří uživateli %1 a program k tomu nemá oprávnění").arg(vlastnik);
    }
    return duvod(e);
}

QString nazevSkupiny(gid_t g) {
    const group *gr = ::getgrgid(g);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(g);
}

QString nazevUzivatele(uid_t u) {
    const passwd *pw = ::getpwuid(u);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(u);
}

// "rw-", as ls shows one triple.
QString textTrojice(unsigned m) {
    return QString(m & 4 ? QLatin1Char('r') : QLatin1Char('-')) + (m & 2 ? QLatin1Char('w') : QLatin1Char('-')) +
           (m & 1 ? QLatin1Char('x') : QLatin1Char('-'));
}

// The access list of a file as the kernel keeps it; nothing when the file has none, or
// the file system keeps none.
constexpr char kSeznamPristupu[] = "system.posix_acl_access";

struct Seznam {
    bool podporovan = true;
    std::optional<QByteArray> data;
};

Seznam seznamPristupu(const QByteArray &path, int &chyba) {
    Seznam s;
    chyba = 0;
    const ssize_t n = ::getxattr(path.constData(), kSeznamPristupu, nullptr, 0);
    if (n < 0) {
        if (errno == ENOTSUP) s.podporovan = false;
        else if (errno != ENODATA) chyba = errno;
        return s;
    }
    QByteArray data(n, Qt::Uninitialized);
    const ssize_t m = ::getxattr(path.constData(), kSeznamPristupu, data.data(), std::size_t(data.size()));
    if (m < 0) {
        chyba = errno;
        return s;
    }
    data.truncate(m);
    s.data = data;
    return s;
}

// The entries of a list in the kernel's form: a 4-byte version, then per entry a tag, the
// rights and the user's or group's number, little-endian.
struct Zaznam {
    quint16 druh;
    quint16 prava;
    quint32 id;
};
enum : quint16 { kVlastnik = 0x01, kUzivatel = 0x02, kSkupina = 0x04, kJinaSkupina = 0x08, kMaska = 0x10, kOstatni = 0x20 };

std::vector<Zaznam> zaznamy(const QByteArray &data) {
    std::vector<Zaznam> z;
    for (qsizetype i = 4; i + 8 <= data.size(); i += 8) {
        const auto *b = reinterpret_cast<const uchar *>(data.constData() + i);
        z.push_back({qFromLittleEndian<quint16>(b), qFromLittleEndian<quint16>(b + 2), qFromLittleEndian<quint32>(b + 4)});
    }
    return z;
}

// "user::rw-,user:nobody:rw-,group::r--,mask::rw-,other::---", as setfacl takes it.
QString textSeznamu(const QByteArray &data) {
    QStringList t;
    for (const Zaznam &z : zaznamy(data)) {
        const QString prava = textTrojice(z.prava);
        switch (z.druh) {
        case kVlastnik: t << QStringLiteral("user::") + prava; break;
        case kUzivatel: t << QStringLiteral("user:%1:%2").arg(nazevUzivatele(z.id), prava); break;
        case kSkupina: t << QStringLiteral("group::") + prava; break;
        case kJinaSkupina: t << QStringLiteral("group:%1:%2").arg(nazevSkupiny(z.id), prava); break;
        case kMaska: t << QStringLiteral("mask::") + prava; break;
        case kOstatni: t << QStringLiteral("other::") + prava; break;
        default: break;
        }
    }
    return t.join(QLatin1Char(','));
}

// What the file's group may: with an access list the bits of the group are the list's mask,
// and the group has its own entry, which the mask limits.
unsigned pravaSkupiny(mode_t mode, const std::optional<QByteArray> &seznam) {
    if (!seznam) return (mode >> 3) & 07;
    unsigned skupina = 07, maska = 07;
    for (const Zaznam &z : zaznamy(*seznam)) {
        if (z.druh == kSkupina) skupina = z.prava & 07;
        if (z.druh == kMaska) maska = z.prava & 07;
    }
    return skupina & maska;
}

// Gives the file `cil` the owner, group, bits and access list of another (its stat `p` and
// list `seznam`); `prisne`: a part that cannot be kept throws, else it is left as it is.
void prevezmiNa(const struct stat &p, const Seznam &seznam, const QByteArray &cil, const QString &nazev, bool prisne) {
    const mode_t prava = p.st_mode & 0777;
    const QString nedrzi = QStringLiteral("souborový systém je nepřijal");
    // With an access list the bits are a part of the list.
    const auto chyba = [&](int e, const QString &proc = {}) {
        const QString co = seznam.data ? QStringLiteral("seznam přístupových práv souboru, který nahrazuje (%1)")
                                             .arg(textSeznamu(*seznam.data))
                                       : QStringLiteral("přístupová práva souboru, který nahrazuje (%1)").arg(textPrav(prava));
        return db::Error(db::errorNumberFromErrno(e), QStringLiteral("Souboru %1 nelze dát %2: %3.")
                                                          .arg(nazev, co, proc.isEmpty() ? duvod(e) : proc));
    };
    struct stat n {};
    if (::stat(cil.constData(), &n) != 0) {
        if (prisne) throw chyba(errno);
        return;
    }
    // The owner only the superuser may give; the group any member of it.
    int chybaVlastnika = 0, chybaSkupiny = 0;
    if ((n.st_uid != p.st_uid || n.st_gid != p.st_gid) && ::chown(cil.constData(), p.st_uid, p.st_gid) != 0) {
        chybaVlastnika = errno;
        if (n.st_gid != p.st_gid && ::chown(cil.constData(), static_cast<uid_t>(-1), p.st_gid) != 0)
            chybaSkupiny = errno;
    }
    if (::stat(cil.constData(), &n) != 0) {
        if (prisne) throw chyba(errno);
        return;
    }
    if (prisne) {
        // What the owner or the group may and the others may not would be lost with them; the
        // superuser loses nothing.
        const unsigned ostatni = p.st_mode & 07;
        const auto duvodPro = [&](int e, const QString &opravneni) {
            if (e == 0) return nedrzi;
            return e == EPERM ? opravneni : duvod(e);
        };
        const QString uzivatel = nazevUzivatele(::geteuid());
        if (const unsigned vlastnik = (p.st_mode >> 6) & 07;
            n.st_uid != p.st_uid && p.st_uid != 0 && (vlastnik & ~ostatni) != 0)
            throw db::Error(
                db::errorNumberFromErrno(chybaVlastnika == 0 ? EPERM : chybaVlastnika),
                QStringLiteral("Souboru %1 nelze dát vlastníka „%2“ (%3) souboru, který nahrazuje: %4.")
                    .arg(nazev, nazevUzivatele(p.st_uid), textTrojice(vlastnik),
                         duvodPro(chybaVlastnika,
                                 QStringLiteral("vlastníka smí změnit jen správce systému, ne uživatel %1").arg(uzivatel))));
        if (const unsigned skupina = pravaSkupiny(p.st_mode, seznam.data);
            n.st_gid != p.st_gid && (skupina & ~ostatni) != 0)
            throw db::Error(db::errorNumberFromErrno(chybaSkupiny == 0 ? EPERM : chybaSkupiny),
                            QStringLiteral("Souboru %1 nelze dát skupinu „%2“ (%3) souboru, který nahrazuje: %4.")
                                .arg(nazev, nazevSkupiny(p.st_gid), textTrojice(skupina),
                                     duvodPro(chybaSkupiny,
                                             QStringLiteral("uživatel %1 není jejím členem").arg(uzivatel))));
    }
    // After the chown, which may clear bits: set them even when they looked equal before.
    if (::chmod(cil.constData(), prava) != 0) {
        const int e = errno;
        // A file system that keeps no bits of its own (FAT, some shares) refuses the change
        // but already gives the new file those of the old one.
        if (prisne && (::stat(cil.constData(), &n) != 0 || (n.st_mode & 0777) != prava)) throw chyba(e);
    }
    // The access list: the users and groups named in it besides the owner's group. Setting
    // it sets the bits as well, to those of the old file.
    if (seznam.podporovan) {
        if (seznam.data) {
            if (::setxattr(cil.constData(), kSeznamPristupu, seznam.data->constData(), std::size_t(seznam.data->size()),
                           0) != 0 &&
                prisne)
                throw chyba(errno);
        } else if (::removexattr(cil.constData(), kSeznamPristupu) != 0 && errno != ENODATA && errno != ENOTSUP &&
                   prisne) {
            throw chyba(errno);  // one the folder's default list gave the new file
        }
    }
    if (!prisne) return;
    // Read back: a file system may report success and keep nothing.
    if (::stat(cil.constData(), &n) != 0) throw chyba(errno);
    if ((n.st_mode & 0777) != prava) throw chyba(EPERM, nedrzi);
    if (seznam.podporovan) {
        int e = 0;
        const Seznam novySeznam = seznamPristupu(cil, e);
        if (e != 0) throw chyba(e);
        if (novySeznam.data != seznam.data) throw chyba(EPERM, nedrzi);
    }
}

// A missing `puvodni` leaves `novy` as it is; a list that cannot be read throws when
// `prisne`, else the new file's stays.
void prevezmi(const QString &puvodni, const QString &novy, const QString &nazev, bool prisne) {
    struct stat p {};
    const QByteArray zdroj = QFile::encodeName(puvodni);
    if (::stat(zdroj.constData(), &p) != 0) return;
    int e = 0;
    Seznam seznam = seznamPristupu(zdroj, e);
    if (e != 0) {
        if (prisne)
            throw db::Error(db::errorNumberFromErrno(e),
                            QStringLiteral("Souboru %1 nelze dát přístupová práva souboru, který nahrazuje (%2): %3.")
                                .arg(nazev, textPrav(p.st_mode), duvod(e)));
        seznam.podporovan = false;
    }
    prevezmiNa(p, seznam, QFile::encodeName(novy), nazev, prisne);
}

}  // namespace

void PrevzetiPrav(const QString &puvodni, const QString &novy, const QString &nazev) {
    prevezmi(puvodni, novy, nazev, true);
}

void PrevzetiPravKdyzLze(const QString &puvodni, const QString &novy) { prevezmi(puvodni, novy, {}, false); }

QString nazevSouboruProUzivatele(const QString &path) {
    const QString slozka = QDir::cleanPath(cesty::programFolder()) + QLatin1Char('/');
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (p.startsWith(slozka)) return p.mid(slozka.size());
    return QDir::toNativeSeparators(p);
}

void smazSoubor(const QString &path) {
    if (!existuje(path) || std::remove(QFile::encodeName(path).constData()) == 0) return;
    const int e = errno;
    const int cislo = db::errorNumberFromErrno(e);
    throw db::Error(cislo == db::ErrGeneral ? db::ErrWriteProtected : cislo,
                    QStringLiteral("Soubor %1 nelze smazat: %2.").arg(nazevSouboruProUzivatele(path), duvodSouboru(e, path)));
}

void prejmenujSoubor(const QString &z, const QString &na) {
    if (std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) == 0) return;
    const int e = errno;
    throw db::Error(db::errorNumberFromErrno(e), QStringLiteral("Soubor %1 nelze přejmenovat na %2: %3.")
                                                     .arg(nazevSouboruProUzivatele(z), nazevSouboruProUzivatele(na),
                                                          duvodSouboru(e, z)));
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
    try {
        PrevzetiPrav(zivy, novy, nazevProUzivatele(s.zivy));
    } catch (const db::Error &e) {
        throw ChybaVymeny(e, true, true);
    }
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

QString textNedokonceneVymeny(const db::Error &e) {
    return QStringLiteral("Obnova zálohovaných dat byla přerušena a program ji nemůže dokončit.\n") + e.text();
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
        QString prava;
        try {
            PrevzetiPrav(bezpecnostni, novy, nazevProUzivatele(s.zivy));
        } catch (const db::Error &e) {
            prava = QLatin1Char('\n') + e.text();  // the restored data count more than their bits
        }
        prejmenujSoubor(novy, zivy);
        vratOdlozeny();
        return uvod +
               QStringLiteral("Nyní byla dokončena: soubor %1 obsahuje obnovená data.").arg(nazevProUzivatele(s.zivy)) +
               prava;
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

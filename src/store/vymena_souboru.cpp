#include "store/vymena_souboru.h"

#include "store/database_store.h"
#include "store/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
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

QString nazevSkupiny(gid_t g) {
    const group *gr = ::getgrgid(g);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(g);
}

QString nazevUzivatele(uid_t u) {
    const passwd *pw = ::getpwuid(u);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(u);
}

// Why a file of a folder could not be removed, renamed or replaced (`cinnost`: "smazat",
// "přejmenovat", "nahradit"): a file of another user says whose it is, and in a folder
// that lets only owners do it (the sticky bit, as in a shared folder) says so.
QString duvodSouboru(int e, const QString &path, const QString &cinnost) {
    struct stat st {};
    if ((e == EPERM || e == EACCES) && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
        st.st_uid != ::geteuid()) {
        const QString vlastnik = nazevUzivatele(st.st_uid);
        const QString slozka = QFileInfo(path).absolutePath();
        struct stat sl {};
        if (e == EPERM && ::stat(QFile::encodeName(slozka).constData(), &sl) == 0 && (sl.st_mode & S_ISVTX) &&
            sl.st_uid != ::geteuid())
            return QStringLiteral("patří uživateli %1 a ve složce %2 jej smí %3 jen jeho vlastník")
                .arg(vlastnik, nazevSouboruProUzivatele(slozka), cinnost);
        return QStringLiteral("patří uživateli %1 a program k tomu nemá oprávnění").arg(vlastnik);
    }
    return duvod(e);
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

// Who may what of a file: its owner, group, bits and access list.
struct Stav {
    uid_t vlastnik;
    gid_t skupina;
    mode_t prava;
    std::optional<QByteArray> seznam;
};

unsigned maskaSeznamu(const std::optional<QByteArray> &seznam) {
    if (seznam)
        for (const Zaznam &z : zaznamy(*seznam))
            if (z.druh == kMaska) return z.prava & 07;
    return 07;
}

// The groups the user is a member of; none for a number the system does not know.
std::vector<gid_t> skupinyUzivatele(uid_t u) {
    const passwd *pw = ::getpwuid(u);
    if (!pw) return {};
    const QByteArray jmeno(pw->pw_name);  // the next call of getpw* reuses pw
    const gid_t zakladni = pw->pw_gid;
    std::vector<gid_t> g(16);
    int n = int(g.size());
    if (::getgrouplist(jmeno.constData(), zakladni, g.data(), &n) < 0) {
        g.resize(std::size_t(n));
        if (::getgrouplist(jmeno.constData(), zakladni, g.data(), &n) < 0) return {zakladni};
    }
    g.resize(std::size_t(n));
    return g;
}

// What a group as such may: the file's own group as pravaSkupiny gives it, a group the list
// names its entry under the mask, any other group what the others may.
unsigned pravaSkupinyV(const Stav &s, gid_t g) {
    if (g == s.skupina) return pravaSkupiny(s.prava, s.seznam);
    if (s.seznam)
        for (const Zaznam &z : zaznamy(*s.seznam))
            if (z.druh == kJinaSkupina && z.id == g) return z.prava & maskaSeznamu(s.seznam);
    return s.prava & 07;
}

// What a user may, as the system decides it: as the owner, by an entry of the list, by any of
// the user's groups the file or its list names, else as the others.
unsigned pravaUzivateleV(const Stav &s, uid_t u) {
    if (u == s.vlastnik) return (s.prava >> 6) & 07;
    const unsigned maska = maskaSeznamu(s.seznam);
    if (s.seznam)
        for (const Zaznam &z : zaznamy(*s.seznam))
            if (z.druh == kUzivatel && z.id == u) return z.prava & maska;
    const std::vector<gid_t> skupiny = skupinyUzivatele(u);
    const auto clen = [&skupiny](gid_t g) { return std::find(skupiny.begin(), skupiny.end(), g) != skupiny.end(); };
    bool skupinou = false;
    unsigned prava = 0;
    if (clen(s.skupina)) {
        skupinou = true;
        prava |= pravaSkupiny(s.prava, s.seznam);
    }
    if (s.seznam)
        for (const Zaznam &z : zaznamy(*s.seznam))
            if (z.druh == kJinaSkupina && clen(z.id)) {
                skupinou = true;
                prava |= z.prava & maska;
            }
    return skupinou ? prava : s.prava & 07;
}

// "Uživatel daemon by k obnoveným datům měl práva rw- místo r--."
QString zmenaPrav(bool uzivatel, const QString &kdo, unsigned pred, unsigned po) {
    if (po == 0)
        return (uzivatel ? QStringLiteral("Uživatel %1 by k obnoveným datům ztratil práva %2.")
                         : QStringLiteral("Skupina %1 by k obnoveným datům ztratila práva %2."))
            .arg(kdo, textTrojice(pred));
    return (uzivatel ? QStringLiteral("Uživatel %1 by k obnoveným datům měl práva %2 místo %3.")
                     : QStringLiteral("Skupina %1 by k obnoveným datům měla práva %2 místo %3."))
        .arg(kdo, textTrojice(po), textTrojice(pred));
}

// The file's rights as a whole: its list as setfacl takes it, else its bits as ls shows them.
QString textStavu(const Stav &s) { return s.seznam ? textSeznamu(*s.seznam) : textPrav(s.prava); }

// The restored data as they would be (`novy`) against the file they replace (`puvodni`), for
// bits that did not take: they concern every user, the others too.
QString dopadBitu(const Stav &puvodni, const Stav &novy) {
    return QStringLiteral("Obnovená data by měla práva %1 místo %2.").arg(textStavu(novy), textStavu(puvodni));
}

// The same for a list that did not take: the file's owner (the superuser loses nothing), its
// group and those the list names, where what they may would change.
QString dopadSeznamu(const Stav &puvodni, const Stav &novy) {
    QStringList radky;
    std::vector<uid_t> uzivatele;
    std::vector<gid_t> skupiny{puvodni.skupina};
    if (puvodni.vlastnik != 0) uzivatele.push_back(puvodni.vlastnik);
    if (puvodni.seznam)
        for (const Zaznam &z : zaznamy(*puvodni.seznam)) {
            if (z.druh == kUzivatel && z.id != 0 && z.id != puvodni.vlastnik) uzivatele.push_back(z.id);
            if (z.druh == kJinaSkupina && z.id != puvodni.skupina) skupiny.push_back(z.id);
        }
    for (const uid_t u : uzivatele)
        if (const unsigned pred = pravaUzivateleV(puvodni, u), po = pravaUzivateleV(novy, u); pred != po)
            radky << zmenaPrav(true, nazevUzivatele(u), pred, po);
    for (const gid_t g : skupiny)
        if (const unsigned pred = pravaSkupinyV(puvodni, g), po = pravaSkupinyV(novy, g); pred != po)
            radky << zmenaPrav(false, nazevSkupiny(g), pred, po);
    return radky.isEmpty() ? dopadBitu(puvodni, novy) : radky.join(QLatin1Char(' '));
}

// Gives the file `cil` the owner, group, bits and access list of another (its stat `p` and
// list `seznam`); `prisne`: a part that cannot be kept throws ChybaPrav, else it is left as
// it is.
void prevezmiNa(const struct stat &p, const Seznam &seznam, const QByteArray &cil, const QString &nazev, bool prisne) {
    const mode_t prava = p.st_mode & 0777;
    const Stav puvodni{p.st_uid, p.st_gid, prava, seznam.data};
    // The bits before the list is set, which then sets them to its own: where it cannot be
    // set, the group is left what its entry gave it, not the list's mask.
    const mode_t bity = (prava & 0707) | (pravaSkupiny(prava, seznam.data) << 3);
    const QString nedrzi = QStringLiteral("souborový systém je nepřijal");
    // With an access list the bits are a part of the list.
    const auto chyba = [&](int e, const QString &proc = {}, const QString &dopad = {}) {
        const QString co = seznam.data ? QStringLiteral("seznam přístupových práv souboru, který nahrazuje (%1)")
                                             .arg(textSeznamu(*seznam.data))
                                       : QStringLiteral("přístupová práva souboru, který nahrazuje (%1)").arg(textPrav(prava));
        return ChybaPrav(db::Error(db::errorNumberFromErrno(e), QStringLiteral("Souboru %1 nelze dát %2: %3.")
                                                                    .arg(nazev, co, proc.isEmpty() ? duvod(e) : proc)),
                         dopad);
    };
    // The new file as it is now; the list it has is read again.
    const auto stavNoveho = [&cil](const struct stat &n) {
        int e = 0;
        return Stav{n.st_uid, n.st_gid, mode_t(n.st_mode & 0777), seznamPristupu(cil, e).data};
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
        // An owner or a group the new file cannot keep: refused where what it may of the file
        // would change with it, more or less (it would be one of the others then, or go by
        // its entry in the list or by a group of its own); the superuser loses nothing.
        const Stav bezNich{n.st_uid, n.st_gid, prava, seznam.data};
        // `vlastnik`: the owner, else the group; `e`: why it was not given, 0 when the file system
        // reported it given and kept the old one.
        const auto odmitni = [&](bool vlastnik, const QString &kdo, unsigned pred, unsigned po, int e,
                                 const QString &opravneni) {
            throw ChybaPrav(db::Error(db::errorNumberFromErrno(e == 0 ? EPERM : e),
                                      QStringLiteral("Souboru %1 nelze dát %2 „%3“ (%4) souboru, který nahrazuje: %5.")
                                          .arg(nazev, vlastnik ? QStringLiteral("vlastníka") : QStringLiteral("skupinu"),
                                               kdo, textTrojice(pred),
                                               e == 0 ? nedrzi : e == EPERM ? opravneni : duvod(e))),
                            zmenaPrav(vlastnik, kdo, pred, po));
        };
        const QString uzivatel = nazevUzivatele(::geteuid());
        if (n.st_uid != p.st_uid && p.st_uid != 0) {
            const unsigned pred = pravaUzivateleV(puvodni, p.st_uid), po = pravaUzivateleV(bezNich, p.st_uid);
            if (pred != po)
                odmitni(true, nazevUzivatele(p.st_uid), pred, po, chybaVlastnika,
                        QStringLiteral("vlastníka smí změnit jen správce systému, ne uživatel %1").arg(uzivatel));
        }
        if (n.st_gid != p.st_gid) {
            const unsigned pred = pravaSkupinyV(puvodni, p.st_gid), po = pravaSkupinyV(bezNich, p.st_gid);
            if (pred != po)
                odmitni(false, nazevSkupiny(p.st_gid), pred, po, chybaSkupiny,
                        QStringLiteral("uživatel %1 není jejím členem").arg(uzivatel));
        }
    }
    // After the chown, which may clear bits: set them even when they looked equal before.
    if (::chmod(cil.constData(), bity) != 0 && prisne) {
        const int e = errno;
        if (::stat(cil.constData(), &n) != 0) throw chyba(errno);
        // A file system that keeps no bits of its own (FAT, some shares) refuses the change
        // but already gives the new file those of the old one.
        if ((n.st_mode & 0777) != bity) throw chyba(e, {}, dopadBitu(puvodni, stavNoveho(n)));
    }
    // The access list: the users and groups named in it besides the owner's group. Setting
    // it sets the bits as well, to those of the old file.
    if (seznam.podporovan) {
        int e = 0;
        if (seznam.data) {
            if (::setxattr(cil.constData(), kSeznamPristupu, seznam.data->constData(), std::size_t(seznam.data->size()),
                           0) != 0)
                e = errno;
        } else if (::removexattr(cil.constData(), kSeznamPristupu) != 0 && errno != ENODATA && errno != ENOTSUP) {
            e = errno;  // one the folder's default list gave the new file
        }
        if (e != 0 && prisne) {
            if (::stat(cil.constData(), &n) != 0) throw chyba(e);
            throw chyba(e, {}, dopadSeznamu(puvodni, stavNoveho(n)));
        }
    }
    if (!prisne) return;
    // Read back: a file system may report success and keep nothing.
    if (::stat(cil.constData(), &n) != 0) throw chyba(errno);
    if ((n.st_mode & 0777) != prava) throw chyba(EPERM, nedrzi, dopadBitu(puvodni, stavNoveho(n)));
    if (seznam.podporovan) {
        int e = 0;
        const Seznam novySeznam = seznamPristupu(cil, e);
        if (e != 0) throw chyba(e);
        if (novySeznam.data != seznam.data) throw chyba(EPERM, nedrzi, dopadSeznamu(puvodni, stavNoveho(n)));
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
            throw ChybaPrav(db::Error(db::errorNumberFromErrno(e),
                                      QStringLiteral("Souboru %1 nelze dát přístupová práva souboru, který nahrazuje (%2): %3.")
                                          .arg(nazev, textPrav(p.st_mode), duvod(e))));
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
                    QStringLiteral("Soubor %1 nelze smazat: %2.")
                        .arg(nazevSouboruProUzivatele(path), duvodSouboru(e, path, QStringLiteral("smazat"))));
}

namespace {

// `nahrazeni`: `z` is the file the swap replaces, and the user is told so when it cannot go.
void prejmenuj(const QString &z, const QString &na, bool nahrazeni) {
    if (std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) == 0) return;
    const int e = errno;
    if (nahrazeni)
        throw db::Error(db::errorNumberFromErrno(e),
                        QStringLiteral("Soubor %1 nelze nahradit: %2.")
                            .arg(nazevSouboruProUzivatele(z), duvodSouboru(e, z, QStringLiteral("nahradit"))));
    throw db::Error(db::errorNumberFromErrno(e),
                    QStringLiteral("Soubor %1 nelze přejmenovat na %2: %3.")
                        .arg(nazevSouboruProUzivatele(z), nazevSouboruProUzivatele(na),
                             duvodSouboru(e, z, QStringLiteral("přejmenovat"))));
}

}  // namespace

void prejmenujSoubor(const QString &z, const QString &na) { prejmenuj(z, na, false); }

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
    QString duvod;  // why a rename or removal of the swap's own failed, for the user
    const auto souborovy = [&duvod](const std::function<void()> &krokSouboru) {
        try {
            krokSouboru();
        } catch (const db::Error &e) {
            duvod = e.text();
            throw;
        }
    };
    const auto presun = [&](const QString &z, const QString &na, bool nahrazeni = false) {
        souborovy([&] { prejmenuj(z, na, nahrazeni); });
        hotovo.emplace_back(z, na);
    };
    const auto dalsi = [&](const char *nazev) {
        if (krok) krok(QLatin1String(nazev));
    };
    try {
        PrevzetiPrav(zivy, novy, nazevProUzivatele(s.zivy));
    } catch (const ChybaPrav &e) {
        throw ChybaVymeny(e, true, true, e.text(), e.dopad());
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
        souborovy([&] { smazSVedlejsimi(odlozeny); });
        if (existuje(bezpecnostni)) presun(bezpecnostni, odlozeny);
        dalsi("zivy");
        presun(zivy, bezpecnostni, true);
        dalsi("novy");
        presun(novy, zivy);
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
        throw ChybaVymeny(e, vraceno, false, duvod);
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

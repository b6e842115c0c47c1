#include "store/soubory_programu.h"

#include "platform/msgbox.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/vymena_souboru.h"
#include "store/zamek_dat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

bool stejnySoubor(const QString &a, const QString &b) {
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

namespace {

struct SouborDat {
    const QString &cesta;
    const char *co;
};
const SouborDat kSouboryDat[] = {
    {kCenik, "ceník programu"},
    {kHlavni, "databáze zakázek programu"},
    {kPracovni, "pracovní kopie dat programu"},
    {kZamekDat, "zámek dat programu"},
};

QString jmenoSouboru(const QString &relativni) { return nazevProUzivatele(relativni).section(QLatin1Char('/'), -1); }

// Whether a running copy on this machine holds the folder itself, as every copy does from its
// start: a shared lock of it cannot be had without waiting. Whatever stands in the lock file's
// place, or whoever may open it, this holds.
bool zamcenaSlozka(const QByteArray &slozka) {
    const int fd = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool drzena = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return drzena;
}

// Whether a running copy, this one or another, holds the data folder. This copy's own is
// known by its device and inode without a look: on NFS a flock is a lock of the whole
// process, so a shared lock of this copy's own would turn its exclusive lock into a shared
// one, and the close would drop it. Another copy's folder is held when the folder, or its
// lock file, cannot take a shared lock without waiting; the lock file carries the lock
// through a share, where the folder's does not go. The lock file is only opened to read,
// never made. One of several names may be a database this process has open, whose engine's
// locks the close would drop: it is not opened, and counts as held.
bool drzenaSlozkaDat(const QString &slozka) {
    const QByteArray s = QFile::encodeName(slozka);
    struct stat cil {}, vlastni {};
    if (::stat(s.constData(), &cil) != 0) return false;
    if (::stat(QFile::encodeName(cesty::cesta(QStringLiteral("\\Data"))).constData(), &vlastni) == 0 &&
        cil.st_dev == vlastni.st_dev && cil.st_ino == vlastni.st_ino)
        return true;
    if (zamcenaSlozka(s)) return true;
    const QByteArray z = QFile::encodeName(slozka + QLatin1Char('/') + jmenoSouboru(kZamekDat));
    if (struct stat st {}; ::lstat(z.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) return true;
    const int fd = ::open(z.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    const bool drzena =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return drzena;
}

}  // namespace

QString souborProgramu(const QString &path) {
    for (const SouborDat &s : kSouboryDat)
        if (stejnySoubor(path, cesty::cesta(s.cesta)))
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(s.co), nazevProUzivatele(s.cesta));
    // Reached by another road (a share of the folder, where the device differs), or the data
    // of another running copy: known by the lock of the folder the target lies in.
    const QFileInfo cil(path);
    const QString kanonicka = cil.canonicalFilePath();
    const QFileInfo skutecny(kanonicka.isEmpty() ? cil.absoluteFilePath() : kanonicka);
    const QString slozka = QFileInfo(skutecny.absolutePath()).canonicalFilePath();
    if (slozka.isEmpty() || !drzenaSlozkaDat(slozka)) return {};
    for (const SouborDat &s : kSouboryDat) {
        const QString jmeno = jmenoSouboru(s.cesta);
        const QString soubor = slozka + QLatin1Char('/') + jmeno;
        // A share may ignore the letter case of names.
        if (skutecny.fileName().compare(jmeno, Qt::CaseInsensitive) == 0 || stejnySoubor(skutecny.filePath(), soubor))
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(s.co), nazevSouboruProUzivatele(soubor));
    }
    return {};
}

QString textOdmitnutehoCile(const QString &path, const QString &co) {
    const QString soubor = souborProgramu(path);
    if (soubor.isEmpty()) return {};
    return QStringLiteral("Vybraný soubor je %1.\nDo něj %2 nelze, zvolte jiný soubor.").arg(soubor, co);
}

bool odmitnutyCilUlozeni(const QString &path, const QString &co) {
    const QString text = textOdmitnutehoCile(path, co);
    if (text.isEmpty()) return false;
    msgbox::show(text, msgbox::Icon::Critical, msgbox::Buttons::Ok, QStringLiteral("Chyba při zápisu"));
    return true;
}

}  // namespace store

#include "store/zamek_dat.h"

#include "store/chyby_databaze.h"
#include "store/paths.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

enum class Vysledek { Drzen, JinyProgram, BezZamku };

// Close-on-exec everywhere: a viewer that the program started must not keep the lock after
// the program has ended.
Vysledek zamkni(int &fd) {
    if (fd < 0) return Vysledek::BezZamku;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Vysledek::Drzen;
    const Vysledek v = errno == EWOULDBLOCK ? Vysledek::JinyProgram : Vysledek::BezZamku;
    ::close(fd);
    fd = -1;
    return v;
}

// Read-write, as NFS grants an exclusive lock only on a file open for writing. Never
// through a link, and only a regular file: a FIFO, a folder or a link of that name is left
// alone. Non-blocking, so a FIFO cannot hold the start.
int otevriSouborZamku(const QByteArray &cesta) {
    constexpr int kPriznaky = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int pokus = 0; pokus < 3; ++pokus) {
        int fd = ::open(cesta.constData(), kPriznaky | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            // Every user of the folder must be able to open it for writing, whatever the
            // umask of the one who made it.
            ::fchmod(fd, 0666);
            return fd;
        }
        if (errno != EEXIST) return -1;
        fd = ::open(cesta.constData(), kPriznaky);
        if (fd < 0) {
            if (errno == ENOENT) continue;  // deleted meanwhile: make it again
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}

}  // namespace

ZamekDat::ZamekDat() {
    const QByteArray data = QFile::encodeName(cesty::cesta(QStringLiteral("\\Data")));
    // The folder first: a start that another copy on this machine refuses opens or
    // creates nothing in the folder. Read-only is enough for flock and is all a user of
    // shared data may have.
    slozka_ = ::open(data.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Vysledek slozka = zamkni(slozka_);
    if (slozka == Vysledek::JinyProgram) {
        stav_ = Stav::JinyProgram;
        return;
    }
    soubor_ = otevriSouborZamku(data + "/Vardek.lock");
    const Vysledek soubor = zamkni(soubor_);
    if (soubor == Vysledek::JinyProgram) {
        if (slozka_ >= 0) ::close(slozka_);
        slozka_ = -1;
        stav_ = Stav::JinyProgram;
        return;
    }
    stav_ = slozka == Vysledek::Drzen || soubor == Vysledek::Drzen ? Stav::Drzen : Stav::BezZamku;
}

ZamekDat::~ZamekDat() {
    if (soubor_ >= 0) ::close(soubor_);
    if (slozka_ >= 0) ::close(slozka_);
}

QString textDataPouzivaJinaKopie() {
    return textChybyPodleCisla(db::ErrInUse) + QStringLiteral("\nProgram Vardek s těmito daty již běží.");
}

}  // namespace store

#include "store/zamek_dat.h"

#include "store/chyby_databaze.h"
#include "store/paths.h"

#include <QFile>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace store {

namespace {

enum class Vysledek { Drzen, JinyProgram, BezZamku };

// A file of several names in the lock file's place may be a database this process has open.
// The first close of any descriptor of a file drops every lock the process holds on it, the
// database engine's too; so such a file is opened once, by device and inode, and stays open
// until the process ends, only its lock let go.
struct SouborViceJmen {
    dev_t zarizeni;
    ino_t uzel;
    int fd;
};
std::vector<SouborViceJmen> &souboryViceJmen() {
    static std::vector<SouborViceJmen> s;
    return s;
}

void pust(int fd) {
    if (fd < 0) return;
    for (const SouborViceJmen &s : souboryViceJmen())
        if (s.fd == fd) {
            ::flock(fd, LOCK_UN);
            return;
        }
    ::close(fd);
}

// Close-on-exec everywhere: a viewer that the program started must not keep the lock after
// the program has ended.
Vysledek zamkni(int &fd) {
    if (fd < 0) return Vysledek::BezZamku;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Vysledek::Drzen;
    const Vysledek v = errno == EWOULDBLOCK ? Vysledek::JinyProgram : Vysledek::BezZamku;
    pust(fd);
    fd = -1;
    return v;
}

// Only a regular file, never through a link: a FIFO, a folder or a link of that name is
// left alone. Non-blocking, so a FIFO cannot hold the program.
constexpr int kPriznaky = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Read-write, as NFS grants an exclusive lock only on a file open for writing; where the
// user may not write the file (left by another user of an earlier build), read-only, which
// local and FUSE locks take as well. A file of more than one name is another file's too (a
// database linked in its place): it is only read, and nothing of it changes.
int otevriSouborZamku(const QByteArray &cesta) {
    for (int pokus = 0; pokus < 3; ++pokus) {
        int fd = ::open(cesta.constData(), O_RDWR | kPriznaky | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            // Every user of the folder must be able to open it for writing, whatever the
            // umask of the one who made it.
            ::fchmod(fd, 0666);
            return fd;
        }
        if (errno != EEXIST) return -1;
        struct stat st {};
        if (::lstat(cesta.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) return -1;
            if (st.st_nlink > 1)
                for (const SouborViceJmen &s : souboryViceJmen())
                    if (s.zarizeni == st.st_dev && s.uzel == st.st_ino) return s.fd;
        }
        fd = ::open(cesta.constData(), O_RDONLY | kPriznaky);
        if (fd < 0) {
            if (errno == ENOENT) continue;  // deleted meanwhile: make it again
            return -1;
        }
        const bool viceJmen = st.st_nlink > 1;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return -1;
        }
        if (viceJmen || st.st_nlink > 1) {
            souboryViceJmen().push_back({st.st_dev, st.st_ino, fd});
            return fd;
        }
        // Opened again through the descriptor, so that it is the very file looked at.
        const QByteArray tentyz = "/proc/self/fd/" + QByteArray::number(fd);
        if (const int rw = ::open(tentyz.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); rw >= 0) {
            ::close(fd);
            fd = rw;
        }
        // One of the user's own that an earlier build or a save left closed to the others.
        if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0666) ::fchmod(fd, 0666);
        return fd;
    }
    return -1;
}

QByteArray cestaZamku() { return QFile::encodeName(cesty::cesta(kZamekDat)); }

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
    soubor_ = otevriSouborZamku(cestaZamku());
    const Vysledek soubor = zamkni(soubor_);
    if (soubor == Vysledek::JinyProgram) {
        if (slozka_ >= 0) ::close(slozka_);
        slozka_ = -1;
        stav_ = Stav::JinyProgram;
        return;
    }
    if (struct stat st {}; soubor_ >= 0 && ::fstat(soubor_, &st) == 0) {
        zarizeni_ = st.st_dev;
        uzel_ = st.st_ino;
    }
    stav_ = slozka == Vysledek::Drzen || soubor == Vysledek::Drzen ? Stav::Drzen : Stav::BezZamku;
}

ZamekDat::~ZamekDat() {
    pust(soubor_);
    if (slozka_ >= 0) ::close(slozka_);
}

ZamekDat::Kontrola ZamekDat::zkontroluj() {
    if (stav_ == Stav::JinyProgram) return Kontrola::JinyProgram;
    const QByteArray cesta = cestaZamku();
    struct stat st {};
    if (soubor_ >= 0) {
        if (::lstat(cesta.constData(), &st) == 0) {
            if (st.st_dev == zarizeni_ && st.st_ino == uzel_) return Kontrola::BezZmeny;
        } else if (errno != ENOENT) {
            return Kontrola::BezZmeny;  // cannot tell now (a share that does not answer): the lock stays
        }
    }
    // The old file is no longer reached by its name. Its lock still keeps out a copy that
    // reaches it another way (a share that dropped, a folder renamed away), so it is let go
    // only once the new file is held.
    int novy = otevriSouborZamku(cesta);
    switch (zamkni(novy)) {
    case Vysledek::Drzen:
        pust(soubor_);
        soubor_ = novy;
        if (::fstat(soubor_, &st) == 0) {
            zarizeni_ = st.st_dev;
            uzel_ = st.st_ino;
        }
        return Kontrola::Obnoven;
    case Vysledek::JinyProgram: return Kontrola::JinyProgram;
    case Vysledek::BezZamku: break;
    }
    return Kontrola::BezZamku;
}

HlidaniZamku::HlidaniZamku(ZamekDat &zamek, int intervalMs, std::function<void(ZamekDat::Kontrola)> poKontrole,
                           std::function<void()> poPrevzeti)
    : zamek_(zamek), casovac_(new QTimer(this)) {
    casovac_->setInterval(intervalMs);
    connect(casovac_, &QTimer::timeout, this,
            [this, poKontrole = std::move(poKontrole), poPrevzeti = std::move(poPrevzeti)] {
                const ZamekDat::Kontrola k = zamek_.zkontroluj();
                if (poKontrole) poKontrole(k);
                if (k == ZamekDat::Kontrola::BezZmeny || k == ZamekDat::Kontrola::Obnoven) prevzato_ = false;
                if (k != ZamekDat::Kontrola::JinyProgram || prevzato_) return;
                prevzato_ = true;
                // Qt fires no timer again while its handler runs, and a modal box runs as
                // long as the user leaves it up.
                if (poPrevzeti) QMetaObject::invokeMethod(this, poPrevzeti, Qt::QueuedConnection);
            });
    casovac_->start();
}

QString textDataPouzivaJinaKopie() {
    return textChybyPodleCisla(db::ErrInUse) + QStringLiteral("\nProgram Vardek s těmito daty již běží.");
}

QString textDataPrevzalJinyProgram() {
    return textChybyPodleCisla(db::ErrInUse) +
           QStringLiteral("\nSoubor zámku dat Data/Vardek.lock byl smazán nebo nahrazen a s těmito daty nyní pracuje "
                          "i jiný spuštěný program Vardek.\nUkončete jeden z nich, aby si navzájem nepřepsaly práci.");
}

}  // namespace store

#include "store/zamek_dat.h"

#include "store/chyby_databaze.h"
#include "store/paths.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace store {

ZamekDat::ZamekDat() {
    const QByteArray slozka = QFile::encodeName(cesty::cesta(QStringLiteral("\\Data")));
    // Read-only is enough for flock and is all a user of shared data may have. Close-on-exec:
    // a viewer that the program started must not keep the folder after the program has ended.
    fd_ = ::open(slozka.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        stav_ = Stav::Drzen;
        return;
    }
    stav_ = errno == EWOULDBLOCK ? Stav::JinyProgram : Stav::BezZamku;
    ::close(fd_);
    fd_ = -1;
}

ZamekDat::~ZamekDat() {
    if (fd_ >= 0) ::close(fd_);
}

QString textDataPouzivaJinaKopie() {
    return textChybyPodleCisla(db::ErrInUse) + QStringLiteral("\nProgram Vardek s těmito daty již běží.");
}

}  // namespace store

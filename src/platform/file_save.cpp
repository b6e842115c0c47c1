#include "platform/file_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace filesave {

namespace {

// Why a folder takes no new file: tried with a file of our own.
Error probeFolder(const QString &folder) {
    QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".vardek-XXXXXX")));
    errno = 0;
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(pattern.constData());
        return Error::None;
    }
    switch (errno) {
    case EACCES: case EPERM: case EROFS: return Error::WriteProtected;
    case ENOSPC: case EDQUOT: return Error::DiskFull;
    default: return Error::Other;
    }
}

// A file may grow no further than the process's size limit: for the user that is a full disk.
bool beyondSizeLimit(qint64 size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(size) > limit.rlim_cur;
}

Error classifyFailure(const QString &path, qint64 needed) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) return Error::Other;
    const Error probe = probeFolder(folder);
    if (probe != Error::None) return probe;
    if (beyondSizeLimit(needed)) return Error::DiskFull;
    QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed + 4096)
        return Error::DiskFull;
    return Error::Other;
}

}  // namespace

Error save(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // Unbuffered: a write cut short shows in the count written. Through the buffer a short
    // final flush would pass unnoticed and commit a truncated file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return classifyFailure(path, bytes.size());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return classifyFailure(path, bytes.size());
    }
    if (!file.commit()) return classifyFailure(path, bytes.size());
    return Error::None;
}

}  // namespace filesave

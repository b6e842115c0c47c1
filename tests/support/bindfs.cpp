/*
 * Mounts a folder a second time through bindfs with lock forwarding, so a test can reach the same
 * files by two paths. The constructor sets pripojeno_ only on success and otherwise leaves the
 * reason in proc_. odpojZaBehu and the destructor act only while that flag is set.
 */
#include "support/bindfs.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

namespace testsupport {

PripojeniBindfs::PripojeniBindfs(const QString &zdroj, const QString &cil, const QStringList &volby) : cil_(cil) {
    // Without bindfs the object stays unmounted, and proc_ gives the caller a reason to skip.
    if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
        proc_ = QStringLiteral("bindfs is not installed");
        return;
    }
    QDir().mkpath(cil);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Lock forwarding needs the multithreaded mode in some bindfs versions.
    p.start(QStringLiteral("bindfs"), QStringList{QStringLiteral("--multithreaded"),
                                                  QStringLiteral("--enable-lock-forwarding")} +
                                          volby + QStringList{zdroj, cil});
    // A 30 s timeout, a crash or a nonzero exit all count as failure, and the merged output
    // becomes the reason.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        proc_ = QStringLiteral("FUSE cannot be mounted here: ") + QString::fromLocal8Bit(p.readAll());
        return;
    }
    pripojeno_ = true;
}

bool PripojeniBindfs::odpojZaBehu() {
    if (!pripojeno_) return false;
    QProcess p;
    // -z detaches lazily, so files already open through the mount keep working.
    p.start(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), cil_});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    pripojeno_ = false;
    return true;
}

PripojeniBindfs::~PripojeniBindfs() {
    if (!pripojeno_) return;
    // The tools are tried in order, stopping at the first that exits cleanly; if all fail, nothing
    // more is done.
    const std::pair<const char *, const char *> prikazy[] = {
        {"fusermount", "-u"}, {"fusermount3", "-u"}, {"umount", "-l"}};
    for (const auto &[prikaz, prepinac] : prikazy) {
        QProcess p;
        p.start(QString::fromLatin1(prikaz), {QString::fromLatin1(prepinac), cil_});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return;
    }
}

}  // namespace testsupport

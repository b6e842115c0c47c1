/*
 * Runs setfacl and getfacl as child processes. Success means a normal exit with code 0.
 */
#include "support/seznam_prav.h"

#include <QProcess>

namespace testsupport {

bool setfacl(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("setfacl"), args);
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString getfacl(const QString &file) {
    QProcess p;
    p.start(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), QStringLiteral("--absolute-names"), file});
    // Output is read even if the wait timed out.
    p.waitForFinished();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

}  // namespace testsupport
